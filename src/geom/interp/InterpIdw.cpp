#include "geom/interp/InterpIdw.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include <boost/dynamic_bitset.hpp>

#include "core/diag/UvLog.h"
#include "core/progress/ThreadLoop.h"
#include "core/progress/ThreadMgr.h"
#include "geom/interp/InterpIdwSignals.h"
#include "geom/interp/NodalFunc.h"
#include "geom/primitives/geoms.h"
#include "geom/search/GmPtSearch.h"

namespace uvo {

namespace {

const char* const kSource = "uvong/interpolate/InterpIdw";

void LogFailedCheck(int a_line, const char* a_cond) {
  UvLog::Instance()->Log(kSource, a_line, uvlog::debug, std::string(a_cond) + " failed");
}

// Saved weights of one interpolator: per target, source indices and their
// weights. Kept in the object, so interpolators running at the same time
// (or one inside another's progress report) never see each other's lists.
struct SavedWeights {
  std::vector<std::vector<int>> idxs;
  std::vector<std::vector<double>> wts;
};

template <typename T>
void WriteList(std::ostream& os, const std::vector<T>& a_vals, const char* a_name) {
  for (const T& v : a_vals) os << v << ' ';
  os << '=' << a_name << " \n";
}

void WriteList(std::ostream& os, const std::vector<Pt3d>& a_pts, const char* a_name) {
  for (const Pt3d& p : a_pts) os << p.x << ',' << p.y << ',' << p.z << ' ';
  os << '=' << a_name << " \n";
}

class InterpIdwImpl : public InterpIdw {
 public:
  class InterpThread;

  void SetPointsAndTriangles(BSHP<std::vector<Pt3d>> a_pts,
                             BSHP<std::vector<int>> a_tris) override {
    SetPoints(std::move(a_pts), true);
    m_tris = a_tris ? a_tris : std::make_shared<std::vector<int>>();
  }
  void SetScalars(BSHP<std::vector<float>> a_scalar) override;
  void SetScalars(const float* a_scalar, size_t a_n) override;
  float InterpolateToPoint(const Pt3d& a_pt) override { return ValueAt(a_pt, -1); }
  void InterpolateToPoints(const std::vector<Pt3d>& a_pts, std::vector<float>& a_result) override;
  void SetPointActivity(const DynBitset& a_activity) override {
    if (m_ptSearch) m_ptSearch->SetActive(a_activity);
  }
  void SetTriangleActivity(const DynBitset&) override {}
  void SetTruncation(double a_sMax, double a_sMin) override {
    m_trunc = true;
    m_truncMax = a_sMax;
    m_truncMin = a_sMin;
  }
  BSHP<std::vector<Pt3d>> GetPoints() const override { return m_pts; }
  BSHP<std::vector<int>> GetTriangles() const override { return m_tris; }
  std::string AsText() const override;
  void SetLabel(const std::string& a_label) override { m_label = a_label; }
  std::string GetLabel() const override { return m_label; }

  void SetPoints(BSHP<std::vector<Pt3d>> a_pts, bool a_2d) override;
  void SetObserver(BSHP<Observer> a_observer) override { m_observer = std::move(a_observer); }
  void SetPower(double a_power) override {
    if (m_nodalFunc) LogFailedCheck(302, "!m_nodalFunc");
    m_power = a_power;
  }
  void SetSearchOptions(int a_nNearest, bool a_quadOctSearch) override {
    m_nNearestPts = a_nNearest;
    m_quadOctSearch = a_quadOctSearch;
  }
  void SetModifiedShepardWeights(bool a_on) override { m_modifiedShepardWeights = a_on; }
  void SetNodalFunction(NodalFuncEnum a_type, int a_nNearest, bool a_quadOct,
                        BSHP<Observer> a_observer) override;
  void SetSaveWeights(bool a_on) override { m_saveWeights = a_on; }
  void InterpolationWeights(const Pt3d& a_pt, std::vector<int>& a_idxs,
                            std::vector<double>& a_wts) override;
  void SetMultiThreading(bool a_on) override { m_multiThreading = a_on; }

  float ValueAt(const Pt3d& a_pt, int a_ptIdx);

