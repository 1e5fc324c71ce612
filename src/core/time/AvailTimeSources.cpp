#include "core/time/AvailTimeSources.h"

#include "core/Services.h"
#include "core/detail/InstalledServices.h"

#include <utility>

namespace uvo {

namespace {

core::ProjectTimeSources& Sources() { return *core::CoreServices().timeSources; }

bool HasTimes(ETreeItem* item) { return item && Sources().HasTimes(item); }

void AppendItemTimes(ETreeItem* item, std::vector<TimeRef>& times) {
  if (item) Sources().GetTimes(item, times);
}

int CurrentModule() { return Sources().CurrentModule(); }

ETreeItem* ActiveCoverage() { return Sources().ActiveCoverage(); }

ETreeItem* ActiveDataItem() { return Sources().ActiveDataItem(); }

// The active dataset of the kind in the data object's module.
ETreeItem* ActiveDataset(ETreeItem* object, ActiveDatasetKind kind) {
  if (!object) return nullptr;
  return Sources().ActiveDatasetItem(Sources().ModuleNumber(object), kind);
}

int NumTimeSteps(ETreeItem* dataset) {
  return dataset ? Sources().DatasetNumTimeSteps(dataset) : 0;
}

void AppendDatasetTimes(ETreeItem* dataset, std::vector<TimeRef>& times) {
  if (dataset) Sources().DatasetTimes(dataset, times);
}

// No project explorer: no tree, no times, nothing active.
class NeutralTimeSources final : public core::ProjectTimeSources, public kyr::NeutralService {
 public:
  std::unique_ptr<ProjectTreeIterator> MakeTreeIterator() override { return nullptr; }
  bool HasTimes(ETreeItem*) override { return false; }
  void GetTimes(ETreeItem*, std::vector<TimeRef>&) override {}
  int ModuleNumber(ETreeItem*) override { return 0; }
  int CurrentModule() override { return 0; }
  ETreeItem* ActiveCoverage() override { return nullptr; }
  ETreeItem* ActiveDataItem() override { return nullptr; }
  ETreeItem* ActiveDatasetItem(int, ActiveDatasetKind) override { return nullptr; }
  int DatasetNumTimeSteps(ETreeItem*) override { return 0; }
  void DatasetTimes(ETreeItem*, std::vector<TimeRef>&) override {}
};

// The services given as a struct of functions; a missing one answers the
// neutral value.
class HookTimeSources final : public core::ProjectTimeSources {
 public:
  explicit HookTimeSources(TimeSourceHooks hooks) : value(std::move(hooks)) {}
  std::unique_ptr<ProjectTreeIterator> MakeTreeIterator() override {
    return value.makeTreeIterator ? value.makeTreeIterator() : nullptr;
  }
  bool HasTimes(ETreeItem* item) override { return value.hasTimes && value.hasTimes(item); }
  void GetTimes(ETreeItem* item, std::vector<TimeRef>& times) override {
    if (value.getTimes) value.getTimes(item, times);
  }
  int ModuleNumber(ETreeItem* item) override {
    return value.moduleNumber ? value.moduleNumber(item) : 0;
  }
  int CurrentModule() override { return value.currentModule ? value.currentModule() : 0; }
  ETreeItem* ActiveCoverage() override {
    return value.activeCoverage ? value.activeCoverage() : nullptr;
  }
  ETreeItem* ActiveDataItem() override {
    return value.activeDataItem ? value.activeDataItem() : nullptr;
  }
  ETreeItem* ActiveDatasetItem(int module, ActiveDatasetKind kind) override {
    return value.activeDatasetItem ? value.activeDatasetItem(module, kind) : nullptr;
  }
  int DatasetNumTimeSteps(ETreeItem* dataset) override {
    return value.datasetNumTimeSteps ? value.datasetNumTimeSteps(dataset) : 0;
  }
  void DatasetTimes(ETreeItem* dataset, std::vector<TimeRef>& times) override {
    if (value.datasetTimes) value.datasetTimes(dataset, times);
  }
  TimeSourceHooks value;
};

}  // namespace

ProjectTreeIterator::~ProjectTreeIterator() = default;

TimeSourceHooks InstallTimeSourceHooks(TimeSourceHooks hooks) {
  return core::detail::ExchangeValue<HookTimeSources>(&core::Services::timeSources,
                                                      std::move(hooks), false);
}

namespace core {
ProjectTimeSources* NoProjectTimeSources() {
  static NeutralTimeSources service;
  return &service;
}
}  // namespace core

// ---------------------------------------------------------------------------
// All items of the project tree

AvailTimeSourcesTreeAll::AvailTimeSourcesTreeAll() = default;

AvailTimeSourcesTreeAll::~AvailTimeSourcesTreeAll() = default;

void AvailTimeSourcesTreeAll::SkipItemsWithoutTimes() {
  while (!m_iterator->IsDone() && !HasTimes(m_iterator->Current())) m_iterator->Next();
}

void AvailTimeSourcesTreeAll::First() {
  // The tree is asked for afresh, so a project opened since the last walk is seen.
  m_iterator = Sources().MakeTreeIterator();
  if (!m_iterator) return;
  m_iterator->Reset(nullptr);
  SkipItemsWithoutTimes();
}

void AvailTimeSourcesTreeAll::Next() {
  if (IsDone()) return;
  m_iterator->Next();
  SkipItemsWithoutTimes();
}

bool AvailTimeSourcesTreeAll::IsDone() { return !m_iterator || m_iterator->IsDone(); }

void AvailTimeSourcesTreeAll::GetTimes(std::vector<TimeRef>& times) {
  if (!IsDone()) AppendItemTimes(m_iterator->Current(), times);
}

// ---------------------------------------------------------------------------
// The active datasets of the current module

class AvailTimeSourcesItrTree::impl {
 public:
  void First() { m_scalarDone = m_vectorDone = m_objectDone = false; }

