#include "meshing/polygon/MeMultiPolyMesher.h"

#include <algorithm>
#include <locale>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "core/diag/UvLog.h"
#include "core/progress/Observer.h"
#include "geom/primitives/GmCheck.h"
#include "geom/primitives/geoms.h"
#include "meshing/polygon/MeMeshingInput.h"
#include "meshing/polygon/MePolyMesher.h"
#include "meshing/polygon/detail/MePolyMesherImpl.h"

namespace uvo {

namespace {

using std::to_string;

// A boundary point with its origin, for the segment-intersection messages.
struct LoopPt {
  Pt3d pt;
  int poly;   // polygon index
  int inner;  // inner polygon index, -1 on the outer polygon
  int idx;    // index within its loop
};

std::string SegmentText(const LoopPt& a_p1, const LoopPt& a_p2) {
  std::string s = "points " + to_string(a_p1.idx) + " and " + to_string(a_p2.idx) + " of ";
  if (a_p1.inner >= 0) s += "inner polygon " + to_string(a_p1.inner) + " of ";
  return s + "outer polygon " + to_string(a_p1.poly);
}

void CheckIntersections(const MeMeshingInput& a_input, std::string& a_errors) {
  const double tol = gmTolerance();
  std::vector<std::vector<LoopPt>> loops;
  for (std::size_t i = 0; i < a_input.m_polygons.size(); ++i) {
    const MeMeshingPolygon& p = a_input.m_polygons[i];
    auto addLoop = [&](const std::vector<Pt3d>& a_pts, int a_inner) {
      std::vector<LoopPt> loop;
      for (std::size_t k = 0; k < a_pts.size(); ++k) {
        loop.push_back({a_pts[k], static_cast<int>(i), a_inner, static_cast<int>(k)});
      }
      if (!a_pts.empty()) loop.push_back({a_pts[0], static_cast<int>(i), a_inner, 0});
      loops.push_back(std::move(loop));
    };
    addLoop(p.m_outerPoly, -1);
    for (std::size_t j = 0; j < p.m_innerPolys.size(); ++j)
      addLoop(p.m_innerPolys[j], static_cast<int>(j));
  }
  struct Seg {
    const LoopPt* a;
    const LoopPt* b;
    Pt3d mn, mx;
  };
  std::vector<Seg> segs;
  for (const auto& loop : loops) {
    for (std::size_t k = 0; k + 1 < loop.size(); ++k) {
      Seg s{&loop[k], &loop[k + 1], {}, {}};
      s.mn = Pt3d(std::min(s.a->pt.x, s.b->pt.x) - tol, std::min(s.a->pt.y, s.b->pt.y) - tol, 0);
      s.mx = Pt3d(std::max(s.a->pt.x, s.b->pt.x) + tol, std::max(s.a->pt.y, s.b->pt.y) + tol, 0);
      segs.push_back(s);
    }
  }
  for (std::size_t i = 0; i < segs.size(); ++i) {
    const Seg& A = segs[i];
    for (std::size_t j = i + 1; j < segs.size(); ++j) {
      const Seg& B = segs[j];
      if (A.mx.x < B.mn.x || B.mx.x < A.mn.x || A.mx.y < B.mn.y || B.mx.y < A.mn.y) continue;
      double x = 0.0, y = 0.0;
      if (!gmSegmentIntersection(A.a->pt, A.b->pt, B.a->pt, B.b->pt, &x, &y, nullptr, nullptr, tol))
        continue;
      if (gmEqualWithTolerance(x, y, A.a->pt.x, A.a->pt.y, tol) ||
          gmEqualWithTolerance(x, y, A.b->pt.x, A.b->pt.y, tol)) {
        continue;
      }
      a_errors += "Error: Input polygon segments intersect. The segment defined by " +
                  SegmentText(*A.a, *A.b) + " intersects with the segment defined by " +
                  SegmentText(*B.a, *B.b) + ".\n";
    }
  }
}

bool ValidateInput(const MeMeshingInput& a_input) {
  std::string errors;
  if (a_input.m_polygons.empty()) {
    errors = "Error: Per polygon input is empty. No polygons to mesh.\n";
  } else {
    for (std::size_t i = 0; i < a_input.m_polygons.size(); ++i) {
      const MeMeshingPolygon& p = a_input.m_polygons[i];
      const std::string si = to_string(i);
      if (p.m_outerPoly.empty()) {
        errors += "Error: Outer polygon " + si + " is empty.\n";
      } else if (p.m_outerPoly.front() == p.m_outerPoly.back()) {
        errors += "Error: Outer polygon " + si +
                  " has the first point the same as the last. The first point should not be "
                  "repeated.\n";
      }
      for (std::size_t j = 0; j < p.m_innerPolys.size(); ++j) {
        const auto& inner = p.m_innerPolys[j];
        const std::string head = "Error: Inner polygon " + to_string(j) + " of outer polygon " + si;
        if (inner.empty()) {
          errors += head + " is empty.\n";
        } else if (inner.front() == inner.back()) {
          errors += head +
                    " has the first point the same as the last. The first point should not be "
                    "repeated.\n";
        }
      }
      if (!p.m_patchCorners.empty() && p.m_patchCorners.size() != 3) {
        errors += "Error: Polygon patch corners for polygon " + si + " is size " +
                  to_string(p.m_patchCorners.size()) + ". It must be size 0 or 3.\n";
      }
    }
    if (a_input.m_checkIntersections) CheckIntersections(a_input, errors);
  }
  if (errors.empty()) return true;
  UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::warning, errors);
  return false;
}

class MeMultiPolyMesherImpl : public MeMultiPolyMesher {
 public:
  bool MeshPolygons(const MeMeshingInput& a_input, std::vector<Pt3d>& a_points,
                    std::vector<int>& a_cells) override;
  void SetObserver(BSHP<Observer> a_observer) override { m_observer = std::move(a_observer); }

