#include "qorf/lib/detail/QorfDirectChunk.h"

#include <gtest/gtest.h>
#include <hdf5.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "qorf/lib/QorfDatasetRead.h"
#include "qorf/lib/QorfDatasets.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/detail/QorfDsetTestSupport.h"

namespace {

using qorf::testing::Capture;
using qorf::testing::Dims;
using qorf::testing::DsetFileTest;

using DirectChunkFileTest = DsetFileTest;

// Smooth values with runs and noise: matches both inside and across piece cuts.
std::vector<float> Field(std::size_t count, int seed) {
  std::vector<float> out(count);
  unsigned state = 977u * static_cast<unsigned>(seed) + 1u;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    out[i] = (i / 64) % 3 == 0 ? 1.5f
                               : static_cast<float>(std::sin(i * 1e-3 + seed) +
                                                    1e-3 * static_cast<double>(state >> 20));
  }
  return out;
}

std::vector<unsigned char> Inflate(const std::vector<unsigned char>& stream, std::size_t size) {
  std::vector<unsigned char> out(size + 1);
  uLongf length = static_cast<uLongf>(out.size());
  const int result =
      uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size()));
  if (result != Z_OK) return {};
  out.resize(length);
  return out;
}

struct DeflateCase {
  const char* name;
  std::size_t bytes;
  int level;
  int pieces;
};

void PrintTo(const DeflateCase& r, std::ostream* os) { *os << r.name; }

class DeflateChunkTest : public ::testing::TestWithParam<DeflateCase> {};

