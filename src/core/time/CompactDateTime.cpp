#include "core/time/CompactDateTime.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <boost/lexical_cast.hpp>

#include <locale>

#include "core/diag/CustomMessageException.h"
#include "core/time/DateUtil.h"

namespace {

boost::posix_time::ptime ParseDigits(const std::string& text, std::size_t length) {
  // White space as the default locale classifies it.
  const std::locale locale;
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && std::isspace(text[first], locale)) ++first;
  while (last > first && std::isspace(text[last - 1], locale)) --last;
  const std::string digits = text.substr(first, last - first);
  if (digits.size() != length)
    throw uvo::CustomMessageException("Date_time string incorrect size.");
  const auto field = [&digits](std::size_t at, std::size_t count) {
    return boost::lexical_cast<int>(digits.substr(at, count));
  };
  const int year = field(0, 4);
  const int month = field(4, 2);
  const int day = field(6, 2);
  const int hour = field(8, 2);
  const int minute = field(10, 2);
  const int second = length == 14 ? field(12, 2) : 0;
  return duMakePtime(year, month, day, hour, minute, second, 0);
}

}  // namespace

boost::posix_time::ptime gtParseDateTime12(const std::string& text) {
  return ParseDigits(text, 12);
}

boost::posix_time::ptime gtParseDateTime14(const std::string& text) {
  return ParseDigits(text, 14);
}
