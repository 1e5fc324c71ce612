#include "meshing/polygon/MePolyRedistributePts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <locale>
#include <sstream>
#include <string>

#include "core/diag/UvLog.h"
#include "geom/interp/InterpBase.h"
#include "geom/polygon/GmMultiPolyIntersectionSorterTerse.h"
#include "geom/polygon/GmMultiPolyIntersector.h"
#include "geom/primitives/geoms.h"
#include "geom/tin/TrTriangulatorPoints.h"
#include "meshing/polygon/MePolyOffsetterOutput.h"

namespace uvo {

namespace {

// Sizes below this share of a polyline's length would place millions of
// points per polyline; they are raised to it.
const double kMinSizeShare = 1e-7;

// How fast the element size may grow with the distance from a boundary
// spaced finer than the constant size: about a fifth per element.
const double kGradingRate = 0.2;

std::string DoubleText(double a_value) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os << a_value;
  return os.str();
}

Pt3d Lerp(const Pt3d& a_p0, const Pt3d& a_p1, double a_f) {
  return Pt3d(a_p0.x + a_f * (a_p1.x - a_p0.x), a_p0.y + a_f * (a_p1.y - a_p0.y),
              a_p0.z + a_f * (a_p1.z - a_p0.z));
}

// The sums over all polygon points of w_i = f_i / d_i^2 and w_i s_i, where
// d_i is the distance to a point (1e11 stands for 1 / d_i^2 within
// sqrt(1e-7)). Small polygons take the exact pass over every point. Large
// ones take a tree whose far clusters count as one point at their weighted
// centre: a cluster of radius r at distance d is taken whole when r < 0.15 d,
// which keeps the sizes within a fraction of a percent of the exact pass
// while making the cost per point logarithmic instead of linear.
class SpacingField {
 public:
  void Build(const std::vector<Pt3d>& a_pts);
  void SetWeights(const std::vector<double>& a_f, const std::vector<double>& a_fs);
  void Sums(double a_x, double a_y, double& a_w, double& a_ws) const;
  // The spacing of each point (input order), for GradedSize.
  void SetSpacings(const std::vector<double>& a_spacing);
  // The least s_i + a_rate d_i over the points, s_i their spacing and d_i
  // their distance, or a_cap when that is less.
  double GradedSize(double a_x, double a_y, double a_rate, double a_cap) const;
  bool Empty() const { return m_x.empty(); }

 private:
  struct Node {
    std::size_t lo = 0, hi = 0;  // point range [lo, hi) in tree order
    int left = -1, right = -1;   // children; -1 for a leaf
    double cx = 0, cy = 0, r = 0, f = 0, fs = 0;
    double sMin = 0;  // least spacing in the node
  };
  static constexpr std::size_t kLeafSize = 16;
  static constexpr std::size_t kExactBelow = 1024;
  static constexpr double kTheta2 = 0.15 * 0.15;

  int BuildNode(std::size_t a_lo, std::size_t a_hi);
  void Aggregate(int a_node);
  void ExactSums(std::size_t a_lo, std::size_t a_hi, double a_x, double a_y, double* a_w,
                 double* a_ws) const;

