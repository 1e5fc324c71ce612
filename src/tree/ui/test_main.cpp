// The item model tests talk to a stand-in explorer window with a tree
// control, so they run against the toolkit application (offscreen), in a
// scratch folder of the process.

#include "platform/afx/ModalDriverTestApp.h"
#include "testing/TestMain.h"

int main(int argc, char** argv) {
  kyr::testing::TestProcessScratch scratch(argc > 0 ? argv[0] : nullptr);
  kyr::afx::testing::EnsureApplication();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
