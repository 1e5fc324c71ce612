#include "qorf/dset/DatasetValsAtTime.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/files/TempFolderState.h"
#include "core/time/TimeRef.h"
#include "qorf/dset/DatasetAndTimeRef.h"
#include "qorf/dset/DatasetBuilders.h"
#include "qorf/dset/DatasetStorage.h"
#include "qorf/dset/FunctionRec.h"
#include "testing/TestScratch.h"

namespace pt = boost::posix_time;

namespace {

uvo::TimeRef AtHours(double h) {
  return uvo::TimeRef(pt::microseconds(static_cast<long long>(h * 3600e6)));
}

// Two steps built through the builders into a QORF file: at 0 h and 10 h.
// Scalar values per step: {1, 1, -999 (null), 1} and {3, 3, 3, -999};
// activity {1, 1, 1, 0} and {1, 0, 1, 1}. Vector pairs: (1, 10) and (3, 30).
class ValsAtTime : public ::testing::Test {
 protected:
  void SetUp() override {
    uvo::detail::ResetTempFolderState();
    datasets::EScalarBuildSetQORF scalars((scratch_.Path() + "s.h5").c_str(), 3, uvo::UvUuid(), "s",
                                          "m", 2);
    scalars.storage->hasNullValue = true;
    scalars.storage->nullValue = -999.0f;
    ASSERT_TRUE(scalars.builder->BeginBuild(&list_, 4, 4, "s", nullptr, false));
    const std::vector<float> early = {1, 1, -999, 1};
    const std::vector<float> late = {3, 3, 3, -999};
    const unsigned char earlyActive[4] = {1, 1, 1, 0};
    const unsigned char lateActive[4] = {1, 0, 1, 1};
    ASSERT_TRUE(scalars.builder->AddTimeStep(pt::hours(0), 4, 4, 1, 1, early.data(), earlyActive));
    ASSERT_TRUE(scalars.builder->AddTimeStep(pt::hours(10), 4, 4, 3, 3, late.data(), lateActive));
    scalar_ = scalars.builder->EndBuild(false, 0);
    ASSERT_NE(scalar_, nullptr);

    datasets::EVectorBuildSetQORF vectors((scratch_.Path() + "v.h5").c_str(), 3, uvo::UvUuid(), "v",
                                          "m/s", 2);
    ASSERT_TRUE(vectors.builder->BeginBuild(&list_, 2, 0, "v", nullptr, false));
    const std::vector<float> v0 = {1, 10, 1, 10};
    const std::vector<float> v1 = {3, 30, 3, 30};
    ASSERT_TRUE(vectors.builder->AddTimeStep2(pt::hours(0), 2, 0, 10, 10, v0.data(), nullptr));
    ASSERT_TRUE(vectors.builder->AddTimeStep2(pt::hours(10), 2, 0, 30, 30, v1.data(), nullptr));
    vector_ = vectors.builder->EndBuild(false, 0);
    ASSERT_NE(vector_, nullptr);
  }
  void TearDown() override { uvo::detail::ResetTempFolderState(); }

  uvo::testing::ScratchFolder scratch_;
  uvo::testing::EnvGuard temp_{"TEMP", scratch_.Path().c_str()};
  uvo::testing::EnvGuard config_{"KYR_CONFIG_DIR", scratch_.Path().c_str()};
  uvo::testing::EnvGuard diag_{"KYR_DIAG_DIR", scratch_.Path().c_str()};
  FunctionList list_;
  functionrec* scalar_ = nullptr;
  functionrec* vector_ = nullptr;
};

struct TimeCase {
  const char* name;
  bool interpolate;
  double hours;
  float value;  // at position 0
};

void PrintTo(const TimeCase& row, std::ostream* os) { *os << row.name; }

class ValsAtTimeCases : public ValsAtTime, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(ValsAtTimeCases, ScalarValueAtTime) {
  const TimeCase& c = GetParam();
  const DatasetValsAtTime reader(4, 4, c.interpolate);
  std::vector<float> values;
  std::vector<unsigned char> activity;
  std::string message;
  ASSERT_TRUE(reader.GetScalarValuesAt(scalar_, AtHours(c.hours), values, activity, message))
      << message;
  ASSERT_EQ(values.size(), 4u);
  EXPECT_FLOAT_EQ(values[0], c.value);
  EXPECT_FLOAT_EQ(values[1], c.value);

