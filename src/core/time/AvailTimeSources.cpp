#include "core/time/AvailTimeSources.h"

#include <utility>

namespace uvo {

namespace {

TimeSourceHooks& Hooks() {
  static TimeSourceHooks hooks;
  return hooks;
}

bool HasTimes(ETreeItem* item) { return item && Hooks().hasTimes && Hooks().hasTimes(item); }

void AppendItemTimes(ETreeItem* item, std::vector<TimeRef>& times) {
  if (item && Hooks().getTimes) Hooks().getTimes(item, times);
}

int CurrentModule() { return Hooks().currentModule ? Hooks().currentModule() : 0; }

ETreeItem* ActiveCoverage() { return Hooks().activeCoverage ? Hooks().activeCoverage() : nullptr; }

ETreeItem* ActiveDataItem() { return Hooks().activeDataItem ? Hooks().activeDataItem() : nullptr; }

// The active dataset of the kind in the data object's module.
ETreeItem* ActiveDataset(ETreeItem* object, ActiveDatasetKind kind) {
  if (!object || !Hooks().activeDatasetItem) return nullptr;
  const int module = Hooks().moduleNumber ? Hooks().moduleNumber(object) : 0;
  return Hooks().activeDatasetItem(module, kind);
}

int NumTimeSteps(ETreeItem* dataset) {
  return dataset && Hooks().datasetNumTimeSteps ? Hooks().datasetNumTimeSteps(dataset) : 0;
}

void AppendDatasetTimes(ETreeItem* dataset, std::vector<TimeRef>& times) {
  if (dataset && Hooks().datasetTimes) Hooks().datasetTimes(dataset, times);
}

}  // namespace

ProjectTreeIterator::~ProjectTreeIterator() = default;

TimeSourceHooks InstallTimeSourceHooks(TimeSourceHooks hooks) {
  return std::exchange(Hooks(), std::move(hooks));
}

// ---------------------------------------------------------------------------
// All items of the project tree

AvailTimeSourcesTreeAll::AvailTimeSourcesTreeAll() = default;

AvailTimeSourcesTreeAll::~AvailTimeSourcesTreeAll() = default;

void AvailTimeSourcesTreeAll::SkipItemsWithoutTimes() {
  while (!m_iterator->IsDone() && !HasTimes(m_iterator->Current())) m_iterator->Next();
}

void AvailTimeSourcesTreeAll::First() {
  // The tree is asked for afresh, so a project opened since the last walk is seen.
  m_iterator = Hooks().makeTreeIterator ? Hooks().makeTreeIterator() : nullptr;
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
