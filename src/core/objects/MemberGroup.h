#pragma once
// The named list of an option record's members, which saves and restores the
// record as one line of plain text and lists its values. A handle: copies
// share one group; the members belong to the record, not to the group.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace uvo {

class MemberBase;

class MemberGroup {
 public:
  explicit MemberGroup(const std::string& name);

  const std::string& Name() const;

  // Names the member and appends it; the member must outlive the group's use.
  void AddMember(MemberBase& member, const std::string& name);

  // A blank, the name, then each member's text in the order added.
  void Write(std::ostream& os) const;
  // Clears the stream's error state and checks the next word against the
  // name (std::runtime_error "Error: Expected <name> not <word>"), then reads
  // the members in order; members read before a failure keep their new values.
  void Read(std::istream& is);
  // Lines "<path>.<member>: <value>;" with path = name, or prefix + "." + name.
  void Describe(const std::string& prefix, std::vector<std::string>& lines) const;

  // The same operations under the names the option records use.
  void WriteGroup(std::ostream& os) const { Write(os); }
  void ReadGroup(std::istream& is) { Read(is); }
  void AppendGroupText(const std::string& prefix, std::vector<std::string>& lines) const {
    Describe(prefix, lines);
  }

 private:
  struct Data;
  std::shared_ptr<Data> m_data;
};

std::ostream& operator<<(std::ostream& os, const MemberGroup& group);
std::istream& operator>>(std::istream& is, MemberGroup& group);

}  // namespace uvo
