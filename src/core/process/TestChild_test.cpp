// The stand-in child program (modes in detail/TestChild.h). It runs before
// the tests are set up, when the test program was started with the child
// flag, and ends the process without running any test.

#include "core/process/detail/TestChild.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

std::vector<std::string> OwnArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> arguments;
  std::string::size_type start = 0;
  while (start < all.size()) {
    const auto end = all.find('\0', start);
    arguments.push_back(all.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return arguments;
}

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::_exit(9);
    }
    done += static_cast<std::size_t>(n);
  }
}

[[noreturn]] void SleepForever() {
  for (;;) ::pause();
}

[[noreturn]] void RunChild(const std::vector<std::string>& a) {
  const std::string mode = a.size() > 2 ? a[2] : "";
  const auto arg = [&a](std::size_t i) { return a.size() > i ? a[i] : std::string(); };
  if (mode == "lines") {
    const int count = std::atoi(arg(3).c_str());
    const int pause = std::atoi(arg(4).c_str());
    for (int i = 0; i < count; ++i) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
      WriteAll(1, "line " + std::to_string(i) + "\n");
    }
    ::_exit(0);
  }
  if (mode == "bytes") {
    WriteAll(1, std::string(static_cast<std::size_t>(std::atoi(arg(3).c_str())), 'x'));
    ::_exit(0);
  }
  if (mode == "sleep") SleepForever();
  if (mode == "stubborn") {
    std::signal(SIGTERM, SIG_IGN);
    WriteAll(1, "ready\n");
    SleepForever();
  }
  if (mode == "echo") {
    char buffer[256];
    for (;;) {
      const ssize_t n = ::read(0, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      WriteAll(1, std::string(buffer, static_cast<std::size_t>(n)));
    }
    ::_exit(3);
  }
  if (mode == "streams") {
    WriteAll(2, "err\n");
    WriteAll(1, "out");
    ::_exit(0);
  }
  if (mode == "exit") ::_exit(std::atoi(arg(3).c_str()));
  if (mode == "touch") {
    std::ofstream(arg(3)) << "made";
    ::_exit(0);
  }
  if (mode == "cwd") {
    char folder[4096];
    if (!::getcwd(folder, sizeof folder)) ::_exit(9);
    WriteAll(1, std::string(folder) + "\n");
    ::_exit(0);
  }
  if (mode == "nice") {
    errno = 0;
    const int niceness = ::getpriority(PRIO_PROCESS, 0);
    std::ofstream(arg(3)) << niceness;
    ::_exit(0);
  }
  ::_exit(99);
}

[[maybe_unused]] const bool kChildDispatched = [] {
  const std::vector<std::string> arguments = OwnArguments();
  if (arguments.size() > 1 && arguments[1] == uvo::testing::kTestChildFlag) RunChild(arguments);
  return false;
}();

}  // namespace
