#pragma once

#include <memory>
#include <string>

namespace uvo {

namespace detail {

// The non-template body of EnumText: a two-way table between int values and
// byte texts, unique in both directions, with an optional fallback value.
// Lookups throw uvo::etexception when they find nothing and no fallback is set.
class EnumTextTable {
 public:
  EnumTextTable();
  ~EnumTextTable();
  EnumTextTable(const EnumTextTable& other);
  EnumTextTable& operator=(const EnumTextTable& other);
  EnumTextTable(EnumTextTable&& other) noexcept;
  EnumTextTable& operator=(EnumTextTable&& other) noexcept;

  // Ignored when the value or the text is already in the table.
  void Add(int value, const std::string& text);
  void SetUnknown(int value);

  // Owned by the table; valid as long as the table lives.
  const char* Text(int value) const;
  int Enum(const std::string& text) const;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace detail

// Two-way table between the values of enumeration E and their texts. Tables
// derive from it, Add their pairs in the constructor and, when a value stands
// for anything unknown, call SetUnknown last with a value already added.
// Texts compare byte for byte, case-sensitive.
template <class E>
class EnumText {
 public:
  EnumText() = default;
  virtual ~EnumText() = default;
  EnumText(const EnumText&) = default;
  EnumText& operator=(const EnumText&) = default;
  EnumText(EnumText&&) noexcept = default;
  EnumText& operator=(EnumText&&) noexcept = default;

  void Add(E value, const std::string& text) { m_table.Add(static_cast<int>(value), text); }
  void SetUnknown(E value) { m_table.SetUnknown(static_cast<int>(value)); }

  // The fallback's text for a missing value when a fallback is set; throws
  // uvo::etexception "enum value not found: <value>" otherwise.
  const char* Text(E value) const { return m_table.Text(static_cast<int>(value)); }

  // The fallback value for a missing text when a fallback is set; throws
  // uvo::etexception "Unrecognized text: <text>" otherwise.
  E Enum(const std::string& text) const { return static_cast<E>(m_table.Enum(text)); }
  E Enum(const char* text) const { return Enum(std::string(text ? text : "")); }

 private:
  detail::EnumTextTable m_table;
};

}  // namespace uvo
