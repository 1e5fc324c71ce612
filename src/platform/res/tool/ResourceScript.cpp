#include "ResourceScript.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "StyleNames.h"
#include "platform/res/Cp1252.h"
#include "platform/res/DialogLayout.h"

namespace kyr::rc {

namespace fs = std::filesystem;

std::string Location::ToString() const { return file + ":" + std::to_string(line); }

ScriptError::ScriptError(Location where, const std::string& message)
    : std::runtime_error(where.ToString() + ": error: " + message),
      where_(std::move(where)),
      message_(message) {}

std::string Key::ToString() const { return IsName() ? name : std::to_string(id); }

namespace {

constexpr std::uint32_t kWsChild = 0x40000000;
constexpr std::uint32_t kWsVisible = 0x10000000;
constexpr std::uint32_t kWsTabStop = 0x00010000;
constexpr std::uint32_t kWsGroup = 0x00020000;
constexpr std::uint32_t kWsBorder = 0x00800000;
constexpr std::uint32_t kWsVScroll = 0x00200000;
constexpr std::uint32_t kDialogDefaultStyle = 0x80 /*DS_MODALFRAME*/ | 0x40 /*DS_SETFONT*/ |
                                              0x80000000 /*WS_POPUP*/ | 0x00C00000 /*WS_CAPTION*/ |
                                              0x00080000 /*WS_SYSMENU*/;

struct KindInfo {
  std::string_view word;
  res::ControlKind kind;
  std::uint32_t style;      // besides WS_CHILD | WS_VISIBLE
  std::string_view family;  // class-specific style prefix
};

constexpr KindInfo kKinds[] = {
    {"pushbutton", res::ControlKind::PushButton, 0x0 | kWsTabStop, "BS_"},
    {"defpushbutton", res::ControlKind::DefPushButton, 0x1 | kWsTabStop, "BS_"},
    {"checkbox", res::ControlKind::CheckBox, 0x3 | kWsTabStop, "BS_"},
    {"tristate", res::ControlKind::TriState, 0x6 | kWsTabStop, "BS_"},
    {"radiobutton", res::ControlKind::RadioButton, 0x9, "BS_"},
    {"groupbox", res::ControlKind::GroupBox, 0x7, "BS_"},
    {"ltext", res::ControlKind::LeftText, 0x0 | kWsGroup, "SS_"},
    {"ctext", res::ControlKind::CenterText, 0x1 | kWsGroup, "SS_"},
    {"rtext", res::ControlKind::RightText, 0x2 | kWsGroup, "SS_"},
    {"edit", res::ControlKind::Edit, 0x80 | kWsBorder | kWsTabStop, "ES_"},
    {"combobox", res::ControlKind::ComboBox, 0x3 | kWsVScroll | kWsTabStop, "CBS_"},
    {"listbox", res::ControlKind::ListBox, 0x1 | kWsBorder | kWsVScroll | kWsTabStop, "LBS_"},
    {"scrollbar", res::ControlKind::ScrollBar, 0x0, "SBS_"},
    {"progress", res::ControlKind::Progress, kWsBorder, "PBS_"},
    {"spin", res::ControlKind::Spin, 0x20, "UDS_"},
    {"slider", res::ControlKind::Slider, kWsTabStop, "TBS_"},
    {"datetime", res::ControlKind::DateTime, kWsTabStop, "DTS_"},
    {"richedit", res::ControlKind::RichEdit, 0x4 | 0x40 | kWsBorder | kWsVScroll | kWsTabStop,
     "ES_"},
    {"treeview", res::ControlKind::TreeView, 0x1 | 0x2 | 0x4 | kWsBorder | kWsTabStop, "TVS_"},
    {"listview", res::ControlKind::ListView, 0x1 | kWsBorder | kWsTabStop, "LVS_"},
    {"tab", res::ControlKind::Tab, kWsTabStop, "TCS_"},
    {"custom", res::ControlKind::Custom, 0x0, ""},
};

const KindInfo* FindKind(std::string_view word) {
  for (const KindInfo& k : kKinds) {
    if (k.word == word) return &k;
  }
  return nullptr;
}

struct Predefined {
  std::string_view name;
  int value;
};

constexpr Predefined kPredefined[] = {
    {"IDOK", 1},     {"IDCANCEL", 2},    {"IDABORT", 3},     {"IDRETRY", 4},
    {"IDIGNORE", 5}, {"IDYES", 6},       {"IDNO", 7},        {"IDCLOSE", 8},
    {"IDHELP", 9},   {"IDTRYAGAIN", 10}, {"IDCONTINUE", 11}, {"IDC_STATIC", -1},
};

const Predefined* FindPredefined(std::string_view name) {
  for (const Predefined& p : kPredefined) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

enum class Tok { Word, Text, Equals, Bar };

struct Token {
  Tok kind;
  std::string text;
};

bool IsIdentifier(std::string_view w) {
  if (w.empty() || !(std::isalpha(static_cast<unsigned char>(w[0])) || w[0] == '_')) return false;
  return std::all_of(w.begin(), w.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// Decimal or 0x hexadecimal, with an optional "-".
bool ParseNumber(std::string_view w, long long& value) {
  bool negative = false;
  if (!w.empty() && w[0] == '-') {
    negative = true;
    w.remove_prefix(1);
  }
  if (w.empty()) return false;
  int base = 10;
  if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) {
    base = 16;
    w.remove_prefix(2);
  }
  long long v = 0;
  for (char c : w) {
    int d = 0;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return false;
    }
    v = v * base + d;
    if (v > 0xFFFFFFFFLL) return false;
  }
  value = negative ? -v : v;
  return true;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string ReadFile(const std::string& path, const Location& from) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(from, "cannot read file \"" + path + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// State shared by every file of one compilation.
struct Context {
  struct Defined {
    int value;
    Location where;
    bool imported;
  };
  std::map<std::string, Defined> symbols;
  std::vector<std::string> order;  // own symbols in order of definition
  std::set<std::string> importsRead;
  std::vector<std::string> importStack;
  std::vector<std::string> inputs;  // imports and binary files read
  ResourceSet* out = nullptr;
};

class Parser {
 public:
  // `collect`: first pass, only symbol definitions matter; `imported`:
  // symbols come from an import.
  Parser(Context& ctx, std::string file, bool collect, bool imported)
      : ctx_(ctx), file_(std::move(file)), collect_(collect), imported_(imported) {}

  void Run(const std::string& text);

 private:
  [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(where_, message); }
  void Warn(const std::string& message) const {
    if (!collect_) ctx_.out->warnings.push_back(where_.ToString() + ": warning: " + message);
  }

  // Tokens of the current line.
  void Lex(const std::string& line);
  std::string LexText(const std::string& line, std::size_t& i);
  bool AtEnd() const { return pos_ >= tokens_.size(); }
  const Token& Peek() const { return tokens_[pos_]; }
  bool PeekWord(std::string_view word) const {
    return !AtEnd() && Peek().kind == Tok::Word && Peek().text == word;
  }
  std::string Word(const char* what);
  std::string Text(const char* what);
  int Integer(const char* what, long long min, long long max);
  void ExpectEnd();

  void Define(const std::string& name, long long value);
  Key ParseKey(const char* what);
  int ParseId(const char* what, long long min, long long max);
  std::uint32_t ParseStyle(std::uint32_t start, std::string_view family, bool extended);
  std::uint32_t ParseMenuFlags();

  void TopStatement();
  void DialogStatement();
  void ControlStatement(const KindInfo& kind);
  void MenuStatement();
  void AcceleratorStatement();
  void ToolBarStatement();
  void FinishDialog();
  void Import(const std::string& path);

  enum class Block { None, Dialog, Menu, Accelerators, ToolBar };

  Context& ctx_;
  std::string file_;
  bool collect_;
  bool imported_;
  Location where_;
  std::vector<Token> tokens_;
  std::size_t pos_ = 0;

  Block block_ = Block::None;
  Location blockStart_;
  Dialog dialog_;
  Menu menu_;
  std::vector<std::vector<MenuItem>*> menuStack_;
  std::vector<Location> popupStarts_;
  AcceleratorTable accel_;
  ToolBar toolBar_;
};

void Parser::Run(const std::string& text) {
  where_.file = file_;
  std::size_t start = 0;
  int line = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    ++line;
    where_.line = line;
    Lex(text.substr(start, end - start));
    if (!tokens_.empty()) {
      switch (block_) {
        case Block::None:
          TopStatement();
          break;
        case Block::Dialog:
          DialogStatement();
          break;
        case Block::Menu:
          MenuStatement();
          break;
        case Block::Accelerators:
          AcceleratorStatement();
          break;
        case Block::ToolBar:
          ToolBarStatement();
          break;
      }
    }
    start = end + 1;
  }
  if (block_ != Block::None) {
    if (block_ == Block::Menu && !popupStarts_.empty()) {
      where_ = popupStarts_.back();
      Fail("popup is not closed with \"end\"");
    }
    where_ = blockStart_;
    Fail("block is not closed with \"end\"");
  }
}

void Parser::Lex(const std::string& line) {
  tokens_.clear();
  pos_ = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#' || (c == '/' && i + 1 < line.size() && line[i + 1] == '/')) {
      break;
    } else if (c == '"') {
      ++i;
      tokens_.push_back({Tok::Text, LexText(line, i)});
    } else if (c == '=') {
      tokens_.push_back({Tok::Equals, "="});
      ++i;
    } else if (c == '|') {
      tokens_.push_back({Tok::Bar, "|"});
      ++i;
    } else {
      const std::size_t begin = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '"' && line[i] != '=' && line[i] != '|' && line[i] != '#') {
        ++i;
      }
      tokens_.push_back({Tok::Word, line.substr(begin, i - begin)});
    }
  }
}

// Reads a quoted text after its opening quote; UTF-8 becomes Windows-1252.
std::string Parser::LexText(const std::string& line, std::size_t& i) {
  std::string out;
  std::string run;  // UTF-8 not yet converted
  auto flush = [&]() {
    std::string bytes;
    if (!res::Utf8ToCp1252(run, bytes)) {
      Fail("text holds a character that Windows-1252 cannot hold, or is not UTF-8: \"" + run +
           "\"");
    }
    out += bytes;
    run.clear();
  };
  while (true) {
    if (i >= line.size()) Fail("text is not closed with \"");
    const char c = line[i];
    if (c == '"') {
      ++i;
      break;
    }
    if (c != '\\') {
      run += c;
      ++i;
      continue;
    }
    flush();
    if (i + 1 >= line.size()) Fail("text is not closed with \"");
    const char e = line[i + 1];
    i += 2;
    switch (e) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case '\'':
        out += '\'';
        break;
      case 'x': {
        long long v = 0;
        if (i + 2 > line.size() || !std::isxdigit(static_cast<unsigned char>(line[i])) ||
            !std::isxdigit(static_cast<unsigned char>(line[i + 1])) ||
            !ParseNumber("0x" + line.substr(i, 2), v)) {
          Fail("\\x needs two hexadecimal digits");
        }
        if (v == 0) Fail("a text cannot hold the byte 0");
        out += static_cast<char>(v);
        i += 2;
        break;
      }
      default:
        Fail(std::string("unknown escape \\") + e);
    }
  }
  flush();
  return out;
}

