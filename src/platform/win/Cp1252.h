#pragma once
// Windows-1252, the byte encoding of every text inside the program, in the
// forms the window layer needs at the toolkit's edge (UTF-16 and UTF-8). The
// byte table itself is the resource layer's (platform/res/Cp1252.h), which
// the resource compiler shares; bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to
// the control characters of the same number so every byte string survives a
// round trip.

#include <string>
#include <string_view>

namespace win {

std::u16string Cp1252ToUtf16(std::string_view text);
// Characters outside Windows-1252 become "?".
std::string Utf16ToCp1252(std::u16string_view text);

std::string Cp1252ToUtf8(std::string_view text);
// Invalid UTF-8 sequences and characters outside Windows-1252 become "?".
std::string Utf8ToCp1252(std::string_view text);

}  // namespace win
