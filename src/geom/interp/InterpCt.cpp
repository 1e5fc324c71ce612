#include "geom/interp/InterpCt.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "geom/interp/NodalFunc.h"
#include "geom/interp/detail/InterpText.h"

namespace uvo {

namespace {

const double kSqrt3 = std::sqrt(3.0);

// Reference triangle: equilateral, side 2, centroid at the origin.
const double kPu[3] = {0.0, -1.0, 1.0};
const double kPv[3] = {2.0 / kSqrt3, -1.0 / kSqrt3, -1.0 / kSqrt3};

}  // namespace

InterpCt::InterpCt(const std::vector<Pt3d>& a_pts, BSHP<NodalFunc> a_nodal)
    : m_pts(a_pts), m_nodal(std::move(a_nodal)) {}

bool InterpCt::SetTriangle(int a_i0, int a_i1, int a_i2) {
  if (a_i0 < 0 || a_i1 < 0 || a_i2 < 0) return false;
  const Pt3d& p1 = m_pts[a_i0];
  const Pt3d& p2 = m_pts[a_i2];
  const Pt3d& p3 = m_pts[a_i1];
  m_x1 = p1.x, m_y1 = p1.y, m_f1 = p1.z;
  m_x2 = p2.x, m_y2 = p2.y, m_f2 = p2.z;
  m_x3 = p3.x, m_y3 = p3.y, m_f3 = p3.z;

  // Twice the signed area from the sides, not from the corners' products:
  // a small triangle far from the origin keeps its precision.
  m_delta = (m_x2 - m_x1) * (m_y3 - m_y1) - (m_x3 - m_x1) * (m_y2 - m_y1);
  m_a11 = ((m_y1 - m_y3) + (m_y1 - m_y2)) / m_delta;
  m_a12 = ((m_x2 - m_x1) + (m_x3 - m_x1)) / m_delta;
  // The constant terms of the map (ValueAt works from corner 1 instead).
  m_d1 = ((m_y2 + m_y3) * m_x1 - (m_x2 + m_x3) * m_y1) / m_delta;
  m_a21 = -kSqrt3 * (m_y3 - m_y2) / m_delta;
  m_a22 = kSqrt3 * (m_x3 - m_x2) / m_delta;
  m_d2 = kSqrt3 * ((m_y3 - m_y2) * m_x1 - (m_x3 - m_x2) * m_y1) / m_delta + 2 / kSqrt3;

  m_d11 = (m_x3 - m_x2) / 2;
  m_d12 = ((m_x1 - m_x2) + (m_x1 - m_x3)) / (2 * kSqrt3);
  m_d21 = (m_y3 - m_y2) / 2;
  m_d22 = ((m_y1 - m_y2) + (m_y1 - m_y3)) / (2 * kSqrt3);

  m_fx1 = m_fy1 = m_fx2 = m_fy2 = m_fx3 = m_fy3 = 0;
  if (m_nodal) {
    Pt3d g;
    m_nodal->NodalGradient(a_i0, g);
    m_fx1 = g.x, m_fy1 = g.y;
    g = Pt3d();
    m_nodal->NodalGradient(a_i2, g);
    m_fx2 = g.x, m_fy2 = g.y;
    g = Pt3d();
    m_nodal->NodalGradient(a_i1, g);
    m_fx3 = g.x, m_fy3 = g.y;
  }

  m_ue1 = m_d11 * m_fx1 + m_d21 * m_fy1, m_un1 = m_d12 * m_fx1 + m_d22 * m_fy1;
  m_ue2 = m_d11 * m_fx2 + m_d21 * m_fy2, m_un2 = m_d12 * m_fx2 + m_d22 * m_fy2;
  m_ue3 = m_d11 * m_fx3 + m_d21 * m_fy3, m_un3 = m_d12 * m_fx3 + m_d22 * m_fy3;
  m_ue4 = (m_ue1 + m_ue3) / 2, m_un4 = (m_un1 + m_un3) / 2;
  m_ue5 = (m_ue1 + m_ue2) / 2, m_un5 = (m_un1 + m_un2) / 2;
  m_ue6 = (m_ue2 + m_ue3) / 2, m_un6 = (m_un2 + m_un3) / 2;

  const double s = kSqrt3 / 2;
  m_dudz1 = m_ue1, m_dudw1 = m_un1;
  m_dudz2 = s * m_un2 - m_ue2 / 2, m_dudw2 = -s * m_ue2 - m_un2 / 2;
  m_dudz3 = -m_ue3 / 2 - s * m_un3, m_dudw3 = s * m_ue3 - m_un3 / 2;
  m_dudn4 = s * m_ue4 + m_un4 / 2;
  m_dudn5 = m_un5 / 2 - s * m_ue5;
  m_dudn6 = -m_un6;
  return true;
}

double InterpCt::ValueAt(const Pt3d& a_pt) const {
  // The map to the reference triangle, taken from corner 1 (which it sends
  // to (0, 2/sqrt 3)): the same as a11 x + a12 y + d1 and a21 x + a22 y + d2,
  // without subtracting large products when the triangle is far from the
  // origin.
  const double dx = a_pt.x - m_x1, dy = a_pt.y - m_y1;
  const double u = m_a11 * dx + m_a12 * dy;
  const double v = m_a21 * dx + m_a22 * dy + 2 / kSqrt3;

  // Corner values and reference-plane gradients, rebuilt from the
  // directional derivatives along the fixed z and w directions.
  const double s = kSqrt3 / 2;
  const double f[3] = {m_f1, m_f2, m_f3};
  const double gu[3] = {m_dudz1, -0.5 * m_dudz2 - s * m_dudw2, -0.5 * m_dudz3 + s * m_dudw3};
  const double gv[3] = {m_dudw1, s * m_dudz2 - 0.5 * m_dudw2, -s * m_dudz3 - 0.5 * m_dudw3};
  auto slope = [&](int k, double du, double dv) { return gu[k] * du + gv[k] * dv; };

  // Bezier ordinates of the split element. Edge (i, i+1): near-corner
  // ordinates e[i][0] (by i) and e[i][1] (by i+1).
  double e[3][2];
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    e[i][0] = f[i] + slope(i, kPu[j] - kPu[i], kPv[j] - kPv[i]) / 3;
    e[i][1] = f[j] + slope(j, kPu[i] - kPu[j], kPv[i] - kPv[j]) / 3;
  }
  double a[3];  // one third of the way from each corner to the centroid
  for (int k = 0; k < 3; ++k) a[k] = f[k] + slope(k, -kPu[k], -kPv[k]) / 3;
  // Outward normal derivatives at the midpoints of edges P1-P2, P2-P3, P3-P1.
  const double dn[3] = {m_dudn5, m_dudn6, m_dudn4};
  double t[3];  // interior ordinate next to each edge
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    // The centroid lies along the inward normal at 1/sqrt(3) from the
    // midpoint; the cross-edge derivative there is fixed by dn.
    double tau = -dn[i] / kSqrt3;
    double x0 = a[i] - 0.5 * f[i] - 0.5 * e[i][0];
    double x2 = a[j] - 0.5 * e[i][1] - 0.5 * f[j];
    double x1 = 2.0 * tau / 3.0 - 0.5 * (x0 + x2);
    t[i] = x1 + 0.5 * (e[i][0] + e[i][1]);
  }
  // C1 across the inner edges.
  double q[3];
  for (int k = 0; k < 3; ++k) q[k] = (a[k] + t[k] + t[(k + 2) % 3]) / 3;
  const double c = (q[0] + q[1] + q[2]) / 3;

  int i, j;
  if (u > 0)
    (v > -u / kSqrt3) ? (i = 2, j = 0) : (i = 1, j = 2);
  else
    (v > u / kSqrt3) ? (i = 0, j = 1) : (i = 1, j = 2);
  // Edge i->j in the cyclic order used above.
  const double ei = e[i][0], ej = e[i][1], tij = t[i];

  // Barycentric coordinates in (origin, Pi, Pj).
  const double det = kPu[i] * kPv[j] - kPu[j] * kPv[i];
  const double li = (u * kPv[j] - kPu[j] * v) / det;
  const double lj = (kPu[i] * v - u * kPv[i]) / det;
  const double l0 = 1 - li - lj;

  return l0 * l0 * l0 * c + li * li * li * f[i] + lj * lj * lj * f[j] +
         3 * l0 * l0 * (li * q[i] + lj * q[j]) + 3 * li * li * (l0 * a[i] + lj * ei) +
         3 * lj * lj * (l0 * a[j] + li * ej) + 6 * l0 * li * lj * tij;
}

