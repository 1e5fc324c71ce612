#pragma once
// Reading and checking resource description files (*.krc; the format is
// described in platform/res/Resources.h).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/res/Resources.h"  // ControlKind, DuRect, BinaryKind

namespace kyr::rc {

struct Location {
  std::string file;  // as given to the compiler
  int line = 0;
  std::string ToString() const;  // "file:line"
};

// The first error of a description: what() is "file:line: error: message".
class ScriptError : public std::runtime_error {
 public:
  ScriptError(Location where, const std::string& message);
  const Location& Where() const { return where_; }
  const std::string& Message() const { return message_; }

 private:
  Location where_;
  std::string message_;
};

// A resource key: a number, or an upper-case name.
struct Key {
  int id = 0;
  std::string name;
  bool IsName() const { return !name.empty(); }
  std::string ToString() const;
  friend bool operator==(const Key&, const Key&) = default;
};

struct Control {
  res::ControlKind kind = res::ControlKind::Custom;
  std::string className;
  int id = -1;
  std::string text;  // Windows-1252
  bool hasRect = false;
  res::DuRect rect;  // after compilation always set
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  Location where;
};

struct Dialog {
  Key key;
  std::string caption;
  int cx = 0;
  int cy = 0;
  bool hasSize = false;
  int fontPoints = 8;
  std::string fontFace = "MS Shell Dlg";
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::vector<Control> controls;
  Location where;
};

struct MenuItem {
  std::string text;
  int id = 0;
  std::uint32_t flags = 0;
  std::vector<MenuItem> children;
};

struct Menu {
  Key key;
  std::vector<MenuItem> items;
  Location where;
};

struct Accelerator {
  std::uint8_t flags = 0;
  std::uint16_t key = 0;
  int command = 0;
};

struct AcceleratorTable {
  Key key;
  std::vector<Accelerator> entries;
  Location where;
};

struct ToolBar {
  Key key;
  int width = 0;
  int height = 0;
  std::vector<int> items;  // 0 = separator
  Location where;
};

struct Binary {
  res::BinaryKind kind = res::BinaryKind::Bitmap;
  Key key;
  std::string path;      // resolved path of the file
  std::string fileName;  // without folder
  std::vector<unsigned char> data;
  Location where;
};

struct StringItem {
  int id = 0;
  std::string text;
  Location where;
};

struct Symbol {
  std::string name;
  int value = 0;
  Location where;
};

struct ResourceSet {
  std::vector<Symbol> symbols;  // defined by the compiled files, in order
  std::vector<Dialog> dialogs;
  std::vector<Menu> menus;
  std::vector<AcceleratorTable> accelerators;
  std::vector<ToolBar> toolBars;
  std::vector<Binary> binaries;
  std::vector<StringItem> strings;
  std::vector<std::string> inputs;    // every file read, for the build's dependencies
  std::vector<std::string> warnings;  // "file:line: warning: ..."
};

// Reads, checks and lays out the description files; the symbols of
// `imports` are known to them. Throws ScriptError at the first error.
ResourceSet CompileFiles(const std::vector<std::string>& files,
                         const std::vector<std::string>& imports = {});

// The same for one text, as if it were the file `fileName` (imports and
// binary files are read relative to the working folder).
ResourceSet CompileText(const std::string& fileName, const std::string& text);

}  // namespace kyr::rc
