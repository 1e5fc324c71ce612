#include "main/CommandLine.h"

#include <filesystem>

namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

KyrCommandLine kyrParseCommandLine(int argc, const char* const* argv) {
  KyrCommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--version") {
      line.action = KyrCommandLine::kVersion;
    } else if (arg == "--help" || arg == "-h") {
      line.action = KyrCommandLine::kHelp;
    } else if (arg == "-platform" || arg == "--platform") {
      if (i + 1 >= argc) {
        line.action = KyrCommandLine::kError;
        line.message = "option " + arg + " needs a platform name";
        return line;
      }
      line.platform = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      line.action = KyrCommandLine::kError;
      line.message = "unknown option " + arg + " (kyr --help lists the options)";
      return line;
    } else {
      std::error_code ec;
      if (!std::filesystem::exists(arg, ec)) {
        line.action = KyrCommandLine::kError;
        line.message = "no such file: " + arg;
        return line;
      }
    }
  }
  return line;
}

std::string kyrUsage() {
  return "usage: kyr [--version] [--help] [-platform NAME]\n"
         "  --version       print the version and exit\n"
         "  --help          print this text and exit\n"
         "  -platform NAME  the toolkit's display platform (offscreen runs without a display)\n";
}

std::string kyrDisplayProblem(const std::string& platform, const char* qpaPlatform,
                              const char* display, const char* waylandDisplay) {
  if (!platform.empty() || Set(qpaPlatform) || Set(display) || Set(waylandDisplay)) return "";
  return "no display found (DISPLAY is not set); run headless with QT_QPA_PLATFORM=offscreen "
         "or under xvfb-run";
}
