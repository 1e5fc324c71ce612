#pragma once
// The dataset and dataset-list interfaces of the dataset model; the dataset
// records of the dataset code (functionrec, FunctionList) implement them.

#include <string>

namespace uvo {

class EDataSet {
 public:
  virtual ~EDataSet();
  virtual std::string GetName() const = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual int GetNumTimes() const = 0;
};

class EDataSetList {
 public:
  virtual ~EDataSetList();
};

}  // namespace uvo
