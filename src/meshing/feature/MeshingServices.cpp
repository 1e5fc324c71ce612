#include "meshing/feature/MeshingServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "core/messages/MessageBoxes.h"
#include "core/settings/SettingsStore.h"
#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"
#include "meshing/Services.h"

namespace {

struct Corner {
  double x;
  double y;
};

std::vector<Corner> cornersOf(const elementrec* e) {
  std::vector<Corner> pts;
  const int n = uvo::elCornerCount(e);
  const bool quadratic = e->type == kElemTri6 || e->type == kElemQuad8 || e->type == kElemQuad9;
  for (int i = 0; i < n; ++i) {
    const noderec* node = e->nodes[quadratic ? 2 * i : i];
    if (node) pts.push_back({node->x, node->y});
  }
  return pts;
}

// Separating-axis test of two convex rings: they overlap when no edge normal
// of either separates them by more than `tol`; touching counts as apart.
bool ringsOverlap(const std::vector<Corner>& a, const std::vector<Corner>& b, double tol) {
  const std::vector<Corner>* rings[2] = {&a, &b};
  for (const auto* ring : rings) {
    const std::size_t n = ring->size();
    for (std::size_t i = 0; i < n; ++i) {
      const Corner& p = (*ring)[i];
      const Corner& q = (*ring)[(i + 1) % n];
      double nx = q.y - p.y;
      double ny = p.x - q.x;
      const double len = std::hypot(nx, ny);
      if (len == 0.0) continue;
      nx /= len;
      ny /= len;
      double amin = std::numeric_limits<double>::max(), amax = -amin;
      double bmin = amin, bmax = -amin;
      for (const Corner& c : a) {
        const double d = c.x * nx + c.y * ny;
        amin = std::min(amin, d);
        amax = std::max(amax, d);
      }
      for (const Corner& c : b) {
        const double d = c.x * nx + c.y * ny;
        bmin = std::min(bmin, d);
        bmax = std::max(bmax, d);
      }
      if (std::min(amax, bmax) - std::max(amin, bmin) <= tol) return false;
    }
  }
  return true;
}

}  // namespace

meshrec& meshGetWorkMesh() {
  static meshrec mesh;
  return mesh;
}

double meshNodeTolerance() {
  double tol = 0.1;
  std::string text;
  if (stgReadText("Nodes", "localnodetolerance", text, false)) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() && std::isfinite(v)) tol = v;
  }
  if (uvo::meshing::CurrentServices().display->IsGeographic()) tol /= 111240.0;
  return tol;
}

bool elOverlapsNeighbor(const elementrec* element) {
  if (!element || element->type > kElemQuad9) return false;
  const std::vector<Corner> mine = cornersOf(element);
  if (mine.size() < 3) return false;
  double extent = 0.0;
  for (const Corner& c : mine) {
    extent = std::max({extent, std::abs(c.x - mine[0].x), std::abs(c.y - mine[0].y)});
  }
  const double tol = 1e-9 * extent;
  const int n = uvo::elCornerCount(element);
  for (int i = 0; i < 9 && i < element->node_count; ++i) {
    const noderec* node = element->nodes[i];
    if (!node || i >= 2 * n) continue;
    for (const elementptrrec* link = node->elements; link; link = link->next) {
      const elementrec* other = link->element;
      if (!other || other == element || other->type > kElemQuad9) continue;
      const std::vector<Corner> theirs = cornersOf(other);
      if (theirs.size() >= 3 && ringsOverlap(mine, theirs, tol)) return true;
    }
  }
  return false;
}

void meshReportOutOfMemory(const std::string& operation) {
  gnShowMessage(2,
                "This machine does not have enough memory to continue this operation.  Save "
                "your data and exit. (" +
                    operation + ")");
}

namespace mesh2d {
double FindNearestNode(const NodeList* nodes, double x, double y, noderec*& nearest,
                       const noderec* skip) {
  nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  if (!nodes) return best;
  for (noderec* node = nodes->first; node; node = node->next) {
    if (node == skip) continue;
    const double dx = node->x - x;
    const double dy = node->y - y;
    const double d2 = dx * dx + dy * dy;
    if (!nearest || d2 < best) {
      best = d2;
      nearest = node;
    }
  }
  return best;
}
}  // namespace mesh2d

namespace uvo::meshing {
void RelinkSelectedNodes() { uvo::feRelinkSelectedNodes(nullptr); }
}  // namespace uvo::meshing
