#pragma once
// Busy stretches as toolkit code marks them, on the program-wide busy count
// and busy signal: a scope for one operation, and a pause that lets a dialog
// stay usable while the program is busy.

#include <memory>

#include "core/feedback/BusyScope.h"

namespace uvo::feedback {

// A counted busy scope on the program's busy signal (fbGetBusySignal):
// the program is busy from construction to destruction.
class QtBusyScope {
 public:
  QtBusyScope();
  ~QtBusyScope();

  QtBusyScope(const QtBusyScope&) = delete;
  QtBusyScope& operator=(const QtBusyScope&) = delete;

 private:
  BusyScope m_scope;
};

// Ends the busy state for its lifetime: saves the busy count, drops it to 0
// and ends the busy feedback with an uncounted scope. On destruction raises
// the count back by the saved amount with counted scopes that keep it, which
// starts the busy feedback again. Nested busy scopes inside the pause count
// from 0 and end their own feedback.
class BusyPause {
 public:
  explicit BusyPause(std::shared_ptr<BusySignal> signal);
  BusyPause();  // on the program's busy signal
  ~BusyPause();

  BusyPause(const BusyPause&) = delete;
  BusyPause& operator=(const BusyPause&) = delete;

  int SavedCount() const { return m_savedCount; }

 private:
  std::shared_ptr<BusySignal> m_signal;
  int m_savedCount;
};

}  // namespace uvo::feedback
