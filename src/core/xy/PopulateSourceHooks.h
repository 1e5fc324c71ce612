#pragma once
// What the ground-profile source of the populate buttons needs of higher
// subsystems: the dataset and time-step chooser (toolkit dialogs over the
// project tree), the defined-model interface and its database, coverages,
// the observation profile computation with its value extractors, and the
// display coordinate system. They install these at start-up; until then
// every service answers the neutral value given with it, so nothing can be
// chosen and nothing is populated.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/TimeRef.h"  // chosen time steps by value

class QWidget;

namespace interp {
class DsetExtractor;
}

namespace uvo {

class ETreeItem;
class UvUuid;
class coveragerec;

// The feature kind of selected arcs in the defined-model interface.
inline constexpr int kDmiFeatureArc = 3;

// What the dataset-and-time-step selection gave when accepted.
struct DatasetChoice {
  ETreeItem* dataset = nullptr;  // may be none
  std::vector<TimeRef> timeSteps;
};

// One point of a computed profile curve: the station along the arc and the
// dataset's value there.
struct ProfilePoint {
  double station = 0.0;
  double value = 0.0;
};
using ProfileCurve = std::vector<ProfilePoint>;

// A dataset of the profile computation: its item, its value extractor and
// the colour of its curves (0x00BBGGRR).
struct ProfileDatasetEntry {
  ETreeItem* dataset = nullptr;
  std::shared_ptr<interp::DsetExtractor> extractor;
  std::uint32_t colour = 0;
};

struct PopulateSourceHooks {
  // Runs the selection dialog titled "Select dataset:" over the project's
  // datasets (tree-item type 1) on a host of the main frame's window, owned
  // by `parent`, with `current` preselected. The choice when accepted;
  // nothing when cancelled (nothing: no dialog to show).
  std::function<std::optional<DatasetChoice>(QWidget* parent, ETreeItem* current)> chooseDataset;
  // The item's name as its data object gives it ("").
  std::function<std::string(ETreeItem*)> itemName;
  // The id of the current coverage of the defined-model interface (-1: none).
  std::function<int()> currentCoverageId;
  // The kind of the selected features of that coverage and the id of the
  // first one ({-1, -1}: no selection; id -1 when it is empty).
  std::function<std::array<int, 2>()> currentSelection;
  // The model database's four texts for a coverage id, the first its UUID
  // text; false when not found (false).
  std::function<bool(int coverageId, std::array<std::string, 4>& texts)> coverageInfoById;
  // The coverage with the UUID (none).
  std::function<coveragerec*(const UvUuid&)> findCoverageByUuid;
  // The value extractor of a dataset item (none).
  std::function<std::shared_ptr<interp::DsetExtractor>(ETreeItem*)> makeExtractor;
  // Configures an observation profile with the coverage, its arcs, the time
  // steps and the datasets, and returns its computed curves (none).
  std::function<std::vector<ProfileCurve>(coveragerec* coverage, const std::vector<int>& arcIds,
                                          const std::vector<TimeRef>& timeSteps,
                                          const std::vector<ProfileDatasetEntry>& datasets)>
      computeObsProfile;
  // The display coordinate system: geographic (false) and its horizontal and
  // vertical unit codes (-1, which reads as metres).
  std::function<bool()> displayIsGeographic;
  std::function<int()> displayHorizontalUnits;
  std::function<int()> displayVerticalUnits;
};

// Installs the hooks as the populate sources of the core's services (see
// core/Services.h) and returns the ones installed this way before (none when
// the sources were installed otherwise).
PopulateSourceHooks xyInstallPopulateSourceHooks(PopulateSourceHooks hooks);

}  // namespace uvo
