#include "meshing/feature/PavingLoops.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "core/diag/UvLog.h"
#include "core/messages/MessageBoxes.h"
#include "core/shell/WindowUtilities.h"
#include "geom/primitives/geoms.h"
#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"
#include "interp/base/EInterpolate.h"
#include "mesh2d/base/MeshEditing.h"
#include "meshing/Services.h"
#include "meshing/feature/MeshParamsHook.h"
#include "meshing/feature/MeshingServices.h"
#include "meshing/feature/PavingRefine.h"
#include "meshing/feature/PavingRun.h"
#include "meshing/feature/PavingSearch.h"
#include "meshing/feature/WorkingCoverage.h"

using uvo::Pt3d;

namespace {

void LogWarning(const std::string& text) {
  uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::warning, text);
}

void AppendTo(PavingPoly*& head, PavingPoly* poly) {
  PavingPoly** tail = &head;
  while (*tail) tail = &(*tail)->next;
  *tail = poly;
}

void FreeList(PavingPoly*& head) {
  while (head) {
    PavingPoly* next = head->next;
    delete head;
    head = next;
  }
}

double SegmentDistance(double x, double y, const PavingVertex& a, const PavingVertex& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

double Length(const PavingVertex& a, const PavingVertex& b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// 1 inside the polygon (inside the outer loop, outside every hole), 0 on a
// boundary, -1 outside.
int PointInLoops(const std::vector<std::vector<Pt3d>>& loops, double x, double y) {
  if (loops.empty()) return -1;
  const double tol = uvo::gmTolerance();
  int result = uvo::gmPointInPolygon(loops[0].data(), loops[0].size(), x, y, tol);
  if (result < 0) return -1;
  for (std::size_t i = 1; i < loops.size(); ++i) {
    const int inHole = uvo::gmPointInPolygon(loops[i].data(), loops[i].size(), x, y, tol);
    if (inHole > 0) return -1;
    if (inHole == 0) result = 0;
  }
  return result;
}

// The sliver around an open feature at half-width `w` (see myiBuildPavingPolys).
std::vector<Pt3d> SliverAround(const std::vector<Pt3d>& f, double w) {
  std::vector<Pt3d> out;
  const std::size_t n = f.size();
  auto offset = [&](std::size_t i, const Pt3d& from, const Pt3d& to, double sign) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double len = std::hypot(dx, dy);
    Pt3d p = f[i];
    if (len > 0.0) {
      p.x += sign * w * -dy / len;
      p.y += sign * w * dx / len;
    }
    return p;
  };
  if (n == 2) {
    out.push_back(offset(0, f[0], f[1], 1.0));
    out.push_back(f[1]);
    out.push_back(offset(0, f[0], f[1], -1.0));
    return out;
  }
  out.push_back(f[0]);
  for (std::size_t i = 1; i + 1 < n; ++i) out.push_back(offset(i, f[i - 1], f[i + 1], 1.0));
  out.push_back(f[n - 1]);
  for (std::size_t i = n - 2; i >= 1; --i) out.push_back(offset(i, f[i - 1], f[i + 1], -1.0));
  return out;
}

std::vector<noderec*> CollectNodestringNodes(const NodeStringList* list) {
  std::vector<noderec*> nodes;
  for (const nodestringrec* s = list ? list->first : nullptr; s; s = s->next) {
    for (const nodecellrec* c = s->nodes; c; c = c->next) nodes.push_back(c->node);
  }
  return nodes;
}

// Corner position of the element's i-th corner.
int CornerSlot(const elementrec* e, int i) { return uvo::elIsLinearType(e) ? i : 2 * i; }

// The smallest sine of the element's corner angles (a corner near 180
// degrees counts as poor as one near 0); 0 or below for a folded element.
double WorstCornerSine(const elementrec* e) {
  const int n = uvo::elCornerCount(e);
  double worst = 1.0;
  for (int i = 0; i < n; ++i) {
    const noderec* p = e->nodes[CornerSlot(e, i)];
    const noderec* a = e->nodes[CornerSlot(e, (i + 1) % n)];
    const noderec* b = e->nodes[CornerSlot(e, (i + n - 1) % n)];
    const double ux = a->x - p->x, uy = a->y - p->y, vx = b->x - p->x, vy = b->y - p->y;
    const double len2 = (ux * ux + uy * uy) * (vx * vx + vy * vy);
    if (len2 <= 0.0) return -1.0;
    // Corners turn counter-clockwise: a clockwise turn is a fold.
    worst = std::min(worst, (ux * vy - uy * vx) / std::sqrt(len2));
  }
  return worst;
}

double WorstAround(const noderec* node) {
  double worst = 1.0;
  for (const elementptrrec* l = node->elements; l; l = l->next) {
    worst = std::min(worst, WorstCornerSine(l->element));
  }
  return worst;
}

// Triangles with an angle under this are split after the first main
// relaxation pass, in at most this many rounds.
constexpr double kRelaxThinDegrees = 30.0;
constexpr int kRelaxRefineRounds = 3;

// Corners whose sine is at least this (about 44 degrees) are good enough
// for smoothing to trade among themselves.
constexpr double kGoodCornerSine = 0.7;

// Area-weighted smoothing of the movable nodes. A move is kept only when
// it folds no element and leaves no corner around the node worse than both
// the worst one before and a good corner: in a graded mesh the plain
// centroid drifts nodes towards the larger elements and thins the
// triangles left behind, while moves among good corners still even the
// mesh out. Never reports convergence, so every pass runs.
bool DefaultRelaxPass(meshrec&, const std::vector<noderec*>& movable, int iterations, bool, int,
                      int) {
  for (int it = 0; it < iterations; ++it) {
    for (noderec* node : movable) {
      double sx = 0.0, sy = 0.0, sa = 0.0;
      for (elementptrrec* l = node->elements; l; l = l->next) {
        const elementrec* e = l->element;
        const int n = uvo::elCornerCount(e);
        // Centroid and area relative to the node, so that coordinates far
        // from the origin keep their digits.
        double cx = 0.0, cy = 0.0, a2 = 0.0;
        for (int i = 0; i < n; ++i) {
          const noderec* p = e->nodes[CornerSlot(e, i)];
          const noderec* q = e->nodes[CornerSlot(e, (i + 1) % n)];
          const double px = p->x - node->x, py = p->y - node->y;
          const double qx = q->x - node->x, qy = q->y - node->y;
          cx += px;
          cy += py;
          a2 += px * qy - qx * py;
        }
        const double a = 0.5 * std::fabs(a2);
        sx += a * cx / n;
        sy += a * cy / n;
        sa += a;
      }
      if (sa <= 0.0) continue;
      const double before = WorstAround(node);
      const double ox = node->x, oy = node->y;
      node->x = ox + sx / sa;
      node->y = oy + sy / sa;
      const double after = WorstAround(node);
      if (!(after > 0.0) || after < std::min(before, kGoodCornerSine)) {
        node->x = ox;
        node->y = oy;
      }
    }
  }
  return false;
}

}  // namespace