  void Next() {
    if (!m_scalarDone) {
      m_scalarDone = true;
    } else if (!m_vectorDone) {
      m_vectorDone = true;
    } else {
      m_objectDone = true;
    }
  }

  bool IsDone() const {
    if (AllDone()) return true;
    if (CurrentModule() == kMapModule) {
      if (!m_objectDone && HasTimes(ActiveCoverage())) return false;
      if (m_objectDone) return true;
    }
    ETreeItem* object = ActiveDataItem();
    if (!object) return true;
    if (HasTimes(object) && !m_objectDone) return false;
    if (!m_scalarDone && NumTimeSteps(ActiveDataset(object, ADK_SCALAR)) > 1) return false;
    ETreeItem* vector = ActiveDataset(object, ADK_VECTOR);
    if (m_vectorDone || !vector) return true;
    return NumTimeSteps(vector) <= 1;
  }

  void GetTimes(std::vector<TimeRef>& times) {
    times.clear();
    if (AllDone()) return;
    if (CurrentModule() == kMapModule) {
      if (!m_objectDone) {
        AppendItemTimes(ActiveCoverage(), times);
        m_objectDone = true;
      }
      return;
    }
    ETreeItem* object = ActiveDataItem();
    if (!object) return;
    if (!m_scalarDone) {
      ETreeItem* scalar = ActiveDataset(object, ADK_SCALAR);
      if (NumTimeSteps(scalar) > 1) {
        AppendDatasetTimes(scalar, times);
        return;
      }
      m_scalarDone = true;
    }
    if (!m_vectorDone) {
      ETreeItem* vector = ActiveDataset(object, ADK_VECTOR);
      if (NumTimeSteps(vector) > 1) {
        AppendDatasetTimes(vector, times);
        return;
      }
      m_vectorDone = true;
    }
    if (!m_objectDone) {
      if (HasTimes(object)) {
        AppendItemTimes(object, times);
      } else {
        m_objectDone = true;
      }
    }
  }

 private:
  bool AllDone() const { return m_scalarDone && m_vectorDone && m_objectDone; }

  bool m_scalarDone = false;
  bool m_vectorDone = false;
  bool m_objectDone = false;
};

AvailTimeSourcesItrTree::AvailTimeSourcesItrTree() : m_impl(std::make_shared<impl>()) {}

AvailTimeSourcesItrTree::~AvailTimeSourcesItrTree() = default;

void AvailTimeSourcesItrTree::Next() { m_impl->Next(); }

void AvailTimeSourcesItrTree::First() { m_impl->First(); }

bool AvailTimeSourcesItrTree::IsDone() { return m_impl->IsDone(); }

void AvailTimeSourcesItrTree::GetTimes(std::vector<TimeRef>& times) { m_impl->GetTimes(times); }

}  // namespace uvo
