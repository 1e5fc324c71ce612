// The program's user interface thread runs the toolkit loop; the tests run on
// such a thread too, so waits go through the toolkit as they do in the program.

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
