#include "meshing/feature/RectPatchBuilder.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "geom/mesh/ElementHelpers.h"
#include "geom/records/MeshRecords.h"
#include "meshing/feature/FeaturePatch.h"
#include "meshing/feature/MeshingServices.h"

namespace {

// Normalised chord-length positions of the points of a side (0 .. 1); even
// spacing when the side has no length.
std::vector<double> chordParameters(const uvo::Pt3d* pts, int count) {
  std::vector<double> t(static_cast<std::size_t>(count), 0.0);
  for (int i = 1; i < count; ++i) {
    t[i] = t[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
  }
  const double total = count > 1 ? t[count - 1] : 0.0;
  for (int i = 0; i < count; ++i) {
    t[i] = total > 0.0 ? t[i] / total : (count > 1 ? double(i) / (count - 1) : 0.0);
  }
  return t;
}

struct Undo {
  NodeList* nodes;
  ElementList* elements;
  std::vector<elementrec*> made;
  std::vector<noderec*> newNodes;

  void Run() {
    for (elementrec* e : made) elements->DeleteElement(e);
    for (noderec* n : newNodes) {
      if (!n->elements) nodes->DeleteNode(n);
    }
  }
};

}  // namespace

int paBuildRectPatchElements(int count0, int count1, int count2, int count3, const uvo::Pt3d* side0,
                             const uvo::Pt3d* side1, const uvo::Pt3d* side2, const uvo::Pt3d* side3,
                             NodeList* nodes, ElementList* elements, int /*options*/) {
  if (!nodes || !elements || !side0 || !side1 || !side2 || !side3) return 4;
  const int nu = count2;  // points across, along sides 0 and 2
  const int nv = count1;  // points along sides 3 and 1
  if (nu < 2 || nv < 2 || count3 != nv || (count0 != nu && count0 != 1)) return 4;
  const bool collapsed = count0 == 1;

  Undo undo{nodes, elements, {}, {}};
  try {
    const std::vector<double> ub = chordParameters(side0, count0);
    const std::vector<double> ut = chordParameters(side2, nu);
    const std::vector<double> vl = chordParameters(side3, nv);
    const std::vector<double> vr = chordParameters(side1, nv);
    // Rows closer than a tenth of the shortest side segment would merge.
    double shortest = HUGE_VAL;
    for (const auto& [pts, count] : {std::pair{side0, count0}, std::pair{side1, count1},
                                     std::pair{side2, count2}, std::pair{side3, count3}}) {
      for (int i = 1; i < count; ++i) {
        const double len = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
        if (len > 0.0) shortest = std::min(shortest, len);
      }
    }
    const double tol = fpPatchNodeTolerance(shortest);
    const uvo::Pt3d& a = side0[0];
    const uvo::Pt3d& b = side1[0];
    const uvo::Pt3d& c = side1[nv - 1];
    const uvo::Pt3d& d = side2[0];

    std::vector<noderec*> grid(static_cast<std::size_t>(nu) * nv, nullptr);
    auto at = [&](int i, int j) -> noderec*& { return grid[static_cast<std::size_t>(j) * nu + i]; };
    for (int j = 0; j < nv; ++j) {
      for (int i = 0; i < nu; ++i) {
        const uvo::Pt3d bottom = collapsed ? side0[0] : side0[i];
        const uvo::Pt3d& top = side2[i];
        const uvo::Pt3d& left = side3[j];
        const uvo::Pt3d& right = side1[j];
        const double ubi = collapsed ? ut[i] : ub[i];
        const double v = (1.0 - ubi) * vl[j] + ubi * vr[j];
        const double u = (1.0 - v) * ubi + v * ut[i];
        uvo::Pt3d p;
        if (j == 0) {
          p = bottom;
        } else if (j == nv - 1) {
          p = top;
        } else if (i == 0) {
          p = left;
        } else if (i == nu - 1) {
          p = right;
        } else {
          // Coons blend of the four sides.
          auto blend = [&](double pb, double pt, double pl, double pr, double pa, double pbb,
                           double pc, double pd) {
            return (1 - v) * pb + v * pt + (1 - u) * pl + u * pr -
                   ((1 - u) * (1 - v) * pa + u * (1 - v) * pbb + u * v * pc + (1 - u) * v * pd);
          };
          p.x = blend(bottom.x, top.x, left.x, right.x, a.x, b.x, c.x, d.x);
          p.y = blend(bottom.y, top.y, left.y, right.y, a.y, b.y, c.y, d.y);
          p.z = blend(bottom.z, top.z, left.z, right.z, a.z, b.z, c.z, d.z);
        }
        const int before = nodes->count;
        noderec* node = fpFindOrCreateNode(nodes, p.x, p.y, p.z, tol);
        if (!node) {
          undo.Run();
          return 1;
        }
        if (nodes->count != before) undo.newNodes.push_back(node);
        at(i, j) = node;
      }
    }

    for (int j = 0; j + 1 < nv; ++j) {
      for (int i = 0; i + 1 < nu; ++i) {
        noderec* ring[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
        noderec* corners[4];
        int n = 0;
        for (int k = 0; k < 4; ++k) {
          noderec* node = ring[k];
          if (n > 0 && corners[n - 1] == node) continue;
          if (k == 3 && n > 0 && corners[0] == node) continue;
          corners[n++] = node;
        }
        if (n < 3) continue;
        elementrec* e = nullptr;
        if (!elements->NewElement(e, false) || !e) {
          undo.Run();
          return 1;
        }
        undo.made.push_back(e);
        e->type = n == 4 ? 3 : 1;
        e->node_count = n;
        for (int k = 0; k < n; ++k) e->nodes[k] = corners[k];
        uvo::meshLinkElementAdjacency(e);
        uvo::elComputeCentroid(e, nodes, false);
      }
    }
  } catch (const std::bad_alloc&) {
    undo.Run();
    return 1;
  }

  for (elementrec* e : undo.made) {
    if (elOverlapsNeighbor(e)) {
      undo.Run();
      return 2;
    }
  }
  for (elementrec* e : undo.made) {
    if (uvo::elIsIllFormed(e)) {
      undo.Run();
      return 3;
    }
  }
  return 0;
}
