// The kyr executable. Until the application shell is in place it opens the
// main window and waits for the user to close it.

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("KYR %s\n", KYR_VERSION_TEXT);
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("KYR");
  QMainWindow window;
  window.setWindowTitle("KYR");
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
