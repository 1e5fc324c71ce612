#pragma once
// The program-wide time: the current time that every window shows, whether
// times are shown as calendar dates or as durations from the zero time, the
// zero time itself and the display format. Observers connect to its three
// signals, which are emitted synchronously by the setters (user-interface
// thread only).

#include <functional>
#include <memory>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through
#include "core/base/SignalsFwd.h"    // returned by the Connect operations

#include "core/time/TimeFormat.h"  // held and returned by value
#include "core/time/TimeRef.h"     // held and returned by value

namespace uvo {

class TimeRefConverter;

class GlobalTime {
 public:
  using ChangedSlot = std::function<void()>;
  // (new type, new type): observers use the second argument.
  using ReferenceTypeSlot = std::function<void(ReferenceType_enum, ReferenceType_enum)>;

  // Relative; current time zero; regional date and time, relative format 0,
  // precision -1; zero time 1950-01-01 00:00:00.
  GlobalTime();
  ~GlobalTime();
  GlobalTime(const GlobalTime&) = delete;
  GlobalTime& operator=(const GlobalTime&) = delete;

  ReferenceType_enum GetReferenceType() const;
  // Emits the reference-type-changed signal only when the type changes.
  void SetReferenceType(ReferenceType_enum type);

  TimeRef GetTime() const;
  // The current time in the given kind, converted through the zero time
  // when its own kind differs.
  TimeRef GetTime(ReferenceType_enum type) const;
  // Stores the time and emits the time-changed signal.
  void SetTime(const TimeRef& time);

  TimeFormat GetTimeFormat() const;
  // Stores the format and emits the format-changed signal.
  void SetTimeFormat(const TimeFormat& format);

  boost::posix_time::ptime GetZeroTime() const;
  // No signal.
  void SetZeroTime(const boost::posix_time::ptime& zero);

  boost::signals2::connection ConnectTimeFormatChanged(const ChangedSlot& slot);
  boost::signals2::connection ConnectTimeChanged(const ChangedSlot& slot);
  boost::signals2::connection ConnectReferenceTypeChanged(const ReferenceTypeSlot& slot);

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace uvo

// The program's one instance, made during static initialisation.
std::shared_ptr<uvo::GlobalTime> gtGetGlobalTime();

// Sets the converter to the program-wide reference type and zero time.
void gtInitTimeRefConverter(uvo::TimeRefConverter& converter);
