#include "meshing/feature/FeatureMeshPipeline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/diag/UvLog.h"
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
#include "meshing/feature/PavingRefine.h"
#include "meshing/feature/PavingRun.h"
#include "meshing/feature/WorkingCoverage.h"

namespace {

// Triangles of the paved mesh with an angle under this are split, in at
// most this many rounds.
constexpr double kThinTriangleDegrees = 30.0;
constexpr int kRefineRounds = 3;

std::shared_ptr<EInterpolate>& SharedSizeInterpolator() {
  static std::shared_ptr<EInterpolate> interpolator;
  return interpolator;
}

const uvo::meshing::Services& PipelineServices() { return uvo::meshing::CurrentServices(); }

bool PipelineShowsProgress() { return PipelineServices().generator->ShowsProgress(); }

void PipelinePrompt(const char* text) {
  if (PipelineShowsProgress()) PipelineServices().prompt->Prompt(text);
}

void ClearPrompt() { PipelineServices().prompt->Prompt(nullptr); }

// The progress bar of one point step: shown with progress on and at least
// 11 points, moved in steps of 1/40, Escape tested at each move.
class StepProgress {
 public:
  StepProgress(const char* text, int total) : m_total(total) {
    if (PipelineShowsProgress() && total >= 11) {
      m_bar = PipelineServices().progress;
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

// ---- tolerances and the clearing of paving points ------------------------

// Share of a boundary or feature segment's length within which a paving
// point is dropped: closer than that it would only make slivers.
constexpr double kClearance = 0.25;

// Share of the shortest boundary or feature segment that the node
// tolerance may reach, so that loop points are never within it of each
// other whatever the drawing's scale.
constexpr double kNodeToleranceShare = 0.1;

template <typename Visit>
void ForEachLoopSegment(const PavingState& state, Visit visit) {
  for (const PavingPoly* p = state.boundaryLoops; p; p = p->next) {
    if (p->interiorFeature) continue;
    for (int i = 0; i + 1 < p->count; ++i) visit(p->pts[i], p->pts[i + 1]);
  }
  for (const PavingPoly* p = state.interiorFeatures; p; p = p->next) {
    for (int i = 0; i + 1 < p->count; ++i) visit(p->pts[i], p->pts[i + 1]);
  }
}

// The geometric tolerance of an extent: 1e-14 of the larger of its mean
// side and its largest coordinate.
double ToleranceOfExtent(double xmin, double ymin, double xmax, double ymax) {
  if (!(xmin <= xmax && ymin <= ymax)) return 0.0;
  return 1e-14 * std::max({0.5 * ((xmax - xmin) + (ymax - ymin)), std::fabs(xmin), std::fabs(xmax),
                           std::fabs(ymin), std::fabs(ymax)});
}

// The geometric tolerance of the paving state's loops, so that only points
// that agree to rounding count as one, at any scale and any offset.
double GeometricTolerance(const PavingState& state) {
  double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL;
  ForEachLoopSegment(state, [&](const PavingVertex& a, const PavingVertex& b) {
    xmin = std::min({xmin, a.x, b.x});
    xmax = std::max({xmax, a.x, b.x});
    ymin = std::min({ymin, a.y, b.y});
    ymax = std::max({ymax, a.y, b.y});
  });
  return ToleranceOfExtent(xmin, ymin, xmax, ymax);
}

// The shortest segment of the polygon's loops and of the interior features
// the paving will find in it; infinite when there is none.
double ShortestSegment(uvo::fpolyrec* polygon) {
  double shortest = HUGE_VAL;
  auto visit = [&shortest](const std::vector<uvo::Pt3d>& pts, bool closed) {
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
      const uvo::Pt3d& a = pts[i];
      const uvo::Pt3d& b = pts[(i + 1) % n];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (len > 0.0) shortest = std::min(shortest, len);
    }
  };
  std::vector<std::vector<uvo::Pt3d>> loops;
  uvo::feGetPolygonLoops(polygon, loops);
  for (const auto& loop : loops) visit(loop, true);
  for (uvo::farcrec* arc : myiCoverageArcs()) {
    if ((arc->SidePolygon1() && arc->SidePolygon2()) || myiArcInPolygon(arc, polygon) != 1)
      continue;
    std::vector<uvo::Pt3d> pts;
    uvo::feGetArcPoints(arc, pts);
    visit(pts, false);
  }
  return shortest;
}

// The node tolerance for the polygon: the configured one, but never more
// than a tenth of its shortest segment.
double ScaledNodeTolerance(uvo::fpolyrec* polygon, double configured) {
  const double shortest = ShortestSegment(polygon);
  return std::isfinite(shortest) ? std::min(configured, kNodeToleranceShare * shortest)
                                 : configured;
}

// The distance within which paving points are merged: a share of the
// polygon's shortest segment, so that it follows the drawing's scale.
double PavingMergeTolerance(const PavingState& state) {
  const double shortest = ShortestSegment(state.polygon);
  return std::isfinite(shortest) && shortest > 0.0 ? kNodeToleranceShare * shortest
                                                   : state.nodeTolerance;
}

// The boundary and feature segments in a uniform grid; each segment is
// listed in every cell its clearance zone touches, so a query looks at the
// point's cell only.
class ClearanceGrid {
 public:
  explicit ClearanceGrid(const PavingState& state) {
    double total = 0.0, longest = 0.0;
    ForEachLoopSegment(state, [&](const PavingVertex& a, const PavingVertex& b) {
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (!(len > 0.0)) return;
      m_segments.push_back({a.x, a.y, b.x, b.y, len});
      total += len;
      longest = std::max(longest, len);
      m_xmin = std::min({m_xmin, a.x, b.x});
      m_xmax = std::max({m_xmax, a.x, b.x});
      m_ymin = std::min({m_ymin, a.y, b.y});
      m_ymax = std::max({m_ymax, a.y, b.y});
    });
    if (m_segments.empty()) return;
    // Cells about the mean segment length, at most a few per segment.
    const double reach = kClearance * longest;  // the widest zone
    m_xmin -= reach;
    m_ymin -= reach;
    m_xmax += reach;
    m_ymax += reach;
    const double width = m_xmax - m_xmin, height = m_ymax - m_ymin;
    double cell = total / static_cast<double>(m_segments.size());
    const double cap = 4.0 * static_cast<double>(m_segments.size()) + 16.0;
    while ((width / cell + 1.0) * (height / cell + 1.0) > cap) cell *= 2.0;
    m_cell = cell;
    m_nx = static_cast<int>(width / cell) + 1;
    m_ny = static_cast<int>(height / cell) + 1;
    m_cells.resize(static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny));
    for (std::size_t s = 0; s < m_segments.size(); ++s) {
      const Segment& g = m_segments[s];
      const double r = kClearance * g.len;
      const int i0 = Column(std::min(g.ax, g.bx) - r), i1 = Column(std::max(g.ax, g.bx) + r);
      const int j0 = Row(std::min(g.ay, g.by) - r), j1 = Row(std::max(g.ay, g.by) + r);
      for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) m_cells[Index(i, j)].push_back(s);
      }
    }
  }

