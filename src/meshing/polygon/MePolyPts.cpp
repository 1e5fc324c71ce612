#include "meshing/polygon/MePolyPts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "geom/primitives/geoms.h"
#include "geom/search/GmPtSearch.h"
#include "meshing/polygon/MePolyOffsetterOutput.h"

namespace uvo {

namespace {

// Hits of one segment: parameter along the segment (0 to 1) to point index;
// equal parameters keep the order recorded.
using SegHits = std::multimap<double, std::uint32_t>;
using LoopHits = std::map<std::size_t, SegHits>;

struct SegBox {
  double xMin, yMin, xMax, yMax;
};

// Parameter of `a_p` along e0-e1 by the dominant axis; snaps `a_p` onto an
// end point (x, y and z) when it coincides with it or lies a rounding error
// beyond it.
double meParamOnSegment(const Pt3d& a_e0, const Pt3d& a_e1, Pt3d& a_p, double a_tol) {
  const double dx = a_e1.x - a_e0.x, dy = a_e1.y - a_e0.y;
  double t;
  if (std::fabs(dx) > std::fabs(dy)) {
    t = (a_p.x - a_e0.x) / dx;
  } else if (dy != 0.0) {
    t = (a_p.y - a_e0.y) / dy;
  } else {
    // A segment of no length has no direction: only its end point answers.
    t = -1.0;
  }
  if (gmEqualWithTolerance(a_p, a_e0, a_tol) || (t < 0.0 && std::fabs(t) <= 1e-13)) {
    a_p = a_e0;
    t = 0.0;
  }
  if (gmEqualWithTolerance(a_p, a_e1, a_tol) || (t > 1.0 && std::fabs(t - 1.0) <= 1e-13)) {
    a_p = a_e1;
    t = 1.0;
  }
  return t;
}

void meRecordSegmentHit(LoopHits& a_hits, std::size_t a_seg, double a_t, std::uint32_t a_idx) {
  if (a_t >= 0.0 && a_t <= 1.0) a_hits[a_seg].emplace(a_t, a_idx);
}

// Loops are closed implicitly; a loop of no points is outside everything.
bool meLoopInsideRing(const std::vector<Pt3d>& a_pts, const MePolyPts::Loop& a_loop,
                      const std::vector<Pt3d>& a_ring, double a_tol) {
  for (std::uint32_t i : a_loop) {
    if (gmPointInPolygon(a_ring.data(), a_ring.size(), a_pts[i].x, a_pts[i].y, a_tol) < 0) {
      return false;
    }
  }
  return true;
}

std::vector<Pt3d> meLoopPoints(const std::vector<Pt3d>& a_pts, const MePolyPts::Loop& a_loop) {
  std::vector<Pt3d> out;
  out.reserve(a_loop.size());
  for (std::uint32_t i : a_loop) out.push_back(a_pts[i]);
  return out;
}

}  // namespace

struct MePolyPts::impl {
  double tol = 1e-9;
  BSHP<std::vector<Pt3d>> pts = std::make_shared<std::vector<Pt3d>>();
  // Keyed by the loop's contents: only one loop is entered per cleaning.
  std::map<Loop, LoopHits> hits;
  BSHP<GmPtSearch> search;

  // Index of a new hit point: through the point search when there is one.
  std::uint32_t AddHitPoint(const Pt3d& a_p) {
    if (search) {
      int idx = -1;
      search->AddPointIfNew(a_p, tol, idx);
      if (idx >= 0) return static_cast<std::uint32_t>(idx);
    }
    pts->push_back(a_p);
    return static_cast<std::uint32_t>(pts->size() - 1);
  }

