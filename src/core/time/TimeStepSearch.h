#pragma once
// Where a requested time falls in a list of time-step records sorted by
// time: the first record not earlier than the key. A record counts as
// earlier only when it lies more than 1e-10 days (8.64 microseconds) before
// the key, so a step a few microseconds short of the key is taken as reached.

#include <cstddef>
#include <iterator>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through

// True when a step at `step` lies more than 1e-10 days before `key`.
bool tiStepIsEarlier(const boost::posix_time::time_duration& step,
                     const boost::posix_time::time_duration& key);

// Halving lower-bound search over [first, last), which must be sorted by
// time; `timeOf(record)` gives a record's time. Returns `last` when every
// record is earlier. At most about log2(n) + 1 comparisons, no allocation.
template <class RandomIt, class TimeOf>
RandomIt tiLowerBoundTimeStep(RandomIt first, RandomIt last,
                              const boost::posix_time::time_duration& key, TimeOf timeOf) {
  auto n = std::distance(first, last);
  while (n > 0) {
    const auto half = n / 2;
    RandomIt middle = first;
    std::advance(middle, half);
    if (tiStepIsEarlier(timeOf(*middle), key)) {
      first = ++middle;
      n -= half + 1;
    } else {
      n = half;
    }
  }
  return first;
}
