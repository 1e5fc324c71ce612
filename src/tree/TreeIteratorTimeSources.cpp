#include "tree/TreeIteratorTimeSources.h"

#include "core/time/AvailTimeSources.h"
#include "tree/ETreeItem.h"
#include "tree/TreeIterator.h"

namespace uvo::tree {

namespace {

// The core's walk over the explorer's iterator.
class TreeWalk final : public ProjectTreeIterator {
 public:
  void Reset(ETreeItem* root) override { m_iterator.Reset(root); }
  void Next() override { m_iterator.Next(); }
  bool IsDone() const override { return m_iterator.AtEnd(); }
  ETreeItem* Current() const override { return m_iterator.Current(); }

 private:
  ETreeIterator m_iterator;
};

}  // namespace

TreeTimeSources::TreeTimeSources(core::ProjectTimeSources* others)
    : m_others(others ? others : core::NoProjectTimeSources()) {}

std::unique_ptr<ProjectTreeIterator> TreeTimeSources::MakeTreeIterator() {
  return std::make_unique<TreeWalk>();
}

bool TreeTimeSources::HasTimes(ETreeItem* item) { return item && item->HasTimes(); }

void TreeTimeSources::GetTimes(ETreeItem* item, std::vector<TimeRef>& times) {
  if (item) item->GetTimes(times);
}

int TreeTimeSources::ModuleNumber(ETreeItem* item) { return item ? item->GetModule() : -1; }

int TreeTimeSources::CurrentModule() { return m_others->CurrentModule(); }

ETreeItem* TreeTimeSources::ActiveCoverage() { return m_others->ActiveCoverage(); }

ETreeItem* TreeTimeSources::ActiveDataItem() { return m_others->ActiveDataItem(); }

ETreeItem* TreeTimeSources::ActiveDatasetItem(int module, ActiveDatasetKind kind) {
  return m_others->ActiveDatasetItem(module, kind);
}

int TreeTimeSources::DatasetNumTimeSteps(ETreeItem* dataset) {
  return m_others->DatasetNumTimeSteps(dataset);
}

void TreeTimeSources::DatasetTimes(ETreeItem* dataset, std::vector<TimeRef>& times) {
  m_others->DatasetTimes(dataset, times);
}

}  // namespace uvo::tree

void etInstallTreeTimeSources() {
  static uvo::tree::TreeTimeSources sources(kyr::Services<uvo::core::Services>().timeSources);
  kyr::InstallService(&uvo::core::Services::timeSources,
                      static_cast<uvo::core::ProjectTimeSources*>(&sources));
}
