#include "qorf/wrap/XmWrapGroupFiles.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Services.h"
#include "core/diag/UVexception.h"
#include "core/diag/UvLog.h"
#include "core/settings/SettingsStore.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPrivate.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class XmWrapGroupFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_dir = fs::temp_directory_path() /
            ("kyr_groupfiles_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    const std::string log = (m_dir / "kyr.log").string();
    uvo::UvLog::SetFileNameProvider([log] { return log; });
  }
  void TearDown() override {
    uvo::UvLog::SetFileNameProvider({});
    fs::remove_all(m_dir);
  }
  std::string Path(const std::string& leaf) const { return (m_dir / leaf).string(); }

  // Writes the "Ini" group of a new file the way the settings store does.
  void WriteIni(const std::string& path, const Texts& names, const Texts& values) {
    uvo::XmWrapGroupFiles files;
    int file = 0, group = 0;
    ASSERT_GT(files.CreateFileByName(path, file, false), 0);
    ASSERT_GT(files.CreateGenericGroup(file, "Ini", group), 0);
    files.DeleteLink(group, "Names");
    files.DeleteLink(group, "Values");
    EXPECT_EQ(files.WriteStringDataset(group, "Names", names), 1);
    EXPECT_EQ(files.WriteStringDataset(group, "Values", values), 1);
    files.CloseGroup(group);
    files.CloseFile(file);
  }

  fs::path m_dir;
};

TEST_F(XmWrapGroupFilesTest, IniGroupRoundTripsThroughARealFile) {
  const Texts names = {"Graphics", "Multisampling Level", "Mesh", "Node Size", "Empty"};
  const Texts values = {"", "4", "", "3.5", "12D651B9-9B68-4a7a-B370-2739DD6751E9"};
  const std::string path = Path("project.h5");
  WriteIni(path, names, values);
  ASSERT_TRUE(fs::exists(path));

  uvo::XmWrapGroupFiles files;
  int file = 0, group = 0;
  ASSERT_GT(files.OpenFileByName(path, file, true), 0);
  ASSERT_GT(files.OpenGroup(file, "Ini", group), 0);
  Texts readNames = {"stale"}, readValues;
  files.ReadStringDataset(group, "Names", readNames);
  files.ReadStringDataset(group, "Values", readValues);
  EXPECT_EQ(readNames, names);
  EXPECT_EQ(readValues, values);

  // A fixed-width dataset: the longest text plus its terminator.
  const hid_t dataset = H5Dopen2(files.HdfId(group), "Names", H5P_DEFAULT);
  ASSERT_GE(dataset, 0);
  const hid_t type = H5Dget_type(dataset);
  EXPECT_EQ(H5Tis_variable_str(type), 0);
  EXPECT_EQ(H5Tget_size(type), std::string("Multisampling Level").size() + 1);
  H5Tclose(type);
  H5Dclose(dataset);

  // The group is a generic QORF group.
  char* groupType = xfpReadGroupType(files.HdfId(group));
  ASSERT_NE(groupType, nullptr);
  EXPECT_STREQ(groupType, "Generic");
  free(groupType);

  files.CloseGroup(group);
  files.CloseFile(file);
}

TEST_F(XmWrapGroupFilesTest, HandlesAreSmallWhateverTheHdfIds) {
  uvo::XmWrapGroupFiles files;
  int file = 0, group = 0;
  const int created = files.CreateFileByName(Path("a.h5"), file, false);
  EXPECT_EQ(created, file);
  EXPECT_GT(file, 0);
  EXPECT_GT(files.HdfId(file), 0);
  ASSERT_GT(files.CreateGenericGroup(file, "Ini", group), 0);
  EXPECT_NE(group, file);
  EXPECT_EQ(H5Iget_type(files.HdfId(group)), H5I_GROUP);
  EXPECT_EQ(H5Iget_type(files.HdfId(file)), H5I_FILE);
  EXPECT_LT(files.HdfId(12345), 0);
}

