#include "core/feedback/BusyScope.h"

#include "core/diag/UvLog.h"
#include "core/feedback/BusyCount.h"
#include "core/feedback/BusySignal.h"

#include <exception>

namespace uvo::feedback {

BusyScope::BusyScope(bool noCount, bool keepRaised, BusySignal::ptr signal)
    : m_noCount(noCount),
      m_keepRaised(keepRaised),
      m_signal(std::move(signal)),
      m_actions(std::make_shared<BusyActionList::element_type>()) {
  if (!m_noCount) ++fbBusyCount;
  if (m_signal) m_signal->begin(m_actions);
}

BusyScope::~BusyScope() {
  if (m_keepRaised) return;
  if (!m_noCount && fbBusyCount > 0) --fbBusyCount;
  if (fbBusyCount != 0 || m_ended) return;
  m_ended = true;
  if (!m_signal) return;
  try {
    m_signal->end(m_actions);
  } catch (const std::exception& e) {
    // A scope ends in a destructor; a failing handler must not end the program.
    try {
      UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::debug,
                             std::string("Ending busy feedback failed: ") + e.what());
    } catch (...) {
    }
  } catch (...) {
  }
}

}  // namespace uvo::feedback
