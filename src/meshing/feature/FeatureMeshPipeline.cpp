#include "meshing/feature/FeatureMeshPipeline.h"

#include <new>
#include <string>
#include <vector>

#include "core/feedback/BusyFeedback.h"
#include "core/feedback/BusyScope.h"
#include "geom/mesh/ElementHelpers.h"
#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"
#include "geom/records/ScatterRecords.h"
#include "geom/tin/TrTriangulatorMesh.h"
#include "interp/base/EInterpolate.h"
#include "mesh2d/base/NodeEditing.h"
#include "meshing/Services.h"
#include "meshing/feature/BkBreaklines.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshParamsHook.h"
#include "meshing/feature/MeshingServices.h"
#include "meshing/feature/PavingDriver.h"
#include "meshing/feature/PavingFronts.h"
#include "meshing/feature/PavingLoops.h"
#include "meshing/feature/PavingRun.h"

namespace {

std::shared_ptr<EInterpolate>& SharedSizeInterpolator() {
  static std::shared_ptr<EInterpolate> interpolator;
  return interpolator;
}

const uvo::meshing::Services& Services() { return uvo::meshing::CurrentServices(); }

bool ShowProgress() { return Services().generator->ShowsProgress(); }

void Prompt(const char* text) {
  if (ShowProgress()) Services().prompt->Prompt(text);
}

void ClearPrompt() { Services().prompt->Prompt(nullptr); }

// The progress bar of one point step: shown with progress on and at least
// 11 points, moved in steps of 1/40, Escape tested at each move.
class StepProgress {
 public:
  StepProgress(const char* text, int total) : m_total(total) {
    if (ShowProgress() && total >= 11) {
      m_bar = Services().progress;
      m_bar->Begin(text);
    }
  }
  ~StepProgress() {
    if (m_bar) m_bar->End();
  }
  StepProgress(const StepProgress&) = delete;
  StepProgress& operator=(const StepProgress&) = delete;
  // False when Escape stopped the step.
  bool Advance(int done) {
    if (!m_bar) return true;
    const double fraction = static_cast<double>(done) / m_total;
    if (fraction <= m_next) return true;
    while (m_next < fraction) m_next += 0.025;
    m_bar->SetPosition(fraction);
    return !m_bar->CancelRequested();
  }