TEST_F(XmWrapGroupFilesTest, FilesThatCannotBeOpenedOrCreatedAnswerNegative) {
  uvo::XmWrapGroupFiles files;
  int file = 7;
  EXPECT_LT(files.OpenFileByName(Path("missing.h5"), file, true), 0);
  EXPECT_LT(file, 0);

  // Not a QORF file.
  {
    std::FILE* f = std::fopen(Path("plain.txt").c_str(), "w");
    std::fputs("text", f);
    std::fclose(f);
  }
  EXPECT_LT(files.OpenFileByName(Path("plain.txt"), file, false), 0);

  // An existing file is replaced only with overwrite.
  WriteIni(Path("kept.h5"), {"S"}, {""});
  EXPECT_LT(files.CreateFileByName(Path("kept.h5"), file, false), 0);
  ASSERT_GT(files.CreateFileByName(Path("kept.h5"), file, true), 0);
  int group = 0;
  EXPECT_LT(files.OpenGroup(file, "Ini", group), 0);  // the new file is empty
  files.CloseFile(file);

  // A folder that does not exist.
  EXPECT_LT(files.CreateFileByName(Path("no/such/folder.h5"), file, true), 0);
}

TEST_F(XmWrapGroupFilesTest, GroupOperationsFollowTheStoreContract) {
  uvo::XmWrapGroupFiles files;
  int file = 0, group = -5;
  ASSERT_GT(files.CreateFileByName(Path("g.h5"), file, false), 0);

  // A missing group answers negative without an exception.
  EXPECT_LT(files.OpenGroup(file, "Ini", group), 0);
  EXPECT_LT(group, 0);
  EXPECT_LT(files.OpenGroup(999, "Ini", group), 0);

  // Creating opens an existing group.
  int first = 0, second = 0;
  ASSERT_GT(files.CreateGenericGroup(file, "Ini", first), 0);
  EXPECT_EQ(files.WriteStringDataset(first, "Names", {"a", "bb"}), 1);
  files.CloseGroup(first);
  ASSERT_GT(files.CreateGenericGroup(file, "Ini", second), 0);
  Texts texts;
  files.ReadStringDataset(second, "Names", texts);
  EXPECT_EQ(texts, (Texts{"a", "bb"}));

  // Deleting a link removes it; a missing one is no error.
  files.DeleteLink(second, "Names");
  files.DeleteLink(second, "Names");
  files.DeleteLink(second, "Never");
  texts = {"kept"};
  EXPECT_THROW(files.ReadStringDataset(second, "Names", texts), uvo::UVFileError);
  EXPECT_EQ(texts, Texts{"kept"});

  // An empty list writes nothing.
  EXPECT_EQ(files.WriteStringDataset(second, "Values", {}), 0);
  EXPECT_THROW(files.ReadStringDataset(second, "Values", texts), uvo::UVFileError);
  // A list of one empty text is still a dataset.
  EXPECT_EQ(files.WriteStringDataset(second, "Values", {""}), 1);
  files.ReadStringDataset(second, "Values", texts);
  EXPECT_EQ(texts, Texts{""});

  // Unknown handles.
  int bad = 0;
  EXPECT_THROW(files.CreateGenericGroup(4242, "Ini", bad), uvo::UVFileError);
  EXPECT_THROW(files.ReadStringDataset(4242, "Names", texts), uvo::UVFileError);
  EXPECT_EQ(files.WriteStringDataset(4242, "Names", {"a"}), 0);
  EXPECT_THROW(files.CloseGroup(file), uvo::UVFileError);   // a file is no group
  EXPECT_THROW(files.CloseFile(second), uvo::UVFileError);  // and a group no file

  files.CloseGroup(second);
  EXPECT_THROW(files.CloseGroup(second), uvo::UVFileError);  // closed once only
  files.CloseFile(file);
  EXPECT_THROW(files.CloseFile(file), uvo::UVFileError);
}

