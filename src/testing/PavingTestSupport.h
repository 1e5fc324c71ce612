#pragma once
// Test support for the feature polygon meshing tests: a parameter getter
// that answers one polygon record for every polygon, the work-mesh reset,
// a feature coverage installed as the working coverage, and recording fakes
// of the meshing services.

#include <memory>
#include <string>
#include <vector>

#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"
#include "geom/records/ScatterRecords.h"
#include "interp/base/EInterpolate.h"
#include "meshing/Services.h"
#include "meshing/feature/ArcRedistribution.h"
#include "meshing/feature/FeatureMeshPipeline.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshingServices.h"
#include "meshing/feature/PavingDriver.h"
#include "meshing/feature/PavingFronts.h"
#include "meshing/feature/PavingLoops.h"
#include "meshing/feature/PavingRun.h"
#include "testing/ScatterSource.h"

namespace uvo::meshing::test {

// Answers the same polygon parameters for every polygon, none for nodes
// and arcs.
class FixedGetter : public MeshParameterGetter {
 public:
  MeshPolyParameters params;
  MeshNodeParameters* NodeParameters(coveragerec*, fpointrec*) override { return nullptr; }
  MeshArcParameters* ArcParameters(coveragerec*, farcrec*) override { return nullptr; }
  MeshPolyParameters* PolyParameters(coveragerec*, fpolyrec*) override { return &params; }
};

// Empties the meshing work mesh.
inline void ClearWorkMesh() {
  meshrec& mesh = meshGetWorkMesh();
  mesh.elements.Clear();
  mesh.nodes.Clear(true);
}

// Clears the arc flags, touched nodes and user arcs of the front steps.
inline void ResetPavingState() {
  myiClearArcFlags();
  myiClearTouchedNodes();
  myiForgetUserArcs(myiPavingRun());
}

// A feature coverage that is the working coverage for the object's
// lifetime; its records are made by the feature operations, so that the
// paving steps may delete, join and cut them.
class TestCoverage {
 public:
  TestCoverage() {
    ResetPavingState();
    uvo::feSetActiveCoverage(&cov);
  }
  ~TestCoverage() {
    uvo::feSetActiveCoverage(nullptr);
    ResetPavingState();
  }
  TestCoverage(const TestCoverage&) = delete;
  TestCoverage& operator=(const TestCoverage&) = delete;

  fpointrec* Node(double x, double y, double z = 0.0) {
    fpointrec* node = nullptr;
    return uvo::feNewFeaturePointRef(&cov, node, 'n', Pt3d(x, y, z));
  }
  // An arc from `a` through the vertices to `b` with the front flag word.
  farcrec* Arc(fpointrec* a, const std::vector<Pt3d>& vertices, fpointrec* b, int flags = 0) {
    farcrec* arc = uvo::feNewFeatureArc(&cov, a, b);
    fvertexrec* last = nullptr;
    for (const Pt3d& v : vertices) uvo::feInsertVertex(&cov, arc, last, v);
    myiSetArcFlags(arc, flags);
    return arc;
  }
  // A closed one-arc ring through the points (given open), its node at the first.
  farcrec* Ring(const std::vector<Pt3d>& ring, int flags = 0) {
    fpointrec* n = Node(ring[0].x, ring[0].y, ring[0].z);
    return Arc(n, std::vector<Pt3d>(ring.begin() + 1, ring.end()), n, flags);
  }
  // A polygon of closed one-arc loops: the first ring is the outer loop,
  // the others holes; the polygon is on side 0 of each arc.
  fpolyrec* RingPolygon(int id, const std::vector<std::vector<Pt3d>>& rings) {
    auto* poly = new fpolyrec;
    poly->id = id;
    poly->coverage = &cov;
    poly->prev = cov.polygons.last;
    (cov.polygons.last ? cov.polygons.last->next : cov.polygons.first) = poly;
    cov.polygons.last = poly;
    ++cov.polygons.count;
    fpolyholerec** tail = &poly->holes;
    for (std::size_t r = 0; r < rings.size(); ++r) {
      farcrec* arc = Ring(rings[r]);
      farcsiderec* cell = &arc->sides[0];
      cell->polygon = poly;
      cell->reversed = 0;
      cell->next = cell;
      if (r == 0) {
        poly->outer = cell;
      } else {
        *tail = new fpolyholerec{cell, nullptr};
        tail = &(*tail)->next;
      }
    }
    return poly;
  }
  std::vector<farcrec*> Arcs() const {
    std::vector<farcrec*> arcs;
    for (farcrec* a = cov.arcs.first; a; a = a->next) arcs.push_back(a);
    return arcs;
  }
  // Nodes, then isolated points, as the paving reads them.
  std::vector<fpointrec*> Points() const {
    std::vector<fpointrec*> pts;
    for (fpointrec* p = cov.nodes.first; p; p = p->next)
      if (p->kind != 'v') pts.push_back(p);
    for (fpointrec* p = cov.points.first; p; p = p->next) pts.push_back(p);
    return pts;
  }

  uvo::coveragerec cov;
};

// A size dataset over a triangulated grid of the box, with size(x, y) at
// every vertex. The size options hold their source weakly; keep this alive.
using SizeSource = uvo::testing::ScatterSource;

template <class SizeFunction>
SizeSource MakeSizeSource(double x0, double y0, double x1, double y1, double step,
                          SizeFunction size) {
  return uvo::testing::MakeScatterSource(x0, y0, x1, y1, step, "size", size);
}

// Records what the meshing shows and answers a cancel when told.
class FakeProgress : public ProgressService {
 public:
  std::vector<std::string> begun;
  std::vector<std::string> messages;
  std::vector<double> positions;
  int ended = 0;
  bool cancel = false;
  void Begin(const std::string& message) override { begun.push_back(message); }
  void SetPosition(double fraction) override { positions.push_back(fraction); }
  void SetMessage(const std::string& message) override { messages.push_back(message); }
  void End() override { ++ended; }
  bool CancelRequested() override { return cancel; }
};

class FakePrompt : public PromptLine {
 public:
  std::vector<std::string> texts;  // "" for a cleared prompt
  void Prompt(const char* text) override { texts.push_back(text ? text : ""); }
};

// A mesh generator that shows progress when told and records the polygon
// being meshed.
class FakeGenerator : public MeshGenerator {
 public:
  bool meshing = false;
  bool showsProgress = false;
  bool mergeTriangles = false;
  std::vector<fpolyrec*> meshed;
  bool IsMeshing() override { return meshing; }
  bool ShowsProgress() override { return showsProgress; }
  bool MergeTrianglesAfterMeshing() override { return mergeTriangles; }
  void SetPolygonMeshing(fpolyrec* polygon) override { meshed.push_back(polygon); }
  bool MarkedForMeshing(fpolyrec*) override { return true; }
  void UpdatePreview(meshrec&) override {}
};

}  // namespace uvo::meshing::test
