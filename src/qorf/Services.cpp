#include "qorf/Services.h"

namespace qorf {

namespace {

class NoRenameHandler final : public DatasetRenamedHandler, public kyr::NeutralService {
 public:
  void DatasetRenamed(functionrec&) override {}
};

class CancelledTimeInfoDialog final : public DatasetTimeInfoDialog, public kyr::NeutralService {
 public:
  bool Run(DatasetTimeInfoDlgParams&) override { return false; }
};

class NoDatasetTree final : public DatasetTreeItems, public kyr::NeutralService {
 public:
  bool CreateItem(functionrec&, bool, FunctionList*, uvo::ETreeItem*) override { return false; }
  bool SiblingTexts(const functionrec&, std::vector<std::string>&) override { return false; }
  void ActiveChanged(functionrec*, functionrec*) override {}
};

}  // namespace

DatasetRenamedHandler& NeutralDatasetRenamedHandler() {
  static NoRenameHandler service;
  return service;
}

DatasetTimeInfoDialog& NeutralDatasetTimeInfoDialog() {
  static CancelledTimeInfoDialog service;
  return service;
}

DatasetTreeItems& NeutralDatasetTreeItems() {
  static NoDatasetTree service;
  return service;
}

}  // namespace qorf
