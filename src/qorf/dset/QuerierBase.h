#pragma once
// Readers of a dataset's values: a whole step, a range of a step, one value
// over time, the activity flags of a step, and values and activity at any
// time (blended between the two bracketing steps). Steps and value indices
// count from 0. Activity holds one flag per value (true = active); an empty
// vector means there is no activity information.

#include <memory>
#include <vector>

#include "ugrid/base/Vptr.h"  // value arrays travel in Vptr

class vtkDataArray;

namespace uvo {

class Dset;
class TimeRef;

class QuerierBase {
 public:
  explicit QuerierBase(const std::shared_ptr<Dset>& dset);
  virtual ~QuerierBase();
  QuerierBase(const QuerierBase&) = delete;
  QuerierBase& operator=(const QuerierBase&) = delete;

  // The step at the time, or with `interpolate` the two bracketing steps
  // blended linearly; without it the nearer step (the earlier one on a
  // tie). A component that is the dataset's null value (within 1e-6) at
  // either bracketing step stays the null value. `out` is left as it was
  // when the querier has no dataset.
  virtual void GetValuesAtTime(const TimeRef& time, bool interpolate, Vptr<vtkDataArray>& out);
  virtual void GetValuesRange(int step, int start, int count, Vptr<vtkDataArray>& out) = 0;
  virtual void GetValuesAtStep(int step, Vptr<vtkDataArray>& out) = 0;
  // Does nothing here.
  virtual void GetValuesAtIndex(int index, int firstStep, int numSteps, std::vector<float>& out);
  virtual void GetActivityAtStep(int step, std::vector<bool>& active) = 0;
  // Does nothing here; no reader overrides it.
  virtual void GetActivityAtIndex(int index, int firstStep, int numSteps,
                                  std::vector<bool>& active);
  virtual void GetActivityAtTime(const TimeRef& time, std::vector<bool>& active) = 0;
  // Kept for the readers that give it a meaning (three-component vectors).
  virtual void SetThreeComponentVectors(int flag);

 protected:
  const std::shared_ptr<Dset>& GetDset() const { return m_dset; }
  int GetOption() const { return m_option; }

 private:
  std::shared_ptr<Dset> m_dset;
  int m_option = 0;
};

}  // namespace uvo
