#include "platform/win/Cp1252.h"

#include "platform/res/Cp1252.h"

namespace win {

std::u16string Cp1252ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) {
    // Every byte maps into the basic plane, so one UTF-16 unit each.
    out += static_cast<char16_t>(kyr::res::Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string Utf16ToCp1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;  // a surrogate pair is one character outside 1252
      out += '?';
      continue;
    }
    const int byte = kyr::res::Cp1252FromCodePoint(unit);
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

std::string Cp1252ToUtf8(std::string_view text) { return kyr::res::Cp1252ToUtf8(text); }

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  kyr::res::Utf8ToCp1252(text, out);
  return out;
}

}  // namespace win
