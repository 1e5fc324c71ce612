#include "meshing/polygon/MeRefinePtsToPolys.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <string>

#include "core/diag/UvLog.h"
#include "geom/polygon/GmPolygon.h"
#include "geom/primitives/geoms.h"
#include "meshing/polygon/MeMeshingInput.h"

namespace uvo {

namespace {

std::string Num(double a_value) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os << a_value;
  return os.str();
}

std::string Location(const Pt3d& a_pt) { return "(" + Num(a_pt.x) + ", " + Num(a_pt.y) + ")"; }

class MeRefinePtsToPolysImpl : public MeRefinePtsToPolys {
 public:
  void SetRefinePoints(const std::vector<MeMeshingRefinePt>& a_refinePts, double a_tol) override {
    m_refinePts = a_refinePts;
    m_tol = a_tol;
  }
  void RefinePtsInPolygon(const std::vector<Pt3d>& a_outerPoly,
                          const std::vector<std::vector<Pt3d>>& a_innerPolys,
                          std::vector<std::vector<Pt3d>>& a_rings, std::vector<Pt3d>& a_meshNodes,
                          std::vector<Pt3d>& a_otherPts) override;

 private:
  void SelectPoints(const std::vector<Pt3d>& a_outerPoly,
                    const std::vector<std::vector<Pt3d>>& a_innerPolys,
                    std::vector<Pt3d>& a_otherPts);
  void MakeRings(std::vector<std::vector<Pt3d>>& a_rings, std::vector<Pt3d>& a_meshNodes,
                 std::vector<Pt3d>& a_otherPts) const;

  const double m_triBaseFactor = 3.4641016151377544;  // 2 sqrt(3)
  const double m_triApexFactor = 1.7320508075688772;  // sqrt(3)
  const double m_hexRowFactor = 0.8660254037844386;   // sqrt(3) / 2
  double m_tol = 1e-9;
  std::vector<MeMeshingRefinePt> m_refinePts;
  std::vector<int> m_accepted;
};

void MeRefinePtsToPolysImpl::RefinePtsInPolygon(const std::vector<Pt3d>& a_outerPoly,
                                                const std::vector<std::vector<Pt3d>>& a_innerPolys,
                                                std::vector<std::vector<Pt3d>>& a_rings,
                                                std::vector<Pt3d>& a_meshNodes,
                                                std::vector<Pt3d>& a_otherPts) {
  SelectPoints(a_outerPoly, a_innerPolys, a_otherPts);
  MakeRings(a_rings, a_meshNodes, a_otherPts);
}

void MeRefinePtsToPolysImpl::SelectPoints(const std::vector<Pt3d>& a_outerPoly,
                                          const std::vector<std::vector<Pt3d>>& a_innerPolys,
                                          std::vector<Pt3d>& a_otherPts) {
  m_accepted.clear();
  if (a_outerPoly.empty() || m_refinePts.empty()) return;
  // Empty holes would make the distance query throw; they bound nothing.
  std::vector<std::vector<Pt3d>> holes;
  for (const auto& inner : a_innerPolys) {
    if (!inner.empty()) holes.push_back(inner);
  }
  BSHP<GmPolygon> poly = GmPolygon::New();
  poly->Define(a_outerPoly, holes);

  std::vector<int> candidates;
  for (std::size_t i = 0; i < m_refinePts.size(); ++i) {
    const MeMeshingRefinePt& rp = m_refinePts[i];
    if (!poly->ContainsStrictly(rp.m_point)) continue;
    const double d = poly->DistanceToBoundary(rp.m_point);
    if (rp.m_size <= d) {
      candidates.push_back(static_cast<int>(i));
    } else {
      UvLog::Instance()->Log(
          __FILE__, __LINE__, uvlog::error,
          "Refine point at location: " + Location(rp.m_point) +
              " is too close to the polygon boundary with specified size: " + Num(rp.m_size) +
              ". The point was not inserted by the meshing process. Specify a size smaller than " +
              Num(d) + " for the point to be included by the meshing process.");
      a_otherPts.push_back(rp.m_point);
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(), [this](int a_lhs, int a_rhs) {
    return m_refinePts[a_lhs].m_size < m_refinePts[a_rhs].m_size;
  });

  std::vector<char> removed(candidates.size(), 0);
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    if (removed[c]) continue;
    const MeMeshingRefinePt& acc = m_refinePts[candidates[c]];
    m_accepted.push_back(candidates[c]);
    for (std::size_t j = c + 1; j < candidates.size(); ++j) {
      const MeMeshingRefinePt& other = m_refinePts[candidates[j]];
      const double dist = gmDistance2D(acc.m_point, other.m_point);
      if (dist < acc.m_size + other.m_size) {
        removed[j] = 1;
        UvLog::Instance()->Log(
            __FILE__, __LINE__, uvlog::error,
            "Refine point at location: " + Location(other.m_point) +
                " with specified size: " + Num(other.m_size) +
                " is too close to another refine point. The point was not inserted by the meshing "
                "process. Specify a size smaller than " +
                Num(dist - acc.m_size) + " for the point to be included by the meshing process.");
        a_otherPts.push_back(other.m_point);
      }
    }
  }
}

void MeRefinePtsToPolysImpl::MakeRings(std::vector<std::vector<Pt3d>>& a_rings,
                                       std::vector<Pt3d>& a_meshNodes,
                                       std::vector<Pt3d>& a_otherPts) const {
  for (int idx : m_accepted) {
    const MeMeshingRefinePt& rp = m_refinePts[idx];
    const double s = rp.m_size;
    const double x = rp.m_point.x;
    const double y = rp.m_point.y;
    const double z = rp.m_point.z;
    if (s > m_tol && rp.m_createMeshPoint) {
      const double h = m_hexRowFactor * s;
      a_rings.push_back({Pt3d(x + s, y, z), Pt3d(x + s / 2, y + h, z), Pt3d(x - s / 2, y + h, z),
                         Pt3d(x - s, y, z), Pt3d(x - s / 2, y - h, z), Pt3d(x + s / 2, y - h, z)});
      a_meshNodes.push_back(rp.m_point);
    } else if (s > m_tol) {
      const double yBase = y - s / m_triBaseFactor;
      a_rings.push_back({Pt3d(x - s / 2, yBase, z), Pt3d(x + s / 2, yBase, z),
                         Pt3d(x, y + s / m_triApexFactor, z)});
      a_otherPts.push_back(rp.m_point);
    } else if (rp.m_createMeshPoint) {
      a_meshNodes.push_back(rp.m_point);
    }
  }
}

}  // namespace

BSHP<MeRefinePtsToPolys> MeRefinePtsToPolys::Create() {
  return std::make_shared<MeRefinePtsToPolysImpl>();
}

MeRefinePtsToPolys::~MeRefinePtsToPolys() = default;

}  // namespace uvo
