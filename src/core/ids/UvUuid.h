#pragma once
// The identity of a data object: a UUID with a validity flag, its creation,
// its text form and its parsing.

#include <array>
#include <compare>
#include <string>

namespace uvo {

class UvUuid {
 public:
  // The nil UUID (16 zero bytes), valid.
  UvUuid() = default;
  // Parses the text form: 8-4-4-4-12 hex digits or 32 digits without dashes,
  // optionally in braces, characters after the UUID ignored. Text of fewer
  // than 32 characters, or text that cannot be read, gives the invalid
  // sentinel (unreadable text is also written to the program log). A UUID
  // whose version is not 1 to 5 (and that is not nil) is kept with `valid`
  // false.
  explicit UvUuid(const std::string& text);

  // The UUID a failed parse gives: every byte 0xCC, not valid.
  static UvUuid InvalidSentinel();

  // Replaces the value by a new random (version 4) UUID and sets `valid`.
  void Generate();

  // 36 characters, lower-case hex in the groups 8-4-4-4-12, no braces; the
  // validity flag is not consulted. "" (logged) when the text cannot be
  // built.
  std::string ToString() const;

  friend auto operator<=>(const UvUuid&, const UvUuid&) = default;
  friend bool operator==(const UvUuid&, const UvUuid&) = default;

  // In the byte order of the text form: byte 0 is written first.
  std::array<unsigned char, 16> bytes{};
  bool valid = true;
};

}  // namespace uvo
