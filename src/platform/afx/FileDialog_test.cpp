#include "platform/afx/FileDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QLabel>

#include "platform/afx/MessageBox.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"

namespace kyr::afx {
namespace {

namespace fs = std::filesystem;

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    dir_ = fs::path(::testing::TempDir()) / ("kyr_file_dialog_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "sub");
    std::ofstream(dir_ / "a.txt") << "a";
    std::ofstream(dir_ / "b.dat") << "b";
    std::ofstream(dir_ / "sub" / "c.txt") << "c";
    folder_ = dir_.string() + "/";
  }
  void TearDown() override {
    EXPECT_TRUE(driver_.Finish().empty());
    EXPECT_EQ(ModalDriver::OpenWindowCount(), 0);
    fs::remove_all(dir_);
  }

  fs::path dir_;
  std::string folder_;
  ModalDriver::Scope driver_;
};

TEST_F(FileDialogTest, OpenAnsweredByTheDriver) {
  FileDialog dlg(true, nullptr, nullptr, OFN_FILEMUSTEXIST, "Text (*.txt)|*.txt|All Files|*.*||");
  dlg.SetInitialFolder(folder_);
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.Kind(), "filedialog");
    EXPECT_EQ(box.Caption(), "Open");
    EXPECT_TRUE(box.SetText(kFileNameBoxId, "a.txt"));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetFolderPath(), folder_);
  EXPECT_EQ(dlg.GetPathName(), folder_ + "a.txt");
  EXPECT_EQ(dlg.GetFileName(), "a.txt");
  EXPECT_EQ(dlg.GetFileExt(), "txt");
  EXPECT_EQ(dlg.GetFileTitle(), "a");
  EXPECT_EQ(dlg.GetFilterIndex(), 1);
}

TEST_F(FileDialogTest, MultipleSelectionGivesNamesWithoutFolder) {
  FileDialog dlg(true, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
  dlg.SetInitialFolder(folder_);
  driver_.Push([](ModalContext& box) {
    box.SetText(kFileNameComboId, "\"a.txt\" \"b.dat\"");
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetFolderPath(), folder_);
  EXPECT_EQ(dlg.GetFileNames(), (std::vector<std::string>{"a.txt", "b.dat"}));
}

TEST_F(FileDialogTest, CancelLeavesTheResultsEmpty) {
  FileDialog dlg(true);
  dlg.SetInitialFolder(folder_);
  driver_.Push([](ModalContext& box) {
    box.SetText(kFileNameBoxId, "a.txt");
    box.PressButton(IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(dlg.GetFileNames().empty());
  EXPECT_EQ(dlg.GetPathName(), "");
}

TEST_F(FileDialogTest, MissingFileIsRefusedWithAMessageAndTheDialogStays) {
  FileDialog dlg(true, nullptr, nullptr, OFN_FILEMUSTEXIST);
  dlg.SetInitialFolder(folder_);
  driver_.Push([](ModalContext& box) {
    box.SetText(kFileNameBoxId, "missing.txt");
    EXPECT_TRUE(box.PressButton(IDOK));  // the message box below answers
    EXPECT_TRUE(box.IsOpen());
    box.SetText(kFileNameBoxId, "sub");  // a folder is opened, not chosen
    EXPECT_TRUE(box.PressButton(IDOK));
    EXPECT_TRUE(box.IsOpen());
    EXPECT_EQ(box.GetText(kFileNameBoxId), "");
    box.SetText(kFileNameBoxId, "c.txt");
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.Kind(), "messagebox");
    EXPECT_EQ(box.GetText(kMessageTextId),
              "missing.txt\nFile not found.\nCheck the file name and try again.");
    box.PressButton(IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), folder_ + "sub/c.txt");
  EXPECT_EQ(dlg.GetFolderPath(), folder_ + "sub/");
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAndAddsTheDefaultExtension) {
  FileDialog dlg(false, "txt", nullptr, OFN_OVERWRITEPROMPT, "Text|*.txt||");
  dlg.SetInitialFolder(folder_);
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.Caption(), "Save As");
    box.SetText(kFileNameBoxId, "a");  // becomes a.txt, which exists
    EXPECT_TRUE(box.PressButton(IDOK));
    EXPECT_TRUE(box.IsOpen());  // answered No
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.Caption(), "Confirm Save As");
    EXPECT_EQ(box.GetText(kMessageTextId), "a.txt already exists.\nDo you want to replace it?");
    box.PressButton(IDNO);
  });
  driver_.Push([](ModalContext& box) { box.PressButton(IDYES); });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), folder_ + "a.txt");

  FileDialog fresh(false, "2dm", "mesh", OFN_OVERWRITEPROMPT);
  fresh.SetInitialFolder(folder_);
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetText(kFileNameBoxId), "mesh");  // the initial name
    box.PressButton(IDOK);
  });
  ASSERT_EQ(fresh.DoModal(), IDOK);
  EXPECT_EQ(fresh.GetFileName(), "mesh.2dm");
}

