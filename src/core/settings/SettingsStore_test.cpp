#include "core/settings/SettingsStore.h"

#include "core/settings/SettingsValues.h"
#include "core/settings/detail/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

using settings::testing::FakeQorf;
using settings::testing::SettingsTest;
using settings::testing::StoreText;
using uvo::testing::ReadFile;
using uvo::testing::WriteFile;
namespace fs = std::filesystem;

namespace {

struct ReadCase {
  const char* name;
  std::string file;
  std::string store;  // the store afterwards, in the settings text form
};

void PrintTo(const ReadCase& row, std::ostream* os) { *os << row.name; }

class SettingsFileReadTest : public SettingsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsFileReadTest, ReadsLinesAsTheFormatSays) {
  const std::string path = scratch_ / "in.ini";
  WriteFile(path, GetParam().file);
  ASSERT_TRUE(stgReadTextFile(path));
  EXPECT_EQ(StoreText(), GetParam().store);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsFileReadTest,
    ::testing::Values(ReadCase{"DoubleBracketsAreStripped", "[[Plot]]\nx=1\n", "[Plot]\nx=1\n\n"},
                      ReadCase{"BlanksStayInTheName", "[ Plot ]\n", "[ Plot ]\n\n"},
                      ReadCase{"TextAfterTheBracketStays", "[Plot] x\n", "[Plot] x]\n\n"},
                      ReadCase{"LoneBracketIsTheEmptyName", "[\nk=v\n", "[]\nk=v\n\n"},
                      ReadCase{"EntriesSplitAtTheFirstEquals", "[A]\nkey = value\na=b=c\nlonely\n",
                               "[A]\na=b=c\nkey = value\nlonely=\n\n"},
                      ReadCase{"EmptyLineEndsTheSection", "[A]\nx=1\n\ny=2\n[B]\nz=3\n",
                               "[A]\nx=1\n\n[B]\nz=3\n\n"},
                      ReadCase{"HeaderAfterHeader", "[A]\n[B]\nx=1\n", "[A]\n\n[B]\nx=1\n\n"},
                      ReadCase{"SameHeaderMergesLastValueWins", "[A]\nx=1\n[B]\n[A]\nx=2\ny=3\n",
                               "[A]\nx=2\ny=3\n\n[B]\n\n"},
                      ReadCase{"LinesBeforeTheFirstHeaderIgnored", "junk\nk=v\n[A]\n", "[A]\n\n"},
                      ReadCase{"CrLfAndCtrlZ", "[A]\r\nx=1\r\n\x1A", "[A]\nx=1\n\n"},
                      ReadCase{"NoFinalLineEnd", "[A]\nx=1", "[A]\nx=1\n\n"},
                      ReadCase{"CaseSensitiveByteOrder", "[b]\n[palettes]\n[B]\n[a]\n[Palettes]\n",
                               "[B]\n\n[Palettes]\n\n[a]\n\n[b]\n\n[palettes]\n\n"},
                      ReadCase{"PrefixSortsFirst", "[ab]\nb=\na=\n[a]\n",
                               "[a]\n\n[ab]\na=\nb=\n\n"},
                      ReadCase{"HighBytesSortAfterAscii",
                               "[\xB0"
                               "C]\n[z]\n",
                               "[z]\n\n[\xB0"
                               "C]\n\n"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, WritesSectionsAndKeysInOrderByteForByte) {
  const std::string path = scratch_ / "out.ini";
  ASSERT_NE(stgOpenTextFileForWrite(path), nullptr);
  double zmag = 2.5;
  double big = 1e12;
  float tenth = 0.1f;
  int count = -12;
  unsigned char background[3] = {255, 0, 44};
  std::string empty;
  stgIoDouble("b", "zmag", &zmag, true, false);
  stgIoDouble("b", "big", &big, true, false);
  stgIoFloat("B", "tenth", &tenth, true, false);
  stgIoInt("a", "count", &count, true, false);
  stgIoColor("a", "background", background, true, false);
  stgIoString("a", "blank", &empty, true, false);
  EXPECT_TRUE(stgSelectSection("Empty"));
  stgClose();
  const std::string expected =
      "[B]\ntenth=0.1000000014901\n\n"
      "[Empty]\n\n"
      "[a]\nbackground=255 0 44\nblank=\ncount=-12\n\n"
      "[b]\nbig=1.0e+012\nzmag=2.5\n\n";
  EXPECT_EQ(ReadFile(path), expected);

  // What was written reads back into the same store, and writes the same file.
  stgClear(false);
  ASSERT_TRUE(stgReadTextFile(path));
  EXPECT_EQ(StoreText(), expected);
  double back = 0;
  EXPECT_EQ(stgIoDouble("b", "zmag", &back, false, false), 1);
  EXPECT_EQ(back, 2.5);
}

TEST_F(SettingsTest, SaveReplacesTheOldFileOnlyWhenClosed) {
  const std::string path = scratch_ / "kyr.ini";
  WriteFile(path, "[Old]\nk=v\n\n");
  ASSERT_NE(stgOpenTextFileForWrite(path), nullptr);
  stgWriteText("New", "k", "w", false);
  EXPECT_EQ(ReadFile(path), "[Old]\nk=v\n\n");
  stgClose();
  EXPECT_EQ(ReadFile(path), "[New]\nk=w\n\n");
  // No temporary file is left beside it.
  for (const auto& item : fs::directory_iterator(scratch_.Path())) {
    EXPECT_NE(item.path().extension(), ".tmp") << item.path();
  }
}

TEST_F(SettingsTest, UnwritableTargetGivesNullAndValuesStayInMemory) {
  EXPECT_EQ(stgOpenTextFileForWrite(scratch_ / "missing/kyr.ini"), nullptr);
  EXPECT_EQ(stgOpenTextFileForWrite(scratch_.Path()), nullptr);
  EXPECT_EQ(stgOpenTextFileForWrite(""), nullptr);
  stgWriteText("A", "k", "v", false);
  stgClose();
  EXPECT_FALSE(fs::exists(scratch_ / "missing"));
  EXPECT_EQ(StoreText(), "[A]\nk=v\n\n");
}

TEST_F(SettingsTest, UnreadableFileLeavesTheStoreAlone) {
  stgWriteText("Kept", "k", "v", false);
  EXPECT_FALSE(stgReadTextFile(""));
  EXPECT_FALSE(stgReadTextFile(scratch_ / "absent.ini"));
  EXPECT_EQ(StoreText(), "[Kept]\nk=v\n\n");
}

TEST_F(SettingsTest, EmptyStoreReadsFromTheProfile) {
  profile_.values[{"Graphics", "Multisampling Level"}] = "4";
  std::string value;
  EXPECT_TRUE(stgReadText("Graphics", "Multisampling Level", value, false));
  EXPECT_EQ(value, "4");
  EXPECT_FALSE(stgReadText("Graphics", "absent", value, false));
  EXPECT_EQ(value, "4");

  // Once the store holds a section, only the store answers.
  stgWriteText("Other", "k", "v", false);
  EXPECT_FALSE(stgReadText("Graphics", "Multisampling Level", value, false));
  EXPECT_TRUE(stgReadText("Graphics", "Multisampling Level", value, true));

  EXPECT_TRUE(stgWriteText("Graphics", "Level", "8", true));
  EXPECT_EQ((profile_.values[{"Graphics", "Level"}]), "8");
  EXPECT_EQ(StoreText(), "[Other]\nk=v\n\n");
}

TEST_F(SettingsTest, SelectSectionFailsOnlyForAMissingSectionOfALoadedStore) {
  EXPECT_TRUE(stgSelectSection("Missing"));  // empty store
  EXPECT_EQ(StoreText(), "");
  stgWriteText("Present", "k", "v", false);
  EXPECT_TRUE(stgSelectSection("Present"));
  EXPECT_FALSE(stgSelectSection("Missing"));
  ASSERT_NE(stgOpenTextFileForWrite(scratch_ / "out.ini"), nullptr);
  EXPECT_TRUE(stgSelectSection("Missing"));  // a target is open: created
  stgClose();
  EXPECT_EQ(ReadFile(scratch_ / "out.ini"), "[Missing]\n\n[Present]\nk=v\n\n");
}

TEST_F(SettingsTest, LookupNeverCreatesInAnEmptyStoreAndSearchesStaySorted) {
  EXPECT_EQ(stgLookup("A", "k", true), nullptr);
  EXPECT_EQ(stgFindEntry(0, "k", true), nullptr);
  EXPECT_EQ(stgFindSection("A", false), -1);

  // Insertions in random order end up sorted, unique and found again.
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) names.push_back("s" + std::to_string(i * 7919 % 1000));
  std::mt19937 random(7);
  std::shuffle(names.begin(), names.end(), random);
  for (const auto& name : names) {
    const int index = stgFindSection(name, true);
    ASSERT_GE(index, 0);
    SettingsEntry* entry = stgFindEntry(index, name, true);
    ASSERT_NE(entry, nullptr);
    entry->value = name;
    ASSERT_NE(stgLookup(name, "x" + name, true), nullptr);
  }
  const std::set<std::string> unique(names.begin(), names.end());
  std::vector<std::string> rows;
  std::vector<std::string> values;
  stgToLists(rows, values, true);
  std::vector<std::string> sections;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (values[i].empty()) sections.push_back(rows[i]);
  }
  EXPECT_EQ(sections, std::vector<std::string>(unique.begin(), unique.end()));
  for (const auto& name : unique) {
    const int index = stgFindSection(name, false);
    ASSERT_GE(index, 0) << name;
    const SettingsEntry* entry = stgLookup(name, name, false);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->value, name);
    EXPECT_NE(stgFindEntry(index, "x" + name, false), nullptr);
  }
  EXPECT_EQ(stgFindSection("s", false), -1);
  EXPECT_EQ(stgLookup("s1", "absent", false), nullptr);
}

