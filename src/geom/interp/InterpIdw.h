#pragma once
// Inverse distance weighting from scattered source points to targets, with
// optional nodal functions, sector search, truncation and saved weights.

#include <string>
#include <vector>

#include "geom/interp/InterpBase.h"

namespace uvo {

class Observer;

class InterpIdw : public InterpBase {
 public:
  enum NodalFuncEnum { NodalConstant = 0, NodalGradientPlane = 1, NodalQuadratic = 2 };

  static BSHP<InterpIdw> New();

  virtual void SetPoints(BSHP<std::vector<Pt3d>> a_pts, bool a_2d) = 0;
  virtual void SetObserver(BSHP<Observer> a_observer) = 0;
  virtual void SetPower(double a_power) = 0;
  // a_nNearest > 0, or negative for every source point.
  virtual void SetSearchOptions(int a_nNearest, bool a_quadOctSearch) = 0;
  virtual void SetModifiedShepardWeights(bool a_on) = 0;
  virtual void SetNodalFunction(NodalFuncEnum a_type, int a_nNearest, bool a_quadOct,
                                BSHP<Observer> a_observer) = 0;
  virtual void SetSaveWeights(bool a_on) = 0;
  virtual void InterpolationWeights(const Pt3d& a_pt, std::vector<int>& a_idxs,
                                    std::vector<double>& a_wts) = 0;
  virtual void SetMultiThreading(bool a_on) = 0;
};

}  // namespace uvo
