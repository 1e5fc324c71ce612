#pragma once
// Entry of the meshing engine: validates a meshing job, meshes its polygons
// one after the other and merges their meshes into one point list and one
// cell stream, in which a point shared by two polygons (same exact x and y)
// occurs once.

#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"  // meshes are vectors of points

namespace uvo {

class MeMeshingInput;
class Observer;

class MeMultiPolyMesher {
 public:
  static BSHP<MeMultiPolyMesher> Create();

  // True: `a_points` and `a_cells` (pass them empty) receive the merged mesh.
  // False: the input was refused or a polygon failed; the reason is in the
  // program log and the outputs are untouched.
  virtual bool MeshPolygons(const MeMeshingInput& a_input, std::vector<Pt3d>& a_points,
                            std::vector<int>& a_cells) = 0;
  // Kept for later runs; empty removes it.
  virtual void SetObserver(BSHP<Observer> a_observer) = 0;
  virtual ~MeMultiPolyMesher();

 protected:
  MeMultiPolyMesher() = default;
};

}  // namespace uvo
