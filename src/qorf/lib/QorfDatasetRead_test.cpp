#include "qorf/lib/QorfDatasetRead.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include <string>
#include <vector>

#include "qorf/lib/QorfDatasets.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPortions.h"
#include "qorf/lib/detail/QorfDsetHandles.h"
#include "qorf/lib/detail/QorfDsetTestSupport.h"

namespace {

using qorf::testing::DsetFileTest;
using qorf::testing::SetNumTimes;
using qorf::testing::WriteArray;

class DatasetReadTest : public DsetFileTest {
 protected:
  // A scalar dataset of `steps` steps of `n` values: value (s, i) = 10 s + i, time s.
  hid_t MakeScalar(const char* name, int steps, int n) {
    hid_t dset = -1;
    EXPECT_GT(xfCreateScalarDataset(file_, name, "m", "Seconds", -1, &dset), 0);
    for (int s = 0; s < steps; ++s) {
      std::vector<float> values(n);
      for (int i = 0; i < n; ++i) values[i] = 10.0f * s + i;
      EXPECT_GE(xfWriteScalarTimestep(dset, s, n, values.data()), 0);
    }
    return dset;
  }
};

TEST_F(DatasetReadTest, NumTimesLimitsTheStoredTimes) {
  hid_t dset = MakeScalar("S", 10, 2);
  std::vector<double> times(10);
  EXPECT_EQ(xfGetDatasetTimes(dset, 9, times.data()), XF_DATASET_FAILURE);
  ASSERT_GE(xfGetDatasetTimes(dset, 10, times.data()), 0);
  EXPECT_EQ(times[9], 9.0);

  SetNumTimes(dset, 9);
  ASSERT_GE(xfGetDatasetTimes(dset, 9, times.data()), 0);
  EXPECT_EQ(times[8], 8.0);
  EXPECT_EQ(xfGetDatasetTimes(dset, 10, times.data()), XF_DATASET_FAILURE);
  // A step past NumTimes is not readable even though it is stored.
  std::vector<float> values(2);
  EXPECT_EQ(xfReadScalarValuesTimestep(dset, 10, 2, values.data()), XF_INVALID_DIMENSION);

  SetNumTimes(dset, 0);
  int numTimes = -1;
  ASSERT_EQ(xfGetDatasetNumTimes(dset, &numTimes), 1);
  EXPECT_EQ(numTimes, 0);
  H5Gclose(dset);
}

TEST_F(DatasetReadTest, PortionsAndValuesOverTime) {
  hid_t dset = MakeScalar("S", 4, 5);
  std::vector<float> run(3, -1.0f);
  ASSERT_GE(xfReadScalarValuesTimestepFloatPortion(dset, 2, 2, 3, run.data()), 0);
  EXPECT_EQ(run, (std::vector<float>{11, 12, 13}));

  std::vector<float> untouched(3, -1.0f);
  EXPECT_EQ(xfReadScalarValuesTimestepFloatPortion(dset, 2, 4, 3, untouched.data()),
            XF_INVALID_DIMENSION);
  EXPECT_EQ(untouched, (std::vector<float>(3, -1.0f)));

  std::vector<float> column(3);
  ASSERT_GE(xfReadScalarValuesAtIndex(dset, 5, 2, 3, column.data()), 0);
  EXPECT_EQ(column, (std::vector<float>{14, 24, 34}));

  const int indices[2] = {5, 1};
  std::vector<float> picked(4);
  ASSERT_GE(xfReadScalarValuesAtIndices(dset, 2, indices, 3, 2, picked.data()), 0);
  EXPECT_EQ(picked, (std::vector<float>{24, 20, 34, 30}));
  const int outside[1] = {6};
  EXPECT_EQ(xfReadScalarValuesAtIndices(dset, 1, outside, 1, 1, picked.data()),
            XF_INVALID_DIMENSION);

  std::vector<double> asDoubles(2);
  ASSERT_GE(xfpReadScalarTimestepPortion(dset, 4, 1, 2, asDoubles.data(), nullptr), 0);
  EXPECT_EQ(asDoubles, (std::vector<double>{30, 31}));
  H5Gclose(dset);
}

class SparseReadTest : public DatasetReadTest {
 protected:
  void SetUp() override {
    DatasetReadTest::SetUp();
    ASSERT_GT(xfCreateScalarDataset(file_, "Sparse", "m", "Seconds", -1, &dset_), 0);
    const float values[3] = {30, 99, 10};
    const int indices[3] = {3, -1, 1};
    WriteArray(dset_, "Values", H5T_NATIVE_FLOAT, {1, 3}, values);
    WriteArray(dset_, "Indices", H5T_NATIVE_INT, {1, 3}, indices);
    const double time = 0;
    WriteArray(dset_, "Times", H5T_NATIVE_DOUBLE, {1}, &time);
  }
  void TearDown() override {
    H5Gclose(dset_);
    DatasetReadTest::TearDown();
  }
  hid_t dset_ = -1;
};

TEST_F(SparseReadTest, StoredEntriesLandAtTheirIndices) {
  const float null = -999;
  std::vector<float> all(3, null);
  ASSERT_GE(xfReadScalarValuesTimestep(dset_, 1, 3, all.data()), 0);
  EXPECT_EQ(all, (std::vector<float>{10, null, 30}));

  std::vector<float> run(2, null);
  ASSERT_GE(xfReadScalarValuesTimestepFloatPortion(dset_, 1, 2, 2, run.data()), 0);
  EXPECT_EQ(run, (std::vector<float>{null, 30}));

  int numVals = 0;
  ASSERT_EQ(xfGetDatasetNumVals(dset_, &numVals), 1);
  EXPECT_EQ(numVals, 2);

  float value = 0;
  ASSERT_GE(xfReadScalarValuesAtIndex(dset_, 3, 1, 1, &value), 0);
  EXPECT_EQ(value, 30);
  EXPECT_EQ(xfReadScalarValuesAtIndex(dset_, 2, 1, 1, &value), XF_INVALID_DIMENSION);
}

TEST_F(DatasetReadTest, SparseVectorStepSpreadsComponents) {
  hid_t dset = -1;
  ASSERT_GT(xfCreateVectorDataset(file_, "V", "m/s", "Seconds", -1, &dset), 0);
  const float values[4] = {1, 2, 3, 4};  // two stored vectors
  const int indices[2] = {3, 2};
  WriteArray(dset, "Values", H5T_NATIVE_FLOAT, {1, 2, 2}, values);
  WriteArray(dset, "Indices", H5T_NATIVE_INT, {1, 2}, indices);
  std::vector<float> all(6, 0.0f);
  ASSERT_EQ(xfReadVectorValuesTimestep(dset, 1, 3, 2, all.data()), 1);
  EXPECT_EQ(all, (std::vector<float>{0, 0, 3, 4, 1, 2}));
  EXPECT_EQ(xfReadVectorValuesTimestep(dset, 1, 3, 3, all.data()), XF_INVALID_DIMENSION);
  H5Gclose(dset);
}

TEST_F(DatasetReadTest, UnionOfBlocksComesInDatasetOrder) {
  // Paths of 6 particles over 2 steps, 3 coordinates each: value = 100 t + 10 p + d.
  std::vector<double> paths;
  for (int t = 0; t < 2; ++t)
    for (int p = 0; p < 6; ++p)
      for (int d = 0; d < 3; ++d) paths.push_back(100.0 * t + 10.0 * p + d);
  WriteArray(file_, "Paths", H5T_NATIVE_DOUBLE, {2, 6, 3}, paths.data());
  const hsize_t start1[2] = {0, 0}, num1[2] = {2, 2};
  const hsize_t start2[2] = {5, 2}, num2[2] = {1, 1};
  const hsize_t start3[2] = {0, 0}, num3[2] = {3, 3};
  std::vector<double> out(12);
  ASSERT_GE(xfpReadDset3DDoublePortions(file_, "Paths", 2, start1, num1, start2, num2, start3, num3,
                                        out.data()),
            0);
  EXPECT_EQ(out, (std::vector<double>{20, 21, 22, 50, 51, 52, 120, 121, 122, 150, 151, 152}));
  const hsize_t past[2] = {6, 0};
  EXPECT_EQ(xfpReadDset3DDoublePortions(file_, "Paths", 1, start1, num1, past, num2, start3, num3,
                                        out.data()),
            XF_INVALID_DIMENSION);

  std::vector<double> block(2);
  ASSERT_GE(xfpReadDset3DDoublePortion(file_, "Paths", 1, 1, 4, 1, 1, 2, block.data()), 0);
  EXPECT_EQ(block, (std::vector<double>{141, 142}));
}

TEST_F(DatasetReadTest, WholeArraysWithAndWithoutIndices) {
  hid_t group = -1;
  ASSERT_GE(xfCreateGenericGroup(file_, "G", &group), 0);
  const double values[3] = {1.5, 2.5, 3.5};
  const double where[3] = {2, -1, 0};
  const int ints[4] = {1, 2, 3, 4};
  WriteArray(group, "X", H5T_NATIVE_DOUBLE, {3}, values);
  WriteArray(group, "N", H5T_NATIVE_INT, {2, 2}, ints);
  const hsize_t dims1[1] = {3};
  std::vector<double> plain(3);
  ASSERT_GE(xfpReadDsetDoubleWithIndices(group, "X", 1, dims1, plain.data()), 0);
  EXPECT_EQ(plain, (std::vector<double>{1.5, 2.5, 3.5}));
  WriteArray(group, "Indices", H5T_NATIVE_DOUBLE, {3}, where);
  std::vector<double> scattered(3, 0.0);
  ASSERT_GE(xfpReadDsetDoubleWithIndices(group, "X", 1, dims1, scattered.data()), 0);
  EXPECT_EQ(scattered, (std::vector<double>{3.5, 0.0, 1.5}));

  const hsize_t dims2[2] = {2, 2};
  const hsize_t wrong[2] = {2, 3};
  std::vector<int> read(4);
  ASSERT_GE(xfpReadDsetInt(group, "N", 2, dims2, read.data()), 0);
  EXPECT_EQ(read, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(xfpReadDsetInt(group, "N", 2, wrong, read.data()), XF_DATASET_FAILURE);
  EXPECT_EQ(xfpReadDsetInt(group, "X", 1, dims1, read.data()), XF_DATASET_FAILURE);
  H5Gclose(group);
}

// Every block reader refuses a missing dataset, a wrong class and a wrong rank alike.
struct BlockCase {
  const char* name;
  bool asInt;
  const char* dataset;
  int expected;
};

void PrintTo(const BlockCase& r, std::ostream* os) { *os << r.name; }

class BlockReaderTest : public DsetFileTest, public ::testing::WithParamInterface<BlockCase> {
 protected:
  void SetUp() override {
    DsetFileTest::SetUp();
    const float floats[4] = {1, 2, 3, 4};
    const int ints[4] = {1, 2, 3, 4};
    WriteArray(file_, "F2", H5T_NATIVE_FLOAT, {2, 2}, floats);
    WriteArray(file_, "I2", H5T_NATIVE_INT, {2, 2}, ints);
    WriteArray(file_, "F1", H5T_NATIVE_FLOAT, {4}, floats);
  }
};

TEST_P(BlockReaderTest, RefusesWithTheStatusOfTheFault) {
  const BlockCase& c = GetParam();
  float floats[4] = {};
  int ints[4] = {};
  const int status = c.asInt ? xfpReadDset2DIntPortion(file_, c.dataset, 0, 2, 0, 2, ints)
                             : xfpReadDset2DFloatPortion(file_, c.dataset, 0, 2, 0, 2, floats);
  EXPECT_EQ(status, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockReaderTest,
    ::testing::Values(BlockCase{"FloatOk", false, "F2", 0}, BlockCase{"IntOk", true, "I2", 0},
                      BlockCase{"FloatMissing", false, "Nope", XF_DATASET_FAILURE},
                      BlockCase{"FloatFromInts", false, "I2", XF_DATASET_FAILURE},
                      BlockCase{"IntFromFloats", true, "F2", XF_DATASET_FAILURE},
                      BlockCase{"FloatWrongRank", false, "F1", XF_DATASET_FAILURE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatasetReadTest, PrintingReadersNameTheirFailure) {
  const int ints[2] = {1, 2};
  WriteArray(file_, "I2", H5T_NATIVE_INT, {1, 2}, ints);
  double out[2];
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(xfpReadDset2DDoublePortion(file_, "I2", 0, 1, 0, 2, out), XF_DATASET_FAILURE);
  EXPECT_EQ(xftReadDset2DDoublePortion(file_, "Missing", 0, 1, 0, 2, out), XF_DATASET_FAILURE);
  EXPECT_EQ(xfpReadDset1DDoublePortion(file_, "I2", 0, 1, out), XF_DATASET_FAILURE);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("ERROR in xfpReadDset2DDoublePortion: Classtype"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("ERROR in xftReadDset2DDoublePortion: H5Dopen = "), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("ERROR: dataset must be H5T_FLOAT"), std::string::npos) << printed;
}

TEST_F(DatasetReadTest, QueriesRefuseGroupsThatAreNotDatasets) {
  hid_t generic = -1;
  ASSERT_GE(xfCreateGenericGroup(file_, "G", &generic), 0);
  hid_t scalar = MakeScalar("S", 1, 2);
  int count = 0;
  double time = 0;
  float value = 0;
  char units[26];
  EXPECT_EQ(xfGetDatasetNumTimes(generic, &count), XF_DATASET_FAILURE);
  EXPECT_EQ(xfGetDatasetNumVals(generic, &count), XF_DATASET_FAILURE);
  EXPECT_EQ(xfGetDatasetNumActive(generic, &count), XF_DATASET_FAILURE);
  EXPECT_EQ(xfGetDatasetTimeUnits(generic, units), XF_DATASET_FAILURE);
  EXPECT_EQ(xfGetDatasetTimes(generic, 1, &time), XF_DATASET_FAILURE);
  EXPECT_EQ(xfReadScalarValuesTimestep(generic, 1, 1, &value), XF_DATASET_FAILURE);
  EXPECT_EQ(xfGetDatasetVecNumComponents(scalar, &count), XF_DATASET_FAILURE);
  EXPECT_EQ(xfReadVectorValuesTimestep(scalar, 1, 1, 1, &value), XF_DATASET_FAILURE);
  ASSERT_EQ(xfGetDatasetNumActive(scalar, &count), 1);
  EXPECT_EQ(count, 0);
  H5Gclose(scalar);
  H5Gclose(generic);
}

TEST_F(DatasetReadTest, GroupsWrittenElsewhereWithDamagedArraysAreRefused) {
  // Typed like a scalar dataset, but "Values" is rank 1 of integers and "Times" is missing.
  hid_t dset = -1;
  ASSERT_GT(xfCreateScalarDataset(file_, "Foreign", "m", "Seconds", -1, &dset), 0);
  const int ints[3] = {1, 2, 3};
  WriteArray(dset, "Values", H5T_NATIVE_INT, {3}, ints);
  int count = 0;
  float values[3] = {};
  double times[1] = {};
  EXPECT_EQ(xfGetDatasetNumTimes(dset, &count), XF_DATASET_FAILURE);
  EXPECT_EQ(xfGetDatasetTimes(dset, 1, times), XF_DATASET_FAILURE);
  EXPECT_EQ(xfGetDatasetNumVals(dset, &count), XF_DATASET_FAILURE);
  EXPECT_EQ(xfReadScalarValuesTimestep(dset, 1, 3, values), XF_DATASET_FAILURE);
  EXPECT_EQ(xfReadScalarValuesAtIndex(dset, 1, 1, 1, values), XF_DATASET_FAILURE);
  EXPECT_EQ(xfWriteScalarTimestep(dset, 0.0, 3, values), XF_DATASET_FAILURE);
  EXPECT_FALSE(qorf::detail::DatasetExists(dset, "Times"));
  H5Gclose(dset);
}

TEST_F(DatasetReadTest, LongTimeUnitsAreRefused) {
  hid_t dset = -1;
  ASSERT_GT(xfCreateScalarDataset(file_, "S", "m", "Twenty-six characters long", -1, &dset), 0);
  char units[64] = {};
  EXPECT_EQ(xfGetDatasetTimeUnits(dset, units), XF_DATASET_FAILURE);
  H5Gclose(dset);
}

}  // namespace
