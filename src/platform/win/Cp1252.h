#pragma once
// Windows-1252, the byte encoding of every text inside the program. Texts
// are converted only where they leave the program (toolkit, files of other
// programs); bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which 1252 leaves
// undefined, map to the control characters of the same number so that every
// byte string survives a round trip.

#include <string>
#include <string_view>

namespace win {

std::u16string Cp1252ToUtf16(std::string_view text);
// Characters outside Windows-1252 become the replacement byte.
std::string Utf16ToCp1252(std::u16string_view text, char replacement = '?');

std::string Cp1252ToUtf8(std::string_view text);
// Invalid UTF-8 sequences and characters outside Windows-1252 become the
// replacement byte.
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');

}  // namespace win
