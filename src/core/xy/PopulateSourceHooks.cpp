#include "core/xy/PopulateSourceHooks.h"

#include "core/Services.h"
#include "core/detail/InstalledServices.h"

#include <utility>

namespace uvo {

namespace {

// Nothing can be chosen and nothing is populated.
class NeutralPopulateSources final : public core::ProfilePopulateSources,
                                     public kyr::NeutralService {
 public:
  std::optional<DatasetChoice> ChooseDataset(QWidget*, ETreeItem*) override { return std::nullopt; }
  std::string ItemName(ETreeItem*) override { return std::string(); }
  int CurrentCoverageId() override { return -1; }
  std::array<int, 2> CurrentSelection() override { return {-1, -1}; }
  bool CoverageInfoById(int, std::array<std::string, 4>&) override { return false; }
  coveragerec* FindCoverageByUuid(const UvUuid&) override { return nullptr; }
  std::shared_ptr<interp::DsetExtractor> MakeExtractor(ETreeItem*) override { return nullptr; }
  std::vector<ProfileCurve> ComputeObsProfile(coveragerec*, const std::vector<int>&,
                                              const std::vector<TimeRef>&,
                                              const std::vector<ProfileDatasetEntry>&) override {
    return {};
  }
  bool DisplayIsGeographic() override { return false; }
  int DisplayHorizontalUnits() override { return -1; }
  int DisplayVerticalUnits() override { return -1; }
};

// The services given as a struct of functions; a missing one answers the
// neutral value.
class HookPopulateSources final : public core::ProfilePopulateSources {
 public:
  explicit HookPopulateSources(PopulateSourceHooks hooks) : value(std::move(hooks)) {}
  std::optional<DatasetChoice> ChooseDataset(QWidget* parent, ETreeItem* current) override {
    return value.chooseDataset ? value.chooseDataset(parent, current) : std::nullopt;
  }
  std::string ItemName(ETreeItem* item) override {
    return value.itemName ? value.itemName(item) : std::string();
  }
  int CurrentCoverageId() override {
    return value.currentCoverageId ? value.currentCoverageId() : -1;
  }
  std::array<int, 2> CurrentSelection() override {
    return value.currentSelection ? value.currentSelection() : std::array<int, 2>{-1, -1};
  }
  bool CoverageInfoById(int coverageId, std::array<std::string, 4>& texts) override {
    return value.coverageInfoById && value.coverageInfoById(coverageId, texts);
  }
  coveragerec* FindCoverageByUuid(const UvUuid& uuid) override {
    return value.findCoverageByUuid ? value.findCoverageByUuid(uuid) : nullptr;
  }
  std::shared_ptr<interp::DsetExtractor> MakeExtractor(ETreeItem* dataset) override {
    return value.makeExtractor ? value.makeExtractor(dataset) : nullptr;
  }
  std::vector<ProfileCurve> ComputeObsProfile(
      coveragerec* coverage, const std::vector<int>& arcIds, const std::vector<TimeRef>& timeSteps,
      const std::vector<ProfileDatasetEntry>& datasets) override {
    if (!value.computeObsProfile) return {};
    return value.computeObsProfile(coverage, arcIds, timeSteps, datasets);
  }
  bool DisplayIsGeographic() override {
    return value.displayIsGeographic && value.displayIsGeographic();
  }
  int DisplayHorizontalUnits() override {
    return value.displayHorizontalUnits ? value.displayHorizontalUnits() : -1;
  }
  int DisplayVerticalUnits() override {
    return value.displayVerticalUnits ? value.displayVerticalUnits() : -1;
  }
  PopulateSourceHooks value;
};

}  // namespace

PopulateSourceHooks xyInstallPopulateSourceHooks(PopulateSourceHooks hooks) {
  return core::detail::ExchangeValue<HookPopulateSources>(&core::Services::populateSources,
                                                          std::move(hooks), false);
}

namespace core {
ProfilePopulateSources* NoProfilePopulateSources() {
  static NeutralPopulateSources service;
  return &service;
}
}  // namespace core

}  // namespace uvo
