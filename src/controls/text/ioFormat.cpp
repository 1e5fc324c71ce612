#include "controls/text/ioFormat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// The text of one number is cut here (what a 512-character buffer holds).
constexpr std::size_t kNumberTextMax = 511;
// A number's width and precision above this give the same first 511
// characters as the figure written, so they are lowered to it: a format
// cannot make the formatting allocate or pad without bound.
constexpr long kFieldMax = 1024;
// Figures saturate here while they are read.
constexpr long kFigureMax = 1000000000;
// Flags, width and precision are taken from the first 14 characters.
constexpr std::size_t kSpecPrefixMax = 14;

constexpr std::string_view kConversionLetters = "cCdiouxXeEfgGnpsS*";

// A conversion rebuilt from what C's formatting may safely be given.
struct CheckedSpec {
  std::string flags;    // of "-+ #0", each once
  long width = -1;      // -1: none
  long precision = -1;  // -1: none
  char letter = 0;
};

long ReadNumber(std::string_view text, std::size_t& pos) {
  long n = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    n = std::min(kFigureMax, n * 10 + (text[pos] - '0'));
    ++pos;
  }
  return n;
}

// Reads "%", flags, width and precision from the text before the letter;
// anything else there (length modifiers, positions, stray characters) is
// dropped, since the argument's kind alone decides what is read.
CheckedSpec ParseSpec(const std::string& spec) {
  CheckedSpec checked;
  if (spec.empty()) return checked;
  checked.letter = spec.back();
  std::string_view prefix(spec.data(), spec.size() - 1);
  prefix = prefix.substr(0, kSpecPrefixMax);
  std::size_t pos = 0;
  if (pos < prefix.size() && prefix[pos] == '%') ++pos;
  while (pos < prefix.size() &&
         std::string_view("-+ #0").find(prefix[pos]) != std::string_view::npos) {
    if (checked.flags.find(prefix[pos]) == std::string::npos) checked.flags += prefix[pos];
    ++pos;
  }
  if (pos < prefix.size() && prefix[pos] >= '1' && prefix[pos] <= '9')
    checked.width = ReadNumber(prefix, pos);
  if (pos < prefix.size() && prefix[pos] == '.') {
    ++pos;
    // A negative precision (from "*") counts as none, as in C.
    if (pos < prefix.size() && prefix[pos] == '-') {
      ++pos;
      ReadNumber(prefix, pos);
    } else {
      checked.precision = ReadNumber(prefix, pos);
    }
  }
  return checked;
}

std::string CFormat(const CheckedSpec& spec, char letter) {
  std::string f = "%" + spec.flags;
  if (spec.width >= 0) f += std::to_string(std::min(spec.width, kFieldMax));
  if (spec.precision >= 0) f += "." + std::to_string(std::min(spec.precision, kFieldMax));
  f += letter;
  return f;
}

bool Keeps(std::string_view letters, char letter) {
  return letters.find(letter) != std::string_view::npos;
}

template <class T>
std::string FormatNumber(const CheckedSpec& spec, char letter, T value) {
  std::array<char, kNumberTextMax + 1> buffer{};
  const std::string format = CFormat(spec, letter);
  // The format holds only checked flags, bounded figures and a letter that
  // matches T.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int n = std::snprintf(buffer.data(), buffer.size(), format.c_str(), value);
#pragma GCC diagnostic pop
  if (n < 0) return {};
  // A NUL printed by "%c" ends the text, as it would in a C buffer.
  return std::string(buffer.data());
}

// Strings: precision cuts, width pads with blanks ("-": on the right). The
// text is never cut; the padding stops 511 characters beyond it.
std::string FormatText(const CheckedSpec& spec, std::string_view text) {
  if (spec.precision >= 0) text = text.substr(0, static_cast<std::size_t>(spec.precision));
  std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
  width = std::min(width, text.size() + kNumberTextMax);
  if (width <= text.size()) return std::string(text);
  const std::string pad(width - text.size(), ' ');
  const bool left = spec.flags.find('-') != std::string::npos;
  return left ? std::string(text) + pad : pad + std::string(text);
}

}  // namespace

ioArg::ioArg(int v) : kind(kInt), borrowed(1), value{} { value.i = v; }
ioArg::ioArg(long v) : kind(kInt64), borrowed(1), value{} { value.l = v; }
ioArg::ioArg(long long v) : kind(kInt64), borrowed(1), value{} { value.l = v; }
ioArg::ioArg(unsigned long v) : kind(kInt64), borrowed(1), value{} {
  value.l = static_cast<std::int64_t>(v);
}
ioArg::ioArg(unsigned long long v) : kind(kInt64), borrowed(1), value{} {
  value.l = static_cast<std::int64_t>(v);
}
ioArg::ioArg(unsigned v) : kind(kUnsigned), borrowed(1), value{} { value.u = v; }
ioArg::ioArg(double v) : kind(kDouble), borrowed(1), value{} { value.d = v; }
ioArg::ioArg(float v) : kind(kFloat), borrowed(1), value{} { value.d = v; }
ioArg::ioArg(char v) : kind(kChar), borrowed(1), value{} { value.i = static_cast<signed char>(v); }
ioArg::ioArg(const char* v) : kind(kCString), borrowed(1), value{} { value.s = v; }
ioArg::ioArg(const std::string* v) : kind(kString), borrowed(1), value{} { value.str = v; }
ioArg::ioArg(const std::string& v) : ioArg(&v) {}

