#pragma once
// The stand-in child program of the process tests: the test program itself,
// started again with "--kyr-test-child" and a mode (see TestChild_test.cpp).
//
//   lines N MS      writes "line i\n" N times, MS milliseconds apart
//   bytes N         writes N bytes "x" in one write, then ends
//   sleep           waits forever, reading nothing
//   stubborn        ignores the polite request to end, writes "ready\n",
//                   then waits forever
//   echo            copies its input to its output until the input ends, exit 3
//   streams         writes "err\n" to the error output, "out" (no line end)
//                   to the output, exit 0
//   exit N          ends with exit code N
//   touch NAME      makes the file NAME in its current folder, exit 0
//   cwd             writes its current folder and "\n", exit 0
//   nice NAME       writes its scheduling niceness into the file NAME, exit 0

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace uvo::testing {

inline constexpr const char* kTestChildFlag = "--kyr-test-child";

inline std::string TestProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").string();
}

inline std::vector<std::string> ChildArguments(std::initializer_list<std::string> mode) {
  std::vector<std::string> arguments{TestProgram(), kTestChildFlag};
  arguments.insert(arguments.end(), mode.begin(), mode.end());
  return arguments;
}

// A command line naming the program in double quotes.
inline std::string ChildCommandLine(const std::string& mode) {
  return "\"" + TestProgram() + "\" " + kTestChildFlag + " " + mode;
}

}  // namespace uvo::testing