TEST_F(SettingsTest, IniPathGivesItsFolderWithEitherSeparator) {
  stgSetIniPath("C:\\KYR\\prefs\\kyr.ini");
  EXPECT_EQ(stgGetIniPath(), "C:\\KYR\\prefs\\kyr.ini");
  EXPECT_EQ(stgGetIniFolder(), "C:/KYR/prefs/");
  stgSetIniPath("/home/u/.config/kyr/kyr.ini");
  EXPECT_EQ(stgGetIniFolder(), "/home/u/.config/kyr/");
}

// The group "Ini" of a QORF file -------------------------------------------

TEST_F(SettingsTest, GroupRowsAndRoundTrip) {
  const std::string project = scratch_ / "project.qorf";
  ASSERT_TRUE(stgOpenGroupForWrite(project, 0));
  stgWriteText("Palettes", "name", "none", false);
  stgWriteText("A", "empty", "", false);
  stgWriteText("A", "lookalike", stgEmptyValuePlaceholder, false);
  stgWriteText("A", "x", "1", false);
  stgClose();
  EXPECT_EQ(qorf_->OpenCount(), 0u);  // the store opened the file and closed it

  const auto& group = qorf_->files.at(project).at("Ini");
  EXPECT_EQ(group.at("Names"),
            (FakeQorf::Rows{"A", "empty", "lookalike", "x", "Palettes", "name"}));
  EXPECT_EQ(group.at("Values"), (FakeQorf::Rows{"", stgEmptyValuePlaceholder,
                                                stgEmptyValuePlaceholder, "1", "", "none"}));

  stgClear(false);
  int fileId = -1;
  ASSERT_GT(qorf_->OpenFileByName(project, fileId, true), 0);
  EXPECT_TRUE(stgReadGroup(fileId));
  qorf_->CloseFile(fileId);
  EXPECT_EQ(StoreText(), "[A]\nempty=\nlookalike=\nx=1\n\n[Palettes]\nname=none\n\n");
}

