#include "qorf/lib/QorfDatasets.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qorf/lib/QorfDatasetRead.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/lib/detail/QorfDsetTestSupport.h"

namespace {

using qorf::testing::Dims;
using qorf::testing::DsetFileTest;
using qorf::testing::ReadIntAttribute;
using qorf::testing::SetNumTimes;
using qorf::testing::WriteArray;

const char kGuid[] = "0f8fad5b-d9cb-469f-a165-70867728950e";

using DatasetWriteTest = DsetFileTest;

TEST_F(DatasetWriteTest, ScalarStepsAreWrittenAndReadBackAfterReopen) {
  hid_t file = -1;
  hid_t folder = -1;
  xfCloseFile(file_);
  file_ = -1;
  ASSERT_EQ(xfSetupToWriteDatasets(path_.c_str(), "Mesh/Datasets", "", kGuid,
                                   XF_DSET_OPTION_NEW_FILE, &file, &folder),
            1);
  file_ = file;
  hid_t dset = -1;
  ASSERT_GT(xfCreateScalarDataset(folder, "Depth", "m", "Hours", 5, &dset), 0);
  const std::vector<std::vector<float>> steps = {{1, 2, 3, 4}, {-1, 0, 7.5f, 2}, {9, 9, 9, 9}};
  for (std::size_t s = 0; s < steps.size(); ++s) {
    ASSERT_GE(xfWriteScalarTimestep(dset, 0.5 * s, 4, steps[s].data()), 0);
  }
  EXPECT_EQ(Dims(dset, "Times"), (std::vector<hsize_t>{3}));
  EXPECT_EQ(Dims(dset, "Values"), (std::vector<hsize_t>{3, 4}));
  EXPECT_EQ(Dims(dset, "Mins"), (std::vector<hsize_t>{3}));
  EXPECT_EQ(Dims(dset, "Maxs"), (std::vector<hsize_t>{3}));
  EXPECT_EQ(ReadIntAttribute(dset, "Data Type"), 0);
  H5Gclose(dset);
  H5Gclose(folder);

  Reopen(true);
  hid_t group = H5Gopen2(file_, "Mesh/Datasets/Depth", H5P_DEFAULT);
  ASSERT_GE(group, 0);
  int numTimes = 0;
  int numVals = 0;
  ASSERT_EQ(xfGetDatasetNumTimes(group, &numTimes), 1);
  ASSERT_EQ(xfGetDatasetNumVals(group, &numVals), 1);
  EXPECT_EQ(numTimes, 3);
  EXPECT_EQ(numVals, 4);
  char units[26] = {};
  ASSERT_EQ(xfGetDatasetTimeUnits(group, units), 1);
  EXPECT_STREQ(units, "Hours");
  std::vector<double> times(3);
  std::vector<float> mins(3), maxs(3);
  ASSERT_GE(xfGetDatasetTimes(group, 3, times.data()), 0);
  ASSERT_GE(xfGetDatasetMins(group, 3, mins.data()), 0);
  ASSERT_GE(xfGetDatasetMaxs(group, 3, maxs.data()), 0);
  EXPECT_EQ(times, (std::vector<double>{0.0, 0.5, 1.0}));
  EXPECT_EQ(mins, (std::vector<float>{1, -1, 9}));
  EXPECT_EQ(maxs, (std::vector<float>{4, 7.5f, 9}));
  for (std::size_t s = 0; s < steps.size(); ++s) {
    std::vector<float> values(4);
    ASSERT_GE(xfReadScalarValuesTimestep(group, static_cast<int>(s) + 1, 4, values.data()), 0);
    EXPECT_EQ(values, steps[s]) << "step " << s + 1;
  }
  H5Gclose(group);
}

TEST_F(DatasetWriteTest, NumTimesPlacesTheNextStepAfterTheCountedRows) {
  hid_t dset = -1;
  ASSERT_GT(xfCreateScalarDataset(file_, "S", "None", "Seconds", -1, &dset), 0);
  for (int s = 0; s < 5; ++s) {
    const float values[2] = {float(s), float(s) + 10};
    ASSERT_GE(xfWriteScalarTimestep(dset, s, 2, values), 0);
  }
  SetNumTimes(dset, 2);
  const float values[2] = {100, 200};
  ASSERT_GE(xfWriteScalarTimestep(dset, 42.0, 2, values), 0);
  EXPECT_EQ(ReadIntAttribute(dset, "NumTimes"), 3);
  EXPECT_EQ(Dims(dset, "Times"), (std::vector<hsize_t>{5}));

  SetNumTimes(dset, 5);  // look at every stored row
  std::vector<double> times(5);
  ASSERT_GE(xfGetDatasetTimes(dset, 5, times.data()), 0);
  EXPECT_EQ(times, (std::vector<double>{0, 1, 42, 3, 4}));
  std::vector<float> row(2);
  ASSERT_GE(xfReadScalarValuesTimestep(dset, 3, 2, row.data()), 0);
  EXPECT_EQ(row, (std::vector<float>{100, 200}));
  ASSERT_GE(xfReadScalarValuesTimestep(dset, 4, 2, row.data()), 0);
  EXPECT_EQ(row, (std::vector<float>{3, 13}));
  std::vector<float> maxs(5);
  ASSERT_GE(xfGetDatasetMaxs(dset, 5, maxs.data()), 0);
  EXPECT_EQ(maxs, (std::vector<float>{10, 11, 200, 13, 14}));

  // A count of 0 means no step counts: the next step starts again at the first row.
  SetNumTimes(dset, 0);
  ASSERT_GE(xfWriteScalarTimestep(dset, 7.0, 2, values), 0);
  EXPECT_EQ(ReadIntAttribute(dset, "NumTimes"), 1);
  double first = 0;
  ASSERT_GE(xfGetDatasetTimes(dset, 1, &first), 0);
  EXPECT_EQ(first, 7.0);
  ASSERT_GE(xfReadScalarValuesTimestep(dset, 1, 2, row.data()), 0);
  EXPECT_EQ(row, (std::vector<float>{100, 200}));
  H5Gclose(dset);
}

struct RangeCase {
  const char* name;
  std::vector<float> values;
  int components;  // 0: scalar
  float expectedMin;
  float expectedMax;
};

void PrintTo(const RangeCase& r, std::ostream* os) { *os << r.name; }

class DatasetRangeTest : public DsetFileTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DatasetRangeTest, RangeSkipsTheNullValue) {
  const RangeCase& c = GetParam();
  hid_t dset = -1;
  if (c.components == 0) {
    ASSERT_GT(xfCreateScalarDataset(file_, "D", "m", "Seconds", -1, &dset), 0);
  } else {
    ASSERT_GT(xfCreateVectorDataset(file_, "D", "m/s", "Seconds", -1, &dset), 0);
  }
  hid_t props = -1;
  ASSERT_GE(xfGetPropertyGroup(dset, &props), 0);
  const float nullValue = -999.0f;
  ASSERT_GE(xfWriteFloatArrayProperty(props, "nullvalue", 1, &nullValue, -1), 0);
  H5Gclose(props);
  const int n = static_cast<int>(c.values.size()) / std::max(c.components, 1);
  if (c.components == 0) {
    ASSERT_GE(xfWriteScalarTimestep(dset, 0.0, n, c.values.data()), 0);
  } else {
    ASSERT_GE(xfWriteVectorTimestep(dset, 0.0, n, c.components, c.values.data()), 0);
  }
  float lo = 0, hi = 0;
  ASSERT_GE(xfGetDatasetMins(dset, 1, &lo), 0);
  ASSERT_GE(xfGetDatasetMaxs(dset, 1, &hi), 0);
  EXPECT_FLOAT_EQ(lo, c.expectedMin);
  EXPECT_FLOAT_EQ(hi, c.expectedMax);
  H5Gclose(dset);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatasetRangeTest,
    ::testing::Values(RangeCase{"ScalarWithNulls", {3, -999, -2, 8}, 0, -2, 8},
                      RangeCase{"ScalarAllNull", {-999, -999}, 0, -999, -999},
                      RangeCase{"Vector2D", {3, 4, 0, 0}, 2, 0, 5},
                      RangeCase{"Vector3D", {1, 2, 2}, 3, 3, 3},
                      RangeCase{"VectorNullComponentSkipped", {3, -999, 6, 8}, 2, 3, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Ranges of long steps against a plain scan in order ----------------------------------

constexpr float kRangeNull = -999.0f;

// The range as a plain scan in order finds it (in doubles, the null value skipped, NaN never
// taken): the reference for the writers' faster scans, compared to the bit.
void ScanRange(const std::vector<float>& values, int components, bool hasNull, float* lo,
               float* hi) {
  double l = 1.7976931348623157e308;
  double h = -l;
  const std::size_t width = static_cast<std::size_t>(std::max(components, 1));
  for (std::size_t v = 0; v < values.size() / width; ++v) {
    double x = 0.0;
    if (components == 0) {
      if (hasNull && values[v] == kRangeNull) continue;
      x = values[v];
    } else {
      for (std::size_t c = 0; c < width; ++c) {
        const float part = values[v * width + c];
        if (hasNull && part == kRangeNull) continue;
        x += static_cast<double>(part) * part;
      }
    }
    l = std::min(l, x);
    h = std::max(h, x);
  }
  if (components == 0 && l > h) {
    // Nothing counted: the null value, 0 without one.
    *lo = *hi = hasNull ? kRangeNull : 0.0f;
  } else if (components == 0) {
    *lo = static_cast<float>(l);
    *hi = static_cast<float>(h);
  } else {
    *lo = static_cast<float>(std::sqrt(l));
    *hi = static_cast<float>(std::sqrt(h));
  }
}

std::vector<float> Noise(std::size_t count, unsigned seed) {
  std::vector<float> out(count);
  for (float& x : out) {
    seed = seed * 1664525u + 1013904223u;
    x = static_cast<float>(seed >> 8) / 16777216.0f * 200.0f - 100.0f;
  }
  return out;
}

// Values that a scan in lanes could get wrong: NaN and infinities, null values, zeros of
// both signs where the first in order is not the first of its lane, odd lengths.
std::vector<float> Pattern(const std::string& kind, std::size_t count) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  std::vector<float> v = Noise(count, static_cast<unsigned>(count));
  if (kind == "Mixed") {
    for (std::size_t i = 0; i < count; i += 7) v[i] = nan;
    for (std::size_t i = 3; i < count; i += 11) v[i] = kRangeNull;
    if (count > 40) v[40] = inf;
    if (count > 41) v[41] = -inf;
  } else if (kind == "NullsAtTheEnds") {
    v[0] = kRangeNull;
    v[count - 1] = kRangeNull;
  } else if (kind == "AllNull") {
    std::fill(v.begin(), v.end(), kRangeNull);
  } else if (kind == "AllNaN") {
    std::fill(v.begin(), v.end(), nan);
  } else if (kind == "Infinities") {
    std::fill(v.begin(), v.end(), inf);
    v[count / 2] = -inf;
  } else if (kind == "NegativeZeroFirstAboveZero") {
    // Minimum 0: the first zero in order is -0 (lane 3), a later +0 sits in lane 0.
    std::fill(v.begin(), v.end(), 1.0f);
    v[3] = -0.0f;
    v[16] = 0.0f;
  } else if (kind == "NegativeZeroFirstBelowZero") {
    std::fill(v.begin(), v.end(), -1.0f);
    v[3] = -0.0f;
    v[16] = 0.0f;
    v[33] = -0.0f;
  } else if (kind == "PositiveZeroFirst") {
    std::fill(v.begin(), v.end(), 2.0f);
    v[5] = 0.0f;
    v[32] = -0.0f;
  }
  return v;
}

struct ScanCase {
  const char* name;
  const char* kind;
  std::size_t count;  // values, or vectors
  int components;     // 0: scalar
  bool hasNull;
};

void PrintTo(const ScanCase& r, std::ostream* os) { *os << r.name; }

class RangeScanTest : public DsetFileTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(RangeScanTest, RangeIsBitForBitThatOfAPlainScan) {
  const ScanCase& c = GetParam();
  hid_t dset = -1;
  if (c.components == 0) {
    ASSERT_GT(xfCreateScalarDataset(file_, "D", "m", "Seconds", -1, &dset), 0);
  } else {
    ASSERT_GT(xfCreateVectorDataset(file_, "D", "m/s", "Seconds", -1, &dset), 0);
  }
  if (c.hasNull) {
    hid_t props = -1;
    ASSERT_GE(xfGetPropertyGroup(dset, &props), 0);
    ASSERT_GE(xfWriteFloatArrayProperty(props, "nullvalue", 1, &kRangeNull, -1), 0);
    H5Gclose(props);
  }
  const std::size_t width = static_cast<std::size_t>(std::max(c.components, 1));
  const std::vector<float> values = Pattern(c.kind, c.count * width);
  float expectedLo = 0, expectedHi = 0;
  ScanRange(values, c.components, c.hasNull, &expectedLo, &expectedHi);

  float lo = 0, hi = 0;
  const int n = static_cast<int>(c.count);
  if (c.components == 0) {
    ASSERT_EQ(xfpComputeMinMax(dset, n, values.data(), &lo, &hi), 1);
    ASSERT_GE(xfWriteScalarTimestep(dset, 0.0, n, values.data()), 0);
  } else {
    ASSERT_GE(xfWriteVectorTimestep(dset, 0.0, n, c.components, values.data()), 0);
  }
  // What the step write stores in "Mins" and "Maxs".
  float storedLo = 0, storedHi = 0;
  ASSERT_GE(xfGetDatasetMins(dset, 1, &storedLo), 0);
  ASSERT_GE(xfGetDatasetMaxs(dset, 1, &storedHi), 0);
  H5Gclose(dset);

  auto bits = [](float x) {
    std::uint32_t u = 0;
    std::memcpy(&u, &x, sizeof u);
    return u;
  };
  EXPECT_EQ(bits(storedLo), bits(expectedLo)) << storedLo << " " << expectedLo;
  EXPECT_EQ(bits(storedHi), bits(expectedHi)) << storedHi << " " << expectedHi;
  if (c.components == 0) {
    EXPECT_EQ(bits(lo), bits(expectedLo));
    EXPECT_EQ(bits(hi), bits(expectedHi));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeScanTest,
    ::testing::Values(
        ScanCase{"ScalarOne", "Noise", 1, 0, false},
        ScanCase{"ScalarShorterThanTheLanes", "Noise", 15, 0, false},
        ScanCase{"ScalarLanesAndATail", "Noise", 1003, 0, false},
        ScanCase{"ScalarMixed", "Mixed", 4099, 0, false},
        ScanCase{"ScalarMixedWithNull", "Mixed", 4099, 0, true},
        ScanCase{"ScalarNullsAtTheEnds", "NullsAtTheEnds", 64, 0, true},
        ScanCase{"ScalarAllNull", "AllNull", 100, 0, true},
        ScanCase{"ScalarAllNaN", "AllNaN", 100, 0, false},
        ScanCase{"ScalarInfinities", "Infinities", 50, 0, false},
        ScanCase{"ScalarNegativeZeroMinimum", "NegativeZeroFirstAboveZero", 40, 0, false},
        ScanCase{"ScalarNegativeZeroMaximum", "NegativeZeroFirstBelowZero", 40, 0, true},
        ScanCase{"ScalarPositiveZeroFirst", "PositiveZeroFirst", 40, 0, false},
        ScanCase{"Vector2One", "Noise", 1, 2, false},
        ScanCase{"Vector2LanesAndATail", "Noise", 1005, 2, false},
        ScanCase{"Vector2Mixed", "Mixed", 2051, 2, false},
        ScanCase{"Vector2MixedWithNull", "Mixed", 2051, 2, true},
        ScanCase{"Vector3LanesAndATail", "Noise", 1001, 3, false},
        ScanCase{"Vector3Mixed", "Mixed", 1367, 3, false},
        ScanCase{"Vector3Zeros", "NegativeZeroFirstAboveZero", 40, 3, false},
        ScanCase{"Vector4General", "Mixed", 777, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Groups damaged so that a step write fails part-way; every array must keep its length.
struct FailureCase {
  const char* name;
  void (*damage)(hid_t group);
  int numValues;
  int expected;
};

void PrintTo(const FailureCase& r, std::ostream* os) { *os << r.name; }

class StepFailureTest : public DsetFileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StepFailureTest, FailedStepLeavesEveryArrayAsItWas) {
  const FailureCase& c = GetParam();
  hid_t dset = -1;
  ASSERT_GT(xfCreateScalarDataset(file_, "D", "m", "Seconds", 3, &dset), 0);
  const float first[3] = {1, 2, 3};
  ASSERT_GE(xfWriteScalarTimestep(dset, 1.0, 3, first), 0);
  ASSERT_GE(xfWriteScalarTimestep(dset, 2.0, 3, first), 0);
  SetNumTimes(dset, 2);
  c.damage(dset);
  const auto times = Dims(dset, "Times");
  const auto values = Dims(dset, "Values");
  const auto mins = Dims(dset, "Mins");
  const auto maxs = Dims(dset, "Maxs");

  const std::vector<float> next(c.numValues, 5.0f);
  EXPECT_EQ(xfWriteScalarTimestep(dset, 3.0, c.numValues, next.data()), c.expected);
  EXPECT_EQ(Dims(dset, "Times"), times);
  EXPECT_EQ(Dims(dset, "Values"), values);
  EXPECT_EQ(Dims(dset, "Mins"), mins);
  EXPECT_EQ(Dims(dset, "Maxs"), maxs);
  EXPECT_EQ(ReadIntAttribute(dset, "NumTimes"), 2);
  int numTimes = 0;
  ASSERT_EQ(xfGetDatasetNumTimes(dset, &numTimes), 1);
  EXPECT_EQ(numTimes, 2);
  H5Gclose(dset);
}

void NoDamage(hid_t) {}
void DropMaxs(hid_t group) { H5Ldelete(group, "Maxs", H5P_DEFAULT); }
void IntegerMaxs(hid_t group) {
  H5Ldelete(group, "Maxs", H5P_DEFAULT);
  const int stored[2] = {3, 3};
  WriteArray(group, "Maxs", H5T_NATIVE_INT, {2}, stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepFailureTest,
    ::testing::Values(FailureCase{"WidthDiffers", NoDamage, 4, XF_DATASET_FAILURE},
                      FailureCase{"MinsWithoutMaxs", DropMaxs, 3, XF_BUFFER_TOO_SMALL},
                      FailureCase{"MaxsOfIntegerClass", IntegerMaxs, 3, XF_DATASET_FAILURE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatasetWriteTest, VectorStepsRoundTripAndRejectAnotherShape) {
  hid_t dset = -1;
  ASSERT_GT(xfCreateVectorDataset(file_, "Folder/V", "m/s", "Days", 1, &dset), 0);
  const std::vector<float> step1 = {1, 2, 3, 4, 5, 6};
  const std::vector<float> step2 = {-1, -2, -3, -4, -5, -6};
  ASSERT_GE(xfWriteVectorTimestep(dset, 1.0, 3, 2, step1.data()), 0);
  ASSERT_GE(xfWriteVectorTimestepMinMax(dset, 2.0, 3, 2, step2.data(), 0.5f, 9.5f), 0);
  EXPECT_EQ(xfWriteVectorTimestep(dset, 3.0, 2, 3, step2.data()), XF_DATASET_FAILURE);
  EXPECT_EQ(Dims(dset, "Values"), (std::vector<hsize_t>{2, 3, 2}));
  EXPECT_EQ(Dims(dset, "Times"), (std::vector<hsize_t>{2}));
  int components = 0;
  ASSERT_EQ(xfGetDatasetVecNumComponents(dset, &components), 1);
  EXPECT_EQ(components, 2);
  std::vector<float> read(6);
  ASSERT_GE(xfReadVectorValuesTimestep(dset, 2, 3, 2, read.data()), 0);
  EXPECT_EQ(read, step2);
  float maxs[2] = {};
  ASSERT_GE(xfGetDatasetMaxs(dset, 2, maxs), 0);
  EXPECT_FLOAT_EQ(maxs[0], std::sqrt(61.0f));
  EXPECT_FLOAT_EQ(maxs[1], 9.5f);
  H5Gclose(dset);
}

TEST_F(DatasetWriteTest, ActivityFlagsFollowTheirStep) {
  hid_t dset = -1;
  ASSERT_GT(xfCreateScalarDataset(file_, "S", "m", "Seconds", -1, &dset), 0);
  const float values[3] = {1, 2, 3};
  const unsigned char flags1[2] = {1, 0};
  const unsigned char flags2[2] = {0, 1};
  EXPECT_EQ(xfWriteActivityTimestep(dset, 0, flags1), XF_TOO_FEW_VALUES);
  ASSERT_GE(xfWriteScalarTimestep(dset, 0.0, 3, values), 0);
  ASSERT_GE(xfWriteActivityTimestep(dset, 2, flags1), 0);
  ASSERT_GE(xfWriteScalarTimestep(dset, 1.0, 3, values), 0);
  ASSERT_GE(xfWriteActivityTimestep(dset, 2, flags2), 0);
  EXPECT_EQ(xfWriteActivityTimestep(dset, 3, flags2), XF_DATASET_FAILURE);
  int numActive = 0;
  ASSERT_EQ(xfGetDatasetNumActive(dset, &numActive), 1);
  EXPECT_EQ(numActive, 2);
  unsigned char read[2] = {9, 9};
  ASSERT_GE(xfReadActivityTimestep(dset, 2, 2, read), 0);
  EXPECT_EQ(read[0], 0);
  EXPECT_EQ(read[1], 1);
  ASSERT_GE(xfReadActivityTimestep(dset, 1, 2, read), 0);
  EXPECT_EQ(read[0], 1);
  EXPECT_EQ(read[1], 0);
  H5Gclose(dset);
}

TEST_F(DatasetWriteTest, ChangedValuesRewriteTheStepRange) {
  hid_t dset = -1;
  ASSERT_GT(xfCreateScalarDataset(file_, "S", "m", "Seconds", -1, &dset), 0);
  const float values[4] = {1, 2, 3, 4};
  ASSERT_GE(xfWriteScalarTimestep(dset, 0.0, 4, values), 0);
  ASSERT_GE(xfWriteScalarTimestep(dset, 1.0, 4, values), 0);
  const int indices[2] = {4, 1};
  const float changed[2] = {-7, 20};
  ASSERT_GE(xfChangeScalarValuesTimestepFloat(dset, 2, 2, indices, changed), 0);
  std::vector<float> read(4);
  ASSERT_GE(xfReadScalarValuesTimestep(dset, 2, 4, read.data()), 0);
  EXPECT_EQ(read, (std::vector<float>{20, 2, 3, -7}));
  float mins[2] = {}, maxs[2] = {};
  ASSERT_GE(xfGetDatasetMins(dset, 2, mins), 0);
  ASSERT_GE(xfGetDatasetMaxs(dset, 2, maxs), 0);
  EXPECT_EQ(mins[0], 1);
  EXPECT_EQ(maxs[0], 4);
  EXPECT_EQ(mins[1], -7);
  EXPECT_EQ(maxs[1], 20);
  const int outside[1] = {5};
  EXPECT_EQ(xfChangeScalarValuesTimestepFloat(dset, 2, 1, outside, changed), XF_INVALID_DIMENSION);
  H5Gclose(dset);
}

TEST_F(DatasetWriteTest, ExtendableDatasetGrowsWithFillValueButNeverShrinks) {
  hid_t dset = -1;
  ASSERT_EQ(xfCreateScalarDatasetExtendable(file_, "E", "m", "Seconds", -5.0f, 2, &dset), 1);
  const float values[3] = {1, 2, 3};
  ASSERT_GE(xfWriteScalarTimestep(dset, 0.0, 3, values), 0);
  ASSERT_GE(xfExtendScalarDataset(dset, 5), 0);
  std::vector<float> read(5);
  ASSERT_GE(xfReadScalarValuesTimestep(dset, 1, 5, read.data()), 0);
  EXPECT_EQ(read, (std::vector<float>{1, 2, 3, -5, -5}));
  EXPECT_EQ(xfExtendScalarDataset(dset, 2), XF_FAILURE);
  EXPECT_EQ(Dims(dset, "Values"), (std::vector<hsize_t>{1, 5}));

  hid_t fixed = -1;
  ASSERT_GT(xfCreateScalarDataset(file_, "F", "m", "Seconds", -1, &fixed), 0);
  ASSERT_GE(xfWriteScalarTimestep(fixed, 0.0, 3, values), 0);
  EXPECT_LT(xfExtendScalarDataset(fixed, 6), 0);
  int count = 0;
  xfGetNumErrorMessages(&count);
  EXPECT_GT(count, 0);
  H5Gclose(fixed);
  H5Gclose(dset);
}

TEST_F(DatasetWriteTest, RecreatingADatasetReplacesIt) {
  hid_t dset = -1;
  ASSERT_GT(xfCreateScalarDataset(file_, "S", "m", "Seconds", -1, &dset), 0);
  const float values[2] = {1, 2};
  ASSERT_GE(xfWriteScalarTimestep(dset, 0.0, 2, values), 0);
  H5Gclose(dset);
  ASSERT_GT(xfCreateVectorDataset(file_, "S", "m", "Minutes", -1, &dset), 0);
  EXPECT_TRUE(xfpIsGroupOfType(dset, XF_GROUP_DATASET_VECTOR));
  EXPECT_TRUE(Dims(dset, "Times").empty());
  H5Gclose(dset);
}

TEST_F(DatasetWriteTest, ReferenceTimeAndLocationCodesAreStored) {
  hid_t dset = -1;
  ASSERT_GT(xfCreateVectorDataset(file_, "V", "m/s", "Seconds", -1, &dset), 0);
  bool use = true;
  ASSERT_GE(xfUseDatasetReftime(dset, &use), 0);
  EXPECT_FALSE(use);
  ASSERT_GE(xfDatasetReftime(dset, 2451545.25), 0);
  ASSERT_GE(xfUseDatasetReftime(dset, &use), 0);
  EXPECT_TRUE(use);
  double reftime = 0;
  ASSERT_GE(xfReadDatasetReftime(dset, &reftime), 0);
  EXPECT_EQ(reftime, 2451545.25);
  ASSERT_GE(xfScalarDataLocation(dset, 1), 0);
  ASSERT_GE(xfVector2DDataLocations(dset, 2, 3), 0);
  ASSERT_GE(xfVectorsInLocalCoords(dset), 0);
  EXPECT_EQ(ReadIntAttribute(dset, "DatasetLocation"), 1);
  EXPECT_EQ(ReadIntAttribute(dset, "DatasetLocationI"), 2);
  EXPECT_EQ(ReadIntAttribute(dset, "DatasetLocationJ"), 3);
  EXPECT_EQ(ReadIntAttribute(dset, "LocalCoords"), 1);
  H5Gclose(dset);
}

TEST_F(DatasetWriteTest, DatasetsFolderOfAGeometryCarriesItsGuid) {
  hid_t mesh = xfpCreateTypedGroup(file_, "Mesh1", XF_GROUP_MESH);
  ASSERT_GE(mesh, 0);
  hid_t props = -1;
  ASSERT_GE(xfMakePropertyGroup(mesh, &props), 0);
  ASSERT_GE(xfpWriteStringDataset(props, "Guid", kGuid), 0);
  H5Gclose(props);
  hid_t folder = -1;
  ASSERT_GT(xfGetDatasetsGroup(mesh, &folder), 0);
  EXPECT_TRUE(xfpIsGroupOfType(folder, XF_GROUP_MULTI_DATASETS));
  char* guid = nullptr;
  ASSERT_GE(xfpReadDsetString(folder, "Guid", &guid), 0);
  EXPECT_STREQ(guid, kGuid);
  std::free(guid);
  H5Gclose(folder);
  ASSERT_GT(xfGetDatasetsGroup(mesh, &folder), 0);  // opens the same folder again
  H5Gclose(folder);

  hid_t generic = -1;
  ASSERT_GE(xfCreateGenericGroup(file_, "Other", &generic), 0);
  EXPECT_EQ(xfGetDatasetsGroup(generic, &folder), XF_FAILURE);
  H5Gclose(generic);
  H5Gclose(mesh);
}

using DatasetSetupTest = DsetFileTest;

TEST_F(DatasetSetupTest, OptionsAddRefuseAnotherGuidAndReplace) {
  xfCloseFile(file_);
  file_ = -1;
  hid_t file = -1, group = -1, dset = -1;
  ASSERT_EQ(xfSetupToWriteDatasets(path_.c_str(), "Grid/Datasets", "Run", kGuid,
                                   XF_DSET_OPTION_NEW_FILE, &file, &group),
            1);
  EXPECT_TRUE(xfpIsGroupOfType(group, XF_GROUP_GENERIC));
  ASSERT_GT(xfCreateScalarDataset(group, "A", "m", "Seconds", -1, &dset), 0);
  H5Gclose(dset);
  H5Gclose(group);
  xfCloseFile(file);

  EXPECT_EQ(xfSetupToWriteDatasets(path_.c_str(), "Grid/Datasets", "Run",
                                   "11111111-2222-3333-4444-555555555555", XF_DSET_OPTION_ADD,
                                   &file, &group),
            XF_FAILURE);
  EXPECT_EQ(file, -1);

  ASSERT_EQ(xfSetupToWriteDatasets(path_.c_str(), "Grid/Datasets", "Run", kGuid, XF_DSET_OPTION_ADD,
                                   &file, &group),
            1);
  int numPaths = 0, maxLength = 0;
  ASSERT_GE(xfGetGroupPathsSizeForType(file, XF_GROUP_DATASET_SCALAR, &numPaths, &maxLength, true),
            0);
  EXPECT_EQ(numPaths, 1);
  H5Gclose(group);
  xfCloseFile(file);

  ASSERT_EQ(xfSetupToWriteDatasets(path_.c_str(), "Grid/Datasets", "", kGuid,
                                   XF_DSET_OPTION_REPLACE, &file, &group),
            1);
  H5G_info_t info{};
  ASSERT_GE(H5Gget_info(group, &info), 0);
  EXPECT_EQ(info.nlinks, 1u);  // only "Guid" is left
  char* guid = nullptr;
  ASSERT_GE(xfpReadDsetString(group, "Guid", &guid), 0);
  EXPECT_STREQ(guid, kGuid);
  std::free(guid);
  H5Gclose(group);
  file_ = file;
}

TEST_F(DatasetSetupTest, AddingToAFileThatIsNotQorfLeavesItAlone) {
  xfCloseFile(file_);
  file_ = -1;
  const std::string other = folder_ + "/notes.h5";
  {
    std::ofstream out(other, std::ios::binary);
    out << "not a QORF file\n";
  }
  hid_t file = -1, group = -1;
  EXPECT_LT(xfSetupToWriteDatasets(other.c_str(), "Datasets", "", kGuid, XF_DSET_OPTION_ADD, &file,
                                   &group),
            0);
  std::ifstream in(other, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            "not a QORF file\n");

  const std::string missing = folder_ + "/new.h5";
  ASSERT_EQ(xfSetupToWriteDatasets(missing.c_str(), "Datasets", "", kGuid, XF_DSET_OPTION_ADD,
                                   &file, &group),
            1);
  H5Gclose(group);
  xfCloseFile(file);
}

struct CalendarCase {
  const char* name;
  int era, year, month, day, hour, minute, second;
  double julian;
};

void PrintTo(const CalendarCase& r, std::ostream* os) { *os << r.name; }

class CalendarTest : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(CalendarTest, ConvertsBothWays) {
  const CalendarCase& c = GetParam();
  double julian = 0;
  ASSERT_EQ(xfCalendarToJulian(c.era, c.year, c.month, c.day, c.hour, c.minute, c.second, &julian),
            1);
  EXPECT_NEAR(julian, c.julian, 1e-9);
  int era, year, month, day, hour, minute, second;
  ASSERT_EQ(xfJulianToCalendar(julian, &era, &year, &month, &day, &hour, &minute, &second), 1);
  EXPECT_EQ(std::vector<int>({era, year, month, day, hour, minute, second}),
            std::vector<int>({c.era, c.year, c.month, c.day, c.hour, c.minute, c.second}));
}

INSTANTIATE_TEST_SUITE_P(
    Dates, CalendarTest,
    ::testing::Values(CalendarCase{"J2000", 1, 2000, 1, 1, 12, 0, 0, 2451545.0},
                      CalendarCase{"GregorianStart", 1, 1582, 10, 15, 0, 0, 0, 2299160.5},
                      CalendarCase{"JulianCalendar", 1, 1582, 10, 4, 12, 0, 0, 2299160.0},
                      CalendarCase{"BeforeCommonEra", 0, 4713, 1, 1, 12, 0, 0, 0.0},
                      CalendarCase{"LeapDay", 1, 2024, 2, 29, 6, 30, 15,
                                   2460369.5 + 6.0 / 24 + 30.25 / 1440}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarErrors, InvalidDatesAndMidnightRounding) {
  double julian = 0;
  EXPECT_EQ(xfCalendarToJulian(1, 1582, 10, 10, 0, 0, 0, &julian), XF_FAILURE);
  EXPECT_EQ(xfCalendarToJulian(1, 0, 1, 1, 0, 0, 0, &julian), XF_FAILURE);
  // 23:59:59.8 on 31 January rounds to midnight of 1 February.
  int era, year, month, day, hour, minute, second;
  ASSERT_EQ(xfJulianToCalendar(2451575.5 - 0.2 / 86400, &era, &year, &month, &day, &hour, &minute,
                               &second),
            1);
  EXPECT_EQ(std::vector<int>({year, month, day, hour, minute, second}),
            std::vector<int>({2000, 2, 1, 0, 0, 0}));
}

}  // namespace
