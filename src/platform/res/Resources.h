#pragma once
// Resources of the program: dialog templates, menus, the string table,
// accelerator tables, tool bars, bitmaps, cursors and icons, keyed by number
// or by name. They are written as resource description files (*.krc),
// checked and compiled at build time by kyr_rc into constant tables, and
// found at run time with the Find... functions below.
//
// Resource description format (*.krc), one statement per line:
//
//   # comment (also // comment), anywhere outside a quoted text
//   id IDC_NAME 1001                 define a symbol; it goes into the
//                                    generated id header as
//                                    inline constexpr int IDC_NAME = 1001;
//   import "lower/other.krc"         make the symbols of another file known
//                                    (its resources are not compiled here)
//   string IDS_HELLO=101 "Hello"     string table entry
//
//   dialog IDD_TIME=130              a dialog template (see KEY below)
//     caption "Time Settings"
//     size 196 162                   client size in dialog units (required)
//     font 8 "Microsoft Sans Serif"  point size and face (default 8 "MS Shell Dlg")
//     style WS_THICKFRAME not WS_SYSMENU   added to / removed from the default
//     exstyle WS_EX_CONTEXTHELP
//     defpushbutton IDOK "OK" at 81 140 50 14
//     ltext -1 "Display as:" at 15 61 36 8
//     combobox IDC_DISPLAY_AS=1003 at 55 59 126 98 style CBS_SORT
//     custom IDC_GRID=1020 class "MFCGridCtrl" at 7 7 100 50
//     checkbox IDC_PRECISION=1008 "Specify Precision"     (no "at": flow layout)
//   end
//
//   menu MAINMENU1                   a menu; popups nest, items carry commands
//     popup "&File"
//       item "&Open...\tCtrl+O" ID_FILE_OPEN=57601
//       separator
//       item "E&xit" ID_APP_EXIT=57665 grayed checked
//     end
//   end
//
//   accelerators IDR_MAINFRAME=128
//     Ctrl+O ID_FILE_OPEN            modifiers Ctrl, Shift, Alt joined by "+"
//     F1 ID_HELP                     keys: A-Z, 0-9, F1-F24, Enter, Escape, Tab,
//   end                              Space, Backspace, Insert, Delete, Home, End,
//                                    PageUp, PageDown, Left, Right, Up, Down,
//                                    Pause, Num0-Num9, Add, Subtract, Multiply,
//                                    Divide, Decimal, Plus, Minus, Comma, Period
//                                    (any letter case); keys are virtual keys
//   toolbar IDR_MAINFRAME 16 15      button size in pixels, then the buttons
//     button ID_FILE_NEW
//     separator
//   end
//
//   bitmap 852 "images/tree.bmp"     file bytes embedded as they are; the path
//   cursor TREESINGLE "tree1.cur"    is relative to the .krc file
//   icon 1 "kyr.ico"
//
// KEY of a resource: a number (1 to 65535); a symbol defined with "id" (or
// NAME=number in place) stands for its number; any other word or a quoted
// text is a name (names compare without regard to letter case).
// Control ids: a number, a defined symbol, NAME=number, or -1 / IDC_STATIC.
// The button ids IDOK 1, IDCANCEL 2, IDABORT 3, IDRETRY 4, IDIGNORE 5,
// IDYES 6, IDNO 7, IDCLOSE 8, IDHELP 9, IDTRYAGAIN 10, IDCONTINUE 11 and
// IDC_STATIC -1 are known without definition and are not written to the
// id header.
// Texts are quoted and written in UTF-8 with C escapes (\n \t \\ \" \xNN);
// they are stored as Windows-1252 bytes, and a character that Windows-1252
// cannot hold is an error.
// Control kinds and their default styles (WS_CHILD | WS_VISIBLE always):
//   pushbutton     "Button"  BS_PUSHBUTTON | WS_TABSTOP
//   defpushbutton  "Button"  BS_DEFPUSHBUTTON | WS_TABSTOP
//   checkbox       "Button"  BS_AUTOCHECKBOX | WS_TABSTOP
//   tristate       "Button"  BS_AUTO3STATE | WS_TABSTOP
//   radiobutton    "Button"  BS_AUTORADIOBUTTON
//   groupbox       "Button"  BS_GROUPBOX
//   ltext / ctext / rtext  "Static"  SS_LEFT / SS_CENTER / SS_RIGHT | WS_GROUP
//   edit           "Edit"    ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP
//   combobox       "ComboBox" CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
//   listbox        "ListBox" LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP
//   scrollbar      "ScrollBar" SBS_HORZ
//   progress       "msctls_progress32" WS_BORDER
//   spin           "msctls_updown32" UDS_ARROWKEYS
//   slider         "msctls_trackbar32" WS_TABSTOP
//   datetime       "SysDateTimePick32" WS_TABSTOP
//   richedit       "RichEdit20A" ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER |
//                                WS_VSCROLL | WS_TABSTOP
//   treeview       "SysTreeView32" TVS_HASBUTTONS | TVS_HASLINES |
//                                  TVS_LINESATROOT | WS_BORDER | WS_TABSTOP
//   listview       "SysListView32" LVS_REPORT | WS_BORDER | WS_TABSTOP
//   tab            "SysTabControl32" WS_TABSTOP
//   custom         the class given with class "Name"; no further style
// Dialog default style: DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION |
// WS_SYSMENU. Style words are the Win32 names (WS_, WS_EX_, DS_, BS_, SS_,
// ES_, CBS_, LBS_, SBS_, UDS_, TBS_, PBS_, DTS_, TVS_, LVS_, TCS_) or
// numbers, "|" between them optional; they apply in order to the default:
// a word adds its bits, "not" before a word removes them, and a word that
// names a type (button type, static type, edit alignment, combo, list-view,
// scroll-bar or slider type) replaces the type. A class-specific word must
// fit the control's class (BS_ for buttons, ES_ for edits, ...).
// Menu flags after an item or popup: checked grayed disabled break barbreak
// help. The dialog's size is its client area; a control without "at" gets
// the flow layout of platform/res/DialogLayout.h.
// A malformed file stops the build with "file:line: error: ...".
// A folder compiles its files with kyr_add_resources(<target> HEADER
// <path/Ids.h> FILES <files> [IMPORT <files>]) (cmake/KyrResources.cmake).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kyr::res {

