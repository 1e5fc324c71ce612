#include "core/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <stdexcept>
#include <system_error>

namespace {

constexpr double kEpsilon = 2.220446049250313e-16;

// Decimals beyond this add nothing to a double (the smallest subnormal needs
// 1074) and would only let a wild precision allocate gigabytes.
constexpr int kMaxDecimals = 1100;

double Tolerance(double a, double b) { return std::fabs((a + b) * kEpsilon); }

// Pads the exponent after 'e'/'E' with leading zeros to `digits` digits.
void WidenExponent(std::string& text, int digits) {
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string::npos) return;
  std::size_t first = e + 1;
  if (first < text.size() && (text[first] == '+' || text[first] == '-')) ++first;
  const std::size_t have = text.size() - first;
  if (digits > 0 && have < static_cast<std::size_t>(digits))
    text.insert(first, static_cast<std::size_t>(digits) - have, '0');
}

// The user's decimal separator and digit grouping applied to a C-locale text
// (optional sign, digits, optional fraction, optional exponent).
std::string Localise(const std::string& text) {
  std::locale user;
  try {
    user = std::locale("");
  } catch (const std::exception&) {
    return text;
  }
  const auto& punct = std::use_facet<std::numpunct<char>>(user);
  const char point = punct.decimal_point();
  const char separator = punct.thousands_sep();
  const std::string grouping = punct.grouping();

  std::size_t start = 0;
  if (start < text.size() && (text[start] == '-' || text[start] == '+')) ++start;
  std::size_t end = start;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;

  std::string digits = text.substr(start, end - start);
  if (separator != '\0' && !grouping.empty()) {
    std::size_t pos = digits.size();
    std::size_t index = 0;
    while (true) {
      const int size = static_cast<unsigned char>(grouping[index]);
      if (size <= 0 || size == CHAR_MAX || pos <= static_cast<std::size_t>(size)) break;
      pos -= static_cast<std::size_t>(size);
      digits.insert(pos, 1, separator);
      if (index + 1 < grouping.size()) ++index;
    }
  }
  std::string rest = text.substr(end);
  if (!rest.empty() && rest[0] == '.') rest[0] = point;
  return text.substr(0, start) + digits + rest;
}

}  // namespace

std::string stFormatReal(double value, char conversion, int precision, int exponentDigits) {
  std::chars_format format;
  bool upper = false;
  switch (conversion) {
    case 'f':
    case 'F':
      format = std::chars_format::fixed;
      break;
    case 'e':
      format = std::chars_format::scientific;
      break;
    case 'E':
      format = std::chars_format::scientific;
      upper = true;
      break;
    case 'g':
      format = std::chars_format::general;
      break;
    case 'G':
      format = std::chars_format::general;
      upper = true;
      break;
    default:
      throw std::invalid_argument(std::string("stFormatReal: unknown conversion '") + conversion +
                                  "'");
  }
  std::string text;
  if (std::isnan(value)) {
    text = "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else {
    const int decimals =
        std::min(precision == INT_MIN ? INT_MAX : std::abs(precision), kMaxDecimals);
    // Room for 309 integer digits, the sign, the point, the decimals and an exponent.
    text.resize(static_cast<std::size_t>(decimals) + 340);
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, format, decimals);
    if (result.ec != std::errc()) throw std::length_error("stFormatReal: buffer too small");
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    WidenExponent(text, exponentDigits);
  }
  if (upper)
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
      return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    });
  return text;
}