ioArg ioArg::Raw(int kind, std::uint64_t bits) {
  ioArg arg;
  arg.kind = kind;
  arg.borrowed = 1;
  arg.value.bits = bits;
  return arg;
}

ioArg ioArg::OwnedText(char* text) {
  ioArg arg;
  arg.kind = kOwnedCString;
  arg.borrowed = 0;
  arg.value.bits = 0;
  arg.value.owned = text;
  return arg;
}

ioArg ioArg::OwnedString(std::string* text) {
  ioArg arg;
  arg.kind = kOwnedString;
  arg.borrowed = 0;
  arg.value.bits = 0;
  arg.value.ownedStr = text;
  return arg;
}

ioArg::ioArg(ioArg&& other) noexcept
    : kind(other.kind), borrowed(other.borrowed), value(other.value) {
  other.borrowed = 1;  // the text now belongs to this record
}

ioArg::~ioArg() {
  if (borrowed) return;
  if (kind == kOwnedCString) delete[] value.owned;
  if (kind == kOwnedString) delete value.ownedStr;
}

std::int32_t ioArg::LeadingInt() const {
  std::int32_t n = 0;
  std::memcpy(&n, &value, sizeof n);
  return n;
}

std::string ioArg::Format(const std::string& spec) const {
  const CheckedSpec checked = ParseSpec(spec);
  const char letter = checked.letter;
  switch (kind) {
    case kInt:
      if (Keeps("uxX", letter))
        return FormatNumber(checked, letter, static_cast<unsigned>(value.i));
      return FormatNumber(checked, Keeps("dc", letter) ? letter : 'd', value.i);
    case kInt64:
      // Flags, width and precision do not apply to 64-bit values.
      return std::to_string(static_cast<std::uint64_t>(value.l));
    case kUnsigned:
      if (Keeps("dc", letter)) return FormatNumber(checked, letter, static_cast<int>(value.u));
      return FormatNumber(checked, Keeps("uxX", letter) ? letter : 'u', value.u);
    case kDouble:
    case kFloat:
      return FormatNumber(checked, Keeps("feg", letter) ? letter : 'f', value.d);
    case kChar:
      if (letter == 'u') return FormatNumber(checked, letter, static_cast<unsigned>(value.i));
      return FormatNumber(checked, letter == 'd' ? 'd' : 'c', value.i);
    case kCString:
    case kOwnedCString: {
      const char* s = kind == kCString ? value.s : value.owned;
      return FormatText(checked, s ? std::string_view(s) : std::string_view("NULL"));
    }
    case kString:
    case kOwnedString: {
      const std::string* s = kind == kString ? value.str : value.ownedStr;
      return FormatText(checked, s ? std::string_view(*s) : std::string_view("NULL"));
    }
    default:
      return {};
  }
}

int ioFormat(std::string& out, const std::string& format, const ioArg* const* arguments,
             int count) {
  out.clear();
  // Conversions with "*" are rewritten in this copy.
  std::string work = format;
  int next = 0;
  const auto argumentLeft = [&] { return arguments && next < count; };
  std::size_t scan = 0;
  for (;;) {
    const std::size_t percent = work.find('%', scan);
    if (percent == std::string::npos) break;
    out.append(work, scan, percent - scan);
    scan = percent;
    if (percent + 1 < work.size() && work[percent + 1] == '%') {
      out += '%';
      scan = percent + 2;
      continue;
    }
    bool ended = false;
    for (;;) {
      const std::size_t letter = work.find_first_of(kConversionLetters, percent + 1);
      if (letter == std::string::npos) {
        ended = true;
        break;
      }
      if (work[letter] == '*' && argumentLeft()) {
        const ioArg* arg = arguments[next++];
        work.replace(letter, 1, std::to_string(arg ? arg->LeadingInt() : 0));
        continue;
      }
      const std::string spec = work.substr(percent, letter + 1 - percent);
      if (work[letter] != '*' && argumentLeft()) {
        const ioArg* arg = arguments[next++];
        if (arg) out += arg->Format(spec);
      } else {
        // No argument for it: the conversion stays as written.
        out += spec;
      }
      scan = letter + 1;
      break;
    }
    if (ended) break;
  }
  out.append(work, scan, std::string::npos);
  return static_cast<int>(out.size());
}

int ioSprintf(char* buffer, std::size_t size, const std::string& format, const ioArg* a1,
              const ioArg* a2, const ioArg* a3) {
  const ioArg* arguments[] = {a1, a2, a3};
  const int count = a3 ? 3 : a2 ? 2 : a1 ? 1 : 0;
  std::string text;
  ioFormat(text, format, arguments, count);
  if (!buffer || size == 0) return 0;
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

int ioFprintfArgs(std::FILE* file, const std::string& format, const ioArg* const* arguments,
                  int count) {
  std::string text;
  ioFormat(text, format, arguments, count);
  if (!file) return EOF;
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) return EOF;
  return static_cast<int>(text.size());
}

int gnFprintf1(std::FILE* file, const std::string& format, const ioArg* a1) {
  return ioFprintf(file, format, a1);
}

int gnFprintf2(std::FILE* file, const std::string& format, const ioArg* a1, const ioArg* a2) {
  return ioFprintf(file, format, a1, a2);
}

int gnFprintf3(std::FILE* file, const std::string& format, const ioArg* a1, const ioArg* a2,
               const ioArg* a3) {
  return ioFprintf(file, format, a1, a2, a3);
}
