#pragma once
// The dataset records of the dataset code: one dataset (functionrec) with
// its time list and the side file that holds its values, and the dataset
// list of a geometry (FunctionList), which owns its chain of datasets.

#include <string>
#include <vector>

#include "qorf/dset/DatasetTimeList.h"  // embedded in every dataset
#include "qorf/dset/EDataSet.h"         // base classes

namespace uvo {
class TreeItem;
}

// Solution type of datasets whose values live in a QORF side file.
inline constexpr int kSolutionTypeQorf = 9;

class functionrec : public uvo::EDataSet {
 public:
  functionrec();
  ~functionrec() override;
  functionrec(const functionrec&) = delete;
  functionrec& operator=(const functionrec&) = delete;

  std::string GetName() const override;
  // Also tells the rename hook (tree item text, display object).
  void SetName(const std::string& name) override;
  int GetNumTimes() const override;

  bool HasNullValue() const { return hasNullValue; }
  float NullValue() const { return nullValue; }

  // For every step from `firstStep` to `lastStep` (0-based, inclusive), the
  // values at the 0-based `indices`, one row per step. Values are read from
  // the QORF side file (solution type 9); false on any failure, with `out`
  // emptied.
  virtual bool GetScalarValues(const std::vector<int>& indices, int firstStep, int lastStep,
                               std::vector<std::vector<float>>& out, int valueCount,
                               int activityCount, bool flag) const;

  std::string name;
  DatasetTimeList timeList;
  std::string sideFile;        // file holding the values
  std::string groupPath;       // the dataset's group in the side file
  std::string sourceFileTime;  // "%b %d, %Y -- %H:%M:%S" of the source file
  std::string sourceFile;
  int sourceFlag = 0;
  int solutionType = 0;         // kSolutionTypeQorf: QORF side file
  functionrec* next = nullptr;  // next dataset of the list
  int kind = 0;                 // 0 scalar, 1 vector
  uvo::TreeItem* treeItem = nullptr;
  int dataLocation = 0;  // codes 0 none, 1, 2, 4, 5, 8
  int dataLocation2 = 0;
  float nullValue = -9999999.0f;
  bool hasNullValue = false;
};

// Deletes the current side file when the path differs and that file exists;
// then stores the path as the side file.
void SetFile(functionrec& dataset, const std::string& path);

class FunctionList : public uvo::EDataSetList {
 public:
  FunctionList();
  // Deletes every dataset of the chain (their side files stay).
  ~FunctionList() override;
  FunctionList(const FunctionList&) = delete;
  FunctionList& operator=(const FunctionList&) = delete;

  // Links the dataset after the last one and counts it; the list owns it.
  void Append(functionrec* dataset);
  functionrec* Last() const;

  functionrec* first = nullptr;
  functionrec* active = nullptr;
  std::vector<functionrec*> secondActive;
  int count = 0;
  uvo::TreeItem* ownerItem = nullptr;
};

// A new dataset named "new dataset" of the kind (0 scalar, 1 vector) and
// solution type, whose side file is a new empty temporary file (extension
// "h5" for solution type 9, else "tmp"), appended to the list when given.
// Null when it cannot be made: out of memory or no usable temporary folder
// (logged under "fnNewFunction").
functionrec* fnNewFunction(FunctionList* list, int kind, int unused, int solutionType);

// Unlinks the dataset from the list (may be null), deletes its side file
// when the file's extension is "tmp" or the solution type is 0, deletes the
// dataset and nulls the pointer. The list's first dataset becomes active
// when the removed one was active.
void dsRemoveDatasetFromList(FunctionList* list, functionrec** dataset, bool refresh);
// Reorders the time list into increasing time (stable).
void dsSortTimeSteps(functionrec& dataset);
// Gives the dataset the null value and sets its has-null flag.
void dsSetNullValue(functionrec& dataset, float value);
// 0 and the file's modification time, path and flag stored when the file can
// be examined; 1 and nothing changed otherwise.
int dsSetSourceFile(functionrec& dataset, const std::string& path, int flag);
// Smallest and largest value over all steps; both 0 without steps.
void dsGetDatasetRange(const functionrec& dataset, double& minimum, double& maximum);

// One step's values (valueCount floats; valueCount pairs x, y for vectors)
// and activity (activityCount bytes, none when 0) from the file chosen by the
// solution type (9: the QORF side file, the step by its index in the time
// list). False on failure.
bool fnGetScalarDataFromAnyFile(const functionrec* dataset, const DatasetTime* step, int valueCount,
                                int activityCount, std::vector<float>& values,
                                std::vector<unsigned char>& activity, bool flag);
bool fnGetVectorDataFromAnyFile(const functionrec* dataset, const DatasetTime* step, int valueCount,
                                int activityCount, std::vector<float>& values,
                                std::vector<unsigned char>& activity);
