#include "qorf/dset/FunctionRec.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/TempFileName.h"
#include "core/files/TempFolder.h"
#include "core/files/TempFolderState.h"
#include "qorf/Services.h"
#include "qorf/lib/QorfDatasets.h"
#include "qorf/lib/QorfFiles.h"
#include "testing/TestScratch.h"

namespace fs = std::filesystem;
namespace pt = boost::posix_time;

namespace {

// A scratch folder as TEMP and as the settings folder, so the program
// temporary folder lies inside it.
class FunctionRecTest : public ::testing::Test {
 protected:
  void SetUp() override { uvo::detail::ResetTempFolderState(); }
  void TearDown() override { uvo::detail::ResetTempFolderState(); }

  // A scalar dataset "Depth" of two values over three steps (values s*10 + i,
  // the second value inactive at step 1) in a new QORF file.
  std::string WriteQorf() {
    const std::string path = scratch_ + "/values.h5";
    hid_t file = -1;
    hid_t dset = -1;
    EXPECT_GE(xfCreateFile(path.c_str(), &file, true), 0);
    EXPECT_GT(xfCreateScalarDataset(file, "Depth", "m", "Hours", -1, &dset), 0);
    for (int s = 0; s < 3; ++s) {
      const float values[] = {10.0f * s, 10.0f * s + 1};
      const unsigned char active[] = {1, static_cast<unsigned char>(s == 1 ? 0 : 1)};
      EXPECT_GE(xfWriteScalarTimestep(dset, s, 2, values), 0);
      EXPECT_GE(xfWriteActivityTimestep(dset, 2, active), 0);
    }
    xfCloseNamedGroup(dset);
    xfCloseFile(file);
    return path;
  }

  uvo::testing::ScratchFolder folder_;
  const std::string scratch_ = folder_.Path().substr(0, folder_.Path().find_last_not_of('/') + 1);
  uvo::testing::EnvGuard temp_{"TEMP", scratch_.c_str()};
  uvo::testing::EnvGuard config_{"KYR_CONFIG_DIR", scratch_.c_str()};
};

TEST_F(FunctionRecTest, NewFunctionMakesEmptyTemporarySideFile) {
  FunctionList list;
  functionrec* scalar = fnNewFunction(&list, 0, 0, kSolutionTypeQorf);
  functionrec* vector = fnNewFunction(&list, 1, 0, 0);
  ASSERT_NE(scalar, nullptr);
  ASSERT_NE(vector, nullptr);
  EXPECT_EQ(scalar->GetName(), "new dataset");
  EXPECT_EQ(vector->kind, 1);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.first, scalar);
  EXPECT_EQ(scalar->next, vector);

  EXPECT_EQ(fs::path(scalar->sideFile).extension(), ".h5");
  EXPECT_EQ(fs::path(vector->sideFile).extension(), ".tmp");
  EXPECT_NE(scalar->sideFile, vector->sideFile) << "each dataset has its own file";
  EXPECT_TRUE(fs::exists(scalar->sideFile));
  EXPECT_EQ(fs::file_size(scalar->sideFile), 0u);
  EXPECT_TRUE(gnIsInTempFolder(scalar->sideFile));

  // Removal deletes a "tmp" side file but keeps a QORF one.
  const std::string h5 = scalar->sideFile;
  const std::string tmp = vector->sideFile;
  list.active = vector;
  dsRemoveDatasetFromList(&list, &vector, true);
  EXPECT_EQ(vector, nullptr);
  EXPECT_FALSE(fs::exists(tmp));
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.active, scalar) << "the first dataset becomes active";
  dsRemoveDatasetFromList(&list, &scalar, true);
  EXPECT_TRUE(fs::exists(h5));
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.count, 0);
}

TEST_F(FunctionRecTest, TempFileNamesAreFreshGuids) {
  const std::string a = gnTempFileName("h5", scratch_);
  const std::string b = gnTempFileName("h5", scratch_ + "/");
  EXPECT_NE(a, b);
  EXPECT_EQ(fs::path(a).parent_path(), fs::path(scratch_));
  EXPECT_EQ(fs::path(a).stem().string().size(), 36u);
  EXPECT_FALSE(fs::exists(a)) << "the name only";
}

TEST_F(FunctionRecTest, SetFileReplacesAndDeletesOldSideFile) {
  functionrec f;
  f.sideFile = scratch_ + "/old.tmp";
  std::ofstream(f.sideFile) << "x";
  SetFile(f, f.sideFile);
  EXPECT_TRUE(fs::exists(f.sideFile)) << "the same path keeps the file";
  const std::string old = f.sideFile;
  SetFile(f, scratch_ + "/new.tmp");
  EXPECT_FALSE(fs::exists(old));
  EXPECT_EQ(f.sideFile, scratch_ + "/new.tmp");
}

