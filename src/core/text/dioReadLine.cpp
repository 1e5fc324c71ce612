#include "core/text/dioReadLine.h"

#include <locale.h>  // newlocale, strtod_l: numbers are read in the C locale
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

std::atomic<int> g_strict{0};

bool Strict() { return g_strict.load() == 1; }

constexpr const char* kDelimiters = " ,\t\r\n";

bool IsDelimiter(char c) { return c != '\0' && std::strchr(kDelimiters, c) != nullptr; }

void SkipDelimiters(std::string& line) {
  std::string::size_type n = 0;
  while (n < line.size() && IsDelimiter(line[n])) ++n;
  line.erase(0, n);
}

locale_t ReadLineCLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

bool ReadLineIsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the leading "%lf" number of the word: white space, sign, digits
// with an optional point, then an exponent only when digits follow it.
std::size_t NumberPrefix(const std::string& word) {
  std::size_t i = 0;
  while (i < word.size() && (word[i] == ' ' || (word[i] >= '\t' && word[i] <= '\r'))) ++i;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < word.size() && ReadLineIsDigit(word[i])) ++i, ++digits;
  if (i < word.size() && word[i] == '.') {
    ++i;
    while (i < word.size() && ReadLineIsDigit(word[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < word.size() && (word[j] == '+' || word[j] == '-')) ++j;
    if (j < word.size() && ReadLineIsDigit(word[j])) {
      while (j < word.size() && ReadLineIsDigit(word[j])) ++j;
      i = j;
    }
  }
  return i;
}

bool EqualsNaN(const std::string& word) {
  return word.size() == 3 && (word[0] == 'n' || word[0] == 'N') &&
         (word[1] == 'a' || word[1] == 'A') && (word[2] == 'n' || word[2] == 'N');
}

bool ReadDouble(std::string& line, double& value) {
  const std::string before = line;
  std::string word;
  dioReadWord(line, word);
  const std::size_t length = NumberPrefix(word);
  if (length > 0) {
    const std::string number = word.substr(0, length);
    value = strtod_l(number.c_str(), nullptr, ReadLineCLocale());
    return true;
  }
  if (EqualsNaN(word)) {
    value = 0.0;
    return true;
  }
  line = before;
  if (Strict()) throw uvo::ioTextNotANumber();
  return false;
}

std::mutex g_lineMutex;
std::map<std::FILE*, int> g_lineNumbers;

}  // namespace

int dioSetStrict(int value) { return g_strict.exchange(value); }

bool dioReadWord(std::string& line, std::string& word) {
  word.clear();
  SkipDelimiters(line);
  if (line.empty()) {
    if (Strict()) throw uvo::ioNoText();
    return false;
  }
  if (line[0] == '"') {
    line.erase(0, 1);
    const auto close = line.find('"');
    if (close == std::string::npos) {
      if (Strict()) throw uvo::ioNoCloseQuote();
      return false;
    }
    word = line.substr(0, close);
    line.erase(0, close + 1);
  } else {
    std::string::size_type end = 0;
    while (end < line.size() && !IsDelimiter(line[end])) ++end;
    word = line.substr(0, end);
    line.erase(0, end);
  }
  SkipDelimiters(line);
  return true;
}

bool dioReadInt(std::string& line, int& value) {
  double number = 0.0;
  if (!ReadDouble(line, number)) return false;
  // Truncation of a number beyond the int range is undefined; clamp instead.
  if (number >= static_cast<double>(INT_MAX)) {
    value = INT_MAX;
  } else if (number <= static_cast<double>(INT_MIN)) {
    value = INT_MIN;
  } else {
    value = static_cast<int>(std::trunc(number));
  }
  return true;
}

bool dioReadLine(std::string& line, std::FILE* file) {
  line.clear();
  if (file == nullptr || std::feof(file)) return false;
  // A stream read from its start counts from its first line, even when a
  // closed stream left a count under the same address.
  const bool atStart = std::ftell(file) == 0;
  bool taken = false;
  bool ended = false;
  for (;;) {
    const int c = std::getc(file);
    if (c == EOF) break;
    if (c == '\0') continue;
    if (c == '\n') {
      ended = true;
      break;
    }
    if (c == '\r') {
      ended = true;
      std::fpos_t mark;
      const bool seekable = std::fgetpos(file, &mark) == 0;
      int next = std::getc(file);
      if (next == '\r' || next == '\0') next = std::getc(file);
      if (next != '\n') {
        if (seekable) {
          std::fsetpos(file, &mark);
        } else if (next != EOF) {
          std::ungetc(next, file);
        }
      }
      break;
    }
    line.push_back(static_cast<char>(c));
    taken = true;
  }
  if (!ended && (!taken || line == "\x1A")) {
    line.clear();
    return false;
  }
  std::lock_guard<std::mutex> lock(g_lineMutex);
  auto it = g_lineNumbers.find(file);
  if (it == g_lineNumbers.end() || atStart) {
    g_lineNumbers[file] = 0;
  } else {
    ++it->second;
  }
  return true;
}

int dioGetLineNumber(std::FILE* file) {
  std::lock_guard<std::mutex> lock(g_lineMutex);
  auto it = g_lineNumbers.find(file);
  return it == g_lineNumbers.end() ? -1 : it->second;
}

void dioSetLineNumber(std::FILE* file, int number) {
  std::lock_guard<std::mutex> lock(g_lineMutex);
  g_lineNumbers[file] = number;
}