  void IntersectSegmentPair(LoopHits& a_hits, std::size_t a_segA, std::uint32_t a0,
                            std::uint32_t a1, std::size_t a_segB, std::uint32_t b0,
                            std::uint32_t b1) {
    // Copies: appending hit points may move the list.
    const Pt3d pa0 = (*pts)[a0], pa1 = (*pts)[a1], pb0 = (*pts)[b0], pb1 = (*pts)[b1];

    // Shared end points.
    const bool a0Shared = a0 == b0 || a0 == b1;
    const bool a1Shared = a1 == b0 || a1 == b1;
    if (a0Shared && a1Shared) return;
    if (a0Shared || a1Shared) {
      const std::uint32_t shared = a0Shared ? a0 : a1;
      const std::uint32_t other = b0 == shared ? b1 : b0;
      Pt3d p = (*pts)[other];
      if (gmPointOnSegment(pa0, pa1, p.x, p.y, tol)) {
        const double t = meParamOnSegment(pa0, pa1, p, tol);
        meRecordSegmentHit(a_hits, a_segA, t, other);
      }
      return;
    }

    // Hit points.
    std::vector<Pt3d> hitPts;
    const double cross = (pb1.y - pb0.y) * (pa1.x - pa0.x) - (pa1.y - pa0.y) * (pb1.x - pb0.x);
    if (std::fabs(cross) <= 1e-13) {
      if (gmPointOnSegment(pa0, pa1, pb1.x, pb1.y, tol)) hitPts.push_back(pb1);
      if (gmPointOnSegment(pb0, pb1, pa1.x, pa1.y, tol)) hitPts.push_back(pa1);
    } else {
      double x = 0.0, y = 0.0, zA = 0.0, zB = 0.0;
      if (gmSegmentIntersection(pa0, pa1, pb0, pb1, &x, &y, &zA, &zB, tol)) {
        hitPts.emplace_back(x, y, zA);
      }
    }

    for (Pt3d p : hitPts) {
      const double tA = meParamOnSegment(pa0, pa1, p, tol);
      const double tB = meParamOnSegment(pb0, pb1, p, tol);
      if (tA == 1.0) {
        if (tB >= 0.0 && tB <= 1.0) meRecordSegmentHit(a_hits, a_segB, tB, a1);
      } else if (tA > 0.0 && tA < 1.0) {
        if (tB == 1.0) {
          meRecordSegmentHit(a_hits, a_segA, tA, b1);
        } else if (tB != 0.0) {
          const std::uint32_t idx = AddHitPoint(p);
          meRecordSegmentHit(a_hits, a_segA, tA, idx);
          meRecordSegmentHit(a_hits, a_segB, tB, idx);
        }
      }
    }
  }
};

MePolyPts::MePolyPts() : m_p(std::make_shared<impl>()) {}

double MePolyPts::XyTol() const { return m_p->tol; }

void MePolyPts::SetXyTol(double a_tol) { m_p->tol = a_tol; }

BSHP<std::vector<Pt3d>> MePolyPts::SharedPts() const { return m_p->pts; }

std::vector<Pt3d>& MePolyPts::Pts() { return *m_p->pts; }

std::vector<std::uint32_t> MePolyPts::UniquePtIndexMap() const {
  const std::vector<Pt3d>& pts = *m_p->pts;
  std::vector<std::uint32_t> map(pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i) map[i] = static_cast<std::uint32_t>(i);
  if (pts.empty()) return map;
  BSHP<GmPtSearch> search = GmPtSearch::New(true);
  search->SetPoints(m_p->pts);
  std::vector<int> found;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    search->FindWithinBox(static_cast<int>(i), pts[i], m_p->tol, found);
    for (int h : found) {
      if (static_cast<std::size_t>(h) > i)
        map[static_cast<std::size_t>(h)] = static_cast<std::uint32_t>(i);
    }
  }
  return map;
}

MePolyPts::Loop MePolyPts::SegmentSequence() const {
  const std::vector<std::uint32_t> map = UniquePtIndexMap();
  Loop seq;
  seq.reserve(map.size());
  for (std::uint32_t m : map) {
    if (seq.empty() || seq.back() != m) seq.push_back(m);
  }
  return seq;
}

