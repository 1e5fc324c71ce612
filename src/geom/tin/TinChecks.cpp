#include "geom/tin/TinChecks.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "geom/tin/TrTin.h"

namespace uvo {

namespace {

bool Fail(std::string* a_why, const std::string& a_problem) {
  if (a_why) *a_why = a_problem;
  return false;
}

std::string Tri(std::size_t a_t) { return "triangle " + std::to_string(a_t); }

std::uint64_t EdgeKey(int a_from, int a_to) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a_from)) << 32) |
         static_cast<std::uint32_t>(a_to);
}

}  // namespace

bool tinIsValid(const TrTin& a_tin, std::string* a_why) {
  const std::vector<Pt3d>& pts = a_tin.Points();
  const std::vector<int>& tris = a_tin.Triangles();
  if (tris.size() % 3 != 0) {
    return Fail(a_why, "triangle vector holds " + std::to_string(tris.size()) +
                           " indices, not whole triangles");
  }
  const std::size_t nTris = tris.size() / 3;
  // Directed edge -> the triangle holding it.
  std::unordered_map<std::uint64_t, std::size_t> edges;
  edges.reserve(tris.size());
  for (std::size_t t = 0; t < nTris; ++t) {
    const int* c = &tris[3 * t];
    for (int k = 0; k < 3; ++k) {
      if (c[k] < 0 || static_cast<std::size_t>(c[k]) >= pts.size()) {
        return Fail(a_why, Tri(t) + " uses point " + std::to_string(c[k]) + ", out of range");
      }
    }
    if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2])
      return Fail(a_why, Tri(t) + " repeats a point");
    if (!(trArea(pts[c[0]], pts[c[1]], pts[c[2]]) > 0.0)) {
      return Fail(a_why, Tri(t) + " is inverted or flat (not counter-clockwise)");
    }
    for (int k = 0; k < 3; ++k) {
      auto [it, added] = edges.emplace(EdgeKey(c[k], c[(k + 1) % 3]), t);
      if (!added) {
        return Fail(a_why, Tri(t) + " and " + Tri(it->second) + " both hold edge " +
                               std::to_string(c[k]) + "-" + std::to_string(c[(k + 1) % 3]) +
                               " in one direction (inconsistent neighbours: they overlap)");
      }
    }
  }

  const std::vector<std::vector<int>>& adj = a_tin.TrisAdjToPts();
  if (adj.empty()) return true;  // not built
  if (adj.size() != pts.size()) {
    return Fail(a_why, "adjacency has " + std::to_string(adj.size()) + " lists for " +
                           std::to_string(pts.size()) + " points");
  }
  std::size_t listed = 0;
  for (std::size_t p = 0; p < adj.size(); ++p) {
    for (std::size_t i = 0; i < adj[p].size(); ++i) {
      const int t = adj[p][i];
      const std::string at = "point " + std::to_string(p);
      if (t < 0 || static_cast<std::size_t>(t) >= nTris) {
        return Fail(a_why, at + " lists triangle " + std::to_string(t) + ", out of range");
      }
      const int* c = &tris[3 * static_cast<std::size_t>(t)];
      if (c[0] != static_cast<int>(p) && c[1] != static_cast<int>(p) &&
          c[2] != static_cast<int>(p)) {
        return Fail(a_why,
                    at + " lists " + Tri(static_cast<std::size_t>(t)) + ", which does not use it");
      }
      for (std::size_t j = 0; j < i; ++j) {
        if (adj[p][j] == t)
          return Fail(a_why, at + " lists " + Tri(static_cast<std::size_t>(t)) + " twice");
      }
    }
    listed += adj[p].size();
  }
  // Every list entry names a distinct triangle using the point, so the
  // entries are complete exactly when there are three per triangle.
  if (listed != tris.size()) {
    for (std::size_t t = 0; t < nTris; ++t) {
      for (int k = 0; k < 3; ++k) {
        const std::vector<int>& l = adj[static_cast<std::size_t>(tris[3 * t + k])];
        bool found = false;
        for (int u : l) found = found || u == static_cast<int>(t);
        if (!found) {
          return Fail(a_why, Tri(t) + " is missing from the adjacency of point " +
                                 std::to_string(tris[3 * t + k]));
        }
      }
    }
  }

  // The neighbour across each edge, as the TIN's own query finds it through
  // the adjacency, is the triangle holding the reversed edge.
  for (std::size_t t = 0; t < nTris; ++t) {
    for (int e = 0; e < 3; ++e) {
      const int a = tris[3 * t + e], b = tris[3 * t + (e + 1) % 3];
      auto it = edges.find(EdgeKey(b, a));
      const int want = it == edges.end() ? -1 : static_cast<int>(it->second);
      const int got = a_tin.AdjacentTriangle(static_cast<int>(t), e);
      if (got != want) {
        return Fail(a_why, Tri(t) + ": neighbour across edge " + std::to_string(e) + " is " +
                               std::to_string(got) + " instead of " + std::to_string(want));
      }
    }
  }
  return true;
}

}  // namespace uvo