  // True when (x, y) lies within the clearance of some segment.
  bool TooClose(double x, double y) const {
    if (m_cells.empty() || !(x >= m_xmin && x <= m_xmax && y >= m_ymin && y <= m_ymax)) {
      return false;
    }
    for (std::size_t s : m_cells[Index(Column(x), Row(y))]) {
      const Segment& g = m_segments[s];
      const double dx = g.bx - g.ax, dy = g.by - g.ay;
      const double t = std::clamp(((x - g.ax) * dx + (y - g.ay) * dy) / (g.len * g.len), 0.0, 1.0);
      if (std::hypot(g.ax + t * dx - x, g.ay + t * dy - y) < kClearance * g.len) return true;
    }
    return false;
  }

 private:
  struct Segment {
    double ax, ay, bx, by, len;
  };
  int Column(double x) const {
    return std::clamp(static_cast<int>((x - m_xmin) / m_cell), 0, m_nx - 1);
  }
  int Row(double y) const {
    return std::clamp(static_cast<int>((y - m_ymin) / m_cell), 0, m_ny - 1);
  }
  std::size_t Index(int i, int j) const {
    return static_cast<std::size_t>(j) * static_cast<std::size_t>(m_nx) +
           static_cast<std::size_t>(i);
  }

  std::vector<Segment> m_segments;
  std::vector<std::vector<std::size_t>> m_cells;
  double m_xmin = HUGE_VAL, m_ymin = HUGE_VAL, m_xmax = -HUGE_VAL, m_ymax = -HUGE_VAL;
  double m_cell = 1.0;
  int m_nx = 0, m_ny = 0;
};