std::string InterpCt::AsText() const {
  using namespace interp_text;
  std::ostringstream os;
  WriteList(os, m_pts, "pts");
  const std::pair<double, const char*> vals[] = {
      {m_x1, "x1"},       {m_y1, "p1"},       {m_f1, "f1"},       {m_x2, "x2"},
      {m_y2, "y2"},       {m_f2, "f2"},       {m_x3, "x3"},       {m_y3, "y3"},
      {m_f3, "f3"},       {m_d11, "d11"},     {m_d12, "d12"},     {m_d21, "d21"},
      {m_d22, "d22"},     {m_fx1, "fx1"},     {m_fy1, "fy1"},     {m_fx2, "fx2"},
      {m_fy2, "fy2"},     {m_fx3, "fx3"},     {m_fy3, "fy3"},     {m_ue1, "ue1"},
      {m_un1, "un1"},     {m_ue2, "ue2"},     {m_un2, "un2"},     {m_ue3, "ue3"},
      {m_un3, "un3"},     {m_ue4, "ue4"},     {m_un4, "un4"},     {m_ue5, "ue5"},
      {m_un5, "un5"},     {m_ue6, "ue6"},     {m_un6, "un6"},     {m_dudz1, "dudz1"},
      {m_dudz2, "dudz2"}, {m_dudz3, "dudz3"}, {m_dudw1, "dudw1"}, {m_dudw2, "dudw2"},
      {m_dudw3, "dudw3"}, {m_dudn4, "dudn4"}, {m_dudn5, "dudn5"}, {m_dudn6, "dudn6"},
      {m_delta, "delta"}, {m_a11, "a11"},     {m_a12, "a12"},     {m_a21, "a21"},
      {m_a22, "a22"},     {m_d1, "d1"},       {m_d2, "d2"}};
  for (const auto& [val, key] : vals) WriteKeyed(os, val, key);
  os << '\n';
  return os.str();
}

}  // namespace uvo
