#include "meshing/polygon/MePolyMerger.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <unordered_set>
#include <utility>

#include "geom/primitives/geoms.h"
#include "meshing/polygon/MePolyOffsetterOutput.h"
#include "meshing/polygon/MePolyPts.h"
#include "meshing/polygon/detail/MeRingOverlay.h"

namespace uvo {

namespace {

using Loop = MePolyPts::Loop;

struct Box {
  double xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;
  double Area() const { return (yMax - yMin) * (xMax - xMin); }
};

bool meBoxesOverlapStrictly(const Box& a, const Box& b) {
  return a.xMax > b.xMin && a.xMin < b.xMax && a.yMax > b.yMin && a.yMin < b.yMax;
}

// Box j within box i.
bool meBoxWithin(const Box& a_i, const Box& a_j) {
  return a_j.xMin >= a_i.xMin && a_j.yMin >= a_i.yMin && a_i.xMax >= a_j.xMax &&
         a_i.yMax >= a_j.yMax;
}

Box meRingBox(const MeRing& a_ring) {
  Box b;
  if (a_ring.empty()) return b;
  b.xMin = b.xMax = a_ring.front().x;
  b.yMin = b.yMax = a_ring.front().y;
  for (const MeXy& p : a_ring) {
    b.xMin = std::min(b.xMin, p.x);
    b.xMax = std::max(b.xMax, p.x);
    b.yMin = std::min(b.yMin, p.y);
    b.yMax = std::max(b.yMax, p.y);
  }
  return b;
}

std::vector<Pt3d> meRingPoints(const MeRing& a_ring) {
  std::vector<Pt3d> out;
  out.reserve(a_ring.size());
  for (const MeXy& p : a_ring) out.emplace_back(p.x, p.y, 0.0);
  return out;
}

std::vector<Pt3d> meLoopRing(const std::vector<Pt3d>& a_pts, const Loop& a_loop) {
  std::vector<Pt3d> ring;
  ring.reserve(a_loop.size() + 1);
  for (std::uint32_t i : a_loop) ring.push_back(a_pts[i]);
  if (!ring.empty()) ring.push_back(ring.front());
  return ring;
}

struct PairHash {
  std::size_t operator()(const std::pair<std::size_t, std::size_t>& a_p) const {
    std::size_t seed = std::hash<std::size_t>()(a_p.first);
    seed ^= std::hash<std::size_t>()(a_p.second) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    return seed;
  }
};

}  // namespace

struct MePolyMerger::impl {
  MePolyPts polyPts;
  std::vector<Loop> workLoops;
  std::vector<std::int32_t> workTypes;  // empty during the hole merge
  std::vector<Box> boxes;
  std::list<std::size_t> workList;
  std::vector<Loop> passLoops;
  std::vector<std::int32_t> passTypes;
  // Outer rings only: the polygons worked on have no holes.
  std::vector<MeRing> polys;
  std::vector<MeRing> results;
  std::vector<std::int32_t> resultTypes;
  std::set<std::size_t> outerSet;
  std::unordered_set<std::pair<std::size_t, std::size_t>, PairHash> nested;

  const std::vector<Pt3d>& Pts() { return polyPts.Pts(); }

  // Points on the ring count as inside.
  bool LoopInsideRing(const Loop& a_loop, const std::vector<Pt3d>& a_ring) {
    if (a_ring.empty()) return false;
    const std::vector<Pt3d>& pts = Pts();
    const double tol = polyPts.XyTol();
    for (std::uint32_t i : a_loop) {
      if (gmPointInPolygon(a_ring.data(), a_ring.size(), pts[i].x, pts[i].y, tol) < 0) return false;
    }
    return true;
  }

  bool LoopInsideLoop(const Loop& a_inner, const Loop& a_outer) {
    return LoopInsideRing(a_inner, meLoopRing(Pts(), a_outer));
  }

