#include "core/shell/CommandLineArguments.h"

#include "core/files/ProgramPaths.h"
#include "core/shell/detail/ShellState.h"

#include <cctype>
#include <cstring>
#include <mutex>

namespace uvo {

Destructing2DCharArray::~Destructing2DCharArray() { Clear(); }

void Destructing2DCharArray::Append(const std::string& text) {
  auto copy = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(copy.get(), text.c_str(), text.size() + 1);
  m_strings.push_back(std::move(copy));
}

void Destructing2DCharArray::Clear() {
  while (!m_strings.empty()) m_strings.pop_back();
  m_strings.shrink_to_fit();
}

int Destructing2DCharArray::Count() const { return static_cast<int>(m_strings.size()); }

const char* Destructing2DCharArray::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return m_strings[static_cast<std::size_t>(index)].get();
}

}  // namespace uvo

namespace {

std::mutex& ArgumentsMutex() {
  static std::mutex mutex;
  return mutex;
}

uvo::Destructing2DCharArray& Arguments() {
  static uvo::Destructing2DCharArray arguments;
  return arguments;
}

bool IsWhite(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

namespace uvo::detail {
void ResetArguments() {
  std::lock_guard<std::mutex> lock(ArgumentsMutex());
  Arguments().Clear();
}
}  // namespace uvo::detail

void wgTranslateCommandLineArguments(const char* commandLine) {
  std::lock_guard<std::mutex> lock(ArgumentsMutex());
  uvo::Destructing2DCharArray& arguments = Arguments();
  if (arguments.Count() > 0 || !commandLine) return;
  arguments.Append(gnGetProgramPath().substr(0, 519));

  std::string text = commandLine;
  std::size_t begin = 0;
  while (begin < text.size() && IsWhite(text[begin])) ++begin;
  std::size_t end = text.size();
  while (end > begin && IsWhite(text[end - 1])) --end;
  text = text.substr(begin, end - begin);

  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t start = pos;
    std::size_t stop = std::string::npos;
    if (text[pos] == '"') {
      start = pos + 1;
      stop = text.find('"', start);
    } else {
      stop = text.find(' ', start);
    }
    if (stop == std::string::npos) {
      arguments.Append(text.substr(start));
      break;
    }
    arguments.Append(text.substr(start, stop - start));
    pos = stop + 1;
    while (pos < text.size() && IsWhite(text[pos])) ++pos;
  }
}

std::string wgArgument(int index) {
  std::lock_guard<std::mutex> lock(ArgumentsMutex());
  const char* argument = Arguments().At(index);
  return argument ? argument : std::string();
}

int wgArgumentCount() {
  std::lock_guard<std::mutex> lock(ArgumentsMutex());
  return Arguments().Count();
}
