#pragma once
// Meshes one polygon of a meshing job: as a patch when it names patch
// corners, else by paving plus its refine points, then Delaunay
// triangulation, forced boundaries, removal of the triangles outside it and
// in its holes, relaxation and a second clean-up; z from the polygon's
// elevation function when it has one.

#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"  // meshes are vectors of points

namespace uvo {

class MeMeshingInput;
class Observer;

class MePolyMesher {
 public:
  static BSHP<MePolyMesher> Create();

  virtual ~MePolyMesher();
  // Meshes `a_input.m_polygons[a_polyIdx]`. On success exactly one of
  // `a_triangles` (three point indices per triangle) and `a_cells` (a cell
  // stream) is filled. On failure the outputs are untouched and the reason
  // is in the program log.
  virtual bool MeshPolygon(const MeMeshingInput& a_input, int a_polyIdx,
                           std::vector<Pt3d>& a_points, std::vector<int>& a_triangles,
                           std::vector<int>& a_cells) = 0;
  virtual void SetObserver(BSHP<Observer> a_observer) = 0;
  // The refine points the last polygon took in: its mesh nodes first.
  virtual void RefinePtsTakenIn(std::vector<Pt3d>& a_refinePts) = 0;

 protected:
  MePolyMesher() = default;
};

}  // namespace uvo
