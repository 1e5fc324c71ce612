#pragma once
// The state of one paving run: the paving state of the polygon being meshed
// (loops, sizes, scratch mesh), the density polygons of the driver, the
// user arcs of the working coverage, and the nodes where the cleaning cut an
// arc that is not a front. The front flag words live on the arcs themselves
// (farcrec::frontFlags). The pipeline opens a run for each polygon it meshes
// (PavingRunScope); the paving entry functions look up the run that is open,
// or a standing run when none is (the arc respacing before meshing, and
// direct calls), once, and hand it down to every step.

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "meshing/feature/PavingDriver.h"  // DensityPoly is held by value
#include "meshing/feature/PavingLoops.h"   // PavingState is held by value

namespace uvo {
class coveragerec;
}
class PavingLoopLocator;

// An arc told apart by coverage and id: ids are never given twice in a
// coverage, while a deleted arc's address may come back for a new arc.
struct PavingArcKey {
  const uvo::coveragerec* coverage = nullptr;
  int id = 0;
  bool operator==(const PavingArcKey&) const = default;
};

struct PavingArcKeyHash {
  std::size_t operator()(const PavingArcKey& k) const {
    return std::hash<const void*>()(k.coverage) ^
           (std::hash<int>()(k.id) * static_cast<std::size_t>(0x9e3779b97f4a7c15ULL));
  }
};

struct PavingRun {
  PavingState state;
  std::vector<DensityPoly> densityPolys;
  // The user arcs with their flag words from before the run.
  std::unordered_map<PavingArcKey, int, PavingArcKeyHash> userArcs;
  std::vector<uvo::fpointrec*> splitNodes;
  // The loops of the polygon being paved (the outer loop, then the holes):
  // no row point is made outside them. Empty outside myiPaveInterior.
  std::vector<std::vector<uvo::Pt3d>> polygonLoops;
  // The same loops sorted for point tests; null outside myiPaveInterior.
  std::shared_ptr<const PavingLoopLocator> loopLocator;
  // myiPavingTolerance of the polygon being paved; 0 outside myiPaveInterior.
  double tolerance = 0.0;
  // The working coverage was cleaned as a whole and nothing in it has moved
  // since: a new front needs cleaning only where it lies.
  bool frontsClean = false;

  PavingRun() = default;
  ~PavingRun();  // frees the loop lists of the state
  PavingRun(const PavingRun&) = delete;
  PavingRun& operator=(const PavingRun&) = delete;
};

// The open run (the standing run when none is open).
PavingRun& myiPavingRun();

// Opens a fresh run for its lifetime; the run open before comes back after.
class PavingRunScope {
 public:
  PavingRunScope();
  ~PavingRunScope();
  PavingRunScope(const PavingRunScope&) = delete;
  PavingRunScope& operator=(const PavingRunScope&) = delete;
  PavingRun& Run() { return m_run; }

 private:
  PavingRun m_run;
  PavingRun* m_previous;
};
