// A writer process appending time steps is killed at random moments; every step whose write
// had returned success must read back exactly, the file must open, and the next writer must be
// able to go on appending.

#include <gtest/gtest.h>
#include <hdf5.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "qorf/lib/QorfDatasetRead.h"
#include "qorf/lib/QorfDatasets.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPortions.h"
#include "testing/TestScratch.h"

namespace qorf::killed_writer_test {

struct KillCase {
  const char* name;
  int compression;     // deflate level, -1 for none
  int components;      // 1: scalar dataset, else vector components
  bool closeEachStep;  // the writer closes and reopens the file around every step
  int values;          // values per step
  int trials;
};

// Rows print as their names in failure messages.
void PrintTo(const KillCase& k, std::ostream* os) { *os << k.name; }

constexpr int kStepsBefore = 3;  // written and closed before the killed writer starts
constexpr int kMaxSteps = 2000;  // the writer stops there if nobody kills it

// Values, time and range of step s are functions of s alone, so the reader knows them.
float Value(int step, int index, int component) {
  return static_cast<float>(step) * 0.5f + static_cast<float>(index % 977) * 0.25f +
         static_cast<float>(component) * 1000.0f;
}
double Time(int step) { return 3600.0 * step + 0.125; }

std::vector<float> StepValues(int step, int values, int components) {
  std::vector<float> out(static_cast<std::size_t>(values) * components);
  for (int i = 0; i < values; ++i) {
    for (int c = 0; c < components; ++c) {
      out[static_cast<std::size_t>(i) * components + c] = Value(step, i, c);
    }
  }
  return out;
}

int WriteStep(hid_t dset, const KillCase& k, int step) {
  const std::vector<float> values = StepValues(step, k.values, k.components);
  // Fixed ranges keep the check exact for vectors too.
  const float lo = -static_cast<float>(step);
  const float hi = static_cast<float>(step);
  if (k.components == 1) {
    return xfWriteScalarTimestepMinMax(dset, Time(step), k.values, values.data(), lo, hi);
  }
  return xfWriteVectorTimestepMinMax(dset, Time(step), k.values, k.components, values.data(), lo,
                                     hi);
}

bool OpenDataset(const std::string& path, bool readOnly, hid_t* file, hid_t* dset) {
  if (xfOpenFile(path.c_str(), file, readOnly) < 0) return false;
  if (xfOpenNamedGroup(*file, "D", dset) < 0) {
    xfCloseFile(*file);
    return false;
  }
  return true;
}

void CloseDataset(hid_t file, hid_t dset) {
  xfCloseNamedGroup(dset);
  xfCloseFile(file);
}

// The killed process: appends steps after the ones written before, reporting the number of
// each step whose write returned success through the pipe.
[[noreturn]] void RunWriter(const std::string& path, const KillCase& k, int pipeOut) {
  hid_t file = -1;
  hid_t dset = -1;
  if (!OpenDataset(path, false, &file, &dset)) _exit(2);
  for (int step = kStepsBefore + 1; step <= kMaxSteps; ++step) {
    if (WriteStep(dset, k, step) < 0) _exit(3);
    const std::int32_t acknowledged = step;
    if (write(pipeOut, &acknowledged, sizeof acknowledged) != sizeof acknowledged) _exit(4);
    if (k.closeEachStep) {
      CloseDataset(file, dset);
      if (!OpenDataset(path, false, &file, &dset)) _exit(5);
    }
  }
  CloseDataset(file, dset);
  _exit(0);
}

// Checks steps 1..a_Steps of the dataset against what the writer wrote; the dataset may hold
// a_Steps or a_Steps + 1 steps (the one being written when the writer was killed).
void ExpectSteps(const std::string& path, const KillCase& k, int a_Steps, int* a_Stored) {
  hid_t file = -1;
  hid_t dset = -1;
  ASSERT_TRUE(OpenDataset(path, true, &file, &dset)) << "the file no longer opens";
  int stored = -1;
  EXPECT_GE(xfGetDatasetNumTimes(dset, &stored), 0);
  EXPECT_GE(stored, a_Steps) << "acknowledged steps were lost";
  EXPECT_LE(stored, a_Steps + 1);
  *a_Stored = stored;
  if (stored >= a_Steps && a_Steps > 0) {
    // The acknowledged rows of each array (a torn step after them may make the arrays'
    // lengths differ).
    const hsize_t n = static_cast<hsize_t>(a_Steps);
    std::vector<double> times(a_Steps);
    std::vector<double> mins(a_Steps);
    std::vector<double> maxs(a_Steps);
    EXPECT_GE(xfpReadDset1DDoublePortion(dset, "Times", 0, n, times.data()), 0);
    EXPECT_GE(xfpReadDset1DDoublePortion(dset, "Mins", 0, n, mins.data()), 0);
    EXPECT_GE(xfpReadDset1DDoublePortion(dset, "Maxs", 0, n, maxs.data()), 0);
    std::vector<float> row(static_cast<std::size_t>(k.values) * k.components);
    for (int step = 1; step <= a_Steps; ++step) {
      EXPECT_EQ(times[step - 1], Time(step)) << "time of step " << step;
      EXPECT_EQ(mins[step - 1], -static_cast<double>(step)) << "minimum of step " << step;
      EXPECT_EQ(maxs[step - 1], static_cast<double>(step)) << "maximum of step " << step;
      const int status =
          k.components == 1
              ? xfReadScalarValuesTimestep(dset, step, k.values, row.data())
              : xfReadVectorValuesTimestep(dset, step, k.values, k.components, row.data());
      ASSERT_GE(status, 0) << "values of step " << step << " do not read";
      EXPECT_EQ(row, StepValues(step, k.values, k.components)) << "values of step " << step;
    }
  }
  CloseDataset(file, dset);
}

class KilledWriterTest : public ::testing::TestWithParam<KillCase> {
 protected:
  uvo::testing::ScratchFolder folder_;
};

TEST_P(KilledWriterTest, AcknowledgedStepsSurviveAndTheNextWriterAppends) {
  const KillCase& k = GetParam();
  // Seeded: a failing trial comes back on the next run.
  std::mt19937 random(20261217u + static_cast<unsigned>(k.compression + 7 * k.components) +
                      (k.closeEachStep ? 1000u : 0u));
  int trialsWithAcknowledgedSteps = 0;
  for (int trial = 0; trial < k.trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const std::string path = folder_ / ("t" + std::to_string(trial) + ".h5");
    {
      hid_t file = -1;
      hid_t dset = -1;
      ASSERT_GE(xfCreateFile(path.c_str(), &file, true), 0);
      const hid_t created =
          k.components == 1
              ? xfCreateScalarDataset(file, "D", "m", "Seconds", k.compression, &dset)
              : xfCreateVectorDataset(file, "D", "m/s", "Seconds", k.compression, &dset);
      ASSERT_GE(created, 0);
      for (int step = 1; step <= kStepsBefore; ++step) ASSERT_GE(WriteStep(dset, k, step), 0);
      CloseDataset(file, dset);
    }

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(path, k, fds[1]);
    }
    close(fds[1]);
    // Once the writer is appending, anywhere within the next few dozen steps.
    int acknowledged = kStepsBefore;
    std::int32_t step = 0;
    if (read(fds[0], &step, sizeof step) == sizeof step) acknowledged = step;
    std::uniform_int_distribution<long> delay(0, 60'000'000);
    const timespec pause{0, delay(random)};
    nanosleep(&pause, nullptr);
    kill(pid, SIGKILL);
    int waitStatus = 0;
    ASSERT_EQ(waitpid(pid, &waitStatus, 0), pid);
    // A writer that ended on its own before the kill failed to open or to write.
    if (WIFEXITED(waitStatus)) ADD_FAILURE() << "writer exited with " << WEXITSTATUS(waitStatus);
    while (read(fds[0], &step, sizeof step) == sizeof step) acknowledged = step;
    close(fds[0]);
    if (acknowledged > kStepsBefore + 1) ++trialsWithAcknowledgedSteps;

    int stored = 0;
    {
      SCOPED_TRACE("after the kill, " + std::to_string(acknowledged) + " steps acknowledged");
      ExpectSteps(path, k, acknowledged, &stored);
    }
    if (::testing::Test::HasFailure()) return;
    // The step being written when the writer was killed may be in the file as well (complete
    // but not yet acknowledged; a torn one is not counted). The next writer goes on after what
    // the file holds.
    hid_t file = -1;
    hid_t dset = -1;
    ASSERT_TRUE(OpenDataset(path, false, &file, &dset));
    int next = 0;
    ASSERT_GE(xfGetDatasetNumTimes(dset, &next), 0);
    ++next;
    const int appended = WriteStep(dset, k, next);
    CloseDataset(file, dset);
    EXPECT_GE(appended, 0) << "the next writer cannot append";
    SCOPED_TRACE("after the next writer's step " + std::to_string(next));
    ExpectSteps(path, k, next, &stored);
    if (::testing::Test::HasFailure()) return;
  }
  // Kills that all land in the first append would test little of the appends that follow.
  EXPECT_GT(trialsWithAcknowledgedSteps, k.trials / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Appends, KilledWriterTest,
    ::testing::Values(KillCase{"ScalarDeflatedKeptOpen", 1, 1, false, 20000, 12},
                      KillCase{"ScalarPlainKeptOpen", -1, 1, false, 20000, 8},
                      KillCase{"VectorDeflatedKeptOpen", 1, 2, false, 10000, 8},
                      KillCase{"ScalarDeflatedReopened", 1, 1, true, 20000, 12},
                      KillCase{"VectorPlainReopened", -1, 2, true, 10000, 6}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// The state a kill inside a flush can leave, made on purpose: the superblock's end of allocated
// space (written first) short of the last step's chunk, which the chunk index (written later)
// already points at and whose bytes are in the file. The next writer must append and every step
// must read back; a reader that has the file to itself takes the tail in as well.
struct TornCase {
  const char* name;
  int compression;
  bool readerFirst;  // a reader opens the file before the next writer does
};

void PrintTo(const TornCase& t, std::ostream* os) { *os << t.name; }

class TornTailTest : public ::testing::TestWithParam<TornCase> {
 protected:
  uvo::testing::ScratchFolder folder_;
};

// Reads step a_Row (0-based) of "D/Values" through plain HDF5: false when it does not read.
bool PlainReadsRow(const std::string& path, hsize_t a_Row, int values) {
  bool ok = false;
  H5E_BEGIN_TRY {
    const hid_t file = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
    const hid_t dset = file >= 0 ? H5Dopen2(file, "D/Values", H5P_DEFAULT) : -1;
    const hid_t space = dset >= 0 ? H5Dget_space(dset) : -1;
    const hsize_t start[2] = {a_Row, 0};
    const hsize_t count[2] = {1, static_cast<hsize_t>(values)};
    const hid_t mem = H5Screate_simple(2, count, nullptr);
    std::vector<float> row(static_cast<std::size_t>(values));
    ok = space >= 0 &&
         H5Sselect_hyperslab(space, H5S_SELECT_SET, start, nullptr, count, nullptr) >= 0 &&
         H5Dread(dset, H5T_NATIVE_FLOAT, mem, space, H5P_DEFAULT, row.data()) >= 0;
    H5Sclose(mem);
    if (space >= 0) H5Sclose(space);
    if (dset >= 0) H5Dclose(dset);
    if (file >= 0) H5Fclose(file);
  }
  H5E_END_TRY;
  return ok;
}

TEST_P(TornTailTest, TheNextWriterAppendsAndEveryStepReads) {
  const TornCase& t = GetParam();
  const KillCase k{t.name, t.compression, 1, false, 5000, 1};
  const std::string path = folder_ / "torn.h5";
  constexpr int kSteps = 4;
  {
    hid_t file = -1;
    hid_t dset = -1;
    ASSERT_GE(xfCreateFile(path.c_str(), &file, true), 0);
    ASSERT_GE(xfCreateScalarDataset(file, "D", "m", "Seconds", k.compression, &dset), 0);
    for (int step = 1; step <= kSteps; ++step) ASSERT_GE(WriteStep(dset, k, step), 0);
    CloseDataset(file, dset);
  }
  // Where the last step's chunk is, and the end of allocated space the superblock records.
  haddr_t chunk = HADDR_UNDEF;
  haddr_t eoa = 0;
  {
    const hid_t file = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
    ASSERT_GE(file, 0);
    const hid_t dset = H5Dopen2(file, "D/Values", H5P_DEFAULT);
    const hsize_t offset[2] = {kSteps - 1, 0};
    unsigned mask = 0;
    hsize_t size = 0;
    EXPECT_GE(H5Dget_chunk_info_by_coord(dset, offset, &mask, &chunk, &size), 0);
    EXPECT_GE(H5Fget_eoa(file, &eoa), 0);
    H5Dclose(dset);
    H5Fclose(file);
  }
  ASSERT_NE(chunk, HADDR_UNDEF);
  ASSERT_LT(chunk, eoa);
  {
    // Version 0 superblock: the end-of-file address is the little-endian 8 bytes at 40.
    std::fstream io(path, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char stored[8] = {};
    io.seekg(40);
    io.read(reinterpret_cast<char*>(stored), 8);
    haddr_t recorded = 0;
    for (int i = 7; i >= 0; --i) recorded = (recorded << 8) | stored[i];
    ASSERT_EQ(recorded, eoa) << "not the superblock layout this test knows";
    for (int i = 0; i < 8; ++i) stored[i] = static_cast<unsigned char>(chunk >> (8 * i));
    io.seekp(40);
    io.write(reinterpret_cast<const char*>(stored), 8);
  }
  ASSERT_FALSE(PlainReadsRow(path, kSteps - 1, k.values)) << "the tail was not torn";
  ASSERT_TRUE(PlainReadsRow(path, 0, k.values));

  int stored = 0;
  if (t.readerFirst) {
    ExpectSteps(path, k, kSteps, &stored);
    EXPECT_EQ(stored, kSteps);
  }
  {
    hid_t file = -1;
    hid_t dset = -1;
    ASSERT_TRUE(OpenDataset(path, false, &file, &dset));
    EXPECT_GE(WriteStep(dset, k, kSteps + 1), 0) << "the next writer cannot append";
    CloseDataset(file, dset);
  }
  ExpectSteps(path, k, kSteps + 1, &stored);
  EXPECT_EQ(stored, kSteps + 1);
  // Any HDF5 reader reads the repaired file.
  for (int step = 1; step <= kSteps + 1; ++step) {
    EXPECT_TRUE(PlainReadsRow(path, static_cast<hsize_t>(step - 1), k.values)) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Torn, TornTailTest,
                         ::testing::Values(TornCase{"DeflatedWriterFirst", 1, false},
                                           TornCase{"DeflatedReaderFirst", 1, true},
                                           TornCase{"PlainWriterFirst", -1, false},
                                           TornCase{"PlainReaderFirst", -1, true}),
                         [](const ::testing::TestParamInfo<TornCase>& info) {
                           return std::string(info.param.name);
                         });

// The other state such a kill can leave: a step that only some of the per-step arrays hold
// (they are written in the order Values, Times, Mins, Maxs). Readers count
// only the complete steps, and the next writer writes over the torn one.
struct TornStepCase {
  const char* name;
  std::vector<const char*> grown;  // the arrays that hold the torn step
  // A grown array whose row never reached the disk: its size counts the step, its chunk
  // index holds nothing for it (nullptr: every grown row was written).
  const char* unwritten = nullptr;
};

void PrintTo(const TornStepCase& t, std::ostream* os) { *os << t.name; }

class TornStepTest : public ::testing::TestWithParam<TornStepCase> {
 protected:
  uvo::testing::ScratchFolder folder_;
};

TEST_P(TornStepTest, ReadersSkipItAndTheNextWriterWritesOverIt) {
  const KillCase k{GetParam().name, 1, 1, false, 300, 1};
  const std::string path = folder_ / "torn.h5";
  constexpr int kSteps = 3;
  {
    hid_t file = -1;
    hid_t dset = -1;
    ASSERT_GE(xfCreateFile(path.c_str(), &file, true), 0);
    ASSERT_GE(xfCreateScalarDataset(file, "D", "m", "Seconds", k.compression, &dset), 0);
    for (int step = 1; step <= kSteps; ++step) ASSERT_GE(WriteStep(dset, k, step), 0);
    CloseDataset(file, dset);
  }
  {
    // The torn step: the grown arrays one row longer with other contents, and "NumTimes"
    // counting it where the group keeps one.
    const hid_t file = H5Fopen(path.c_str(), H5F_ACC_RDWR, H5P_DEFAULT);
    ASSERT_GE(file, 0);
    const hid_t group = H5Gopen2(file, "D", H5P_DEFAULT);
    if (H5Aexists(group, "NumTimes") > 0) {
      const hid_t attr = H5Aopen(group, "NumTimes", H5P_DEFAULT);
      const int numTimes = kSteps + 1;
      EXPECT_GE(H5Awrite(attr, H5T_NATIVE_INT, &numTimes), 0);
      H5Aclose(attr);
    }
    for (const char* name : GetParam().grown) {
      const hid_t dset = H5Dopen2(group, name, H5P_DEFAULT);
      const hid_t space = H5Dget_space(dset);
      hsize_t dims[2] = {0, 0};
      const int rank = H5Sget_simple_extent_dims(space, dims, nullptr);
      H5Sclose(space);
      dims[0] = kSteps + 1;
      EXPECT_GE(H5Dset_extent(dset, dims), 0);
      if (GetParam().unwritten && std::strcmp(name, GetParam().unwritten) == 0) {
        H5Dclose(dset);
        continue;
      }
      const hid_t grown = H5Dget_space(dset);
      hsize_t start[2] = {kSteps, 0};
      hsize_t count[2] = {1, rank == 2 ? dims[1] : 1};
      H5Sselect_hyperslab(grown, H5S_SELECT_SET, start, nullptr, count, nullptr);
      const hid_t mem = H5Screate_simple(rank, count, nullptr);
      const std::vector<double> junk(static_cast<std::size_t>(count[1]), -777.0);
      EXPECT_GE(H5Dwrite(dset, H5T_NATIVE_DOUBLE, mem, grown, H5P_DEFAULT, junk.data()), 0);
      H5Sclose(mem);
      H5Sclose(grown);
      H5Dclose(dset);
    }
    H5Gclose(group);
    H5Fclose(file);
  }
  int stored = 0;
  ExpectSteps(path, k, kSteps, &stored);
  EXPECT_EQ(stored, kSteps) << "the torn step is counted";
  {
    hid_t file = -1;
    hid_t dset = -1;
    ASSERT_TRUE(OpenDataset(path, false, &file, &dset));
    EXPECT_GE(WriteStep(dset, k, kSteps + 1), 0) << "the next writer cannot append";
    CloseDataset(file, dset);
  }
  ExpectSteps(path, k, kSteps + 1, &stored);
  EXPECT_EQ(stored, kSteps + 1);
}

INSTANTIATE_TEST_SUITE_P(Torn, TornStepTest,
                         ::testing::Values(TornStepCase{"Values", {"Values"}},
                                           TornStepCase{"ValuesAndTimes", {"Values", "Times"}},
                                           TornStepCase{"AllButMaxs", {"Values", "Times", "Mins"}},
                                           TornStepCase{"AllSizedValuesNeverStored",
                                                        {"Values", "Times", "Mins", "Maxs"},
                                                        "Values"}),
                         [](const ::testing::TestParamInfo<TornStepCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace qorf::killed_writer_test