std::string Parser::Word(const char* what) {
  if (AtEnd() || Peek().kind != Tok::Word) Fail(std::string("expected ") + what);
  return tokens_[pos_++].text;
}

std::string Parser::Text(const char* what) {
  if (AtEnd() || Peek().kind != Tok::Text)
    Fail(std::string("expected ") + what + " in double quotes");
  return tokens_[pos_++].text;
}

int Parser::Integer(const char* what, long long min, long long max) {
  if (AtEnd() || Peek().kind != Tok::Word) Fail(std::string("expected ") + what);
  long long v = 0;
  if (!ParseNumber(Peek().text, v))
    Fail(std::string("expected ") + what + ", found \"" + Peek().text + "\"");
  if (v < min || v > max) {
    Fail(std::string(what) + " " + Peek().text + " is outside " + std::to_string(min) + " to " +
         std::to_string(max));
  }
  ++pos_;
  return static_cast<int>(v);
}

void Parser::ExpectEnd() {
  if (!AtEnd()) Fail("unexpected \"" + Peek().text + "\"");
}

void Parser::Define(const std::string& name, long long value) {
  if (!IsIdentifier(name)) Fail("\"" + name + "\" is not a valid symbol name");
  if (value < -1 || value > 65535) Fail("value of " + name + " is outside -1 to 65535");
  if (const Predefined* p = FindPredefined(name)) {
    if (p->value != value) Fail(name + " is predefined as " + std::to_string(p->value));
    return;
  }
  const auto it = ctx_.symbols.find(name);
  if (it != ctx_.symbols.end()) {
    if (it->second.value != value) {
      Fail("symbol " + name + " redefined as " + std::to_string(value) + " (it is " +
           std::to_string(it->second.value) + " at " + it->second.where.ToString() + ")");
    }
    return;
  }
  ctx_.symbols.emplace(name, Context::Defined{static_cast<int>(value), where_, imported_});
  if (!imported_) ctx_.order.push_back(name);
}