PavingState& myiPavingState() { return myiPavingRun().state; }

void myiFreePavingPolys() { myiFreePavingPolys(myiPavingState()); }

void myiFreePavingPolys(PavingState& st) {
  st.sizeTree.reset();
  FreeList(st.boundaryLoops);
  FreeList(st.interiorFeatures);
}

PavingPoly* myiNewPoly(int count, const Pt3d* points, bool open) {
  return myiNewPoly(myiPavingState(), count, points, open);
}

PavingPoly* myiNewPoly(PavingState& st, int count, const Pt3d* points, bool open) {
  st.sizeTree.reset();
  PavingPoly* poly = nullptr;
  try {
    poly = new PavingPoly;
    const int n = std::max(count, 0);
    poly->pts.reserve(open ? n : n + 1);
    for (int i = 0; i < n; ++i) {
      PavingVertex v;
      v.x = points[i].x;
      v.y = points[i].y;
      v.z = points[i].z;
      poly->pts.push_back(v);
    }
    if (!open && n > 0) poly->pts.push_back(poly->pts.front());
  } catch (const std::bad_alloc&) {
    delete poly;
    meshReportOutOfMemory("myiNewPoly");
    return nullptr;
  }
  poly->count = static_cast<int>(poly->pts.size());
  AppendTo(open ? st.interiorFeatures : st.boundaryLoops, poly);
  return poly;
}