  std::vector<std::size_t> m_order;         // tree order -> input index
  std::vector<double> m_x, m_y, m_f, m_fs;  // in tree order
  std::vector<double> m_s;                  // spacings, in tree order
  std::vector<Node> m_nodes;
};

void SpacingField::Build(const std::vector<Pt3d>& a_pts) {
  const std::size_t n = a_pts.size();
  m_order.resize(n);
  for (std::size_t i = 0; i < n; ++i) m_order[i] = i;
  m_nodes.clear();
  m_x.resize(n);
  m_y.resize(n);
  if (n >= kExactBelow) {
    // Median splits along the longer side of each box.
    std::vector<std::size_t>& order = m_order;
    std::function<int(std::size_t, std::size_t)> split = [&](std::size_t a_lo, std::size_t a_hi) {
      const int id = static_cast<int>(m_nodes.size());
      m_nodes.push_back(Node{a_lo, a_hi});
      if (a_hi - a_lo <= kLeafSize) return id;
      double xmin = DBL_MAX, xmax = -DBL_MAX, ymin = DBL_MAX, ymax = -DBL_MAX;
      for (std::size_t i = a_lo; i < a_hi; ++i) {
        const Pt3d& p = a_pts[order[i]];
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
      }
      const bool byX = xmax - xmin >= ymax - ymin;
      const std::size_t mid = a_lo + (a_hi - a_lo) / 2;
      std::nth_element(order.begin() + static_cast<std::ptrdiff_t>(a_lo),
                       order.begin() + static_cast<std::ptrdiff_t>(mid),
                       order.begin() + static_cast<std::ptrdiff_t>(a_hi),
                       [&](std::size_t a, std::size_t b) {
                         return byX ? a_pts[a].x < a_pts[b].x : a_pts[a].y < a_pts[b].y;
                       });
      const int left = split(a_lo, mid);
      const int right = split(mid, a_hi);
      m_nodes[id].left = left;
      m_nodes[id].right = right;
      return id;
    };
    split(0, n);
  }
  for (std::size_t i = 0; i < n; ++i) {
    m_x[i] = a_pts[m_order[i]].x;
    m_y[i] = a_pts[m_order[i]].y;
  }
}

void SpacingField::SetWeights(const std::vector<double>& a_f, const std::vector<double>& a_fs) {
  const std::size_t n = m_order.size();
  m_f.resize(n);
  m_fs.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    m_f[i] = a_f[m_order[i]];
    m_fs[i] = a_fs[m_order[i]];
  }
  if (!m_nodes.empty()) Aggregate(0);
}

void SpacingField::SetSpacings(const std::vector<double>& a_spacing) {
  const std::size_t n = m_order.size();
  m_s.resize(n);
  for (std::size_t i = 0; i < n; ++i) m_s[i] = a_spacing[m_order[i]];
  // Children follow their parent in the node list: a backward sweep has
  // every child's least spacing before its parent's.
  for (std::size_t k = m_nodes.size(); k-- > 0;) {
    Node& nd = m_nodes[k];
    if (nd.left < 0) {
      nd.sMin = DBL_MAX;
      for (std::size_t i = nd.lo; i < nd.hi; ++i) nd.sMin = std::min(nd.sMin, m_s[i]);
    } else {
      nd.sMin = std::min(m_nodes[nd.left].sMin, m_nodes[nd.right].sMin);
    }
  }
}

double SpacingField::GradedSize(double a_x, double a_y, double a_rate, double a_cap) const {
  double best = a_cap;
  auto exact = [&](std::size_t a_lo, std::size_t a_hi) {
    for (std::size_t i = a_lo; i < a_hi; ++i) {
      if (m_s[i] >= best) continue;
      const double d = std::hypot(a_x - m_x[i], a_y - m_y[i]);
      best = std::min(best, m_s[i] + a_rate * d);
    }
  };
  if (m_nodes.empty()) {
    exact(0, m_x.size());
    return best;
  }
  int stack[128];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& nd = m_nodes[stack[--top]];
    // Every point of the node lies within r of its centre.
    const double gap = std::max(0.0, std::hypot(a_x - nd.cx, a_y - nd.cy) - nd.r);
    if (nd.sMin + a_rate * gap >= best) continue;
    if (nd.left < 0 || top + 2 > 128) {
      exact(nd.lo, nd.hi);
    } else {
      stack[top++] = nd.left;
      stack[top++] = nd.right;
    }
  }
  return best;
}