// Drops the paving points (the nodes from `pavingFirst` on) that crowd a
// boundary or feature segment; the loop and feature points themselves are
// never touched.
void ClearPavingPoints(const PavingState& state, NodeList& nodes, noderec* pavingFirst) {
  const ClearanceGrid grid(state);
  for (noderec* n = pavingFirst; n;) {
    noderec* next = n->next;
    if (grid.TooClose(n->x, n->y) && !n->elements) nodes.DeleteNode(n);
    n = next;
  }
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
  // Points are one node only when they coincide to rounding: a boundary
  // point is never merged into a neighbour, however close.
  const double tol = GeometricTolerance(state);

  uvo::feedback::BusyScope busy(false, false, fbGetBusySignal());
  PipelinePrompt("Preparing for meshing...");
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

  // The nodes are triangulated afresh below; without elements, nodes can go
  // without anything to mend.
  while (mesh.elements.first)
    uvo::elDeleteElement(&mesh.nodes, &mesh.elements, mesh.elements.first);
  mesh.elements.Clear();
  // Paving points closer together than a tenth of the shortest boundary
  // segment are one point; the loop points are not in the list yet, so
  // none of them is touched. (The configured node tolerance is a length in
  // display units: on a large drawing it would keep pairs that are near
  // duplicates for the drawing, and their triangles thin.)
  uvo::mesh2d::RemoveDuplicateNodes(&mesh.nodes, &mesh, PavingMergeTolerance(state),
                                    uvo::mesh2d::kDuplicatesDelete | uvo::mesh2d::kDuplicatesMerge);
  noderec* const pavingFirst = mesh.nodes.first;  // the list is newest first
  if (!AddLoopNodes("Forcing boundary points into mesh...", state.boundaryLoops, true,
                    &mesh.nodes)) {
    return false;
  }
  if (!AddLoopNodes("Forcing breaklines points into mesh...", state.interiorFeatures, false,
                    &mesh.nodes)) {
    return false;
  }
  ClearPavingPoints(state, mesh.nodes, pavingFirst);
  // What is left to merge coincides to rounding: loops that share a point.
  uvo::mesh2d::RemoveDuplicateNodes(&mesh.nodes, &mesh, tol,
                                    uvo::mesh2d::kDuplicatesDelete | uvo::mesh2d::kDuplicatesMerge);

  PipelinePrompt("Triangulating points...");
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
  PipelinePrompt("Deleting geometry outside of polygon...");
  if (!myiDeleteOutsideElements(state, &boundary)) return false;
  PipelinePrompt("Relaxing mesh...");
  uvo::mesh2d::VisitRangeItems(&mesh, &mesh.nodes);
  if (!myiRelaxMesh(state, &features, &boundary, 0, PavingRelaxPass())) return false;
  // Where rows met each other or the boundary at a poor distance, thin
  // triangles are left that smoothing cannot open: their circumcentres
  // split them (the interior features are forced again below).
  myiRefineThinTriangles(mesh, kThinTriangleDegrees, kRefineRounds, tol);
  uvo::mesh2d::VisitRangeItems(&mesh, &mesh.nodes);
  if (features.first) {
    PipelinePrompt("Forcing interior features...");
    uvo::bkForceBreaklines(features.first, false, &mesh.elements, &mesh.nodes, &mesh);
  }
  return true;
}

// ---- the coverage check --------------------------------------------------

struct EdgeHash {
  std::size_t operator()(const std::pair<const noderec*, const noderec*>& e) const {
    const std::hash<const noderec*> h;
    return h(e.first) * 31u + h(e.second);
  }
};

double SignedLoopArea(const PavingPoly& p) {
  double a = 0.0;
  const double x0 = p.pts[0].x, y0 = p.pts[0].y;
  for (int i = 1; i + 1 < p.count; ++i) {
    a += (p.pts[i].x - x0) * (p.pts[i + 1].y - y0) - (p.pts[i + 1].x - x0) * (p.pts[i].y - y0);
  }
  return 0.5 * a;
}

}  // namespace