bool myiRefinePoint(uvo::fpointrec* point, PavingRefinePoint& refine) {
  const uvo::meshing::MeshPointAttributes* attributes = uvo::meshing::meshPointAttributes(point);
  if (!attributes || !attributes->refine) return false;
  refine.size = attributes->refineSize;
  refine.nodeAtPoint = attributes->createNode;
  return true;
}

bool myiPolygonSizeFunction(uvo::fpolyrec* polygon, PavingSizeFunction& function) {
  const uvo::meshing::MeshSizeOptions* options = uvo::meshing::meshPolySizeOptions(polygon);
  if (!options) return false;
  const std::shared_ptr<EInterpDataset> dataset = options->interpolation.GetSourceDataset();
  if (!dataset) return false;
  // Each time step with values is one value set; paving takes a size
  // dataset of exactly one, so a count other than 1 refuses it.
  function.valueSetCount =
      static_cast<int>(std::count_if(dataset->values.begin(), dataset->values.end(),
                                     [](const std::vector<double>& set) { return !set.empty(); }));
  if (!dataset->ValueRange(function.dataMin, function.dataMax)) function.valueSetCount = 0;
  function.limitSizes = options->limitSizes;
  function.limitMin = options->minSize;
  function.limitMax = options->maxSize;
  return true;
}

bool myiBuildPavingPolys(uvo::fpolyrec* polygon) {
  return myiBuildPavingPolys(myiPavingState(), polygon);
}

