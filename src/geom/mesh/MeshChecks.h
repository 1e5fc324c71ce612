#pragma once
// Validity and quality checks of a polygon mesh given as points and a cell
// stream (type and point count, then the point indices, per cell: 5 3 for a
// triangle, 9 4 for a quadrilateral). A mesh is valid when its cells are
// well formed and counter-clockwise with every corner turning left (no
// inverted or flat cell), no directed edge is used twice (no overlapping
// cells), no two nodes coincide, every node lies inside or on one of the
// polygons and outside their holes, every cell centre lies inside a polygon
// and outside its holes, every mesh boundary edge lies on a polygon ring,
// every ring vertex is a node, and the cells cover exactly the polygons'
// area (with the rest: no overlap and no gap). Meant for debug runs and
// tests: the checks cost about as much as building the mesh.

#include <cstddef>
#include <string>
#include <vector>

#include "geom/primitives/Pt3.h"  // regions hold their rings by value

namespace uvo {

// One polygon region: a clockwise outer ring and counter-clockwise holes,
// first points not repeated.
struct MeRegion {
  std::vector<Pt3d> outer;
  std::vector<std::vector<Pt3d>> holes;
};

struct MeValidity {
  bool valid = true;
  std::string problem;  // the first problem found; empty when valid
};

struct MeQuality {
  std::size_t cells = 0;
  double minAngle = 0.0;      // degrees, smallest angle of any triangle
  double meanMinAngle = 0.0;  // degrees, mean of each triangle's smallest angle
  double shareBelow30 = 0.0;  // fraction of triangles with an angle under 30 degrees
};

// Converts three indices per triangle into a cell stream.
std::vector<int> meTrianglesToCells(const std::vector<int>& a_tris);

// Cell codes of a cell stream (type, point count, point indices, ...), those
// of the unstructured grid.
inline constexpr int kStreamCellTriangle = 5;
inline constexpr int kStreamCellQuad = 9;

// Splits a cell stream into point-index lists; false with a message on a
// malformed stream (unknown cell, truncated cell, index out of range, a
// point repeated in a cell).
bool meCellsFromStream(const std::vector<int>& a_stream, std::size_t a_nPts,
                       std::vector<std::vector<int>>& a_cells, std::string& a_problem);

// Checks a mesh (points and cell stream) against the regions it should fill;
// the first problem found is named.
MeValidity meCheckMesh(const std::vector<Pt3d>& a_pts, const std::vector<int>& a_cellStream,
                       const std::vector<MeRegion>& a_regions);

// Angle statistics of the triangles of a cell stream (quadrilaterals are
// counted in `cells` only).
MeQuality meMeshQuality(const std::vector<Pt3d>& a_pts, const std::vector<int>& a_cellStream);

}  // namespace uvo
