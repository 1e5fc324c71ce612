#pragma once
// The project explorer's answers to the available-time sources of the core
// (core/time/AvailTimeSources.h): walks of the project tree, and each item's
// own times and module. The active items, the current module and the times
// of dataset items belong to subsystems above the tree; those questions go
// on to the sources installed before.

#include "core/Services.h"  // uvo::core::ProjectTimeSources

namespace uvo::tree {

class TreeTimeSources final : public core::ProjectTimeSources {
 public:
  // `others` answers what the tree cannot; null: the neutral answers.
  explicit TreeTimeSources(core::ProjectTimeSources* others);

  std::unique_ptr<ProjectTreeIterator> MakeTreeIterator() override;
  bool HasTimes(ETreeItem* item) override;
  void GetTimes(ETreeItem* item, std::vector<TimeRef>& times) override;
  // The item's GetModule (-1 for an item outside every module).
  int ModuleNumber(ETreeItem* item) override;

  int CurrentModule() override;
  ETreeItem* ActiveCoverage() override;
  ETreeItem* ActiveDataItem() override;
  ETreeItem* ActiveDatasetItem(int module, ActiveDatasetKind kind) override;
  int DatasetNumTimeSteps(ETreeItem* dataset) override;
  void DatasetTimes(ETreeItem* dataset, std::vector<TimeRef>& times) override;

 private:
  core::ProjectTimeSources* m_others;
};

}  // namespace uvo::tree

// Installs the tree's time sources over the ones installed now (which keep
// answering the rest) into the core's services. Called once at start-up,
// after the sources of the application shell.
void etInstallTreeTimeSources();
