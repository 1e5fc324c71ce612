#pragma once
// The program's command-line arguments, translated once at start-up from the
// command line text: argument 0 is the program's path, blanks separate
// arguments and double quotes group them.

#include <memory>
#include <string>
#include <vector>

namespace uvo {

// Separately allocated C strings with their count; the strings are freed
// from the last to the first, then the array.
class Destructing2DCharArray {
 public:
  Destructing2DCharArray() = default;
  ~Destructing2DCharArray();
  Destructing2DCharArray(const Destructing2DCharArray&) = delete;
  Destructing2DCharArray& operator=(const Destructing2DCharArray&) = delete;

  void Append(const std::string& text);
  void Clear();
  int Count() const;
  // The string at the index; null outside 0 to Count() - 1.
  const char* At(int index) const;

 private:
  std::vector<std::unique_ptr<char[]>> m_strings;
};

}  // namespace uvo

// Fills the argument list once: later calls, and a null text, do nothing.
// Argument 0 is the program's full path (at most 519 characters); an empty
// text adds nothing more. The text is trimmed of white space at both ends;
// a token starting with a double quote runs to the next double quote (to
// the end when there is none), any other token to the next blank; the white
// space after a token is skipped; empty tokens count.
void wgTranslateCommandLineArguments(const char* commandLine);

// Argument `index`, "" when the index is below 0 or not below the count.
std::string wgArgument(int index);

// 0 before the translation, at least 1 after it.
int wgArgumentCount();
