#include "core/time/AvailTimeSources.h"

#include "core/Services.h"

#include "core/time/AvailTimes.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace pt = boost::posix_time;
using uvo::ETreeItem;
using uvo::TimeRef;

namespace {

// A project-explorer item as the hooks see it.
struct FakeItem {
  std::vector<TimeRef> ownTimes;   // the item's own times (HasTimes when not empty)
  std::vector<TimeRef> stepTimes;  // the time steps of a dataset item
  int module = 0;
};

ETreeItem* AsItem(FakeItem* item) { return reinterpret_cast<ETreeItem*>(item); }
FakeItem* AsFake(ETreeItem* item) { return reinterpret_cast<FakeItem*>(item); }

class FakeTreeIterator : public uvo::ProjectTreeIterator {
 public:
  explicit FakeTreeIterator(std::vector<ETreeItem*> positions) : positions_(std::move(positions)) {}
  void Reset(ETreeItem* root) override {
    EXPECT_EQ(root, nullptr);
    at_ = 0;
  }
  void Next() override { ++at_; }
  bool IsDone() const override { return at_ >= positions_.size(); }
  ETreeItem* Current() const override { return positions_.at(at_); }

 private:
  std::vector<ETreeItem*> positions_;
  std::size_t at_ = 0;
};

TimeRef Hours(int hours) { return TimeRef(pt::hours(hours)); }

std::vector<TimeRef> Hours(std::initializer_list<int> hours) {
  std::vector<TimeRef> times;
  for (int h : hours) times.push_back(Hours(h));
  return times;
}

// The project as the hooks answer it.
struct FakeProject {
  std::vector<ETreeItem*> tree;  // positions of the walk; null for an empty one
  int currentModule = 0;
  FakeItem* coverage = nullptr;
  FakeItem* dataObject = nullptr;
  std::map<std::pair<int, int>, FakeItem*> datasets;  // (module, kind) -> active dataset

  uvo::TimeSourceHooks Hooks() {
    uvo::TimeSourceHooks hooks;
    hooks.makeTreeIterator = [this] { return std::make_unique<FakeTreeIterator>(tree); };
    hooks.hasTimes = [](ETreeItem* item) { return !AsFake(item)->ownTimes.empty(); };
    hooks.getTimes = [](ETreeItem* item, std::vector<TimeRef>& out) {
      const auto& own = AsFake(item)->ownTimes;
      out.insert(out.end(), own.begin(), own.end());
    };
    hooks.moduleNumber = [](ETreeItem* item) { return AsFake(item)->module; };
    hooks.currentModule = [this] { return currentModule; };
    hooks.activeCoverage = [this] { return coverage ? AsItem(coverage) : nullptr; };
    hooks.activeDataItem = [this] { return dataObject ? AsItem(dataObject) : nullptr; };
    hooks.activeDatasetItem = [this](int module, uvo::ActiveDatasetKind kind) -> ETreeItem* {
      const auto it = datasets.find({module, static_cast<int>(kind)});
      return it == datasets.end() ? nullptr : AsItem(it->second);
    };
    hooks.datasetNumTimeSteps = [](ETreeItem* item) {
      return static_cast<int>(AsFake(item)->stepTimes.size());
    };
    hooks.datasetTimes = [](ETreeItem* item, std::vector<TimeRef>& out) {
      const auto& steps = AsFake(item)->stepTimes;
      out.insert(out.end(), steps.begin(), steps.end());
    };
    return hooks;
  }
};

// Gathers the source's times through the available-times list.
std::vector<TimeRef> Gather(std::shared_ptr<uvo::AvailTimeSourcesIterator> source) {
  uvo::AvailTimes list;
  list.SetSource(std::move(source));
  std::string error;
  EXPECT_TRUE(list.Refresh(error)) << error;
  std::vector<TimeRef> times;
  list.GetTimes(times);
  return times;
}

std::string Text(const std::vector<TimeRef>& times) {
  std::string text;
  for (const TimeRef& t : times) text += t.ToString() + "; ";
  return text;
}

class TimeSourcesTest : public ::testing::Test {
 protected:
  void Install() { uvo::InstallTimeSourceHooks(project_.Hooks()); }

