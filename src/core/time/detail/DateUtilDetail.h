#pragma once
// Steps of duParseDateTime, open to the tests of this library.

#include <locale>
#include <string>
#include <vector>

// One input locale of the reading cascade: a base locale carrying a Boost
// time input facet made with `pattern`. `shortYear` marks a pattern whose
// year has two digits, which the reader moves into the right century.
struct duInputPattern {
  std::string pattern;
  std::locale locale;
  bool shortYear = false;
};

// Every one-digit number of the text gets a leading zero (2003-1-2 becomes
// 2003-01-02; a lone 0 becomes 00, -5 becomes -05). The digits after the
// point of a number that ends a time ("12:30:45.5") are a fraction and stay.
std::string duPadNumbers(const std::string& text);

// The 32 patterns of four-digit years and the 14 of two-digit years, in the
// order they are tried. "%x %X", which the library cannot read, stands for
// the date and time forms of the entry's locale: "%m/%d/%y %H:%M:%S%f" for the
// classic locale, the regional short date and time for the user's.
std::vector<duInputPattern> duDateTimePatterns();
std::vector<duInputPattern> duShortYearPatterns();

// A picker pattern (d, dd, M, MM, MMM, MMMM, y, yy, yyyy, h, H, m, s, t; quoted
// literals) as input facet directives; AM/PM markers are left out, for the
// reader refuses 12-hour clock texts anyway.
std::string duFacetPatternFromPicker(const std::string& picker);
