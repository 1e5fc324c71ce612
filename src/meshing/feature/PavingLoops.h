#pragma once
// Paving of one feature polygon: the loops of the polygon and its interior
// features, the element size field, the removal of triangles outside the
// polygon and the relaxation of the paved mesh. Everything works on one
// process-wide paving state, reset by the pipeline for each polygon.

#include <cstdint>
#include <functional>
#include <vector>

#include "geom/primitives/Pt3.h"  // feature points are kept by value

struct meshrec;
struct elementrec;
struct noderec;
struct nodestringrec;
struct NodeStringList;
struct ElementList;

namespace uvo {
struct fpointrec;
struct farcrec;
struct fpolyrec;
}  // namespace uvo

// One vertex of a paving loop; `weight` is scratch written by myiSizeAtPoint.
struct PavingVertex {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double size = 0.0;
  double weight = 0.0;
};

struct PavingPoly {
  std::vector<PavingVertex> pts;  // a closed loop repeats its first vertex last
  int count = 0;                  // == pts.size()
  std::uint8_t interiorFeature = 0;  // sliver around an interior breakline: guides paving only
  std::uint8_t refine = 0;           // triangle or hexagon around a refine point
  std::vector<uvo::Pt3d> featurePts;      // an interior feature's own points
  int featureCount = 0;              // set on a sliver loop
  double refineX = 0.0;
  double refineY = 0.0;
  double refineZ = 0.0;
  PavingPoly* next = nullptr;
  nodestringrec* nodestring = nullptr;  // made later by the pipeline; not owned
};

// What the meshing attributes say of a refine point.
struct PavingRefinePoint {
  double size = 0.0;
  bool nodeAtPoint = false;  // hexagon around a node at the point, else a triangle
};

// The size-function options of a polygon paved with a size dataset.
struct PavingSizeFunction {
  int valueSetCount = 0;  // value sets of the named size dataset; 0 when none
  double dataMin = 0.0;
  double dataMax = 0.0;
  bool limitSizes = false;
  double limitMin = 0.0;
  double limitMax = 0.0;
};

// The parts of the working coverage and of other subsystems that paving
// reads. Each empty member answers its neutral default.
struct PavingHooks {
  // Arcs of the working coverage in coverage order (default: none).
  std::function<std::vector<uvo::farcrec*>()> coverageArcs;
  // Nodes and free points of the working coverage in coverage order (default: none).
  std::function<std::vector<uvo::fpointrec*>()> coveragePoints;
  // True when the arc lacks a polygon on one of its sides (default: both
  // side polygons looked up in the arc record).
  std::function<bool(uvo::farcrec*)> arcLacksPolygon;
  // 1 when the arc lies inside the polygon (default: a test of the arc's
  // points against the polygon's loops).
  std::function<int(uvo::farcrec*, uvo::fpolyrec*)> arcInPolygon;
  // True and the settings when the point is a refine point (default: none is).
  std::function<bool(uvo::fpointrec*, PavingRefinePoint&)> refinePoint;
  // True and the options when the polygon has size-function options (default: none).
  std::function<bool(uvo::fpolyrec*, PavingSizeFunction&)> sizeFunction;
  // One relaxer pass over the movable nodes; true when the pass converged
  // (default: area-weighted smoothing that never folds an element).
  std::function<bool(meshrec&, const std::vector<noderec*>& movable, int iterations,
                     bool sizeAware, int passNumber, int option)>
      relaxPass;
  // The relaxer's clean-up pass (default: nothing).
  std::function<void(meshrec&)> relaxCleanup;
  // Delaunay swaps until none is left or Escape (default: the mesh core's
  // swap pass over every element).
  std::function<void(meshrec&)> swapEdgesPass;
  // True when triangles are merged into quadrilaterals after meshing (default: false).
  std::function<bool()> mergeTrianglesAfterMeshing;
  // Merges all triangles of the mesh into quadrilaterals (default: the mesh
  // core's merge at the element options' merge angle).
  std::function<void(meshrec&)> mergeTriangles;
  // Refreshes the preview of the mesh when one is shown (default: nothing).
  std::function<void(meshrec&)> updatePreview;
};
PavingHooks& myiPavingHooks();

struct PavingState {
  PavingPoly* boundaryLoops = nullptr;     // outer, holes, slivers, refine loops
  PavingPoly* interiorFeatures = nullptr;  // open polylines inside the polygon
  int meshingType = 0;  // 2 sizes from the vertex spacing, 3 from a size dataset
  double minSize = 0.0;
  double maxSize = 0.0;
  double bias = 0.0;  // 0.0 to 1.0
  // Interpolates the size dataset at (x, y); empty when there is none.
  std::function<bool(double x, double y, double& value)> sizeInterpolator;
  uvo::fpolyrec* polygon = nullptr;
  meshrec* mesh = nullptr;  // the scratch mesh of the meshing state
  double nodeTolerance = 0.1;  // mesh node tolerance in display units
};
PavingState& myiPavingState();

// Frees both loop lists and clears their heads.
void myiFreePavingPolys();

// A new loop of `count` x, y, z points, appended to the boundary list when
// closed (count + 1 vertices, the first repeated) or to the interior-feature
// list when open. Null after a failed allocation (reported).
PavingPoly* myiNewPoly(int count, const uvo::Pt3d* points, bool open);

// Builds the loops of the polygon, its interior features and refine points.
bool myiBuildPavingPolys(uvo::fpolyrec* polygon);

// Element size wanted at (x, y).
double myiSizeAtPoint(double x, double y);

// Vertex sizes and size range from the vertex spacing (meshing type 2).
void myiSizesFromSpacing();

// Size range for meshing type 3; true when set.
bool myiSizeFunctionRange(uvo::fpolyrec* polygon);

// Deletes the elements of the scratch mesh outside the boundary nodestrings;
// false only when the neighbour marking fails.
bool myiDeleteOutsideElements(const NodeStringList* boundary);

// Relaxes the scratch mesh; false when Escape ended it.
bool myiRelaxMesh(const NodeStringList* breaklines, const NodeStringList* boundary, int option);

namespace uvo {
// Spreads the inside/outside marks from boundary elements to all elements.
bool myiMarkNeighbors(ElementList* elements);
}  // namespace uvo