void SpacingField::Aggregate(int a_node) {
  Node& nd = m_nodes[a_node];
  double f = 0, fs = 0, fx = 0, fy = 0;
  for (std::size_t i = nd.lo; i < nd.hi; ++i) {
    f += m_f[i];
    fs += m_fs[i];
    fx += m_f[i] * m_x[i];
    fy += m_f[i] * m_y[i];
  }
  nd.f = f;
  nd.fs = fs;
  // The weighted centre cancels the first-order error of the far-field
  // sum; without positive weights fall back to the plain centre.
  bool positive = true;
  for (std::size_t i = nd.lo; i < nd.hi && positive; ++i) positive = m_f[i] > 0.0;
  if (positive && f > 0.0) {
    nd.cx = fx / f;
    nd.cy = fy / f;
  } else {
    double sx = 0, sy = 0;
    for (std::size_t i = nd.lo; i < nd.hi; ++i) {
      sx += m_x[i];
      sy += m_y[i];
    }
    nd.cx = sx / static_cast<double>(nd.hi - nd.lo);
    nd.cy = sy / static_cast<double>(nd.hi - nd.lo);
  }
  double r2 = 0;
  for (std::size_t i = nd.lo; i < nd.hi; ++i) {
    const double dx = m_x[i] - nd.cx;
    const double dy = m_y[i] - nd.cy;
    r2 = std::max(r2, dx * dx + dy * dy);
  }
  nd.r = std::sqrt(r2);
  if (nd.left >= 0) {
    Aggregate(nd.left);
    Aggregate(nd.right);
  }
}

void SpacingField::ExactSums(std::size_t a_lo, std::size_t a_hi, double a_x, double a_y,
                             double* a_w, double* a_ws) const {
  // Local pointers and four running sums: no aliasing with the outputs and
  // no dependency chain through one sum.
  const double* xs = m_x.data();
  const double* ys = m_y.data();
  const double* fs = m_f.data();
  const double* fss = m_fs.data();
  double w0 = 0, w1 = 0, w2 = 0, w3 = 0, s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  auto inv = [a_x, a_y, xs, ys](std::size_t i) {
    const double dx = a_x - xs[i];
    const double dy = a_y - ys[i];
    const double d2 = dx * dx + dy * dy;
    return d2 < 1e-7 ? 1e11 : 1.0 / d2;
  };
  std::size_t i = a_lo;
  for (; i + 4 <= a_hi; i += 4) {
    const double i0 = inv(i), i1 = inv(i + 1), i2 = inv(i + 2), i3 = inv(i + 3);
    w0 += i0 * fs[i];
    w1 += i1 * fs[i + 1];
    w2 += i2 * fs[i + 2];
    w3 += i3 * fs[i + 3];
    s0 += i0 * fss[i];
    s1 += i1 * fss[i + 1];
    s2 += i2 * fss[i + 2];
    s3 += i3 * fss[i + 3];
  }
  for (; i < a_hi; ++i) {
    const double iv = inv(i);
    w0 += iv * fs[i];
    s0 += iv * fss[i];
  }
  a_w[0] += w0;
  a_w[1] += w1;
  a_w[2] += w2;
  a_w[3] += w3;
  a_ws[0] += s0;
  a_ws[1] += s1;
  a_ws[2] += s2;
  a_ws[3] += s3;
}

void SpacingField::Sums(double a_x, double a_y, double& a_w, double& a_ws) const {
  double w[4] = {0, 0, 0, 0};
  double ws[4] = {0, 0, 0, 0};
  if (m_nodes.empty()) {
    ExactSums(0, m_x.size(), a_x, a_y, w, ws);
  } else {
    int stack[128];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const Node& nd = m_nodes[stack[--top]];
      const double dx = a_x - nd.cx;
      const double dy = a_y - nd.cy;
      const double d2 = dx * dx + dy * dy;
      if (nd.r * nd.r < kTheta2 * d2 && d2 >= 1e-7) {
        w[0] += nd.f / d2;
        ws[0] += nd.fs / d2;
      } else if (nd.left < 0 || top + 2 > 128) {
        ExactSums(nd.lo, nd.hi, a_x, a_y, w, ws);
      } else {
        stack[top++] = nd.left;
        stack[top++] = nd.right;
      }
    }
  }
  a_w = w[0] + w[1] + w[2] + w[3];
  a_ws = ws[0] + ws[1] + ws[2] + ws[3];
}

