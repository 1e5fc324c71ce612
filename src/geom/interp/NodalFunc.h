#pragma once
// Nodal functions: a local gradient plane or quadratic fitted around each
// source point by weighted least squares, so that interpolators can sum the
// value of a point's surface at the target in place of the point's bare
// value. Also holds the distance and inverse distance weight rules shared by
// the interpolators.

#include <string>
#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"
#include "geom/search/DynBitset.h"

namespace uvo {

class GmPtSearch;
class InterpNatNeigh;
class Observer;

class NodalFunc {
 public:
  // a_type: 1 gradient plane, 2 quadratic (InterpIdw::NodalFuncEnum).
  // a_nNearest <= 0 fits each point to all other points. The point and
  // scalar arrays and the neighbour source are referred to, not copied: the
  // caller keeps them alive for the nodal function's life.
  static BSHP<NodalFunc> New(int a_type, bool a_2d, BSHP<GmPtSearch> a_ptSearch,
                             const std::vector<Pt3d>& a_pts, const std::vector<float>& a_scalar,
                             int a_nNearest, bool a_quadOct, double a_power,
                             bool a_modifiedShepardWeights, BSHP<Observer> a_observer,
                             InterpNatNeigh* a_natNeigh);

  virtual ~NodalFunc();
  virtual double NodalValue(int a_ptIdx, const Pt3d& a_loc) const = 0;
  // Leaves a_grad untouched when a_ptIdx has no stored gradient.
  virtual void NodalGradient(int a_ptIdx, Pt3d& a_grad) const = 0;
  virtual void ComputeNodalFunctions() = 0;
  virtual std::string AsText() const = 0;
};

// Squared distances from a_pt to the listed points (all points when the list
// is empty), in list order; z is ignored when a_2d.
void interpDistancesSquared(const Pt3d& a_pt, const std::vector<int>& a_ptIdxs,
                            const std::vector<Pt3d>& a_pts, bool a_2d, std::vector<double>& a_d2);

// Inverse distance weights from squared distances; they sum to 1.
void interpIdwWeights(const std::vector<double>& a_d2, double a_power,
                      bool a_modifiedShepardWeights, std::vector<double>& a_w);

// True when the scalars do not differ over the active points.
bool interpScalarsAllEqual(const std::vector<float>& a_scalar, const DynBitset& a_active);

}  // namespace uvo