Key Parser::ParseKey(const char* what) {
  if (AtEnd()) Fail(std::string("expected ") + what);
  Key key;
  if (Peek().kind == Tok::Text) {
    key.name = Upper(tokens_[pos_++].text);
    if (key.name.empty()) Fail(std::string(what) + " name is empty");
    return key;
  }
  const std::string word = Word(what);
  long long v = 0;
  if (ParseNumber(word, v)) {
    if (v < 1 || v > 65535) Fail(std::string(what) + " " + word + " is outside 1 to 65535");
    key.id = static_cast<int>(v);
    return key;
  }
  if (!AtEnd() && Peek().kind == Tok::Equals) {
    ++pos_;
    key.id = Integer("number", 1, 65535);
    Define(word, key.id);
    return key;
  }
  const auto it = ctx_.symbols.find(word);
  if (it != ctx_.symbols.end()) {
    if (it->second.value < 1)
      Fail(std::string(what) + " " + word + " has the value " + std::to_string(it->second.value));
    key.id = it->second.value;
    return key;
  }
  key.name = Upper(word);
  return key;
}

int Parser::ParseId(const char* what, long long min, long long max) {
  const std::string word = Word(what);
  long long v = 0;
  if (ParseNumber(word, v)) {
    if (v < min || v > max) {
      Fail(std::string(what) + " " + word + " is outside " + std::to_string(min) + " to " +
           std::to_string(max));
    }
    return static_cast<int>(v);
  }
  if (!AtEnd() && Peek().kind == Tok::Equals) {
    ++pos_;
    const int value = Integer("number", min, max);
    Define(word, value);
    return value;
  }
  if (const Predefined* p = FindPredefined(word)) {
    if (p->value < min || p->value > max)
      Fail(std::string(what) + " " + word + " cannot be used here");
    return p->value;
  }
  const auto it = ctx_.symbols.find(word);
  if (it == ctx_.symbols.end()) {
    if (collect_) return 0;
    Fail("undefined symbol " + word);
  }
  if (it->second.value < min || it->second.value > max) {
    Fail(std::string(what) + " " + word + " (" + std::to_string(it->second.value) +
         ") is outside " + std::to_string(min) + " to " + std::to_string(max));
  }
  return it->second.value;
}