class MePolyRedistributePtsImpl : public MePolyRedistributePts {
 public:
  void UseSizeFunction(BSHP<InterpBase> a_interp) override;
  void UsePolygonSizes(const std::vector<Pt3d>& a_outerPoly,
                       const std::vector<std::vector<Pt3d>>& a_innerPolys, double a_bias) override;
  void UseConstantSize(double a_size) override { m_constSize = a_size; }
  void UseConstantBias(double a_bias) override {
    m_bias = a_bias;
    m_constantBiasOn = true;
  }
  std::vector<Pt3d> Redistribute(const std::vector<Pt3d>& a_polyLine) override;
  void RedistributeLoops(const MePolyOffsetterOutput& a_input, MePolyOffsetterOutput& a_output,
                         int a_layer) override;

 private:
  std::vector<Pt3d> InsertCrossings(const std::vector<Pt3d>& a_pts, bool a_closed) const;
  std::vector<double> ComputeSizes(const std::vector<Pt3d>& a_pts);
  double SizeFromPolygonSpacing(const Pt3d& a_pt, double a_g) const;
  // Weights the polygon points by their spacing and the bias in use.
  void PrepareWeights();
  std::vector<Pt3d> PlacePoints(const std::vector<Pt3d>& a_pts,
                                const std::vector<double>& a_sizes) const;
  std::vector<Pt3d> SizeAndPlace(const std::vector<Pt3d>& a_pts);

  double m_constSize = -1.0;
  double m_minSpacing = DBL_MAX;
  double m_maxSpacing = DBL_MIN;
  double m_bias = 1.0;
  BSHP<std::vector<Pt3d>> m_polyPts = std::make_shared<std::vector<Pt3d>>();
  std::vector<double> m_polySpacing;
  BSHP<InterpBase> m_sizeFunc;
  BSHP<std::vector<Pt3d>> m_sizeFuncPts;
  BSHP<std::vector<int>> m_sizeFuncTris;
  BSHP<GmMultiPolyIntersector> m_triIntersector;
  std::vector<std::vector<int>> m_triPolys;
  bool m_sizeFuncInUse = false;
  bool m_constantBiasOn = false;
  int m_layer = 0;
  // The polygon points weighted by their biased spacing; rebuilt when the
  // polygon changes, reweighted when the bias does.
  SpacingField m_field;
  bool m_weightsReady = false;
  double m_weightsBias = 0.0;
};

void MePolyRedistributePtsImpl::UseSizeFunction(BSHP<InterpBase> a_interp) {
  m_sizeFunc = a_interp;
  m_sizeFuncInUse = true;
  m_sizeFuncPts = a_interp ? a_interp->GetPoints() : nullptr;
  m_sizeFuncTris = a_interp ? a_interp->GetTriangles() : nullptr;
  if (!m_sizeFuncPts) m_sizeFuncPts = std::make_shared<std::vector<Pt3d>>();
  if (!m_sizeFuncTris || m_sizeFuncTris->empty()) {
    auto tris = std::make_shared<std::vector<int>>();
    TrTriangulatorPoints triangulator(*m_sizeFuncPts, *tris);
    triangulator.Triangulate();
    m_sizeFuncTris = tris;
  }
  m_triPolys.clear();
  m_triPolys.reserve(m_sizeFuncTris->size() / 3);
  for (std::size_t i = 0; i + 2 < m_sizeFuncTris->size(); i += 3) {
    m_triPolys.push_back(
        {(*m_sizeFuncTris)[i], (*m_sizeFuncTris)[i + 1], (*m_sizeFuncTris)[i + 2]});
  }
  m_triIntersector = GmMultiPolyIntersector::New(
      *m_sizeFuncPts, m_triPolys, std::make_shared<GmMultiPolyIntersectionSorterTerse>(), 1);
}

