#include "meshing/feature/ArcRedistribution.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "features/base/ArcVertexRedistribution.h"
#include "geom/primitives/geoms.h"
#include "geom/records/FeatureRecords.h"
#include "geom/records/ScatterRecords.h"
#include "meshing/Services.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshParamsHook.h"
#include "meshing/feature/PavingDriver.h"
#include "meshing/feature/PavingFronts.h"
#include "meshing/feature/PavingLoops.h"
#include "meshing/feature/PavingRun.h"
#include "meshing/feature/WorkingCoverage.h"

using uvo::farcrec;
using uvo::fpolyrec;
using uvo::Pt3d;

namespace {

const uvo::meshing::Services& Services() { return uvo::meshing::CurrentServices(); }

std::vector<fpolyrec*> Polygons() { return myiCoveragePolygons(); }

std::vector<farcrec*> Arcs() { return myiCoverageArcs(); }

uvo::meshing::MeshPolyParameters* PolyParams(fpolyrec* polygon) {
  return polygon ? meshGetParameterGetter().PolyParameters(polygon->coverage, polygon) : nullptr;
}

int MeshingType(fpolyrec* polygon) {
  uvo::meshing::MeshPolyParameters* p = PolyParams(polygon);
  return p ? p->meshingType : 0;
}

// The arcs of one loop of a polygon, in loop order.
std::vector<farcrec*> LoopArcs(const farcsiderec* first) {
  std::vector<farcrec*> arcs;
  for (const farcsiderec* cell = first; cell; cell = cell->next) {
    if (cell->arc) arcs.push_back(cell->arc);
    if (cell->next == first) break;
  }
  return arcs;
}

std::vector<farcrec*> OuterArcs(const fpolyrec* polygon) { return LoopArcs(polygon->outer); }

std::vector<std::vector<farcrec*>> HoleArcs(const fpolyrec* polygon) {
  std::vector<std::vector<farcrec*>> holes;
  for (const fpolyholerec* h = polygon->holes; h; h = h->next) holes.push_back(LoopArcs(h->loop));
  return holes;
}

bool ShowProgress() { return Services().generator->ShowsProgress(); }

void Prompt(const char* text) { Services().prompt->Prompt(text); }

std::string ProgressText(int current, int total) {
  char text[64];
  std::snprintf(text, sizeof(text), "Redistributing polygon %d of %d.", current, total);
  return text;
}

// Makes the polygon's type and size source the current ones of the paving.
void MakeCurrent(PavingState& state, fpolyrec* polygon) {
  state.meshingType = MeshingType(polygon);
  state.polygon = polygon;
  // Sizes come from the polygon's own size options, not from the size field
  // of a polygon paved before.
  state.sizeInterpolator = nullptr;
  if (uvo::meshing::MeshSizeOptions* options = uvo::meshing::meshPolySizeOptions(polygon)) {
    if (std::shared_ptr<scatterrec> scatter = options->interpolation.GetSourceScatter())
      uvo::geoSetSearchTargetMesh(&scatter->vertices, &scatter->triangles);
  }
}

}  // namespace

fpolyrec* myiAveragingNeighbour(fpolyrec* polygon, farcrec* arc) {
  if (!polygon || !arc) return nullptr;
  fpolyrec* candidate = nullptr;
  for (const farcsiderec& side : arc->sides) {
    if (side.polygon && side.polygon != polygon && side.polygon->id != 0) {
      candidate = side.polygon;
      break;
    }
  }
  if (!candidate || MeshingType(candidate) != 3) return nullptr;
  uvo::meshing::MeshSizeOptions* mine = uvo::meshing::meshPolySizeOptions(polygon);
  uvo::meshing::MeshSizeOptions* theirs = uvo::meshing::meshPolySizeOptions(candidate);
  if (!mine || !theirs) return nullptr;
  const bool datasetDiffers =
      mine->interpolation.GetSourceDataset() != theirs->interpolation.GetSourceDataset();
  const bool scatterDiffers =
      mine->interpolation.GetSourceScatter() != theirs->interpolation.GetSourceScatter();
  return datasetDiffers && scatterDiffers ? candidate : nullptr;
}

bool myiCheckRedistributedPolygons() {
  for (fpolyrec* polygon : Polygons()) {
    if (!polygon || !polygon->outer) continue;
    std::vector<farcrec*> arcs = OuterArcs(polygon);
    for (const std::vector<farcrec*>& hole : HoleArcs(polygon))
      arcs.insert(arcs.end(), hole.begin(), hole.end());
    int n = 0;
    for (farcrec* arc : arcs) {
      int index = 0;
      for (const fvertexrec* v = arc->vertices; v; v = v->next, ++index) {
        const bool deleted = Services().vertexState->VertexDeleted(arc, index);
        if (!deleted) ++n;
      }
      if (uvo::meshing::MeshArcParameters* p =
              meshGetParameterGetter().ArcParameters(arc->coverage, arc))
        p->pointCount = n + 2;
    }
    if ((arcs.size() == 1 && n == 1) || (arcs.size() == 2 && n == 0)) return false;
  }
  return true;
}

