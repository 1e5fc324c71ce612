#include "core/objects/MemberBase.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace uvo::detail {

namespace {

template <class T>
std::string NumberText(const std::ostream* format, T value) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  if (format) {
    text.flags(format->flags());
    text.precision(format->precision());
  }
  text << value;
  return text.str();
}

template <class T>
bool ReadNumber(std::istream& is, T& value) {
  // Into a temporary: a failed extraction would otherwise zero the member.
  T number{};
  if (is.getloc() == std::locale::classic()) {
    is >> number;
  } else {
    const std::locale old = is.imbue(std::locale::classic());
    is >> number;
    is.imbue(old);
  }
  if (is.fail()) return false;
  value = number;
  return true;
}

}  // namespace

std::string MemberNumberText(const std::ostream* format, double value) {
  return NumberText(format, value);
}

std::string MemberNumberText(const std::ostream* format, long long value) {
  return NumberText(format, value);
}

bool ReadMemberNumber(std::istream& is, double& value) { return ReadNumber(is, value); }

bool ReadMemberNumber(std::istream& is, long long& value) { return ReadNumber(is, value); }

bool ReadMemberNumber(std::istream& is, int& value) { return ReadNumber(is, value); }

void WriteMemberText(std::ostream& os, const std::string& text) { os << text; }

void FailStream(std::istream& is) { is.setstate(std::ios_base::failbit); }

void CheckMemberStream(const std::istream& is) {
  if (is.bad()) throw std::runtime_error("Cannot get value.");
}

std::string MemberRealText(const std::ostream* format, double value) {
  if (!std::isfinite(value))
    return MemberNumberText(format, value);  // no text reads these back anyway
  std::ostringstream text;
  text.imbue(std::locale::classic());
  if (format) text.flags(format->flags());
  // The stream's own digits where they suffice keep the usual layout; 17
  // significant digits always suffice for a double in general or scientific
  // notation.
  const int first = std::max<int>(1, format ? static_cast<int>(format->precision()) : 6);
  for (int digits = first; digits <= std::max(first, 17); ++digits) {
    text.str(std::string());
    text.precision(digits);
    text << value;
    std::istringstream back(text.str());
    back.imbue(std::locale::classic());
    double read = 0;
    if (back >> read && read == value) return text.str();
  }
  // Fixed notation with too few decimals for a tiny value: general notation.
  text.str(std::string());
  text.flags(std::ios_base::fmtflags());
  text.precision(17);
  text << value;
  return text.str();
}

}  // namespace uvo::detail