void MePolyPts::IntersectSegments(const Loop& a_loop) {
  const std::size_t n = a_loop.size();
  LoopHits& hits = m_p->hits[a_loop];
  if (n < 2) return;
  const std::vector<Pt3d>& pts = *m_p->pts;
  std::vector<SegBox> boxes(n);
  for (std::size_t s = 0; s < n; ++s) {
    const Pt3d& p = pts[a_loop[s]];
    const Pt3d& q = pts[a_loop[(s + 1) % n]];
    boxes[s] = {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
  }

  // Sweep over x for the pairs whose boxes overlap (touching included), then
  // visit them in segment order so that hits and new points come out in the
  // same order as a plain double loop would give.
  std::vector<std::size_t> byX(n);
  for (std::size_t s = 0; s < n; ++s) byX[s] = s;
  std::sort(byX.begin(), byX.end(), [&boxes](std::size_t a, std::size_t b) {
    return boxes[a].xMin < boxes[b].xMin || (boxes[a].xMin == boxes[b].xMin && a < b);
  });
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t i = 0; i < n; ++i) {
    const SegBox& bi = boxes[byX[i]];
    for (std::size_t j = i + 1; j < n && boxes[byX[j]].xMin <= bi.xMax; ++j) {
      const SegBox& bj = boxes[byX[j]];
      if (bj.yMin > bi.yMax || bi.yMin > bj.yMax) continue;
      pairs.emplace_back(std::min(byX[i], byX[j]), std::max(byX[i], byX[j]));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  for (const auto& [s, r] : pairs) {
    m_p->IntersectSegmentPair(hits, s, a_loop[s], a_loop[(s + 1) % n], r, a_loop[r],
                              a_loop[(r + 1) % n]);
  }
}

MePolyPts::Loop MePolyPts::SequenceWithHits(const Loop& a_loop) const {
  Loop out;
  out.reserve(a_loop.size());
  const auto found = m_p->hits.find(a_loop);
  // Equal neighbours are never emitted, whether loop points or hits: a hit
  // on a segment's end would otherwise become a one-point loop.
  auto emit = [&out](std::uint32_t a_idx) {
    if (out.empty() || out.back() != a_idx) out.push_back(a_idx);
  };
  for (std::size_t s = 0; s < a_loop.size(); ++s) {
    emit(a_loop[s]);
    if (found == m_p->hits.end()) continue;
    const auto seg = found->second.find(s);
    if (seg == found->second.end()) continue;
    for (const auto& hit : seg->second) emit(hit.second);
  }
  return out;
}

std::vector<MePolyPts::Loop> MePolyPts::SplitIntoLoops(const Loop& a_sequence) const {
  // Each round removes the spikes x, y, x (y and the second x) from the whole
  // list, then cuts out the entries from the first index met twice up to its
  // second occurrence. Done literally that is quadratic in the number of
  // loops; the same result comes from one pass: the list is made spike free
  // once (a stack gives the same result as rescanning from the front after
  // each removal), and after a cut only the junction can form new spikes.
  std::vector<Loop> loops;
  Loop rest;
  rest.reserve(a_sequence.size());
  for (std::uint32_t e : a_sequence) {
    if (rest.size() >= 2 && rest[rest.size() - 2] == e) {
      rest.pop_back();
    } else {
      rest.push_back(e);
    }
  }

  Loop s;                                              // entries kept so far
  std::unordered_map<std::uint32_t, std::size_t> pos;  // walked entries of s
  std::size_t walked = 0;
  std::vector<std::uint32_t> pending;  // taken back after a cut, last first
  std::size_t next = 0;
  auto hasInput = [&]() { return !pending.empty() || next < rest.size(); };
  auto take = [&]() {
    if (!pending.empty()) {
      const std::uint32_t e = pending.back();
      pending.pop_back();
      return e;
    }
    return rest[next++];
  };

  bool junction = false;
  for (;;) {
    if (junction) {
      // Settle the spikes across the cut: the rest is spike free, so two
      // entries kept in a row end the cascade.
      int kept = 0;
      while (kept < 2 && hasInput()) {
        const std::uint32_t e = take();
        if (s.size() >= 2 && s[s.size() - 2] == e) {
          if (s.size() <= walked) {
            pos.erase(s.back());
            walked = s.size() - 1;
          }
          s.pop_back();
          kept = 0;
        } else {
          s.push_back(e);
          ++kept;
        }
      }
      junction = false;
    }
    if (walked == s.size()) {
      if (!hasInput()) break;
      s.push_back(take());
    }
    const std::uint32_t e = s[walked];
    const auto found = pos.find(e);
    if (found == pos.end()) {
      pos.emplace(e, walked);
      ++walked;
      continue;
    }
    const std::size_t f = found->second;
    loops.emplace_back(s.begin() + static_cast<std::ptrdiff_t>(f),
                       s.begin() + static_cast<std::ptrdiff_t>(walked));
    for (std::size_t k = f; k < walked; ++k) pos.erase(s[k]);
    // The current entry and any kept after it are taken again.
    for (std::size_t k = s.size(); k > walked; --k) pending.push_back(s[k - 1]);
    s.resize(f);
    walked = f;
    junction = true;
  }
  if (!s.empty()) loops.push_back(std::move(s));
  return loops;
}

void MePolyPts::RemoveLoopsByOrientation(std::vector<Loop>& a_loops, int a_loopType) const {
  if (a_loopType != OUTER_LOOP && a_loopType != HOLE_LOOP) return;
  const std::vector<Pt3d>& pts = *m_p->pts;
  std::vector<Loop> kept;
  for (Loop& loop : a_loops) {
    const std::vector<Pt3d> p = meLoopPoints(pts, loop);
    const double area = gmPolygonArea(p.data(), p.size());
    const bool drop = a_loopType == OUTER_LOOP ? area > 0.0 : area < 0.0;
    if (!drop) kept.push_back(std::move(loop));
  }
  a_loops.swap(kept);
}

std::vector<std::int32_t> MePolyPts::ClassifyHoleLoops(std::vector<Loop>& a_loops) const {
  const std::vector<Pt3d>& pts = *m_p->pts;
  const std::size_t n = a_loops.size();

  // Boxes first: a loop reaching out of a ring's box (widened by the
  // tolerance) has a point outside the ring.
  std::vector<SegBox> boxes(n);
  for (std::size_t i = 0; i < n; ++i) {
    SegBox& b = boxes[i];
    b = {0.0, 0.0, -1.0, -1.0};
    for (std::size_t k = 0; k < a_loops[i].size(); ++k) {
      const Pt3d& p = pts[a_loops[i][k]];
      if (k == 0) b = {p.x, p.y, p.x, p.y};
      b = {std::min(b.xMin, p.x), std::min(b.yMin, p.y), std::max(b.xMax, p.x),
           std::max(b.yMax, p.y)};
    }
  }
  const double tol = m_p->tol;
  std::vector<std::vector<std::size_t>> containers(n);
  for (std::size_t r = 0; r < n; ++r) {
    std::vector<Pt3d> ring = meLoopPoints(pts, a_loops[r]);
    if (ring.empty()) continue;
    ring.push_back(ring.front());
    const SegBox& rb = boxes[r];
    for (std::size_t b = 0; b < n; ++b) {
      if (b == r) continue;
      const SegBox& bb = boxes[b];
      if (!a_loops[b].empty() && (bb.xMin < rb.xMin - tol || bb.yMin < rb.yMin - tol ||
                                  bb.xMax > rb.xMax + tol || bb.yMax > rb.yMax + tol)) {
        continue;
      }
      if (meLoopInsideRing(pts, a_loops[b], ring, tol)) containers[b].push_back(r);
    }
  }

  std::vector<double> areas(n);
  std::vector<int> keep(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::vector<Pt3d> p = meLoopPoints(pts, a_loops[i]);
    areas[i] = gmPolygonArea(p.data(), p.size());
    keep[i] = areas[i] < 0.0 ? 0 : 1;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!containers[i].empty() && keep[containers[i].front()] == 1) keep[i] = 1 - keep[i];
  }

  std::vector<Loop> kept;
  std::vector<std::int32_t> types;
  for (std::size_t i = 0; i < n; ++i) {
    if (keep[i] == 0) continue;
    kept.push_back(std::move(a_loops[i]));
    types.push_back(areas[i] < 0.0 ? ISLAND_LOOP : HOLE_LOOP);
  }
  a_loops.swap(kept);
  return types;
}

std::uint32_t MePolyPts::IndexOfPt(const Pt3d& a_pt) {
  if (!m_p->search) {
    m_p->search = GmPtSearch::New(true);
    m_p->search->SetGrowingPoints(m_p->pts);
  }
  int idx = -1;
  m_p->search->AddPointIfNew(a_pt, m_p->tol, idx);
  if (idx < 0) {
    // A point the search cannot take (not finite) is still kept, so that no
    // loop silently points at another point.
    m_p->pts->push_back(a_pt);
    return static_cast<std::uint32_t>(m_p->pts->size() - 1);
  }
  return static_cast<std::uint32_t>(idx);
}

}  // namespace uvo
