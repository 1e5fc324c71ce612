#pragma once
// Brings time references into one kind: a calendar date becomes the duration
// since the reference date-time, a duration becomes the reference date-time
// plus the duration. Special values follow the date-time library's
// arithmetic (not-a-date-time stays not-a-date-time in either kind).

#include <vector>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through
#include "core/base/ValueBox.h"      // holds the reference by value

#include "core/time/TimeRef.h"  // ReferenceType_enum held by value

namespace uvo {

class TimeRefConverter {
 public:
  // Target kind and reference from the program-wide time: the kind in which
  // times are shown and the zero time.
  TimeRefConverter();

  void SetTargetKind(ReferenceType_enum kind) { m_targetKind = kind; }
  void SetReference(const boost::posix_time::ptime& reference);
  ReferenceType_enum GetTargetKind() const { return m_targetKind; }
  boost::posix_time::ptime GetReference() const;

  // Nothing when the time already has the target kind.
  void Convert(TimeRef& time) const;
  // Convert on every element, in order; returns the list.
  std::vector<TimeRef>& ConvertAll(std::vector<TimeRef>& times) const;

 private:
  ReferenceType_enum m_targetKind;
  kyr::ValueBox<boost::posix_time::ptime> m_reference;
};

}  // namespace uvo
