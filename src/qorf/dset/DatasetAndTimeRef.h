#pragma once
// One dataset at one time, as a small value: the dataset is held weakly, so
// storing a reference never keeps a dataset alive. The time is optional.

#include <memory>
#include <stdexcept>

#include "core/time/TimeRef.h"  // held by value

namespace uvo {

class EDataSet;

class DatasetAndTimeRef {
 public:
  // "There is no time reference."
  class NoTimeRef : public std::runtime_error {
   public:
    NoTimeRef();
  };

  // No dataset, relative zero time, no time set.
  DatasetAndTimeRef();
  DatasetAndTimeRef(const std::shared_ptr<EDataSet>& dataset, const TimeRef& time);
  // Copies hold records of their own.
  DatasetAndTimeRef(const DatasetAndTimeRef& other);
  DatasetAndTimeRef& operator=(const DatasetAndTimeRef& other);
  ~DatasetAndTimeRef();

  // Same live dataset (or both empty), same has-time flag and equal times
  // (compared even when no time is set).
  bool operator==(const DatasetAndTimeRef& other) const;
  bool operator!=(const DatasetAndTimeRef& other) const { return !(*this == other); }

  // Empty when the dataset is gone or was never set.
  std::shared_ptr<EDataSet> GetDataset() const;
  bool HasDataset() const;
  void ResetDataset();
  void SetDataset(const std::shared_ptr<EDataSet>& dataset);

  // Throws NoTimeRef when no time is set.
  TimeRef GetTimeRef() const;
  void SetTimeRef(const TimeRef& time);

 private:
  struct Private;
  std::shared_ptr<Private> d;
};

}  // namespace uvo
