// The program's user interface thread runs the toolkit loop; the tests run on
// such a thread too, so waits go through the toolkit as they do in the program.
// Settings and temporary files go to the scratch folder of the process.

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "testing/TestMain.h"

int main(int argc, char** argv) {
  kyr::testing::TestProcessScratch scratch(argv[0]);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
