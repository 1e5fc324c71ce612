#pragma once
// Names of the date-time library's date-time and duration types, for headers
// that pass them by value or reference without using them. A file that
// constructs, reads or calls a function returning one includes
// <boost/date_time/posix_time/posix_time_types.hpp> itself.

namespace boost::posix_time {
class ptime;
class time_duration;
}  // namespace boost::posix_time
