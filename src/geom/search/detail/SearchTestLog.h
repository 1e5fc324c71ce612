#pragma once
// Test support: the texts the program log collected during a test. The log
// file itself goes to the scratch folder of the geometry tests.

#include <string>
#include <vector>

#include "core/diag/UvLog.h"
#include "geom/primitives/detail/GmTestLog.h"  // log file in a scratch folder

namespace uvo::searchtest {

// The messages of severity 0 to 2 written since the last call.
inline std::vector<std::string> TakeLogMessages() {
  std::vector<std::string> texts;
  for (auto& m : UvLog::Instance()->TakeCollected()) texts.push_back(m.second);
  return texts;
}

}  // namespace uvo::searchtest