 private:
  int m_total;
  double m_next = 0.025;
  uvo::meshing::ProgressService* m_bar = nullptr;  // null while nothing is shown
};

int PointTotal(const PavingPoly* loops, bool boundary) {
  int total = 0;
  for (const PavingPoly* p = loops; p; p = p->next) {
    if (boundary && p->interiorFeature) continue;
    total += boundary ? p->count - 1 : p->count;
  }
  return total;
}

// Steps 6 and 7: loop vertices become plain nodes (z = 0); the closing copy
// of a boundary loop is skipped. False on Escape or exhausted memory.
bool AddLoopNodes(const char* text, const PavingPoly* loops, bool boundary, NodeList* nodes) {
  StepProgress progress(text, PointTotal(loops, boundary));
  int done = 0;
  for (const PavingPoly* p = loops; p; p = p->next) {
    if (boundary && p->interiorFeature) continue;
    const int n = boundary ? p->count - 1 : p->count;
    for (int i = 0; i < n; ++i) {
      noderec* node = nullptr;
      if (!uvo::NewMeshNode(nodes, node)) return false;
      node->x = p->pts[i].x;
      node->y = p->pts[i].y;
      if (!progress.Advance(++done)) return false;
    }
  }
  return true;
}

bool AppendNode(nodestringrec* line, nodecellrec*& tail, noderec* node) {
  auto* cell = new (std::nothrow) nodecellrec();
  if (!cell) {
    meshReportOutOfMemory("myiMeshPolygon");
    return false;
  }
  cell->node = node;
  (tail ? tail->next : line->nodes) = cell;
  tail = cell;
  ++line->count;
  ++node->nodestring_refs;
  return true;
}

void AppendLine(NodeStringList& list, nodestringrec*& tail, nodestringrec* line) {
  (tail ? tail->next : list.first) = line;
  tail = line;
  ++list.count;
}

// Steps 10 and 11: each loop's points are inserted into the mesh and the
// resulting nodes kept as the loop's nodestring. False on Escape or
// exhausted memory.
bool MakeNodestrings(const char* text, PavingPoly* loops, bool boundary, meshrec& mesh, double tol,
                     NodeStringList& list) {
  int total = 0;
  for (const PavingPoly* p = loops; p; p = p->next) {
    if (!(boundary && p->interiorFeature)) total += p->count;
  }
  StepProgress progress(text, total);
  // Only insertions change the nodes while the nodestrings are made.
  uvo::mesh2d::MeshSearch search(&mesh.nodes);
  nodestringrec* lineTail = nullptr;
  int done = 0;
  for (PavingPoly* p = loops; p; p = p->next) {
    if (boundary && p->interiorFeature) continue;
    auto* line = new (std::nothrow) nodestringrec();
    if (!line) {
      meshReportOutOfMemory("myiMeshPolygon");
      return false;
    }
    AppendLine(list, lineTail, line);
    p->nodestring = line;
    nodecellrec* tail = nullptr;
    for (int i = 0; i < p->count; ++i) {
      noderec* node = uvo::mesh2d::InsertPoint(p->pts[i].x, p->pts[i].y, 0.0, &mesh.nodes,
                                               &mesh.elements, &mesh, tol, &search);
      if (node && !AppendNode(line, tail, node)) return false;
      if (!progress.Advance(++done)) return false;
    }
  }
  return true;
}

bool NewTriangle(meshrec& mesh, noderec* a, noderec* b, noderec* c) {
  elementrec* e = nullptr;
  if (!mesh.elements.NewElement(e)) return false;
  e->type = 1;
  e->node_count = 3;
  e->nodes[0] = a;
  e->nodes[1] = b;
  e->nodes[2] = c;
  uvo::elComputeCentroid(e, &mesh.nodes, false);
  uvo::meshLinkElementAdjacency(e);
  return true;
}

void ForgetLoopNodestrings(PavingState& state) {
  for (PavingPoly* p = state.boundaryLoops; p; p = p->next) p->nodestring = nullptr;
  for (PavingPoly* p = state.interiorFeatures; p; p = p->next) p->nodestring = nullptr;
}

// The steps between loop building and refine-loop filling; false when one
// failed or Escape was pressed.
bool RunSteps(PavingRun& run, uvo::fpolyrec* polygon, double bias, void* interp,
              const uvo::meshing::MeshPolyParameters& params, NodeStringList& boundary,
              NodeStringList& features) {
  PavingState& state = run.state;
  meshrec& mesh = *state.mesh;
  const double tol = state.nodeTolerance;

  uvo::feedback::BusyScope busy(false, false, fbGetBusySignal());
  Prompt("Preparing for meshing...");
  state.bias = bias >= 0.0 ? bias : params.bias;
  if (state.meshingType == 2) {
    myiSizesFromSpacing(state);
  } else if (!myiSizeFunctionRange(state, polygon)) {
    return false;
  }

  if (state.meshingType == 3) {
    if (uvo::meshing::MeshSizeOptions* options = uvo::meshing::meshPolySizeOptions(polygon)) {
      std::shared_ptr<EInterpolate> shared = myiGetSizeInterpolator();
      *shared = options->interpolation;
      state.sizeInterpolator = [shared](double x, double y, double& value) {
        shared->SetKind(2);
        value = shared->InterpolateAtPoint(uvo::Pt3d(x, y, 0.0));
        return true;
      };
    }
  }

  if (!myiPaveInterior(run, polygon, interp)) return false;

  if (!AddLoopNodes("Forcing boundary points into mesh...", state.boundaryLoops, true,
                    &mesh.nodes)) {
    return false;
  }
  if (!AddLoopNodes("Forcing breaklines points into mesh...", state.interiorFeatures, false,
                    &mesh.nodes)) {
    return false;
  }
  // Option 10: each duplicate is merged into the node met first, then deleted.
  uvo::mesh2d::RemoveDuplicateNodes(&mesh.nodes, &mesh, tol,
                                    uvo::mesh2d::kDuplicatesDelete | uvo::mesh2d::kDuplicatesMerge);

  Prompt("Triangulating points...");
  while (mesh.elements.first)
    uvo::elDeleteElement(&mesh.nodes, &mesh.elements, mesh.elements.first);
  mesh.elements.Clear();
  {
    uvo::TrTriangulatorMesh triangulator(&mesh, &mesh.elements);
    triangulator.Triangulate();
  }
  uvo::mesh2d::VisitRangeItems(&mesh, &mesh.nodes);
  uvo::geoSetSearchTargetTin(&mesh.nodes, &mesh.elements);

  if (!MakeNodestrings("Creating nodestrings along boundaries...", state.boundaryLoops, true, mesh,
                       tol, boundary)) {
    return false;
  }
  if (!MakeNodestrings("Creating nodestrings along internal arcs...", state.interiorFeatures, false,
                       mesh, tol, features)) {
    return false;
  }

  if (features.first) {
    uvo::bkForceBreaklines(features.first, false, &mesh.elements, &mesh.nodes, &mesh);
  }
  if (boundary.first) {
    uvo::bkForceBreaklines(boundary.first, false, &mesh.elements, &mesh.nodes, &mesh);
  }
  Prompt("Deleting geometry outside of polygon...");
  if (!myiDeleteOutsideElements(state, &boundary)) return false;
  Prompt("Relaxing mesh...");
  uvo::mesh2d::VisitRangeItems(&mesh, &mesh.nodes);
  if (!myiRelaxMesh(state, &features, &boundary, 0, PavingRelaxPass())) return false;
  if (features.first) {
    Prompt("Forcing interior features...");
    uvo::bkForceBreaklines(features.first, false, &mesh.elements, &mesh.nodes, &mesh);
  }
  return true;
}

}  // namespace

