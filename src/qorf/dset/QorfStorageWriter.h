#pragma once
// Stores a dataset time step by time step in a QORF file: configure with
// SetFile, SetParentGroup and SetGroupPath, then CreateDataset, AddTimeStep
// (and AddActivity) per step, and Finish, which attaches a QorfStorageInfo
// to the dataset.

#include <memory>
#include <string>
#include <vector>

#include "qorf/dset/StorageWriterBase.h"  // base class

namespace uvo {

class QorfFile;
class QorfGroup;

class QorfStorageWriter : public StorageWriterBase {
 public:
  explicit QorfStorageWriter(const std::shared_ptr<Dset>& dset);
  ~QorfStorageWriter() override;

  void SetFile(const std::shared_ptr<QorfFile>& file);
  void SetParentGroup(const std::shared_ptr<QorfGroup>& parent);
  // Put in front of the dataset's name: prefix + "/" + name.
  void SetGroupPath(const std::string& prefix) override;

  // Replaces a group of the same path. An unnamed dataset is "new dataset".
  void CreateDataset() override;
  // Throws uvo::CustomMessageException before writing anything when the
  // dataset is gone, the component count does not fit the dataset (1 for a
  // scalar, 2 or 3 for a vector) or the value count differs from the
  // dataset's. The step's min and max are written as given.
  int AddTimeStep(const TimeStepInfo& step, vtkDataArray* values) override;
  void AddActivity(const std::vector<bool>& active) override;
  void Finish() override;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace uvo
