#include "core/xy/XyPopulateBtnData.h"

#include "core/Services.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "core/feedback/TreeItemNotifier.h"
#include "core/ids/UvUuid.h"
#include "core/units/UnitKinds.h"
#include "core/xy/PopulateSourceHooks.h"
#include "testing/TestScratch.h"

namespace {

using boost::posix_time::hours;
namespace units = uvo::units;

constexpr const char* kUuidText = "6f9619ff-8b86-4011-b42d-00c04fc964ff";

// Stand-ins for objects of higher subsystems: only their addresses count.
char g_datasetObject;
char g_otherDatasetObject;
char g_coverageObject;
uvo::ETreeItem* const kDataset = reinterpret_cast<uvo::ETreeItem*>(&g_datasetObject);
uvo::ETreeItem* const kOtherDataset = reinterpret_cast<uvo::ETreeItem*>(&g_otherDatasetObject);
uvo::coveragerec* const kCoverage = reinterpret_cast<uvo::coveragerec*>(&g_coverageObject);

// A project with one coverage (id 7) whose first arc is selected, a dataset
// chooser answering `choice`, and a profile of two curves.
class XyPopulateBtnDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uvo::UvLog::SetFileNameProvider([this] { return scratch_ / "debug.log"; });
    uvo::detail::ResetUvLogInstance();

    uvo::PopulateSourceHooks hooks;
    hooks.chooseDataset = [this](QWidget*, uvo::ETreeItem* current) {
      preselected.push_back(current);
      return choice;
    };
    hooks.itemName = [](uvo::ETreeItem* item) {
      return std::string(item == kDataset ? "Ground elevation" : "Other");
    };
    hooks.currentCoverageId = [this] { return coverageId; };
    hooks.currentSelection = [this] { return selection; };
    hooks.coverageInfoById = [this](int id, std::array<std::string, 4>& texts) {
      if (id != 7 || !infoFound) return false;
      texts = {uuidText, "Arcs", "model", ""};
      return true;
    };
    hooks.findCoverageByUuid = [](const uvo::UvUuid& uuid) {
      return uuid == uvo::UvUuid(kUuidText) ? kCoverage : nullptr;
    };
    hooks.makeExtractor = [this](uvo::ETreeItem* item) {
      extractorItems.push_back(item);
      return std::shared_ptr<interp::DsetExtractor>();
    };
    hooks.computeObsProfile = [this](uvo::coveragerec* coverage, const std::vector<int>& arcIds,
                                     const std::vector<uvo::TimeRef>& times,
                                     const std::vector<uvo::ProfileDatasetEntry>& datasets) {
      ++profileCalls;
      EXPECT_EQ(coverage, kCoverage);
      EXPECT_EQ(arcIds, std::vector<int>{12});
      EXPECT_EQ(times, (std::vector<uvo::TimeRef>{uvo::TimeRef(hours(1)), uvo::TimeRef(hours(2))}));
      EXPECT_EQ(datasets.size(), 1u);
      if (!datasets.empty()) {
        EXPECT_EQ(datasets[0].dataset, kDataset);
        EXPECT_EQ(datasets[0].colour, 0u);
      }
      return curves;
    };
    hooks.displayIsGeographic = [this] { return geographic; };
    hooks.displayHorizontalUnits = [this] { return horizontalCode; };
    hooks.displayVerticalUnits = [this] { return verticalCode; };
    uvo::xyInstallPopulateSourceHooks(std::move(hooks));
  }
  void TearDown() override {
    uvo::detail::ResetUvLogInstance();
    uvo::UvLog::SetFileNameProvider(nullptr);
  }

  // A source with the dataset and two time steps chosen.
  void Choose(XyPopulateBtnData& data) {
    choice = uvo::DatasetChoice{kDataset, {uvo::TimeRef(hours(1)), uvo::TimeRef(hours(2))}};
    ASSERT_EQ(data.SelectSource(nullptr), "Ground elevation");
  }
  std::string Log() const { return uvo::testing::ReadFile(scratch_ / "debug.log"); }

  std::optional<uvo::DatasetChoice> choice;
  std::vector<uvo::ETreeItem*> preselected;
  std::vector<uvo::ETreeItem*> extractorItems;
  int coverageId = 7;
  std::array<int, 2> selection{uvo::kDmiFeatureArc, 12};
  bool infoFound = true;
  std::string uuidText = kUuidText;
  std::vector<uvo::ProfileCurve> curves{{{0.0, 10.0}, {100.0, 20.0}}, {{50.0, -3.0}}};
  bool geographic = false;
  int horizontalCode = 2;  // metres (an unlisted code)
  int verticalCode = 2;
  int profileCalls = 0;

 private:
  uvo::testing::ScratchFolder scratch_;
  kyr::ScopedServices<uvo::core::Services> services_;
};

