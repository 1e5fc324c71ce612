#include "core/time/TimeStepSearch.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "core/time/DateUtil.h"

bool tiStepIsEarlier(const boost::posix_time::time_duration& step,
                     const boost::posix_time::time_duration& key) {
  return duDurationToDays(key) - duDurationToDays(step) > 1e-10;
}
