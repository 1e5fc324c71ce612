#include "qorf/dset/RoundingHelpers.h"

#include <cmath>
#include <cstdlib>

#include "core/progress/Round.h"

void gnRoundToDecimals(double& value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  value = gnRound(value * scale) / scale;
}

double gnRoundToSignificant(double value, int digits) {
  // Infinities and NaN would never leave the scaling loops.
  if (value == 0.0 || !std::isfinite(value)) return value;
  double m = std::fabs(value);
  int n = 0;
  if (m < 1.0) {
    while (m < 1.0) {
      m *= 10.0;
      --n;
    }
  } else {
    while (m > 10.0) {
      m /= 10.0;
      ++n;
    }
  }
  const double c = std::pow(10.0, digits - 1);
  const double rounded = gnRound(c * m);
  // 10^|n| by repeated squaring, as the original integer power did.
  double p = 1.0;
  double base = 10.0;
  for (unsigned e = static_cast<unsigned>(n < 0 ? -n : n); e != 0; e >>= 1) {
    if (e & 1u) p *= base;
    base *= base;
  }
  const double result = (n < 0 ? 1.0 / p : p) * (rounded / c);
  return value < 0.0 ? -result : result;
}

bool gnIsOdd(int value) { return value % 2 != 0; }

int gnRandNonZero() {
  int value = 0;
  do {
    value = std::rand();
  } while (value == 0);
  return value;
}
