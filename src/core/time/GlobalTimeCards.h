#pragma once
// The program-wide time in a project file: the cards the project writer
// stores and the project reader hands back, in this order:
//
//   ZERO_TIME               the zero time as a day value from 1899-12-30
//   DISPLAY_REFTYPE         the reference type, 0 absolute, else relative
//   RELTIME_DISPLAY_FORMAT  the relative format (relative type), or
//   ABSDATE_DISPLAY_FORMAT  the date format and
//   ABSTIME_DISPLAY_FORMAT  the time format (absolute type)
//   TIMEREF_TYPE            the kind of the current time, 0 absolute
//   TIME_REL / TIME_ABS     the current time: a duration in days, or a day value
//
// Integers are written "%d", day values "%f"; a day value that six decimals
// would move is written with as many more decimals as it needs to read back
// to the same microsecond. The precision of the relative format is not
// stored: a project read in relative mode gets precision -1.

#include <cstddef>
#include <string>
#include <vector>

namespace uvo {

class GlobalTime;

// One command of a project file: keyword and value text.
struct GlobalTimeCard {
  std::string keyword;
  std::string value;
};

}  // namespace uvo

// The cards of the time's present state, in the order above.
std::vector<uvo::GlobalTimeCard> gtWriteTimeCards(const uvo::GlobalTime& time);

// Reads the command at `index` (keywords in any letter case) into the time
// and answers how many commands it took: 0 when the command is none of
// ZERO_TIME, DISPLAY_REFTYPE and TIMEREF_TYPE. DISPLAY_REFTYPE also takes the
// one or two commands after it as the format, TIMEREF_TYPE the one after it
// as the time, whatever their keywords. A value that is missing or no number
// leaves its setting unchanged; a DISPLAY_REFTYPE or TIMEREF_TYPE whose own
// value is no number takes no further command. Setting the time goes through
// the time's setters, so its signals are emitted.
std::size_t gtReadTimeCard(const std::vector<uvo::GlobalTimeCard>& cards, std::size_t index,
                           uvo::GlobalTime& time);