// Records the hooks, as the in-house file dialog uses them.
class HookedDialog : public FileDialog {
 public:
  using FileDialog::FileDialog;
  int initDone = 0;
  int typeChanges = 0;
  std::string nameAtTypeChange;
  int filterAtTypeChange = 0;

 protected:
  void OnInitDone() override { ++initDone; }
  void OnTypeChange() override {
    ++typeChanges;
    filterAtTypeChange = GetFilterIndex();
    nameAtTypeChange = GetControlText(kFileNameBoxId);
    SetControlText(kFileNameBoxId, nameAtTypeChange + ".2dm");
  }
};

TEST_F(FileDialogTest, FilterChoiceRunsTheHookAndComesBack) {
  HookedDialog dlg(false, nullptr, nullptr, 0, "Text|*.txt|Mesh|*.2dm;*.3dm||");
  dlg.SetInitialFolder(folder_);
  driver_.Push([](ModalContext& box) {
    box.SetText(kFileNameBoxId, "grid");
    EXPECT_TRUE(box.ChooseItem(kFileTypeListId, 1));
    EXPECT_EQ(box.GetText(kFileNameBoxId), "grid.2dm");
    box.PressButton(IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.initDone, 1);
  EXPECT_EQ(dlg.typeChanges, 1);
  EXPECT_EQ(dlg.nameAtTypeChange, "grid");
  EXPECT_EQ(dlg.filterAtTypeChange, 2) << "the index is current while the dialog is up";
  EXPECT_EQ(dlg.GetFilterIndex(), 2);
  EXPECT_EQ(dlg.GetPathName(), folder_ + "grid.2dm");
}

// Descriptions that already name their patterns, as the program's lists do:
// the toolkit tidies such texts, and the index must still follow the choice.
TEST_F(FileDialogTest, FilterIndexFollowsTheChoiceForDescriptionsWithPatterns) {
  HookedDialog dlg(false, nullptr, nullptr, 0,
                   "Text files (*.txt)|*.txt|2D mesh files (*.2dm)|*.2dm|All files (*.*)|*.*||");
  dlg.SetInitialFolder(folder_);
  driver_.Push([](ModalContext& box) {
    box.SetText(kFileNameBoxId, "grid");
    EXPECT_TRUE(box.ChooseItem(kFileTypeListId, 2));
    box.PressButton(IDCANCEL);
  });
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.typeChanges, 1);
  EXPECT_EQ(dlg.filterAtTypeChange, 3);
}

TEST_F(FileDialogTest, FolderBrowserStartsOnTheGivenFolder) {
  std::string folder = folder_ + "sub";
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.Kind(), "folderdialog");
    EXPECT_EQ(box.Caption(), "Browse For Folder");
    auto* label = box.Window()->findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Pick"));
    EXPECT_EQ(box.GetText(kFileNameBoxId), "sub");
    box.PressButton(IDOK);
  });
  ASSERT_TRUE(BrowseForFolder(nullptr, "Pick", folder));
  EXPECT_EQ(folder, folder_ + "sub/");

  driver_.Push([](ModalContext& box) { box.PressButton(IDCANCEL); });
  std::string unchanged = "keep";
  EXPECT_FALSE(BrowseForFolder(nullptr, "", unchanged));
  EXPECT_EQ(unchanged, "keep");
}

struct FilterCase {
  const char* name;
  bool bars;
  const char* text;
  std::vector<FileFilter> expected;
};

void PrintTo(const FilterCase& row, std::ostream* os) { *os << row.name; }

class FilterText : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterText, ParsesIntoPairs) {
  const FilterCase& c = GetParam();
  const std::vector<FileFilter> got = c.bars ? ParseBarFilter(c.text) : ParseNulFilter(c.text);
  ASSERT_EQ(got.size(), c.expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].description, c.expected[i].description);
    EXPECT_EQ(got[i].patterns, c.expected[i].patterns);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FilterText,
    ::testing::Values(
        FilterCase{"Bars",
                   true,
                   "Mesh (*.2dm)|*.2dm;*.3dm|All|*.*||",
                   {{"Mesh (*.2dm)", "*.2dm;*.3dm"}, {"All", "*.*"}}},
        FilterCase{"BarsWithoutEnd", true, "A|*.a", {{"A", "*.a"}}},
        FilterCase{"Nul", false, "Mesh\0*.2dm\0All\0*.*\0\0", {{"Mesh", "*.2dm"}, {"All", "*.*"}}},
        FilterCase{"Empty", false, "", {}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kyr::afx
