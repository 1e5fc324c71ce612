#pragma once
// One named value of an option record, written to and read from plain text
// by the record's uvo::MemberGroup. Value members hold a bool, a whole
// number, a real, an enumeration (as its integer) or a whole nested record
// whose own group writes, reads and lists it. An enumeration with a reader
// `inReadEnum(std::istream&, E&)` beside it (found by argument-dependent
// lookup) is read through it, so its range is checked; declare the reader
// together with the enumeration so every use sees it.

#include <iosfwd>
#include <string>
#include <type_traits>
#include <vector>

namespace uvo {

class MemberBase {
 public:
  // Writes one blank and the value.
  virtual void WriteValue(std::ostream& os) const = 0;
  // Reads the value with the stream's extraction; throws std::runtime_error
  // "Cannot get value." when the stream has gone bad.
  virtual void ReadValue(std::istream& is) = 0;
  // Appends prefix + "." + name + ": " + value + ";" (a nested record appends
  // one line per value under its own path).
  virtual void AppendValueText(const std::string& prefix,
                               std::vector<std::string>& lines) const = 0;
  virtual void SetName(const std::string& name) = 0;

 protected:
  // Members live inside their records and are never deleted through the base.
  ~MemberBase() = default;
};

// A record with its own group: written, read and listed through it.
template <class T>
concept MemberRecord = requires(T& t, const T& c, std::ostream& os, std::istream& is,
                                const std::string& prefix, std::vector<std::string>& lines) {
  c.Write(os);
  t.Read(is);
  c.Describe(prefix, lines);
};

namespace detail {

// Number texts of members: the stream's precision and flags, the C locale
// whatever the stream's own locale, so saved text reads back anywhere.
// format null: default stream formatting.
std::string MemberNumberText(const std::ostream* format, double value);
std::string MemberNumberText(const std::ostream* format, long long value);
// A real as the stream would write it, with as many more significant digits
// as it takes to read back the same value (C locale); format null: default
// stream formatting. So 1.0 stays "1" and 0.1234567 is not cut to 0.123457.
std::string MemberRealText(const std::ostream* format, double value);
// Extraction in the C locale; false (stream failed, value untouched) when
// the text is no number of the type.
bool ReadMemberNumber(std::istream& is, double& value);
bool ReadMemberNumber(std::istream& is, long long& value);
bool ReadMemberNumber(std::istream& is, int& value);
void WriteMemberText(std::ostream& os, const std::string& text);
void FailStream(std::istream& is);
// Throws "Cannot get value." when the stream has gone bad.
void CheckMemberStream(const std::istream& is);

// An enumeration whose own reader checks its range.
template <class T>
concept EnumWithReader = std::is_enum_v<T> && requires(std::istream& is, T& value) {
  inReadEnum(is, value);
};

}  // namespace detail

template <class T>
class MemberValue : public MemberBase {
  static_assert(MemberRecord<T> || std::is_arithmetic_v<T> || std::is_enum_v<T>,
                "a member holds a bool, a number, an enumeration or a record");

 public:
  MemberValue() : m_value() {}
  explicit MemberValue(const T& value) : m_value(value) {}

  T& Value() { return m_value; }
  const T& Value() const { return m_value; }
  const std::string& Name() const { return m_name; }

  void WriteValue(std::ostream& os) const override {
    detail::WriteMemberText(os, " ");
    if constexpr (MemberRecord<T>)
      m_value.Write(os);  // the nested group's name thus follows two blanks
    else
      detail::WriteMemberText(os, Text(&os));
  }

  // A value that does not parse leaves the member as it was and the stream
  // failed; later members then read nothing until a nested group clears it.
  void ReadValue(std::istream& is) override {
    if constexpr (MemberRecord<T>) {
      m_value.Read(is);
    } else if constexpr (std::is_same_v<T, bool>) {
      int flag = 0;
      if (detail::ReadMemberNumber(is, flag)) {
        if (flag == 0 || flag == 1)
          m_value = flag == 1;
        else
          detail::FailStream(is);
      }
    } else if constexpr (std::is_floating_point_v<T>) {
      double number = 0;
      if (detail::ReadMemberNumber(is, number)) m_value = static_cast<T>(number);
    } else if constexpr (detail::EnumWithReader<T>) {
      inReadEnum(is, m_value);  // throws std::out_of_range for a value outside the enumeration
    } else if constexpr (std::is_same_v<T, int>) {
      int number = 0;
      if (detail::ReadMemberNumber(is, number)) m_value = number;
    } else {
      long long number = 0;
      if (detail::ReadMemberNumber(is, number)) m_value = static_cast<T>(number);
    }
    detail::CheckMemberStream(is);
  }

  void AppendValueText(const std::string& prefix, std::vector<std::string>& lines) const override {
    if constexpr (MemberRecord<T>)
      m_value.Describe(prefix, lines);  // the path goes on with the group's name
    else
      lines.push_back(prefix + "." + m_name + ": " + Text(nullptr) + ";");
  }

  void SetName(const std::string& name) override { m_name = name; }

 private:
  // The value as written; format null means default stream formatting.
  std::string Text(const std::ostream* format) const {
    if constexpr (std::is_same_v<T, bool>)
      return m_value ? "1" : "0";
    else if constexpr (std::is_floating_point_v<T>)
      return detail::MemberRealText(format, static_cast<double>(m_value));
    else
      return detail::MemberNumberText(format, static_cast<long long>(m_value));
  }

  T m_value;
  std::string m_name;
};

}  // namespace uvo
