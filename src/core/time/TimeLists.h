#pragma once
// Lists of times described compactly: one start-end-increment series, or
// segments of such series one after another. Times are plain numbers in a
// unit given by number: 0 seconds, 1 minutes, 2 hours, 3 days, 4 weeks,
// 5 months of 30 days, 6 years of 365 days (a year is 12 months). Two times
// closer than 1e-6 count as the same time.

#include <string>
#include <utility>
#include <vector>

// One start-end-increment series (series true) or one single time.
struct TimeListSpec {
  bool series = true;
  double start = 0.0;       // in startUnit
  double end = 0.0;         // in startUnit
  double increment = 0.0;   // in incrementUnit
  double singleTime = 0.0;  // in singleUnit; used when series is false
  int startUnit = 0;
  int incrementUnit = 0;
  int singleUnit = 0;
  int outputUnit = 0;  // unit of the produced times
};

// Segments as four parallel lists; the unit numbers are stored as doubles,
// as the model files keep them.
struct TimeSegmentList {
  std::vector<double> starts;
  std::vector<double> ends;
  std::vector<double> increments;
  std::vector<double> units;
};

// value x factor[from][to]. A unit number outside 0 to 6 is logged and
// counted as seconds.
double tlConvertTime(double value, int fromUnit, int toUnit);

// Empties `times` and fills it from the description in the output unit.
// 0 on success; 1 when the end is not after the start, 2 when the increment
// is not positive, 3 when the increment is longer than the span; a refused
// description leaves `times` empty. The end is included when a step lands
// within 1e-6 of it; nothing beyond it is produced.
int tlGenerateTimes(const TimeListSpec& spec, std::vector<double>& times);

// The message shown for a code of tlGenerateTimes; "" for 0 and other codes.
std::string tlSeriesMessage(int code);

// All times of all segments in the output unit, sorted; each segment gives
// its start, its steps and its end exactly (even after a shorter last step).
// `out.second` gets as many zeros as `out.first` has times. A segment whose
// increment is not positive gives only its start and its end.
void tlExpandSegments(int outputUnit, const std::vector<double>& starts,
                      const std::vector<double>& ends, const std::vector<double>& increments,
                      const std::vector<double>& units,
                      std::pair<std::vector<double>, std::vector<double>>& out);

// Replaces `segments` by segments that reproduce the sorted `seconds`
// (increments must match exactly), each in the coarsest convenient unit.
// True when the segment form is worth using instead of the list. A last
// time that no segment reaches gets a segment of its own (start and end
// that time, increment the step that led to it); a single time gives one
// such segment with increment 0. An empty list gives no segment and false.
bool tlCompressTimes(const std::vector<double>& seconds, TimeSegmentList& segments);

// `b` becomes the ascending merge of the sorted lists `a` and `b` (at equal
// values b's element first), keeping only values more than 1e-6 above the
// last value kept.
void tlMergeTimes(const std::vector<double>& a, std::vector<double>& b);

// True when b - a > 1e-6: the ordering of times.
bool tlTimeLess(double a, double b);
