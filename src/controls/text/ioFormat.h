#pragma once
// Printf-style formatting with typed arguments. Each argument carries its
// kind, and every conversion is rebuilt to fit that kind, so a wrong letter
// in a format (typed by a user or read from a file) can never read the wrong
// number of bytes, a missing argument leaves its conversion in the text
// and strings are never cut. Model input files and reports are written
// through these functions.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// One typed argument. Records made from values or from borrowed pointers own
// nothing; those made by OwnedText / OwnedString free their text when they
// are destroyed (unless borrowed is set).
struct ioArg {
  enum Kind : int {
    kInt = 0,           // 32-bit signed
    kInt64 = 1,         // 64-bit, printed unsigned
    kUnsigned = 2,      // 32-bit unsigned
    kDouble = 3,        //
    kFloat = 4,         // held and printed as a double
    kChar = 5,          // widened with its sign
    kCString = 6,       // const char*, borrowed; null prints "NULL"
    kString = 7,        // const std::string*, borrowed; null prints "NULL"
    kOwnedCString = 8,  // char* made with new[]
    kOwnedString = 9,   // std::string* made with new
  };

  ioArg(int v);
  ioArg(long v);
  ioArg(long long v);
  ioArg(unsigned long v);
  ioArg(unsigned long long v);
  ioArg(unsigned v);
  ioArg(double v);
  ioArg(float v);
  ioArg(char v);
  ioArg(const char* v);
  ioArg(const std::string* v);
  ioArg(const std::string& v);
  ioArg(std::string&&) = delete;  // would borrow a temporary
  // A record of any kind with its raw 8-byte value (a kind outside 0 to 9
  // prints nothing). The pointer kinds are borrowed.
  static ioArg Raw(int kind, std::uint64_t bits);
  // Records that take over a text: delete[] (kind 8) or delete (kind 9)
  // when destroyed.
  static ioArg OwnedText(char* text);
  static ioArg OwnedString(std::string* text);

  ioArg(ioArg&& other) noexcept;
  ioArg(const ioArg&) = delete;
  ioArg& operator=(const ioArg&) = delete;
  ioArg& operator=(ioArg&&) = delete;
  ~ioArg();

  // One conversion: `spec` is "%", flags, width, precision and a letter.
  // The letter is kept when it suits the kind, else replaced by the kind's
  // own; anything but flags ("-+ #0"), width and precision is dropped before
  // the value is printed. A number's text is cut at 511 characters.
  std::string Format(const std::string& spec) const;

  // The 32-bit integer at the start of the value, whatever the kind: what a
  // "*" in a format takes as width or precision.
  std::int32_t LeadingInt() const;

  int kind;
  int borrowed;  // nonzero: the record owns nothing
  union Value {
    std::int32_t i;  // kinds 0 and 5
    std::int64_t l;  // kind 1
    std::uint32_t u;
    double d;
    const char* s;
    char* owned;
    const std::string* str;
    std::string* ownedStr;
    std::uint64_t bits;
  } value;

 private:
  ioArg() = default;
};

// Formats `format` with `count` arguments into out (replacing its content)
// and returns out's length. Text outside the conversions is copied,
// "%%" gives "%", a "*" takes the leading integer of the next argument, a
// conversion without an argument left stays as it is written, and a "%"
// with no conversion letter after it ends the conversions (the rest is
// copied). A null argument prints nothing. Arguments beyond the last
// conversion are ignored.
int ioFormat(std::string& out, const std::string& format, const ioArg* const* arguments, int count);

// Formats and copies the text into buffer, cut to size - 1 characters and
// always ended with a NUL (nothing is written when size is 0). Returns the
// number of characters copied.
int ioSprintf(char* buffer, std::size_t size, const std::string& format, const ioArg* a1 = nullptr,
              const ioArg* a2 = nullptr, const ioArg* a3 = nullptr);

// The same for a character array, whose size the compiler knows.
template <std::size_t N>
int ioSprintf(char (&buffer)[N], const std::string& format, const ioArg* a1 = nullptr,
              const ioArg* a2 = nullptr, const ioArg* a3 = nullptr) {
  return ioSprintf(buffer, N, format, a1, a2, a3);
}

// Formats and writes to the file. Returns the formatted length, or a negative
// value (EOF) when the file is null or the text could not be written.
int ioFprintfArgs(std::FILE* file, const std::string& format, const ioArg* const* arguments,
                  int count);

template <class... Args>
int ioFprintf(std::FILE* file, const std::string& format, Args*... args) {
  static_assert(sizeof...(Args) <= 11, "ioFprintf takes at most 11 arguments");
  const ioArg* arguments[] = {static_cast<const ioArg*>(args)..., nullptr};
  return ioFprintfArgs(file, format, arguments, static_cast<int>(sizeof...(Args)));
}

int gnFprintf1(std::FILE* file, const std::string& format, const ioArg* a1);
int gnFprintf2(std::FILE* file, const std::string& format, const ioArg* a1, const ioArg* a2);
int gnFprintf3(std::FILE* file, const std::string& format, const ioArg* a1, const ioArg* a2,
               const ioArg* a3);
