#pragma once
// One dataset of the object model: its description, its time steps and the
// storage info that says where its values live. Values are never held here:
// every read asks the storage info for a new querier.

#include <memory>
#include <string>
#include <vector>

#include "qorf/dset/DsetTimeInfo.h"  // TimeStepInfo by value

class vtkDataArray;
class KyrContourOpts;

namespace uvo {

class DsetInfo;
class StorageInfoBase;

class Dset {
 public:
  // Holds a new DsetInfo and a new DsetTimeInfo; no storage info.
  Dset();
  virtual ~Dset();
  Dset(const Dset&) = delete;
  Dset& operator=(const Dset&) = delete;

  void SetInfo(const std::shared_ptr<DsetInfo>& info);
  std::shared_ptr<DsetInfo> GetInfo() const;
  void SetTimeInfo(const std::shared_ptr<DsetTimeInfo>& timeInfo);
  std::shared_ptr<DsetTimeInfo> GetTimeInfo() const;
  void SetStorageInfo(const std::shared_ptr<StorageInfoBase>& storage);
  std::shared_ptr<StorageInfoBase> GetStorageInfo() const;

  // Forwarded to the description.
  std::string GetName() const;
  void SetName(const std::string& name);
  std::string GetUnits() const;
  void SetUnits(const std::string& units);
  int GetNumComponents() const;
  void SetNumComponents(int count);
  int GetNumValues() const;
  void SetNumValues(int count);
  // 0 points, 1 cells.
  int GetDataLocation() const;
  void SetDataLocation(int location);
  // 0 none, 1 cells, 2 points, 3 from the null value.
  int GetActivityKind() const;
  void SetActivityKind(int kind);
  bool HasNullValue() const;
  float GetNullValue() const;
  void SetNullValue(float value);
  bool GetLocalCoords() const;
  void SetLocalCoords(bool local);
  std::shared_ptr<KyrContourOpts> GetContourOptions() const;
  void SetContourOptions(const std::shared_ptr<KyrContourOpts>& options);

  // Forwarded to the time info.
  std::vector<TimeStepInfo> GetTimeSteps() const;
  unsigned NumTimeSteps() const;
  // Over all steps (largest float and its negative without steps).
  void GetMinMax(double& min, double& max) const;

  // Each asks the storage info for a new querier and calls the same
  // operation; without a storage info the outputs are left unchanged.
  // `threeComponents` sets the querier's three-component-vectors option.
  void GetValuesAtTime(const TimeRef& time, bool interpolate, std::shared_ptr<vtkDataArray>& out,
                       int threeComponents = 0);
  void GetValuesAtStep(int step, std::shared_ptr<vtkDataArray>& out, int threeComponents = 0);
  void GetValuesAtIndex(int index, int firstStep, int numSteps, std::vector<float>& out);
  void GetActivityAtStep(int step, std::vector<bool>& active);
  void GetActivityAtIndex(int index, int firstStep, int numSteps, std::vector<bool>& active);
  // Empty when the dataset has no activity (activity kind 0).
  void GetActivityAtTime(const TimeRef& time, std::vector<bool>& active);

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace uvo
