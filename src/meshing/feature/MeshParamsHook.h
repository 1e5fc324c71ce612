#pragma once
// The meshing attributes of feature points and polygons that the meshing
// coverage keeps beyond the parameter records of MeshParameterGetter: the
// refine attributes of a point and the size-function options of a polygon.
// The meshing coverage installs its getters; until then every object
// answers none.

#include <functional>

#include "interp/base/EInterpolate.h"  // the size options hold one by value

namespace uvo {
class coveragerec;
struct fpointrec;
struct fpolyrec;
}  // namespace uvo

namespace uvo::meshing {

// Meshing attributes of a feature point or node.
struct MeshPointAttributes {
  int nodeOption = 0;       // 0 Split, 1 Merge, 2 Degenerate Edge
  double refineSize = 0.0;  // size of the refine triangle or hexagon
  bool refine = false;      // the point is a refine point
  bool createNode = false;  // a node at the point (hexagon instead of triangle)
};

// Size-function options of a polygon (meshing type 3).
struct MeshSizeOptions {
  EInterpolate interpolation{3};  // size dataset, its scatter set and time step
  bool limitSizes = false;        // clamp the size range to [minSize, maxSize]
  double minSize = 0.0;
  double maxSize = 0.0;
};

using MeshPointAttributesGetter = std::function<MeshPointAttributes*(coveragerec*, fpointrec*)>;
using MeshSizeOptionsGetter = std::function<MeshSizeOptions*(coveragerec*, fpolyrec*)>;

// Installs the getters; an empty function restores the default (none).
void meshSetPointAttributesGetter(MeshPointAttributesGetter getter);
void meshSetSizeOptionsGetter(MeshSizeOptionsGetter getter);

// The point's attributes, or null (no getter, null point, or not a point of
// a meshing coverage).
MeshPointAttributes* meshPointAttributes(fpointrec* point);
// The polygon's size options, or null.
MeshSizeOptions* meshPolySizeOptions(fpolyrec* polygon);

}  // namespace uvo::meshing
