#pragma once
// Date-times written as one run of digits, as some model files hold them:
// YYYYMMDDhhmm or YYYYMMDDhhmmss.

#include <string>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through

// The text without surrounding white space must be 12 (14) characters long,
// else uvo::CustomMessageException "Date_time string incorrect size.". A
// field that is no whole number throws boost::bad_lexical_cast. An hour of
// 24 or a minute or second of 60 carries over; a year, month or day the
// calendar refuses gives 1400-01-01 00:00:00 with an error in the program log.
boost::posix_time::ptime gtParseDateTime12(const std::string& text);
boost::posix_time::ptime gtParseDateTime14(const std::string& text);