  void BuildPolygons() {
    const std::vector<std::uint32_t> map = polyPts.UniquePtIndexMap();
    for (Loop& loop : workLoops) {
      for (std::uint32_t& i : loop) i = map[i];
    }
    const std::vector<Pt3d>& pts = Pts();
    polys.clear();
    for (std::size_t w = 0; w < workLoops.size(); ++w) {
      const Loop& loop = workLoops[w];
      MeRing ring;
      if (!loop.empty()) {
        const bool hole = workTypes.empty() || workTypes[w] == HOLE_LOOP;
        auto add = [&](std::uint32_t i) { ring.push_back(MeXy{pts[i].x, pts[i].y}); };
        add(loop.front());
        if (hole) {
          for (std::size_t k = loop.size() - 1; k >= 1; --k) add(loop[k]);
        } else {
          for (std::size_t k = 1; k < loop.size(); ++k) add(loop[k]);
        }
        add(loop.front());
      }
      polys.push_back(std::move(ring));
    }
  }

  void AddPolygon(const MeRing& a_ring) {
    boxes.push_back(meRingBox(a_ring));
    polys.push_back(a_ring);
  }

  void SettleIsolated(std::vector<bool>& a_done) {
    const std::size_t n = polys.size();
    std::vector<bool> marked(n, false);
    for (std::size_t i = 0; i < n; ++i) {
      if (a_done[i]) continue;
      for (std::size_t j = 0; j < n; ++j) {
        if (j == i || a_done[j] || marked[j]) continue;
        if (meBoxesOverlapStrictly(boxes[i], boxes[j])) {
          marked[i] = true;
          marked[j] = true;
        }
      }
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (marked[i] || a_done[i]) continue;
      passLoops.push_back(workLoops[i]);
      passTypes.push_back(HOLE_LOOP);
      a_done[i] = true;
    }
  }

  void DropNested(std::vector<bool>& a_done) {
    const std::size_t n = polys.size();
    std::vector<std::vector<Pt3d>> islandRings;
    for (std::size_t p = 0; p < passLoops.size(); ++p) {
      if (passTypes[p] != ISLAND_LOOP) continue;
      Loop reversed(passLoops[p].rbegin(), passLoops[p].rend());
      islandRings.push_back(meLoopRing(Pts(), reversed));
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (a_done[i]) continue;
      const std::vector<Pt3d> ringI = meLoopRing(Pts(), workLoops[i]);
      for (std::size_t j = 0; j < n; ++j) {
        if (j == i || a_done[j]) continue;
        if (!meBoxWithin(boxes[i], boxes[j]) || !LoopInsideRing(workLoops[j], ringI)) continue;
        nested.emplace(i, j);
        bool inIsland = false;
        for (const std::vector<Pt3d>& ring : islandRings) {
          if (LoopInsideRing(workLoops[j], ring)) {
            inIsland = true;
            break;
          }
        }
        if (!inIsland) a_done[j] = true;
      }
    }
  }

  // Largest box first; equal areas take the higher number first.
  void OrderByBoxArea(std::vector<std::size_t>& a_ids) {
    std::sort(a_ids.begin(), a_ids.end(), [this](std::size_t a, std::size_t b) {
      const double aa = boxes[a].Area(), ab = boxes[b].Area();
      return aa > ab || (aa == ab && a > b);
    });
    workList.assign(a_ids.begin(), a_ids.end());
  }

  bool UnionPair(std::size_t r, std::size_t s) {
    if (nested.count({r, s}) || nested.count({s, r})) return false;
    std::vector<MeRingPolygon> u;
    // Input the polygon library cannot work on: both holes stay as they are.
    if (!meRingUnion(polys[r], polys[s], u)) return false;
    if (u.size() != 1) return false;
    const std::size_t k = polys.size();
    workList.push_back(k);
    AddPolygon(u.front().outer);
    for (const MeRing& inner : u.front().inners) {
      results.emplace_back(inner.rbegin(), inner.rend());
      resultTypes.push_back(ISLAND_LOOP);
    }
    return true;
  }

  // Points the polygon library made (index `a_before` or higher) get an
  // elevation between the nearest existing points before and after them on
  // the loop, weighted by distance, rather than none.
  void InterpolateNewZ(const Loop& a_loop, std::size_t a_before) {
    std::vector<Pt3d>& pts = polyPts.Pts();
    const std::size_t n = a_loop.size();
    for (std::size_t k = 0; k < n; ++k) {
      if (a_loop[k] < a_before) continue;
      std::size_t prev = n, next = n;
      for (std::size_t d = 1; d < n && prev == n; ++d) {
        if (a_loop[(k + n - d) % n] < a_before) prev = (k + n - d) % n;
      }
      for (std::size_t d = 1; d < n && next == n; ++d) {
        if (a_loop[(k + d) % n] < a_before) next = (k + d) % n;
      }
      if (prev == n || next == n) continue;
      Pt3d& p = pts[a_loop[k]];
      const Pt3d& a = pts[a_loop[prev]];
      const Pt3d& b = pts[a_loop[next]];
      const double da = gmDistance2D(a, p), db = gmDistance2D(p, b);
      p.z = da + db > 0.0 ? a.z + (b.z - a.z) * da / (da + db) : a.z;
    }
  }