void MePolyRedistributePtsImpl::UsePolygonSizes(const std::vector<Pt3d>& a_outerPoly,
                                                const std::vector<std::vector<Pt3d>>& a_innerPolys,
                                                double a_bias) {
  m_bias = a_bias;
  m_minSpacing = DBL_MAX;
  m_maxSpacing = DBL_MIN;
  m_polyPts = std::make_shared<std::vector<Pt3d>>();
  m_polySpacing.clear();
  auto measure = [this](const std::vector<Pt3d>& a_poly) {
    const std::size_t n = a_poly.size();
    const std::size_t base = m_polySpacing.size();
    m_polySpacing.resize(base + n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
      m_polyPts->push_back(a_poly[k]);
      const std::size_t next = k + 1 < n ? k + 1 : 0;
      const double d = gmDistance2D(a_poly[k], a_poly[next]);
      m_minSpacing = std::min(m_minSpacing, d);
      m_maxSpacing = std::max(m_maxSpacing, d);
      m_polySpacing[base + k] += d * 0.5;
      m_polySpacing[base + next] += d * 0.5;
    }
  };
  measure(a_outerPoly);
  for (const auto& inner : a_innerPolys) measure(inner);
  m_field.Build(*m_polyPts);
  m_weightsReady = false;
  if (!m_polyPts->empty() && (m_maxSpacing - m_minSpacing) / m_minSpacing < 0.05) {
    m_constSize = (m_minSpacing + m_maxSpacing) * 0.5;
  }
}

std::vector<Pt3d> MePolyRedistributePtsImpl::Redistribute(const std::vector<Pt3d>& a_polyLine) {
  // An open polyline takes no crossings on the chord from its end back to
  // its start: points there would lie off the polyline.
  std::vector<Pt3d> pts = m_sizeFuncInUse ? InsertCrossings(a_polyLine, false) : a_polyLine;
  return SizeAndPlace(pts);
}

void MePolyRedistributePtsImpl::RedistributeLoops(const MePolyOffsetterOutput& a_input,
                                                  MePolyOffsetterOutput& a_output, int a_layer) {
  a_output.m_pts.clear();
  a_output.m_loops.clear();
  a_output.m_loopTypes.clear();
  m_layer = a_layer;
  for (std::size_t l = 0; l < a_input.m_loops.size(); ++l) {
    std::vector<Pt3d> pts;
    pts.reserve(a_input.m_loops[l].size() + 1);
    for (auto idx : a_input.m_loops[l]) pts.push_back(a_input.m_pts[idx]);
    if (pts.empty()) continue;
    if (m_sizeFuncInUse) pts = InsertCrossings(pts, true);
    pts.push_back(pts.front());
    std::vector<Pt3d> result = SizeAndPlace(pts);
    if (!result.empty()) result.pop_back();
    if (result.empty()) continue;
    a_output.m_loopTypes.push_back(l < a_input.m_loopTypes.size() ? a_input.m_loopTypes[l] : 0);
    a_output.m_loops.emplace_back();
    auto& loop = a_output.m_loops.back();
    loop.reserve(result.size());
    for (const Pt3d& p : result) {
      loop.push_back(static_cast<std::uint32_t>(a_output.m_pts.size()));
      a_output.m_pts.push_back(p);
    }
  }
  m_layer = 0;
}

std::vector<Pt3d> MePolyRedistributePtsImpl::InsertCrossings(const std::vector<Pt3d>& a_pts,
                                                             bool a_closed) const {
  const std::size_t n = a_pts.size();
  if (n < 2 || !m_triIntersector) return a_pts;
  std::vector<Pt3d> out;
  out.reserve(n * 2);
  std::vector<int> ids;
  std::vector<double> ts;
  const std::size_t segCount = a_closed ? n : n - 1;
  out.push_back(a_pts[0]);
  for (std::size_t k = 0; k < segCount; ++k) {
    const Pt3d& p0 = a_pts[k];
    const Pt3d& p1 = a_pts[k + 1 < n ? k + 1 : 0];
    ids.clear();
    ts.clear();
    m_triIntersector->IntersectSegment(p0.x, p0.y, p1.x, p1.y, ids, ts);
    for (double t : ts) {
      if (t > 0.0 && t < 1.0) out.push_back(Lerp(p0, p1, t));
    }
    out.push_back(p1);
  }
  // A closed traversal ends back at the start.
  if (a_closed) out.pop_back();
  return out;
}

