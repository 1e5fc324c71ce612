#include "core/settings/SettingsValues.h"

#include "core/settings/FontDescription.h"
#include "core/settings/SettingsStore.h"
#include "core/text/NumberText.h"
#include "core/text/StringHelpers.h"
#include "core/text/dioReadLine.h"

#include <locale.h>  // newlocale, strtol_l, strtod_l, strtof_l: the C locale whatever the user's
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// One "%d" number from `*cursor` (leading white space skipped), which then
// points after it. A number outside the int range counts as no number.
bool ScanInt(const char** cursor, int& value) {
  char* end = nullptr;
  errno = 0;
  const long n = strtol_l(*cursor, &end, 10, CLocale());
  if (end == *cursor || errno == ERANGE || n < INT_MIN || n > INT_MAX) return false;
  value = static_cast<int>(n);
  *cursor = end;
  return true;
}

bool ScanInt(const std::string& text, int& value) {
  const char* cursor = text.c_str();
  return ScanInt(&cursor, value);
}

bool ScanDouble(const std::string& text, double& value) {
  char* end = nullptr;
  const double d = strtod_l(text.c_str(), &end, CLocale());
  if (end == text.c_str()) return false;
  value = d;
  return true;
}

bool ScanFloat(const std::string& text, float& value) {
  char* end = nullptr;
  const float f = strtof_l(text.c_str(), &end, CLocale());
  if (end == text.c_str()) return false;
  value = f;
  return true;
}

bool ScanColor(const std::string& text, unsigned char* rgb) {
  int numbers[3];
  const char* cursor = text.c_str();
  for (int& n : numbers) {
    if (!ScanInt(&cursor, n)) return false;
  }
  for (int i = 0; i < 3; ++i) rgb[i] = static_cast<unsigned char>(numbers[i] & 0xFF);
  return true;
}

std::string IntText(int value) { return stNumberText(static_cast<double>(value), 0, 0, 0); }

std::string ColorText(int red, int green, int blue) {
  return std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue);
}

std::string Str(const char* text) { return text ? std::string(text) : std::string(); }

// Reads the stored text of section and key; false when there is none.
bool Read(const std::string& section, const std::string& key, std::string& text, bool useRegistry) {
  return stgReadText(section, key, text, useRegistry);
}

int Write(const std::string& section, const std::string& key, const std::string& text,
          bool useRegistry) {
  return stgWriteText(section, key, text, useRegistry) ? 1 : 0;
}

// Restores the token readers' strict switch on leaving the scope.
class StrictScope {
 public:
  explicit StrictScope(int value) : old_(dioSetStrict(value)) {}
  ~StrictScope() { dioSetStrict(old_); }
  StrictScope(const StrictScope&) = delete;
  StrictScope& operator=(const StrictScope&) = delete;

 private:
  int old_;
};

}  // namespace

int stgIoString(const std::string& section, const std::string& key, std::string* value, bool write,
                bool useRegistry) {
  if (!value) return 0;
  if (write) return Write(section, key, *value, useRegistry);
  std::string text;
  if (!Read(section, key, text, useRegistry)) return 0;
  if (!text.empty() && text[0] == '"') stRemoveChar(text, '"');
  *value = std::move(text);
  return 1;
}

int stgIoString(const char* section, const char* key, std::string* value, bool write,
                bool useRegistry) {
  return stgIoString(Str(section), Str(key), value, write, useRegistry);
}

int stgIoString(const std::string& section, const std::string& key, std::string* value) {
  return stgIoString(section, key, value, false, false);
}

int stgIoInt(const std::string& section, const std::string& key, int* value, bool write,
             bool useRegistry) {
  if (!value) return 0;
  if (write) return Write(section, key, IntText(*value), useRegistry);
  std::string text;
  int n = 0;
  if (!Read(section, key, text, useRegistry) || !ScanInt(text, n)) return 0;
  *value = n;
  return 1;
}

int stgIoInt(const char* section, const char* key, int* value, bool write, bool useRegistry) {
  return stgIoInt(Str(section), Str(key), value, write, useRegistry);
}

int stgIoFloat(const std::string& section, const std::string& key, float* value, bool write,
               bool useRegistry) {
  if (!value) return 0;
  if (write)
    return Write(section, key, stNumberText(static_cast<double>(*value), -1, 15, 0), useRegistry);
  std::string text;
  float f = 0.0f;
  if (!Read(section, key, text, useRegistry) || !ScanFloat(text, f)) return 0;
  *value = f;
  return 1;
}

int stgIoFloat(const char* section, const char* key, float* value, bool write, bool useRegistry) {
  return stgIoFloat(Str(section), Str(key), value, write, useRegistry);
}