// Style words after "style"/"exstyle", up to the next attribute keyword.
std::uint32_t Parser::ParseStyle(std::uint32_t start, std::string_view family, bool extended) {
  std::uint32_t value = start;
  bool remove = false;
  bool any = false;
  while (!AtEnd()) {
    const Token& t = Peek();
    if (t.kind == Tok::Bar) {
      ++pos_;
      continue;
    }
    if (t.kind != Tok::Word) Fail("unexpected \"" + t.text + "\" in a style");
    if (t.text == "at" || t.text == "style" || t.text == "exstyle" || t.text == "class") break;
    ++pos_;
    if (t.text == "not") {
      if (remove) Fail("\"not not\" in a style");
      remove = true;
      continue;
    }
    StyleValue sv;
    long long number = 0;
    if (ParseNumber(t.text, number)) {
      if (number < 0) Fail("a style number cannot be negative");
      sv.bits = static_cast<std::uint32_t>(number);
    } else if (LookupStyle(t.text, sv)) {
      const bool isExtended = t.text.rfind("WS_EX_", 0) == 0;
      if (isExtended != extended) {
        Fail(std::string(extended ? "exstyle" : "style") + " cannot take " + t.text);
      }
      const std::string_view wordFamily = StyleFamily(t.text);
      if (!wordFamily.empty() && wordFamily != family && !family.empty() && family != "*") {
        Fail(t.text + " does not apply here");
      }
      if (!wordFamily.empty() && family.empty()) Fail(t.text + " does not apply here");
    } else {
      Fail("unknown style \"" + t.text + "\"");
    }
    if (remove) {
      value &= ~sv.bits;
    } else if (sv.typeMask != 0) {
      value = (value & ~sv.typeMask) | sv.bits;
    } else {
      value |= sv.bits;
    }
    remove = false;
    any = true;
  }
  if (remove) Fail("\"not\" without a style");
  if (!any) Fail("expected a style");
  return value;
}

