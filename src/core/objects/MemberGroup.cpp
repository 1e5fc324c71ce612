#include "core/objects/MemberGroup.h"

#include "core/objects/MemberBase.h"

#include <istream>
#include <ostream>
#include <stdexcept>

namespace uvo {

struct MemberGroup::Data {
  std::string name;
  std::vector<MemberBase*> members;
};

MemberGroup::MemberGroup(const std::string& name) : m_data(std::make_shared<Data>()) {
  m_data->name = name;
}

const std::string& MemberGroup::Name() const { return m_data->name; }

void MemberGroup::AddMember(MemberBase& member, const std::string& name) {
  member.SetName(name);
  m_data->members.push_back(&member);
}

void MemberGroup::Write(std::ostream& os) const {
  os << ' ' << m_data->name;
  for (const MemberBase* member : m_data->members) member->WriteValue(os);
}

void MemberGroup::Read(std::istream& is) {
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

void MemberGroup::Describe(const std::string& prefix, std::vector<std::string>& lines) const {
  const std::string path = prefix.empty() ? m_data->name : prefix + "." + m_data->name;
  for (const MemberBase* member : m_data->members) member->AppendValueText(path, lines);
}

std::ostream& operator<<(std::ostream& os, const MemberGroup& group) {
  group.Write(os);
  return os;
}

std::istream& operator>>(std::istream& is, MemberGroup& group) {
  group.Read(is);
  return is;
}

}  // namespace uvo
