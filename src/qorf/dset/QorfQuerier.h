#pragma once
// Reader of a dataset stored in a QORF file. The file and the dataset's group
// are opened on the first read (by name, or the holders a storage writer left
// open for an in-memory file) and kept open until the querier goes. QORF
// library failures throw ziv::IZEzovOzadi. A querier whose dataset is gone
// leaves every output unchanged.

#include <memory>
#include <string>
#include <vector>

#include "qorf/dset/QuerierBase.h"  // base class

namespace uvo {

class QorfFile;
class QorfGroup;

class QorfQuerier : public QuerierBase {
 public:
  explicit QorfQuerier(const std::shared_ptr<Dset>& dset);
  ~QorfQuerier() override;

  void SetFileName(const std::string& fileName);
  void SetGroupPath(const std::string& groupPath);
  void KeepOpen(const std::shared_ptr<QorfFile>& file, const std::shared_ptr<QorfGroup>& group);

  // Non-zero: vector arrays get a third component, always 0.0.
  void SetThreeComponentVectors(int flag) override;

  // Scalar datasets only: `count` values of the step from value `start`.
  void GetValuesRange(int step, int start, int count, Vptr<vtkDataArray>& out) override;
  // A float array of the dataset's value count; `out` is replaced unless it
  // already holds a float array.
  void GetValuesAtStep(int step, Vptr<vtkDataArray>& out) override;
  // numSteps values of the value `index`, from step firstStep.
  void GetValuesAtIndex(int index, int firstStep, int numSteps, std::vector<float>& out) override;
  // Left unchanged when the dataset stores no activity.
  void GetActivityAtStep(int step, std::vector<bool>& active) override;
  // Between two steps a value is active only when active at both.
  void GetActivityAtTime(const TimeRef& time, std::vector<bool>& active) override;

  // Scalar values of one step at 1-based `indices` into `out` (one float per
  // index). Returns the component count without reading for a vector
  // dataset, 0 when the read fails, else the library's status.
  int GetValuesAtIndices(int step, const std::vector<int>& indices, float* out);

 private:
  void EnsureOpen(bool readOnly);

  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace uvo