// Kind of a dialog control as the template names it.
enum class ControlKind : std::uint8_t {
  PushButton,
  DefPushButton,
  CheckBox,
  TriState,
  RadioButton,
  GroupBox,
  LeftText,
  CenterText,
  RightText,
  Edit,
  ComboBox,
  ListBox,
  ScrollBar,
  Progress,
  Spin,
  Slider,
  DateTime,
  RichEdit,
  TreeView,
  ListView,
  Tab,
  Custom,
};

// Window class name of a kind ("Button", "Edit", ...); "" for Custom.
const char* ClassNameOf(ControlKind kind);

// A rectangle in dialog units: left, top, width, height.
struct DuRect {
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  friend bool operator==(const DuRect&, const DuRect&) = default;
};

struct ControlTemplate {
  ControlKind kind;
  const char* className;  // window class, never null
  int id;                 // -1 for controls without an id
  const char* text;       // Windows-1252, never null
  DuRect rect;            // always set; from the flow layout when `flowed`
  bool flowed;            // the template gave no rectangle
  std::uint32_t style;    // includes WS_CHILD | WS_VISIBLE unless removed
  std::uint32_t exStyle;
};

struct DialogTemplate {
  int id;               // 0 when the template is keyed by name
  const char* name;     // upper case; null when keyed by number
  const char* caption;  // never null
  int cx;               // client size in dialog units
  int cy;
  int fontPoints;
  const char* fontFace;
  std::uint32_t style;
  std::uint32_t exStyle;
  const ControlTemplate* controls;
  std::size_t controlCount;
  const char* source;  // "file.krc:12", for messages

  std::span<const ControlTemplate> Controls() const { return {controls, controlCount}; }
  // The first control with this id, or null.
  const ControlTemplate* FindControl(int controlId) const;
};

// Menu item flags, Win32 MF_ values.
inline constexpr std::uint32_t kMenuGrayed = 0x0001;
inline constexpr std::uint32_t kMenuDisabled = 0x0002;
inline constexpr std::uint32_t kMenuChecked = 0x0008;
inline constexpr std::uint32_t kMenuPopup = 0x0010;
inline constexpr std::uint32_t kMenuBarBreak = 0x0020;
inline constexpr std::uint32_t kMenuBreak = 0x0040;
inline constexpr std::uint32_t kMenuSeparator = 0x0800;
inline constexpr std::uint32_t kMenuHelp = 0x4000;

struct MenuItemTemplate {
  const char* text;                  // Windows-1252; "" for separators
  int id;                            // command id; 0 for separators and popups
  std::uint32_t flags;               // kMenu... bits
  const MenuItemTemplate* children;  // the popup's items
  std::size_t childCount;