std::vector<double> MePolyRedistributePtsImpl::ComputeSizes(const std::vector<Pt3d>& a_pts) {
  const std::size_t n = a_pts.size();
  std::vector<double> sizes(n, 0.0);
  if (m_constSize != -1.0 && !m_constantBiasOn) {
    if (m_polySpacing.empty() || !(m_minSpacing < m_constSize)) {
      std::fill(sizes.begin(), sizes.end(), m_constSize);
      return sizes;
    }
    // Where the polygon is spaced finer than the constant size the points
    // near it follow its spacing, growing with the distance from it up to
    // the constant size; a jump from fine boundary points straight to the
    // constant size gives slivers between them.
    PrepareWeights();
    for (std::size_t i = 0; i < n; ++i)
      sizes[i] = m_field.GradedSize(a_pts[i].x, a_pts[i].y, kGradingRate, m_constSize);
    return sizes;
  }
  double g = -1.0;
  if (m_constSize != -1.0 && m_constantBiasOn) {
    const double b = std::clamp(m_bias, 0.01, 0.99);
    g = std::pow(1.0 - b, m_layer);
  }
  if (m_sizeFunc) {
    std::vector<float> values;
    m_sizeFunc->InterpolateToPoints(a_pts, values);
    for (std::size_t i = 0; i < n && i < values.size(); ++i) sizes[i] = values[i];
  } else if (!m_polySpacing.empty()) {
    // The bias can change after the polygon was measured.
    PrepareWeights();
    for (std::size_t i = 0; i < n; ++i) sizes[i] = SizeFromPolygonSpacing(a_pts[i], g);
  } else {
    double len = 0.0;
    for (std::size_t i = 0; i + 1 < n; ++i) len += gmDistance2D(a_pts[i], a_pts[i + 1]);
    m_constSize = n > 1 ? len / static_cast<double>(n - 1) : 0.0;
    UvLog::Instance()->Log(
        __FILE__, __LINE__, uvlog::debug,
        "Interpolator not defined in MePolyRedistributePts. Size function set to constant value: " +
            DoubleText(m_constSize));
    std::fill(sizes.begin(), sizes.end(), m_constSize);
  }
  return sizes;
}

double MePolyRedistributePtsImpl::SizeFromPolygonSpacing(const Pt3d& a_pt, double a_g) const {
  double wSum = 0.0;
  double wsSum = 0.0;
  m_field.Sums(a_pt.x, a_pt.y, wSum, wsSum);
  double size = wsSum / wSum;
  if (a_g == -1.0) {
    size = std::min(std::max(size, m_minSpacing), m_maxSpacing);
  } else if (size > m_constSize) {
    size = std::max(size * a_g, m_constSize);
  } else {
    size = std::min(size / a_g, m_constSize);
  }
  return size;
}

void MePolyRedistributePtsImpl::PrepareWeights() {
  if (m_weightsReady && m_weightsBias == m_bias) return;
  const std::size_t count = m_polySpacing.size();
  std::vector<double> f(count), fs(count);
  for (std::size_t i = 0; i < count; ++i) {
    f[i] = m_minSpacing + m_bias * (m_polySpacing[i] - m_minSpacing);
    fs[i] = f[i] * m_polySpacing[i];
  }
  m_field.SetWeights(f, fs);
  m_field.SetSpacings(m_polySpacing);
  m_weightsReady = true;
  m_weightsBias = m_bias;
}

std::vector<Pt3d> MePolyRedistributePtsImpl::SizeAndPlace(const std::vector<Pt3d>& a_pts) {
  if (a_pts.size() < 2) return {};
  return PlacePoints(a_pts, ComputeSizes(a_pts));
}

