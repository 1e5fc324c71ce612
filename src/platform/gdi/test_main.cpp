// Drawing tests run against the toolkit application on the offscreen
// platform (fonts, printing and the clipboard need one).

#include <QApplication>

#include <cstdlib>

#include <gtest/gtest.h>

#include "testing/TestMain.h"

int main(int argc, char** argv) {
  kyr::testing::TestProcessScratch scratch(argv[0]);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
