#pragma once
// While a busy scope lives the program counts as busy: it raises fbBusyCount
// (unless told not to count) and emits `begin` of the busy signal; the end of
// the outermost scope emits `end`, which restores what the actions changed.

#include "core/feedback/BusyFeedback.h"

namespace uvo::feedback {

class BusyScope {
 public:
  // noCount: leave fbBusyCount alone. keepRaised: the end neither lowers the
  // count nor emits `end` (used to raise the count again by a saved amount).
  BusyScope(bool noCount, bool keepRaised, BusySignal::ptr signal);
  ~BusyScope();

  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool m_noCount;
  bool m_keepRaised;
  bool m_ended = false;
  BusySignal::ptr m_signal;
  BusyActionList m_actions;
};

}  // namespace uvo::feedback
