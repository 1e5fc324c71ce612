#include "meshing/feature/ArcRedistribution.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "features/base/ArcVertexRedistribution.h"
#include "geom/primitives/geoms.h"
#include "geom/records/FeatureRecords.h"
#include "geom/records/ScatterRecords.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshParamsHook.h"
#include "meshing/feature/PavingDriver.h"
#include "meshing/feature/PavingFronts.h"
#include "meshing/feature/PavingLoops.h"

using uvo::farcrec;
using uvo::fpolyrec;
using uvo::Pt3d;

namespace {

ArcRedistributionHooks& Hooks() { return myiArcRedistributionHooks(); }

std::vector<fpolyrec*> Polygons() {
  return Hooks().coveragePolygons ? Hooks().coveragePolygons() : std::vector<fpolyrec*>();
}

std::vector<farcrec*> Arcs() {
  auto& hook = myiPavingHooks().coverageArcs;
  return hook ? hook() : std::vector<farcrec*>();
}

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

bool ShowProgress() { return Hooks().showProgress && Hooks().showProgress(); }

void Prompt(const char* text) {
  if (Hooks().prompt) Hooks().prompt(text);
}

std::string ProgressText(int current, int total) {
  char text[64];
  std::snprintf(text, sizeof(text), "Redistributing polygon %d of %d.", current, total);
  return text;
}

// Default arc-in-polygon test: every point of the arc strictly inside the
// polygon's outer loop and outside its holes.
int ArcInPolygon(farcrec* arc, fpolyrec* polygon) {
  if (Hooks().arcInPolygon) return Hooks().arcInPolygon(arc, polygon);
  std::vector<std::vector<Pt3d>> loops;
  uvo::feGetPolygonLoops(polygon, loops);
  if (loops.empty()) return 0;
  std::vector<Pt3d> pts;
  uvo::feGetArcPoints(arc, pts);
  for (const Pt3d& p : pts) {
    if (uvo::gmPointInPolygonDefaultTol(loops[0], p) != 1) return 0;
    for (std::size_t h = 1; h < loops.size(); ++h)
      if (uvo::gmPointInPolygonDefaultTol(loops[h], p) != -1) return 0;
  }
  return pts.empty() ? 0 : 1;
}

// Makes the polygon's type and size source the current ones of the paving.
void MakeCurrent(fpolyrec* polygon) {
  myiPavingState().meshingType = MeshingType(polygon);
  myiPavingState().polygon = polygon;
  if (uvo::meshing::MeshSizeOptions* options = uvo::meshing::meshPolySizeOptions(polygon)) {
    if (std::shared_ptr<scatterrec> scatter = options->interpolation.GetSourceScatter())
      uvo::geoSetSearchTargetMesh(&scatter->vertices, &scatter->triangles);
  }
}

}  // namespace

ArcRedistributionHooks& myiArcRedistributionHooks() {
  static ArcRedistributionHooks hooks;
  return hooks;
}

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
        const bool deleted = Hooks().vertexDeleted && Hooks().vertexDeleted(arc, index);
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
  const bool progress = ShowProgress();
  if (progress) Prompt("Preparing to redistribute arcs...");

  std::vector<fpolyrec*> flagged;
  int total = 0;
  for (fpolyrec* polygon : Polygons()) {
    uvo::meshing::MeshPolyParameters* params = PolyParams(polygon);
    if (!params) continue;
    const bool marked = !Hooks().markedForMeshing || Hooks().markedForMeshing(polygon);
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
    if (Hooks().progressOpen) Hooks().progressOpen(ProgressText(current, total));
    auto advance = [&]() {
      ++current;
      if (Hooks().progressSet)
        Hooks().progressSet(ProgressText(std::min(current, total), total),
                            static_cast<double>(current - 1) / total);
    };
    auto respace = [&](farcrec* arc, fpolyrec* polygon, fpolyrec* neighbour) {
      return myiRedistributeArc(arc, polygon, neighbour, interp);
    };
    for (fpolyrec* polygon : flagged) {
      if (MeshingType(polygon) == 3 && Hooks().checkSizeSource) Hooks().checkSizeSource(polygon);
      MakeCurrent(polygon);
      for (farcrec* arc : OuterArcs(polygon)) {
        if (myiArcFlags(arc) != redistWaiting) continue;
        fpolyrec* neighbour = myiAveragingNeighbour(polygon, arc);
        ok = respace(arc, polygon, neighbour);
        if (neighbour) MakeCurrent(polygon);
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
          if (ArcInPolygon(arc, polygon) != 1) continue;
          myiSetArcFlags(arc, redistWaiting);
          if (!(ok = respace(arc, polygon, nullptr))) break;
          myiSetArcFlags(arc, redistDone);
        }
      }
      if (!ok) break;
      advance();
    }
    if (Hooks().progressSet) Hooks().progressSet(ProgressText(total, total), 1.0);
    if (Hooks().progressClose) Hooks().progressClose();
  }
  if (ok) ok = myiCheckRedistributedPolygons();
  if (progress) Prompt(nullptr);
  return ok;
}

uvo::coveragerec* myiPaveOut(uvo::coveragerec* coverage, bool deleteOriginals, bool makeCopy,
                             bool respaceNewArcs, const std::string& name) {
  ArcRedistributionHooks& hooks = Hooks();
  if (hooks.progressOpen) hooks.progressOpen("Offsetting selected feature polygon arcs.");
  if (makeCopy && hooks.copyCoverage) {
    if (uvo::coveragerec* copy = hooks.copyCoverage(coverage, name)) coverage = copy;
  }
  if (hooks.setActiveCoverage) hooks.setActiveCoverage(coverage);
  if (auto& points = myiPavingHooks().coveragePoints) {
    for (uvo::fpointrec* p : points())
      if (p && p->node) p->z = 0.0;
  }
  if (hooks.relinkNodes) hooks.relinkNodes(coverage);
  myiResetFrontFlags(true);

  auto& offset = myiPavingDriverHooks().offsetLoop;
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
      if (offset) offset(loop, i == 0 ? frontInner : frontOuter);
    }
  }

  if (deleteOriginals) {
    auto& del = myiPavingDriverHooks().deleteArc;
    for (farcrec* arc : Arcs()) {
      if (!(myiArcFlags(arc) & (frontPolygonArc | frontDelete | frontDead))) continue;
      if (del) {
        myiSetArcFlags(arc, 0);
        del(arc);
      } else {
        myiSetArcFlags(arc, frontDead);
      }
    }
  }
  if (respaceNewArcs) {
    for (farcrec* arc : Arcs()) {
      const int f = myiArcFlags(arc);
      if (!(f & (frontOuter | frontInner)) || (f & (frontPolygonArc | frontDead))) continue;
      int vertices = 0;
      for (const fvertexrec* v = arc->vertices; v; v = v->next) ++vertices;
      if (hooks.redistributeVertices)
        hooks.redistributeVertices(arc, vertices + 1);
      else
        uvo::feRedistributeArcVertices(arc, vertices + 1);
    }
  }
  if (hooks.refreshToolAvailability) hooks.refreshToolAvailability(1);
  if (hooks.progressClose) hooks.progressClose();
  return coverage;
}
