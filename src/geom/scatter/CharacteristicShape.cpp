#include "geom/scatter/CharacteristicShape.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/diag/CustomMessageException.h"
#include "core/messages/MessageBoxes.h"
#include "core/messages/StatusText.h"
#include "core/progress/ProgressBarStack.h"
#include "geom/Services.h"
#include "geom/pip/PlaneDistances.h"
#include "geom/primitives/Pt3.h"
#include "geom/primitives/geoms.h"
#include "geom/records/ScatterRecords.h"

using uvo::Pt3d;

namespace characteristicShape {

namespace {

constexpr int kRemoved = 1;  // removal mark of a peeled triangle
constexpr double kRatioCap = 1e7;

const uvo::geom::Services& Current() { return uvo::geom::CurrentServices(); }

Pt3d At(const vertexrec* v) { return Pt3d(v->x, v->y, v->z); }

bool Live(const trianglerec* t) { return t && t->mark != kRemoved; }

// Live triangles around a vertex.
int LiveCount(const vertexrec* v) {
  int n = 0;
  for (const trianglelinkrec* l = v->triangles; l; l = l->next) n += Live(l->owner);
  return n;
}

// The live triangle across edge k (corners k, k + 1), or null.
trianglerec* LiveNeighbour(const trianglerec* t, int k) {
  trianglerec* nb = nullptr;
  int ca = 0, nc = 0;
  tinTriangleWithEdge(t->vertex[(k + 1) % 3], t->vertex[k], nb, ca, nc);
  return Live(nb) ? nb : nullptr;
}

double EdgeLength(const trianglerec* t, int k) {
  if (!t) throw uvo::CustomMessageException("NULL Triangle");
  return Current().distance->MeasureDistance(At(t->vertex[k]), At(t->vertex[(k + 1) % 3]));
}

// Edge length over the opposite corner's distance from the edge's line.
double EdgeRatio(const trianglerec* t, int k) {
  if (!t) throw uvo::CustomMessageException("NULL Triangle");
  const Pt3d p = At(t->vertex[k]);
  const Pt3d q = At(t->vertex[(k + 1) % 3]);
  const Pt3d r = At(t->vertex[(k + 2) % 3]);
  const double d = geoSignedDistanceToLine(p, q, r.x, r.y, uvo::gmTolerance());
  return uvo::gmDistance2D(p, q) / std::fabs(d);
}

// The display length of the first edge, in corner order, without a live
// neighbour.
double Key(const trianglerec* t) {
  for (int k = 0; k < 3; ++k)
    if (!LiveNeighbour(t, k)) return EdgeLength(t, k);
  return 0.0;
}

void Append(RemovalState& state, trianglerec* t) {
  state.candidates.push_back({Key(t), t});
  state.listed.insert(t);
}

void Sort(RemovalState& state) {
  std::stable_sort(
      state.candidates.begin(), state.candidates.end(),
      [](const Candidate& a, const Candidate& b) { return a.key - b.key > DBL_EPSILON; });
  state.needsSort = false;
}

}  // namespace

bool tinTriangleWithEdge(vertexrec* a, vertexrec* b, trianglerec*& triangle, int& cornerA,
                         int& nextCorner) {
  triangle = nullptr;
  if (!a || !b) return false;
  for (trianglelinkrec* l = a->triangles; l; l = l->next) {
    trianglerec* t = l->owner;
    if (!t) continue;
    for (int c = 0; c < 3; ++c) {
      if (t->vertex[c] == a && t->vertex[(c + 1) % 3] == b) {
        triangle = t;
        cornerA = c;
        nextCorner = (c + 1) % 3;
        return true;
      }
    }
  }
  return false;
}

bool csEvaluateTriangle(RemovalState& state, trianglerec* t, bool removal) {
  if (!t) throw uvo::CustomMessageException("Null Tri");
  trianglerec* nb[3];
  int e = 0;
  bool weak = false;
  for (int k = 0; k < 3; ++k) {
    nb[k] = LiveNeighbour(t, k);
    if (nb[k]) continue;
    ++e;
    if (LiveCount(t->vertex[k]) < 2 || LiveCount(t->vertex[(k + 1) % 3]) < 2) weak = true;
  }
  if (e == 0 || (e >= 2 && weak)) return false;

  bool eligible = e == 3;
  if (!eligible) {
    if (e == 1) {
      // Never peel a triangle across its shortest edge, however thin.
      const int k = !nb[0] ? 0 : !nb[1] ? 1 : 2;
      const double len = EdgeLength(t, k);
      if (len <= EdgeLength(t, (k + 1) % 3) && len <= EdgeLength(t, (k + 2) % 3)) return false;
    }
    for (int k = 0; k < 3; ++k) {
      if (nb[k]) continue;
      const double ratio = EdgeRatio(t, k);
      if (state.surveying) {
        state.largestRatio = std::min(kRatioCap, std::max(state.largestRatio, ratio));
        state.smallestSlider = std::min(state.smallestSlider, state.largestRatio);
        eligible = true;
      } else if (ratio >= state.threshold) {
        eligible = true;
      }
    }
  }
  if (eligible && removal) {
    t->mark = kRemoved;
    for (int k = 0; k < 3; ++k) {
      if (!nb[k] || state.listed.count(nb[k])) continue;
      if (csEvaluateTriangle(state, nb[k], false)) {
        Append(state, nb[k]);
        state.needsSort = true;
      }
    }
  }
  return eligible;
}

void csSurvey(RemovalState& state) {
  Current().selection->Clear();
  state.candidates.clear();
  state.listed.clear();
  if (!state.tin) return;
  for (trianglerec* t = state.tin->triangles.first; t; t = t->next) t->mark = 0;
  state.surveying = true;
  ProgressStackStage stage("Finding boundary edges...", 0.01);
  const double count = std::max(1, state.tin->triangles.count);
  double done = 0.0;
  try {
    for (trianglerec* t = state.tin->triangles.first; t; t = t->next) {
      stage.SetPosition(done++ / count);
      if (LiveNeighbour(t, 0) && LiveNeighbour(t, 1) && LiveNeighbour(t, 2)) continue;
      if (csEvaluateTriangle(state, t, false)) Append(state, t);
    }
  } catch (...) {
    state.surveying = false;
    throw;
  }
  state.surveying = false;
  Sort(state);
}

void csRemovalLoop(RemovalState& state) {
  while (!state.candidates.empty()) {
    if (state.needsSort) Sort(state);
    trianglerec* t = state.candidates.front().triangle;
    const bool peel = csEvaluateTriangle(state, t, true);
    state.candidates.pop_front();
    state.listed.erase(t);
    if (!peel) continue;
    if (state.action == 0)
      uvo::trisDeleteTriangle(state.tin, t);
    else
      Current().selection->AddTriangle(t);
  }
}

bool csProcessBoundaryTriangles(scatterrec* set, int action, std::optional<double> ratio) {
  if (!set) return false;
  // Refused before the survey, which would clear the current selection.
  if (ratio && *ratio < 0.01 - DBL_EPSILON) return false;
  gnSetStatusText("Calculating boundary edge removal ratios...", 2);
  RemovalState state;
  state.tin = set;
  csSurvey(state);
  if (ratio) {
    state.threshold = *ratio;
    state.action = action;
    csRemovalLoop(state);
    Current().commands->RefreshCommandStates();
    return true;
  }
  state.action = 1;
  if (state.candidates.empty()) {
    gnShowMessage(0, "No boundary edges can be removed.");
    return false;
  }
  if (!Current().boundaryDialog->Run(state)) return false;
  Current().scatterDisplay->RebuildDisplay(set);
  return true;
}

void csPreview(RemovalState& state, double threshold) {
  state.action = 1;
  state.threshold = threshold;
  csSurvey(state);
  csRemovalLoop(state);
  Current().commands->RefreshCommandStates();
  Current().scatterDisplay->RebuildDisplay(state.tin);
}

void csApply(RemovalState& state, bool select, double threshold) {
  state.action = select ? 1 : 0;
  state.threshold = threshold;
  try {
    csSurvey(state);
    csRemovalLoop(state);
  } catch (const ProjectionError&) {
    gnShowMessage(1, "KYR encountered a projection error. Please check your projection settings");
  }
  Current().commands->RefreshCommandStates();
}

void csCancel(RemovalState& /*state*/) {
  Current().selection->Clear();
  Current().commands->RefreshCommandStates();
}

}  // namespace characteristicShape
