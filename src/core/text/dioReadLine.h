#pragma once
// Line and token readers shared by the program's text readers. Lines come
// from C stdio streams and end with LF, CR or CR LF, so files written on any
// platform read alike; tokens are taken from the front of a line held in a
// string. Reading problems return false, or throw the uvo::ioexception
// family while the strict switch holds 1.

#include <cstdio>
#include <stdexcept>
#include <string>

namespace uvo {

// Base of the text-reading errors.
class ioexception : public std::runtime_error {
 public:
  explicit ioexception(const std::string& message) : std::runtime_error(message) {}
};

class ioNoCloseQuote : public ioexception {
 public:
  ioNoCloseQuote() : ioexception("no close quote") {}
};

class ioNoText : public ioexception {
 public:
  ioNoText() : ioexception("no text found") {}
};

class ioTextNotANumber : public ioexception {
 public:
  ioTextNotANumber() : ioexception("text not a number") {}
};

}  // namespace uvo

// Sets the process-wide strict switch and returns the previous value. The
// token readers throw only while it holds exactly 1. Callers that set it
// restore the returned value afterwards (also when an exception passes).
int dioSetStrict(int value);

// Takes the next word off the front of `line`: leading delimiters (blank,
// comma, tab, CR, LF) are skipped; a word that begins with a double quote
// runs to the next double quote, delimiters included, and comes back without
// the quotes; any other word runs to the next delimiter. The word and the
// delimiters after it leave the line. False for a line with no word left
// (strict: uvo::ioNoText) and for a missing closing quote (strict:
// uvo::ioNoCloseQuote; the line then keeps its text without the opening
// quote).
bool dioReadWord(std::string& line, std::string& word);

// Takes the next word and reads its leading decimal number ("%lf" form:
// sign, digits, point, exponent; no hexadecimal, infinity or NaN spellings);
// the integer is that number truncated toward zero (numbers beyond the int
// range give its nearest end). The word "NaN" in any letter case gives 0. A
// word without a number is not consumed and gives false (strict:
// uvo::ioTextNotANumber). `value` changes only on success.
bool dioReadInt(std::string& line, int& value);

// Reads the next line of the stream into `line`, without its line end. LF,
// CR, CR LF, CR CR LF and CR NUL LF each end one line; NUL bytes are
// dropped; there is no length limit; a last line without a line end is still
// read. False, with an empty line, when nothing is left, and when the last
// line is the single byte 0x1A (the end mark of old editors). Each line read
// raises the stream's line number by one.
bool dioReadLine(std::string& line, std::FILE* file);

// Number of the last line delivered from the stream (the first line is 0,
// also for a line read from the start of a seekable stream whatever was
// counted before), -1 before any line.
int dioGetLineNumber(std::FILE* file);
void dioSetLineNumber(std::FILE* file, int number);
