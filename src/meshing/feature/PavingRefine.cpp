#include "meshing/feature/PavingRefine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "geom/records/MeshRecords.h"
#include "mesh2d/base/NodeEditing.h"

namespace {

// A walk towards a centre crosses a few triangles; a longer one has left
// the neighbourhood of the thin triangle and is given up.
constexpr int kMaxWalk = 64;

struct Corner3 {
  noderec* n[3];
};

bool IsTriangle(const elementrec* e) { return e->type == kElemTri3 && uvo::elCornerCount(e) == 3; }

double Cross(const noderec* a, const noderec* b, double x, double y) {
  return (b->x - a->x) * (y - a->y) - (b->y - a->y) * (x - a->x);
}

// The smallest angle of the triangle, in radians, from its edge vectors.
double MinAngle(const elementrec* e) {
  double best = std::numbers::pi;
  for (int k = 0; k < 3; ++k) {
    const noderec* p = e->nodes[k];
    const noderec* a = e->nodes[(k + 1) % 3];
    const noderec* b = e->nodes[(k + 2) % 3];
    const double ux = a->x - p->x, uy = a->y - p->y, vx = b->x - p->x, vy = b->y - p->y;
    best = std::min(best, std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy)));
  }
  return best;
}

// Circumcentre relative to the first corner (so that coordinates far from
// the origin keep their digits); false for a degenerate triangle.
bool Circumcentre(const elementrec* e, double& cx, double& cy, double& r) {
  const noderec *a = e->nodes[0], *b = e->nodes[1], *c = e->nodes[2];
  const double bx = b->x - a->x, by = b->y - a->y, qx = c->x - a->x, qy = c->y - a->y;
  const double d = 2.0 * (bx * qy - by * qx);
  if (d == 0.0 || !std::isfinite(d)) return false;
  const double b2 = bx * bx + by * by, c2 = qx * qx + qy * qy;
  const double ux = (qy * b2 - by * c2) / d, uy = (bx * c2 - qx * b2) / d;
  if (!std::isfinite(ux) || !std::isfinite(uy)) return false;
  cx = a->x + ux;
  cy = a->y + uy;
  r = std::hypot(ux, uy);
  return true;
}

// The live triangle with these three corners, found through the first
// corner's element chain; none when an insertion has replaced it.
elementrec* FindTriangle(const Corner3& t) {
  for (elementptrrec* l = t.n[0]->elements; l; l = l->next) {
    elementrec* e = l->element;
    if (!IsTriangle(e)) continue;
    int found = 0;
    for (int k = 0; k < 3; ++k) {
      for (int j = 0; j < 3; ++j) found += e->nodes[j] == t.n[k];
    }
    if (found == 3) return e;
  }
  return nullptr;
}

// An edge no centre may be placed across: a mesh edge held by a nodestring
// (both ends are nodestring nodes; the boundary has no neighbour anyway).
bool Held(const noderec* a, const noderec* b) {
  return a->nodestring_refs > 0 && b->nodestring_refs > 0;
}

// Walks from `e` to the triangle holding (x, y); none when the walk leaves
// the mesh, crosses a held edge, meets another kind of element or runs long.
elementrec* Locate(elementrec* e, double x, double y) {
  for (int step = 0; step < kMaxWalk; ++step) {
    if (!IsTriangle(e)) return nullptr;
    const double orient = Cross(e->nodes[0], e->nodes[1], e->nodes[2]->x, e->nodes[2]->y);
    int exit = -1;
    double worst = 0.0;
    for (int k = 0; k < 3; ++k) {
      const noderec* a = e->nodes[k];
      const noderec* b = e->nodes[(k + 1) % 3];
      // Outside this edge when the point lies on the side away from the
      // third corner.
      const double side = Cross(a, b, x, y) * (orient > 0.0 ? 1.0 : -1.0);
      if (side < worst) {
        worst = side;
        exit = k;
      }
    }
    if (exit < 0) return e;
    if (Held(e->nodes[exit], e->nodes[(exit + 1) % 3])) return nullptr;
    elementrec* next = uvo::elNeighborAcrossEdge(e, exit);
    if (!next) return nullptr;
    e = next;
  }
  return nullptr;
}