std::uint32_t Parser::ParseMenuFlags() {
  std::uint32_t flags = 0;
  while (!AtEnd()) {
    const std::string w = Word("a menu flag");
    if (w == "checked") {
      flags |= res::kMenuChecked;
    } else if (w == "grayed") {
      flags |= res::kMenuGrayed;
    } else if (w == "disabled") {
      flags |= res::kMenuDisabled;
    } else if (w == "break") {
      flags |= res::kMenuBreak;
    } else if (w == "barbreak") {
      flags |= res::kMenuBarBreak;
    } else if (w == "help") {
      flags |= res::kMenuHelp;
    } else {
      Fail("unknown menu flag \"" + w + "\"");
    }
  }
  return flags;
}

void Parser::Import(const std::string& path) {
  const fs::path base = fs::path(file_).parent_path();
  const std::string resolved = (base / path).lexically_normal().string();
  if (std::find(ctx_.importStack.begin(), ctx_.importStack.end(), resolved) !=
      ctx_.importStack.end()) {
    Fail("import of \"" + path + "\" makes a cycle");
  }
  if (ctx_.importsRead.count(resolved) != 0) return;
  const std::string text = ReadFile(resolved, where_);
  ctx_.importsRead.insert(resolved);
  ctx_.inputs.push_back(resolved);
  ctx_.importStack.push_back(resolved);
  ResourceSet* saved = ctx_.out;
  ResourceSet scratch;
  ctx_.out = &scratch;
  Parser(ctx_, resolved, true, true).Run(text);
  ctx_.out = saved;
  ctx_.importStack.pop_back();
}