std::shared_ptr<EInterpolate> myiGetSizeInterpolator() {
  std::shared_ptr<EInterpolate>& shared = SharedSizeInterpolator();
  if (!shared) shared = std::make_shared<EInterpolate>(3);
  return shared;
}

bool myiPavingDisabled() { return false; }

void myiResetPipeline() {
  SharedSizeInterpolator().reset();
  PavingState& state = myiPavingState();
  state.sizeInterpolator = nullptr;
  state.meshingType = 0;
  myiFreePavingPolys(state);
  state.polygon = nullptr;
}

void myiFreeNodestringList(NodeStringList& list) {
  while (nodestringrec* line = list.first) {
    list.first = line->next;
    while (nodecellrec* cell = line->nodes) {
      line->nodes = cell->next;
      if (cell->node && cell->node->nodestring_refs > 0) --cell->node->nodestring_refs;
      delete cell;
    }
    delete line;
  }
  list.count = 0;
}

void myiFillSmallLoops() { myiFillSmallLoops(myiPavingState()); }

void myiFillSmallLoops(PavingState& state) {
  if (!state.mesh) return;
  meshrec& mesh = *state.mesh;
  for (PavingPoly* p = state.boundaryLoops; p; p = p->next) {
    if (!p->refine || !p->nodestring) continue;
    nodecellrec* cells = p->nodestring->nodes;
    if (p->count == 7) {
      noderec* centre = nullptr;
      if (!uvo::NewMeshNode(&mesh.nodes, centre)) return;
      centre->x = p->refineX;
      centre->y = p->refineY;
      centre->z = p->refineZ;
      centre->value = p->refineZ;
      int made = 0;
      for (nodecellrec* c = cells; c && c->next && made < 6; c = c->next, ++made) {
        if (!NewTriangle(mesh, centre, c->next->node, c->node)) return;
      }
    } else if (cells && cells->next && cells->next->next) {
      if (!NewTriangle(mesh, cells->next->next->node, cells->next->node, cells->node)) return;
    }
  }
}

bool myiMeshPolygon(uvo::fpolyrec* polygon, double bias, int /*optionA*/, void* optionB) {
  if (!polygon) return false;
  uvo::meshing::MeshPolyParameters* params =
      meshGetParameterGetter().PolyParameters(polygon->coverage, polygon);
  if (!params) return false;
  if (params->meshingType == 3) Services().sizeSource->CheckSizeSource(polygon);
  // Everything the paving keeps for this polygon lives in this run.
  PavingRunScope run;
  PavingState& state = run.Run().state;
  state.meshingType = params->meshingType;
  state.polygon = polygon;
  state.mesh = &meshGetWorkMesh();
  state.nodeTolerance = meshNodeTolerance();

  NodeStringList boundary;
  NodeStringList features;
  bool ok = myiBuildPavingPolys(state, polygon);
  if (ok) {
    ok = RunSteps(run.Run(), polygon, bias, optionB, *params, boundary, features);
    if (ok) myiFillSmallLoops(state);
  }

  ForgetLoopNodestrings(state);
  myiFreeNodestringList(features);
  myiFreeNodestringList(boundary);
  myiFreePavingPolys(state);
  myiClearArcFlags(run.Run());
  if (ShowProgress()) ClearPrompt();
  return ok;
}