TEST_F(FunctionRecTest, SortSetNullAndRange) {
  functionrec f;
  for (int h : {5, 1, 3}) {
    DatasetTime* s = f.timeList.AppendNew();
    s->SetTime(pt::hours(h));
    s->SetMinMax(-h, h * 2);
  }
  dsSortTimeSteps(f);
  std::vector<pt::time_duration> times;
  f.timeList.GetTimes(times);
  EXPECT_EQ(times, (std::vector<pt::time_duration>{pt::hours(1), pt::hours(3), pt::hours(5)}));
  EXPECT_EQ(f.GetNumTimes(), 3);
  double lo = 1;
  double hi = 1;
  dsGetDatasetRange(f, lo, hi);
  EXPECT_EQ(lo, -5.0);
  EXPECT_EQ(hi, 10.0);
  functionrec empty;
  dsGetDatasetRange(empty, lo, hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 0.0);

  dsSetNullValue(f, -999.0f);
  EXPECT_TRUE(f.HasNullValue());
  EXPECT_EQ(f.NullValue(), -999.0f);
}

TEST_F(FunctionRecTest, SourceFileAndRenameHook) {
  functionrec f;
  EXPECT_EQ(dsSetSourceFile(f, scratch_ + "/missing.dat", 1), 1);
  EXPECT_TRUE(f.sourceFile.empty());
  const std::string source = scratch_ + "/source.dat";
  std::ofstream(source) << "1";
  EXPECT_EQ(dsSetSourceFile(f, source, 1), 0);
  EXPECT_EQ(f.sourceFile, source);
  EXPECT_EQ(f.sourceFlag, 1);
  EXPECT_NE(f.sourceFileTime.find(" -- "), std::string::npos) << f.sourceFileTime;

  struct RecordingHandler final : qorf::DatasetRenamedHandler {
    void DatasetRenamed(functionrec& d) override { renamed = d.GetName(); }
    std::string renamed;
  } handler;
  {
    kyr::ScopedService<qorf::Services, qorf::DatasetRenamedHandler> use(&qorf::Services::renamed,
                                                                        handler);
    f.SetName("velocity");
  }
  EXPECT_EQ(handler.renamed, "velocity");
  f.SetName("depth");  // the handler is gone with its guard
  EXPECT_EQ(handler.renamed, "velocity");
  EXPECT_EQ(f.GetName(), "depth");
}

TEST_F(FunctionRecTest, ReadsValuesFromQorfSideFile) {
  functionrec f;
  f.solutionType = kSolutionTypeQorf;
  f.sideFile = WriteQorf();
  f.groupPath = "Depth";
  for (int s = 0; s < 3; ++s) f.timeList.AppendNew()->SetTime(pt::hours(s));

  std::vector<float> values;
  std::vector<unsigned char> active;
  ASSERT_TRUE(fnGetScalarDataFromAnyFile(&f, f.timeList.GetStep(1), 2, 2, values, active, false));
  EXPECT_EQ(values, (std::vector<float>{10.0f, 11.0f}));
  EXPECT_EQ(active, (std::vector<unsigned char>{1, 0}));
  ASSERT_TRUE(fnGetScalarDataFromAnyFile(&f, f.timeList.GetStep(2), 2, 0, values, active, false));
  EXPECT_EQ(values, (std::vector<float>{20.0f, 21.0f}));
  EXPECT_TRUE(active.empty());

  std::vector<std::vector<float>> rows;
  ASSERT_TRUE(f.GetScalarValues({1}, 0, 2, rows, 2, 0, false));
  EXPECT_EQ(rows, (std::vector<std::vector<float>>{{1.0f}, {11.0f}, {21.0f}}));

  // Failures: a step of another list, a bad index, a vector read of a scalar
  // dataset, a missing file.
  DatasetTimeList other;
  EXPECT_FALSE(fnGetScalarDataFromAnyFile(&f, other.AppendNew(), 2, 0, values, active, false));
  EXPECT_FALSE(f.GetScalarValues({-1}, 0, 0, rows, 2, 0, false));
  EXPECT_FALSE(f.GetScalarValues({0}, 1, 3, rows, 2, 0, false));
  EXPECT_FALSE(fnGetVectorDataFromAnyFile(&f, f.timeList.GetStep(0), 2, 0, values, active));
  EXPECT_FALSE(
      fnGetScalarDataFromAnyFile(nullptr, f.timeList.GetStep(0), 2, 0, values, active, false));
  f.sideFile = scratch_ + "/gone.h5";
  EXPECT_FALSE(fnGetScalarDataFromAnyFile(&f, f.timeList.GetStep(0), 2, 0, values, active, false));
  EXPECT_TRUE(values.empty());
}

}  // namespace
