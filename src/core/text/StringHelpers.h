#pragma once
// Small text jobs over byte strings in the program's single-byte code page:
// case, trimming, replacing, parts, splitting and joining, reading numbers,
// unique names. In-place helpers change the string and return it; the
// "Copy" forms (and stLeft/stRight) take a copy and return the changed copy.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

// Case: every byte through the C library's mapping of the current C locale.
std::string& stToLower(std::string& text);
std::string stToLowerCopy(std::string text);
std::string& stToUpper(std::string& text);
std::string stToUpperCopy(std::string text);

// Same length and every pair of bytes equal after upper-casing with the
// global C++ locale.
bool stEqualNoCase(const std::string& a, const std::string& b);
// The part, upper-cased like the text, occurs in it; an empty part always does.
bool stContainsNoCase(const std::string& text, const std::string& part);

// Trimming: every byte of `set` is removed at the given end(s).
std::string& stTrimLeft(std::string& text, const std::string& set);
std::string& stTrimRight(std::string& text, const std::string& set);
std::string& stTrim(std::string& text, const std::string& set);
std::string stTrimCopy(std::string text, const std::string& set);

// Every byte `from` becomes `to`.
std::string& stReplaceChar(std::string& text, char from, char to);
std::string stReplaceCharCopy(std::string text, char from, char to);
// Every occurrence of `find` becomes `replacement`, left to right; inserted
// text is never searched again. An empty `find` changes nothing.
std::string& stReplaceAll(std::string& text, const std::string& find,
                          const std::string& replacement);
std::string stReplaceAllCopy(std::string text, const std::string& find,
                             const std::string& replacement);
// Every occurrence of the byte is removed.
std::string& stRemoveChar(std::string& text, char byte);
std::string stRemoveCharCopy(std::string text, char byte);

// The first n bytes (all when shorter). A negative n, such as -1 from a
// search that found nothing (std::string::npos converts to it), gives "".
std::string& stKeepLeft(std::string& text, std::ptrdiff_t n);
std::string stLeft(std::string text, std::ptrdiff_t n);
// The last n bytes (all when shorter); a negative n gives "".
std::string& stKeepRight(std::string& text, std::ptrdiff_t n);
std::string stRight(std::string text, std::ptrdiff_t n);

// Pieces between occurrences of the separator, empty pieces included (also
// after a trailing separator). Without an occurrence: the text alone, or no
// piece at all for an empty text. An empty separator does not cut.
std::vector<std::string> stSplit(const std::string& text, const std::string& separator);
// The text trimmed of the delimiter bytes at both ends, then cut at every
// delimiter byte; neighbouring delimiters give empty pieces. No piece when
// nothing is left after trimming.
std::vector<std::string> stSplitAny(const std::string& text, const std::string& delimiters);
std::string stJoin(const std::vector<std::string>& pieces, const std::string& separator);
std::size_t stCountChar(const std::string& text, char byte);

// Reading numbers in the C locale. True when the whole text is the number;
// with bytes left over the value is stored and the answer is false; when no
// number can be read, or it is out of range, the value is untouched.
bool stToInt(const std::string& text, int& value, int base = 10);
bool stToDouble(const std::string& text, double& value);
// The text, trimmed of white space, is exactly one floating-point number.
bool stIsNumber(const std::string& text);
// Contains "e" or "E" (and, with `check`, is a number).
bool stIsExponentNumber(const std::string& text, bool check);

// Makes a name that is not in `names`: "Map" becomes "Map (2)", "Map (2)"
// becomes "Map (3)". False, with the name unchanged, when it is already unique.
bool stMakeUniqueName(const std::set<std::string>& names, std::string& name);

// "²", "³" and "°" (bytes B2, B3, B0) to "^2", "^3" and "deg_", or back.
std::string& stSymbolsToAscii(std::string& text, bool back);
