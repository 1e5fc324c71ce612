#pragma once
// Windows-1252, the byte encoding of every text inside the program, and its
// conversion to and from UTF-8 (used only at the edges: Qt, description
// files). The five bytes Windows-1252 leaves undefined (81, 8D, 8F, 90, 9D)
// map to the control characters of the same number, so every byte string
// survives a round trip.

#include <string>
#include <string_view>

namespace kyr::res {

// The Unicode code point of a byte.
char32_t Cp1252ToCodePoint(unsigned char byte);

// The byte of a code point, or -1 when Windows-1252 cannot hold it.
int Cp1252FromCodePoint(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view bytes);

// Converts UTF-8 to Windows-1252. Characters Windows-1252 cannot hold and
// malformed UTF-8 become "?"; the result is false when that happened.
bool Utf8ToCp1252(std::string_view utf8, std::string& out);

}  // namespace kyr::res
