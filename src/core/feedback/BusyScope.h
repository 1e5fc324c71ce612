#pragma once
// While a busy scope lives the program counts as busy: it raises fbBusyCount
// (unless told not to count) and emits `begin` of the busy signal; the end of
// the outermost scope emits `end`, which restores what the actions changed.

#include <memory>

#include "core/feedback/BusyFeedback.h"  // the action list and the busy signal

namespace uvo::feedback {

class BusyScope {
 public:
  // noCount: leave fbBusyCount alone. keepRaised: the end neither lowers the
  // count nor emits `end` (used to raise the count again by a saved amount).
  BusyScope(bool noCount, bool keepRaised, std::shared_ptr<BusySignal> signal);
  ~BusyScope();

  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool m_noCount;
  bool m_keepRaised;
  bool m_ended = false;
  std::shared_ptr<BusySignal> m_signal;
  BusyActionList m_actions;
};

}  // namespace uvo::feedback
