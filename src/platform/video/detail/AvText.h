#pragma once
// Small helpers shared by the writer and the reader of this folder.

#include <string>

namespace kyr::video::detail {

// The codec library's text for one of its error codes.
std::string AvErrorText(int code);

// Keeps the codec library's own notices off the program's standard error
// (only its errors get through); called before the library is first used.
void QuietCodecLibrary();

}  // namespace kyr::video::detail
