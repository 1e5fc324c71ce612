#pragma once
// What the interpolation source and options dialog edits: the source
// geometry, dataset and time step chosen from the names offered, and the
// interpolation options.

#include <string>
#include <vector>

#include "meshing/interp/InterpOptions.h"

struct InterpSourceAndOptionsData {
  std::vector<std::string> geometryNames;
  int geometryIndex = 0;
  // One list per geometry.
  std::vector<std::vector<std::string>> datasetNames;
  int datasetIndex = 0;
  // One list per geometry, of one list per dataset.
  std::vector<std::vector<std::vector<std::string>>> timestepNames;
  int timestepIndex = 0;
  uvo::VInInterpData options;
};
