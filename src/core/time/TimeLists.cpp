#include "core/time/TimeLists.h"

#include "core/diag/UvLog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>

namespace {

constexpr double kTolerance = 1e-6;
constexpr double kTimeListEpsilon = std::numeric_limits<double>::epsilon();
constexpr int kUnitCount = 7;

constexpr std::array<double, kUnitCount> kSecondsPerUnit = {1.0,      60.0,      3600.0,    86400.0,
                                                            604800.0, 2592000.0, 31536000.0};

// factor[a][b] turns a value in unit a into unit b. A year is 12 months
// here, not 365 / 30 of them.
constexpr std::array<std::array<double, kUnitCount>, kUnitCount> MakeFactors() {
  std::array<std::array<double, kUnitCount>, kUnitCount> f{};
  for (int a = 0; a < kUnitCount; ++a) {
    for (int b = 0; b < kUnitCount; ++b) {
      f[a][b] = a == b ? 1.0 : kSecondsPerUnit[a] / kSecondsPerUnit[b];
    }
  }
  f[5][6] = 1.0 / 12.0;
  f[6][5] = 12.0;
  return f;
}

constexpr auto kFactors = MakeFactors();

int CheckedUnit(int unit) {
  if (unit >= 0 && unit < kUnitCount) return unit;
  uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error, "Error converting time units.");
  return 0;
}

double Factor(int fromUnit, int toUnit) {
  return kFactors[CheckedUnit(fromUnit)][CheckedUnit(toUnit)];
}

// A unit number stored as a double, truncated; NaN and values beyond int
// become an invalid unit (logged, counted as seconds).
int UnitFromDouble(double unit) {
  if (!(unit > -1.0 && unit < kUnitCount)) return -1;
  return static_cast<int>(unit);
}

bool IsMultiple(double value, double of) {
  return std::fabs(std::fmod(value, of)) <= kTimeListEpsilon;
}

bool IsMultipleOf6Or15(double value) { return IsMultiple(value, 6.0) || IsMultiple(value, 15.0); }

void AddCoarsened(TimeSegmentList& segments, double start, double end, double increment) {
  double unit = 0.0;
  auto all = [&](auto test) { return test(start) && test(end) && test(increment); };
  auto divide = [&](double by, double newUnit) {
    start /= by;
    end /= by;
    increment /= by;
    unit = newUnit;
  };
  if (all(IsMultipleOf6Or15)) {
    divide(60.0, 1.0);
    if (all(IsMultipleOf6Or15)) {
      divide(60.0, 2.0);
      if (all([](double v) { return IsMultiple(v, 6.0); })) divide(24.0, 3.0);
    }
  }
  segments.starts.push_back(start);
  segments.ends.push_back(end);
  segments.increments.push_back(increment);
  segments.units.push_back(unit);
}

// Nan-safe strict weak order (NaN last) that never contradicts tlTimeLess,
// so the sorted list is also sorted by it.
bool SortLess(double a, double b) { return std::isnan(b) ? !std::isnan(a) : a < b; }

}  // namespace

double tlConvertTime(double value, int fromUnit, int toUnit) {
  return value * Factor(fromUnit, toUnit);
}

int tlGenerateTimes(const TimeListSpec& spec, std::vector<double>& times) {
  times.clear();
  if (!spec.series) {
    times.push_back(spec.singleTime * Factor(spec.singleUnit, spec.outputUnit));
    return 0;
  }
  if (!(spec.end - spec.start > kTolerance)) return 1;
  if (!(spec.increment > kTolerance)) return 2;
  if (spec.increment - (spec.end - spec.start) * Factor(spec.startUnit, spec.incrementUnit) >
      kTolerance) {
    return 3;
  }
  const double toOutput = Factor(spec.startUnit, spec.outputUnit);
  const double s = spec.start * toOutput;
  const double e = spec.end * toOutput;
  const double d = spec.increment * Factor(spec.incrementUnit, spec.outputUnit);
  // Each time from its index, so long series do not gather rounding drift.
  for (std::size_t k = 0;; ++k) {
    const double t = s + static_cast<double>(k) * d;
    if (!(e - t > kTolerance || std::fabs(t - e) <= kTolerance)) break;
    times.push_back(t);
  }
  return 0;
}

