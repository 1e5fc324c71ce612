#include "geom/interp/NodalFunc.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include <boost/dynamic_bitset.hpp>

#include "core/diag/UvLog.h"
#include "core/progress/ThreadLoop.h"
#include "core/progress/ThreadMgr.h"
#include "geom/interp/InterpNatNeigh.h"
#include "geom/matrix/matrix.h"
#include "geom/search/GmPtSearch.h"
#include "geom/search/LargePages.h"

namespace uvo {

namespace {

const char* const kNodalFuncSource = "uvong/interpolate/detail/NodalFunc";
const char* const kFitError =
    "Error computing nodal functions. Increase the number of points used for nodal function "
    "calculation.";

// Squared distances relative to the farthest candidate's: a candidate
// within 1e-10 of its distance sits at the target, and such a candidate is
// weighed as if 1e5 times as far away as the farthest.
constexpr double kCoincidentD2 = 1e-20;
constexpr double kFarD2 = 1e10;

struct FitRecord {
  double x, y, z, f, w;
};

struct Scratch {
  std::vector<int> nbrs;
  std::vector<double> d2;
  std::vector<double> w;
  std::vector<FitRecord> recs;
};

template <typename T>
void WriteNodalList(std::ostream& os, const std::vector<T>& a_vals, const char* a_name) {
  for (const T& v : a_vals) os << v << ' ';
  os << '=' << a_name << " \n";
}

void WriteNodalList(std::ostream& os, const std::vector<Pt3d>& a_pts, const char* a_name) {
  for (const Pt3d& p : a_pts) os << p.x << ',' << p.y << ',' << p.z << ' ';
  os << '=' << a_name << " \n";
}

// The point positions ordered along a Z curve over x and y. Fitting in this
// order, neighbouring fits read the same points and search cells, so they
// are far more often in cache than in the points' own order. Each fit is
// independent of the others, so the order changes no result.
void SpatialOrder(const std::vector<Pt3d>& a_pts, std::vector<int>& a_order) {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  bool first = true;
  for (const Pt3d& p : a_pts) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (first) {
      x0 = x1 = p.x;
      y0 = y1 = p.y;
      first = false;
    }
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const double sx = x1 > x0 ? 65535.0 / (x1 - x0) : 0.0;
  const double sy = y1 > y0 ? 65535.0 / (y1 - y0) : 0.0;
  auto spread = [](std::uint32_t a_v) {
    a_v = (a_v | (a_v << 8)) & 0x00FF00FFu;
    a_v = (a_v | (a_v << 4)) & 0x0F0F0F0Fu;
    a_v = (a_v | (a_v << 2)) & 0x33333333u;
    a_v = (a_v | (a_v << 1)) & 0x55555555u;
    return a_v;
  };
  std::vector<std::pair<std::uint32_t, int>> keyed;
  gmReserveLarge(keyed, a_pts.size());
  keyed.resize(a_pts.size());
  for (std::size_t i = 0; i < a_pts.size(); ++i) {
    const Pt3d& p = a_pts[i];
    std::uint32_t key = 0;
    if (std::isfinite(p.x) && std::isfinite(p.y)) {
      const auto qx = static_cast<std::uint32_t>(std::clamp((p.x - x0) * sx, 0.0, 65535.0));
      const auto qy = static_cast<std::uint32_t>(std::clamp((p.y - y0) * sy, 0.0, 65535.0));
      key = spread(qx) | (spread(qy) << 1);
    }
    keyed[i] = {key, static_cast<int>(i)};
  }
  std::sort(keyed.begin(), keyed.end());
  gmReserveLarge(a_order, keyed.size());
  a_order.resize(keyed.size());
  for (std::size_t i = 0; i < keyed.size(); ++i) a_order[i] = keyed[i].second;
}

// Solves the symmetric normal equations of order n (upper triangle in a).
bool SolveBand(double a_mat[9][9], double* a_rhs, double* a_x, int a_n) {
  double band[9][9] = {};
  double* rows[9];
  for (int j = 0; j < a_n; ++j) {
    for (int l = j; l < a_n; ++l) band[j][l - j] = a_mat[j][l];
    rows[j] = band[j];
  }
  double b[9];
  for (int j = 0; j < a_n; ++j) b[j] = a_rhs[j];
  return mxSolveBandMatrix(rows, a_x, b, a_n, a_n);
}

class NodalFuncImpl : public NodalFunc {
 public:
  class NfThread;

