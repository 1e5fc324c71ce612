#include "core/xy/XyPopulateBtnData.h"

#include <array>
#include <optional>

#include <boost/signals2/connection.hpp>

#include "core/feedback/TreeItemNotifier.h"
#include "core/general/UvUuid.h"
#include "core/units/StandardConverters.h"
#include "core/units/Converter.h"
#include "core/units/UnitKinds.h"
#include "core/xy/PopulateSourceHooks.h"

namespace units = uvo::units;

struct XyPopulateBtnData::RemovalWatch {
  boost::signals2::scoped_connection connection;
};

namespace {

constexpr const char* kNoneSelected = "(none selected)";

// The display system's unit codes as length units: metres for both when the
// system is geographic (its degrees are no length).
std::array<int, 2> SourceUnits(const uvo::PopulateSourceHooks& hooks) {
  if (hooks.displayIsGeographic && hooks.displayIsGeographic()) return {units::LENGTH_M, units::LENGTH_M};
  const int horizontal = hooks.displayHorizontalUnits ? hooks.displayHorizontalUnits() : -1;
  const int vertical = hooks.displayVerticalUnits ? hooks.displayVerticalUnits() : -1;
  return {XyPopulateBtnData::LengthUnitOfDisplayUnit(horizontal), XyPopulateBtnData::LengthUnitOfDisplayUnit(vertical)};
}

}  // namespace

XyPopulateBtnData::XyPopulateBtnData(int creatorValue)
    : m_creatorValue(creatorValue), m_watch(std::make_unique<RemovalWatch>()) {
  m_watch->connection = etTreeItemNotifier().ConnectItemRemoved([this](uvo::ETreeItem* item) {
    if (item != nullptr && item == m_dataset) SetDataset(nullptr);
  });
}

XyPopulateBtnData::~XyPopulateBtnData() = default;

void XyPopulateBtnData::SetDataset(uvo::ETreeItem* item) { m_dataset = item; }

int XyPopulateBtnData::LengthUnitOfDisplayUnit(int displayUnitCode) {
  switch (displayUnitCode) {
    case 1:
      return units::LENGTH_FT;
    case 5:
      return units::LENGTH_INTL_FT;
    case 7:
      return units::LENGTH_YD;
    case 11:
      return units::LENGTH_IN;
    case 15:
      return units::LENGTH_CM;
    case 16:
      return units::LENGTH_MM;
    case 17:
      return units::LENGTH_KM;
    default:
      return units::LENGTH_M;
  }
}

std::string XyPopulateBtnData::SelectSource(QWidget* parent) {
  m_timeSteps.clear();
  std::string text = kNoneSelected;
  const uvo::PopulateSourceHooks& hooks = uvo::xyPopulateSourceHooks();
  if (!hooks.chooseDataset) return text;
  std::optional<uvo::DatasetChoice> choice = hooks.chooseDataset(parent, m_dataset);
  if (!choice) return text;
  SetDataset(choice->dataset);
  m_timeSteps = std::move(choice->timeSteps);
  if (m_dataset != nullptr) text = hooks.itemName ? hooks.itemName(m_dataset) : std::string();
  return text;
}

void XyPopulateBtnData::Populate(bool metric, std::vector<double>& x, std::vector<double>& y) {
  if (m_dataset == nullptr || m_timeSteps.empty()) return;
  const uvo::PopulateSourceHooks& hooks = uvo::xyPopulateSourceHooks();

  const int coverageId = hooks.currentCoverageId ? hooks.currentCoverageId() : -1;
  if (coverageId < 0) return;
  const std::array<int, 2> selection = hooks.currentSelection ? hooks.currentSelection() : std::array<int, 2>{-1, -1};
  // A profile needs an arc: only a non-empty selection of arcs will do.
  if (selection[0] != uvo::kDmiFeatureArc || selection[1] < 0) return;

  std::array<std::string, 4> info;
  if (!hooks.coverageInfoById || !hooks.coverageInfoById(coverageId, info)) return;
  const uvo::UvUuid uuid(info[0]);
  uvo::coveragerec* coverage = hooks.findCoverageByUuid ? hooks.findCoverageByUuid(uuid) : nullptr;
  if (coverage == nullptr || !hooks.computeObsProfile) return;

  uvo::ProfileDatasetEntry entry;
  entry.dataset = m_dataset;
  entry.extractor = hooks.makeExtractor ? hooks.makeExtractor(m_dataset) : nullptr;
  entry.colour = 0;  // black
  const std::vector<uvo::ProfileCurve> curves =
      hooks.computeObsProfile(coverage, {selection[1]}, m_timeSteps, {entry});

  const int target = metric ? units::LENGTH_M : units::LENGTH_FT;
  const std::array<int, 2> source = SourceUnits(hooks);
  const std::shared_ptr<units::Converter> converter = units::GetConverter(units::UNIT_KIND_LENGTH);
  for (const uvo::ProfileCurve& curve : curves) {
    for (const uvo::ProfilePoint& point : curve) {
      x.push_back(converter ? converter->Convert(point.station, source[0], target) : point.station);
      y.push_back(converter ? converter->Convert(point.value, source[1], target) : point.value);
    }
  }
}
