// OpenGL tests need an X display with GLX: without one the program runs
// itself again under a virtual frame buffer (Mesa's software renderer), so
// that the test run needs no screen.

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/TestMain.h"

namespace {

constexpr const char* kRelaunched = "KYR_GL_TESTS_RELAUNCHED";

int RelaunchUnderVirtualDisplay(int argc, char** argv) {
  setenv(kRelaunched, "1", 1);
  std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", argv[0]};
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  std::vector<char*> raw;
  for (std::string& a : args) raw.push_back(a.data());
  raw.push_back(nullptr);
  execvp(raw[0], raw.data());
  std::fprintf(stderr, "OpenGL tests need an X display, and xvfb-run could not be started\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if ((!display || !*display) && !std::getenv(kRelaunched)) {
    return RelaunchUnderVirtualDisplay(argc, argv);
  }
  // The offscreen platform has no window surfaces for OpenGL.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  kyr::testing::TestProcessScratch scratch(argv[0]);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