  NodalFuncImpl(int a_type, bool a_2d, BSHP<GmPtSearch> a_ptSearch, const std::vector<Pt3d>& a_pts,
                const std::vector<float>& a_scalar, int a_nNearest, bool a_quadOct, double a_power,
                bool a_modifiedShepardWeights, BSHP<Observer> a_observer,
                InterpNatNeigh* a_natNeigh)
      : m_2d(a_2d),
        m_type(a_type),
        m_nNearest(a_nNearest),
        m_quadOct(a_quadOct),
        m_pts(a_pts),
        m_scalar(a_scalar),
        m_ptSearch(std::move(a_ptSearch)),
        m_power(a_power),
        m_modifiedShepardWeights(a_modifiedShepardWeights),
        m_observer(std::move(a_observer)),
        m_natNeigh(a_natNeigh) {}

  double NodalValue(int a_ptIdx, const Pt3d& a_loc) const override;
  void NodalGradient(int a_ptIdx, Pt3d& a_grad) const override;
  void ComputeNodalFunctions() override;
  std::string AsText() const override;

  void ComputeForPoint(int a_ptIdx, Scratch& a_s);

  bool m_2d;
  int m_type;
  int m_nNearest;
  bool m_quadOct;
  const std::vector<Pt3d>& m_pts;
  const std::vector<float>& m_scalar;
  BSHP<GmPtSearch> m_ptSearch;
  std::vector<Pt3d> m_grad;
  std::vector<std::array<double, 9>> m_quadratic;
  double m_power;
  bool m_modifiedShepardWeights;
  std::vector<int> m_nearestAll;
  BSHP<Observer> m_observer;
  std::atomic<bool> m_errorReport{false};
  bool m_debugTest = false;
  InterpNatNeigh* m_natNeigh;
  Scratch m_scratch;
  // The points in the order the workers fit them; see SpatialOrder.
  std::vector<int> m_order;
  // Plane gradients only: x, y, value and gradient of each point side by
  // side, so that evaluating a point's plane reads one place in memory, not
  // three. Refilled with every computation; empty when not in use.
  std::vector<std::array<double, 5>> m_packed;

 private:
  void Pack();

 public:
 private:
  void FindNeighbours(int a_ptIdx, Scratch& a_s) const;
  void FitQuadratic(int a_ptIdx, const Scratch& a_s, double* a_coef);
  void FitGradient3d(int a_ptIdx, const Scratch& a_s, Pt3d& a_grad);
};

class NodalFuncImpl::NfThread : public ThreadLoop {
 public:
  NfThread(NodalFuncImpl& a_nf, BSHP<GmPtSearch> a_ptSearch)
      : m_nf(a_nf), m_ptSearch(std::move(a_ptSearch)) {}
  std::shared_ptr<ThreadLoop> Clone() override {
    return std::make_shared<NfThread>(m_nf, m_ptSearch);
  }
  // One item is a block of points: the per-item bookkeeping of the workers
  // would otherwise cost a good part of a fit.
  void ProcessItem() override {
    // Every point is fitted even after a failure elsewhere: skipping the rest
    // would make the result depend on how the threads were scheduled.
    const std::size_t begin = static_cast<std::size_t>(CurrentIndex()) * kBlock;
    const std::size_t end = std::min(begin + kBlock, m_nf.m_order.size());
    for (std::size_t i = begin; i < end; ++i) m_nf.ComputeForPoint(m_nf.m_order[i], m_scratch);
  }
  static constexpr std::size_t kBlock = 64;