void Parser::TopStatement() {
  const std::string w = Word("a statement");
  if (w == "id") {
    const std::string name = Word("a symbol name");
    long long v = 0;
    if (AtEnd() || Peek().kind != Tok::Word || !ParseNumber(Peek().text, v))
      Fail("expected the value of " + name);
    ++pos_;
    ExpectEnd();
    Define(name, v);
  } else if (w == "import") {
    const std::string path = Text("a file name");
    ExpectEnd();
    if (collect_) Import(path);
  } else if (w == "string") {
    StringItem s;
    s.where = where_;
    s.id = ParseId("string id", 0, 65535);
    s.text = Text("the string");
    ExpectEnd();
    ctx_.out->strings.push_back(std::move(s));
  } else if (w == "dialog") {
    dialog_ = Dialog();
    dialog_.where = where_;
    dialog_.key = ParseKey("dialog key");
    dialog_.style = kDialogDefaultStyle;
    ExpectEnd();
    block_ = Block::Dialog;
    blockStart_ = where_;
  } else if (w == "menu") {
    menu_ = Menu();
    menu_.where = where_;
    menu_.key = ParseKey("menu key");
    ExpectEnd();
    menuStack_ = {&menu_.items};
    popupStarts_.clear();
    block_ = Block::Menu;
    blockStart_ = where_;
  } else if (w == "accelerators") {
    accel_ = AcceleratorTable();
    accel_.where = where_;
    accel_.key = ParseKey("accelerator table key");
    ExpectEnd();
    block_ = Block::Accelerators;
    blockStart_ = where_;
  } else if (w == "toolbar") {
    toolBar_ = ToolBar();
    toolBar_.where = where_;
    toolBar_.key = ParseKey("tool bar key");
    toolBar_.width = Integer("button width", 1, 256);
    toolBar_.height = Integer("button height", 1, 256);
    ExpectEnd();
    block_ = Block::ToolBar;
    blockStart_ = where_;
  } else if (w == "bitmap" || w == "cursor" || w == "icon") {
    Binary b;
    b.where = where_;
    b.kind = w == "bitmap" ? res::BinaryKind::Bitmap
                           : (w == "cursor" ? res::BinaryKind::Cursor : res::BinaryKind::Icon);
    b.key = ParseKey((w + " key").c_str());
    const std::string path = Text("a file name");
    ExpectEnd();
    if (!collect_) {
      b.path = (fs::path(file_).parent_path() / path).lexically_normal().string();
      b.fileName = fs::path(path).filename().string();
      const std::string bytes = ReadFile(b.path, where_);
      b.data.assign(bytes.begin(), bytes.end());
      ctx_.inputs.push_back(b.path);
    }
    ctx_.out->binaries.push_back(std::move(b));
  } else if (w == "end") {
    Fail("\"end\" without a block");
  } else {
    Fail("unknown statement \"" + w + "\"");
  }
}

void Parser::DialogStatement() {
  const std::string w = Word("a dialog statement");
  if (w == "end") {
    ExpectEnd();
    FinishDialog();
    block_ = Block::None;
  } else if (w == "caption") {
    dialog_.caption = Text("the caption");
    ExpectEnd();
  } else if (w == "size") {
    dialog_.cx = Integer("width", 1, 32767);
    dialog_.cy = Integer("height", 1, 32767);
    dialog_.hasSize = true;
    ExpectEnd();
  } else if (w == "font") {
    dialog_.fontPoints = Integer("point size", 1, 72);
    dialog_.fontFace = Text("the font face");
    if (dialog_.fontFace.empty()) Fail("the font face is empty");
    ExpectEnd();
  } else if (w == "style") {
    dialog_.style = ParseStyle(dialog_.style, "DS_", false);
    ExpectEnd();
  } else if (w == "exstyle") {
    dialog_.exStyle = ParseStyle(dialog_.exStyle, "DS_", true);
    ExpectEnd();
  } else if (const KindInfo* kind = FindKind(w)) {
    ControlStatement(*kind);
  } else {
    Fail("unknown dialog statement \"" + w + "\"");
  }
}

void Parser::ControlStatement(const KindInfo& kind) {
  Control c;
  c.where = where_;
  c.kind = kind.kind;
  c.className = res::ClassNameOf(kind.kind);
  c.id = ParseId("control id", -1, 65535);
  if (!AtEnd() && Peek().kind == Tok::Text) c.text = tokens_[pos_++].text;
  c.style = kWsChild | kWsVisible | kind.style;
  const std::string_view family =
      kind.kind == res::ControlKind::Custom ? std::string_view("*") : kind.family;
  bool hasClass = false;
  while (!AtEnd()) {
    const std::string attr = Word("\"at\", \"style\", \"exstyle\" or \"class\"");
    if (attr == "at") {
      if (c.hasRect) Fail("\"at\" given twice");
      c.rect.x = Integer("x", -32768, 32767);
      c.rect.y = Integer("y", -32768, 32767);
      c.rect.cx = Integer("width", 0, 32767);
      c.rect.cy = Integer("height", 0, 32767);
      c.hasRect = true;
    } else if (attr == "style") {
      c.style = ParseStyle(c.style, family, false);
    } else if (attr == "exstyle") {
      c.exStyle = ParseStyle(c.exStyle, family, true);
    } else if (attr == "class") {
      if (kind.kind != res::ControlKind::Custom) Fail("only a custom control takes a class");
      c.className = Text("the class name");
      if (c.className.empty()) Fail("the class name is empty");
      hasClass = true;
    } else {
      Fail("unexpected \"" + attr + "\"");
    }
  }
  if (kind.kind == res::ControlKind::Custom && !hasClass)
    Fail("a custom control needs class \"Name\"");
  if (!collect_ && c.id != -1) {
    for (const Control& other : dialog_.controls) {
      if (other.id == c.id) {
        Warn("control id " + std::to_string(c.id) + " is used at line " +
             std::to_string(other.where.line) + " too");
        break;
      }
    }
  }
  dialog_.controls.push_back(std::move(c));
}

