#include "StyleNames.h"

#include <array>
#include <cctype>
#include <string>

namespace kyr::rc {

namespace {

struct Entry {
  std::string_view name;
  std::uint32_t bits;
  std::uint32_t typeMask;
};

// clang-format off
constexpr Entry kStyles[] = {
    // Every window.
    {"WS_OVERLAPPED", 0x00000000, 0}, {"WS_POPUP", 0x80000000, 0}, {"WS_CHILD", 0x40000000, 0},
    {"WS_CHILDWINDOW", 0x40000000, 0}, {"WS_MINIMIZE", 0x20000000, 0}, {"WS_ICONIC", 0x20000000, 0},
    {"WS_VISIBLE", 0x10000000, 0}, {"WS_DISABLED", 0x08000000, 0}, {"WS_CLIPSIBLINGS", 0x04000000, 0},
    {"WS_CLIPCHILDREN", 0x02000000, 0}, {"WS_MAXIMIZE", 0x01000000, 0}, {"WS_CAPTION", 0x00C00000, 0},
    {"WS_BORDER", 0x00800000, 0}, {"WS_DLGFRAME", 0x00400000, 0}, {"WS_VSCROLL", 0x00200000, 0},
    {"WS_HSCROLL", 0x00100000, 0}, {"WS_SYSMENU", 0x00080000, 0}, {"WS_THICKFRAME", 0x00040000, 0},
    {"WS_SIZEBOX", 0x00040000, 0}, {"WS_GROUP", 0x00020000, 0}, {"WS_TABSTOP", 0x00010000, 0},
    {"WS_MINIMIZEBOX", 0x00020000, 0}, {"WS_MAXIMIZEBOX", 0x00010000, 0},
    {"WS_OVERLAPPEDWINDOW", 0x00CF0000, 0}, {"WS_POPUPWINDOW", 0x80880000, 0},
    // Extended styles.
    {"WS_EX_DLGMODALFRAME", 0x00000001, 0}, {"WS_EX_NOPARENTNOTIFY", 0x00000004, 0},
    {"WS_EX_TOPMOST", 0x00000008, 0}, {"WS_EX_ACCEPTFILES", 0x00000010, 0},
    {"WS_EX_TRANSPARENT", 0x00000020, 0}, {"WS_EX_MDICHILD", 0x00000040, 0},
    {"WS_EX_TOOLWINDOW", 0x00000080, 0}, {"WS_EX_WINDOWEDGE", 0x00000100, 0},
    {"WS_EX_CLIENTEDGE", 0x00000200, 0}, {"WS_EX_CONTEXTHELP", 0x00000400, 0},
    {"WS_EX_RIGHT", 0x00001000, 0}, {"WS_EX_RTLREADING", 0x00002000, 0},
    {"WS_EX_LEFTSCROLLBAR", 0x00004000, 0}, {"WS_EX_CONTROLPARENT", 0x00010000, 0},
    {"WS_EX_STATICEDGE", 0x00020000, 0}, {"WS_EX_APPWINDOW", 0x00040000, 0},
    {"WS_EX_LAYERED", 0x00080000, 0}, {"WS_EX_NOACTIVATE", 0x08000000, 0},
    // Dialogs.
    {"DS_ABSALIGN", 0x0001, 0}, {"DS_SYSMODAL", 0x0002, 0}, {"DS_3DLOOK", 0x0004, 0},
    {"DS_FIXEDSYS", 0x0008, 0}, {"DS_NOFAILCREATE", 0x0010, 0}, {"DS_LOCALEDIT", 0x0020, 0},
    {"DS_SETFONT", 0x0040, 0}, {"DS_MODALFRAME", 0x0080, 0}, {"DS_NOIDLEMSG", 0x0100, 0},
    {"DS_SETFOREGROUND", 0x0200, 0}, {"DS_CONTROL", 0x0400, 0}, {"DS_CENTER", 0x0800, 0},
    {"DS_CENTERMOUSE", 0x1000, 0}, {"DS_CONTEXTHELP", 0x2000, 0}, {"DS_SHELLFONT", 0x0048, 0},
    // Buttons.
    {"BS_PUSHBUTTON", 0x0, 0xF}, {"BS_DEFPUSHBUTTON", 0x1, 0xF}, {"BS_CHECKBOX", 0x2, 0xF},
    {"BS_AUTOCHECKBOX", 0x3, 0xF}, {"BS_RADIOBUTTON", 0x4, 0xF}, {"BS_3STATE", 0x5, 0xF},
    {"BS_AUTO3STATE", 0x6, 0xF}, {"BS_GROUPBOX", 0x7, 0xF}, {"BS_USERBUTTON", 0x8, 0xF},
    {"BS_AUTORADIOBUTTON", 0x9, 0xF}, {"BS_PUSHBOX", 0xA, 0xF}, {"BS_OWNERDRAW", 0xB, 0xF},
    {"BS_LEFTTEXT", 0x20, 0}, {"BS_RIGHTBUTTON", 0x20, 0}, {"BS_TEXT", 0x0, 0}, {"BS_ICON", 0x40, 0},
    {"BS_BITMAP", 0x80, 0}, {"BS_LEFT", 0x100, 0}, {"BS_RIGHT", 0x200, 0}, {"BS_CENTER", 0x300, 0},
    {"BS_TOP", 0x400, 0}, {"BS_BOTTOM", 0x800, 0}, {"BS_VCENTER", 0xC00, 0},
    {"BS_PUSHLIKE", 0x1000, 0}, {"BS_MULTILINE", 0x2000, 0}, {"BS_NOTIFY", 0x4000, 0},
    {"BS_FLAT", 0x8000, 0},
    // Statics.
    {"SS_LEFT", 0x00, 0x1F}, {"SS_CENTER", 0x01, 0x1F}, {"SS_RIGHT", 0x02, 0x1F},
    {"SS_ICON", 0x03, 0x1F}, {"SS_BLACKRECT", 0x04, 0x1F}, {"SS_GRAYRECT", 0x05, 0x1F},
    {"SS_WHITERECT", 0x06, 0x1F}, {"SS_BLACKFRAME", 0x07, 0x1F}, {"SS_GRAYFRAME", 0x08, 0x1F},
    {"SS_WHITEFRAME", 0x09, 0x1F}, {"SS_SIMPLE", 0x0B, 0x1F}, {"SS_LEFTNOWORDWRAP", 0x0C, 0x1F},
    {"SS_OWNERDRAW", 0x0D, 0x1F}, {"SS_BITMAP", 0x0E, 0x1F}, {"SS_ENHMETAFILE", 0x0F, 0x1F},
    {"SS_ETCHEDHORZ", 0x10, 0x1F}, {"SS_ETCHEDVERT", 0x11, 0x1F}, {"SS_ETCHEDFRAME", 0x12, 0x1F},
    {"SS_REALSIZECONTROL", 0x40, 0}, {"SS_NOPREFIX", 0x80, 0}, {"SS_NOTIFY", 0x100, 0},
    {"SS_CENTERIMAGE", 0x200, 0}, {"SS_RIGHTJUST", 0x400, 0}, {"SS_REALSIZEIMAGE", 0x800, 0},
    {"SS_SUNKEN", 0x1000, 0}, {"SS_EDITCONTROL", 0x2000, 0}, {"SS_ENDELLIPSIS", 0x4000, 0},
    {"SS_PATHELLIPSIS", 0x8000, 0}, {"SS_WORDELLIPSIS", 0xC000, 0},
    // Edits (also rich edits).
    {"ES_LEFT", 0x0, 0x3}, {"ES_CENTER", 0x1, 0x3}, {"ES_RIGHT", 0x2, 0x3},
    {"ES_MULTILINE", 0x4, 0}, {"ES_UPPERCASE", 0x8, 0}, {"ES_LOWERCASE", 0x10, 0},
    {"ES_PASSWORD", 0x20, 0}, {"ES_AUTOVSCROLL", 0x40, 0}, {"ES_AUTOHSCROLL", 0x80, 0},
    {"ES_NOHIDESEL", 0x100, 0}, {"ES_OEMCONVERT", 0x400, 0}, {"ES_READONLY", 0x800, 0},
    {"ES_WANTRETURN", 0x1000, 0}, {"ES_NUMBER", 0x2000, 0},
    // Combo boxes.
    {"CBS_SIMPLE", 0x1, 0x3}, {"CBS_DROPDOWN", 0x2, 0x3}, {"CBS_DROPDOWNLIST", 0x3, 0x3},
    {"CBS_OWNERDRAWFIXED", 0x10, 0}, {"CBS_OWNERDRAWVARIABLE", 0x20, 0},
    {"CBS_AUTOHSCROLL", 0x40, 0}, {"CBS_OEMCONVERT", 0x80, 0}, {"CBS_SORT", 0x100, 0},
    {"CBS_HASSTRINGS", 0x200, 0}, {"CBS_NOINTEGRALHEIGHT", 0x400, 0},
    {"CBS_DISABLENOSCROLL", 0x800, 0}, {"CBS_UPPERCASE", 0x2000, 0}, {"CBS_LOWERCASE", 0x4000, 0},
    // List boxes.
    {"LBS_NOTIFY", 0x1, 0}, {"LBS_SORT", 0x2, 0}, {"LBS_NOREDRAW", 0x4, 0},
    {"LBS_MULTIPLESEL", 0x8, 0}, {"LBS_OWNERDRAWFIXED", 0x10, 0},
    {"LBS_OWNERDRAWVARIABLE", 0x20, 0}, {"LBS_HASSTRINGS", 0x40, 0},
    {"LBS_USETABSTOPS", 0x80, 0}, {"LBS_NOINTEGRALHEIGHT", 0x100, 0},
    {"LBS_MULTICOLUMN", 0x200, 0}, {"LBS_WANTKEYBOARDINPUT", 0x400, 0},
    {"LBS_EXTENDEDSEL", 0x800, 0}, {"LBS_DISABLENOSCROLL", 0x1000, 0}, {"LBS_NODATA", 0x2000, 0},
    {"LBS_NOSEL", 0x4000, 0}, {"LBS_STANDARD", 0x00A00003, 0},
    // Scroll bars.
    {"SBS_HORZ", 0x0, 0x1}, {"SBS_VERT", 0x1, 0x1}, {"SBS_TOPALIGN", 0x2, 0},
    {"SBS_LEFTALIGN", 0x2, 0}, {"SBS_BOTTOMALIGN", 0x4, 0}, {"SBS_RIGHTALIGN", 0x4, 0},
    {"SBS_SIZEBOXTOPLEFTALIGN", 0x2, 0}, {"SBS_SIZEBOXBOTTOMRIGHTALIGN", 0x4, 0},
    {"SBS_SIZEBOX", 0x8, 0}, {"SBS_SIZEGRIP", 0x10, 0},
    // Up-down (spin) controls.
    {"UDS_WRAP", 0x1, 0}, {"UDS_SETBUDDYINT", 0x2, 0}, {"UDS_ALIGNRIGHT", 0x4, 0},
    {"UDS_ALIGNLEFT", 0x8, 0}, {"UDS_AUTOBUDDY", 0x10, 0}, {"UDS_ARROWKEYS", 0x20, 0},
    {"UDS_HORZ", 0x40, 0}, {"UDS_NOTHOUSANDS", 0x80, 0}, {"UDS_HOTTRACK", 0x100, 0},
    // Track bars (sliders).
    {"TBS_AUTOTICKS", 0x1, 0}, {"TBS_VERT", 0x2, 0x2}, {"TBS_HORZ", 0x0, 0x2},
    {"TBS_TOP", 0x4, 0x4}, {"TBS_BOTTOM", 0x0, 0x4}, {"TBS_LEFT", 0x4, 0x4},
    {"TBS_RIGHT", 0x0, 0x4}, {"TBS_BOTH", 0x8, 0}, {"TBS_NOTICKS", 0x10, 0},
    {"TBS_ENABLESELRANGE", 0x20, 0}, {"TBS_FIXEDLENGTH", 0x40, 0}, {"TBS_NOTHUMB", 0x80, 0},
    {"TBS_TOOLTIPS", 0x100, 0}, {"TBS_REVERSED", 0x200, 0},
    // Progress bars.
    {"PBS_SMOOTH", 0x1, 0}, {"PBS_VERTICAL", 0x4, 0}, {"PBS_MARQUEE", 0x8, 0},
    // Date-time pickers.
    {"DTS_SHORTDATEFORMAT", 0x0, 0}, {"DTS_UPDOWN", 0x1, 0}, {"DTS_SHOWNONE", 0x2, 0},
    {"DTS_LONGDATEFORMAT", 0x4, 0}, {"DTS_TIMEFORMAT", 0x9, 0},
    {"DTS_SHORTDATECENTURYFORMAT", 0xC, 0}, {"DTS_APPCANPARSE", 0x10, 0},
    {"DTS_RIGHTALIGN", 0x20, 0},
    // Tree views.
    {"TVS_HASBUTTONS", 0x1, 0}, {"TVS_HASLINES", 0x2, 0}, {"TVS_LINESATROOT", 0x4, 0},
    {"TVS_EDITLABELS", 0x8, 0}, {"TVS_DISABLEDRAGDROP", 0x10, 0}, {"TVS_SHOWSELALWAYS", 0x20, 0},
    {"TVS_RTLREADING", 0x40, 0}, {"TVS_NOTOOLTIPS", 0x80, 0}, {"TVS_CHECKBOXES", 0x100, 0},
    {"TVS_TRACKSELECT", 0x200, 0}, {"TVS_SINGLEEXPAND", 0x400, 0}, {"TVS_INFOTIP", 0x800, 0},
    {"TVS_FULLROWSELECT", 0x1000, 0}, {"TVS_NOSCROLL", 0x2000, 0},
    {"TVS_NONEVENHEIGHT", 0x4000, 0}, {"TVS_NOHSCROLL", 0x8000, 0},
    // List views.
    {"LVS_ICON", 0x0, 0x3}, {"LVS_REPORT", 0x1, 0x3}, {"LVS_SMALLICON", 0x2, 0x3},
    {"LVS_LIST", 0x3, 0x3}, {"LVS_SINGLESEL", 0x4, 0}, {"LVS_SHOWSELALWAYS", 0x8, 0},
    {"LVS_SORTASCENDING", 0x10, 0}, {"LVS_SORTDESCENDING", 0x20, 0},
    {"LVS_SHAREIMAGELISTS", 0x40, 0}, {"LVS_NOLABELWRAP", 0x80, 0},
    {"LVS_AUTOARRANGE", 0x100, 0}, {"LVS_EDITLABELS", 0x200, 0}, {"LVS_OWNERDATA", 0x1000, 0},
    {"LVS_NOSCROLL", 0x2000, 0}, {"LVS_NOCOLUMNHEADER", 0x4000, 0},
    {"LVS_NOSORTHEADER", 0x8000, 0},
    // Tab controls.
    {"TCS_SCROLLOPPOSITE", 0x1, 0}, {"TCS_BOTTOM", 0x2, 0}, {"TCS_RIGHT", 0x2, 0},
    {"TCS_MULTISELECT", 0x4, 0}, {"TCS_FLATBUTTONS", 0x8, 0}, {"TCS_FORCEICONLEFT", 0x10, 0},
    {"TCS_FORCELABELLEFT", 0x20, 0}, {"TCS_HOTTRACK", 0x40, 0}, {"TCS_VERTICAL", 0x80, 0},
    {"TCS_TABS", 0x0, 0}, {"TCS_BUTTONS", 0x100, 0}, {"TCS_SINGLELINE", 0x0, 0},
    {"TCS_MULTILINE", 0x200, 0}, {"TCS_RIGHTJUSTIFY", 0x0, 0}, {"TCS_FIXEDWIDTH", 0x400, 0},
    {"TCS_RAGGEDRIGHT", 0x800, 0}, {"TCS_FOCUSONBUTTONDOWN", 0x1000, 0},
    {"TCS_OWNERDRAWFIXED", 0x2000, 0}, {"TCS_TOOLTIPS", 0x4000, 0}, {"TCS_FOCUSNEVER", 0x8000, 0},
};
// clang-format on

constexpr std::string_view kFamilies[] = {"WS_EX_", "WS_",  "DS_",  "BS_",  "SS_",  "ES_",
                                          "CBS_",   "LBS_", "SBS_", "UDS_", "TBS_", "PBS_",
                                          "DTS_",   "TVS_", "LVS_", "TCS_"};

struct KeyEntry {
  std::string_view name;
  std::uint16_t key;
};

constexpr KeyEntry kKeys[] = {
    {"BACKSPACE", 0x08}, {"TAB", 0x09},    {"ENTER", 0x0D},    {"RETURN", 0x0D}, {"PAUSE", 0x13},
    {"ESCAPE", 0x1B},    {"ESC", 0x1B},    {"SPACE", 0x20},    {"PAGEUP", 0x21}, {"PRIOR", 0x21},
    {"PAGEDOWN", 0x22},  {"NEXT", 0x22},   {"END", 0x23},      {"HOME", 0x24},   {"LEFT", 0x25},
    {"UP", 0x26},        {"RIGHT", 0x27},  {"DOWN", 0x28},     {"INSERT", 0x2D}, {"INS", 0x2D},
    {"DELETE", 0x2E},    {"DEL", 0x2E},    {"MULTIPLY", 0x6A}, {"ADD", 0x6B},    {"SUBTRACT", 0x6D},
    {"DECIMAL", 0x6E},   {"DIVIDE", 0x6F}, {"PLUS", 0xBB},     {"COMMA", 0xBC},  {"MINUS", 0xBD},
    {"PERIOD", 0xBE},
};

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool LookupStyle(std::string_view name, StyleValue& value) {
  for (const Entry& e : kStyles) {
    if (e.name == name) {
      value.bits = e.bits;
      value.typeMask = e.typeMask;
      return true;
    }
  }
  return false;
}

std::string_view StyleFamily(std::string_view name) {
  for (std::string_view family : kFamilies) {
    if (name.substr(0, family.size()) == family) {
      return (family == "WS_" || family == "WS_EX_") ? std::string_view() : family;
    }
  }
  return {};
}

bool LookupVirtualKey(std::string_view name, std::uint16_t& key) {
  const std::string up = Upper(name);
  if (up.size() == 1 && ((up[0] >= 'A' && up[0] <= 'Z') || (up[0] >= '0' && up[0] <= '9'))) {
    key = static_cast<std::uint16_t>(up[0]);
    return true;
  }
  if (up.size() >= 2 && up.size() <= 3 && up[0] == 'F') {
    int n = 0;
    for (std::size_t i = 1; i < up.size(); ++i) {
      if (up[i] < '0' || up[i] > '9') return false;
      n = n * 10 + (up[i] - '0');
    }
    if (n < 1 || n > 24) return false;
    key = static_cast<std::uint16_t>(0x70 + n - 1);
    return true;
  }
  if (up.size() == 4 && up.substr(0, 3) == "NUM" && up[3] >= '0' && up[3] <= '9') {
    key = static_cast<std::uint16_t>(0x60 + (up[3] - '0'));
    return true;
  }
  for (const KeyEntry& e : kKeys) {
    if (e.name == up) {
      key = e.key;
      return true;
    }
  }
  return false;
}

}  // namespace kyr::rc