  bool CutOuter(std::size_t c, std::size_t h) {
    std::vector<MeRingPolygon> d;
    bool disjoint = false;
    // The outer polygon is left uncut rather than lost when the polygon
    // library cannot work on the input.
    if (!meRingsDisjoint(polys[c], polys[h], disjoint) || disjoint) return false;
    if (!meRingDifference(polys[c], polys[h], d)) return false;
    outerSet.erase(c);
    for (const MeRingPolygon& p : d) {
      outerSet.insert(polys.size());
      AddPolygon(p.outer);
      workTypes.push_back(OUTER_LOOP);
    }
    return true;
  }
};

MePolyMerger::MePolyMerger() : m_p(std::make_unique<impl>()) {}

MePolyMerger::~MePolyMerger() = default;

void MePolyMerger::SetMergeInput(const std::vector<MePolyOffsetterOutput>& a_input,
                                 double a_xyTol) {
  m_p->polyPts.SetXyTol(a_xyTol);
  std::vector<Pt3d>& pts = m_p->polyPts.Pts();
  for (const MePolyOffsetterOutput& rec : a_input) {
    const auto o = static_cast<std::uint32_t>(pts.size());
    pts.insert(pts.end(), rec.m_pts.begin(), rec.m_pts.end());
    for (std::size_t l = 0; l < rec.m_loops.size(); ++l) {
      Loop loop = rec.m_loops[l];
      for (std::uint32_t& i : loop) i += o;
      const std::int32_t type = l < rec.m_loopTypes.size() ? rec.m_loopTypes[l] : HOLE_LOOP;
      if (type == HOLE_LOOP) {
        m_p->workLoops.push_back(std::move(loop));
      } else {
        m_p->passLoops.push_back(std::move(loop));
        m_p->passTypes.push_back(type);
      }
    }
  }
  m_p->BuildPolygons();
}

void MePolyMerger::SetCutInput(const MePolyOffsetterOutput& a_input, double a_xyTol) {
  m_p->polyPts.SetXyTol(a_xyTol);
  m_p->polyPts.Pts() = a_input.m_pts;
  for (std::size_t l = 0; l < a_input.m_loops.size(); ++l) {
    const std::int32_t type = l < a_input.m_loopTypes.size() ? a_input.m_loopTypes[l] : OUTER_LOOP;
    if (type == ISLAND_LOOP) {
      m_p->passLoops.push_back(a_input.m_loops[l]);
      m_p->passTypes.push_back(type);
    } else {
      m_p->workLoops.push_back(a_input.m_loops[l]);
      m_p->workTypes.push_back(type);
    }
  }
  m_p->BuildPolygons();
}

void MePolyMerger::ComputeBoxes() {
  m_p->boxes.clear();
  for (const MeRing& ring : m_p->polys) m_p->boxes.push_back(meRingBox(ring));
}

void MePolyMerger::MergeHoles() {
  std::vector<bool> done(m_p->polys.size(), false);
  m_p->SettleIsolated(done);
  m_p->DropNested(done);
  m_p->SettleIsolated(done);
  std::vector<std::size_t> ids;
  for (std::size_t i = 0; i < done.size(); ++i) {
    if (!done[i]) ids.push_back(i);
  }
  m_p->OrderByBoxArea(ids);
}

void MePolyMerger::MergeOverlapping() {
  std::list<std::size_t>& list = m_p->workList;
  while (!list.empty()) {
    const std::size_t r = list.front();
    bool merged = false;
    for (auto it = std::next(list.begin()); it != list.end(); ++it) {
      const std::size_t s = *it;
      if (!meBoxesOverlapStrictly(m_p->boxes[r], m_p->boxes[s])) continue;
      if (m_p->UnionPair(r, s)) {
        list.erase(it);
        list.pop_front();
        merged = true;
        break;
      }
    }
    if (merged) continue;
    list.pop_front();
    m_p->results.push_back(m_p->polys[r]);
    m_p->resultTypes.push_back(HOLE_LOOP);
  }
}

void MePolyMerger::CutHoles() {
  std::vector<std::size_t> holes;
  for (std::size_t w = 0; w < m_p->polys.size(); ++w) {
    if (m_p->workTypes[w] == OUTER_LOOP) {
      m_p->outerSet.insert(w);
    } else if (m_p->workTypes[w] == HOLE_LOOP) {
      holes.push_back(w);
    }
  }
  m_p->OrderByBoxArea(holes);

  while (!m_p->workList.empty()) {
    const std::size_t h = m_p->workList.front();
    std::vector<std::size_t> candidates;
    for (std::size_t c : m_p->outerSet) {
      if (!meBoxesOverlapStrictly(m_p->boxes[c], m_p->boxes[h])) continue;
      if (m_p->LoopInsideRing(m_p->workLoops[h], meRingPoints(m_p->polys[c]))) continue;
      candidates.push_back(c);
    }
    bool cut = false;
    for (std::size_t c : candidates) {
      if (m_p->CutOuter(c, h)) cut = true;
    }
    m_p->workList.pop_front();
    if (!cut) {
      m_p->results.push_back(m_p->polys[h]);
      m_p->resultTypes.push_back(HOLE_LOOP);
    }
  }
  for (std::size_t c : m_p->outerSet) {
    m_p->results.push_back(m_p->polys[c]);
    m_p->resultTypes.push_back(OUTER_LOOP);
  }
}

void MePolyMerger::GetOutput(MePolyOffsetterOutput& a_out) {
  const std::size_t before = m_p->polyPts.Pts().size();
  std::vector<std::vector<std::uint32_t>> loops = m_p->passLoops;
  std::vector<std::int32_t> types = m_p->passTypes;
  for (std::size_t r = 0; r < m_p->results.size(); ++r) {
    const MeRing& ring = m_p->results[r];
    Loop loop;
    if (ring.size() >= 2) {
      if (m_p->resultTypes[r] == HOLE_LOOP) {
        // Second to last point, reversed: counter-clockwise from the first.
        for (std::size_t k = ring.size() - 1; k >= 1; --k) {
          loop.push_back(m_p->polyPts.IndexOfPt(Pt3d(ring[k].x, ring[k].y, 0.0)));
        }
      } else {
        for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
          loop.push_back(m_p->polyPts.IndexOfPt(Pt3d(ring[k].x, ring[k].y, 0.0)));
        }
      }
    }
    m_p->InterpolateNewZ(loop, before);
    loops.push_back(std::move(loop));
    types.push_back(m_p->resultTypes[r]);
  }
  a_out.m_pts = m_p->polyPts.Pts();
  a_out.m_loops = std::move(loops);
  a_out.m_loopTypes = std::move(types);
}

