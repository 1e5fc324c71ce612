#include "geom/interp/InterpLinear.h"

#include <boost/dynamic_bitset.hpp>

#include <cmath>
#include <sstream>

#include "geom/interp/InterpCt.h"
#include "geom/interp/InterpNatNeigh.h"
#include "geom/interp/NodalFunc.h"
#include "geom/interp/detail/InterpText.h"
#include "geom/primitives/GmCheck.h"
#include "geom/search/GmPtSearch.h"
#include "geom/search/GmTriSearch.h"

namespace uvo {

namespace {

// Weights this close to 1 put the target at a vertex.
const double kVertexTol = 1.1920928955078125e-07;

class InterpLinearImpl : public InterpLinear {
 public:
  InterpLinearImpl()
      : m_triSearch(GmTriSearch::New()),
        m_pts(std::make_shared<std::vector<Pt3d>>()),
        m_tris(std::make_shared<std::vector<int>>()),
        m_scalar(std::make_shared<std::vector<float>>()) {}

  void SetPointsAndTriangles(BSHP<std::vector<Pt3d>> a_pts,
                             BSHP<std::vector<int>> a_tris) override {
    m_pts = a_pts ? a_pts : std::make_shared<std::vector<Pt3d>>();
    m_tris = a_tris ? a_tris : std::make_shared<std::vector<int>>();
    m_scalar->resize(m_pts->size());
    for (size_t i = 0; i < m_pts->size(); ++i) (*m_scalar)[i] = static_cast<float>((*m_pts)[i].z);
    m_triSearch->SetTriangles(m_pts, m_tris);
  }

  void SetScalars(BSHP<std::vector<float>> a_scalar) override {
    if (!a_scalar || a_scalar->size() != m_pts->size()) {
      gmLogFailedCheck(__FILE__, __LINE__, "a_scalar->size() == m_pts->size()");
      return;
    }
    // The nodal function and element refer to the scalar array held at the
    // time they were built; copy so they stay in step with the caller's one.
    *m_scalar = *a_scalar;
    RecomputeNodalFunctions();
  }

  void SetScalars(const float* a_scalar, size_t a_n) override {
    if (a_n != m_pts->size() || (a_n && !a_scalar)) {
      gmLogFailedCheck(__FILE__, __LINE__, "a_n == m_pts->size()");
      return;
    }
    m_scalar->assign(a_scalar, a_scalar + a_n);
    RecomputeNodalFunctions();
  }

  float InterpolateToPoint(const Pt3d& a_pt) override {
    float result = static_cast<float>(m_extrap);
    if (m_triSearch->Weights(a_pt, m_idx, m_wts)) {
      const std::vector<float>& s = *m_scalar;
      double d = s[m_idx[1]] * m_wts[1] + s[m_idx[0]] * m_wts[0];
      d += s[m_idx[2]] * m_wts[2];
      result = static_cast<float>(d);
      const bool ct = m_cloughTocher && m_ct;
      const bool nn = m_natNeighOn && m_natNeigh;
      if (ct || nn) {
        bool atVertex = false;
        for (double w : m_wts) atVertex = atVertex || std::fabs(w - 1.0) <= kVertexTol;
        if (!atVertex) {
          if (ct) {
            if (m_ct->SetTriangle(m_idx[0], m_idx[1], m_idx[2]))
              result = static_cast<float>(m_ct->ValueAt(a_pt));
          } else {
            result = m_natNeigh->InterpolateToPoint(a_pt);
          }
        }
      }
    }
    if (m_trunc) {
      if (result < m_truncMin) result = static_cast<float>(m_truncMin);
      if (result > m_truncMax) result = static_cast<float>(m_truncMax);
    }
    return result;
  }

  void InterpolateToPoints(const std::vector<Pt3d>& a_pts, std::vector<float>& a_result) override {
    a_result.resize(a_pts.size());
    for (size_t i = 0; i < a_pts.size(); ++i) a_result[i] = InterpolateToPoint(a_pts[i]);
  }

  void SetPointActivity(const DynBitset& a_activity) override {
    m_triSearch->SetPointActive(a_activity);
    RecomputeNodalFunctions();
  }

  void SetTriangleActivity(const DynBitset& a_activity) override {
    m_triSearch->SetTriangleActive(a_activity);
    RecomputeNodalFunctions();
  }

  void SetTruncation(double a_sMax, double a_sMin) override {
    m_trunc = true;
    m_truncMax = a_sMax;
    m_truncMin = a_sMin;
  }

  BSHP<std::vector<Pt3d>> GetPoints() const override { return m_pts; }
  BSHP<std::vector<int>> GetTriangles() const override { return m_tris; }
  void SetLabel(const std::string& a_label) override { m_label = a_label; }
  std::string GetLabel() const override { return m_label; }

