#pragma once
// How the dataset storage layer turns an absolute dataset time into a
// duration from the program's zero time, which only the application knows:
// through one process-wide callback object that the application installs at
// start-up.

#include <memory>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through

namespace uvo {

class Callback {
 public:
  virtual ~Callback();
  // The time minus the program's zero time.
  virtual boost::posix_time::time_duration TimeSinceZero(const boost::posix_time::ptime& time) = 0;

  // With reset: empties the slot. Otherwise installs `callback` when the
  // slot is empty (an installed instance stays). Answers the instance now in
  // the slot, possibly empty; the slot is empty until start-up fills it.
  static std::shared_ptr<Callback> Instance(std::shared_ptr<Callback> callback = nullptr,
                                            bool reset = false);
};

// The application's callback: the zero time of the program-wide time.
class KYRCallback : public Callback {
 public:
  ~KYRCallback() override;
  boost::posix_time::time_duration TimeSinceZero(const boost::posix_time::ptime& time) override;
};

}  // namespace uvo

// Start-up: makes one uvo::KYRCallback and installs it, keeping an instance
// installed before.
void gnInstallKYRCallback();