std::string tlSeriesMessage(int code) {
  switch (code) {
    case 1:
      return "The end time must be greater\nthan the start time.";
    case 2:
      return "The increment must be greater than 0.0";
    case 3:
      return "The increment must be smaller than\nthe time span defined by the start\nand end "
             "times.";
    default:
      return std::string();
  }
}

void tlExpandSegments(int outputUnit, const std::vector<double>& starts,
                      const std::vector<double>& ends, const std::vector<double>& increments,
                      const std::vector<double>& units,
                      std::pair<std::vector<double>, std::vector<double>>& out) {
  std::vector<double>& times = out.first;
  times.clear();
  const std::size_t count = std::min({starts.size(), ends.size(), increments.size(), units.size()});
  for (std::size_t i = 0; i < count; ++i) {
    const double f = Factor(UnitFromDouble(units[i]), outputUnit);
    const double s = starts[i] * f;
    const double e = ends[i] * f;
    const double d = increments[i] * f;
    if (d > 0.0) {
      for (std::size_t k = 0;; ++k) {
        const double t = s + static_cast<double>(k) * d;
        if (!(e - t > kTolerance)) break;
        times.push_back(t);
      }
    } else if (e - s > kTolerance) {
      times.push_back(s);  // no step to take: keep the start rather than loop
    }
    times.push_back(e);
  }
  std::sort(times.begin(), times.end(), SortLess);
  out.second.assign(times.size(), 0.0);
}

bool tlCompressTimes(const std::vector<double>& seconds, TimeSegmentList& segments) {
  segments = TimeSegmentList();
  const std::size_t n = seconds.size();
  if (n == 0) return false;
  if (n == 1) {
    AddCoarsened(segments, seconds[0], seconds[0], 0.0);
  } else {
    std::vector<double> steps(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) steps[i] = seconds[i + 1] - seconds[i];

    bool open = true;
    double start = seconds[0];
    double increment = steps[0];
    std::size_t i = 1;
    while (i < n - 1) {
      if (!open) {
        open = true;
        start = seconds[i];
        increment = steps[i];
      }
      if (std::fabs(steps[i] - increment) <= kTimeListEpsilon) {
        ++i;
      } else if (steps[i] < increment - kTimeListEpsilon) {
        if (i == n - 2) {
          ++i;  // the last step: the segment ends at the last time below
        } else {
          AddCoarsened(segments, start, seconds[i + 1], increment);
          open = false;
          i += 2;
        }
      } else {
        AddCoarsened(segments, start, seconds[i], increment);
        open = false;
        ++i;
      }
    }
    if (open) {
      AddCoarsened(segments, start, seconds[n - 1], increment);
    } else {
      // The final step closed a segment: the last time stands alone.
      AddCoarsened(segments, seconds[n - 1], seconds[n - 1], steps[n - 2]);
    }
  }
  const double segmentCount = static_cast<double>(segments.starts.size());
  return !(0.1 * segmentCount - (static_cast<double>(n) - segmentCount) > kTimeListEpsilon);
}

void tlMergeTimes(const std::vector<double>& a, std::vector<double>& b) {
  std::vector<double> merged;
  merged.reserve(a.size() + b.size());
  std::merge(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(merged), SortLess);
  std::vector<double> kept;
  kept.reserve(merged.size());
  for (double value : merged) {
    if (kept.empty() || std::fabs(value - kept.back()) > kTolerance) kept.push_back(value);
  }
  b = std::move(kept);
}

bool tlTimeLess(double a, double b) { return b - a > kTolerance; }
