#pragma once
// Win32 style and virtual-key names that description files may use, with
// their numeric values.

#include <cstdint>
#include <string_view>

namespace kyr::rc {

struct StyleValue {
  std::uint32_t bits = 0;
  // Non-zero for a word that names the type field of its control (a button
  // type, a static type, an edit alignment, a combo or list-view type): the
  // field is replaced, not added to.
  std::uint32_t typeMask = 0;
};

// Looks a style word up (WS_, WS_EX_, DS_, BS_, SS_, ES_, CBS_, LBS_, SBS_,
// UDS_, TBS_, PBS_, DTS_, TVS_, LVS_, TCS_ names).
bool LookupStyle(std::string_view name, StyleValue& value);

// The class-specific prefix of a style word ("BS_", "ES_", ...), or "" for
// the words every window takes (WS_, WS_EX_).
std::string_view StyleFamily(std::string_view name);

// Looks a key name up ("A", "F5", "Enter", "PageUp", "Num3", ...; any letter
// case); the result is the Win32 virtual-key code.
bool LookupVirtualKey(std::string_view name, std::uint16_t& key);

}  // namespace kyr::rc
