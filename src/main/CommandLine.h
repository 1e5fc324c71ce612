#pragma once
// The executable's command line and the checks it makes before the toolkit
// starts, kept apart from main() so that tests can run them.

#include <string>

struct KyrCommandLine {
  enum Action { kRun, kVersion, kHelp, kError };
  Action action = kRun;
  std::string platform;  // from -platform NAME, handed on to the toolkit
  std::string message;   // for kError: one line naming the fault
};

// Reads --version, --help and the toolkit's -platform NAME; an unknown
// option or a file that does not exist is an error.
KyrCommandLine kyrParseCommandLine(int argc, const char* const* argv);

// The usage text of --help.
std::string kyrUsage();

// One line saying that no display can be reached and how to run headless;
// empty when the toolkit's platform (QT_QPA_PLATFORM or -platform) or a
// display (DISPLAY, WAYLAND_DISPLAY) is set.
std::string kyrDisplayProblem(const std::string& platform, const char* qpaPlatform,
                              const char* display, const char* waylandDisplay);