bool myiRedistributePolygonArcs(void* interp) {
  PavingState& state = myiPavingState();
  const bool progress = ShowProgress();
  if (progress) Prompt("Preparing to redistribute arcs...");

  std::vector<fpolyrec*> flagged;
  int total = 0;
  for (fpolyrec* polygon : Polygons()) {
    uvo::meshing::MeshPolyParameters* params = PolyParams(polygon);
    if (!params) continue;
    const bool marked = Services().generator->MarkedForMeshing(polygon);
    if (!marked || params->meshingType != 3) continue;
    uvo::meshing::MeshSizeOptions* options = uvo::meshing::meshPolySizeOptions(polygon);
    if (!options || !options->interpolation.GetSourceScatter()) {
      Prompt(nullptr);
      return false;
    }
    flagged.push_back(polygon);
    for (farcrec* arc : OuterArcs(polygon)) myiSetArcFlags(arc, redistWaiting);
    for (const std::vector<farcrec*>& hole : HoleArcs(polygon))
      for (farcrec* arc : hole) myiSetArcFlags(arc, redistWaiting);
    total += 1 + static_cast<int>(HoleArcs(polygon).size());
  }

  bool ok = true;
  if (total > 0) {
    int current = 1;
    uvo::meshing::ProgressService& bar = *Services().progress;
    bar.Begin(ProgressText(current, total));
    auto advance = [&]() {
      ++current;
      bar.SetMessage(ProgressText(std::min(current, total), total));
      bar.SetPosition(static_cast<double>(current - 1) / total);
    };
    auto respace = [&](farcrec* arc, fpolyrec* polygon, fpolyrec* neighbour) {
      return myiRedistributeArc(state, arc, polygon, neighbour, interp);
    };
    for (fpolyrec* polygon : flagged) {
      if (MeshingType(polygon) == 3) Services().sizeSource->CheckSizeSource(polygon);
      MakeCurrent(state, polygon);
      for (farcrec* arc : OuterArcs(polygon)) {
        if (myiArcFlags(arc) != redistWaiting) continue;
        fpolyrec* neighbour = myiAveragingNeighbour(polygon, arc);
        ok = respace(arc, polygon, neighbour);
        if (neighbour) MakeCurrent(state, polygon);
        if (!ok) break;
        myiSetArcFlags(arc, redistDone);
      }
      if (ok) {
        for (const std::vector<farcrec*>& hole : HoleArcs(polygon)) {
          for (farcrec* arc : hole) {
            if (myiArcFlags(arc) != redistWaiting) continue;
            if (!(ok = respace(arc, polygon, nullptr))) break;
            myiSetArcFlags(arc, redistDone);
          }
          if (!ok) break;
          advance();
        }
      }
      if (ok) {
        // Interior features of the polygon.
        for (farcrec* arc : Arcs()) {
          if (arc->sides[0].polygon || arc->sides[1].polygon) continue;
          if (myiArcInPolygon(arc, polygon) != 1) continue;
          myiSetArcFlags(arc, redistWaiting);
          if (!(ok = respace(arc, polygon, nullptr))) break;
          myiSetArcFlags(arc, redistDone);
        }
      }
      if (!ok) break;
      advance();
    }
    bar.SetMessage(ProgressText(total, total));
    bar.SetPosition(1.0);
    bar.End();
  }
  if (ok) ok = myiCheckRedistributedPolygons();
  if (progress) Prompt(nullptr);
  return ok;
}

uvo::coveragerec* myiPaveOut(uvo::coveragerec* coverage, bool deleteOriginals, bool makeCopy,
                             bool respaceNewArcs, const std::string& name) {
  uvo::meshing::ProgressService& bar = *Services().progress;
  bar.Begin("Offsetting selected feature polygon arcs.");
  if (makeCopy) {
    if (uvo::coveragerec* copy = myiCopyCoverage(coverage, name)) coverage = copy;
  }
  uvo::feSetActiveCoverage(coverage, false);
  for (uvo::fpointrec* p : myiCoveragePoints())
    if (p && p->node) p->z = 0.0;
  myiRelinkUnflaggedNodes(coverage);
  PavingRun& run = myiPavingRun();
  myiResetFrontFlags(run, true);

  for (fpolyrec* polygon : Polygons()) {
    if (!polygon || !polygon->outer) continue;
    std::vector<std::vector<Pt3d>> loops;
    uvo::feGetPolygonLoops(polygon, loops);
    for (std::size_t i = 0; i < loops.size(); ++i) {
      std::vector<Pt3d>& loop = loops[i];
      if (loop.size() < 3) continue;
      const double area = uvo::gmPolygonArea(loop.data(), loop.size());
      // Outer loops counter-clockwise, holes clockwise, so that the outer
      // boundaries move out and the holes shrink.
      if ((i == 0 && area < 0.0) || (i > 0 && area > 0.0)) std::reverse(loop.begin(), loop.end());
      myiOffsetLoop(run, loop, i == 0 ? frontInner : frontOuter);
    }
  }

  if (deleteOriginals) {
    for (farcrec* arc : Arcs()) {
      if (!(myiArcFlags(arc) & (frontPolygonArc | frontDelete | frontDead))) continue;
      myiSetArcFlags(arc, 0);
      uvo::feDeleteArc(uvo::feActiveCoverage(), arc, false);
    }
  }
  if (respaceNewArcs) {
    for (farcrec* arc : Arcs()) {
      const int f = myiArcFlags(arc);
      if (!(f & (frontOuter | frontInner)) || (f & (frontPolygonArc | frontDead))) continue;
      int vertices = 0;
      for (const fvertexrec* v = arc->vertices; v; v = v->next) ++vertices;
      uvo::feRedistributeArcVertices(arc, vertices + 1);
    }
  }
  Services().commands->RefreshToolAvailability(1);
  bar.End();
  return coverage;
}