int stgIoDouble(const std::string& section, const std::string& key, double* value, bool write,
                bool useRegistry) {
  if (!value) return 0;
  if (write) return Write(section, key, stNumberText(*value, -1, 15, 0), useRegistry);
  std::string text;
  double d = 0.0;
  if (!Read(section, key, text, useRegistry) || !ScanDouble(text, d)) return 0;
  *value = d;
  return 1;
}

int stgIoDouble(const char* section, const char* key, double* value, bool write, bool useRegistry) {
  return stgIoDouble(Str(section), Str(key), value, write, useRegistry);
}

int stgIoFlag(const std::string& section, const std::string& key, unsigned char* value, bool write,
              bool useRegistry) {
  if (!value) return 0;
  if (write) return Write(section, key, IntText(*value), useRegistry);
  std::string text;
  int n = 0;
  if (!Read(section, key, text, useRegistry) || !ScanInt(text, n)) return 0;
  *value = n != 0 ? 1 : 0;
  return 1;
}

int stgIoFlag(const char* section, const char* key, unsigned char* value, bool write,
              bool useRegistry) {
  return stgIoFlag(Str(section), Str(key), value, write, useRegistry);
}

int stgIoBool(const std::string& section, const std::string& key, bool* value, bool write,
              bool useRegistry) {
  if (!value) return 0;
  unsigned char flag = *value ? 1 : 0;
  const int result = stgIoFlag(section, key, &flag, write, useRegistry);
  if (!write && result) *value = flag != 0;
  return result;
}

int stgIoBool(const char* section, const char* key, bool* value, bool write, bool useRegistry) {
  return stgIoBool(Str(section), Str(key), value, write, useRegistry);
}

int stgIoColor(const std::string& section, const std::string& key, unsigned char* rgb, bool write,
               bool useRegistry) {
  if (!rgb) return 0;
  if (write) return Write(section, key, ColorText(rgb[0], rgb[1], rgb[2]), useRegistry);
  std::string text;
  if (!Read(section, key, text, useRegistry)) return 0;
  return ScanColor(text, rgb) ? 1 : 0;
}

int stgIoColor(const char* section, const char* key, unsigned char* rgb, bool write,
               bool useRegistry) {
  return stgIoColor(Str(section), Str(key), rgb, write, useRegistry);
}

int stgIoColorRef(const std::string& section, const std::string& key, std::uint32_t* color,
                  bool write, bool useRegistry) {
  if (!color) return 0;
  unsigned char rgb[3] = {static_cast<unsigned char>(*color & 0xFF),
                          static_cast<unsigned char>((*color >> 8) & 0xFF),
                          static_cast<unsigned char>((*color >> 16) & 0xFF)};
  const int result = stgIoColor(section, key, rgb, write, useRegistry);
  if (!write && result) {
    *color = static_cast<std::uint32_t>(rgb[0]) | (static_cast<std::uint32_t>(rgb[1]) << 8) |
             (static_cast<std::uint32_t>(rgb[2]) << 16);
  }
  *color &= 0x00FFFFFFu;
  return result;
}

int stgIoColorRef(const char* section, const char* key, std::uint32_t* color, bool write,
                  bool useRegistry) {
  return stgIoColorRef(Str(section), Str(key), color, write, useRegistry);
}

int stgIoFont(const std::string& section, const std::string& key, FontDescription* font, bool write,
              bool useRegistry) {
  if (!font) return 0;
  if (write) return Write(section, key, font->ToText(), useRegistry);
  std::string text;
  if (!Read(section, key, text, useRegistry)) return 0;
  return stgFontFromText(text, *font) ? 1 : 0;
}

int stgIoFont(const char* section, const char* key, FontDescription* font, bool write,
              bool useRegistry) {
  return stgIoFont(Str(section), Str(key), font, write, useRegistry);
}

int stgWriteInt(const std::string& section, const std::string& key, int value, bool useRegistry) {
  return Write(section, key, IntText(value), useRegistry);
}

int stgWriteInt(const char* section, const char* key, int value, bool useRegistry) {
  return stgWriteInt(Str(section), Str(key), value, useRegistry);
}

bool stgFontFromText(const std::string& text, FontDescription& font) {
  std::string rest = text;
  int first = 0;
  int second = 0;
  {
    // These two only tell whether numbers are there; they never throw.
    StrictScope lenient(0);
    if (!dioReadInt(rest, first)) return false;
    font = first == 2 ? FontDescription::StockSecond() : FontDescription::StockFirst();
    if (!dioReadInt(rest, second)) return true;
  }
  StrictScope strict(1);
  try {
    int numbers[12];
    numbers[0] = second;
    for (int i = 1; i < 12; ++i) dioReadInt(rest, numbers[i]);
    std::string face;
    dioReadWord(rest, face);
    font = FontDescription::FromValues(first, numbers, face);
    return true;
  } catch (const uvo::ioexception&) {
    font = FontDescription::StockSecond();
    return false;
  }
}
