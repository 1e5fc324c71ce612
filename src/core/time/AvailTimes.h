#pragma once
// The available times: every distinct time at which something of the
// project can be shown, gathered from a set of time sources and brought into
// one kind. The time-step window and the film loops read the list; it is
// stale until the next Refresh, which nobody calls automatically.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through
#include "core/base/ValueBox.h"      // holds the zero time by value

#include "core/time/TimeRef.h"  // held and returned by value

namespace uvo {

// Where the available times come from: a walk over sources, each of which
// gives a list of times.
class AvailTimeSourcesIterator {
 public:
  virtual ~AvailTimeSourcesIterator();
  virtual void Next() = 0;
  virtual void First() = 0;
  virtual bool IsDone() = 0;
  // The times of the current source.
  virtual void GetTimes(std::vector<TimeRef>& times) = 0;
};

class AvailTimes {
 public:
  // Relative, zero time 1950-01-01 00:00:00, no source, no times.
  AvailTimes();
  ~AvailTimes();
  AvailTimes(const AvailTimes&) = delete;
  AvailTimes& operator=(const AvailTimes&) = delete;

  // The kind into which every gathered time is converted, and the zero time
  // of that conversion.
  void SetReferenceType(ReferenceType_enum type);
  void SetZeroTime(const boost::posix_time::ptime& zero);
  boost::posix_time::ptime GetZeroTime() const;

  void SetSource(std::shared_ptr<AvailTimeSourcesIterator> source);

  // Gathers the times again: converted, sorted ascending, times within one
  // millisecond of the one before dropped. Without a source the list stays
  // empty, `error` gets the coding-error text and the answer is false;
  // `error` is not touched on success.
  bool Refresh(std::string& error);

  // Replaces the vector's content with the gathered times.
  void GetTimes(std::vector<TimeRef>& times) const;
  std::size_t GetNumTimes() const;
  // Zero-based; throws std::out_of_range outside the list.
  TimeRef GetTime(std::size_t index) const;

 private:
  ReferenceType_enum m_referenceType = RT_RELATIVE;
  std::shared_ptr<AvailTimeSourcesIterator> m_source;
  std::vector<TimeRef> m_times;
  kyr::ValueBox<boost::posix_time::ptime> m_zeroTime;
};

}  // namespace uvo

// The program's one instance, made during static initialisation.
std::shared_ptr<uvo::AvailTimes> gtGetAvailTimes();