  int FindTriangle(const Pt3d& a_pt) override { return m_triSearch->FindTriangle(a_pt); }
  void CandidateTriangles(const Pt3d& a_pt, std::vector<int>& a_tris) override {
    m_triSearch->CandidateTriangles(a_pt, a_tris);
  }
  bool InterpolationWeights(const Pt3d& a_pt, std::vector<int>& a_idxs,
                            std::vector<double>& a_wts) override {
    return m_triSearch->Weights(a_pt, a_idxs, a_wts);
  }
  void SetExtrapolationValue(double a_val) override { m_extrap = a_val; }

  void SetCloughTocher(bool a_on, BSHP<Observer> a_observer) override {
    m_cloughTocher = a_on;
    if (!a_on) return;
    BSHP<GmPtSearch> ptSearch = GmPtSearch::New(true);
    ptSearch->SetPoints(m_pts);
    const DynBitset active = m_triSearch->PointActive();
    ptSearch->SetActive(active);
    m_nodal.reset();
    if (!interpScalarsAllEqual(*m_scalar, active) && m_pts->size() > 6) {
      m_nodal = NodalFunc::New(1, true, ptSearch, *m_pts, *m_scalar, 16, false, 2.0, true,
                               a_observer, nullptr);
    }
    m_ct = std::make_shared<InterpCt>(*m_pts, m_nodal);
    m_optPts = m_pts;  // the element refers to this array: keep it alive
  }

  void SetNaturalNeighbour(bool a_on, int a_nodalFunc, int a_nodalPtSource, int a_nNearest,
                           bool a_blendWeights, BSHP<Observer> a_observer) override {
    m_natNeighOn = a_on;
    if (!a_on) return;
    m_natNeigh = InterpNatNeigh::New(*m_pts, *m_tris, *m_scalar, m_triSearch.get());
    m_natNeigh->SetBlendWeights(a_blendWeights);
    m_nnPts = m_pts;  // the interpolator refers to these arrays: keep them alive
    m_nnTris = m_tris;
    const DynBitset active = m_triSearch->PointActive();
    if (a_nodalFunc != 0 && !interpScalarsAllEqual(*m_scalar, active)) {
      BSHP<GmPtSearch> ptSearch;
      InterpNatNeigh* source = m_natNeigh.get();
      if (a_nodalPtSource != 0) {
        ptSearch = GmPtSearch::New(true);
        ptSearch->SetPoints(m_pts);
        ptSearch->SetActive(active);
        source = nullptr;
      }
      m_nodal = NodalFunc::New(a_nodalFunc, true, ptSearch, *m_pts, *m_scalar, a_nNearest, false,
                               2.0, true, a_observer, source);
      m_natNeigh->SetNodalFunction(m_nodal);
    }
  }

  std::string AsText() const override {
    using namespace interp_text;
    std::ostringstream os;
    WriteKeyed(os, static_cast<int>(m_cloughTocher), "cloughTocher");
    WriteKeyed(os, static_cast<int>(m_natNeighOn), "natNeigh");
    WriteKeyed(os, static_cast<int>(m_trunc), "trunc");
    WriteKeyed(os, m_truncMax, "truncMax");
    WriteKeyed(os, m_truncMin, "truncMin");
    WriteKeyed(os, m_extrap, "extrap");
    os << '\n';
    os << m_triSearch->AsText() << "=triSearch \n";
    WriteList(os, *m_pts, "pts");
    WriteList(os, *m_tris, "tris");
    WriteList(os, *m_scalar, "scalar");
    if (m_nodal) os << m_nodal->AsText() << "=nodal \n";
    if (m_ct) os << m_ct->AsText() << "=ct \n";
    if (m_natNeigh) os << m_natNeigh->AsText() << "=nn \n";
    os << '\n';
    return os.str();
  }

 private:
  void RecomputeNodalFunctions() {
    if (m_natNeigh)
      m_natNeigh->ComputeNodalFunctions();
    else if (m_ct && m_ct->GetNodalFunc())
      m_ct->GetNodalFunc()->ComputeNodalFunctions();
  }

  BSHP<GmTriSearch> m_triSearch;
  BSHP<std::vector<Pt3d>> m_pts;
  BSHP<std::vector<int>> m_tris;
  BSHP<std::vector<float>> m_scalar;
  double m_extrap = -9999999.0;
  bool m_trunc = false;
  double m_truncMax = 0;
  double m_truncMin = 0;
  bool m_cloughTocher = false;
  BSHP<NodalFunc> m_nodal;
  BSHP<InterpCt> m_ct;
  BSHP<std::vector<Pt3d>> m_optPts;
  bool m_natNeighOn = false;
  BSHP<InterpNatNeigh> m_natNeigh;
  BSHP<std::vector<Pt3d>> m_nnPts;
  BSHP<std::vector<int>> m_nnTris;
  std::string m_label;
  std::vector<int> m_idx;
  std::vector<double> m_wts;
};

}  // namespace

BSHP<InterpLinear> InterpLinear::New() { return std::make_shared<InterpLinearImpl>(); }

}  // namespace uvo
