// Runs the tests in a scratch folder of the process, so that temporary files,
// settings and logs never land in the system's folders or the home folder.

#include "testing/TestMain.h"

int main(int argc, char** argv) { return kyr::testing::RunTestProgram(argc, argv); }