 private:
  NodalFuncImpl& m_nf;
  BSHP<GmPtSearch> m_ptSearch;
  Scratch m_scratch;
};

void NodalFuncImpl::FindNeighbours(int a_ptIdx, Scratch& a_s) const {
  a_s.nbrs.clear();
  if (m_nNearest > 0) {
    if (m_natNeigh) {
      m_natNeigh->NaturalNeighbours(a_ptIdx, a_s.nbrs);
    } else if (m_ptSearch) {
      m_ptSearch->FindNearestExcept(a_ptIdx, m_pts[a_ptIdx], m_nNearest, m_quadOct, a_s.nbrs);
    }
  } else {
    a_s.nbrs.reserve(m_nearestAll.size());
    for (int k : m_nearestAll) {
      if (k != a_ptIdx) a_s.nbrs.push_back(k);
    }
  }
}

void NodalFuncImpl::ComputeForPoint(int a_ptIdx, Scratch& a_s) {
  FindNeighbours(a_ptIdx, a_s);
  const Pt3d& p = m_pts[a_ptIdx];
  interpDistancesSquared(p, a_s.nbrs, m_pts, m_2d, a_s.d2);
  // An empty neighbour list must not turn into "all points".
  if (a_s.nbrs.empty()) a_s.d2.clear();
  interpIdwWeights(a_s.d2, m_power, m_modifiedShepardWeights, a_s.w);
  a_s.recs.clear();
  for (std::size_t j = 0; j < a_s.nbrs.size(); ++j) {
    const int k = a_s.nbrs[j];
    const Pt3d& q = m_pts[k];
    a_s.recs.push_back({q.x, q.y, q.z, static_cast<double>(m_scalar[k]), a_s.w[j]});
  }

  if (m_type == 2) {
    FitQuadratic(a_ptIdx, a_s, m_quadratic[a_ptIdx].data());
  } else if (m_2d) {
    double coef[9] = {};
    FitQuadratic(a_ptIdx, a_s, coef);
    m_grad[a_ptIdx] = Pt3d(coef[0], coef[1], 0.0);
  } else {
    FitGradient3d(a_ptIdx, a_s, m_grad[a_ptIdx]);
  }
}

void NodalFuncImpl::FitQuadratic(int a_ptIdx, const Scratch& a_s, double* a_coef) {
  const Pt3d& p = m_pts[a_ptIdx];
  const double fi = m_scalar[a_ptIdx];
  const int n = m_2d ? 5 : 9;
  double mat[9][9] = {};
  double rhs[9] = {};
  double t[9];
  for (const FitRecord& r : a_s.recs) {
    const double dx = r.x - p.x, dy = r.y - p.y, dz = r.z - p.z, df = r.f - fi;
    if (m_2d) {
      t[0] = dx;
      t[1] = dy;
      t[2] = dx * dx;
      t[3] = dx * dy;
      t[4] = dy * dy;
    } else {
      t[0] = dx;
      t[1] = dy;
      t[2] = dz;
      t[3] = dx * dy;
      t[4] = dx * dz;
      t[5] = dy * dz;
      t[6] = dx * dx;
      t[7] = dy * dy;
      t[8] = dz * dz;
    }
    for (int j = 0; j < n; ++j) {
      rhs[j] += r.w * t[j] * df;
      for (int l = j; l < n; ++l) mat[j][l] += r.w * t[j] * t[l];
    }
  }
  double x[9] = {};
  if (SolveBand(mat, rhs, x, n)) {
    for (int j = 0; j < n; ++j) a_coef[j] = x[j];
    return;
  }
  m_errorReport.store(true);
  UvLog::Instance()->Log(kNodalFuncSource, m_2d ? 404 : 432, uvlog::error, kFitError);
}

void NodalFuncImpl::FitGradient3d(int a_ptIdx, const Scratch& a_s, Pt3d& a_grad) {
  const Pt3d& p = m_pts[a_ptIdx];
  const double fi = m_scalar[a_ptIdx];
  double a[9] = {};
  double rhs[3] = {};
  for (const FitRecord& r : a_s.recs) {
    const double t[3] = {r.x - p.x, r.y - p.y, r.z - p.z};
    const double df = r.f - fi;
    for (int j = 0; j < 3; ++j) {
      rhs[j] += r.w * t[j] * df;
      for (int l = 0; l < 3; ++l) a[j * 3 + l] += r.w * t[j] * t[l];
    }
  }
  double b[3] = {rhs[0], rhs[1], rhs[2]};
  double x[3] = {0.0, 0.0, 0.0};
  if (mxSolve3x3(a, x, b)) {
    a_grad = Pt3d(x[0], x[1], x[2]);
    return;
  }
  a_grad = Pt3d(0.0, 0.0, 0.0);
  if (rhs[0] == 0.0 && rhs[1] == 0.0 && rhs[2] == 0.0) return;
  if (!m_errorReport.exchange(true)) {
    UvLog::Instance()->Log(kNodalFuncSource, 506, uvlog::error, kFitError);
  }
}

void NodalFuncImpl::Pack() {
  m_packed.clear();
  if (m_type != 1 || !m_2d || m_grad.size() != m_pts.size() || m_scalar.size() != m_pts.size()) {
    return;
  }
  gmReserveLarge(m_packed, m_pts.size());
  m_packed.resize(m_pts.size());
  for (std::size_t i = 0; i < m_pts.size(); ++i) {
    m_packed[i] = {m_pts[i].x, m_pts[i].y, static_cast<double>(m_scalar[i]), m_grad[i].x,
                   m_grad[i].y};
  }
}

void NodalFuncImpl::ComputeNodalFunctions() {
  m_packed.clear();
  const int n = static_cast<int>(m_pts.size());
  if (n == 0) return;
  if (m_scalar.size() != m_pts.size()) {
    // Fitting would read scalars that do not exist.
    UvLog::Instance()->Log(kNodalFuncSource, __LINE__, uvlog::debug,
                           "m_scalar.size() == m_pts.size() failed");
    return;
  }
  if (n <= 500) {
    for (int i = 0; i < n; ++i) ComputeForPoint(i, m_scratch);
    Pack();
    return;
  }
  SpatialOrder(m_pts, m_order);
  BSHP<ThreadMgr> mgr = ThreadMgr::New();
  mgr->SetLoop(std::make_shared<NfThread>(*this, m_ptSearch));
  if (n < 10000) mgr->SetThreadCount(2);
  if (m_observer) mgr->SetObserver(m_observer);
  const std::size_t block = NfThread::kBlock;
  mgr->RunThreads(static_cast<int>((static_cast<std::size_t>(n) + block - 1) / block));
  Pack();
}

double NodalFuncImpl::NodalValue(int a_ptIdx, const Pt3d& a_loc) const {
  if (!m_packed.empty()) {
    const std::array<double, 5>& r = m_packed[a_ptIdx];
    const double dx = a_loc.x - r[0], dy = a_loc.y - r[1];
    return r[2] + r[3] * dx + r[4] * dy;
  }
  const Pt3d& pk = m_pts[a_ptIdx];
  const double dx = a_loc.x - pk.x, dy = a_loc.y - pk.y, dz = a_loc.z - pk.z;
  const double f = m_scalar[a_ptIdx];
  if (m_type == 2) {
    const std::array<double, 9>& c = m_quadratic[a_ptIdx];
    if (m_2d) return f + c[0] * dx + c[1] * dy + c[2] * dx * dx + c[3] * dx * dy + c[4] * dy * dy;
    return f + c[0] * dx + c[1] * dy + c[2] * dz + c[3] * dx * dy + c[4] * dx * dz +
           c[5] * dy * dz + c[6] * dx * dx + c[7] * dy * dy + c[8] * dz * dz;
  }
  const Pt3d& g = m_grad[a_ptIdx];
  if (m_2d) return f + g.x * dx + g.y * dy;
  return f + g.x * dx + g.y * dy + g.z * dz;
}

void NodalFuncImpl::NodalGradient(int a_ptIdx, Pt3d& a_grad) const {
  if (a_ptIdx >= 0 && a_ptIdx < static_cast<int>(m_grad.size())) a_grad = m_grad[a_ptIdx];
}

std::string NodalFuncImpl::AsText() const {
  std::ostringstream os;
  os.precision(17);
  os << m_2d << "=2d " << m_type << "=type " << m_nNearest << "=nNearest " << m_quadOct
     << "=quadOct " << m_power << "=power " << m_modifiedShepardWeights
     << "=modifiedShepardWeights " << m_errorReport.load() << "=errorReport " << m_debugTest
     << "=debugTest \n";
  WriteNodalList(os, m_pts, "pts");
  WriteNodalList(os, m_scalar, "scalar");
  WriteNodalList(os, m_grad, "gradient");
  for (const std::array<double, 9>& c : m_quadratic) {
    WriteNodalList(os, std::vector<double>(c.begin(), c.end()), "quadratic");
  }
  os << "=quadratic \n";
  WriteNodalList(os, m_nearestAll, "nearestAll");
  return os.str();
}

}  // namespace

NodalFunc::~NodalFunc() = default;

BSHP<NodalFunc> NodalFunc::New(int a_type, bool a_2d, BSHP<GmPtSearch> a_ptSearch,
                               const std::vector<Pt3d>& a_pts, const std::vector<float>& a_scalar,
                               int a_nNearest, bool a_quadOct, double a_power,
                               bool a_modifiedShepardWeights, BSHP<Observer> a_observer,
                               InterpNatNeigh* a_natNeigh) {
  auto nf = std::make_shared<NodalFuncImpl>(
      a_type, a_2d, std::move(a_ptSearch), a_pts, a_scalar, a_nNearest, a_quadOct, a_power,
      a_modifiedShepardWeights, std::move(a_observer), a_natNeigh);
  if (a_nNearest <= 0) {
    nf->m_nearestAll.resize(a_pts.size());
    for (std::size_t i = 0; i < a_pts.size(); ++i) nf->m_nearestAll[i] = static_cast<int>(i);
  }
  // Sized from the points so every fitted point has a slot.
  // Large arrays filled at once: advised for large pages before the fill.
  if (a_type == 1) {
    gmReserveLarge(nf->m_grad, a_pts.size());
    nf->m_grad.assign(a_pts.size(), Pt3d(0.0, 0.0, 0.0));
  } else if (a_type == 2) {
    gmReserveLarge(nf->m_quadratic, a_pts.size());
    nf->m_quadratic.assign(a_pts.size(), std::array<double, 9>{});
  }
  nf->ComputeNodalFunctions();
  return nf;
}

void interpDistancesSquared(const Pt3d& a_pt, const std::vector<int>& a_ptIdxs,
                            const std::vector<Pt3d>& a_pts, bool a_2d, std::vector<double>& a_d2) {
  auto d2 = [&](const Pt3d& q) {
    const double dx = a_pt.x - q.x, dy = a_pt.y - q.y;
    double s = dx * dx + dy * dy;
    if (!a_2d) {
      const double dz = a_pt.z - q.z;
      s += dz * dz;
    }
    return s;
  };
  a_d2.clear();
  if (a_ptIdxs.empty()) {
    a_d2.reserve(a_pts.size());
    for (const Pt3d& q : a_pts) a_d2.push_back(d2(q));
  } else {
    a_d2.reserve(a_ptIdxs.size());
    for (int k : a_ptIdxs) a_d2.push_back(d2(a_pts[k]));
  }
}

void interpIdwWeights(const std::vector<double>& a_d2, double a_power,
                      bool a_modifiedShepardWeights, std::vector<double>& a_w) {
  const std::size_t n = a_d2.size();
  a_w.assign(n, 0.0);
  double maxD2 = 0.0;
  for (double v : a_d2) maxD2 = std::max(maxD2, v);
  const double r = std::sqrt(maxD2);
  const double halfPower = a_power / 2.0;
  double sum = 0.0;
  // A candidate at the target itself would divide by zero: it weighs as if
  // far beyond the farthest one. Both "at the target" and "far" are
  // measured against the farthest candidate, so the weights do not change
  // when the coordinates are scaled.
  const double coincident = kCoincidentD2 * maxD2;
  const double far = kFarD2 * maxD2;
  for (std::size_t i = 0; i < n; ++i) {
    const double d2 = a_d2[i] <= coincident ? far : a_d2[i];
    double w;
    if (a_modifiedShepardWeights) {
      const double d = std::sqrt(d2);
      const double t = (r - d) / (r * d);
      w = t * t;
    } else if (halfPower == 1.0) {
      w = 1.0 / d2;
    } else {
      w = 1.0 / std::pow(d2, halfPower);
    }
    a_w[i] = w;
    sum += w;
  }
  if (n == 0 || sum == 0.0 || !std::isfinite(sum)) {
    sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      a_w[i] = a_d2[i];
      sum += a_d2[i];
    }
  }
  if (n == 0) return;
  if (sum == 0.0) {
    // Every candidate sits at the target: share equally rather than divide by zero.
    a_w.assign(n, 1.0 / static_cast<double>(n));
    return;
  }
  for (double& w : a_w) w /= sum;
}

bool interpScalarsAllEqual(const std::vector<float>& a_scalar, const DynBitset& a_active) {
  if (a_scalar.empty()) return true;
  if (a_active.size() == a_scalar.size()) {
    std::size_t first = a_active.find_first();
    if (first == DynBitset::npos) first = 0;
    const float v = a_scalar[first];
    for (std::size_t i = a_active.find_next(first); i != DynBitset::npos;
         i = a_active.find_next(i)) {
      if (a_scalar[i] != v) return false;
    }
    return true;
  }
  for (float v : a_scalar) {
    if (v != a_scalar.front()) return false;
  }
  return true;
}

}  // namespace uvo