TEST_F(SettingsTest, GroupTargetReplacesOldListsAndKeepsAnOpenFileOpen) {
  int fileId = -1;
  ASSERT_GT(qorf_->CreateFileByName("p.qorf", fileId, false), 0);
  qorf_->files["p.qorf"]["Ini"]["Names"] = {"Old", "k"};
  qorf_->files["p.qorf"]["Ini"]["Values"] = {"", "v"};
  ASSERT_TRUE(stgOpenGroupForWrite("ignored", fileId));
  stgClose();  // empty store: neither list is written
  EXPECT_TRUE(qorf_->files["p.qorf"]["Ini"].empty());
  EXPECT_EQ(qorf_->OpenCount(), 1u);

  // Reading that group finds no "Names": the store stays as it was.
  stgWriteText("Kept", "k", "v", false);
  EXPECT_FALSE(stgReadGroupData(fileId, "Ini"));
  EXPECT_TRUE(stgReadGroup(fileId));
  EXPECT_EQ(StoreText(), "[Kept]\nk=v\n\n");
  EXPECT_FALSE(stgReadGroupData(fileId, ""));
  EXPECT_FALSE(stgReadGroupData(fileId, "Missing"));
  EXPECT_EQ(qorf_->OpenCount(), 1u);
  qorf_->CloseFile(fileId);
}

