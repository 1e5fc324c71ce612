#include "core/help/HelpHandlerChm.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/PlatformPaths.h"
#include "core/help/detail/HelpTestFixture.h"

namespace {

using uvo::testing::FakeHelpDialog;
using uvo::testing::FakeHelpPage;

const std::string kHelpFolder = std::string(KYR_TEST_DATA_DIR) + "/help/";

class HelpFolderTest : public uvo::testing::HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    huSetHelpFolder(kHelpFolder);
  }
  uvo::HelpHandlerChm handler_;
};

TEST_F(HelpFolderTest, DialogInTheTableOpensItsDocument) {
  FakeHelpDialog dialog(130, "Mesh Module");
  handler_.ShowHelpForDialog(dialog);
  FakeHelpPage page(0x8C, "Preferences Time");
  handler_.ShowHelpForPage(page);
  FakeHelpDialog noPrefix(129, "Plain");
  handler_.ShowHelpForDialog(noPrefix);
  EXPECT_EQ(Opened(), (std::vector<std::string>{kHelpFolder + "Documents/meshmodule.htm",
                                                kHelpFolder + "Documents/timesettings.htm",
                                                kHelpFolder + "Documents/Plain_Page.htm"}));
}

TEST_F(HelpFolderTest, TablesHoldTheFirstRowOfEachKindOnly) {
  FakeHelpDialog dialog(130, "Mesh Module");
  handler_.ShowHelpForDialog(dialog);
  EXPECT_EQ(huChmIdTable,
            (uvo::HelpIdTable{
                {130, "meshmodule.htm"}, {140, "timesettings.htm"}, {129, "Plain_Page.htm"}}));
  EXPECT_TRUE(huChmNameTable.empty()) << "an id lookup reads the id table only";
  EXPECT_TRUE(handler_.ShowHelpByName("QDlgScatterOptions"));
  EXPECT_EQ(huChmNameTable, (uvo::HelpNameTable{{"QDlgScatterOptions", "scattermodule.htm"}}));
  EXPECT_EQ(Opened().back(), kHelpFolder + "Documents/scattermodule.htm");
}

TEST_F(HelpFolderTest, NameWithHtmIsTheDocumentWithoutLookup) {
  EXPECT_TRUE(handler_.ShowHelpByName("Intro.HTM"));
  EXPECT_EQ(Opened(), (std::vector<std::string>{kHelpFolder + "Documents/intro.htm"}));
  EXPECT_TRUE(huChmNameTable.empty());
}

TEST_F(HelpFolderTest, UnknownDialogOpensTheStartPage) {
  FakeHelpDialog dialog(999, "Unknown");
  handler_.ShowHelpForDialog(dialog);
  EXPECT_TRUE(handler_.ShowHelpByName("QDlgNotListed"));
  EXPECT_EQ(Opened(),
            (std::vector<std::string>{kHelpFolder + "index.htm", kHelpFolder + "index.htm"}));
}

TEST_F(HelpFolderTest, ADocumentNameCannotLeaveTheHelpFolder) {
  EXPECT_TRUE(handler_.ShowHelpByName("../../secret.htm"));
  EXPECT_TRUE(handler_.ShowHelpByName("/etc/x.htm"));
  EXPECT_EQ(Opened(),
            (std::vector<std::string>{kHelpFolder + "index.htm", kHelpFolder + "index.htm"}));
}

TEST_F(HelpFolderTest, MissingTableKeepsTablesEmptyAndIsTriedAgain) {
  uvo::testing::ScratchFolder empty;
  huSetHelpFolder(empty.Path());
  FakeHelpDialog dialog(130, "Mesh Module");
  handler_.ShowHelpForDialog(dialog);
  EXPECT_TRUE(huChmIdTable.empty());
  EXPECT_EQ(Opened(), (std::vector<std::string>{empty.Path() + "index.htm"}));

  huSetHelpFolder(kHelpFolder);
  handler_.ShowHelpForDialog(dialog);
  EXPECT_EQ(Opened().back(), kHelpFolder + "Documents/meshmodule.htm")
      << "an empty table is read again";
}

TEST_F(HelpFolderTest, FailedStartIsReported) {
  gnSetLauncher([](const GnLaunchRequest&) { return 0L; });
  EXPECT_FALSE(handler_.ShowHelpByName("intro.htm"));
}

TEST(HelpFolder, DefaultIsBesideTheExecutable) {
  huSetHelpFolder("");
  EXPECT_EQ(huChmFile(), uvo::paths::ExecutableFolder() + "help/");
  huSetHelpFolder("C:\\kyr\\help");
  EXPECT_EQ(huChmFile(), "C:/kyr/help/");
  huSetHelpFolder("");
}

TEST(HelpFolder, ReadsADocumentWhole) {
  std::string text = "unchanged";
  EXPECT_FALSE(huReadFileFromChm(kHelpFolder, "/Documents/missing.htm", text));
  EXPECT_EQ(text, "unchanged");
  ASSERT_TRUE(huReadFileFromChm(kHelpFolder, "/Documents/dialoghelp.htm", text));
  EXPECT_EQ(text.substr(0, 6), "<html>");
  EXPECT_NE(text.find("QDlgScatterOptions"), std::string::npos);
}

}  // namespace