void MePolyMerger::GroupLoops(const MePolyOffsetterOutput& a_input,
                              std::vector<std::vector<std::size_t>>& a_groups) {
  a_groups.clear();
  const std::vector<Pt3d>& pts = a_input.m_pts;
  const auto& loops = a_input.m_loops;
  const std::size_t n = std::min(loops.size(), a_input.m_loopTypes.size());
  std::vector<bool> used(n, false);
  for (std::size_t l = 0; l < n; ++l) {
    used[l] = a_input.m_loopTypes[l] == OUTER_LOOP || a_input.m_loopTypes[l] == ISLAND_LOOP;
  }
  for (std::int32_t type :
       {static_cast<std::int32_t>(ISLAND_LOOP), static_cast<std::int32_t>(OUTER_LOOP)}) {
    for (std::size_t c = 0; c < n; ++c) {
      if (a_input.m_loopTypes[c] != type) continue;
      a_groups.push_back({c});
      const std::vector<Pt3d> ring = meLoopRing(pts, loops[c]);
      for (std::size_t m = 0; m < n; ++m) {
        if (used[m] || loops[m].empty()) continue;
        const Pt3d& p = pts[loops[m].front()];
        // Strictly inside: a point on the ring is not.
        if (gmPointInPolygon(ring.data(), ring.size(), p.x, p.y, gmTolerance()) == 1) {
          a_groups.back().push_back(m);
          used[m] = true;
        }
      }
    }
  }
}

}  // namespace uvo
