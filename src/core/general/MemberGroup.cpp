#include "core/general/MemberGroup.h"

#include "core/general/MemberBase.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace uvo {

namespace detail {

std::string MemberRealText(const std::ostream* format, double value)
{
  if (!std::isfinite(value))
    return MemberNumberText(format, value); // no text reads these back anyway
  std::ostringstream text;
  text.imbue(std::locale::classic());
  if (format)
    text.flags(format->flags());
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
    if (back >> read && read == value)
      return text.str();
  }
  // Fixed notation with too few decimals for a tiny value: general notation.
  text.str(std::string());
  text.flags(std::ios_base::fmtflags());
  text.precision(17);
  text << value;
  return text.str();
}

} // namespace detail

struct MemberGroup::Data
{
  std::string name;
  std::vector<MemberBase*> members;
};

MemberGroup::MemberGroup(const std::string& name)
  : m_data(std::make_shared<Data>())
{
  m_data->name = name;
}

const std::string& MemberGroup::Name() const
{
  return m_data->name;
}

void MemberGroup::AddMember(MemberBase& member, const std::string& name)
{
  member.SetName(name);
  m_data->members.push_back(&member);
}

void MemberGroup::Write(std::ostream& os) const
{
  os << ' ' << m_data->name;
  for (const MemberBase* member : m_data->members)
    member->WriteValue(os);
}

void MemberGroup::Read(std::istream& is)
{
  is.clear();
  std::string word;
  is >> word;
  if (word != m_data->name)
    throw std::runtime_error("Error: Expected " + m_data->name + " not " + word);
  for (MemberBase* member : m_data->members) {
    member->ReadValue(is);
    detail::CheckMemberStream(is);
  }
}

void MemberGroup::Describe(const std::string& prefix, std::vector<std::string>& lines) const
{
  const std::string path = prefix.empty() ? m_data->name : prefix + "." + m_data->name;
  for (const MemberBase* member : m_data->members)
    member->AppendValueText(path, lines);
}

std::ostream& operator<<(std::ostream& os, const MemberGroup& group)
{
  group.Write(os);
  return os;
}

std::istream& operator>>(std::istream& is, MemberGroup& group)
{
  group.Read(is);
  return is;
}

} // namespace uvo