TEST_F(XmWrapGroupFilesTest, AdoptedFileStaysWithItsOwner) {
  hid_t id = -1;
  ASSERT_GT(xfCreateFile(Path("owner.h5").c_str(), &id, true), 0);
  {
    uvo::XmWrapGroupFiles files;
    EXPECT_LT(files.AdoptFile(-1), 0);
    const int file = files.AdoptFile(id);
    ASSERT_GT(file, 0);
    int group = 0;
    ASSERT_GT(files.CreateGenericGroup(file, "Ini", group), 0);
    EXPECT_EQ(files.WriteStringDataset(group, "Names", {"Section"}), 1);
    files.CloseGroup(group);
    files.CloseFile(file);
    EXPECT_GT(H5Iis_valid(id), 0);
  }
  EXPECT_GT(H5Iis_valid(id), 0);
  bool exists = false;
  hid_t group = -1;
  ASSERT_GE(xfOpenNamedGroup(id, "Ini", &group), 0);
  xfDatasetExists(group, "Names", &exists);
  EXPECT_TRUE(exists);
  xfCloseNamedGroup(group);
  xfCloseFile(id);
}

TEST_F(XmWrapGroupFilesTest, DestructionClosesWhatWasLeftOpen) {
  hid_t fileId = -1;
  {
    uvo::XmWrapGroupFiles files;
    int file = 0, group = 0;
    ASSERT_GT(files.CreateFileByName(Path("left.h5"), file, false), 0);
    ASSERT_GT(files.CreateGenericGroup(file, "Ini", group), 0);
    fileId = files.HdfId(file);
  }
  EXPECT_LE(H5Iis_valid(fileId), 0);
  // Closed for good: the file opens again read-write.
  uvo::XmWrapGroupFiles files;
  int file = 0;
  EXPECT_GT(files.OpenFileByName(Path("left.h5"), file, false), 0);
}

}  // namespace

namespace {

TEST(XmWrapGroupFilesInstall, InstallsTheQorfFilesOfTheSettingsStore) {
  kyr::ScopedServices<uvo::core::Services> restore;
  ASSERT_TRUE(kyr::IsNeutral(uvo::core::CoreServices().qorfGroupFiles));
  xfwInstallSettingsGroupFiles();
  const auto installed = settings::QorfGroupFilesInstance();
  EXPECT_NE(dynamic_cast<uvo::XmWrapGroupFiles*>(installed.get()), nullptr);
  EXPECT_EQ(uvo::core::CoreServices().qorfGroupFiles, installed.get());
}

// The settings store keeps its values in a project file through this object.
TEST_F(XmWrapGroupFilesTest, SettingsStoreWritesAndReadsTheIniGroup) {
  uvo::XmWrapGroupFiles files;
  kyr::ScopedService<uvo::core::Services, settings::QorfGroupFiles> use(
      &uvo::core::Services::qorfGroupFiles, files);
  const std::string path = Path("settings.h5");
  stgClear(false);
  ASSERT_TRUE(stgOpenGroupForWrite(path, 0));
  EXPECT_TRUE(stgWriteText("Graphics", "Multisampling Level", "4", false));
  EXPECT_TRUE(stgWriteText("Mesh", "Label", "", false));
  stgClose();
  stgClear(false);
  ASSERT_TRUE(fs::exists(path));

  int file = 0;
  ASSERT_GT(files.OpenFileByName(path, file, true), 0);
  ASSERT_TRUE(stgReadGroup(file));
  std::string value = "unset";
  EXPECT_TRUE(stgReadText("Graphics", "Multisampling Level", value, false));
  EXPECT_EQ(value, "4");
  value = "unset";
  EXPECT_TRUE(stgReadText("Mesh", "Label", value, false));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(stgReadText("Mesh", "Missing", value, false));
  stgClear(false);

  // While the file is open read-only it cannot become a target.
  EXPECT_FALSE(stgOpenGroupForWrite(path, 0));
  files.CloseFile(file);

  // A second cycle into the same file replaces the lists.
  ASSERT_TRUE(stgOpenGroupForWrite(path, 0));
  EXPECT_TRUE(stgWriteText("Mesh", "Node Size", "3.5", false));
  stgClose();
  stgClear(false);
  ASSERT_GT(files.OpenFileByName(path, file, true), 0);
  ASSERT_TRUE(stgReadGroup(file));
  EXPECT_TRUE(stgReadText("Mesh", "Node Size", value, false));
  EXPECT_EQ(value, "3.5");
  EXPECT_FALSE(stgReadText("Graphics", "Multisampling Level", value, false));
  stgClear(false);
  files.CloseFile(file);
}

}  // namespace
