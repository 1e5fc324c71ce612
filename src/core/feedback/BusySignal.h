#pragma once
// The program-wide busy signal: `begin` and `end`, each passing the action
// list of one busy scope.

#include "core/feedback/BusyFeedback.h"  // the action list
#include "core/feedback/SignalObject.h"

namespace uvo::feedback {

class BusySignal : public util::SignalObject<BusySignal, BusyActionList> {
 public:
  ~BusySignal() override;
};

}  // namespace uvo::feedback