 private:
  void SaveWeight(int a_ptIdx, int a_srcIdx, double a_w);
  void BuildNodalFunc();

  bool m_2d = true;
  bool m_quadOctSearch = false;
  bool m_modifiedShepardWeights = true;
  int m_nNearestPts = 16;
  double m_power = 2.0;
  BSHP<GmPtSearch> m_ptSearch;
  BSHP<std::vector<Pt3d>> m_pts = std::make_shared<std::vector<Pt3d>>();
  BSHP<std::vector<int>> m_tris = std::make_shared<std::vector<int>>();
  BSHP<std::vector<float>> m_scalarFrom = std::make_shared<std::vector<float>>();
  BSHP<NodalFunc> m_nodalFunc;
  BSHP<Observer> m_observer;
  bool m_saveWeights = false;
  SavedWeights m_saved;
  bool m_trunc = false;
  double m_truncMax = 0.0;
  double m_truncMin = 0.0;
  bool m_multiThreading = true;
  std::string m_label;

  // The nodal function refers to these arrays, so they are kept alive with
  // it, and its settings are kept to rebuild it on new scalar arrays.
  BSHP<std::vector<Pt3d>> m_nfPts;
  BSHP<std::vector<float>> m_nfScalar;
  int m_nfType = 0;
  int m_nfNearest = 0;
  bool m_nfQuadOct = false;
  double m_nfPower = 2.0;
  bool m_nfModifiedShepard = true;
  BSHP<Observer> m_nfObserver;
};

class InterpIdwImpl::InterpThread : public ThreadLoop {
 public:
  InterpThread(InterpIdwImpl& a_interp, std::vector<float>& a_out,
               const std::vector<Pt3d>& a_targets)
      : m_interp(a_interp), m_out(a_out), m_targets(a_targets) {}
  std::shared_ptr<ThreadLoop> Clone() override {
    return std::make_shared<InterpThread>(m_interp, m_out, m_targets);
  }
  // One item is a block of targets: the per-item bookkeeping of the workers
  // would otherwise cost more than a target.
  void ProcessItem() override {
    const std::size_t begin = static_cast<std::size_t>(CurrentIndex()) * kBlock;
    const std::size_t end = std::min(begin + kBlock, m_targets.size());
    for (std::size_t i = begin; i < end; ++i) {
      m_out[i] = m_interp.ValueAt(m_targets[i], static_cast<int>(i));
    }
  }
  static constexpr std::size_t kBlock = 64;

