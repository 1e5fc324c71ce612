#include "meshing/polygon/MePolyOffsetter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

#include "geom/primitives/geoms.h"
#include "meshing/polygon/MePolyCleaner.h"

namespace uvo {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kSin60 = 0.866025403784;

// Counter-clockwise angle at p(j) from the back edge to the forward edge; a
// spike or a zero-length edge counts as a full turn.
double meVertexAngle(const Pt3d& a_pa, const Pt3d& a_pj, const Pt3d& a_pk) {
  double a = gmCcwAngle2D(a_pa.x - a_pj.x, a_pa.y - a_pj.y, a_pk.x - a_pj.x, a_pk.y - a_pj.y);
  if (std::fabs(a) <= 1e-5) a = kTwoPi;
  return a;
}

// Sixty-degree sectors past a straight angle: changes at 30, 90, ..., 330.
int meVertexType(double a_angle) {
  const int t = static_cast<int>((a_angle + 0.523598775598299) / -7.33038285837618 * 7.0);
  return -3 - t;
}

Pt3d meRotate(const Pt3d& a_q, const Pt3d& a_c, double a_phi) {
  const double c = std::cos(a_phi), s = std::sin(a_phi);
  return Pt3d(c * a_q.x - s * a_q.y + (1.0 - c) * a_c.x + s * a_c.y,
              s * a_q.x + c * a_q.y + (1.0 - c) * a_c.y - s * a_c.x, a_q.z);
}

}  // namespace

BSHP<MePolyOffsetter> MePolyOffsetter::Create() { return std::make_shared<MePolyOffsetterImpl>(); }

MePolyOffsetter::~MePolyOffsetter() = default;

MePolyOffsetterImpl::MePolyOffsetterImpl() : m_cleaner(MePolyCleaner::Create()) {}

bool MePolyOffsetterImpl::OffsetPoly(const std::vector<Pt3d>& a_loop, int a_loopType,
                                     MePolyOffsetterOutput& a_out, double a_xyTol) {
  m_xyTol = a_xyTol;
  m_loopType = a_loopType;
  const std::vector<Pt3d> p = a_loop;
  std::size_t n = p.size();
  if (n >= 2 && gmEqualWithTolerance(p.front(), p.back(), m_xyTol)) --n;
  if (n < 3) return false;

  std::vector<double> angle(n);
  std::vector<int> type(n);
  for (std::size_t j = 0; j < n; ++j) {
    angle[j] = meVertexAngle(p[(j + n - 1) % n], p[j], p[(j + 1) % n]);
    type[j] = meVertexType(angle[j]);
  }

  std::vector<Pt3d> offset;
  offset.reserve(2 * n);
  std::size_t a = n - 2;
  for (std::size_t v = 0; v < n; ++v) {
    const std::size_t j = (v + n - 1) % n;  // n-1, 0, 1, ..., n-2
    if (type[a] > -2 && type[j] > -2 && angle[a] + angle[j] > 4.18879020478639) {
      const Pt3d& pa = p[a];
      const Pt3d& pj = p[j];
      offset.emplace_back((pj.y - pa.y) * kSin60 + (pa.x + pj.x) * 0.5,
                          (pa.x - pj.x) * kSin60 + (pa.y + pj.y) * 0.5, (pa.z + pj.z) * 0.5);
    }
    AddVertexPoints(p[a], p[j], p[(j + 1) % n], angle[j], type[j], offset);
    a = j;
  }

  CheckTriangleOffset(a_loop, offset);
  if (offset.size() < 3) return false;

  m_cleaner->CleanOffset(offset, m_loopType, m_xyTol, m_result);
  RotateLoopsToSharedPts(m_result, offset.size());
  a_out = m_result;
  return true;
}

void MePolyOffsetterImpl::AddVertexPoints(const Pt3d& a_pa, const Pt3d& a_pj, const Pt3d& a_pk,
                                          double a_angle, int a_type, std::vector<Pt3d>& a_offset) {
  if (a_type < 1 || a_type > 3) return;
  const double d1 = gmDistance2D(a_pj, a_pa);
  const double d2 = gmDistance2D(a_pj, a_pk);
  // A back edge of no length gives no direction and no distance.
  if (d1 == 0.0) return;
  const double ux = a_pa.x - a_pj.x, uy = a_pa.y - a_pj.y;
  const double z = (a_pj.z + a_pa.z) * 0.5;
  auto add = [&](double a_s, double a_phi) {
    const Pt3d q(a_pj.x + a_s * ux, a_pj.y + a_s * uy, z);
    a_offset.push_back(meRotate(q, a_pj, a_phi));
  };
  if (a_type == 1) {
    add((d2 + d1) * 0.4330127019 / d1, a_angle * 0.5);
    return;
  }
  const double theta =
      a_type == 2 ? (a_angle - 2.0943951023932) / 3.0 : (a_angle - 2.0943951023932) * 0.25;
  const double dd = (a_type + 1) * theta - 1.0471975511966;
  for (int m = 1; m <= a_type; ++m) {
    const double s = ((m * theta - 0.523598775598299) / dd * (d2 - d1) + d1) * kSin60 / d1;
    add(s, m * theta + 1.0471975511966);
  }
}

void MePolyOffsetterImpl::CheckTriangleOffset(const std::vector<Pt3d>& a_loop,
                                              std::vector<Pt3d>& a_offset) const {
  if (a_loop.size() != 3 || a_offset.size() != 3) return;
  int inside = 0;
  for (const Pt3d& q : a_offset) {
    if (gmTriangleContains(a_loop[0], a_loop[1], a_loop[2], q.x, q.y, m_xyTol)) ++inside;
  }
  if (inside < 2) a_offset.clear();
}

void MePolyOffsetterImpl::RotateLoopsToSharedPts(MePolyOffsetterOutput& a_result,
                                                 std::size_t a_numOffsetPts) {
  std::unordered_map<std::uint32_t, std::size_t> count;
  for (const auto& loop : a_result.m_loops) {
    for (std::uint32_t i : loop) ++count[i];
  }
  std::set<std::uint32_t> distinguished;
  for (const auto& [idx, c] : count) {
    if (c > 1 || idx >= a_numOffsetPts) distinguished.insert(idx);
  }
  for (const auto& loop : a_result.m_loops) {
    if (loop.empty()) continue;
    bool any = false;
    for (std::uint32_t i : loop) {
      if (distinguished.count(i)) {
        any = true;
        break;
      }
    }
    if (!any) distinguished.insert(loop.front());
  }
  for (auto& loop : a_result.m_loops) {
    if (loop.empty() || distinguished.count(loop.front())) continue;
    for (std::size_t k = 1; k < loop.size(); ++k) {
      if (distinguished.count(loop[k])) {
        std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(k), loop.end());
        break;
      }
    }
  }
}

}  // namespace uvo