bool myiBuildPavingPolys(PavingState& st, uvo::fpolyrec* polygon) {
  std::vector<std::vector<Pt3d>> loops;
  uvo::feGetPolygonLoops(polygon, loops);
  if (loops.empty() || loops[0].size() <= 2) {
    gnShowMessage(1, "Each polygon must have at least three points.");
    return false;
  }
  // Outer boundary and holes, each reversed.
  for (const std::vector<Pt3d>& loop : loops) {
    PavingPoly* poly = myiNewPoly(st, static_cast<int>(loop.size()), loop.data(), false);
    if (!poly) {
      FreeList(st.interiorFeatures);
      return false;
    }
    std::reverse(poly->pts.begin(), poly->pts.end());
  }

  // Interior features: open arcs inside the polygon.
  const std::vector<uvo::farcrec*> arcs = myiCoverageArcs();
  std::vector<std::pair<PavingPoly*, uvo::farcrec*>> features;
  for (uvo::farcrec* arc : arcs) {
    if (arc->SidePolygon1() && arc->SidePolygon2()) continue;
    if (myiArcInPolygon(arc, polygon) != 1) continue;
    std::vector<Pt3d> pts;
    uvo::feGetArcPoints(arc, pts);
    if (pts.size() < 2) continue;
    PavingPoly* open = myiNewPoly(st, static_cast<int>(pts.size()), pts.data(), true);
    if (!open) {
      FreeList(st.interiorFeatures);
      return false;
    }
    open->featurePts = pts;
    features.emplace_back(open, arc);
  }

  const std::vector<uvo::fpointrec*> points = myiCoveragePoints();
  const double halfWidth = 0.4 * st.nodeTolerance;
  for (const auto& [feature, arc] : features) {
    const std::vector<Pt3d>& f = feature->featurePts;
    const std::vector<Pt3d> sliver = SliverAround(f, halfWidth);
    bool inside = true;
    for (const Pt3d& p : sliver) {
      if (PointInLoops(loops, p.x, p.y) < 0) {
        inside = false;
        break;
      }
    }
    if (f.size() == 2) {
      LogWarning("Single segment breakline detected. It will not be paved.");
      continue;
    }
    if (!inside) continue;
    bool tooClose = false;
    for (const uvo::fpointrec* node : points) {
      // The feature's own end nodes lie on its sliver by construction.
      if (node == arc->firstNode || node == arc->lastNode) continue;
      if (uvo::gmPointInPolygon(sliver.data(), sliver.size(), node->x, node->y,
                                uvo::gmTolerance()) >= 0) {
        tooClose = true;
        break;
      }
    }
    if (tooClose) {
      LogWarning(
          "Breakline too close to the boundary or another internal feature. The breakline will "
          "not be paved.");
      continue;
    }
    PavingPoly* loop = myiNewPoly(st, static_cast<int>(sliver.size()), sliver.data(), false);
    if (!loop) {
      FreeList(st.interiorFeatures);
      return false;
    }
    loop->interiorFeature = 1;
    loop->featurePts = f;
    loop->featureCount = static_cast<int>(f.size());
  }

  // Refine points, in coverage order.
  for (uvo::fpointrec* pt : points) {
    PavingRefinePoint refine;
    if (!myiRefinePoint(pt, refine)) continue;
    if (PointInLoops(loops, pt->x, pt->y) != 1) continue;
    const double s = refine.size;
    bool near = false;
    for (PavingPoly* list : {st.boundaryLoops, st.interiorFeatures}) {
      for (PavingPoly* p = list; p && !near; p = p->next) {
        for (int i = 1; i < p->count && !near; ++i) {
          near = SegmentDistance(pt->x, pt->y, p->pts[i - 1], p->pts[i]) <= s;
        }
      }
    }
    if (near) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "Refine point #%d is too close to the boundary or another refine point. The "
                    "point was ignored.",
                    pt->node ? pt->node->id : 0);
      LogWarning(text);
      continue;
    }
    const double x = pt->x, y = pt->y;
    std::vector<Pt3d> shape;
    if (refine.nodeAtPoint) {
      shape = {{x + s, y, s}, {x + s / 2, y - 0.866 * s, s}, {x - s / 2, y - 0.866 * s, s},
               {x - s, y, s}, {x - s / 2, y + 0.866 * s, s}, {x + s / 2, y + 0.866 * s, s}};
    } else {
      shape = {{x, y + 0.57735 * s, s},
               {x + 0.5 * s, y - 0.288675 * s, s},
               {x - 0.5 * s, y - 0.288675 * s, s}};
    }
    PavingPoly* loop = myiNewPoly(st, static_cast<int>(shape.size()), shape.data(), false);
    if (!loop) {
      FreeList(st.interiorFeatures);
      return false;
    }
    for (PavingVertex& v : loop->pts) v.size = s;
    loop->refine = 1;
    loop->refineX = x;
    loop->refineY = y;
    loop->refineZ = pt->z;
  }
  return true;
}

void myiSizesFromSpacing() { myiSizesFromSpacing(myiPavingState()); }

void myiSizesFromSpacing(PavingState& st) {
  st.sizeTree.reset();
  st.minSize = 1e20;
  st.maxSize = 0.0;
  auto update = [&](double v) {
    if (v < st.minSize) st.minSize = v;
    if (v >= st.maxSize) st.maxSize = v;
  };
  for (PavingPoly* p = st.boundaryLoops; p; p = p->next) {
    if (p->refine) {
      if (p->count > 0) update(p->pts[0].size);
      continue;
    }
    if (p->count < 3) continue;
    std::vector<PavingVertex>& v = p->pts;
    const int n = p->count;
    v[0].size = (Length(v[0], v[1]) + Length(v[n - 2], v[0])) / 2.0;
    update(v[0].size);
    for (int i = 1; i <= n - 2; ++i) {
      v[i].size = (Length(v[i - 1], v[i]) + Length(v[i], v[i + 1])) / 2.0;
      update(v[i].size);
    }
  }
  for (PavingPoly* p = st.interiorFeatures; p; p = p->next) {
    if (p->count < 2) continue;
    std::vector<PavingVertex>& v = p->pts;
    const int n = p->count;
    v[0].size = Length(v[0], v[1]);
    update(v[0].size);
    for (int i = 1; i < n - 1; ++i) {
      v[i].size = (Length(v[i - 1], v[i]) + Length(v[i], v[i + 1])) / 2.0;
      update(v[i].size);
    }
    v[n - 1].size = Length(v[n - 2], v[n - 1]);
    update(v[n - 1].size);
  }
}

