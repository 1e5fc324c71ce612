#include "geom/grid/MapToLayerClip.h"

#include <cstdlib>
#include <cstring>
#include <vector>

int geoOutCode(double x, double y, double xlow, double xhigh, double ylow, double yhigh) {
  int code = 0;
  if (x < xlow) code += 1;
  if (x > xhigh) code += 2;
  if (y < ylow) code += 8;
  if (y > yhigh) code += 4;
  return code;
}

namespace {

// One side of the rectangle: keeps the points with value(p) <= limit
// (sign +1) or >= limit (sign -1) along axis 0 (x) or 1 (y).
struct ClipEdge {
  int axis;
  double limit;
  double sign;
  double Coord(const uvo::Pt3d& p) const { return axis == 0 ? p.x : p.y; }
  bool Inside(const uvo::Pt3d& p) const { return sign * (Coord(p) - limit) <= 0.0; }
  uvo::Pt3d Cut(const uvo::Pt3d& a, const uvo::Pt3d& b) const {
    const double t = (limit - Coord(a)) / (Coord(b) - Coord(a));
    uvo::Pt3d p = a + (b - a) * t;
    // Land exactly on the side despite rounding.
    (axis == 0 ? p.x : p.y) = limit;
    return p;
  }
};

// One pass of the polygon clipper. A concave ring may come out with
// zero-width bridges along the side; they add no area.
std::vector<uvo::Pt3d> clipAgainst(const std::vector<uvo::Pt3d>& in, const ClipEdge& e) {
  std::vector<uvo::Pt3d> out;
  if (in.empty()) return out;
  out.reserve(in.size() + 4);
  const uvo::Pt3d* prev = &in.back();
  bool prevIn = e.Inside(*prev);
  for (const uvo::Pt3d& cur : in) {
    const bool curIn = e.Inside(cur);
    if (curIn) {
      if (!prevIn) out.push_back(e.Cut(*prev, cur));
      out.push_back(cur);
    } else if (prevIn) {
      out.push_back(e.Cut(*prev, cur));
    }
    prev = &cur;
    prevIn = curIn;
  }
  return out;
}

}  // namespace

void geoClipPolygonToRect(const uvo::Pt3d* ring, std::size_t count, uvo::Pt3d** out,
                          std::size_t* outCount, double xhigh, double xlow, double yhigh,
                          double ylow) {
  if (!out || !outCount) return;
  std::free(*out);
  *out = nullptr;
  *outCount = 0;
  if (!ring || count == 0) return;

  std::vector<uvo::Pt3d> pts(ring, ring + count);
  const ClipEdge edges[4] = {{0, xlow, -1.0}, {0, xhigh, 1.0}, {1, ylow, -1.0}, {1, yhigh, 1.0}};
  for (const ClipEdge& e : edges) pts = clipAgainst(pts, e);
  if (pts.empty()) return;

  auto* mem = static_cast<uvo::Pt3d*>(std::malloc(pts.size() * sizeof(uvo::Pt3d)));
  if (!mem) return;
  std::memcpy(static_cast<void*>(mem), pts.data(), pts.size() * sizeof(uvo::Pt3d));
  *out = mem;
  *outCount = pts.size();
}
