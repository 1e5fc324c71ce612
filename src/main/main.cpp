// The kyr executable. Until the application shell is in place it installs
// the program's services through the composition root, opens the main window
// and waits for the user to close it.

#include "core/program/ProductVersion.h"
#include "main/CommandLine.h"
#include "main/CompositionRoot.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

int main(int argc, char** argv) {
  const KyrCommandLine line = kyrParseCommandLine(argc, argv);
  switch (line.action) {
    case KyrCommandLine::kVersion: {
      const uvo::ProductVersion version(uvo::ProductVersion::kProductNumber);
      std::printf("KYR %s\n", version.ToString(true).c_str());
      return 0;
    }
    case KyrCommandLine::kHelp:
      std::fputs(kyrUsage().c_str(), stdout);
      return 0;
    case KyrCommandLine::kError:
      std::fprintf(stderr, "kyr: %s\n", line.message.c_str());
      return 2;
    case KyrCommandLine::kRun:
      break;
  }
  const std::string noDisplay =
      kyrDisplayProblem(line.platform, std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                        std::getenv("WAYLAND_DISPLAY"));
  if (!noDisplay.empty()) {
    std::fprintf(stderr, "kyr: %s\n", noDisplay.c_str());
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("KYR");
  try {
    kyrInstallCoreServices();
    kyrInstallUserInterfaceServices();
  } catch (const std::exception& e) {
    // A start-up step that cannot go on (a temporary folder that cannot be
    // made, say) ends the program with its message, not an abort.
    std::fprintf(stderr, "kyr: %s\n", e.what());
    return 1;
  }

  QMainWindow window;
  window.setWindowTitle("KYR");
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
