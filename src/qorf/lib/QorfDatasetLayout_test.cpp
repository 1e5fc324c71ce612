// The on-disk layout of dataset groups as an independent HDF5 tool reports it: groups,
// attribute and dataset types, shapes, chunking, compression and fill values.

#include <gtest/gtest.h>
#include <hdf5.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "qorf/lib/QorfDatasets.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/detail/QorfDsetTestSupport.h"

namespace {

using qorf::testing::Capture;
using qorf::testing::DsetFileTest;

// Drops the file name line and the storage sizes and addresses, which depend on the
// compressor and the allocator rather than on the layout.
std::string Normalise(const std::string& dump) {
  std::istringstream in(dump);
  std::string line;
  std::string out;
  bool first = true;
  while (std::getline(in, line)) {
    if (first) {
      first = false;
      if (line.rfind("HDF5 ", 0) == 0) continue;
    }
    const std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
    if (trimmed.rfind("SIZE ", 0) == 0 || trimmed.rfind("OFFSET ", 0) == 0) continue;
    out += line + "\n";
  }
  return out;
}

using DatasetLayoutTest = DsetFileTest;

TEST_F(DatasetLayoutTest, HeaderDumpMatchesTheFixture) {
  if (std::system("command -v h5dump > /dev/null 2>&1") != 0) GTEST_SKIP() << "h5dump missing";
  xfCloseFile(file_);
  file_ = -1;
  hid_t file = -1, folder = -1, dset = -1;
  ASSERT_EQ(xfSetupToWriteDatasets(path_.c_str(), "Mesh/Datasets", "",
                                   "0f8fad5b-d9cb-469f-a165-70867728950e", XF_DSET_OPTION_NEW_FILE,
                                   &file, &folder),
            1);
  const float scalar[3] = {1, 2, 3};
  const unsigned char active[2] = {1, 0};
  ASSERT_GT(xfCreateScalarDataset(folder, "Depth", "m", "Hours", 4, &dset), 0);
  ASSERT_GE(xfWriteScalarTimestep(dset, 0.0, 3, scalar), 0);
  ASSERT_GE(xfWriteActivityTimestep(dset, 2, active), 0);
  ASSERT_GE(xfWriteScalarTimestep(dset, 1.0, 3, scalar), 0);
  ASSERT_GE(xfWriteActivityTimestep(dset, 2, active), 0);
  ASSERT_GE(xfDatasetReftime(dset, 2451545.0), 0);
  ASSERT_GE(xfScalarDataLocation(dset, 0), 0);
  H5Gclose(dset);

  const float vector[4] = {1, 0, 0, 1};
  ASSERT_GT(xfCreateVectorDataset(folder, "Velocity", "m/s", "Seconds", -1, &dset), 0);
  ASSERT_GE(xfWriteVectorTimestep(dset, 0.0, 2, 2, vector), 0);
  ASSERT_GE(xfVectorsInLocalCoords(dset), 0);
  H5Gclose(dset);

  ASSERT_EQ(xfCreateScalarDatasetExtendable(folder, "Wse", "m", "Seconds", -999.0f, 1, &dset), 1);
  ASSERT_GE(xfWriteScalarTimestep(dset, 0.0, 3, scalar), 0);
  H5Gclose(dset);
  H5Gclose(folder);
  xfCloseFile(file);

  std::string dump;
  ASSERT_TRUE(Capture("h5dump -H -p '" + path_ + "'", &dump)) << dump;
  std::ifstream fixture(KYR_TEST_DATA_DIR "/qorf/datasets_layout.txt", std::ios::binary);
  ASSERT_TRUE(fixture.good());
  const std::string expected((std::istreambuf_iterator<char>(fixture)),
                             std::istreambuf_iterator<char>());
  const std::string produced = Normalise(dump);
  EXPECT_EQ(produced, expected) << "---- produced ----\n" << produced << "---- end ----";
}

}  // namespace
