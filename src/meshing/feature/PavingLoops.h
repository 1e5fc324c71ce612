#pragma once
// Paving of one feature polygon: the loops of the polygon and its interior
// features, the element size field, the removal of triangles outside the
// polygon and the relaxation of the paved mesh. Everything works on the
// paving state of the open paving run (PavingRun.h); the pipeline opens a
// run for each polygon.

#include <cstdint>
#include <functional>
#include <memory>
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

class PavingSizeTree;

// One vertex of a paving loop; `weight` is scratch written by myiSizeAtPoint
// when it sums over the vertices one by one (fewer than
// kPavingSizeTreeMinimum vertices).
struct PavingVertex {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double size = 0.0;
  double weight = 0.0;
};

struct PavingPoly {
  std::vector<PavingVertex> pts;      // a closed loop repeats its first vertex last
  int count = 0;                      // == pts.size()
  std::uint8_t interiorFeature = 0;   // sliver around an interior breakline: guides paving only
  std::uint8_t refine = 0;            // triangle or hexagon around a refine point
  std::vector<uvo::Pt3d> featurePts;  // an interior feature's own points
  int featureCount = 0;               // set on a sliver loop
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

// The refine settings of a point from its meshing attributes; false when
// it is not a refine point (or has no attributes).
bool myiRefinePoint(uvo::fpointrec* point, PavingRefinePoint& refine);

// The size-function options of a polygon from its size options: one value
// set and the data range of the size dataset, and the polygon's size
// limits. False when the polygon has no size options or no size dataset.
bool myiPolygonSizeFunction(uvo::fpolyrec* polygon, PavingSizeFunction& function);

// One relaxer pass over the movable nodes; true when the pass converged.
using PavingRelaxPass =
    std::function<bool(meshrec&, const std::vector<noderec*>& movable, int iterations,
                       bool sizeAware, int passNumber, int option)>;

struct PavingState {
  PavingPoly* boundaryLoops = nullptr;     // outer, holes, slivers, refine loops
  PavingPoly* interiorFeatures = nullptr;  // open polylines inside the polygon
  int meshingType = 0;                     // 2 sizes from the vertex spacing, 3 from a size dataset
  double minSize = 0.0;
  double maxSize = 0.0;
  double bias = 0.0;  // 0.0 to 1.0
  // Interpolates the size dataset at (x, y); empty when there is none.
  std::function<bool(double x, double y, double& value)> sizeInterpolator;
  uvo::fpolyrec* polygon = nullptr;
  meshrec* mesh = nullptr;     // the scratch mesh of the meshing state
  double nodeTolerance = 0.1;  // mesh node tolerance in display units
  // The vertices' sizes as a search tree (meshing type 2 with many
  // vertices), made on the first size asked for; dropped when loops are
  // added or freed or their sizes set again.
  std::shared_ptr<const PavingSizeTree> sizeTree;
  double sizeTreeMin = 0.0;   // minSize the tree was made with
  double sizeTreeBias = 0.0;  // bias the tree was made with
};

// From this many loop vertices on, myiSizeAtPoint (meshing type 2) takes far
// vertices in clusters instead of one by one.
constexpr int kPavingSizeTreeMinimum = 256;
// The paving state of the open run.
PavingState& myiPavingState();

// Frees both loop lists and clears their heads.
void myiFreePavingPolys();

// A new loop of `count` x, y, z points, appended to the boundary list when
// closed (count + 1 vertices, the first repeated) or to the interior-feature
// list when open. Null after a failed allocation (reported).
PavingPoly* myiNewPoly(int count, const uvo::Pt3d* points, bool open);

// Builds the loops of the polygon, its interior features and refine points.
bool myiBuildPavingPolys(uvo::fpolyrec* polygon);

// Element size wanted at (x, y). Meshing type 2: the mean of the loop
// vertices' sizes weighted by ((size - min) * bias + min) / distance^2
// (five times that for refine loops; a vertex closer than 1e-7 of the loops'
// extent gets 1e11 for the distance term); with many vertices the far ones
// count in clusters (PavingSizeTree).
double myiSizeAtPoint(double x, double y);

// Vertex sizes and size range from the vertex spacing (meshing type 2).
void myiSizesFromSpacing();

// Size range for meshing type 3; true when set.
bool myiSizeFunctionRange(uvo::fpolyrec* polygon);

// Deletes the elements of the scratch mesh outside the boundary nodestrings;
// false only when the neighbour marking fails.
bool myiDeleteOutsideElements(const NodeStringList* boundary);

// Relaxes the scratch mesh; false when Escape ended it. The passes are
// area-weighted smoothing that never folds an element, or `pass` when given.
bool myiRelaxMesh(const NodeStringList* breaklines, const NodeStringList* boundary, int option);
bool myiRelaxMesh(const NodeStringList* breaklines, const NodeStringList* boundary, int option,
                  const PavingRelaxPass& pass);

// The same steps on a given paving state: the entry functions above work on
// the state of the open run and pass it here; a run passes its own state.
void myiFreePavingPolys(PavingState& st);
PavingPoly* myiNewPoly(PavingState& st, int count, const uvo::Pt3d* points, bool open);
bool myiBuildPavingPolys(PavingState& st, uvo::fpolyrec* polygon);
double myiSizeAtPoint(PavingState& st, double x, double y);
void myiSizesFromSpacing(PavingState& st);
bool myiSizeFunctionRange(PavingState& st, uvo::fpolyrec* polygon);
bool myiDeleteOutsideElements(PavingState& st, const NodeStringList* boundary);
bool myiRelaxMesh(PavingState& st, const NodeStringList* breaklines, const NodeStringList* boundary,
                  int option, const PavingRelaxPass& pass);

namespace uvo {
// Spreads the inside/outside marks from boundary elements to all elements.
bool myiMarkNeighbors(ElementList* elements);
}  // namespace uvo