void Parser::FinishDialog() {
  if (!dialog_.hasSize) {
    where_ = dialog_.where;
    Fail("dialog " + dialog_.key.ToString() + " has no size");
  }
  std::vector<res::LayoutItem> items(dialog_.controls.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Control& c = dialog_.controls[i];
    items[i].kind = c.kind;
    items[i].text = c.text;
    items[i].style = c.style;
    items[i].hasRect = c.hasRect;
    items[i].rect = c.rect;
  }
  res::FlowLayout(dialog_.cx, dialog_.cy, items);
  for (std::size_t i = 0; i < items.size(); ++i) dialog_.controls[i].rect = items[i].rect;
  ctx_.out->dialogs.push_back(std::move(dialog_));
  dialog_ = Dialog();
}

void Parser::MenuStatement() {
  const std::string w = Word("a menu statement");
  std::vector<MenuItem>& items = *menuStack_.back();
  if (w == "end") {
    ExpectEnd();
    menuStack_.pop_back();
    if (menuStack_.empty()) {
      ctx_.out->menus.push_back(std::move(menu_));
      menu_ = Menu();
      block_ = Block::None;
    } else {
      popupStarts_.pop_back();
    }
  } else if (w == "popup") {
    MenuItem item;
    item.text = Text("the popup text");
    item.flags = res::kMenuPopup | ParseMenuFlags();
    items.push_back(std::move(item));
    menuStack_.push_back(&items.back().children);
    popupStarts_.push_back(where_);
  } else if (w == "item") {
    MenuItem item;
    item.text = Text("the item text");
    item.id = ParseId("command id", 1, 65535);
    item.flags = ParseMenuFlags();
    items.push_back(std::move(item));
  } else if (w == "separator") {
    ExpectEnd();
    MenuItem item;
    item.flags = res::kMenuSeparator;
    items.push_back(std::move(item));
  } else {
    Fail("unknown menu statement \"" + w + "\"");
  }
}

void Parser::AcceleratorStatement() {
  const std::string w = Word("a key or \"end\"");
  if (w == "end") {
    ExpectEnd();
    ctx_.out->accelerators.push_back(std::move(accel_));
    accel_ = AcceleratorTable();
    block_ = Block::None;
    return;
  }
  Accelerator a;
  a.flags = res::kAccelVirtKey;
  std::size_t start = 0;
  bool haveKey = false;
  while (start <= w.size()) {
    std::size_t plus = w.find('+', start);
    if (plus == start && plus + 1 == w.size()) plus = std::string::npos;  // the key "+" itself
    const std::string part =
        w.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    const std::string up = Upper(part);
    if (haveKey) Fail("the key must come last in \"" + w + "\"");
    if (up == "CTRL") {
      a.flags |= res::kAccelControl;
    } else if (up == "SHIFT") {
      a.flags |= res::kAccelShift;
    } else if (up == "ALT") {
      a.flags |= res::kAccelAlt;
    } else if (LookupVirtualKey(part, a.key)) {
      haveKey = true;
    } else {
      Fail("unknown key \"" + part + "\"");
    }
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  if (!haveKey) Fail("no key in \"" + w + "\"");
  a.command = ParseId("command id", 1, 65535);
  ExpectEnd();
  accel_.entries.push_back(a);
}

void Parser::ToolBarStatement() {
  const std::string w = Word("\"button\", \"separator\" or \"end\"");
  if (w == "end") {
    ExpectEnd();
    ctx_.out->toolBars.push_back(std::move(toolBar_));
    toolBar_ = ToolBar();
    block_ = Block::None;
  } else if (w == "button") {
    toolBar_.items.push_back(ParseId("command id", 1, 65535));
    ExpectEnd();
  } else if (w == "separator") {
    ExpectEnd();
    toolBar_.items.push_back(0);
  } else {
    Fail("unknown tool bar statement \"" + w + "\"");
  }
}

// Two resources of a kind with one key are an error.
template <class T>
void CheckUnique(const std::vector<T>& items, const char* kindName) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (items[j].key == items[i].key) {
        throw ScriptError(items[i].where, std::string(kindName) + " " + items[i].key.ToString() +
                                              " is defined at " + items[j].where.ToString() +
                                              " already");
      }
    }
  }
}

