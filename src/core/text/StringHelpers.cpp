#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <locale>
#include <sstream>

#include <locale.h>  // newlocale, strtod_l: numbers are read in the C locale

namespace {

std::string UpperGlobal(const std::string& text) {
  const std::locale global;
  const auto& ctype = std::use_facet<std::ctype<char>>(global);
  std::string out = text;
  for (char& c : out) c = ctype.toupper(c);
  return out;
}

locale_t HelpersCLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

std::string& stToLower(std::string& text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string stToLowerCopy(std::string text) { return stToLower(text); }

std::string& stToUpper(std::string& text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string stToUpperCopy(std::string text) { return stToUpper(text); }

bool stEqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && UpperGlobal(a) == UpperGlobal(b);
}

bool stContainsNoCase(const std::string& text, const std::string& part) {
  if (part.empty()) return true;
  return UpperGlobal(text).find(UpperGlobal(part)) != std::string::npos;
}

std::string& stTrimLeft(std::string& text, const std::string& set) {
  const std::size_t first = text.find_first_not_of(set);
  if (first == std::string::npos)
    text.clear();
  else
    text.erase(0, first);
  return text;
}

std::string& stTrimRight(std::string& text, const std::string& set) {
  const std::size_t last = text.find_last_not_of(set);
  if (last == std::string::npos)
    text.clear();
  else
    text.erase(last + 1);
  return text;
}

std::string& stTrim(std::string& text, const std::string& set) {
  return stTrimRight(stTrimLeft(text, set), set);
}

std::string stTrimCopy(std::string text, const std::string& set) { return stTrim(text, set); }

std::string& stReplaceChar(std::string& text, char from, char to) {
  if (from != to) std::replace(text.begin(), text.end(), from, to);
  return text;
}

std::string stReplaceCharCopy(std::string text, char from, char to) {
  return stReplaceChar(text, from, to);
}

std::string& stReplaceAll(std::string& text, const std::string& find,
                          const std::string& replacement) {
  if (find.empty() || find == replacement) return text;
  std::size_t pos = text.find(find);
  while (pos != std::string::npos) {
    text.replace(pos, find.size(), replacement);
    pos = text.find(find, pos + replacement.size());
  }
  return text;
}

std::string stReplaceAllCopy(std::string text, const std::string& find,
                             const std::string& replacement) {
  return stReplaceAll(text, find, replacement);
}

std::string& stRemoveChar(std::string& text, char byte) {
  text.erase(std::remove(text.begin(), text.end(), byte), text.end());
  return text;
}

std::string stRemoveCharCopy(std::string text, char byte) { return stRemoveChar(text, byte); }

std::string& stKeepLeft(std::string& text, std::ptrdiff_t n) {
  if (n < 0)
    text.clear();
  else if (static_cast<std::size_t>(n) < text.size())
    text.erase(static_cast<std::size_t>(n));
  return text;
}

std::string stLeft(std::string text, std::ptrdiff_t n) { return stKeepLeft(text, n); }

std::string& stKeepRight(std::string& text, std::ptrdiff_t n) {
  if (n < 0)
    text.clear();
  else if (static_cast<std::size_t>(n) < text.size())
    text.erase(0, text.size() - static_cast<std::size_t>(n));
  return text;
}

std::string stRight(std::string text, std::ptrdiff_t n) { return stKeepRight(text, n); }

std::vector<std::string> stSplit(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  std::size_t pos = separator.empty() ? std::string::npos : text.find(separator);
  if (pos == std::string::npos) {
    if (!text.empty()) pieces.push_back(text);
    return pieces;
  }
  std::size_t start = 0;
  while (pos != std::string::npos) {
    pieces.push_back(text.substr(start, pos - start));
    start = pos + separator.size();
    // The next occurrence is looked for after this one, so overlapping
    // matches of a separator like "--" never cut a piece twice.
    pos = text.find(separator, start);
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::vector<std::string> stSplitAny(const std::string& text, const std::string& delimiters) {
  std::vector<std::string> pieces;
  const std::string trimmed = stTrimCopy(text, delimiters);
  if (trimmed.empty()) return pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t pos = trimmed.find_first_of(delimiters, start);
    if (pos == std::string::npos) {
      pieces.push_back(trimmed.substr(start));
      break;
    }
    pieces.push_back(trimmed.substr(start, pos - start));
    start = pos + 1;
  }
  return pieces;
}

std::string stJoin(const std::vector<std::string>& pieces, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += separator;
    out += pieces[i];
  }
  return out;
}

std::size_t stCountChar(const std::string& text, char byte) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), byte));
}

bool stToInt(const std::string& text, int& value, int base) {
  if (base != 0 && (base < 2 || base > 36)) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long result = strtol_l(begin, &end, base, HelpersCLocale());
  if (end == begin) return false;
  if (errno == ERANGE || result < INT_MIN || result > INT_MAX) return false;
  value = static_cast<int>(result);
  return static_cast<std::size_t>(end - begin) == text.size();
}

bool stToDouble(const std::string& text, double& value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double result = strtod_l(begin, &end, HelpersCLocale());
  if (end == begin) return false;
  if (errno == ERANGE) return false;
  value = result;
  return static_cast<std::size_t>(end - begin) == text.size();
}

bool stIsNumber(const std::string& text) {
  const std::string trimmed = stTrimCopy(text, " \t\n\f\r\v");
  std::istringstream stream(trimmed);
  stream.imbue(std::locale::classic());
  double number = 0;
  stream >> number;
  return !stream.fail() && stream.eof();
}

bool stIsExponentNumber(const std::string& text, bool check) {
  if (check && !stIsNumber(text)) return false;
  return text.find_first_of("eE") != std::string::npos;
}

bool stMakeUniqueName(const std::set<std::string>& names, std::string& name) {
  if (names.find(name) == names.end()) return false;
  while (names.find(name) != names.end()) {
    const std::size_t open = name.find('(');
    const std::size_t close = name.find(')');
    int number = 0;
    if (open != std::string::npos && close != std::string::npos && open < close &&
        stToInt(name.substr(open + 1, close - open - 1), number) && number < INT_MAX) {
      name.replace(open + 1, close - open - 1, std::to_string(number + 1));
    } else {
      name += " (2)";
    }
  }
  return true;
}

std::string& stSymbolsToAscii(std::string& text, bool back) {
  static const std::string kSquared = "\xB2";
  static const std::string kCubed = "\xB3";
  static const std::string kDegree = "\xB0";
  if (back) {
    stReplaceAll(text, "^2", kSquared);
    stReplaceAll(text, "^3", kCubed);
    stReplaceAll(text, "deg_", kDegree);
  } else {
    stReplaceAll(text, kSquared, "^2");
    stReplaceAll(text, kCubed, "^3");
    stReplaceAll(text, kDegree, "deg_");
  }
  return text;
}
