#pragma once
// Test support: keeps the program-wide time and available times as a test
// found them.

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "core/time/AvailTimes.h"
#include "core/time/GlobalTime.h"

namespace uvo::testing {

class GlobalTimeGuard {
 public:
  GlobalTimeGuard()
      : type_(gtGetGlobalTime()->GetReferenceType()),
        time_(gtGetGlobalTime()->GetTime()),
        format_(gtGetGlobalTime()->GetTimeFormat()),
        zero_(gtGetGlobalTime()->GetZeroTime()) {}
  ~GlobalTimeGuard() {
    const auto global = gtGetGlobalTime();
    global->SetReferenceType(type_);
    global->SetTime(time_);
    global->SetTimeFormat(format_);
    global->SetZeroTime(zero_);
    gtGetAvailTimes()->SetSource(nullptr);
  }
  GlobalTimeGuard(const GlobalTimeGuard&) = delete;
  GlobalTimeGuard& operator=(const GlobalTimeGuard&) = delete;

 private:
  ReferenceType_enum type_;
  TimeRef time_;
  TimeFormat format_;
  boost::posix_time::ptime zero_;
};

}  // namespace uvo::testing
