#pragma once
// Clough-Tocher macro-element over one triangle: the triangle is split at its
// centroid into three cubics joined with continuous value and slope, built
// from the corner values (the points' z) and corner gradients (from a
// gradient-plane nodal function, zero without one).

#include <string>
#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"

namespace uvo {

class NodalFunc;

class InterpCt {
 public:
  // a_pts is referred to, not copied; a_nodal may be null.
  InterpCt(const std::vector<Pt3d>& a_pts, BSHP<NodalFunc> a_nodal);

  // Corner 1 is a_i0, corner 2 a_i2, corner 3 a_i1. False (element
  // unchanged) when an index is negative.
  bool SetTriangle(int a_i0, int a_i1, int a_i2);
  double ValueAt(const Pt3d& a_pt) const;
  const BSHP<NodalFunc>& GetNodalFunc() const { return m_nodal; }
  std::string AsText() const;

 private:
  const std::vector<Pt3d>& m_pts;
  BSHP<NodalFunc> m_nodal;
  double m_x1 = 0, m_y1 = 0, m_f1 = 0;
  double m_x2 = 0, m_y2 = 0, m_f2 = 0;
  double m_x3 = 0, m_y3 = 0, m_f3 = 0;
  double m_d11 = 0, m_d12 = 0, m_d21 = 0, m_d22 = 0;
  double m_fx1 = 0, m_fy1 = 0, m_fx2 = 0, m_fy2 = 0, m_fx3 = 0, m_fy3 = 0;
  double m_ue1 = 0, m_un1 = 0, m_ue2 = 0, m_un2 = 0, m_ue3 = 0, m_un3 = 0;
  double m_ue4 = 0, m_un4 = 0, m_ue5 = 0, m_un5 = 0, m_ue6 = 0, m_un6 = 0;
  double m_dudz1 = 0, m_dudz2 = 0, m_dudz3 = 0, m_dudw1 = 0, m_dudw2 = 0, m_dudw3 = 0;
  double m_dudn4 = 0, m_dudn5 = 0, m_dudn6 = 0;
  double m_delta = 0;
  double m_a11 = 0, m_a12 = 0, m_a21 = 0, m_a22 = 0, m_d1 = 0, m_d2 = 0;
};

}  // namespace uvo