bool myiSizeFunctionRange(uvo::fpolyrec* polygon) {
  return myiSizeFunctionRange(myiPavingState(), polygon);
}

bool myiSizeFunctionRange(PavingState& st, uvo::fpolyrec* polygon) {
  PavingSizeFunction options;
  if (st.meshingType != 3 || !myiPolygonSizeFunction(polygon, options) ||
      options.valueSetCount != 1) {
    return false;
  }
  double mn = options.dataMin;
  double mx = options.dataMax;
  std::vector<std::vector<Pt3d>> loops;
  uvo::feGetPolygonLoops(polygon, loops);
  for (const std::vector<Pt3d>& loop : loops) {
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const double len = uvo::gmDistance2D(loop[i], loop[(i + 1) % loop.size()]);
      mn = std::min(mn, len);
      mx = std::max(mx, len);
    }
  }
  if (options.limitSizes) {
    mn = std::max(mn, options.limitMin);
    mx = std::min(mx, options.limitMax);
  }
  mn = std::max(mn, 1e-6);
  mx = std::max(mx, 1e-6);
  if (mn >= mx) mx = mn;
  st.minSize = mn;
  st.maxSize = mx;
  return true;
}

double myiSizeAtPoint(double x, double y) { return myiSizeAtPoint(myiPavingState(), x, y); }

namespace {

// The vertices that set the sizes: every loop vertex but a closed loop's
// repeat (the last vertex of each list entry), as the sum runs.
template <typename Visit>
void ForEachSizeVertex(const PavingState& st, Visit visit) {
  for (const PavingPoly* list : {st.boundaryLoops, st.interiorFeatures}) {
    for (const PavingPoly* p = list; p; p = p->next) {
      for (int i = 0; i + 1 < p->count; ++i) visit(*p, p->pts[static_cast<std::size_t>(i)]);
    }
  }
}

// Within this a vertex counts as at the point: 1e-7 of the larger of the
// vertices' mean extent and 1e-5 of their largest coordinate.
double CoincidentDistance(const PavingState& st) {
  double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL;
  ForEachSizeVertex(st, [&](const PavingPoly&, const PavingVertex& v) {
    xmin = std::min(xmin, v.x);
    xmax = std::max(xmax, v.x);
    ymin = std::min(ymin, v.y);
    ymax = std::max(ymax, v.y);
  });
  if (!(xmin <= xmax)) return 0.0;
  const double largest =
      std::max({std::fabs(xmin), std::fabs(xmax), std::fabs(ymin), std::fabs(ymax)});
  return 1e-7 * std::max(0.5 * ((xmax - xmin) + (ymax - ymin)), 1e-5 * largest);
}

// The size tree of the state, made when missing or made with other
// settings; null below kPavingSizeTreeMinimum vertices.
const PavingSizeTree* SizeTreeOf(PavingState& st) {
  if (st.sizeTree && st.sizeTreeMin == st.minSize && st.sizeTreeBias == st.bias)
    return st.sizeTree.get();
  int count = 0;
  for (const PavingPoly* list : {st.boundaryLoops, st.interiorFeatures})
    for (const PavingPoly* p = list; p; p = p->next) count += std::max(p->count - 1, 0);
  if (count < kPavingSizeTreeMinimum) return nullptr;
  std::vector<PavingSizeSource> sources;
  sources.reserve(static_cast<std::size_t>(count));
  ForEachSizeVertex(st, [&](const PavingPoly& p, const PavingVertex& v) {
    double share = (v.size - st.minSize) * st.bias + st.minSize;
    if (p.refine) share *= 5.0;
    sources.push_back({v.x, v.y, v.size, share});
  });
  st.sizeTree = std::make_shared<const PavingSizeTree>(std::move(sources), CoincidentDistance(st));
  st.sizeTreeMin = st.minSize;
  st.sizeTreeBias = st.bias;
  return st.sizeTree.get();
}

}  // namespace