void CheckSet(const ResourceSet& set) {
  CheckUnique(set.dialogs, "dialog");
  CheckUnique(set.menus, "menu");
  CheckUnique(set.accelerators, "accelerator table");
  CheckUnique(set.toolBars, "tool bar");
  std::vector<Binary> bitmaps, cursors, icons;
  for (const Binary& b : set.binaries) {
    (b.kind == res::BinaryKind::Bitmap   ? bitmaps
     : b.kind == res::BinaryKind::Cursor ? cursors
                                         : icons)
        .push_back(b);
  }
  CheckUnique(bitmaps, "bitmap");
  CheckUnique(cursors, "cursor");
  CheckUnique(icons, "icon");
  std::map<int, Location> strings;
  for (const StringItem& s : set.strings) {
    const auto [it, added] = strings.emplace(s.id, s.where);
    if (!added) {
      throw ScriptError(s.where, "string " + std::to_string(s.id) + " is defined at " +
                                     it->second.ToString() + " already");
    }
  }
}

ResourceSet Compile(const std::vector<std::pair<std::string, std::string>>& sources,
                    const std::vector<std::string>& imports) {
  ResourceSet set;
  Context ctx;
  ResourceSet scratch;  // resources of the first pass are not kept
  ctx.out = &scratch;
  // First pass: every symbol, so that a file may use one defined further on.
  for (const std::string& path : imports) {
    const std::string resolved = fs::path(path).lexically_normal().string();
    if (ctx.importsRead.count(resolved) != 0) continue;
    const std::string text = ReadFile(resolved, Location{path, 0});
    ctx.importsRead.insert(resolved);
    ctx.inputs.push_back(resolved);
    ctx.importStack = {resolved};
    Parser(ctx, resolved, true, true).Run(text);
  }
  for (const auto& [file, text] : sources) {
    ctx.importStack = {fs::path(file).lexically_normal().string()};
    Parser(ctx, file, true, false).Run(text);
  }
  // Second pass: the resources.
  ctx.out = &set;
  for (const auto& [file, text] : sources) Parser(ctx, file, false, false).Run(text);
  set.inputs = ctx.inputs;
  for (const std::string& name : ctx.order) {
    const Context::Defined& d = ctx.symbols.at(name);
    set.symbols.push_back({name, d.value, d.where});
  }
  CheckSet(set);
  return set;
}

}  // namespace

ResourceSet CompileFiles(const std::vector<std::string>& files,
                         const std::vector<std::string>& imports) {
  std::vector<std::pair<std::string, std::string>> sources;
  for (const std::string& f : files) sources.emplace_back(f, ReadFile(f, Location{f, 0}));
  ResourceSet set = Compile(sources, imports);
  std::vector<std::string> inputs;
  for (const std::string& in : files) {
    if (std::find(inputs.begin(), inputs.end(), in) == inputs.end()) inputs.push_back(in);
  }
  for (const std::string& in : set.inputs) {
    if (std::find(inputs.begin(), inputs.end(), in) == inputs.end()) inputs.push_back(in);
  }
  set.inputs = std::move(inputs);
  return set;
}

ResourceSet CompileText(const std::string& fileName, const std::string& text) {
  return Compile({{fileName, text}}, {});
}

}  // namespace kyr::rc
