// Dialog tests run against the toolkit application on the offscreen
// platform; the dialogs remember their places in the INI store and the log
// may write files, so both go to the scratch folder of the process, removed
// at the end.

#include <QApplication>

#include <cstdlib>

#include <gtest/gtest.h>

#include "testing/TestMain.h"

int main(int argc, char** argv) {
  kyr::testing::TestProcessScratch scratch(argv[0]);
  if (scratch.Root().empty()) return 2;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
