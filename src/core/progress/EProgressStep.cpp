#include "core/progress/EProgressStep.h"

#include <cmath>

namespace {

// Relative tolerance of a threshold: one unit in the last place of a float
// (2^-23), so that 0.0199999999 counts as having reached 0.02.
constexpr double kRelativeTolerance = 1.1920928955078125e-7;

}  // namespace

bool EProgressStep::Advance(double x) {
  if (step == 0.0) {
    position = x;
    return true;
  }
  const double tol = std::fabs((next + x) * kRelativeTolerance);
  if (x - next > tol || std::fabs(x - next) <= tol) {
    ++count;
    position = x;
    next = count * step;
    return true;
  }
  return false;
}
