#include "geom/grid/GridDefinition.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace uvo {

namespace {

bool PositiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

// The growth side of the filler size: cells shrink toward it (bias below 1)
// or grow toward it (bias 1 or more).
bool OnGrowthSide(double size, double filler, double bias) {
  return bias < 1.0 ? size > filler : size < filler;
}

}  // namespace

void gdCoordinatesFromCount(double length, double bias, int count, std::vector<double>& coords) {
  if (count < 1) {
    throw std::invalid_argument("Grid axis needs at least one cell; the cell count is " +
                                std::to_string(count) + ".");
  }
  if (!PositiveFinite(bias)) {
    throw std::invalid_argument("Grid axis bias must be a positive number.");
  }
  double sum = 0.0;
  double term = 1.0;
  for (int p = 0; p < count; ++p) {
    sum += term;
    term *= bias;
  }
  const double first = length / sum;
  coords.assign(1, 0.0);
  coords.reserve(static_cast<std::size_t>(count) + 1);
  double size = first;
  for (int p = 1; p <= count; ++p) {
    coords.push_back(coords.back() + size);
    size *= bias;
  }
  coords.back() = length;
}

int gdCoordinatesFromCellSize(double length, double& firstSize, double bias, double limit,
                              std::vector<double>& coords) {
  // Without these checks the growth below never ends (a first size of zero
  // or less never fills the length, a limit of zero or less is never passed
  // by shrinking cells) or the filler count divides by zero.
  if (!PositiveFinite(firstSize)) {
    throw std::invalid_argument("Grid axis first cell size must be greater than zero.");
  }
  if (!PositiveFinite(limit)) {
    throw std::invalid_argument("Grid axis limit cell size must be greater than zero.");
  }
  if (!PositiveFinite(bias)) {
    throw std::invalid_argument("Grid axis bias must be a positive number.");
  }
  if (!std::isfinite(length)) {
    throw std::invalid_argument("Grid axis length must be a finite number.");
  }

  const double s = firstSize;
  const double r = bias;
  const double m = limit;
  coords.clear();
  if (s > length) {
    coords = {0.0, length};
    return 2;
  }

  // Growth.
  std::vector<double> cells{s};
  double total = s;
  double last = 0.0;
  for (int c = 1;; ++c) {
    const double next = s * std::pow(r, c);
    if ((r < 1.0 && next < m) || (r > 1.0 && next > m) || total + next > length) break;
    cells.push_back(next);
    total += next;
    last = next;
  }

  double rest = length - total;
  if (std::fabs(rest) < 0.001) {
    // The growth cells fill the length.
  } else if (last == 0.0) {
    firstSize = length * 0.5;
    cells.assign(2, length * 0.5);
  } else {
    int fillers = static_cast<int>(std::ceil(rest / m));
    if (fillers < 1) fillers = 1;
    double filler = rest / fillers;
    bool accepted = (r < 1.0 && last > filler) || (r >= 1.0 && last < filler);
    while (!accepted && cells.size() > 1) {
      rest += cells.back();
      cells.pop_back();
      ++fillers;
      filler = rest / fillers;
      accepted = OnGrowthSide(cells.back(), filler, r);
    }
    if (accepted) {
      cells.insert(cells.end(), static_cast<std::size_t>(fillers), filler);
    } else {
      const int count = fillers + 1;
      const double size = length / count;
      firstSize = size;
      cells.assign(static_cast<std::size_t>(count), size);
    }
  }

  coords.reserve(cells.size() + 1);
  coords.push_back(0.0);
  for (double size : cells) coords.push_back(coords.back() + size);
  return static_cast<int>(coords.size());
}

void gdAxisCoordinates(GridDefinition& def, int axis) {
  const bool useBias = def.biasUsed[axis] != 0;
  if (def.sizeGiven[axis]) {
    const int n = gdCoordinatesFromCellSize(
        def.length[axis], def.firstSize[axis], useBias ? def.bias[axis] : 1.0,
        useBias ? def.limitSize[axis] : def.firstSize[axis], def.coords[axis]);
    def.cellCount[axis] = n - 1;
  } else {
    gdCoordinatesFromCount(def.length[axis], useBias ? def.bias[axis] : 1.0, def.cellCount[axis],
                           def.coords[axis]);
  }
}

void gdBuildAxisCoordinates(GridDefinition& def) {
  if (def.coordsGiven) return;
  for (int axis = 0; axis < 3; ++axis) gdAxisCoordinates(def, axis);
}

}  // namespace uvo