// True when (x, y) lies strictly inside the circumcircle of the triangle,
// judged relative to the circle's radius, so that any scale of the
// coordinates decides alike.
bool InCircleAt(const elementrec* e, double x, double y) {
  double cx = 0.0, cy = 0.0, r = 0.0;
  if (!Circumcentre(e, cx, cy, r)) return false;
  return std::hypot(x - cx, y - cy) < r * (1.0 - 1e-12);
}

bool InCircle(const elementrec* e, const noderec* d) { return InCircleAt(e, d->x, d->y); }

bool InsideDiametralCircle(const noderec* a, const noderec* b, double x, double y) {
  const double mx = 0.5 * (a->x + b->x), my = 0.5 * (a->y + b->y);
  const double r2 = 0.25 * ((b->x - a->x) * (b->x - a->x) + (b->y - a->y) * (b->y - a->y));
  return (x - mx) * (x - mx) + (y - my) * (y - my) <= r2;
}

// True when a point at (x, y) would crowd an edge that stays: the edges
// of the boundary (no neighbour) and of nodestrings around the triangles
// the point takes over (those whose circumcircle holds it, reached from
// `holder`). A point inside the circle on such an edge would make that
// edge's new triangle obtuse and thin again. A cavity too large to look
// through counts as crowded.
bool CrowdsKeptEdge(elementrec* holder, double x, double y) {
  std::vector<elementrec*> cavity{holder};
  for (std::size_t i = 0; i < cavity.size(); ++i) {
    if (cavity.size() > static_cast<std::size_t>(kMaxWalk)) return true;
    elementrec* e = cavity[i];
    for (int k = 0; k < 3; ++k) {
      const noderec* a = e->nodes[k];
      const noderec* b = e->nodes[(k + 1) % 3];
      elementrec* next = uvo::elNeighborAcrossEdge(e, k);
      if (!next || Held(a, b)) {
        if (InsideDiametralCircle(a, b, x, y)) return true;
        continue;
      }
      if (!IsTriangle(next) || std::find(cavity.begin(), cavity.end(), next) != cavity.end()) {
        continue;
      }
      if (InCircleAt(next, x, y)) cavity.push_back(next);
    }
  }
  return false;
}

// Restores the Delaunay property around a newly inserted node by flipping
// the edges facing it (Lawson): the insertion's own swaps may not happen at
// every scale. Edges of nodestrings and the mesh boundary stay.
void FlipAround(noderec* node) {
  std::vector<elementrec*> stack;
  for (elementptrrec* l = node->elements; l; l = l->next) stack.push_back(l->element);
  // Each flip replaces two triangles by two; the bound only stops a cycle
  // that rounding could make.
  for (int budget = 256; !stack.empty() && budget > 0;) {
    elementrec* e = stack.back();
    stack.pop_back();
    if (!IsTriangle(e)) continue;
    int k = -1;
    for (int i = 0; i < 3; ++i) {
      if (e->nodes[i] == node) k = i;
    }
    if (k < 0) continue;
    noderec* a = e->nodes[(k + 1) % 3];
    noderec* b = e->nodes[(k + 2) % 3];
    if (Held(a, b)) continue;
    elementrec* f = uvo::elNeighborAcrossEdge(e, (k + 1) % 3);
    if (!f || !IsTriangle(f)) continue;
    noderec* d = nullptr;
    for (int i = 0; i < 3; ++i) {
      if (f->nodes[i] != a && f->nodes[i] != b) d = f->nodes[i];
    }
    if (!d || !InCircle(e, d)) continue;
    // The flipped pair (node, a, d) and (node, d, b) must both turn
    // counter-clockwise: a quadrilateral that is not convex stays.
    if (!(Cross(node, a, d->x, d->y) > 0.0) || !(Cross(node, d, b->x, b->y) > 0.0)) continue;
    uvo::elSetLinearTriangle(e, node, a, d);
    uvo::elSetLinearTriangle(f, node, d, b);
    stack.push_back(e);
    stack.push_back(f);
    --budget;
  }
}

