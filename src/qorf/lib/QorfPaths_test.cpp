#include "qorf/lib/QorfPaths.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include <string>
#include <vector>

#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/lib/QorfStatus.h"
#include "qorf/lib/detail/QorfGeoTestSupport.h"

namespace {

using qorf::testing::GroupTypeOf;
using qorf::testing::HasMessage;
using qorf::testing::MemFileTest;
using qorf::testing::Storage;

constexpr double kNull = -999.0;
constexpr int kDims = 3;

// Particle p (1-based) at step t: (100t + p, -p, t).
std::vector<double> Step(int a_Step, int a_NumPaths) {
  std::vector<double> locs;
  for (int p = 1; p <= a_NumPaths; ++p) {
    locs.insert(locs.end(), {100.0 * a_Step + p, -1.0 * p, 1.0 * a_Step});
  }
  return locs;
}

class QorfPathTest : public MemFileTest {
 protected:
  void SetUp() override {
    MemFileTest::SetUp();
    ASSERT_GE(xfCreateGeometricPathGroup(file_, "Particles/Set1", "{3F2504E0-4F89-11D3-9A0C}",
                                         Compression(), &group_, kNull),
              0);
  }
  void TearDown() override {
    if (group_ >= 0) H5Gclose(group_);
    MemFileTest::TearDown();
  }
  virtual int Compression() const { return -1; }
  int Write(int a_Step, int a_NumPaths, double a_Time) {
    const std::vector<double> locs = Step(a_Step, a_NumPaths);
    return xfWriteParticleTimestep(group_, kDims, a_Time, a_NumPaths, locs.data());
  }
  int Times() {
    int t = -1;
    return xfGetNumberOfPathTimes(group_, &t) < 0 ? -1 : t;
  }
  std::vector<hsize_t> LocDims() { return Storage(group_, "Locations").dims; }
  hid_t group_ = -1;
};

TEST_F(QorfPathTest, GroupCarriesGuidCompressionAndNull) {
  EXPECT_EQ(GroupTypeOf(file_, "Particles/Set1"), "GEOMETRIC PATHS");
  char* guid = nullptr;
  ASSERT_GE(xfpReadDsetString(group_, "Guid", &guid), 0);
  EXPECT_STREQ(guid, "{3F2504E0-4F89-11D3-9A0C}");
  std::free(guid);
  int compression = 0;
  ASSERT_GE(xfpReadAttributeInt(group_, "GeompathCompression", 1, &compression), 0);
  EXPECT_EQ(compression, -1);
  double null = 0;
  ASSERT_GE(xfGetPathNullVal(group_, &null), 0);
  EXPECT_EQ(null, kNull);
}

TEST_F(QorfPathTest, GrowingParticleCountPadsEarlierStepsWithNull) {
  ASSERT_GE(Write(1, 10, 0.0), 0);
  ASSERT_GE(Write(2, 10, 1800.0), 0);
  ASSERT_GE(Write(3, 15, 3600.0), 0);
  EXPECT_EQ(LocDims(), (std::vector<hsize_t>{3, 15, kDims}));

  int paths = 0, dims = 0;
  EXPECT_EQ(xfGetNumberOfPaths(group_, &paths), 1);
  EXPECT_EQ(xfGetPathDimensionality(group_, &dims), 1);
  EXPECT_EQ(Times(), 3);
  EXPECT_EQ(paths, 15);
  EXPECT_EQ(dims, kDims);
  std::vector<double> times(3);
  ASSERT_GE(xfGetPathTimesArray(group_, 3, times.data()), 0);
  EXPECT_EQ(times, (std::vector<double>{0.0, 1800.0, 3600.0}));
  EXPECT_EQ(xfGetPathTimesArray(group_, 2, times.data()), XF_DATASET_FAILURE);

  // Particles 11-15 over the three steps.
  std::vector<double> late(3 * 5 * kDims);
  const int ids[5] = {15, 11, 13, 12, 14};
  ASSERT_GE(xfReadPathLocationsForParticles(group_, 5, ids, 1, 3, late.data()), 0);
  std::vector<double> expected(2 * 5 * kDims, kNull);
  const std::vector<double> step3 = Step(3, 15);
  expected.insert(expected.end(), step3.begin() + 10 * kDims, step3.end());
  EXPECT_EQ(late, expected);

  // Layout of the growing arrays.
  const auto t = Storage(group_, "Times");
  EXPECT_EQ(t.chunk, std::vector<hsize_t>{10});
  EXPECT_EQ(t.maxDims, std::vector<hsize_t>{H5S_UNLIMITED});
  EXPECT_EQ(t.deflate, -1);
  const auto l = Storage(group_, "Locations");
  EXPECT_EQ(l.chunk, (std::vector<hsize_t>{1, 20, kDims}));
  EXPECT_EQ(l.maxDims, (std::vector<hsize_t>{H5S_UNLIMITED, H5S_UNLIMITED, kDims}));
  EXPECT_EQ(l.typeSize, 8u);
  EXPECT_EQ(l.order, H5T_ORDER_LE);
}

TEST_F(QorfPathTest, ReadsRunsByTimeAndByParticle) {
  ASSERT_GE(Write(1, 6, 10.0), 0);
  ASSERT_GE(Write(2, 6, 20.0), 0);
  const std::vector<double> s1 = Step(1, 6), s2 = Step(2, 6);

  std::vector<double> run(3 * kDims);
  ASSERT_GE(xfReadPathLocationsAtTime(group_, 2, 3, 3, run.data()), 0);
  EXPECT_EQ(run, std::vector<double>(s2.begin() + 2 * kDims, s2.begin() + 5 * kDims));

  std::vector<double> track(2 * kDims);
  ASSERT_GE(xfReadPathLocationsForParticle(group_, 4, 1, 2, track.data()), 0);
  std::vector<double> expected(s1.begin() + 3 * kDims, s1.begin() + 4 * kDims);
  expected.insert(expected.end(), s2.begin() + 3 * kDims, s2.begin() + 4 * kDims);
  EXPECT_EQ(track, expected);

  // Listed particles arrive by step, then by ascending particle number.
  std::vector<double> listed(2 * kDims);
  const int ids[2] = {5, 2};
  ASSERT_GE(xfReadPathLocationsForParticles(group_, 2, ids, 2, 1, listed.data()), 0);
  expected.assign(s2.begin() + 1 * kDims, s2.begin() + 2 * kDims);
  expected.insert(expected.end(), s2.begin() + 4 * kDims, s2.begin() + 5 * kDims);
  EXPECT_EQ(listed, expected);

  // Out of range, repeated particles and bad numbers are refused.
  EXPECT_LT(xfReadPathLocationsAtTime(group_, 3, 1, 1, run.data()), 0);
  EXPECT_LT(xfReadPathLocationsAtTime(group_, 1, 6, 2, run.data()), 0);
  EXPECT_EQ(xfReadPathLocationsAtTime(group_, 0, 1, 1, run.data()), XF_INVALID_DIMENSION);
  const int twice[2] = {2, 2};
  EXPECT_EQ(xfReadPathLocationsForParticles(group_, 2, twice, 1, 1, listed.data()),
            XF_INVALID_DIMENSION);
}

TEST_F(QorfPathTest, RangeCoversEveryStepIncludingNulls) {
  ASSERT_GE(Write(1, 2, 0.0), 0);
  std::vector<double> second = Step(2, 3);
  second[2 * kDims + 1] = kNull;  // particle 3 does not exist at step 2
  ASSERT_GE(xfWriteParticleTimestep(group_, kDims, 1.0, 3, second.data()), 0);
  std::vector<double> mins(kDims), maxs(kDims);
  ASSERT_GE(xfpReadAttributeDouble(group_, "GeompathMins", kDims, mins.data()), 0);
  ASSERT_GE(xfpReadAttributeDouble(group_, "GeompathMaxs", kDims, maxs.data()), 0);
  EXPECT_EQ(mins, (std::vector<double>{101.0, kNull, 1.0}));
  EXPECT_EQ(maxs, (std::vector<double>{203.0, -1.0, 2.0}));
}

// A refused step leaves every array as it was, with its message in the list.
struct RefusedCase {
  const char* name;
  const char* message;  // null: HDF5's own failure
  int (*call)(hid_t group);
};

void PrintTo(const RefusedCase& r, std::ostream* os) { *os << r.name; }

class QorfPathRefusedTest : public QorfPathTest,
                            public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(QorfPathRefusedTest, LeavesArraysUnchanged) {
  ASSERT_GE(Write(1, 10, 0.0), 0);
  std::vector<double> mins(kDims);
  ASSERT_GE(xfpReadAttributeDouble(group_, "GeompathMins", kDims, mins.data()), 0);
  EXPECT_LT(GetParam().call(group_), 0);
  if (GetParam().message) {
    EXPECT_TRUE(HasMessage(GetParam().message)) << GetParam().message;
  }
  EXPECT_EQ(Times(), 1);
  EXPECT_EQ(LocDims(), (std::vector<hsize_t>{1, 10, kDims}));
  std::vector<double> after(kDims);
  if (xfpReadAttributeDouble(group_, "GeompathMins", kDims, after.data()) >= 0) {
    EXPECT_EQ(after, mins);
  }
}

const std::vector<double> kEight = Step(2, 8);
const std::vector<double> kTwoD(20, 1.0);

INSTANTIATE_TEST_SUITE_P(
    Steps, QorfPathRefusedTest,
    ::testing::Values(
        RefusedCase{
            "FewerParticles", "Error-Can't reduce the number of Geometric Paths",
            [](hid_t g) { return xfWriteParticleTimestep(g, kDims, 1.0, 8, kEight.data()); }},
        RefusedCase{
            "NoParticles", "Error-Trying to save a timestep with 0 Geometric Paths",
            [](hid_t g) { return xfWriteParticleTimestep(g, kDims, 1.0, 0, kEight.data()); }},
        RefusedCase{"OtherDimensionality", "Error-Can't get Geometric Paths data info",
                    [](hid_t g) { return xfWriteParticleTimestep(g, 2, 1.0, 10, kTwoD.data()); }},
        RefusedCase{"OneRangeMissing", "Error-Inconsistend mins and maxes of Geometric Paths",
                    [](hid_t g) {
                      H5Adelete(g, "GeompathMaxs");
                      const std::vector<double> locs = Step(2, 10);
                      return xfWriteParticleTimestep(g, kDims, 1.0, 10, locs.data());
                    }},
        // "Times" has grown when the append of "Locations" fails: it must shrink back.
        RefusedCase{"LocationsCannotGrow", nullptr,
                    [](hid_t g) {
                      H5Ldelete(g, "Locations", H5P_DEFAULT);
                      XfpDatasetParams params;
                      xfpInitDatasetParams(&params, 3, false);
                      xfpSetDatasetDim(&params, 0, 1, 1, 1);
                      xfpSetDatasetDim(&params, 1, 10, 10, 10);
                      xfpSetDatasetDim(&params, 2, kDims, kDims, kDims);
                      const std::vector<double> first = Step(1, 10);
                      xfpWriteDsetDouble(g, "Locations", &params, first.data());
                      xfpFreeDatasetParams(&params);
                      const std::vector<double> locs = Step(2, 10);
                      return xfWriteParticleTimestep(g, kDims, 1.0, 10, locs.data());
                    }}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(QorfPathTest, EmptyGroupAnswersFailures) {
  EXPECT_EQ(Write(1, 0, 0.0), -1);
  EXPECT_FALSE(Storage(group_, "Times").exists);
  EXPECT_FALSE(Storage(group_, "Locations").exists);
  int n = 0;
  EXPECT_LT(xfGetNumberOfPaths(group_, &n), 0);
  EXPECT_LT(xfGetNumberOfPathTimes(group_, &n), 0);
  double out[3];
  EXPECT_EQ(xfReadPathLocationsAtTime(group_, 1, 1, 1, out), -1);
  EXPECT_TRUE(HasMessage("Error-Unable to get particle dimensionality"));
}

TEST_F(QorfPathTest, SizeQueriesRefuseAWrongRank) {
  const double flat[4] = {1, 2, 3, 4};
  XfpDatasetParams params;
  xfpInitDatasetParams(&params, 1, false);
  xfpSetDatasetDim(&params, 0, 4, 4, 4);
  ASSERT_GE(xfpWriteDsetDouble(group_, "Locations", &params, flat), 0);
  xfpFreeDatasetParams(&params);
  int n = 0;
  EXPECT_EQ(xfGetNumberOfPaths(group_, &n), -1);
  EXPECT_EQ(xfGetPathDimensionality(group_, &n), -1);
}

class QorfCompressedPathTest : public QorfPathTest {
 protected:
  int Compression() const override { return 4; }
};

TEST_F(QorfCompressedPathTest, CompressesBothArraysAndReadsBack) {
  ASSERT_GE(Write(1, 25, 0.0), 0);
  ASSERT_GE(Write(2, 30, 60.0), 0);
  EXPECT_EQ(Storage(group_, "Times").deflate, 4);
  EXPECT_EQ(Storage(group_, "Locations").deflate, 4);
  std::vector<double> run(30 * kDims);
  ASSERT_GE(xfReadPathLocationsAtTime(group_, 2, 1, 30, run.data()), 0);
  EXPECT_EQ(run, Step(2, 30));
}

}  // namespace