std::string myiMeshCoverageProblem(const PavingState& state) {
  if (!state.mesh) return "there is no mesh";
  const meshrec& mesh = *state.mesh;
  const double tol = GeometricTolerance(state);
  std::vector<const PavingPoly*> loops;
  for (const PavingPoly* p = state.boundaryLoops; p; p = p->next) {
    if (!p->interiorFeature && !p->refine && p->count >= 4) loops.push_back(p);
  }
  if (loops.empty()) return "the polygon has no boundary";
  const PavingPoly* outer =
      *std::max_element(loops.begin(), loops.end(), [](const PavingPoly* a, const PavingPoly* b) {
        return std::fabs(SignedLoopArea(*a)) < std::fabs(SignedLoopArea(*b));
      });
  double expectedArea = 0.0;
  std::unordered_map<std::pair<const noderec*, const noderec*>, int, EdgeHash> wanted;
  for (const PavingPoly* p : loops) {
    const double area = SignedLoopArea(*p);
    expectedArea += p == outer ? std::fabs(area) : -std::fabs(area);
    std::vector<const noderec*> nodes;
    if (p->nodestring) {
      for (const nodecellrec* c = p->nodestring->nodes; c; c = c->next) nodes.push_back(c->node);
    }
    if (static_cast<int>(nodes.size()) != p->count) return "a boundary point has no node";
    for (int i = 0; i < p->count; ++i) {
      const noderec* n = nodes[static_cast<std::size_t>(i)];
      if (!n || std::fabs(n->x - p->pts[i].x) > tol || std::fabs(n->y - p->pts[i].y) > tol) {
        return "boundary point (" + std::to_string(p->pts[i].x) + ", " +
               std::to_string(p->pts[i].y) + ") has no node of its own";
      }
    }
    // Elements lie on the polygon's side of each segment: the left of an
    // element's own (counter-clockwise) edge.
    const bool polygonOnLeft = (area > 0.0) == (p == outer);
    for (int i = 0; i + 1 < p->count; ++i) {
      const noderec* a = nodes[static_cast<std::size_t>(i)];
      const noderec* b = nodes[static_cast<std::size_t>(i) + 1];
      if (a == b) continue;  // points given twice are one node
      ++wanted[polygonOnLeft ? std::pair{a, b} : std::pair{b, a}];
    }
  }

  std::unordered_map<std::pair<const noderec*, const noderec*>, int, EdgeHash> edges;
  double area = 0.0;
  for (const elementrec* e = mesh.elements.first; e; e = e->next) {
    if (e->type > kElemQuad9) continue;
    const int n = uvo::elCornerCount(e);
    const bool quadratic = e->type == kElemTri6 || e->type == kElemQuad8 || e->type == kElemQuad9;
    std::vector<const noderec*> corners;
    for (int k = 0; k < n; ++k) corners.push_back(e->nodes[quadratic ? 2 * k : k]);
    double a = 0.0;
    for (int k = 1; k + 1 < n; ++k) {
      const noderec *p = corners[0], *q = corners[static_cast<std::size_t>(k)],
                    *r = corners[static_cast<std::size_t>(k) + 1];
      a += 0.5 * ((q->x - p->x) * (r->y - p->y) - (r->x - p->x) * (q->y - p->y));
    }
    if (!(a > 0.0)) return "an element is inverted or flat";
    area += a;
    for (int k = 0; k < n; ++k) {
      if (++edges[{corners[static_cast<std::size_t>(k)],
                   corners[static_cast<std::size_t>((k + 1) % n)]}] > 1) {
        return "elements overlap";
      }
    }
  }
  std::size_t free = 0;
  for (const auto& [edge, count] : edges) {
    if (edges.count({edge.second, edge.first})) continue;
    ++free;
    if (!wanted.count(edge)) return "the mesh has an edge of its own on its boundary";
  }
  for (const auto& [edge, count] : wanted) {
    if (count != 1 || !edges.count(edge) || edges.count({edge.second, edge.first})) {
      return "a boundary segment is not an edge of the mesh's boundary";
    }
  }
  if (free != wanted.size()) return "the mesh's boundary is not the polygon's";
  if (!(std::fabs(area - expectedArea) <= 1e-9 * expectedArea)) {
    return "the elements cover " + std::to_string(area) + " of the polygon's " +
           std::to_string(expectedArea);
  }
  return {};
}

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
  if (params->meshingType == 3) PipelineServices().sizeSource->CheckSizeSource(polygon);
  // Everything the paving keeps for this polygon lives in this run.
  PavingRunScope run;
  PavingState& state = run.Run().state;
  state.meshingType = params->meshingType;
  state.polygon = polygon;
  state.mesh = &meshGetWorkMesh();
  // The loops around interior features are as wide as the node tolerance
  // allows; on a finely drawn polygon it shrinks with the drawing.
  state.nodeTolerance = ScaledNodeTolerance(polygon, meshNodeTolerance());

  NodeStringList boundary;
  NodeStringList features;
  bool ok = myiBuildPavingPolys(state, polygon);
  if (ok) {
    ok = RunSteps(run.Run(), polygon, bias, optionB, *params, boundary, features);
    if (ok) myiFillSmallLoops(state);
  }
  if (ok) {
    // Points that ended up in no element (outside the polygon) are no part
    // of its mesh.
    for (noderec* n = state.mesh->nodes.first; n;) {
      noderec* next = n->next;
      if (!n->elements && n->nodestring_refs == 0) state.mesh->nodes.DeleteNode(n);
      n = next;
    }
    // A mesh with a gap, an overlap or a lost boundary point is no mesh of
    // the polygon.
    const std::string problem = myiMeshCoverageProblem(state);
    if (!problem.empty()) {
      uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error,
                                  "Polygon " + std::to_string(polygon->id) +
                                      " could not be meshed: the mesh does not cover it (" +
                                      problem + ").");
      ok = false;
    }
  }

  ForgetLoopNodestrings(state);
  myiFreeNodestringList(features);
  myiFreeNodestringList(boundary);
  myiFreePavingPolys(state);
  myiClearArcFlags(run.Run());
  if (PipelineShowsProgress()) ClearPrompt();
  return ok;
}
