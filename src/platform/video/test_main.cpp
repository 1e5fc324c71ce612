// The movie tests draw their frames with the drawing layer, which paints
// through the toolkit: they run against its application on the offscreen
// platform.

#include <QGuiApplication>

#include <cstdlib>

#include <gtest/gtest.h>

#include "testing/TestMain.h"

int main(int argc, char** argv) {
  kyr::testing::TestProcessScratch scratch(argv[0]);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
