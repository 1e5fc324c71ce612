#pragma once
// The two time sources of the available times, and what they need of the
// project explorer and the application shell. Those subsystems install their
// services at start-up; until then there is no project tree, no active item
// and no module, so both sources give no times.

#include <functional>
#include <memory>
#include <vector>

#include "core/time/AvailTimes.h"  // the iterator interface implemented here

namespace uvo {

class ETreeItem;

// A depth-first walk of the project tree, as the project explorer's tree
// iterator does it.
class ProjectTreeIterator {
 public:
  virtual ~ProjectTreeIterator();
  // Starts again at `root`; null for the top of the tree.
  virtual void Reset(ETreeItem* root) = 0;
  virtual void Next() = 0;
  virtual bool IsDone() const = 0;
  // The item at the current position; may be null.
  virtual ETreeItem* Current() const = 0;
};

// Kinds of active dataset items.
enum ActiveDatasetKind : int { ADK_SCALAR = 1, ADK_VECTOR = 2, ADK_EXTRUDED = 3 };

// The module number of the map module.
inline constexpr int kMapModule = 4;

// Services of the project explorer and the application shell. A missing
// function answers the neutral value given with it.
struct TimeSourceHooks {
  // A new iterator over the project tree (null: no tree).
  std::function<std::unique_ptr<ProjectTreeIterator>()> makeTreeIterator;
  // Whether the item carries times of its own (false).
  std::function<bool(ETreeItem*)> hasTimes;
  // Appends the item's own times (nothing).
  std::function<void(ETreeItem*, std::vector<TimeRef>&)> getTimes;
  // The module the item belongs to, 0 to 12 (0).
  std::function<int(ETreeItem*)> moduleNumber;
  // The current module of the application shell (0).
  std::function<int()> currentModule;
  // The active coverage, the active data object of the current module and
  // the active dataset item of a kind in a module (null).
  std::function<ETreeItem*()> activeCoverage;
  std::function<ETreeItem*()> activeDataItem;
  std::function<ETreeItem*(int module, ActiveDatasetKind kind)> activeDatasetItem;
  // For a dataset item (of either dataset tree): the number of time steps of
  // its dataset (0) and the times of those steps, appended (nothing).
  std::function<int(ETreeItem*)> datasetNumTimeSteps;
  std::function<void(ETreeItem*, std::vector<TimeRef>&)> datasetTimes;
};

// Installs the hooks as the time sources of the core's services (see
// core/Services.h) and returns the ones installed this way before (none when
// the sources were installed otherwise).
TimeSourceHooks InstallTimeSourceHooks(TimeSourceHooks hooks);

// "All available times (any module)": every item of the project tree that
// has times of its own.
class AvailTimeSourcesTreeAll : public AvailTimeSourcesIterator {
 public:
  AvailTimeSourcesTreeAll();
  ~AvailTimeSourcesTreeAll() override;

  void Next() override;
  void First() override;
  bool IsDone() override;
  void GetTimes(std::vector<TimeRef>& times) override;

 private:
  void SkipItemsWithoutTimes();

  std::unique_ptr<ProjectTreeIterator> m_iterator;
};

// "Active datasets (current module)": the active scalar dataset, the active
// vector dataset and the active data object itself, in that order, each
// only when it has times to give. Copies share one state.
class AvailTimeSourcesItrTree : public AvailTimeSourcesIterator {
 public:
  class impl;

  AvailTimeSourcesItrTree();
  ~AvailTimeSourcesItrTree() override;

  void Next() override;
  void First() override;
  bool IsDone() override;
  void GetTimes(std::vector<TimeRef>& times) override;

 private:
  std::shared_ptr<impl> m_impl;
};

}  // namespace uvo