 private:
  void AppendMesh(std::vector<Pt3d>& a_pts, std::vector<int>& a_tris, std::vector<int>& a_cells);
  void ReportRefinePointsLeftOut(const MeMeshingInput& a_input,
                                 const std::vector<Pt3d>& a_processed) const;

  BSHP<std::vector<Pt3d>> m_points = std::make_shared<std::vector<Pt3d>>();
  std::vector<int> m_cells;
  MeXyMap m_ptMap;
  BSHP<Observer> m_observer;
};

bool MeMultiPolyMesherImpl::MeshPolygons(const MeMeshingInput& a_input, std::vector<Pt3d>& a_points,
                                         std::vector<int>& a_cells) {
  if (!ValidateInput(a_input)) return false;
  // A run never builds on what an earlier run left behind (a partial merge
  // after a failure, or what a caller's non-empty outputs handed in).
  m_points->clear();
  m_cells.clear();
  m_ptMap.clear();
  BSHP<MePolyMesher> mesher = MePolyMesher::Create();
  mesher->SetObserver(m_observer);
  if (m_observer) m_observer->BeginOperation("Meshing multiple polygons");
  const std::size_t n = a_input.m_polygons.size();
  std::vector<Pt3d> processed, taken;
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<Pt3d> pts;
    std::vector<int> tris, cells;
    if (!mesher->MeshPolygon(a_input, static_cast<int>(i), pts, tris, cells)) return false;
    mesher->RefinePtsTakenIn(taken);
    processed.insert(processed.end(), taken.begin(), taken.end());
    AppendMesh(pts, tris, cells);
    if (m_observer) {
      m_observer->SetMessage("Meshing polygon " + to_string(i) + " of " + to_string(n));
      m_observer->Progress(static_cast<double>(i) / static_cast<double>(n));
    }
  }
  a_points.swap(*m_points);
  a_cells.swap(m_cells);
  m_ptMap.clear();
  if (m_observer) m_observer->EndOperation();
  ReportRefinePointsLeftOut(a_input, processed);
  return true;
}

void MeMultiPolyMesherImpl::AppendMesh(std::vector<Pt3d>& a_pts, std::vector<int>& a_tris,
                                       std::vector<int>& a_cells) {
  std::vector<int> local;
  local.swap(a_cells);
  local.reserve(local.size() + a_tris.size() / 3 * 5);
  for (std::size_t t = 0; t + 2 < a_tris.size(); t += 3) {
    local.insert(local.end(), {5, 3, a_tris[t], a_tris[t + 1], a_tris[t + 2]});
  }
  std::vector<Pt3d>& merged = *m_points;
  if (merged.empty()) {
    m_ptMap.reserve(a_pts.size());
    for (std::size_t k = 0; k < a_pts.size(); ++k) {
      m_ptMap.emplace(std::make_pair(a_pts[k].x, a_pts[k].y), static_cast<int>(k));
    }
    merged.swap(a_pts);
    m_cells.swap(local);
    return;
  }
  GM_CHECK_VOID(!a_pts.empty());
  const int m = static_cast<int>(merged.size());
  // Each point's index in the merged list: an earlier point with the same
  // exact (x, y), or the next new index.
  std::vector<int> newIdx(a_pts.size(), -1);
  int next = m;
  for (std::size_t k = 0; k < a_pts.size(); ++k) {
    auto [it, added] = m_ptMap.emplace(std::make_pair(a_pts[k].x, a_pts[k].y), next);
    if (added) {
      merged.push_back(a_pts[k]);
      ++next;
    }
    newIdx[k] = it->second;
  }
  for (std::size_t p = 1; p < local.size(); p += static_cast<std::size_t>(local[p]) + 2) {
    const int c = local[p];
    for (int j = 1; j <= c && p + j < local.size(); ++j) {
      int& v = local[p + j];
      if (v >= 0 && static_cast<std::size_t>(v) < newIdx.size()) v = newIdx[v];
    }
  }
  m_cells.insert(m_cells.end(), local.begin(), local.end());
}

void MeMultiPolyMesherImpl::ReportRefinePointsLeftOut(const MeMeshingInput& a_input,
                                                      const std::vector<Pt3d>& a_processed) const {
  auto less = [](const Pt3d& a, const Pt3d& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
  };
  std::set<Pt3d, decltype(less)> done(a_processed.begin(), a_processed.end(), less);
  std::ostringstream os;
  os.imbue(std::locale::classic());
  bool any = false;
  for (const MeMeshingRefinePt& r : a_input.m_refinePts) {
    if (done.count(r.m_point)) continue;
    if (!any) {
      os << "The following refine points were not included by the meshing process because the "
            "points are located outside of all polygons.";
      any = true;
    }
    os << "\n(" << r.m_point.x << ", " << r.m_point.y << ")";
  }
  if (any) UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::warning, os.str());
}

}  // namespace

BSHP<MeMultiPolyMesher> MeMultiPolyMesher::Create() {
  return std::make_shared<MeMultiPolyMesherImpl>();
}

MeMultiPolyMesher::~MeMultiPolyMesher() = default;

}  // namespace uvo