TEST_P(DeflateChunkTest, PiecesJoinIntoOneZlibStream) {
  const DeflateCase& c = GetParam();
  const std::vector<float> field = Field(c.bytes / sizeof(float) + 1, 3);
  const auto* data = reinterpret_cast<const unsigned char*>(field.data());
  std::vector<unsigned char> stream;
  ASSERT_EQ(xfpDeflateChunkInPieces(data, c.bytes, c.level, c.pieces, &stream), 1);
  const std::vector<unsigned char> back = Inflate(stream, c.bytes);
  ASSERT_EQ(back.size(), c.bytes);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), data));
  if (c.pieces == 1) {
    // One piece is the very stream HDF5's own filter writes.
    std::vector<unsigned char> reference(compressBound(static_cast<uLong>(c.bytes)));
    uLongf length = static_cast<uLongf>(reference.size());
    ASSERT_EQ(compress2(reference.data(), &length, data, static_cast<uLong>(c.bytes), c.level),
              Z_OK);
    reference.resize(length);
    EXPECT_EQ(stream, reference);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeflateChunkTest,
                         ::testing::Values(DeflateCase{"OnePiece", 400000, 1, 1},
                                           DeflateCase{"SevenUnevenPieces", 1000003, 1, 7},
                                           DeflateCase{"TwoPiecesLevel9", 300000, 9, 2},
                                           DeflateCase{"StoredLevel0", 200000, 0, 3},
                                           DeflateCase{"MorePiecesThanBytes", 3, 1, 5},
                                           DeflateCase{"Empty", 0, 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every worker the pieces call for takes part: the step is shared by all processors, not
// by some of them while the others wait.
TEST(DeflateChunkWorkers, EveryWorkerTakesPart) {
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (const unsigned pieces : {threads, 2 * threads, threads + 1}) {
    SCOPED_TRACE(pieces);
    const std::vector<float> field = Field(pieces * 16384, 7);
    std::vector<unsigned char> stream;
    ASSERT_EQ(xfpDeflateChunkInPieces(field.data(), field.size() * sizeof(float), 1,
                                      static_cast<int>(pieces), &stream),
              1);
    EXPECT_EQ(qorf::detail::LastDeflateWorkers(), static_cast<int>(std::min(pieces, threads)));
    EXPECT_EQ(Inflate(stream, field.size() * sizeof(float)).size(), field.size() * sizeof(float));
  }
  std::vector<unsigned char> stream;
  const float one[2] = {1, 2};
  ASSERT_EQ(xfpDeflateChunkInPieces(one, sizeof one, 1, 1, &stream), 1);
  EXPECT_EQ(qorf::detail::LastDeflateWorkers(), 0);
}

TEST(DeflateChunkErrors, BadLevelPiecesOrBuffer) {
  const float data[4] = {1, 2, 3, 4};
  std::vector<unsigned char> out;
  EXPECT_EQ(xfpDeflateChunkInPieces(data, sizeof data, 10, 1, &out), XF_FAILURE);
  EXPECT_EQ(xfpDeflateChunkInPieces(data, sizeof data, -1, 1, &out), XF_FAILURE);
  EXPECT_EQ(xfpDeflateChunkInPieces(data, sizeof data, 1, 0, &out), XF_FAILURE);
  EXPECT_EQ(xfpDeflateChunkInPieces(nullptr, sizeof data, 1, 1, &out), XF_FAILURE);
  EXPECT_EQ(xfpDeflateChunk(data, sizeof data, 1, nullptr), XF_FAILURE);
}

// A chunk joined from several pieces, stored directly, is read by HDF5's own filter.
TEST_F(DirectChunkFileTest, JoinedStreamIsReadByHdf5sDeflateFilter) {
  const hsize_t n = 250000;
  const std::vector<float> values = Field(n, 5);
  const hsize_t dims[2] = {1, n};
  hid_t space = H5Screate_simple(2, dims, nullptr);
  hid_t plist = H5Pcreate(H5P_DATASET_CREATE);
  H5Pset_chunk(plist, 2, dims);
  H5Pset_deflate(plist, 1);
  hid_t dset = H5Dcreate2(file_, "V", H5T_NATIVE_FLOAT, space, H5P_DEFAULT, plist, H5P_DEFAULT);
  ASSERT_GE(dset, 0);
  std::vector<unsigned char> stream;
  ASSERT_EQ(xfpDeflateChunkInPieces(values.data(), n * sizeof(float), 1, 6, &stream), 1);
  const hsize_t offset[2] = {0, 0};
  ASSERT_GE(H5Dwrite_chunk(dset, H5P_DEFAULT, 0, offset, stream.size(), stream.data()), 0);
  H5Dclose(dset);
  H5Pclose(plist);
  H5Sclose(space);
  Reopen(true);

  dset = H5Dopen2(file_, "V", H5P_DEFAULT);
  std::vector<float> back(n);
  ASSERT_GE(H5Dread(dset, H5T_NATIVE_FLOAT, H5S_ALL, H5S_ALL, H5P_DEFAULT, back.data()), 0);
  H5Dclose(dset);
  EXPECT_EQ(back, values);
}

struct StepCase {
  const char* name;
  int components;  // 0: scalar
  int values;
};

void PrintTo(const StepCase& r, std::ostream* os) { *os << r.name; }

class WholeChunkStepTest : public DsetFileTest, public ::testing::WithParamInterface<StepCase> {
 protected:
  hid_t Create(int compression, const char* name = "D") {
    hid_t dset = -1;
    const hid_t created =
        GetParam().components == 0
            ? xfCreateScalarDataset(file_, name, "m", "Seconds", compression, &dset)
            : xfCreateVectorDataset(file_, name, "m/s", "Seconds", compression, &dset);
    EXPECT_GE(created, 0);
    return dset;
  }
  int Write(hid_t dset, double time, const std::vector<float>& data) {
    const StepCase& c = GetParam();
    return c.components == 0
               ? xfWriteScalarTimestep(dset, time, c.values, data.data())
               : xfWriteVectorTimestep(dset, time, c.values, c.components, data.data());
  }
  std::size_t Size() const {
    return static_cast<std::size_t>(GetParam().values) * std::max(1, GetParam().components);
  }
};

TEST_P(WholeChunkStepTest, StepsReadBackThroughHdf5AndOurReaders) {
  const StepCase& c = GetParam();
  hid_t dset = Create(1);
  const std::vector<std::vector<float>> steps = {Field(Size(), 1), Field(Size(), 2),
                                                 Field(Size(), 3)};
  // Success reads 0, as it does for uncompressed steps.
  for (std::size_t s = 0; s < steps.size(); ++s) ASSERT_EQ(Write(dset, 10.0 * s, steps[s]), 0);
  H5Gclose(dset);
  Reopen(true);
  dset = H5Gopen2(file_, "D", H5P_DEFAULT);
  hid_t values = H5Dopen2(dset, "Values", H5P_DEFAULT);

  // Stored whole with the filter applied (mask 0), as HDF5's deflate filter stores it.
  uint32_t mask = 99;
  const hsize_t offset[3] = {1, 0, 0};
  hsize_t stored = 0;
  ASSERT_GE(H5Dget_chunk_storage_size(values, offset, &stored), 0);
  std::vector<unsigned char> raw(stored);
  ASSERT_GE(H5Dread_chunk(values, H5P_DEFAULT, offset, &mask, raw.data()), 0);
  EXPECT_EQ(mask, 0u);
  const std::vector<unsigned char> inflated = Inflate(raw, Size() * sizeof(float));
  ASSERT_EQ(inflated.size(), Size() * sizeof(float));
  EXPECT_EQ(std::memcmp(inflated.data(), steps[1].data(), inflated.size()), 0);

  std::vector<float> all(steps.size() * Size());
  ASSERT_GE(H5Dread(values, H5T_NATIVE_FLOAT, H5S_ALL, H5S_ALL, H5P_DEFAULT, all.data()), 0);
  H5Dclose(values);
  for (std::size_t s = 0; s < steps.size(); ++s) {
    EXPECT_TRUE(std::equal(steps[s].begin(), steps[s].end(), all.begin() + s * Size())) << s;
    std::vector<float> back(Size());
    const int status =
        c.components == 0
            ? xfReadScalarValuesTimestep(dset, static_cast<int>(s) + 1, c.values, back.data())
            : xfReadVectorValuesTimestep(dset, static_cast<int>(s) + 1, c.values, c.components,
                                         back.data());
    ASSERT_GE(status, 0);
    EXPECT_EQ(back, steps[s]) << s;
  }
  H5Gclose(dset);

  if (std::system("command -v h5dump > /dev/null 2>&1") != 0) GTEST_SKIP() << "h5dump missing";
  std::string dump;
  ASSERT_TRUE(Capture("h5dump -H -p -d /D/Values '" + path_ + "'", &dump)) << dump;
  EXPECT_NE(dump.find("DEFLATE { LEVEL 1 }"), std::string::npos) << dump;
}

TEST_P(WholeChunkStepTest, FailedChunkWriteLeavesEveryArrayAsItWas) {
  // Deflated and uncompressed steps both go through the direct chunk write.
  for (const int compression : {1, -1}) {
    SCOPED_TRACE(compression);
    hid_t dset = Create(compression, compression < 0 ? "Raw" : "Deflated");
    ASSERT_GE(Write(dset, 0.0, Field(Size(), 1)), 0);
    ASSERT_GE(Write(dset, 1.0, Field(Size(), 2)), 0);
    std::vector<std::vector<hsize_t>> before;
    for (const char* name : {"Times", "Values", "Mins", "Maxs"}) {
      before.push_back(Dims(dset, name));
    }

    qorf::detail::SetDirectChunkWriteFault(true);
    const int failed = Write(dset, 2.0, Field(Size(), 3));
    qorf::detail::SetDirectChunkWriteFault(false);
    EXPECT_EQ(failed, XF_DATASET_FAILURE);
    std::size_t i = 0;
    for (const char* name : {"Times", "Values", "Mins", "Maxs"}) {
      EXPECT_EQ(Dims(dset, name), before[i++]) << name;
    }
    int numTimes = 0;
    ASSERT_EQ(xfGetDatasetNumTimes(dset, &numTimes), 1);
    EXPECT_EQ(numTimes, 2);

    // The next step takes the place of the failed one.
    const std::vector<float> third = Field(Size(), 4);
    ASSERT_GE(Write(dset, 3.0, third), 0);
    ASSERT_EQ(xfGetDatasetNumTimes(dset, &numTimes), 1);
    EXPECT_EQ(numTimes, 3);
    double times[3] = {0, 0, 0};
    ASSERT_GE(xfGetDatasetTimes(dset, 3, times), 0);
    EXPECT_EQ(times[2], 3.0);
    std::vector<float> back(Size());
    const StepCase& c = GetParam();
    ASSERT_GE(c.components == 0
                  ? xfReadScalarValuesTimestep(dset, 3, c.values, back.data())
                  : xfReadVectorValuesTimestep(dset, 3, c.values, c.components, back.data()),
              0);
    EXPECT_EQ(back, third);
    H5Gclose(dset);
  }
}

// An uncompressed step that is one chunk is written whole from the caller's buffer: the
// stored chunk holds its bytes as they are, and every reader reads them back.
TEST_P(WholeChunkStepTest, UncompressedStepIsStoredAsGiven) {
  const StepCase& c = GetParam();
  hid_t dset = Create(-1);
  const std::vector<std::vector<float>> steps = {Field(Size(), 1), Field(Size(), 2),
                                                 Field(Size(), 3)};
  for (std::size_t s = 0; s < steps.size(); ++s) ASSERT_EQ(Write(dset, 10.0 * s, steps[s]), 0);
  H5Gclose(dset);
  Reopen(true);
  dset = H5Gopen2(file_, "D", H5P_DEFAULT);
  hid_t values = H5Dopen2(dset, "Values", H5P_DEFAULT);
  hid_t dcpl = H5Dget_create_plist(values);
  EXPECT_EQ(H5Pget_nfilters(dcpl), 0);
  H5Pclose(dcpl);

  uint32_t mask = 99;
  const hsize_t offset[3] = {1, 0, 0};
  hsize_t stored = 0;
  ASSERT_GE(H5Dget_chunk_storage_size(values, offset, &stored), 0);
  ASSERT_EQ(stored, Size() * sizeof(float));
  std::vector<float> raw(Size());
  ASSERT_GE(H5Dread_chunk(values, H5P_DEFAULT, offset, &mask, raw.data()), 0);
  EXPECT_EQ(mask, 0u);
  EXPECT_EQ(raw, steps[1]);

  std::vector<float> all(steps.size() * Size());
  ASSERT_GE(H5Dread(values, H5T_NATIVE_FLOAT, H5S_ALL, H5S_ALL, H5P_DEFAULT, all.data()), 0);
  H5Dclose(values);
  for (std::size_t s = 0; s < steps.size(); ++s) {
    EXPECT_TRUE(std::equal(steps[s].begin(), steps[s].end(), all.begin() + s * Size())) << s;
    std::vector<float> back(Size());
    const int status =
        c.components == 0
            ? xfReadScalarValuesTimestep(dset, static_cast<int>(s) + 1, c.values, back.data())
            : xfReadVectorValuesTimestep(dset, static_cast<int>(s) + 1, c.values, c.components,
                                         back.data());
    ASSERT_GE(status, 0);
    EXPECT_EQ(back, steps[s]) << s;
  }
  H5Gclose(dset);
}

TEST_P(WholeChunkStepTest, OtherLayoutsAreLeftToTheChunkedWrite) {
  const StepCase& c = GetParam();
  const std::vector<float> data = Field(Size(), 1);
  const int rank = c.components == 0 ? 2 : 3;
  const hsize_t shape[2] = {static_cast<hsize_t>(c.values), static_cast<hsize_t>(c.components)};
  // Deflated or uncompressed: a missing row, another width and a missing array are not
  // written directly; the row of a one-chunk step is.
  for (const int compression : {1, -1}) {
    SCOPED_TRACE(compression);
    hid_t dset = Create(compression, compression < 0 ? "Raw" : "Deflated");
    ASSERT_GE(Write(dset, 0.0, data), 0);
    EXPECT_EQ(xfpWriteRowAsWholeChunk(dset, "Values", 1, rank, shape, data.data()), 0);
    const hsize_t wider[2] = {shape[0] + 1, shape[1]};
    EXPECT_EQ(xfpWriteRowAsWholeChunk(dset, "Values", 0, rank, wider, data.data()), 0);
    EXPECT_EQ(xfpWriteRowAsWholeChunk(dset, "Missing", 0, rank, shape, data.data()), 0);
    EXPECT_EQ(xfpWriteRowAsWholeChunk(dset, "Values", 0, rank, shape, data.data()), 1);
    H5Gclose(dset);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeChunkStepTest,
                         ::testing::Values(StepCase{"ScalarSmall", 0, 5},
                                           StepCase{"ScalarManyPieces", 0, 600000},
                                           StepCase{"VectorManyPieces", 2, 300000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored row that "NumTimes" no longer counts is overwritten whole; a copy of it that
// HDF5 holds in its chunk cache from an earlier read must not come back.
TEST_F(DirectChunkFileTest, OverwrittenRowIsNotReadFromAStaleCache) {
  for (const int compression : {1, -1}) {
    SCOPED_TRACE(compression);
    hid_t dset = -1;
    ASSERT_GE(xfCreateScalarDataset(file_, compression < 0 ? "Raw" : "Deflated", "m", "Seconds",
                                    compression, &dset),
              0);
    for (int s = 0; s < 3; ++s) {
      const float values[4] = {float(s), float(s) + 1, float(s) + 2, float(s) + 3};
      ASSERT_EQ(xfWriteScalarTimestep(dset, s, 4, values), 0);
    }
    float cached[4] = {0, 0, 0, 0};
    ASSERT_GE(xfReadScalarValuesTimestep(dset, 3, 4, cached), 0);
    EXPECT_EQ(cached[3], 5.0f);
    qorf::testing::SetNumTimes(dset, 2);
    const float fresh[4] = {-1, -2, -3, -4};
    ASSERT_EQ(xfWriteScalarTimestep(dset, 9.0, 4, fresh), 0);
    float back[4] = {0, 0, 0, 0};
    ASSERT_GE(xfReadScalarValuesTimestep(dset, 3, 4, back), 0);
    EXPECT_TRUE(std::equal(back, back + 4, fresh));
    H5Gclose(dset);
  }
}

TEST_F(DirectChunkFileTest, ExtendableCompressedStepsStillGoThroughTheFilter) {
  hid_t dset = -1;
  ASSERT_EQ(xfCreateScalarDatasetExtendable(file_, "E", "m", "Seconds", -9.0f, 1, &dset), 1);
  const std::vector<float> first = Field(120, 1);
  ASSERT_GE(xfWriteScalarTimestep(dset, 0.0, 120, first.data()), 0);
  // A row of three chunks of 50 values is never one whole chunk.
  const hsize_t width = 120;
  EXPECT_EQ(xfpWriteRowAsWholeChunk(dset, "Values", 0, 2, &width, first.data()), 0);
  ASSERT_GE(xfExtendScalarDataset(dset, 130), 0);
  std::vector<float> back(130);
  ASSERT_GE(xfReadScalarValuesTimestep(dset, 1, 130, back.data()), 0);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), back.begin()));
  EXPECT_EQ(back[125], -9.0f);
  H5Gclose(dset);
}

}  // namespace