// Lawson passes over the whole mesh with the scale-free circle test: pairs
// left not Delaunay (a swap rule with a fixed tolerance may leave them,
// depending on the coordinates' scale) are flipped first, so that the thin
// triangles looked at are those of the points, not of the swapping. Edges
// of nodestrings and the boundary stay; a few passes settle what the
// previous swapping left.
void FlipAll(meshrec& mesh) {
  for (int pass = 0; pass < 8; ++pass) {
    int flips = 0;
    for (elementrec* e = mesh.elements.first; e; e = e->next) {
      if (!IsTriangle(e)) continue;
      for (int k = 0; k < 3; ++k) {
        noderec* c = e->nodes[(k + 2) % 3];
        noderec* a = e->nodes[k];
        noderec* b = e->nodes[(k + 1) % 3];
        if (Held(a, b)) continue;
        elementrec* f = uvo::elNeighborAcrossEdge(e, k);
        if (!f || !IsTriangle(f)) continue;
        noderec* d = nullptr;
        for (int i = 0; i < 3; ++i) {
          if (f->nodes[i] != a && f->nodes[i] != b) d = f->nodes[i];
        }
        if (!d || !InCircle(e, d)) continue;
        if (!(Cross(c, a, d->x, d->y) > 0.0) || !(Cross(c, d, b->x, b->y) > 0.0)) continue;
        uvo::elSetLinearTriangle(e, c, a, d);
        uvo::elSetLinearTriangle(f, c, d, b);
        ++flips;
        break;
      }
    }
    if (flips == 0) break;
  }
}

}  // namespace

int myiRefineThinTriangles(meshrec& mesh, double minAngleDegrees, int rounds, double tol,
                           std::vector<noderec*>* added) {
  const double limit = minAngleDegrees * std::numbers::pi / 180.0;
  int inserted = 0;
  std::vector<std::pair<double, Corner3>> thin;
  if (rounds > 0) FlipAll(mesh);
  for (int round = 0; round < rounds; ++round) {
    thin.clear();
    for (elementrec* e = mesh.elements.first; e; e = e->next) {
      if (!IsTriangle(e)) continue;
      const double a = MinAngle(e);
      if (a < limit) thin.push_back({a, Corner3{{e->nodes[0], e->nodes[1], e->nodes[2]}}});
    }
    if (thin.empty()) break;
    // The thinnest first: their centres open the most.
    std::stable_sort(thin.begin(), thin.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    int thisRound = 0;
    for (const auto& item : thin) {
      elementrec* e = FindTriangle(item.second);
      if (!e || MinAngle(e) >= limit) continue;
      double cx = 0.0, cy = 0.0, r = 0.0;
      if (!Circumcentre(e, cx, cy, r)) continue;
      elementrec* holder = Locate(e, cx, cy);
      if (!holder || CrowdsKeptEdge(holder, cx, cy)) continue;
      bool crowded = false;
      for (int k = 0; k < 3 && !crowded; ++k) {
        crowded = std::hypot(holder->nodes[k]->x - cx, holder->nodes[k]->y - cy) < 0.5 * r;
      }
      if (crowded) continue;
      noderec* node = nullptr;
      if (!uvo::NewMeshNode(&mesh.nodes, node, false)) return inserted;
      node->x = cx;
      node->y = cy;
      node->z = (e->nodes[0]->z + e->nodes[1]->z + e->nodes[2]->z) / 3.0;
      if (mesh.nodes.datasetCount == 0) node->value = node->z;
      noderec* placed = node;
      noInsertNodeInElement(&mesh.nodes, &mesh.elements, placed, holder, tol);
      if (placed && !placed->elements) {
        mesh.nodes.DeleteNode(placed);
        continue;
      }
      if (placed == node) {
        FlipAround(node);
        if (added) added->push_back(node);
        ++thisRound;
      }
    }
    inserted += thisRound;
    if (thisRound == 0) break;
  }
  return inserted;
}
