#pragma once
// Test support: the texts the program log collected during a test, and
// bit sets written as strings of '0' and '1'. The log file itself goes to the
// scratch folder of the geometry tests.

#include <cstddef>
#include <string>
#include <vector>

#include "core/diag/UvLog.h"
#include "geom/primitives/detail/GmTestLog.h"  // log file in a scratch folder
#include "geom/search/DynBitset.h"

namespace uvo::searchtest {

// The messages of severity 0 to 2 written since the last call.
inline std::vector<std::string> TakeLogMessages() {
  std::vector<std::string> texts;
  for (auto& m : UvLog::Instance()->TakeCollected()) texts.push_back(m.second);
  return texts;
}

// A bit set with bit i set where a_ones[i] is '1'.
inline DynBitset Bits(const std::string& a_ones) {
  DynBitset bits(a_ones.size());
  for (std::size_t i = 0; i < a_ones.size(); ++i) bits[i] = a_ones[i] == '1';
  return bits;
}

// The bits as '0' and '1', bit 0 first, so failures print readably.
inline std::string BitText(const DynBitset& a_bits) {
  std::string text;
  for (std::size_t i = 0; i < a_bits.size(); ++i) text += a_bits[i] ? '1' : '0';
  return text;
}

}  // namespace uvo::searchtest
