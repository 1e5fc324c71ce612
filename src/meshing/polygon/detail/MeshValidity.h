#pragma once
// The mesh checks of the meshing tests and benchmarks under their old names;
// they live in the geometry kernel (geom/mesh/MeshChecks.h).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "geom/mesh/MeshChecks.h"
#include "geom/primitives/Pt3.h"
#include "geom/primitives/geoms.h"

namespace uvo::detail {

using uvo::meCellsFromStream;
using uvo::meCheckMesh;
using uvo::meMeshQuality;
using uvo::MeQuality;
using uvo::MeRegion;
using uvo::meTrianglesToCells;
using uvo::MeValidity;

}  // namespace uvo::detail