  kyr::ScopedServices<uvo::core::Services> services_;
  FakeProject project_;
};

TEST_F(TimeSourcesTest, WithoutTheProjectExplorerNeitherSourceGivesTimes) {
  kyr::ScopedServices<uvo::core::Services> none{uvo::core::Services{}};
  uvo::AvailTimeSourcesTreeAll all;
  all.First();
  EXPECT_TRUE(all.IsDone());
  uvo::AvailTimeSourcesItrTree active;
  active.First();
  EXPECT_TRUE(active.IsDone());
  std::vector<TimeRef> times{Hours(1)};
  active.GetTimes(times);
  EXPECT_TRUE(times.empty());
}

TEST_F(TimeSourcesTest, TreeAllVisitsEveryItemWithTimesOfItsOwn) {
  FakeItem folder;
  FakeItem mesh{Hours({0, 6}), {}, 3};
  FakeItem scatter{Hours({6, 12}), {}, 2};
  FakeItem plain;
  project_.tree = {nullptr,        AsItem(&folder),  AsItem(&mesh), nullptr,
                   AsItem(&plain), AsItem(&scatter), nullptr};
  Install();

  uvo::AvailTimeSourcesTreeAll source;
  source.First();
  ASSERT_FALSE(source.IsDone());
  std::vector<TimeRef> times;
  source.GetTimes(times);
  EXPECT_EQ(times, Hours({0, 6}));
  source.Next();
  ASSERT_FALSE(source.IsDone());
  source.GetTimes(times);  // appends
  EXPECT_EQ(times, Hours({0, 6, 6, 12}));
  source.Next();
  EXPECT_TRUE(source.IsDone());
  source.Next();  // nothing past the end
  EXPECT_TRUE(source.IsDone());

  EXPECT_EQ(Gather(std::make_shared<uvo::AvailTimeSourcesTreeAll>()), Hours({0, 6, 12}));

  project_.tree = {nullptr, AsItem(&plain)};
  Install();
  EXPECT_TRUE(Gather(std::make_shared<uvo::AvailTimeSourcesTreeAll>()).empty());
}

// One arrangement of the active items and what the active-datasets source
// gathers from it.
struct ActiveCase {
  const char* name;
  int module;               // current module
  bool coverage;            // an active coverage with times 100, 101
  bool dataObject;          // an active data object (module 3)
  std::vector<int> object;  // its own times
  std::vector<int> scalar;  // its module's active scalar dataset (none when empty)
  std::vector<int> vector;  // its module's active vector dataset (none when empty)
  std::vector<int> expected;
};

std::ostream& operator<<(std::ostream& out, const ActiveCase& c) { return out << c.name; }

class ActiveDatasets : public TimeSourcesTest, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(ActiveDatasets, Gathers) {
  const ActiveCase& c = GetParam();
  FakeItem coverage{Hours({100, 101}), {}, 4};
  FakeItem object;
  object.module = 3;
  for (int h : c.object) object.ownTimes.push_back(Hours(h));
  FakeItem scalar;
  for (int h : c.scalar) scalar.stepTimes.push_back(Hours(h));
  FakeItem vector;
  for (int h : c.vector) vector.stepTimes.push_back(Hours(h));
  FakeItem otherModule{{}, Hours({50, 51}), 2};

  project_.currentModule = c.module;
  if (c.coverage) project_.coverage = &coverage;
  if (c.dataObject) project_.dataObject = &object;
  if (!c.scalar.empty()) project_.datasets[{3, uvo::ADK_SCALAR}] = &scalar;
  if (!c.vector.empty()) project_.datasets[{3, uvo::ADK_VECTOR}] = &vector;
  // Datasets of another module never count.
  project_.datasets[{2, uvo::ADK_SCALAR}] = &otherModule;
  Install();

  std::vector<TimeRef> expected;
  for (int h : c.expected) expected.push_back(Hours(h));
  const auto gathered = Gather(std::make_shared<uvo::AvailTimeSourcesItrTree>());
  EXPECT_EQ(gathered, expected) << Text(gathered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActiveDatasets,
    ::testing::Values(
        ActiveCase{"NoDataObject", 3, false, false, {}, {}, {}, {}},
        ActiveCase{"SingleStepScalarGivesNothing", 3, false, true, {}, {7}, {}, {}},
        ActiveCase{"ScalarSteps", 3, false, true, {}, {1, 2, 3}, {}, {1, 2, 3}},
        ActiveCase{"SingleScalarThenVector", 3, false, true, {}, {7}, {4, 5}, {4, 5}},
        ActiveCase{"ScalarVectorAndObject", 3, false, true, {9, 2}, {1, 2}, {2, 3}, {1, 2, 3, 9}},
        ActiveCase{"ObjectTimesOnly", 3, false, true, {8}, {}, {5}, {8}},
        ActiveCase{"MapModuleTakesTheCoverage", 4, true, true, {8}, {1, 2}, {}, {100, 101}},
        ActiveCase{"MapModuleWithoutCoverageTimes", 4, false, true, {8}, {1, 2}, {}, {}}),
    [](const ::testing::TestParamInfo<ActiveCase>& info) { return std::string(info.param.name); });

TEST_F(TimeSourcesTest, CopiesOfTheActiveSourceShareTheirState) {
  FakeItem object{{}, {}, 3};
  FakeItem scalar{{}, Hours({1, 2}), 3};
  project_.currentModule = 3;
  project_.dataObject = &object;
  project_.datasets[{3, uvo::ADK_SCALAR}] = &scalar;
  Install();

  uvo::AvailTimeSourcesItrTree source;
  uvo::AvailTimeSourcesItrTree copy = source;
  source.First();
  EXPECT_FALSE(copy.IsDone());
  source.Next();
  EXPECT_TRUE(copy.IsDone());
  copy.First();
  EXPECT_FALSE(source.IsDone());
}

}  // namespace