TEST(XyPopulateBtnDataUnits, DisplayUnitCodesMapToLengthUnits) {
  const std::array<std::array<int, 2>, 11> table = {{{1, units::LENGTH_FT},
                                                     {5, 12},
                                                     {7, units::LENGTH_YD},
                                                     {11, units::LENGTH_IN},
                                                     {15, units::LENGTH_CM},
                                                     {16, units::LENGTH_MM},
                                                     {17, units::LENGTH_KM},
                                                     {0, units::LENGTH_M},
                                                     {2, units::LENGTH_M},
                                                     {-1, units::LENGTH_M},
                                                     {4, units::LENGTH_M}}};
  for (const auto& [code, unit] : table) {
    EXPECT_EQ(XyPopulateBtnData::LengthUnitOfDisplayUnit(code), unit) << "code " << code;
  }
}

TEST(XyPopulateBtnDataDefaults, WithoutServicesNothingIsChosenOrFilled) {
  kyr::ScopedServices<uvo::core::Services> services{uvo::core::Services{}};
  XyPopulateBtnData data(4);
  EXPECT_EQ(data.GetCreatorValue(), 4);
  EXPECT_EQ(data.GetFlag(), 0);
  EXPECT_TRUE(data.GetList().empty());
  EXPECT_EQ(data.SelectSource(nullptr), "(none selected)");
  EXPECT_EQ(data.GetDataset(), nullptr);
  std::vector<double> x{1.0};
  std::vector<double> y{2.0};
  data.Populate(true, x, y);
  EXPECT_EQ(x, std::vector<double>{1.0});
  EXPECT_EQ(y, std::vector<double>{2.0});
}

TEST_F(XyPopulateBtnDataTest, SelectSourceShowsChoiceAndForgetsStepsOnCancel) {
  XyPopulateBtnData data(0);
  Choose(data);
  EXPECT_EQ(data.GetDataset(), kDataset);
  EXPECT_EQ(data.GetTimeSteps().size(), 2u);

  // Cancelled: the text goes back, the steps are gone, the dataset stays preselected.
  choice.reset();
  EXPECT_EQ(data.SelectSource(nullptr), "(none selected)");
  EXPECT_TRUE(data.GetTimeSteps().empty());
  EXPECT_EQ(preselected, (std::vector<uvo::ETreeItem*>{nullptr, kDataset}));
  std::vector<double> x;
  std::vector<double> y;
  data.Populate(true, x, y);
  EXPECT_TRUE(x.empty());
  EXPECT_EQ(profileCalls, 0);

  // Accepted without a dataset.
  choice = uvo::DatasetChoice{nullptr, {uvo::TimeRef(hours(1))}};
  EXPECT_EQ(data.SelectSource(nullptr), "(none selected)");
  EXPECT_EQ(data.GetDataset(), nullptr);
}

TEST_F(XyPopulateBtnDataTest, PopulateAppendsConvertedStationsAndElevations) {
  XyPopulateBtnData data(0);
  Choose(data);
  horizontalCode = 1;  // ft
  verticalCode = 15;   // cm
  std::vector<double> x{-1.0};
  std::vector<double> y{-2.0};
  data.Populate(true, x, y);
  ASSERT_EQ(x.size(), 4u);
  ASSERT_EQ(y.size(), 4u);
  const double xExpected[] = {-1.0, 0.0, 30.48, 15.24};
  const double yExpected[] = {-2.0, 0.10, 0.20, -0.03};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(x[i], xExpected[i], 1e-12) << "point " << i;
    EXPECT_NEAR(y[i], yExpected[i], 1e-12) << "point " << i;
  }
  EXPECT_EQ(extractorItems, std::vector<uvo::ETreeItem*>{kDataset});
  EXPECT_EQ(profileCalls, 1);
}