double myiSizeAtPoint(PavingState& st, double x, double y) {
  if (st.meshingType == 3) {
    double value = 0.0;
    if (!st.sizeInterpolator) {
      uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error, "Interpolation error.");
    } else if (!st.sizeInterpolator(x, y, value)) {
      value = 0.0;
    }
    return std::clamp(value, st.minSize, std::max(st.minSize, st.maxSize));
  }
  if (const PavingSizeTree* tree = SizeTreeOf(st)) {
    double size = 0.0;
    return tree->SizeAt(x, y, size) ? size : st.minSize;
  }
  const double coincident = CoincidentDistance(st);
  const double coincident2 = coincident * coincident;
  double sum = 0.0;
  for (PavingPoly* list : {st.boundaryLoops, st.interiorFeatures}) {
    for (PavingPoly* p = list; p; p = p->next) {
      for (int i = 0; i + 1 < p->count; ++i) {
        PavingVertex& v = p->pts[i];
        const double d2 = (v.x - x) * (v.x - x) + (v.y - y) * (v.y - y);
        double w =
            ((v.size - st.minSize) * st.bias + st.minSize) * (d2 < coincident2 ? 1e11 : 1.0 / d2);
        if (p->refine) w *= 5.0;
        v.weight = w;
        sum += w;
      }
    }
  }
  if (!(sum > 0.0)) return st.minSize;  // no vertex, or only zero sizes
  double size = 0.0;
  for (PavingPoly* list : {st.boundaryLoops, st.interiorFeatures}) {
    for (PavingPoly* p = list; p; p = p->next) {
      for (int i = 0; i + 1 < p->count; ++i) size += p->pts[i].weight / sum * p->pts[i].size;
    }
  }
  return size;
}

namespace uvo {

bool myiMarkNeighbors(ElementList* elements) {
  std::vector<elementrec*> queue;
  try {
    queue.reserve(static_cast<std::size_t>(std::max(elements->count, 0)));
  } catch (const std::bad_alloc&) {
    meshReportOutOfMemory("uvo::myiMarkNeighbors");
    return false;
  }
  elementrec* cursor = elements->first;
  for (;;) {
    elementrec* seed = nullptr;
    for (; cursor && !seed; cursor = cursor->next) {
      if (!(cursor->mark & 8) || (cursor->mark & 1)) continue;
      const int edges = std::min(3, elCornerCount(cursor));
      for (int k = 0; k < edges; ++k) {
        const elementrec* nb = elNeighborAcrossEdge(cursor, CornerSlot(cursor, k));
        if (nb && nb->mark == 0) {
          seed = cursor;
          break;
        }
      }
    }
    if (!seed) break;
    queue.clear();
    queue.push_back(seed);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      elementrec* e = queue[head];
      e->mark |= 1;
      const int edges = elCornerCount(e);
      for (int k = 0; k < edges; ++k) {
        elementrec* nb = elNeighborAcrossEdge(e, CornerSlot(e, k));
        if (nb && nb->mark == 0) {
          nb->mark = (e->mark & 4) ? 4 : 2;
          queue.push_back(nb);
        }
      }
    }
  }
  for (elementrec* e = elements->first; e; e = e->next) {
    if (e->mark == 0) e->mark = 2;
  }
  return true;
}

}  // namespace uvo

bool myiDeleteOutsideElements(const NodeStringList* boundary) {
  return myiDeleteOutsideElements(myiPavingState(), boundary);
}

bool myiDeleteOutsideElements(PavingState& st, const NodeStringList* boundary) {
  meshrec& mesh = st.mesh ? *st.mesh : meshGetWorkMesh();
  for (elementrec* e = mesh.elements.first; e; e = e->next) e->mark = 0;
  for (const nodestringrec* s = boundary ? boundary->first : nullptr; s; s = s->next) {
    for (const nodecellrec* c = s->nodes; c && c->next; c = c->next) {
      if (elementrec* right = uvo::nodeElementWithEdge(c->node, c->next->node)) right->mark = 10;
      if (elementrec* left = uvo::nodeElementWithEdge(c->next->node, c->node)) left->mark = 12;
    }
  }
  if (!uvo::myiMarkNeighbors(&mesh.elements)) return false;
  std::vector<elementrec*> outside;
  for (elementrec* e = mesh.elements.first; e; e = e->next) {
    if (e->mark & 2) outside.push_back(e);
  }
  for (elementrec* e : outside) uvo::meshUnlinkElement(e);
  // Deleted in batches of 2048, the last with what is left.
  for (std::size_t start = 0; start < outside.size(); start += 2048) {
    const std::size_t end = std::min(outside.size(), start + 2048);
    for (std::size_t i = start; i < end; ++i) mesh.elements.DeleteElement(outside[i]);
  }
  return true;
}

