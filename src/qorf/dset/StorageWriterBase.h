#pragma once
// Writer of a dataset's values, time step by time step; Finish attaches the
// storage info that says where the values went.

#include <memory>
#include <string>
#include <vector>

class vtkDataArray;

namespace uvo {

class Dset;
struct TimeStepInfo;

class StorageWriterBase {
 public:
  explicit StorageWriterBase(const std::shared_ptr<Dset>& dset);
  virtual ~StorageWriterBase();
  StorageWriterBase(const StorageWriterBase&) = delete;
  StorageWriterBase& operator=(const StorageWriterBase&) = delete;

  virtual void SetGroupPath(const std::string& prefix) = 0;
  virtual void CreateDataset() = 0;
  virtual int AddTimeStep(const TimeStepInfo& step, vtkDataArray* values) = 0;
  // One flag per value, true = active.
  virtual void AddActivity(const std::vector<bool>& active) = 0;
  virtual void Finish() = 0;

 protected:
  std::shared_ptr<Dset> m_dset;
};

}  // namespace uvo
