#pragma once
// Busy feedback: a busy scope emits `begin` of the program-wide busy signal
// with a new action list; handlers append actions that change something
// visible (the hourglass cursor). When the outermost scope ends, `end` undoes
// the actions of that scope, last first.

#include <memory>
#include <vector>

namespace uvo::feedback {

class BusyAction;

using BusyActionList = std::shared_ptr<std::vector<std::shared_ptr<BusyAction>>>;
// A handler of `begin`: may append actions to the list.
using BusyBeginHandler = void (*)(BusyActionList actions);

class BusyAction {
 public:
  BusyAction() = default;
  BusyAction(const BusyAction&) = delete;
  BusyAction& operator=(const BusyAction&) = delete;
  virtual ~BusyAction();

  // The handler that starts an action of this kind.
  virtual BusyBeginHandler GetBeginHandler() const = 0;
  // Undoes the visible change of the action.
  virtual void End() = 0;
};

// The wait cursor while busy; ending restores the cursor shown before.
class BusyHourglass : public BusyAction {
 public:
  struct Impl;

  BusyHourglass();
  ~BusyHourglass() override;  // leaves the cursor alone

  BusyBeginHandler GetBeginHandler() const override;
  void End() override;

  // Shows the wait cursor, remembers the cursor shown before and appends a
  // new hourglass to the list.
  static void Begin(BusyActionList actions);

 private:
  std::shared_ptr<Impl> m_impl;
};

// Defined in core/feedback/BusySignal.h, which only the code that connects
// to or emits its signals needs.
class BusySignal;

}  // namespace uvo::feedback

// The process-wide busy signal, made on the first call with the hourglass
// handler on `begin` and fbEndBusyActions on `end`, each connected once.
std::shared_ptr<uvo::feedback::BusySignal> fbGetBusySignal();

// Ends the actions of the list from the last appended to the first and
// empties the list.
void fbEndBusyActions(uvo::feedback::BusyActionList actions);
