#include "widgets/BusyScopes.h"

#include "core/feedback/BusyCount.h"
#include "core/feedback/BusySignal.h"

namespace uvo::feedback {

QtBusyScope::QtBusyScope() : m_scope(false, false, fbGetBusySignal()) {}

QtBusyScope::~QtBusyScope() = default;

BusyPause::BusyPause(std::shared_ptr<BusySignal> signal)
    : m_signal(std::move(signal)), m_savedCount(fbBusyCount) {
  fbBusyCount = 0;
  // An uncounted scope that ends at once ends the busy state at count 0.
  const BusyScope end(true, false, m_signal);
}

BusyPause::BusyPause() : BusyPause(fbGetBusySignal()) {}

BusyPause::~BusyPause() {
  for (int i = 0; i < m_savedCount; ++i) {
    const BusyScope restore(false, true, m_signal);
  }
}

}  // namespace uvo::feedback
