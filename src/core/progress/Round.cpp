#include "core/progress/Round.h"

#include <cmath>

double gnRound(double value) {
  if (std::fabs(value) >= 2147483647.0) {
    // Printing with "%.0f" rounds exactly under the current rounding mode
    // (halves to even by default); nearbyint gives the same value without
    // the text round trip.
    return std::nearbyint(value);
  }
  const double rounded = std::round(value);
  return rounded == 0.0 ? 0.0 : rounded;
}
