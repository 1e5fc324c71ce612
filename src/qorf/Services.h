#pragma once
// What the QORF storage and dataset core needs of the subsystems above it,
// one small interface per service, grouped in qorf::Services. Each member
// points at a neutral default until the program installs the real
// implementation:
//   kyr::Services<qorf::Services>().renamed->DatasetRenamed(dataset);
// Calls into the library itself or into the libraries below it are plain
// calls.

#include <string>
#include <vector>

#include "core/base/Services.h"  // kyr::NeutralService, kyr::Services

class functionrec;
class FunctionList;
struct DatasetTimeInfoDlgParams;  // qorf/dset/DatasetTimeList.h

namespace uvo {
class ETreeItem;
}

namespace qorf {

// Told when a dataset was renamed: the dataset user interface updates its
// tree item and display object. Neutral: nothing to update.
class DatasetRenamedHandler {
 public:
  virtual ~DatasetRenamedHandler() = default;
  virtual void DatasetRenamed(functionrec& dataset) = 0;
};

// The dataset time-information dialog, asked for the time units and
// reference time of a file that does not state them; true when the user
// confirmed. Neutral: cancelled.
class DatasetTimeInfoDialog {
 public:
  virtual ~DatasetTimeInfoDialog() = default;
  virtual bool Run(DatasetTimeInfoDlgParams& params) = 0;
};

// The datasets' items in the project explorer. Neutral: datasets get no
// item, names are compared within their list, nothing to refresh.
class DatasetTreeItems {
 public:
  virtual ~DatasetTreeItems() = default;
  // Makes the dataset's scalar or vector item under the parent item (the
  // list's owner item when null) and stores it in the dataset; false when
  // neither item exists.
  virtual bool CreateItem(functionrec& dataset, bool vector, FunctionList* list,
                          uvo::ETreeItem* parent) = 0;
  // The texts of the other items in the folder of the dataset's item; false
  // when there is no tree to ask (the list's names are compared instead).
  virtual bool SiblingTexts(const functionrec& dataset, std::vector<std::string>& texts) = 0;
  // The list's active dataset changed from `previous` (may be null): the
  // previous one's item and the display are refreshed.
  virtual void ActiveChanged(functionrec* previous, functionrec* dataset) = 0;
};

DatasetRenamedHandler& NeutralDatasetRenamedHandler();
DatasetTimeInfoDialog& NeutralDatasetTimeInfoDialog();
DatasetTreeItems& NeutralDatasetTreeItems();

struct Services {
  DatasetRenamedHandler* renamed = &NeutralDatasetRenamedHandler();
  DatasetTimeInfoDialog* timeInfoDialog = &NeutralDatasetTimeInfoDialog();
  DatasetTreeItems* treeItems = &NeutralDatasetTreeItems();
};

// The current set.
inline const Services& CurrentServices() { return kyr::Services<Services>(); }

}  // namespace qorf
