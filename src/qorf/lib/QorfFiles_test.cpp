#include "qorf/lib/QorfFiles.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qorf/lib/QorfPrivate.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder per test, removed afterwards.
class QorfFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "kyr_qorf_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    ASSERT_NE(::mkdtemp(buffer.data()), nullptr);
    dir_ = buffer.data();
  }
  void TearDown() override {
    for (hid_t id : open_) {
      if (H5Iis_valid(id) > 0) H5Fclose(id);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (fs::path(dir_) / name).string(); }

  // A new QORF file on disk, closed when the test ends.
  hid_t NewFile(const std::string& name = "a.h5") {
    hid_t file = -1;
    EXPECT_GT(xfCreateFile(Path(name).c_str(), &file, false), 0);
    open_.push_back(file);
    return file;
  }
  hid_t Keep(hid_t file) {
    open_.push_back(file);
    return file;
  }
  static int OpenGroups(hid_t file) {
    return static_cast<int>(H5Fget_obj_count(file, H5F_OBJ_GROUP | H5F_OBJ_LOCAL));
  }

  std::string dir_;
  std::vector<hid_t> open_;
};

std::string GroupType(hid_t group) {
  char* type = xfpReadGroupType(group);
  std::string text = type ? type : "<none>";
  std::free(type);
  return text;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- Files ------------------------------------------------------------------

TEST_F(QorfFilesTest, CreatedFileCarriesRootMarkersAndReopens) {
  const std::string name = Path("markers.h5");
  hid_t file = -1;
  hid_t status = xfCreateFile(name.c_str(), &file, false);
  ASSERT_GT(status, 0);
  EXPECT_EQ(status, file);
  ASSERT_GE(xfCloseFile(file), 0);

  hid_t reopened = -1;
  ASSERT_GT(xfOpenFile(name.c_str(), &reopened, true), 0);
  Keep(reopened);
  char* type = nullptr;
  ASSERT_GE(xfpReadDsetString(reopened, "File Type", &type), 0);
  EXPECT_STREQ(type, "Qorf");
  std::free(type);

  // "File Type": fixed string of 5 bytes (with its null), dataspace {1}.
  hid_t dset = H5Dopen2(reopened, "File Type", H5P_DEFAULT);
  hid_t ftype = H5Dget_type(dset);
  EXPECT_EQ(H5Tget_class(ftype), H5T_STRING);
  EXPECT_EQ(H5Tget_size(ftype), 5u);
  EXPECT_EQ(H5Tget_strpad(ftype), H5T_STR_NULLTERM);
  H5Tclose(ftype);
  H5Dclose(dset);

  // "File Version": one contiguous 32-bit float, 99.99.
  dset = H5Dopen2(reopened, "File Version", H5P_DEFAULT);
  ftype = H5Dget_type(dset);
  EXPECT_EQ(H5Tget_class(ftype), H5T_FLOAT);
  EXPECT_EQ(H5Tget_size(ftype), 4u);
  hid_t dcpl = H5Dget_create_plist(dset);
  EXPECT_EQ(H5Pget_layout(dcpl), H5D_CONTIGUOUS);
  float version = 0.0f;
  H5Dread(dset, H5T_NATIVE_FLOAT, H5S_ALL, H5S_ALL, H5P_DEFAULT, &version);
  EXPECT_EQ(version, 99.99f);
  H5Pclose(dcpl);
  H5Tclose(ftype);
  H5Dclose(dset);

  // Read-only refuses writes; read-write takes them.
  hid_t group = 0;
  EXPECT_LT(xfCreateGenericGroup(reopened, "Folder", &group), 0);
  ASSERT_GE(xfCloseFile(reopened), 0);
  hid_t writable = -1;
  ASSERT_GT(xfOpenFile(name.c_str(), &writable, false), 0);
  Keep(writable);
  ASSERT_GT(xfCreateGenericGroup(writable, "Folder", &group), 0);
  H5Gclose(group);
}

TEST_F(QorfFilesTest, EveryTruncationOfAQorfFileIsRefused) {
  const std::string good = Path("good.h5");
  hid_t file = -1;
  ASSERT_GT(xfCreateFile(good.c_str(), &file, false), 0);
  hid_t mesh = xfpCreateTypedGroup(file, "Mesh", "MESH");
  const std::vector<double> values(3000, 2.5);
  ASSERT_GE(xfWriteDoubleArrayProperty(mesh, "z", 3000, values.data(), 1), 0);
  H5Gclose(mesh);
  ASSERT_GE(xfCloseFile(file), 0);
  const std::string bytes = ReadBytes(good);
  const std::string cut = Path("cut.h5");
  for (size_t size : {size_t{8}, size_t{100}, size_t{1000}, bytes.size() / 3, bytes.size() - 1}) {
    WriteBytes(cut, bytes.substr(0, size));
    hid_t id = 0;
    const hid_t status = xfOpenFile(cut.c_str(), &id, true);
    EXPECT_TRUE(status == XF_NOT_HDF5_FILE || status == XF_NOT_QORF_FILE)
        << size << " bytes: " << status;
    EXPECT_EQ(id, -1);
  }
}

TEST_F(QorfFilesTest, CreateHonoursOverwriteFlag) {
  const std::string name = Path("over.h5");
  hid_t file = NewFile("over.h5");
  hid_t group = -1;
  ASSERT_GT(xfCreateGenericGroup(file, "Old", &group), 0);
  H5Gclose(group);
  ASSERT_GE(xfCloseFile(file), 0);

  hid_t again = -1;
  EXPECT_LT(xfCreateFile(name.c_str(), &again, false), 0);
  EXPECT_EQ(again, -1);
  EXPECT_GT(xfGetNumErrorMessages(nullptr), 0) << "the refusal is explained in the message list";

  ASSERT_GT(xfCreateFile(name.c_str(), &again, true), 0);
  Keep(again);
  EXPECT_LE(H5Lexists(again, "Old", H5P_DEFAULT), 0) << "the old file was replaced";
}

TEST_F(QorfFilesTest, InMemoryFileNeverReachesDisk) {
  const std::string name = Path("memory.h5");
  hid_t file = -1;
  ASSERT_GT(xfCreateInMemoryFile(name.c_str(), &file), 0);
  hid_t group = -1;
  ASSERT_GT(xfCreateGenericGroup(file, "Folder", &group), 0);
  EXPECT_TRUE(xfpIsGroupOfType(group, "Generic"));
  H5Gclose(group);
  ASSERT_GE(xfCloseFile(file), 0);
  EXPECT_FALSE(fs::exists(name));
}

// How a file that is not a QORF file is made, and the status its open must give.
struct BadFileCase {
  const char* name;
  int expected;
  void (*make)(const std::string& path, const std::string& good);
};

void PrintTo(const BadFileCase& r, std::ostream* os) { *os << r.name; }

hid_t PlainHdf5File(const std::string& path) {
  return H5Fcreate(path.c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT);
}

const BadFileCase kBadFiles[] = {
    {"TextFile", XF_NOT_HDF5_FILE,
     [](const std::string& p, const std::string&) { WriteBytes(p, "MESH2D\nND 1 0 0 0\n"); }},
    {"EmptyFile", XF_NOT_HDF5_FILE,
     [](const std::string& p, const std::string&) { WriteBytes(p, ""); }},
    {"MissingFile", XF_NOT_HDF5_FILE, [](const std::string&, const std::string&) {}},
    {"ForeignHdf5", XF_NOT_QORF_FILE,
     [](const std::string& p, const std::string&) {
       hid_t f = PlainHdf5File(p);
       hid_t g = H5Gcreate2(f, "Data", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
       H5Gclose(g);
       H5Fclose(f);
     }},
    {"LowerCaseFileType", XF_NOT_QORF_FILE,
     [](const std::string& p, const std::string&) {
       hid_t f = PlainHdf5File(p);
       xfpWriteStringDataset(f, "File Type", "qorf");
       H5Fclose(f);
     }},
    {"NumericFileType", XF_NOT_QORF_FILE,
     [](const std::string& p, const std::string&) {
       hid_t f = PlainHdf5File(p);
       XfpDatasetParams params;
       xfpInitDatasetParams(&params, 1, false);
       xfpSetDatasetDim(&params, 0, 1, 1, 0);
       const int value = 7;
       xfpWriteDsetInt(f, "File Type", &params, &value);
       H5Fclose(f);
     }},
    {"TruncatedQorf", XF_NOT_QORF_FILE,
     [](const std::string& p, const std::string& good) {
       const std::string bytes = ReadBytes(good);
       WriteBytes(p, bytes.substr(0, bytes.size() / 2));
     }},
    {"HeaderOnlyQorf", XF_NOT_QORF_FILE,
     [](const std::string& p, const std::string& good) {
       WriteBytes(p, ReadBytes(good).substr(0, 64));
     }},
};

class QorfBadFileTest : public QorfFilesTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(QorfBadFileTest, OpenGivesStatusAndLeavesNothingOpen) {
  // A QORF file with enough content that half of it cuts through the data.
  const std::string good = Path("good.h5");
  hid_t file = -1;
  ASSERT_GT(xfCreateFile(good.c_str(), &file, false), 0);
  hid_t props = -1;
  ASSERT_GT(xfMakePropertyGroup(file, &props), 0);
  std::vector<int> values(20000);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i * 7919 % 10007);
  ASSERT_GE(
      xfWriteIntArrayProperty(props, "ids", static_cast<int>(values.size()), values.data(), -1), 0);
  H5Gclose(props);
  ASSERT_GE(xfCloseFile(file), 0);

  const std::string bad = Path("bad.h5");
  GetParam().make(bad, good);
  for (bool readOnly : {true, false}) {
    hid_t id = 12345;
    EXPECT_EQ(xfOpenFile(bad.c_str(), &id, readOnly), GetParam().expected)
        << "read-only " << readOnly;
    EXPECT_EQ(id, -1);
  }
  EXPECT_EQ(H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_FILE), 0) << "the refused file was closed";
}