  bool IsSeparator() const { return (flags & kMenuSeparator) != 0; }
  bool IsPopup() const { return (flags & kMenuPopup) != 0; }
  std::span<const MenuItemTemplate> Children() const { return {children, childCount}; }
};

struct MenuTemplate {
  int id;
  const char* name;
  const MenuItemTemplate* items;  // the menu bar (or the popups of a context menu)
  std::size_t itemCount;
  const char* source;

  std::span<const MenuItemTemplate> Items() const { return {items, itemCount}; }
};

// Accelerator flags, Win32 F... values; kAccelVirtKey is always set.
inline constexpr std::uint8_t kAccelVirtKey = 0x01;
inline constexpr std::uint8_t kAccelShift = 0x04;
inline constexpr std::uint8_t kAccelControl = 0x08;
inline constexpr std::uint8_t kAccelAlt = 0x10;

struct AcceleratorEntry {
  std::uint8_t flags;
  std::uint16_t key;  // Win32 virtual-key code
  int command;
};

struct AcceleratorTable {
  int id;
  const char* name;
  const AcceleratorEntry* entries;
  std::size_t entryCount;
  const char* source;

  std::span<const AcceleratorEntry> Entries() const { return {entries, entryCount}; }
};

struct ToolBarTemplate {
  int id;
  const char* name;
  int buttonWidth;  // pixels
  int buttonHeight;
  const int* items;  // command ids; 0 is a separator
  std::size_t itemCount;
  const char* source;

  std::span<const int> Items() const { return {items, itemCount}; }
};

enum class BinaryKind : std::uint8_t { Bitmap, Cursor, Icon };

// A bitmap, cursor or icon: the bytes of the file the description named.
struct BinaryResource {
  BinaryKind kind;
  int id;
  const char* name;
  const unsigned char* data;
  std::size_t size;
  const char* fileName;  // the file's name without folder, e.g. "tree.bmp"

  std::span<const unsigned char> Bytes() const { return {data, size}; }
};

struct StringEntry {
  int id;
  const char* text;  // Windows-1252
};

// Everything one kyr_rc run produced. The generated code registers it.
struct ResourceModule {
  const char* name;
  const DialogTemplate* dialogs;
  std::size_t dialogCount;
  const MenuTemplate* menus;
  std::size_t menuCount;
  const AcceleratorTable* accelerators;
  std::size_t acceleratorCount;
  const ToolBarTemplate* toolBars;
  std::size_t toolBarCount;
  const BinaryResource* binaries;
  std::size_t binaryCount;
  const StringEntry* strings;
  std::size_t stringCount;
};

// The key of a resource: a number, or a name. Constructed from a text it
// follows the Win32 conventions: a pointer value below 0x10000 is a number
// (MAKEINTRESOURCE), "#123" is the number 123, anything else is a name.
class ResourceKey {
 public:
  ResourceKey(int id) : id_(id) {}  // NOLINT: ids convert implicitly, as in Win32
  ResourceKey(const char* name);    // NOLINT
  ResourceKey(const std::string& name) : ResourceKey(name.c_str()) {}  // NOLINT

  bool IsNumber() const { return !isName_; }
  int Id() const { return id_; }
  std::string_view Name() const { return name_; }
  std::string ToString() const;  // "130" or "MAINMENU1"

 private:
  int id_ = 0;
  bool isName_ = false;
  std::string_view name_;
};

// Makes a module's resources findable. Called by the generated code before
// main; a key defined by two modules resolves to the module whose name sorts
// first, so the answer never depends on the order of registration.
void RegisterModule(const ResourceModule& module);

// Keys defined by more than one registered module, as "dialog 130 (a, b)".
std::string DuplicateKeysReport();

const DialogTemplate* FindDialogTemplate(const ResourceKey& key);
const MenuTemplate* FindMenu(const ResourceKey& key);
const AcceleratorTable* FindAccelerators(const ResourceKey& key);
const ToolBarTemplate* FindToolBar(const ResourceKey& key);
const BinaryResource* FindBitmap(const ResourceKey& key);
const BinaryResource* FindCursor(const ResourceKey& key);
const BinaryResource* FindIcon(const ResourceKey& key);

// The string table entry, or null when there is none.
const char* FindString(int id);
// The string table entry; false and `text` unchanged when there is none.
bool LoadString(int id, std::string& text);

}  // namespace kyr::res