 private:
  InterpIdwImpl& m_interp;
  std::vector<float>& m_out;
  const std::vector<Pt3d>& m_targets;
};

void InterpIdwImpl::SetPoints(BSHP<std::vector<Pt3d>> a_pts, bool a_2d) {
  m_2d = a_2d;
  m_pts = a_pts ? a_pts : std::make_shared<std::vector<Pt3d>>();
  m_ptSearch = GmPtSearch::New(a_2d);
  m_ptSearch->SetPoints(m_pts);
  if (a_2d && m_scalarFrom->empty()) {
    m_scalarFrom->reserve(m_pts->size());
    for (const Pt3d& p : *m_pts) m_scalarFrom->push_back(static_cast<float>(p.z));
  }
}

void InterpIdwImpl::SetScalars(BSHP<std::vector<float>> a_scalar) {
  const std::size_t n = a_scalar ? a_scalar->size() : 0;
  if (!a_scalar || n != m_pts->size()) {
    // A short array would be read past its end; a long one means a mix-up.
    UvLog::Instance()->Log(kSource, __LINE__, uvlog::error,
                           "The number of scalar values (" + std::to_string(n) +
                               ") does not match the number of points (" +
                               std::to_string(m_pts->size()) + "). The scalars were not set.");
    return;
  }
  m_scalarFrom = std::move(a_scalar);
  if (m_nodalFunc) BuildNodalFunc();
}

void InterpIdwImpl::SetScalars(const float* a_scalar, size_t a_n) {
  if (a_n != m_pts->size() || (a_n > 0 && !a_scalar)) {
    UvLog::Instance()->Log(kSource, __LINE__, uvlog::error,
                           "The number of scalar values (" + std::to_string(a_n) +
                               ") does not match the number of points (" +
                               std::to_string(m_pts->size()) + "). The scalars were not set.");
    return;
  }
  m_scalarFrom->assign(a_scalar, a_scalar + a_n);
  if (m_nodalFunc) {
    if (m_nfScalar == m_scalarFrom)
      m_nodalFunc->ComputeNodalFunctions();
    else
      BuildNodalFunc();
  }
}

void InterpIdwImpl::BuildNodalFunc() {
  m_nfPts = m_pts;
  m_nfScalar = m_scalarFrom;
  m_nodalFunc = NodalFunc::New(m_nfType, m_2d, m_ptSearch, *m_nfPts, *m_nfScalar, m_nfNearest,
                               m_nfQuadOct, m_nfPower, m_nfModifiedShepard, m_nfObserver, nullptr);
}

void InterpIdwImpl::SetNodalFunction(NodalFuncEnum a_type, int a_nNearest, bool a_quadOct,
                                     BSHP<Observer> a_observer) {
  if (a_type == NodalConstant || !m_ptSearch) return;
  if (interpScalarsAllEqual(*m_scalarFrom, m_ptSearch->Active())) return;
  m_nfType = a_type;
  m_nfNearest = a_nNearest;
  m_nfQuadOct = a_quadOct;
  m_nfPower = m_power;
  m_nfModifiedShepard = m_modifiedShepardWeights;
  m_nfObserver = std::move(a_observer);
  BuildNodalFunc();
}

void InterpIdwImpl::InterpolationWeights(const Pt3d& a_pt, std::vector<int>& a_idxs,
                                         std::vector<double>& a_wts) {
  a_idxs.clear();
  a_wts.clear();
  if (!m_ptSearch) return;
  const double tol = gmTolerance();
  thread_local std::vector<double> d2;
  if (m_nNearestPts > 1 && !m_quadOctSearch) {
    // The nearest point is among the nearest n: one search serves both the
    // coincidence test and the weights, unless the nearest is not unique.
    m_ptSearch->FindNearestWithDistances(a_pt, m_nNearestPts, a_idxs, d2);
    if (a_idxs.empty()) return;
    std::size_t jMin = 0;
    int atMin = 0;
    for (std::size_t j = 0; j < d2.size(); ++j) {
      if (d2[j] < d2[jMin]) {
        jMin = j;
        atMin = 1;
      } else if (d2[j] == d2[jMin]) {
        ++atMin;
      }
    }
    if (std::sqrt(d2[jMin]) >= tol) {
      interpIdwWeights(d2, m_power, m_modifiedShepardWeights, a_wts);
      return;
    }
    if (atMin == 1) {
      const int k = a_idxs[jMin];
      a_idxs.assign(1, k);
      a_wts.assign(1, 1.0);
      return;
    }
    a_idxs.clear();
  }
  thread_local std::vector<int> nearest;
  m_ptSearch->FindNearest(a_pt, 1, false, nearest);
  if (nearest.empty()) return;
  interpDistancesSquared(a_pt, nearest, *m_pts, m_2d, d2);
  // The tolerance is a distance: compare it with the distance, not its square.
  if (m_nNearestPts == 1 || std::sqrt(d2[0]) < tol) {
    a_idxs.push_back(nearest[0]);
    a_wts.push_back(1.0);
    return;
  }
  if (m_nNearestPts < 0) {
    a_idxs.resize(m_pts->size());
    for (std::size_t i = 0; i < a_idxs.size(); ++i) a_idxs[i] = static_cast<int>(i);
  } else {
    m_ptSearch->FindNearest(a_pt, m_nNearestPts, m_quadOctSearch, a_idxs);
  }
  if (a_idxs.empty()) return;
  interpDistancesSquared(a_pt, a_idxs, *m_pts, m_2d, d2);
  interpIdwWeights(d2, m_power, m_modifiedShepardWeights, a_wts);
}

void InterpIdwImpl::SaveWeight(int a_ptIdx, int a_srcIdx, double a_w) {
  if (a_ptIdx < 0) {
    LogFailedCheck(179, "a_ptIdx > -1");
    return;
  }
  SavedWeights& s = m_saved;
  if (static_cast<std::size_t>(a_ptIdx) >= s.idxs.size()) return;
  s.idxs[a_ptIdx].push_back(a_srcIdx);
  s.wts[a_ptIdx].push_back(a_w);
}

float InterpIdwImpl::ValueAt(const Pt3d& a_pt, int a_ptIdx) {
  if (m_scalarFrom->empty()) {
    LogFailedCheck(346, "!m_scalarFrom->empty()");
    return 0.0f;
  }
  // Reused across calls on each thread: a fresh pair per target costs more
  // than the weights.
  thread_local std::vector<int> idxs;
  thread_local std::vector<double> wts;
  InterpolationWeights(a_pt, idxs, wts);
  if (idxs.size() == 1) {
    if (m_saveWeights) SaveWeight(a_ptIdx, idxs[0], 1.0);
    return (*m_scalarFrom)[idxs[0]];
  }
  double sum = 0.0;
  for (std::size_t j = 0; j < idxs.size(); ++j) {
    const int k = idxs[j];
    const double v = m_nodalFunc ? m_nodalFunc->NodalValue(k, a_pt) : (*m_scalarFrom)[k];
    sum += wts[j] * v;
    if (m_saveWeights) SaveWeight(a_ptIdx, k, wts[j]);
  }
  float val = static_cast<float>(sum);
  if (m_trunc) {
    if (val < m_truncMin) val = static_cast<float>(m_truncMin);
    if (val > m_truncMax) val = static_cast<float>(m_truncMax);
  }
  return val;
}

void InterpIdwImpl::InterpolateToPoints(const std::vector<Pt3d>& a_pts,
                                        std::vector<float>& a_result) {
  const int n = static_cast<int>(a_pts.size());
  a_result.assign(a_pts.size(), 0.0f);
  SavedWeights& s = m_saved;
  if (m_saveWeights) {
    s.idxs.assign(a_pts.size(), {});
    s.wts.assign(a_pts.size(), {});
  }
  if (m_multiThreading && n > 0) {
    BSHP<ThreadMgr> mgr = ThreadMgr::New();
    mgr->SetLoop(std::make_shared<InterpThread>(*this, a_result, a_pts));
    if (n < 10000) mgr->SetThreadCount(2);
    if (m_observer) mgr->SetObserver(m_observer);
    const std::size_t block = InterpThread::kBlock;
    mgr->RunThreads(static_cast<int>((a_pts.size() + block - 1) / block));
  } else {
    for (int i = 0; i < n; ++i) a_result[i] = ValueAt(a_pts[i], i);
  }
  if (m_saveWeights) {
    SavedWeights out;
    std::swap(out, s);
    for (std::size_t t = 0; t < out.idxs.size(); ++t) {
      interpIdwTargetSignal()(static_cast<int>(t));
      for (std::size_t j = 0; j < out.idxs[t].size(); ++j) {
        interpIdwWeightSignal()(out.idxs[t][j] + 1, out.wts[t][j]);
      }
    }
  }
}

std::string InterpIdwImpl::AsText() const {
  std::ostringstream os;
  os.precision(17);
  os << m_2d << "=2d " << m_quadOctSearch << "=quadOctSearch " << m_modifiedShepardWeights
     << "=modifiedShepardWeights " << m_nNearestPts << "=nNearestPts " << m_power << "=power "
     << m_saveWeights << "=saveWeights \n";
  if (m_ptSearch) os << m_ptSearch->AsText() << "=ptSearch \n";
  WriteList(os, *m_pts, "pts");
  WriteList(os, *m_tris, "tris");
  WriteList(os, *m_scalarFrom, "scalarFrom");
  if (m_nodalFunc) os << m_nodalFunc->AsText() << "=nodalFunc \n";
  os << "=ptIdx \n=weights \n";
  return os.str();
}

}  // namespace

BSHP<InterpIdw> InterpIdw::New() { return std::make_shared<InterpIdwImpl>(); }

boost::signals2::signal<void(int)>& interpIdwTargetSignal() {
  static boost::signals2::signal<void(int)> sig;
  return sig;
}

boost::signals2::signal<void(int, double)>& interpIdwWeightSignal() {
  static boost::signals2::signal<void(int, double)> sig;
  return sig;
}

}  // namespace uvo