TEST_F(SettingsTest, GroupListsOfDifferentLengthLeaveTheStoreAlone) {
  qorf_->files["p.qorf"]["Ini"]["Names"] = {"A", "k"};
  qorf_->files["p.qorf"]["Ini"]["Values"] = {""};
  stgWriteText("Kept", "k", "v", false);
  stgSetIniPath("p.qorf");
  EXPECT_TRUE(stgReadGroup(-1));  // opened at the settings path, read-only
  EXPECT_EQ(StoreText(), "[Kept]\nk=v\n\n");
  EXPECT_EQ(qorf_->OpenCount(), 0u);
  stgSetIniPath("absent.qorf");
  EXPECT_FALSE(stgReadGroup(-1));
}

TEST_F(SettingsTest, ListsDropRowsBeforeTheFirstSection) {
  stgFromLists({"orphan", "B", "k", "A", "j", "B", "m"}, {"1", "", "2", "", "3", "", "4"});
  EXPECT_EQ(StoreText(), "[A]\nj=3\n\n[B]\nk=2\nm=4\n\n");
}

TEST_F(SettingsTest, GroupThatCannotBeCreatedThrowsAndCloseStillClosesTheFile) {
  qorf_->failGroupCreation = true;
  EXPECT_THROW(stgOpenGroupForWrite("p.qorf", 0), uvo::UVFileError);
  EXPECT_EQ(qorf_->OpenCount(), 1u);
  stgClose();
  EXPECT_EQ(qorf_->OpenCount(), 0u);
}

TEST_F(SettingsTest, WithoutQorfStorageNoGroupOpens) {
  settings::InstallQorfGroupFiles(nullptr);
  EXPECT_FALSE(stgOpenGroupForWrite(scratch_ / "p.qorf", 0));
  EXPECT_FALSE(stgReadGroup(-1));
  EXPECT_FALSE(stgReadGroupData(1, "Ini"));
  // Not a target: a select on a missing section of a loaded store fails.
  stgWriteText("A", "k", "v", false);
  EXPECT_FALSE(stgSelectSection("B"));
}

TEST_F(SettingsTest, ExistingFileThatIsNotQorfIsNeverOverwritten) {
  // The storage refuses to open it (not QORF) and to create over it.
  struct Refusing : FakeQorf {
    int OpenFileByName(const std::string&, int& fileId, bool) override { return fileId = -1; }
  };
  auto refusing = std::make_shared<Refusing>();
  refusing->files["taken"] = {};
  settings::InstallQorfGroupFiles(refusing);
  EXPECT_FALSE(stgOpenGroupForWrite("taken", 0));
  EXPECT_TRUE(refusing->files.at("taken").empty());
}

// The registry-backed profile of the native layer.
TEST(SettingsProfile, DefaultProfileUsesTheApplicationKeyOfTheIniStore) {
  uvo::testing::ScratchFolder scratch;
  uvo::testing::EnvGuard config("KYR_CONFIG_DIR", scratch.Path().c_str());
  stgClear(false);
  EXPECT_EQ(settings::ProfileRegistryKey().rfind("Software\\UDAK\\KYR\\KYR ", 0), 0u);
  EXPECT_EQ(settings::ProfileRegistryKey().substr(settings::ProfileRegistryKey().size() - 9),
            " (64-bit)");

  std::string value;
  EXPECT_FALSE(stgReadText("Graphics", "Multisampling Level", value, true));
  ASSERT_TRUE(stgWriteText("Graphics", "Multisampling Level", "4", true));
  EXPECT_TRUE(stgReadText("Graphics", "Multisampling Level", value, false));
  EXPECT_EQ(value, "4");
  const std::string ini = ReadFile(scratch / "kyr.ini");
  EXPECT_NE(ini.find(settings::ProfileRegistryKey() + "\\Graphics]"), std::string::npos) << ini;
}

}  // namespace
