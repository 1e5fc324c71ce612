#include "core/general/MemberBase.h"

#include <istream>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace uvo::detail {

namespace {

template <class T>
std::string NumberText(const std::ostream* format, T value)
{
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
bool ReadNumber(std::istream& is, T& value)
{
  // Into a temporary: a failed extraction would otherwise zero the member.
  T number{};
  if (is.getloc() == std::locale::classic()) {
    is >> number;
  } else {
    const std::locale old = is.imbue(std::locale::classic());
    is >> number;
    is.imbue(old);
  }
  if (is.fail())
    return false;
  value = number;
  return true;
}

} // namespace

std::string MemberNumberText(const std::ostream* format, double value)
{
  return NumberText(format, value);
}

std::string MemberNumberText(const std::ostream* format, long long value)
{
  return NumberText(format, value);
}

bool ReadMemberNumber(std::istream& is, double& value)
{
  return ReadNumber(is, value);
}

bool ReadMemberNumber(std::istream& is, long long& value)
{
  return ReadNumber(is, value);
}

bool ReadMemberNumber(std::istream& is, int& value)
{
  return ReadNumber(is, value);
}

void WriteMemberText(std::ostream& os, const std::string& text)
{
  os << text;
}

void FailStream(std::istream& is)
{
  is.setstate(std::ios_base::failbit);
}

void CheckMemberStream(const std::istream& is)
{
  if (is.bad())
    throw std::runtime_error("Cannot get value.");
}

} // namespace uvo::detail