INSTANTIATE_TEST_SUITE_P(Files, QorfBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- Typed groups ---------------------------------------------------------------

TEST_F(QorfFilesTest, TypedPathCreatesMissingGroupsAndTypesOnlyTheLast) {
  hid_t file = NewFile();
  hid_t a = H5Gcreate2(file, "A", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  ASSERT_GT(a, 0);
  hid_t c = xfpCreateTypedGroup(a, "B/C", "MESH");
  ASSERT_GT(c, 0);
  H5Gclose(c);
  H5Gclose(a);

  hid_t b = H5Gopen2(file, "A/B", H5P_DEFAULT);
  c = H5Gopen2(file, "A/B/C", H5P_DEFAULT);
  a = H5Gopen2(file, "A", H5P_DEFAULT);
  EXPECT_EQ(GroupType(a), "<none>");
  EXPECT_EQ(GroupType(b), "<none>");
  EXPECT_EQ(GroupType(c), "MESH");
  H5Gclose(a);
  H5Gclose(b);
  H5Gclose(c);

  // Trailing "/" ends the walk; an empty path is refused rather than handing out the parent.
  hid_t again = xfpCreateTypedGroup(file, "A/B/C/", "MESH");
  EXPECT_GT(again, 0);
  H5Gclose(again);
  EXPECT_LT(xfpCreateTypedGroup(file, "", "MESH"), 0);
  EXPECT_EQ(OpenGroups(file), 0);
}

TEST_F(QorfFilesTest, ExistingGroupIsReusedOnlyUnderItsOwnType) {
  hid_t file = NewFile();
  hid_t mesh = xfpCreateTypedGroup(file, "Mesh", "MESH");
  ASSERT_GT(mesh, 0);
  H5Gclose(mesh);
  hid_t plain = H5Gcreate2(file, "Plain", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  H5Gclose(plain);

  hid_t grid = 99;
  EXPECT_LT(xfCreateGridGroup(file, "Mesh", &grid), 0);
  EXPECT_LT(grid, 0);
  EXPECT_LT(xfpCreateTypedGroup(file, "Plain", "Generic"), 0) << "untyped groups get no type";
  EXPECT_EQ(OpenGroups(file), 0) << "refused groups are closed";

  mesh = xfpCreateTypedGroup(file, "Mesh", "MESH");
  EXPECT_GT(mesh, 0);
  EXPECT_TRUE(xfpIsGroupOfType(mesh, "MESH"));
  EXPECT_FALSE(xfpIsGroupOfType(mesh, "mesh"));
  H5Gclose(mesh);

  hid_t sim = -1;
  ASSERT_GT(xfCreateMaterialSimulationGroup(file, "Sim", &sim), 0);
  EXPECT_EQ(GroupType(sim), "Material Simulation");
  H5Gclose(sim);
}

TEST_F(QorfFilesTest, ObjectPathDropsLeadingSlashAndRefusesRoot) {
  hid_t file = NewFile();
  hid_t group = xfpCreateTypedGroup(file, "Mesh1/Datasets", "MULTI DATASETS");
  ASSERT_GT(group, 0);
  int size = 0;
  EXPECT_EQ(xfGetObjectPathSize(group, &size), 15);
  EXPECT_EQ(size, 15);  // "/Mesh1/Datasets"
  std::vector<char> path(static_cast<size_t>(size), 'x');
  ASSERT_GT(xfGetObjectPath(group, size, path.data()), 0);
  EXPECT_STREQ(path.data(), "Mesh1/Datasets");
  EXPECT_LT(xfGetObjectPath(group, size - 1, path.data()), 0) << "buffer one byte short";
  H5Gclose(group);

  hid_t root = H5Gopen2(file, "/", H5P_DEFAULT);
  EXPECT_EQ(xfpGetGroupPath(root, 10, path.data()), -1);
  H5Gclose(root);
}

// Layout searched below:
//   Mesh1 (MESH)/Datasets (MULTI DATASETS)/{Depth, Folder (Generic)/Speed} (DATASET SCALAR)
//   Loose (untyped)/Elev (DATASET SCALAR)
//   Vel (DATASET VECTOR), Mesh2 (MESH), a dataset "Values" at the root
class QorfGroupSearchTest : public QorfFilesTest {
 protected:
  void SetUp() override {
    QorfFilesTest::SetUp();
    file_ = NewFile("search.h5");
    const std::pair<const char*, const char*> groups[] = {
        {"Mesh1", "MESH"},
        {"Mesh1/Datasets", "MULTI DATASETS"},
        {"Mesh1/Datasets/Depth", "DATASET SCALAR"},
        {"Mesh1/Datasets/Folder", "Generic"},
        {"Mesh1/Datasets/Folder/Speed", "DATASET SCALAR"},
        {"Vel", "DATASET VECTOR"},
        {"Mesh2", "MESH"},
    };
    for (const auto& [path, type] : groups) {
      hid_t g = xfpCreateTypedGroup(file_, path, type);
      ASSERT_GT(g, 0) << path;
      H5Gclose(g);
    }
    hid_t loose = H5Gcreate2(file_, "Loose", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
    hid_t elev = xfpCreateTypedGroup(loose, "Elev", "DATASET SCALAR");
    H5Gclose(elev);
    H5Gclose(loose);
    const int one = 1;
    ASSERT_GE(xfWriteIntArrayProperty(file_, "Values", 1, &one, -1), 0);
  }

  // Collects with exactly the counted sizes.
  std::vector<std::string> Collect(hid_t start, const char* type, bool recurse) {
    int count = -1, length = -1;
    EXPECT_EQ(xfGetGroupPathsSizeForType(start, type, &count, &length, recurse), 1);
    std::vector<char> buffer(static_cast<size_t>(count * length) + 1, '\0');
    EXPECT_EQ(xfGetGroupPathsForType(start, type, count, length, buffer.data(), recurse), 1);
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) paths.emplace_back(buffer.data() + i * length);
    return paths;
  }

  hid_t file_ = -1;
};

TEST_F(QorfGroupSearchTest, DescendsIntoGenericAndUntypedGroupsOnly) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Collect(file_, "DATASET SCALAR", false), V{"Loose/Elev"})
      << "datasets inside a typed MESH group are found only with the recurse flag";
  EXPECT_EQ(Collect(file_, "DATASET SCALAR", true),
            (V{"Loose/Elev", "Mesh1/Datasets/Depth", "Mesh1/Datasets/Folder/Speed"}));
  EXPECT_EQ(Collect(file_, "MESH", false), (V{"Mesh1", "Mesh2"}));

  int count = 0, length = 0;
  ASSERT_EQ(xfGetGroupPathsSizeForMeshes(file_, &count, &length), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(length, 6);
  ASSERT_EQ(xfGetGroupPathsSizeForVectorDatasets(file_, &count, &length), 1);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(xfGetGroupPathsSizeForGrids(file_, &count, &length), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(OpenGroups(file_), 0) << "the walk closes what it opens";
}

TEST_F(QorfGroupSearchTest, MultiDatasetsFolderNeedsRecurseAndPathsComeBackRelative) {
  hid_t folder = H5Gopen2(file_, "Mesh1/Datasets", H5P_DEFAULT);
  using V = std::vector<std::string>;
  EXPECT_EQ(Collect(folder, "DATASET SCALAR", false), (V{"Depth", "Folder/Speed"}));

  int count = 0, length = 0;
  ASSERT_EQ(xfGetGroupPathsSizeForScalarDatasets(folder, &count, &length), 1);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(length, static_cast<int>(std::strlen("Mesh1/Datasets/Folder/Speed")) + 1);
  std::vector<char> buffer(static_cast<size_t>(count * length), '\0');
  ASSERT_EQ(xfGetGroupPathsForScalarDatasets(folder, count, length, buffer.data()), 1);
  EXPECT_STREQ(buffer.data(), "Depth");
  H5Gclose(folder);

  // A group holding MULTI DATASETS is searched from the file only with recurse.
  hid_t mesh = H5Gopen2(file_, "Mesh1", H5P_DEFAULT);
  EXPECT_TRUE(Collect(mesh, "DATASET SCALAR", false).empty());
  EXPECT_EQ(Collect(mesh, "DATASET SCALAR", true), (V{"Datasets/Depth", "Datasets/Folder/Speed"}));
  H5Gclose(mesh);
}

TEST_F(QorfGroupSearchTest, CollectingRefusesShortSlotsAndTooManyPaths) {
  int count = 0, length = 0;
  ASSERT_EQ(xfGetGroupPathsSizeForType(file_, "DATASET SCALAR", &count, &length, true), 1);
  ASSERT_EQ(count, 3);
  std::vector<char> buffer(static_cast<size_t>(count * length), '\0');
  EXPECT_EQ(xfGetGroupPathsForType(file_, "DATASET SCALAR", count, length - 1, buffer.data(), true),
            XF_BUFFER_TOO_SMALL);
  EXPECT_EQ(xfGetGroupPathsForType(file_, "DATASET SCALAR", count - 1, length, buffer.data(), true),
            XF_BUFFER_TOO_SMALL);
  EXPECT_EQ(OpenGroups(file_), 0);

  hid_t dset = H5Dopen2(file_, "Values", H5P_DEFAULT);
  EXPECT_EQ(xfGetGroupPathsSizeForType(dset, "MESH", &count, &length, false), -1)
      << "only files and groups can be searched";
  H5Dclose(dset);
}

TEST_F(QorfGroupSearchTest, HardLinkCycleOfAForeignFileEndsTheWalk) {
  hid_t loose = H5Gopen2(file_, "Loose", H5P_DEFAULT);
  ASSERT_GE(H5Lcreate_hard(file_, "/", loose, "BackToRoot", H5P_DEFAULT, H5P_DEFAULT), 0);
  H5Gclose(loose);
  int count = 0, length = 0;
  ASSERT_EQ(xfGetGroupPathsSizeForMeshes(file_, &count, &length), 1);
  EXPECT_EQ(count, 2);
}

TEST_F(QorfFilesTest, ClearGroupRemovesEveryMember) {
  hid_t file = NewFile();
  hid_t group = -1;
  ASSERT_GT(xfCreateGenericGroup(file, "Box", &group), 0);
  const int one = 1;
  for (const char* name : {"a", "b", "c"})
    ASSERT_GE(xfWriteIntArrayProperty(group, name, 1, &one, -1), 0);
  for (const char* name : {"d", "e"}) {
    hid_t sub = xfpCreateTypedGroup(group, name, "Generic");
    H5Gclose(sub);
  }
  H5G_info_t info;
  H5Gget_info(group, &info);
  ASSERT_EQ(info.nlinks, 5u);
  EXPECT_EQ(xfpClearGroup(group), 1);
  H5Gget_info(group, &info);
  EXPECT_EQ(info.nlinks, 0u);
  EXPECT_TRUE(xfpIsGroupOfType(group, "Generic")) << "the group itself keeps its attributes";
  H5Gclose(group);
}

// ---- Properties -------------------------------------------------------------------

TEST_F(QorfFilesTest, PropertyGroupIsMadeOpenedOrCreatedOnDemand) {
  hid_t file = NewFile();
  hid_t props = -1;
  EXPECT_LT(xfOpenPropertyGroup(file, &props), 0);
  ASSERT_GT(xfGetPropertyGroup(file, &props), 0) << "created when missing";
  EXPECT_EQ(GroupType(props), "PROPERTIES");
  H5Gclose(props);
  hid_t again = -1;
  ASSERT_GT(xfGetPropertyGroup(file, &again), 0) << "opened when present";
  H5Gclose(again);
  ASSERT_GT(xfOpenPropertyGroup(file, &again), 0);
  H5Gclose(again);
  EXPECT_GT(xfMakePropertyGroup(file, &again), 0) << "an existing PROPERTIES group is reused";
  H5Gclose(again);
}

struct ChunkCase {
  const char* name;
  int count;
  int compression;
  hsize_t chunk;  // 0: contiguous, unfiltered
};

void PrintTo(const ChunkCase& r, std::ostream* os) { *os << r.name; }

class QorfPropertyChunkTest : public QorfFilesTest,
                              public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(QorfPropertyChunkTest, ArraysFollowTheChunkRuleAndReadBackEqual) {
  const ChunkCase& c = GetParam();
  hid_t file = NewFile();
  const size_t n = static_cast<size_t>(c.count);
  std::vector<int> ints(n);
  std::vector<unsigned> uints(n);
  std::vector<float> floats(n);
  std::vector<double> doubles(n);
  for (size_t i = 0; i < n; ++i) {
    ints[i] = static_cast<int>(i) * 3 - 1000;
    uints[i] = 4000000000u - static_cast<unsigned>(i);
    floats[i] = static_cast<float>(i) * 0.25f - 7.5f;
    doubles[i] = static_cast<double>(i) / 3.0 + 1.0e10;
  }
  ASSERT_GE(xfWriteIntArrayProperty(file, "i", c.count, ints.data(), c.compression), 0);
  ASSERT_GE(xfWriteUIntArrayProperty(file, "u", c.count, uints.data(), c.compression), 0);
  ASSERT_GE(xfWriteFloatArrayProperty(file, "f", c.count, floats.data(), c.compression), 0);
  ASSERT_GE(xfWriteDoubleArrayProperty(file, "d", c.count, doubles.data(), c.compression), 0);

  for (const char* name : {"i", "u", "f", "d"}) {
    hid_t dset = H5Dopen2(file, name, H5P_DEFAULT);
    hid_t dcpl = H5Dget_create_plist(dset);
    hid_t space = H5Dget_space(dset);
    hsize_t dim = 0, maxDim = 0;
    H5Sget_simple_extent_dims(space, &dim, &maxDim);
    EXPECT_EQ(dim, n);
    EXPECT_EQ(maxDim, n);
    if (c.chunk == 0) {
      EXPECT_EQ(H5Pget_layout(dcpl), H5D_CONTIGUOUS) << name;
      EXPECT_EQ(H5Pget_nfilters(dcpl), 0) << name;
    } else {
      hsize_t chunk = 0;
      ASSERT_EQ(H5Pget_chunk(dcpl, 1, &chunk), 1) << name;
      EXPECT_EQ(chunk, c.chunk) << name;
      ASSERT_EQ(H5Pget_nfilters(dcpl), 1) << name;
      unsigned flags = 0, level = 0;
      size_t nelmts = 1;
      EXPECT_EQ(H5Pget_filter2(dcpl, 0, &flags, &nelmts, &level, 0, nullptr, nullptr),
                H5Z_FILTER_DEFLATE);
      EXPECT_EQ(static_cast<int>(level), c.compression);
    }
    H5Sclose(space);
    H5Pclose(dcpl);
    H5Dclose(dset);
  }

  int count = 0;
  ASSERT_EQ(xfGetPropertyNumber(file, "d", &count), 1);
  EXPECT_EQ(count, c.count);
  std::vector<int> ints2(n);
  std::vector<unsigned> uints2(n);
  std::vector<float> floats2(n);
  std::vector<double> doubles2(n);
  ASSERT_GE(xfReadIntArrayProperty(file, "i", c.count, ints2.data()), 0);
  ASSERT_GE(xfReadUIntArrayProperty(file, "u", c.count, uints2.data()), 0);
  ASSERT_GE(xfReadFloatArrayProperty(file, "f", c.count, floats2.data()), 0);
  ASSERT_GE(xfReadDoubleArrayProperty(file, "d", c.count, doubles2.data()), 0);
  EXPECT_EQ(ints2, ints);
  EXPECT_EQ(uints2, uints);
  EXPECT_EQ(floats2, floats);
  EXPECT_EQ(doubles2, doubles);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, QorfPropertyChunkTest,
    ::testing::Values(ChunkCase{"Small40Level5", 40, 5, 0}, ChunkCase{"Exactly50Level5", 50, 5, 10},
                      ChunkCase{"N500Level5", 500, 5, 10}, ChunkCase{"N5000Level5", 5000, 5, 50},
                      ChunkCase{"N200000Level5", 200000, 5, 1000},
                      ChunkCase{"N5000Uncompressed", 5000, -1, 0},
                      ChunkCase{"N5000Level0", 5000, 0, 0}),
    [](const ::testing::TestParamInfo<ChunkCase>& info) { return std::string(info.param.name); });

TEST_F(QorfFilesTest, PropertyReadersCheckClassAndCount) {
  hid_t file = NewFile();
  const int ints[3] = {1, 2, 3};
  const double doubles[3] = {1.5, 2.5, 3.5};
  ASSERT_GE(xfWriteIntArrayProperty(file, "ints", 3, ints, -1), 0);
  ASSERT_GE(xfWriteDoubleArrayProperty(file, "doubles", 3, doubles, -1), 0);
  int outInts[4] = {};
  double outDoubles[4] = {};
  EXPECT_EQ(xfReadIntArrayProperty(file, "doubles", 3, outInts), XF_INVALID_TYPE_CLASS);
  EXPECT_EQ(xfReadDoubleArrayProperty(file, "ints", 3, outDoubles), XF_INVALID_TYPE_CLASS);
  EXPECT_EQ(xfReadIntArrayProperty(file, "ints", 4, outInts), XF_DATASET_FAILURE);
  EXPECT_EQ(xfReadIntArrayProperty(file, "ints", 2, outInts), XF_DATASET_FAILURE);
  EXPECT_EQ(outInts[0], 0) << "nothing read on a refusal";
  EXPECT_GE(xfpReadDset1DDouble(file, "ints", 3, outDoubles), 0) << "no class test";
  EXPECT_EQ(outDoubles[2], 3.0);

  bool exists = true;
  EXPECT_EQ(xfDatasetExists(file, "nothing", &exists), 1);
  EXPECT_FALSE(exists);
  EXPECT_EQ(xfDatasetExists(file, "ints", &exists), 1);
  EXPECT_TRUE(exists);
  int count = 0;
  EXPECT_LT(xfGetPropertyNumber(file, "nothing", &count), 0);
}

TEST_F(QorfFilesTest, StringArrayPropertyRoundTripAndLimits) {
  hid_t file = NewFile();
  // Three strings of length 5 in slots of 6 bytes.
  const char packed[] = "alpha\0beta\0\0gamma";
  ASSERT_GE(xfWriteStringArrayProperty(file, "names", 3, 5, packed), 0);

  hid_t dset = H5Dopen2(file, "names", H5P_DEFAULT);
  hid_t dcpl = H5Dget_create_plist(dset);
  hsize_t chunk = 0;
  EXPECT_EQ(H5Pget_chunk(dcpl, 1, &chunk), 1);
  EXPECT_EQ(chunk, 3u);
  unsigned flags = 0, level = 0;
  size_t nelmts = 1;
  EXPECT_EQ(H5Pget_filter2(dcpl, 0, &flags, &nelmts, &level, 0, nullptr, nullptr),
            H5Z_FILTER_DEFLATE);
  EXPECT_EQ(level, 9u);
  H5Pclose(dcpl);
  H5Dclose(dset);

  int count = 0, size = 0;
  ASSERT_EQ(xfGetPropertyStringLength(file, "names", &count, &size), 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(size, 6);
  std::vector<char> out(static_cast<size_t>(count * size), 'x');
  ASSERT_GE(xfReadStringArrayProperty(file, "names", count, size, out.data()), 0);
  EXPECT_STREQ(out.data(), "alpha");
  EXPECT_STREQ(out.data() + 6, "beta");
  EXPECT_STREQ(out.data() + 12, "gamma");
  EXPECT_EQ(xfReadStringArrayProperty(file, "names", count, size - 1, out.data()),
            XF_DATASET_FAILURE);
  EXPECT_EQ(xfReadStringArrayProperty(file, "names", 2, size, out.data()), XF_DATASET_FAILURE);

  const int one = 1;
  ASSERT_GE(xfWriteIntArrayProperty(file, "number", 1, &one, -1), 0);
  EXPECT_EQ(xfGetPropertyStringLength(file, "number", &count, &size), XF_INVALID_TYPE_CLASS);
  EXPECT_EQ(xfReadStringArrayProperty(file, "number", 1, 10, out.data()), XF_INVALID_TYPE_CLASS);
}

// ---- Attributes and dataset primitives ------------------------------------------------

TEST_F(QorfFilesTest, AttributesKeepTheirEncodingsAndRules) {
  hid_t file = NewFile();
  hid_t group = -1;
  ASSERT_GT(xfCreateGenericGroup(file, "G", &group), 0);

  const int ints[2] = {4, 5};
  ASSERT_GE(xfpWriteIntAttribute(group, "Count", 2, ints), 0);
  const int replaced[2] = {6, 7};
  EXPECT_GE(xfpWriteIntAttribute(group, "Count", 2, replaced), 0) << "integers overwrite";
  int outInts[2] = {};
  ASSERT_GE(xfpReadAttributeInt(group, "Count", 2, outInts), 0);
  EXPECT_EQ(outInts[1], 7);
  EXPECT_EQ(xfpReadAttributeInt(group, "Count", 1, outInts), XF_INVALID_DIMENSION);

  const float f = 1.25f;
  const double d[3] = {1.0, 2.0, 3.0};
  ASSERT_GE(xfpWriteFloatAttribute(group, "F", 1, &f), 0);
  ASSERT_GE(xfpWriteDoubleAttribute(group, "Origin", 3, d), 0);
  EXPECT_LT(xfpWriteFloatAttribute(group, "F", 1, &f), 0) << "floats are created only";
  EXPECT_LT(xfpWriteStringAttribute(group, "Grouptype", "MESH"), 0) << "strings are created only";
  EXPECT_TRUE(xfpIsGroupOfType(group, "Generic"));

  // Stored types: IEEE little-endian floats, native int, fixed null-terminated strings.
  const std::pair<const char*, hid_t> stored[] = {
      {"F", H5T_IEEE_F32LE}, {"Origin", H5T_IEEE_F64LE}, {"Count", H5T_NATIVE_INT}};
  for (const auto& [name, type] : stored) {
    hid_t attr = H5Aopen(group, name, H5P_DEFAULT);
    hid_t atype = H5Aget_type(attr);
    EXPECT_GT(H5Tequal(atype, type), 0) << name;
    H5Tclose(atype);
    H5Aclose(attr);
  }

  float outF = 0.0f;
  double outD[3] = {};
  ASSERT_GE(xfpReadAttributeFloat(group, "F", 1, &outF), 0);
  EXPECT_EQ(outF, 1.25f);
  ASSERT_GE(xfpReadAttributeDouble(group, "Origin", 3, outD), 0);
  EXPECT_EQ(outD[2], 3.0);
  EXPECT_EQ(xfpReadAttributeFloat(group, "Missing", 1, &outF), -1);
  EXPECT_EQ(xfpReadAttributeDouble(group, "Count", 2, outD), XF_INVALID_TYPE_CLASS);
  EXPECT_EQ(xfpReadAttributeInt(group, "Origin", 3, outInts), XF_INVALID_TYPE_CLASS);

  bool exists = false;
  EXPECT_EQ(xfpDoesAttributeExist(group, "Origin", &exists), 1);
  EXPECT_TRUE(exists);
  EXPECT_EQ(xfpDoesAttributeExist(group, "Nope", &exists), 1);
  EXPECT_FALSE(exists);

  char* text = nullptr;
  ASSERT_GE(xfpReadAttributeString(group, "Grouptype", 1, &text), 0);
  EXPECT_STREQ(text, "Generic");
  std::free(text);
  EXPECT_EQ(xfpReadAttributeString(group, "Count", 1, &text), XF_INVALID_TYPE_CLASS);
  EXPECT_EQ(xfpReadAttributeString(group, "Grouptype", 2, &text), XF_INVALID_DIMENSION);
  EXPECT_EQ(text, nullptr);
  H5Gclose(group);
}

TEST_F(QorfFilesTest, DatasetParamsBuildWhatTheyDescribe) {
  hid_t file = NewFile();
  XfpDatasetParams params;
  xfpInitDatasetParams(&params, 2, true);
  EXPECT_LT(xfpCreateDataspace(&params), 0) << "unset sizes are refused";
  EXPECT_EQ(xfpSetDatasetDim(&params, 2, 1, 1, 1), XF_INVALID_DIMENSION);
  ASSERT_EQ(xfpSetDatasetDim(&params, 0, 2, H5S_UNLIMITED, 1), 1);
  ASSERT_EQ(xfpSetDatasetDim(&params, 1, 4, 4, 4), 1);
  xfpSetDatasetCompression(&params, 3);
  const float fill = -999.0f;
  xfpSetDatasetFillValue(&params, H5T_NATIVE_FLOAT, &fill);
  const float values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_GE(xfpWriteDsetFloat(file, "Values", &params, values), 0);

  int rank = 0;
  hsize_t* dims = nullptr;
  hsize_t* maxDims = nullptr;
  ASSERT_GE(xfpGetSimpleDataspaceInfoFromName(file, "Values", &rank, &dims, &maxDims), 0);
  ASSERT_EQ(rank, 2);
  EXPECT_EQ(dims[0], 2u);
  EXPECT_EQ(dims[1], 4u);
  EXPECT_EQ(maxDims[0], H5S_UNLIMITED);
  xfpFreeDataspaceInfo(dims, maxDims);
  EXPECT_EQ(xfpGetSimpleDataspaceInfoFromName(file, "Nothing", &rank, &dims, &maxDims), -1);

  // Grown rows read as the fill value.
  hid_t dset = H5Dopen2(file, "Values", H5P_DEFAULT);
  const hsize_t grown[2] = {3, 4};
  ASSERT_GE(H5Dset_extent(dset, grown), 0);
  float all[12] = {};
  H5Dread(dset, H5T_NATIVE_FLOAT, H5S_ALL, H5S_ALL, H5P_DEFAULT, all);
  EXPECT_EQ(all[7], 8.0f);
  EXPECT_EQ(all[8], -999.0f);
  hid_t dcpl = H5Dget_create_plist(dset);
  hsize_t chunk[2] = {};
  EXPECT_EQ(H5Pget_chunk(dcpl, 2, chunk), 2);
  EXPECT_EQ(chunk[1], 4u);
  H5Pclose(dcpl);
  H5Dclose(dset);

  // Re-initialising drops the sizes and, unchunked, the chunk array.
  xfpReinitDatasetParams(&params, 1, false);
  EXPECT_EQ(params.rank, 1);
  EXPECT_TRUE(params.chunks.empty());
  EXPECT_EQ(params.dims[0], XFP_SIZE_UNSET);
  xfpFreeDatasetParams(&params);
  EXPECT_EQ(params.rank, 0);

  // One-string datasets.
  ASSERT_GE(xfpWriteStringDataset(file, "Guid", "01234567-89ab-cdef-0123-456789abcdef"), 0);
  char* guid = nullptr;
  ASSERT_GE(xfpReadDsetString(file, "Guid", &guid), 0);
  EXPECT_STREQ(guid, "01234567-89ab-cdef-0123-456789abcdef");
  std::free(guid);
  EXPECT_EQ(xfpReadDsetString(file, "Values", &guid), XF_INVALID_TYPE_CLASS);
}

// ---- Error message list -----------------------------------------------------------

TEST_F(QorfFilesTest, HdfErrorsAreCollectedNotPrinted) {
  hid_t file = NewFile();
  EXPECT_EQ(xfGetNumErrorMessages(nullptr), 0) << "the list starts empty at create";
  hid_t group = -1;
  ::testing::internal::CaptureStderr();
  EXPECT_LT(xfOpenNamedGroup(file, "Missing", &group), 0);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "");
  int count = 0;
  xfGetNumErrorMessages(&count);
  ASSERT_GE(count, 3);
  EXPECT_EQ(count % 3, 0) << "three messages per stack entry";
  std::vector<std::vector<char>> slots(static_cast<size_t>(count), std::vector<char>(256));
  std::vector<char*> pointers;
  for (auto& slot : slots) pointers.push_back(slot.data());
  ASSERT_EQ(xfGetErrorMessages(count, pointers.data()), 1);
  EXPECT_EQ(std::string(pointers[0]).rfind("  #000: ", 0), 0u) << pointers[0];
  // Upward: from the innermost entry to the API call the caller made.
  EXPECT_NE(std::string(pointers[static_cast<size_t>(count - 3)]).find(" in H5Gopen2(): "),
            std::string::npos)
      << pointers[static_cast<size_t>(count - 3)];
  EXPECT_EQ(std::string(pointers[1]).rfind("    major(", 0), 0u) << pointers[1];
  EXPECT_EQ(std::string(pointers[2]).rfind("    minor(", 0), 0u) << pointers[2];
  EXPECT_EQ(xfGetErrorMessages(count - 1, pointers.data()), -1);

  // Probes that may fail do not add to the list.
  bool exists = true;
  xfDatasetExists(file, "Missing", &exists);
  EXPECT_EQ(xfGetNumErrorMessages(nullptr), count);

  // The next open empties the list again.
  hid_t other = -1;
  ASSERT_GT(xfCreateInMemoryFile(Path("m.h5").c_str(), &other), 0);
  EXPECT_EQ(xfGetNumErrorMessages(nullptr), 0);
  EXPECT_EQ(xfGetErrorMessages(0, pointers.data()), -1) << "no list exists";
  xfCloseFile(other);
}

TEST_F(QorfFilesTest, MessageListKeeps256MessagesOf255Characters) {
  xfpClearErrorMessages();
  xfpAddErrorMessage(std::string(300, 'a').c_str());
  for (int i = 1; i < 257; ++i) xfpAddErrorMessage(("message " + std::to_string(i)).c_str());
  ASSERT_EQ(xfpGetNumErrorMessages(), 256);
  std::vector<std::vector<char>> slots(256, std::vector<char>(256));
  std::vector<char*> pointers;
  for (auto& slot : slots) pointers.push_back(slot.data());
  pointers[5] = nullptr;  // null entries are skipped
  ASSERT_EQ(xfGetErrorMessages(256, pointers.data()), 1);
  EXPECT_EQ(std::strlen(pointers[0]), 255u);
  EXPECT_STREQ(pointers[255], "message 255");
  xfpClearErrorMessages();
  EXPECT_EQ(xfpGetNumErrorMessages(), 0);
}

// ---- Layout as another HDF5 reader sees it ---------------------------------------------

// The structural lines of `h5dump -p -H`: names, types, shapes, layout and filters,
// without sizes and file offsets.
std::string DumpStructure(const std::string& file) {
  const std::string command = "h5dump -p -H '" + file + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string text;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) text.append(buffer, n);
  ::pclose(pipe);
  static const char* const kKept[] = {"GROUP",      "DATASET",    "ATTRIBUTE", "DATATYPE",
                                      "STRSIZE",    "STRPAD",     "DATASPACE", "CHUNKED",
                                      "CONTIGUOUS", "COMPRESSION"};
  std::string structure;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    begin = end + 1;
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    line.erase(0, first);
    for (const char* kept : kKept) {
      if (line.rfind(kept, 0) == 0) {
        structure += line + "\n";
        break;
      }
    }
  }
  return structure;
}

TEST_F(QorfFilesTest, DumpShowsTheFileLayout) {
  if (std::system("h5dump --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "h5dump not installed";
  const std::string name = Path("layout.h5");
  hid_t file = -1;
  ASSERT_GT(xfCreateFile(name.c_str(), &file, false), 0);
  hid_t mesh = xfpCreateTypedGroup(file, "Mesh", "MESH");
  hid_t props = -1;
  ASSERT_GT(xfMakePropertyGroup(mesh, &props), 0);
  const std::vector<int> ids(5000, 3);
  const double xyz[3] = {1, 2, 3};
  ASSERT_GE(xfWriteIntArrayProperty(props, "ids", 5000, ids.data(), 5), 0);
  ASSERT_GE(xfWriteDoubleArrayProperty(props, "xyz", 3, xyz, -1), 0);
  ASSERT_GE(xfWriteStringArrayProperty(props, "names", 2, 3, "abc\0de\0"), 0);
  H5Gclose(props);
  H5Gclose(mesh);
  ASSERT_GE(xfCloseFile(file), 0);

  const char* const expected =
      "GROUP \"/\" {\n"
      "DATASET \"File Type\" {\n"
      "DATATYPE  H5T_STRING {\n"
      "STRSIZE 5;\n"
      "STRPAD H5T_STR_NULLTERM;\n"
      "DATASPACE  SIMPLE { ( 1 ) / ( 1 ) }\n"
      "CONTIGUOUS\n"
      "DATASET \"File Version\" {\n"
      "DATATYPE  H5T_IEEE_F32LE\n"
      "DATASPACE  SIMPLE { ( 1 ) / ( 1 ) }\n"
      "CONTIGUOUS\n"
      "GROUP \"Mesh\" {\n"
      "ATTRIBUTE \"Grouptype\" {\n"
      "DATATYPE  H5T_STRING {\n"
      "STRSIZE 5;\n"
      "STRPAD H5T_STR_NULLTERM;\n"
      "DATASPACE  SIMPLE { ( 1 ) / ( 1 ) }\n"
      "GROUP \"PROPERTIES\" {\n"
      "ATTRIBUTE \"Grouptype\" {\n"
      "DATATYPE  H5T_STRING {\n"
      "STRSIZE 11;\n"
      "STRPAD H5T_STR_NULLTERM;\n"
      "DATASPACE  SIMPLE { ( 1 ) / ( 1 ) }\n"
      "DATASET \"ids\" {\n"
      "DATATYPE  H5T_STD_I32LE\n"
      "DATASPACE  SIMPLE { ( 5000 ) / ( 5000 ) }\n"
      "CHUNKED ( 50 )\n"
      "COMPRESSION DEFLATE { LEVEL 5 }\n"
      "DATASET \"names\" {\n"
      "DATATYPE  H5T_STRING {\n"
      "STRSIZE 4;\n"
      "STRPAD H5T_STR_NULLTERM;\n"
      "DATASPACE  SIMPLE { ( 2 ) / ( 2 ) }\n"
      "CHUNKED ( 2 )\n"
      "COMPRESSION DEFLATE { LEVEL 9 }\n"
      "DATASET \"xyz\" {\n"
      "DATATYPE  H5T_IEEE_F64LE\n"
      "DATASPACE  SIMPLE { ( 3 ) / ( 3 ) }\n"
      "CONTIGUOUS\n";
  EXPECT_EQ(DumpStructure(name), expected);
}

}  // namespace
