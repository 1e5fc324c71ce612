#include "core/xy/XyPopulateBtnData.h"

#include <array>
#include <optional>

#include <boost/signals2/connection.hpp>

#include "core/Services.h"
#include "core/feedback/TreeItemNotifier.h"
#include "core/ids/UvUuid.h"
#include "core/units/Converter.h"
#include "core/units/StandardConverters.h"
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
std::array<int, 2> SourceUnits(uvo::core::ProfilePopulateSources& sources) {
  if (sources.DisplayIsGeographic()) return {units::LENGTH_M, units::LENGTH_M};
  const int horizontal = sources.DisplayHorizontalUnits();
  const int vertical = sources.DisplayVerticalUnits();
  return {XyPopulateBtnData::LengthUnitOfDisplayUnit(horizontal),
          XyPopulateBtnData::LengthUnitOfDisplayUnit(vertical)};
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
  uvo::core::ProfilePopulateSources& sources = *uvo::core::CoreServices().populateSources;
  std::optional<uvo::DatasetChoice> choice = sources.ChooseDataset(parent, m_dataset);
  if (!choice) return text;
  SetDataset(choice->dataset);
  m_timeSteps = std::move(choice->timeSteps);
  if (m_dataset != nullptr) text = sources.ItemName(m_dataset);
  return text;
}

void XyPopulateBtnData::Populate(bool metric, std::vector<double>& x, std::vector<double>& y) {
  if (m_dataset == nullptr || m_timeSteps.empty()) return;
  uvo::core::ProfilePopulateSources& sources = *uvo::core::CoreServices().populateSources;

  const int coverageId = sources.CurrentCoverageId();
  if (coverageId < 0) return;
  const std::array<int, 2> selection = sources.CurrentSelection();
  // A profile needs an arc: only a non-empty selection of arcs will do.
  if (selection[0] != uvo::kDmiFeatureArc || selection[1] < 0) return;

  std::array<std::string, 4> info;
  if (!sources.CoverageInfoById(coverageId, info)) return;
  const uvo::UvUuid uuid(info[0]);
  uvo::coveragerec* coverage = sources.FindCoverageByUuid(uuid);
  if (coverage == nullptr) return;

  uvo::ProfileDatasetEntry entry;
  entry.dataset = m_dataset;
  entry.extractor = sources.MakeExtractor(m_dataset);
  entry.colour = 0;  // black
  const std::vector<uvo::ProfileCurve> curves =
      sources.ComputeObsProfile(coverage, {selection[1]}, m_timeSteps, {entry});

  const int target = metric ? units::LENGTH_M : units::LENGTH_FT;
  const std::array<int, 2> source = SourceUnits(sources);
  const std::shared_ptr<units::Converter> converter = units::GetConverter(units::UNIT_KIND_LENGTH);
  for (const uvo::ProfileCurve& curve : curves) {
    for (const uvo::ProfilePoint& point : curve) {
      x.push_back(converter ? converter->Convert(point.station, source[0], target) : point.station);
      y.push_back(converter ? converter->Convert(point.value, source[1], target) : point.value);
    }
  }
}