TEST_F(XyPopulateBtnDataTest, PopulateTargetAndSourceUnits) {
  struct Case {
    bool metric;
    bool geographic;
    int horizontal;
    int vertical;
    double x;  // station 100 of the first curve
    double y;  // value 20 of the first curve
  };
  const Case cases[] = {
      {true, false, 2, 2, 100.0, 20.0},  // metres stay
      {false, false, 2, 2, 100.0 / 0.3048, 20.0 / 0.3048},
      {false, false, 1, 1, 100.0, 20.0},  // feet stay
      {false, false, 17, 16, 100000.0 / 0.3048, 0.02 / 0.3048},
      {true, false, 7, 11, 91.44, 0.508},  // yards and inches
      {true, false, 5, 5, 30.48, 6.096},   // code 5 converts as feet
      {true, true, 1, 15, 100.0, 20.0},    // geographic: both metres
      {false, true, 1, 15, 100.0 / 0.3048, 20.0 / 0.3048},
  };
  for (const Case& c : cases) {
    XyPopulateBtnData data(0);
    Choose(data);
    geographic = c.geographic;
    horizontalCode = c.horizontal;
    verticalCode = c.vertical;
    std::vector<double> x;
    std::vector<double> y;
    data.Populate(c.metric, x, y);
    ASSERT_EQ(x.size(), 3u);
    EXPECT_NEAR(x[1], c.x, 1e-9 * c.x)
        << "metric " << c.metric << " codes " << c.horizontal << "/" << c.vertical;
    EXPECT_NEAR(y[1], c.y, 1e-9 * c.y)
        << "metric " << c.metric << " codes " << c.horizontal << "/" << c.vertical;
  }
}

struct FailureCase {
  const char* name;
  int coverageId;
  std::array<int, 2> selection;
  bool infoFound;
  const char* uuidText;
};

void PrintTo(const FailureCase& row, std::ostream* os) { *os << row.name; }

class XyPopulateBtnDataFailureTest : public XyPopulateBtnDataTest,
                                     public ::testing::WithParamInterface<FailureCase> {};

TEST_P(XyPopulateBtnDataFailureTest, ListsStayAsTheyWere) {
  const FailureCase& c = GetParam();
  XyPopulateBtnData data(0);
  Choose(data);
  coverageId = c.coverageId;
  selection = c.selection;
  infoFound = c.infoFound;
  uuidText = c.uuidText;
  std::vector<double> x{5.0};
  std::vector<double> y{6.0};
  data.Populate(true, x, y);
  EXPECT_EQ(x, std::vector<double>{5.0});
  EXPECT_EQ(y, std::vector<double>{6.0});
  EXPECT_EQ(profileCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Missing, XyPopulateBtnDataFailureTest,
    ::testing::Values(
        FailureCase{"NoCurrentCoverage", -1, {3, 12}, true, kUuidText},
        FailureCase{"NoSelection", 7, {-1, -1}, true, kUuidText},
        FailureCase{"EmptyArcSelection", 7, {3, -1}, true, kUuidText},
        FailureCase{"NodesSelected", 7, {1, 12}, true, kUuidText},
        FailureCase{"CoverageNotInDatabase", 7, {3, 12}, false, kUuidText},
        FailureCase{"NoCoverageWithUuid", 7, {3, 12}, true, "6f9619ff-8b86-4011-b42d-00c04fc96400"},
        FailureCase{"UnreadableUuid", 7, {3, 12}, true, "6f9619ff-8b86-4011+b42d-00c04fc964ff"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(XyPopulateBtnDataTest, UnreadableUuidIsLogged) {
  XyPopulateBtnData data(0);
  Choose(data);
  uuidText = "6f9619ff-8b86-4011+b42d-00c04fc964ff";  // a dash missing
  std::vector<double> x;
  std::vector<double> y;
  data.Populate(true, x, y);
  EXPECT_TRUE(x.empty());
  EXPECT_NE(Log().find("Failed to convert string to UUID - "), std::string::npos) << Log();
}

TEST_F(XyPopulateBtnDataTest, RemovedDatasetIsForgotten) {
  XyPopulateBtnData data(0);
  Choose(data);
  etTreeItemNotifier().EmitItemRemoved(kOtherDataset);
  EXPECT_EQ(data.GetDataset(), kDataset);
  etTreeItemNotifier().EmitItemRemoved(kDataset);
  EXPECT_EQ(data.GetDataset(), nullptr);
  std::vector<double> x;
  std::vector<double> y;
  data.Populate(true, x, y);
  EXPECT_TRUE(x.empty());
  EXPECT_EQ(profileCalls, 0);
}

}  // namespace