  std::vector<float> atIndices;
  ASSERT_TRUE(
      reader.GetScalarValuesAtIndices(scalar_, AtHours(c.hours), {1, 0}, atIndices, message))
      << message;
  EXPECT_EQ(atIndices, (std::vector<float>{c.value, c.value}));
}

INSTANTIATE_TEST_SUITE_P(Steps, ValsAtTimeCases,
                         ::testing::Values(TimeCase{"Between", true, 2.5, 1.5f},
                                           TimeCase{"ExactHit", true, 10, 3},
                                           TimeCase{"AfterLast", true, 12, 3},
                                           TimeCase{"BeforeFirst", true, -1, 1},
                                           TimeCase{"NearestEarlier", false, 2.5, 1},
                                           TimeCase{"NearestLater", false, 7, 3},
                                           TimeCase{"TiePicksEarlier", false, 5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValsAtTime, NullsAndActivityBetweenSteps) {
  const DatasetValsAtTime reader(4, 4, true);
  std::vector<float> values;
  std::vector<unsigned char> activity;
  std::string message;
  ASSERT_TRUE(reader.GetScalarValuesAt(scalar_, AtHours(5), values, activity, message));
  // A null in either step stays null whatever the other step holds.
  EXPECT_EQ(values, (std::vector<float>{2, 2, -999, -999}));
  EXPECT_EQ(activity, (std::vector<unsigned char>{1, 0, 1, 0}));

  std::vector<float> atIndices;
  ASSERT_TRUE(reader.GetScalarValuesAtIndices(scalar_, AtHours(5), {2, 3, 0}, atIndices, message));
  EXPECT_EQ(atIndices, (std::vector<float>{-999, -999, 2}));
}

TEST_F(ValsAtTime, ThroughDatasetAndTimeReference) {
  const DatasetValsAtTime reader(4, 4, true);
  std::shared_ptr<uvo::EDataSet> held(scalar_, [](uvo::EDataSet*) {});  // the list owns it
  std::vector<float> values;
  std::vector<unsigned char> activity;
  std::string message;
  ASSERT_TRUE(reader.GetScalarValues(uvo::DatasetAndTimeRef(held, AtHours(7.5)), values, activity,
                                     message));
  EXPECT_FLOAT_EQ(values[0], 2.5f);

  uvo::DatasetAndTimeRef noTime;
  noTime.SetDataset(held);
  EXPECT_THROW(reader.GetScalarValues(noTime, values, activity, message),
               uvo::DatasetAndTimeRef::NoTimeRef);
}

TEST_F(ValsAtTime, VectorComponentsAreInterpolatedSeparately) {
  const DatasetValsAtTime reader(2, 0, true);
  std::vector<float> values;
  std::vector<unsigned char> activity;
  std::string message;
  ASSERT_TRUE(reader.GetVectorValuesAt(vector_, AtHours(2.5), values, activity, message))
      << message;
  EXPECT_EQ(values, (std::vector<float>{1.5f, 15.0f, 1.5f, 15.0f}));
}

TEST_F(ValsAtTime, EmptyOrMissingDatasetsFail) {
  functionrec empty;
  std::vector<float> values;
  std::vector<unsigned char> activity;
  std::string message;
  const DatasetValsAtTime interpolating(4, 0, true);
  EXPECT_FALSE(interpolating.GetScalarValuesAt(&empty, AtHours(1), values, activity, message));
  EXPECT_EQ(message, "");
  EXPECT_FALSE(interpolating.GetScalarValuesAt(nullptr, AtHours(1), values, activity, message));
  EXPECT_EQ(message, "");
  EXPECT_FALSE(interpolating.GetVectorValuesAt(&empty, AtHours(1), values, activity, message));
  EXPECT_EQ(message, "Unable to retrieve nearest timestep");
  EXPECT_FALSE(interpolating.GetVectorValuesAt(nullptr, AtHours(1), values, activity, message));
  EXPECT_EQ(message, "Dataset or Timestep invalid when trying to read dataset vals.");
  const DatasetValsAtTime nearest(4, 0, false);
  EXPECT_FALSE(nearest.GetScalarValuesAtIndices(&empty, AtHours(1), {0}, values, message));
  EXPECT_EQ(message, "Unknown error");
}

TEST_F(ValsAtTime, IndexOutsideTheDatasetFailsTheIndexRead) {
  const DatasetValsAtTime reader(4, 0, true);
  std::vector<float> values;
  std::string message;
  EXPECT_FALSE(reader.GetScalarValuesAtIndices(scalar_, AtHours(5), {99}, values, message));
  EXPECT_EQ(message, "Failure in functionrec::GetScalarValues");
}

TEST(DatasetAndTimeRef, ComparesByLiveDatasetFlagAndTime) {
  auto a = std::make_shared<functionrec>();
  uvo::DatasetAndTimeRef empty;
  EXPECT_EQ(empty, uvo::DatasetAndTimeRef());
  EXPECT_FALSE(empty.HasDataset());
  EXPECT_THROW(empty.GetTimeRef(), uvo::DatasetAndTimeRef::NoTimeRef);

  uvo::DatasetAndTimeRef withTime(a, AtHours(1));
  uvo::DatasetAndTimeRef withoutTime;
  withoutTime.SetDataset(a);
  EXPECT_NE(withTime, withoutTime);

  uvo::DatasetAndTimeRef copy;
  copy = withTime;
  withTime.SetTimeRef(AtHours(2));
  EXPECT_EQ(copy.GetTimeRef(), AtHours(1));  // the copy keeps its own record

  copy.ResetDataset();
  EXPECT_EQ(copy.GetTimeRef(), AtHours(1));
  a.reset();
  EXPECT_FALSE(withTime.HasDataset());
  EXPECT_EQ(withTime.GetDataset(), nullptr);
}

}  // namespace
