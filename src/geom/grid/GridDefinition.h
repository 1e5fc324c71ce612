#pragma once
// Definition of a structured grid still to be created (origin, rotation,
// per-axis extent and cell sizing, index directions, numbering) and the
// generation of its axis coordinates.

#include <vector>  // the coordinate arrays are held by value

namespace uvo {

class coveragerec;

class GridDefinition {
 public:
  GridDefinition() = default;

  int GetPointLayerOption() const { return pointLayerOption; }
  int GetFeatureLayerOption() const { return featureLayerOption; }

  // 0: one layer (two-dimensional); any other value: three-dimensional.
  int is3d = 1;
  double origin[3] = {0.0, 0.0, 0.0};
  // Per local axis x, y, z.
  double length[3] = {1.0, 1.0, 1.0};
  double bias[3] = {1.0, 1.0, 1.0};
  double firstSize[3] = {1.0, 1.0, 1.0};
  double limitSize[3] = {20.0, 20.0, 20.0};
  int cellCount[3] = {10, 10, 3};
  // Non-zero: the cells follow from the first size (the count is rewritten).
  int sizeGiven[3] = {0, 0, 0};
  // Non-zero: bias and limit apply; zero: bias 1.
  int biasUsed[3] = {0, 0, 0};
  // Degrees, counter-clockwise about the vertical axis.
  double angle = 0.0;
  // For grid direction i, j, k: local axis 1-3, negative when running against it.
  int axisDirection[3] = {-2, 1, -3};
  // 0: j runs fastest; 1: i runs fastest.
  int numbering = 0;
  int orientationType = 0;
  int viewingMode = 0;
  // Per local axis, measured from 0 along the axis.
  std::vector<double> coords[3];
  // True: the arrays were supplied and are never regenerated.
  bool coordsGiven = false;
  // Referred to, never owned; must outlive the definition.
  coveragerec* refinementCoverage = nullptr;
  int pointLayerOption = 0;
  int featureLayerOption = 0;
};

// Fills the three coordinate arrays unless they were given.
void gdBuildAxisCoordinates(GridDefinition& def);
// Fills the coordinates of one local axis (0-2); rewrites the cell count
// (and possibly the first size) when the cells follow from the first size.
void gdAxisCoordinates(GridDefinition& def, int axis);
// n + 1 coordinates from 0 to length, each cell `bias` times the previous.
// Throws std::invalid_argument for a count below 1 or a bias that is not
// positive.
void gdCoordinatesFromCount(double length, double bias, int count, std::vector<double>& coords);
// Coordinates from a first cell size growing by `bias` up to `limit`; may
// rewrite `firstSize`; returns the number of coordinates. Throws
// std::invalid_argument when the first size, the bias or the limit is not a
// positive finite number (the growth would never end).
int gdCoordinatesFromCellSize(double length, double& firstSize, double bias, double limit,
                              std::vector<double>& coords);

}  // namespace uvo