bool myiRelaxMesh(const NodeStringList* breaklines, const NodeStringList* boundary, int option) {
  return myiRelaxMesh(myiPavingState(), breaklines, boundary, option, PavingRelaxPass());
}

bool myiRelaxMesh(const NodeStringList* breaklines, const NodeStringList* boundary, int option,
                  const PavingRelaxPass& pass) {
  return myiRelaxMesh(myiPavingState(), breaklines, boundary, option, pass);
}

bool myiRelaxMesh(PavingState& st, const NodeStringList* breaklines, const NodeStringList* boundary,
                  int option, const PavingRelaxPass& pass) {
  const uvo::meshing::Services& services = uvo::meshing::CurrentServices();
  meshrec& mesh = st.mesh ? *st.mesh : meshGetWorkMesh();
  const bool sized = st.meshingType == 3;
  const int iterations = sized ? 5 : 3;

  // Nodes on the mesh boundary (an edge with one element) stay fixed.
  for (noderec* n = mesh.nodes.first; n; n = n->next) n->flags = 0;
  for (elementrec* e = mesh.elements.first; e; e = e->next) {
    const int n = uvo::elCornerCount(e);
    for (int k = 0; k < n; ++k) {
      if (!uvo::elNeighborAcrossEdge(e, CornerSlot(e, k))) {
        e->nodes[CornerSlot(e, k)]->flags = 1;
        e->nodes[CornerSlot(e, (k + 1) % n)]->flags = 1;
      }
    }
  }
  for (noderec* n : CollectNodestringNodes(breaklines)) n->flags = 1;
  for (noderec* n : CollectNodestringNodes(boundary)) n->flags = 1;
  std::vector<noderec*> movable;
  for (noderec* n = mesh.nodes.first; n; n = n->next) {
    if (n->elements && !n->flags) movable.push_back(n);
  }
  for (noderec* n = mesh.nodes.first; n; n = n->next) n->flags = 0;

  auto relax = [&](int its, bool aware, int number, int opt) {
    return pass ? pass(mesh, movable, its, aware, number, opt)
                : DefaultRelaxPass(mesh, movable, its, aware, number, opt);
  };
  int number = 0;
  if (sized && !services.progress->CancelRequested()) {
    relax(iterations, false, ++number, 0);
    relax(iterations, false, ++number, option);
    // The size-aware passes read the wanted size of each node's position.
    for (noderec* n = mesh.nodes.first; n; n = n->next) {
      n->value = static_cast<float>(myiSizeAtPoint(st, n->x, n->y));
    }
  }
  for (int i = 0; i < 3; ++i) {
    const bool converged = relax(iterations, sized, ++number, i < 2 ? 0 : option);
    bool aborted = false;
    uvo::mesh2d::SwapEdgesPass(&mesh.elements, nullptr, aborted, &mesh.nodes, &mesh);
    if (i == 0) {
      // Thin triangles the first pass could not open are split here, so
      // that the later passes smooth the new nodes in with the rest.
      std::vector<noderec*> added;
      myiRefineThinTriangles(mesh, kRelaxThinDegrees, kRelaxRefineRounds, 0.0, &added);
      for (noderec* n : added) {
        if (!n->elements) continue;
        movable.push_back(n);
        if (sized) n->value = static_cast<float>(myiSizeAtPoint(st, n->x, n->y));
      }
    }
    if (services.generator->MergeTrianglesAfterMeshing())
      uvo::mesh2d::MergeTriangles(nullptr, false, &mesh);
    services.generator->UpdatePreview(mesh);
    if (services.progress->CancelRequested()) return false;
    if (converged) break;
  }
  return true;
}
