#pragma once
// The meshing parameters that a meshing coverage keeps for its nodes, arcs
// and polygons, reached through one process-wide getter. The meshing
// coverage installs its own getter; until then the null getter answers none
// for every object.

#include <memory>

namespace uvo {
class coveragerec;
struct fpointrec;
struct farcrec;
struct fpolyrec;
}  // namespace uvo

namespace uvo::meshing {

// How a node splits a polygon boundary into patch sides.
enum MeshNodeOption : int { nodeSplit = 0, nodeMerge = 1, nodeDegenerateEdge = 2 };

struct MeshNodeParameters {
  int nodeOption = nodeSplit;
};

// The node options one polygon beside an arc keeps for the arc's two ends,
// so that a node shared by two polygons may play a different role in each.
struct MeshArcSideParameters {
  fpolyrec* polygon = nullptr;
  int nodeOption[2] = {nodeSplit, nodeSplit};  // [0] first end, [1] last end
};

struct MeshArcParameters {
  int pointCount = 0;
  MeshArcSideParameters sides[2];
};

// Meshing type: 0 none, 1 patch, 2 paving, 3 paving with sizes from a size
// dataset.
struct MeshPolyParameters {
  int meshingType = 0;
  double bias = 0.0;  // 0.0 to 1.0
};

class MeshParameterGetter {
 public:
  virtual ~MeshParameterGetter() = default;
  // Each gives the object's record, or null for an object that does not
  // belong to a meshing coverage.
  virtual MeshNodeParameters* NodeParameters(coveragerec* coverage, fpointrec* node) = 0;
  virtual MeshArcParameters* ArcParameters(coveragerec* coverage, farcrec* arc) = 0;
  virtual MeshPolyParameters* PolyParameters(coveragerec* coverage, fpolyrec* polygon) = 0;
};

// The getter that answers none for every object.
class GetParametersNull : public MeshParameterGetter {
 public:
  MeshNodeParameters* NodeParameters(coveragerec*, fpointrec*) override { return nullptr; }
  MeshArcParameters* ArcParameters(coveragerec*, farcrec*) override { return nullptr; }
  MeshPolyParameters* PolyParameters(coveragerec*, fpolyrec*) override { return nullptr; }
};

}  // namespace uvo::meshing

// The current getter: the parameters member of the meshing services
// (meshing/Services.h), the null getter until one is installed.
uvo::meshing::MeshParameterGetter& meshGetParameterGetter();
// Installs a getter as that member; null restores the null getter. Answers
// the one before (not owned when it was installed another way).
std::shared_ptr<uvo::meshing::MeshParameterGetter> meshSetParameterGetter(
    std::shared_ptr<uvo::meshing::MeshParameterGetter> getter);

// Copies the node options between the polygon's arcs (their entries for the
// polygon's side) and the nodes at their ends: with `toArcs` the arcs take
// the nodes' options, otherwise the nodes take the arcs'.
void meshSyncNodeOptions(uvo::fpolyrec* polygon, bool toArcs);

// After copying the polygon's node options into its nodes: the number of
// outer arcs plus the "Degenerate Edge" nodes minus the "Merge" nodes (each
// node counted once).
int meshPatchSideCount(uvo::fpolyrec* polygon);
