// The kyr executable. Until the application shell is in place it installs
// the program's services through the composition root, opens the main window
// and waits for the user to close it.

#include "core/program/ProductVersion.h"
#include "main/CompositionRoot.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      const uvo::ProductVersion version(uvo::ProductVersion::kProductNumber);
      std::printf("KYR %s\n", version.ToString(true).c_str());
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("KYR");
  kyrInstallCoreServices();
  kyrInstallUserInterfaceServices();

  QMainWindow window;
  window.setWindowTitle("KYR");
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
