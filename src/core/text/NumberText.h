#pragma once
// Numbers as text. Every real that the program writes for people or into a
// file goes through stFormatReal or stNumberText, so the digits, the rounding
// and the exponent form are the same everywhere and never depend on the
// user's locale (unless flag 16 asks for it).

#include <concepts>
#include <string>

// Flags of stNumberText and stDecimalsNeeded; bits may be combined.
enum StNumberTextFlags : int {
  stSinglePrecision = 1,  // the value came from a float: 7 significant digits
  stExponentForm = 2,     // exponent form; also set when the value does not fit
  stLimitDecimals = 4,    // the precision is the greatest number of decimals
  stRightAlign = 8,       // pad on the left with spaces to the width
  stUserLocale = 16,      // user's decimal separator and digit grouping
};

// Exponent digits the program writes by default ("1.0e+012").
inline constexpr int stDefaultExponentDigits = 3;

// The one low-level real formatter, in the C locale. `conversion` is one of
// 'f', 'e', 'E', 'g', 'G' and means what it means to printf with the given
// precision (a negative precision counts as its magnitude); the exponent is
// written with at least `exponentDigits` digits (3 gives "1.5e+020", 2 gives
// "1.5e+20"). Infinite and NaN values give "inf", "-inf" and "nan". Throws
// std::invalid_argument for any other conversion letter.
std::string stFormatReal(double value, char conversion, int precision,
                         int exponentDigits = stDefaultExponentDigits);

// Number of decimals that stNumberText writes for the value within `width`
// characters; may add stExponentForm to `flags`. Throws std::range_error
// when the integer part of a value in fixed form does not fit 64 bits.
int stDecimalsNeeded(double value, int& flags, int width,
                     int exponentDigits = stDefaultExponentDigits);

// The text of a value: precision -1 (or 800 and more) chooses the decimals
// automatically, so that the value shows as many significant digits as it
// has (up to 14, or 7 with stSinglePrecision) within `width` characters.
// "+INF", "-INF" and "NaN" for values that are not finite; an empty text when
// the decimals cannot be worked out.
std::string stNumberText(double value, int precision = -1, int width = 15, int flags = 0,
                         int exponentDigits = stDefaultExponentDigits);

// The float form widens the value to double and behaves the same; it does not
// set stSinglePrecision by itself. (A template so that an int argument picks
// the double form rather than being ambiguous.)
template <std::same_as<float> F>
std::string stNumberText(F value, int precision = -1, int width = 15, int flags = 0,
                         int exponentDigits = stDefaultExponentDigits) {
  return stNumberText(static_cast<double>(value), precision, width, flags, exponentDigits);
}
