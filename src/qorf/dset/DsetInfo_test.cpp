#include "qorf/dset/DsetInfo.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <gtest/gtest.h>

#include "qorf/dset/Dset.h"
#include "qorf/dset/QuerierBase.h"
#include "qorf/dset/StorageInfoBase.h"

namespace {

// The description only holds these pointers, so an aliasing pointer over a
// stand-in object shows ownership without the real types.
template <class T>
std::shared_ptr<T> Opaque() {
  auto owner = std::make_shared<int>(0);
  return std::shared_ptr<T>(owner, reinterpret_cast<T*>(owner.get()));
}

TEST(DsetInfo, NewDescriptionDefaults) {
  uvo::DsetInfo a;
  uvo::DsetInfo b;
  EXPECT_TRUE(a.GetGuid().valid);
  EXPECT_NE(a.GetGuid(), b.GetGuid());
  EXPECT_NE(a.GetGuid(), uvo::UvUuid()) << "not the nil GUID";
  EXPECT_EQ(a.GetName(), "");
  EXPECT_EQ(a.GetNumComponents(), 1);
  EXPECT_EQ(a.GetNumValues(), 0);
  EXPECT_EQ(a.GetLocation(), 0);
  EXPECT_EQ(a.GetActivityKind(), 0);
  EXPECT_FALSE(a.HasNullValue());
  EXPECT_EQ(a.GetNullValue(), -9999999.0f);
  EXPECT_FALSE(a.GetLocalCoords());
  EXPECT_FALSE(a.GetMarker());
}

TEST(DsetInfo, NullValueFlagFollowsSetters) {
  uvo::DsetInfo info;
  info.SetNullValue(-999.0f);
  EXPECT_TRUE(info.HasNullValue());
  info.SetHasNullValue(false);
  EXPECT_FALSE(info.HasNullValue());
  EXPECT_EQ(info.GetNullValue(), -999.0f);
}

TEST(DsetInfo, GeometryIsWeakAndContourOptionsClear) {
  uvo::DsetInfo info;
  auto geometry = Opaque<uvo::ObjectDsets>();
  info.SetGeometry(geometry);
  EXPECT_EQ(info.GetGeometry(), geometry);
  geometry.reset();
  EXPECT_FALSE(info.GetGeometry());

  auto options = Opaque<KyrContourOpts>();
  std::weak_ptr<KyrContourOpts> watch = options;
  info.SetContourOptions(options);
  options.reset();
  EXPECT_FALSE(watch.expired());
  info.SetContourOptions(nullptr);
  EXPECT_TRUE(watch.expired()) << "the stored options are released";
}

// Records what the dataset forwards.
class RecordingQuerier : public uvo::QuerierBase {
 public:
  explicit RecordingQuerier(int& option) : QuerierBase(nullptr), m_option(option) {}
  void GetValuesRange(int, int, int, uvo::Vptr<vtkDataArray>&) override {}
  void GetValuesAtStep(int, uvo::Vptr<vtkDataArray>&) override {}
  void GetValuesAtIndex(int index, int first, int count, std::vector<float>& out) override {
    out = {float(index), float(first), float(count)};
  }
  void GetActivityAtStep(int step, std::vector<bool>& active) override {
    active.assign(static_cast<std::size_t>(step), true);
  }
  void GetActivityAtTime(const uvo::TimeRef&, std::vector<bool>& active) override {
    active = {false, true};
  }
  void SetThreeComponentVectors(int flag) override { m_option = flag; }

 private:
  int& m_option;
};

class RecordingStorage : public uvo::StorageInfoBase {
 public:
  RecordingStorage() : StorageInfoBase(nullptr) {}
  bool IsTemporary() const override { return false; }
  std::shared_ptr<uvo::QuerierBase> CreateQuerier() override {
    ++made;
    return std::make_shared<RecordingQuerier>(option);
  }
  int made = 0;
  int option = -1;
};

TEST(Dset, ForwardsToDescriptionAndTimeInfo) {
  uvo::Dset dset;
  ASSERT_TRUE(dset.GetInfo());
  ASSERT_TRUE(dset.GetTimeInfo());
  dset.SetName("depth");
  dset.SetNumComponents(2);
  dset.SetDataLocation(1);
  dset.SetNullValue(-1.0f);
  EXPECT_EQ(dset.GetInfo()->GetName(), "depth");
  EXPECT_EQ(dset.GetInfo()->GetNumComponents(), 2);
  EXPECT_EQ(dset.GetInfo()->GetLocation(), 1);
  EXPECT_TRUE(dset.HasNullValue());

  dset.GetTimeInfo()->AddTimeStep({boost::posix_time::hours(1), -2.0, 3.0});
  dset.GetTimeInfo()->AddTimeStep({boost::posix_time::hours(2), -1.0, 8.0});
  double lo = 0;
  double hi = 0;
  dset.GetMinMax(lo, hi);
  EXPECT_EQ(lo, -2.0);
  EXPECT_EQ(hi, 8.0);
  EXPECT_EQ(dset.GetTimeSteps().size(), 2u);

  auto replacement = std::make_shared<uvo::DsetInfo>();
  dset.SetInfo(replacement);
  EXPECT_EQ(dset.GetName(), "");
}

TEST(Dset, QuerierOperationsUseANewQuerierEachTime) {
  uvo::Dset dset;
  std::vector<float> values{42.0f};
  dset.GetValuesAtIndex(1, 2, 3, values);
  EXPECT_EQ(values, std::vector<float>{42.0f}) << "no storage: output unchanged";

  auto storage = std::make_shared<RecordingStorage>();
  dset.SetStorageInfo(storage);
  dset.GetValuesAtIndex(4, 5, 6, values);
  EXPECT_EQ(values, (std::vector<float>{4, 5, 6}));
  std::vector<bool> active;
  dset.GetActivityAtStep(3, active);
  EXPECT_EQ(active.size(), 3u);
  uvo::Vptr<vtkDataArray> out;
  dset.GetValuesAtStep(0, out, 1);
  EXPECT_EQ(storage->option, 1);
  EXPECT_EQ(storage->made, 3);

  // No activity kind: empty whatever the querier would say.
  dset.GetActivityAtTime(uvo::TimeRef(), active);
  EXPECT_TRUE(active.empty());
  dset.SetActivityKind(1);
  dset.GetActivityAtTime(uvo::TimeRef(), active);
  EXPECT_EQ(active, (std::vector<bool>{false, true}));
}

}  // namespace
