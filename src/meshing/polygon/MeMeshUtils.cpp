#include "meshing/polygon/MeMeshUtils.h"

#include <cmath>
#include <iterator>
#include <map>

#include "geom/primitives/GmCheck.h"
#include "geom/tin/TrTin.h"
#include "meshing/polygon/detail/MeSmoothData.h"

namespace uvo {

// Logs the failed condition (severity 3, with file and line) and leaves the
// enclosing function.
#define ME_SMOOTH_STOP(cond)                            \
  do {                                                  \
    ::uvo::gmLogFailedCheck(__FILE__, __LINE__, #cond); \
    return;                                             \
  } while (false)

bool SmoothData::CalcMaxSize(double a_length, float a_value, double& a_maxSize) const {
  if (!m_isSize) {
    a_maxSize = a_value + m_maxSlope * a_length;
    return true;
  }
  // A size ratio of 1 allows no growth: the limit of the formula below as
  // percentGrowth goes to 1 is the visited value itself.
  if (m_logPercentGrowth == 0.0) {
    a_maxSize = a_value;
    return true;
  }
  const double negLogCheck = (m_percentGrowth - 1.0) * (a_length / (a_value * m_scaleFactor)) + 1.0;
  if (!(negLogCheck > 0.0)) {
    gmLogFailedCheck(__FILE__, __LINE__, "negLogCheck > 0.0");
    return false;
  }
  a_maxSize = a_value * std::pow(m_percentGrowth, std::log(negLogCheck) / m_logPercentGrowth);
  return true;
}

void SmoothData::Smooth() {
  if (!m_tin) ME_SMOOTH_STOP(m_tin != nullptr);
  const int numPts = m_tin->NumPoints();
  if (m_ptsFlag.empty()) m_ptsFlag.assign(static_cast<size_t>(numPts), true);
  if (m_ptsFlag.size() != static_cast<size_t>(numPts))
    ME_SMOOTH_STOP(m_ptsFlag.size() == m_tin->NumPoints());
  // Values that do not match the points would be read past their end.
  if (m_vals.size() != static_cast<size_t>(numPts))
    ME_SMOOTH_STOP(m_vals.size() == m_tin->NumPoints());
  if (m_tin->TrisAdjToPts().size() != static_cast<size_t>(numPts)) m_tin->BuildTrisAdjToPts();

  m_smoothVals = m_vals;
  std::vector<float>& out = m_smoothVals;
  const std::vector<Pt3d>& pts = m_tin->Points();
  const std::vector<int>& tris = m_tin->Triangles();
  const std::vector<std::vector<int>>& adj = m_tin->TrisAdjToPts();
  const bool descending = m_anchorType == 1;
  const auto key = [descending](float a_v) { return descending ? -double(a_v) : double(a_v); };
  // With no growth allowed a neighbour may take exactly the visited value;
  // the zero-progress stops below guard only real growth.
  const bool noGrowth = m_isSize && m_logPercentGrowth == 0.0;

  // An equal key goes after the entries already there (multimap insert), and
  // the handles let a changed neighbour move without a search.
  using Order = std::multimap<double, int>;
  Order order;
  std::vector<Order::iterator> handles(static_cast<size_t>(numPts));
  for (int i = 0; i < numPts; ++i) handles[i] = order.insert({key(out[i]), i});

  for (auto it = order.begin(); it != order.end(); ++it) {
    const int i = it->second;
    if (!m_ptsFlag[i]) continue;
    if (m_isSize && out[i] < m_minSize) out[i] = static_cast<float>(m_minSize);
    for (int tri : adj[i]) {
      for (int corner = 0; corner < 3; ++corner) {
        const int n = tris[3 * tri + corner];
        if (n == i) continue;
        const double length = std::hypot(pts[n].x - pts[i].x, pts[n].y - pts[i].y);
        double maxVal = 0.0;
        if (!CalcMaxSize(length, out[i], maxVal)) ME_SMOOTH_STOP(CalcMaxSize(length, out[i], max));
        const float before = out[n];
        if (m_anchorType == 0) {
          if (m_isSize && !noGrowth && !(maxVal > m_minSize)) ME_SMOOTH_STOP(max > m_minSize);
          if (maxVal < out[i]) ME_SMOOTH_STOP(max >= output[i]);
          if (out[n] > maxVal) {
            out[n] = static_cast<float>(maxVal);
          } else if (m_isSize && out[n] < m_minSize) {
            out[n] = static_cast<float>(m_minSize);
          }
        } else if (m_anchorType == 1) {
          const double allowed = m_isSize ? maxVal - out[i] : m_maxSlope * length;
          const double low = out[i] - allowed;
          if (!noGrowth && !(low < out[i])) ME_SMOOTH_STOP(low < output[i]);
          if (out[n] < low) {
            out[n] = static_cast<float>(low);
          } else if (m_isSize && out[n] < m_minSize) {
            out[n] = static_cast<float>(m_minSize);
          }
        }
        if (out[n] != before) {
          order.erase(handles[n]);
          handles[n] = order.insert({key(out[n]), n});
        }
      }
    }
  }
}

namespace MeMeshUtils {

void SmoothSizeFunction(BSHP<TrTin> a_tin, const std::vector<float>& a_sizes, double a_sizeRatio,
                        double a_minSize, int a_anchorType, std::vector<bool> a_ptsFlag,
                        std::vector<float>& a_smoothSize) {
  // The caller may pass one vector as input and output.
  const std::vector<float> input = &a_sizes == &a_smoothSize ? a_sizes : std::vector<float>();
  const std::vector<float>& sizes = &a_sizes == &a_smoothSize ? input : a_sizes;
  a_smoothSize.clear();
  if (sizes.empty()) ME_SMOOTH_STOP(!a_sizes.empty());
  if (!(a_sizeRatio > 0.0)) ME_SMOOTH_STOP(a_sizeRatio > 0.0);
  if (!(a_minSize > 0.0)) ME_SMOOTH_STOP(a_minSize > 0.0);
  const double percentGrowth = std::sqrt(1.0 / a_sizeRatio);
  if (!(percentGrowth > 0.0)) ME_SMOOTH_STOP(percentGrowth > 0.0);
  const double ln = std::log(percentGrowth);
  // (p - 1) / ln p is 0 / 0 at p = 1; its limit there is 1.
  const double scaleFactor = percentGrowth == 1.0 ? 1.0 : (percentGrowth - 1.0) / ln;
  if (scaleFactor == 0.0 || !std::isfinite(scaleFactor)) ME_SMOOTH_STOP(scaleFactor != 0.0);

  SmoothData data(std::move(a_tin), sizes, a_anchorType, a_ptsFlag, a_smoothSize);
  data.m_isSize = true;
  data.m_sizeRatio = a_sizeRatio;
  data.m_minSize = a_minSize;
  data.m_scaleFactor = scaleFactor;
  data.m_percentGrowth = percentGrowth;
  data.m_logPercentGrowth = ln;
  data.Smooth();
}

void SmoothElevBySlope(BSHP<TrTin> a_tin, const std::vector<float>& a_elevs, double a_maxSlope,
                       int a_anchorType, std::vector<bool> a_ptsFlag,
                       std::vector<float>& a_smoothElevs) {
  const std::vector<float> input = &a_elevs == &a_smoothElevs ? a_elevs : std::vector<float>();
  const std::vector<float>& elevs = &a_elevs == &a_smoothElevs ? input : a_elevs;
  a_smoothElevs.clear();
  if (elevs.empty()) ME_SMOOTH_STOP(!a_elevs.empty());
  if (!(a_maxSlope > 0.0)) ME_SMOOTH_STOP(a_maxSlope > 0.0);

  SmoothData data(std::move(a_tin), elevs, a_anchorType, a_ptsFlag, a_smoothElevs);
  data.m_maxSlope = a_maxSlope;
  data.Smooth();
}

}  // namespace MeMeshUtils

}  // namespace uvo