int stDecimalsNeeded(double value, int& flags, int width, int exponentDigits) {
  if (!std::isfinite(value)) return 0;
  const double a = std::fabs(value);

  if (width >= 8) {
    const double limit = std::pow(10.0, width - 3);
    // An unrepresentable limit is one no value reaches.
    const bool tooLarge = std::isfinite(limit) && (a - limit > Tolerance(a, limit) ||
                                                   Tolerance(a, limit) >= std::fabs(a - limit));
    const bool tooSmall = value != 0 && 0.00001 - a > Tolerance(a, 0.00001);
    if (tooLarge || tooSmall) flags |= stExponentForm;
  }

  const bool single = (flags & stSinglePrecision) != 0;
  std::string integerText;
  std::string fraction;
  long long n = 0;
  bool belowOne = false;  // written with decimals counted from the first significant digit
  if (flags & stExponentForm) {
    const std::string text = stFormatReal(value, 'e', single ? 6 : 15, 2);
    const std::size_t point = text.find('.');
    const std::size_t e = text.find('e');
    integerText = text.substr(0, point);
    fraction = text.substr(point + 1, e - point - 1);
  } else {
    if (!(a < 9223372036854775808.0))
      throw std::range_error("stDecimalsNeeded: integer part does not fit 64 bits");
    n = static_cast<long long>(value);
    integerText = std::to_string(n);
    const int m = single ? 7 : 14;
    const int c = static_cast<int>(integerText.size()) - (integerText[0] == '-' ? 1 : 0);
    std::string text;
    if (n != 0 || value == 0) {
      text = stFormatReal(value, 'f', std::abs(m - c), 2);
    } else {
      const int u = static_cast<int>(std::trunc(std::log10(a)));
      text = stFormatReal(value, 'f', m - u, 2);
      belowOne = true;
    }
    const std::size_t point = text.find('.');
    if (point != std::string::npos) fraction = text.substr(point + 1);
  }

  const int g = static_cast<int>(integerText.size()) - (value < 0 ? 1 : 0);
  const int length = static_cast<int>(fraction.size());
  int k = belowOne ? length : (single ? 6 : 13) - g;
  if (g == 1 && n == 0) ++k;
  if (k >= length) k = length - 1;

  int i = k;
  while (i >= 0 && fraction[static_cast<std::size_t>(i)] == '0') --i;
  const int needed = std::max(i + 1, 0);

  int room;
  if (flags & stExponentForm) {
    // The first digit, the point, "e", the sign and the exponent digits.
    room = width - 5 - exponentDigits;
  } else {
    room = width - 3;
    for (double t = 10.0; std::isfinite(t) && !(t - a > Tolerance(a, t)); t *= 10.0) --room;
  }
  if (!(value < 0)) ++room;

  int result;
  if (needed <= room) {
    result = needed;
  } else if (room < 1) {
    result = 1;
  } else {
    result = room;
    const auto digit = [&](int index) { return fraction[static_cast<std::size_t>(index)]; };
    const bool roundsUp = digit(room - 1) == '0' && digit(room) >= '5';
    if (!roundsUp)
      while (result > 0 && digit(result - 1) == '0') --result;
  }
  return std::max(result, 1);
}

std::string stNumberText(double value, int precision, int width, int flags, int exponentDigits) {
  if (precision >= 800) precision = -1;
  if (!std::isfinite(value)) {
    if (std::isinf(value)) return value < 0 ? "-INF" : "+INF";
    return "NaN";
  }

  int decimals;
  if (precision != -1 && !(flags & stLimitDecimals)) {
    decimals = precision;
  } else {
    if ((flags & stLimitDecimals) && 0.0001 - std::fabs(value) > kEpsilon) {
      const double scale = std::pow(10.0, precision);
      const double rounded = std::floor(value * scale + 0.5) / scale;
      if (std::isfinite(scale) && std::isfinite(rounded)) value = rounded;
    }
    try {
      decimals = stDecimalsNeeded(value, flags, width, exponentDigits);
    } catch (const std::exception&) {
      return std::string();
    }
    if ((flags & stLimitDecimals) && decimals > precision) decimals = precision;
  }

  const int magnitude = decimals == INT_MIN ? INT_MAX : std::abs(decimals);
  std::string text =
      stFormatReal(value, (flags & stExponentForm) ? 'e' : 'f', magnitude, exponentDigits);

  if ((precision == -1 || (flags & stLimitDecimals)) && text.find('.') != std::string::npos) {
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string::npos) {
      while (!text.empty() && text.back() == '0') text.pop_back();
      if (!text.empty() && text.back() == '.') text.push_back('0');
    } else {
      std::size_t pos = e;
      while (pos > 1 && text[pos - 1] == '0' && text[pos - 2] != '.') {
        text.erase(pos - 1, 1);
        --pos;
      }
    }
  }

  std::string negativeZero = "-0.0";
  if (flags & stUserLocale) {
    text = Localise(text);
    negativeZero = Localise(negativeZero);
  }

  if ((flags & stRightAlign) && width > 0 && text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');

  if (text == negativeZero) text.erase(0, 1);
  return text;
}