std::vector<Pt3d> MePolyRedistributePtsImpl::PlacePoints(const std::vector<Pt3d>& a_pts,
                                                         const std::vector<double>& a_sizes) const {
  const std::size_t n = a_pts.size();
  std::vector<double> len(n - 1);
  double total = 0.0;
  for (std::size_t k = 0; k + 1 < n; ++k) {
    len[k] = gmDistance2D(a_pts[k], a_pts[k + 1]);
    total += len[k];
  }
  if (!(total > 0.0) || !std::isfinite(total)) return {};

  // Sizes must be positive and finite or the sweep below cannot advance.
  std::vector<double> sizes(a_sizes);
  const double floorSize = total * kMinSizeShare;
  double smallest = DBL_MAX;
  for (double s : sizes) {
    if (std::isfinite(s) && s > 0.0) smallest = std::min(smallest, s);
  }
  if (smallest == DBL_MAX) smallest = total / static_cast<double>(n - 1);
  for (double& s : sizes) {
    if (!std::isfinite(s) || s <= 0.0) s = smallest;
    s = std::max(s, floorSize);
  }

  // Parameters of the segment starts; the end is exactly 1.
  std::vector<double> t(n, 0.0);
  double run = 0.0;
  for (std::size_t k = 1; k + 1 < n; ++k) {
    run += len[k - 1];
    t[k] = run / total;
  }
  t[n - 1] = 1.0;

  std::vector<double> params{0.0};
  double r = 0.0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // The segment ends with the size of its own end point; for a closed loop
    // that is the size of the start, since both are the same location.
    const std::size_t j = i + 1;
    const double sj = sizes[j];
    double a = len[i];
    double tc = t[i];
    double s = sizes[i];
    while (true) {
      const double q = 2.0 * a / (s + sj) + r;
      if (q < 1.0) {
        r = q;
        break;
      }
      const double l = 2.0 * (1.0 - r) * s * a / ((s - sj) * (1.0 - r) + 2.0 * a);
      const double m = l / a;
      tc = tc + (t[j] - tc) * m;
      params.push_back(tc);
      a -= l;
      r = 0.0;
      s = s * (1.0 - m) + m * sj;
      if (!(a > 0.0)) break;
    }
  }

  std::size_t count = params.size();
  if (count < 2) return {};
  const double avg = (params.back() - params.front()) / static_cast<double>(count - 1);
  double e = 1.0 - params.back();
  if (r < 0.5) {
    params.pop_back();
    if (e >= 0.0) e = 1.0 - params.back();
  }
  count = params.size();
  if (count > 2) {
    for (std::size_t k = 1; k < count; ++k) {
      params[k] += static_cast<double>(k) * (e - avg) / static_cast<double>(count);
    }
  } else if (n - 1 >= 4) {
    params = {0.0, 1.0 / 3.0, 2.0 / 3.0};
  }
  if (params.size() <= 2) return {};
  params.push_back(1.0);

  std::vector<Pt3d> out;
  out.reserve(params.size());
  out.push_back(a_pts[0]);
  std::size_t k = 0;
  for (std::size_t p = 1; p + 1 < params.size(); ++p) {
    const double u = std::min(params[p], 1.0);
    while (k + 2 < n && (u > t[k + 1] || t[k + 1] <= t[k])) ++k;
    const double span = t[k + 1] - t[k];
    const double f = span > 0.0 ? std::clamp((u - t[k]) / span, 0.0, 1.0) : 0.0;
    out.push_back(Lerp(a_pts[k], a_pts[k + 1], f));
  }
  out.push_back(a_pts[n - 1]);
  return out;
}

}  // namespace

BSHP<MePolyRedistributePts> MePolyRedistributePts::Create() {
  return std::make_shared<MePolyRedistributePtsImpl>();
}

MePolyRedistributePts::~MePolyRedistributePts() = default;

}  // namespace uvo
