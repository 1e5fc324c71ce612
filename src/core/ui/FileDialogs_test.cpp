#include "core/ui/FileDialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/ui/detail/MessagesTestFixture.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/win/WinUser.h"

namespace {

namespace fs = std::filesystem;
using kyr::afx::kFileNameBoxId;
using kyr::afx::kFileTypeListId;
using kyr::afx::kMessageTextId;
using kyr::afx::ModalContext;

constexpr const char* kFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";

class FileDialogsTest : public uvo::testing::MessagesUiTest {
 protected:
  void SetUp() override {
    MessagesUiTest::SetUp();
    savedCurrent_ = fs::current_path();
    folder_ = scratch_.Path();
    fs::create_directories(folder_ + "sub");
    std::ofstream(folder_ + "a.txt") << "a";
    std::ofstream(folder_ + "b.txt") << "b";
  }
  void TearDown() override {
    fs::current_path(savedCurrent_);
    MessagesUiTest::TearDown();
  }

  static std::string Current() { return fs::current_path().string() + "/"; }

  fs::path savedCurrent_;
  std::string folder_;  // with its trailing "/"
};

TEST(FileDialogFilter, EveryBarBecomesANulAndTheLengthStays) {
  const std::string filter = "Text (*.txt)|*.txt|Data (*.dat)|*.dat||";
  const std::string converted = gnFileDialogFilter(filter.c_str());
  ASSERT_EQ(converted.size(), filter.size());
  EXPECT_EQ(converted, std::string("Text (*.txt)\0*.txt\0Data (*.dat)\0*.dat\0\0", filter.size()));
  EXPECT_EQ(gnFileDialogFilter(nullptr), "");
}

TEST_F(FileDialogsTest, MultipleSelectionQuotesEveryNameAndGivesTheFolder) {
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.Kind(), "filedialog");
    EXPECT_EQ(box.Caption(), "Open Files");
    EXPECT_TRUE(box.SetText(kFileNameBoxId, "\"a.txt\" \"b.txt\""));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  char folder[gnFileDialogPathLength];
  char names[gnFileDialogBufferLength] = "";
  char extension[8] = "xyz";
  std::strcpy(folder, folder_.c_str());
  int index = 0;
  ASSERT_TRUE(gnOpenFileDialog("Open Files", folder, names, kFilter, extension, &index, 0, true));
  EXPECT_STREQ(names, "\"a.txt\"\"b.txt\"");
  EXPECT_EQ(std::string(folder), folder_);
  EXPECT_STREQ(extension, "xyz");
  EXPECT_EQ(Current(), folder_);

  driver_.Push([](ModalContext& box) {
    EXPECT_TRUE(box.SetText(kFileNameBoxId, "b.txt"));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  ASSERT_TRUE(gnOpenFileDialog("Open Files", folder, names, kFilter, extension, &index, 0, true));
  EXPECT_STREQ(names, "\"b.txt\"");  // quoted also when only one was chosen
}

TEST_F(FileDialogsTest, SingleOpenGivesTheBareNameAndTheChosenFilter) {
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetChosenItem(kFileTypeListId), 1);  // index 1 shows the second entry
    EXPECT_TRUE(box.ChooseItem(kFileTypeListId, 0));
    EXPECT_TRUE(box.SetText(kFileNameBoxId, "a.txt"));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  char folder[gnFileDialogPathLength];
  char name[gnFileDialogPathLength] = "";
  std::strcpy(folder, folder_.c_str());
  int index = 1;
  ASSERT_TRUE(gnOpenFileDialog("Open", folder, name, kFilter, nullptr, &index));
  EXPECT_STREQ(name, "a.txt");
  EXPECT_EQ(index, 0);
}

TEST_F(FileDialogsTest, SaveAsksBeforeReplacingWhenTold) {
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetText(kFileNameBoxId), "a.txt");  // the name given is pre-filled
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetText(kMessageTextId), "a.txt already exists.\nDo you want to replace it?");
    EXPECT_TRUE(box.PressButton(IDYES));
  });
  char folder[gnFileDialogPathLength];
  char name[gnFileDialogPathLength] = "a.txt";
  std::strcpy(folder, folder_.c_str());
  ASSERT_TRUE(gnSaveFileDialog("Save Mesh", folder, name, kFilter, nullptr, nullptr, 0, true));
  EXPECT_STREQ(name, "a.txt");

  driver_.Push([](ModalContext& box) { EXPECT_TRUE(box.PressButton(IDOK)); });  // no question now
  ASSERT_TRUE(gnSaveFileDialog("Save Mesh", folder, name, kFilter, nullptr, nullptr, 0, false));
}

TEST_F(FileDialogsTest, SaveTextFormTakesAFolderLongerThanTheBuffers) {
  std::string deep = folder_;
  for (int i = 0; i < 5; ++i) deep += std::string(60, static_cast<char>('d' + i)) + "/";
  fs::create_directories(deep);
  const std::string typed = deep + "out.txt";
  driver_.Push([typed](ModalContext& box) {
    EXPECT_TRUE(box.SetText(kFileNameBoxId, typed));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  std::string folder = folder_;
  std::string name;
  std::string extension = "txt";
  int index = 0;
  ASSERT_TRUE(gnSaveFileDialog("Save", folder, name, kFilter, extension, &index));
  EXPECT_EQ(folder, deep);
  EXPECT_EQ(name, "out.txt");
  EXPECT_EQ(extension, "txt");

  // The buffer form refuses what its buffers cannot hold, and says so.
  driver_.Push([typed](ModalContext& box) {
    EXPECT_TRUE(box.SetText(kFileNameBoxId, typed));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetText(kMessageTextId), "The chosen folder or file name is too long.");
    box.PressButton(IDOK);
  });
  char folderBuffer[gnFileDialogPathLength];
  char nameBuffer[gnFileDialogPathLength] = "keep.txt";
  std::strcpy(folderBuffer, folder_.c_str());
  EXPECT_FALSE(gnSaveFileDialog("Save", folderBuffer, nameBuffer, kFilter));
  EXPECT_EQ(std::string(folderBuffer), folder_);
  EXPECT_STREQ(nameBuffer, "keep.txt");
}

TEST_F(FileDialogsTest, FolderBrowserPreselectsTheFolderGivenAndMakesTheChoiceCurrent) {
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.Kind(), "folderdialog");
    EXPECT_EQ(box.GetText(kFileNameBoxId), "sub");
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  std::string folder = folder_ + "sub";
  ASSERT_TRUE(gnBrowseForFolder("Select a temp directory", folder, true));
  EXPECT_EQ(folder, folder_ + "sub/");
  EXPECT_EQ(Current(), folder_ + "sub/");

  fs::current_path(folder_);
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetText(kFileNameBoxId), "");  // nothing preselected
    EXPECT_TRUE(box.SetText(kFileNameBoxId, "sub"));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  folder.clear();
  ASSERT_TRUE(gnBrowseForFolder("Choose Output Directory", folder, false));
  EXPECT_EQ(folder, folder_ + "sub/");
  EXPECT_EQ(Current(), folder_);  // not made current

  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetText(kFileNameBoxId), "");
    EXPECT_TRUE(box.SetText(kFileNameBoxId, "sub"));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  char plain[gnFileDialogPathLength] = "";
  ASSERT_TRUE(gnBrowseForFolderPlain("Folder", plain, true));
  EXPECT_EQ(std::string(plain), folder_ + "sub/");
  EXPECT_EQ(Current(), folder_ + "sub/");
}

// Cancelling any of the dialogs leaves every buffer as it was.
struct CancelCase {
  const char* name;
  std::function<bool(const std::string& start)> run;  // true when everything stayed
};

void PrintTo(const CancelCase& row, std::ostream* os) { *os << row.name; }

class FileDialogsCancel : public FileDialogsTest,
                          public ::testing::WithParamInterface<CancelCase> {};

TEST_P(FileDialogsCancel, LeavesTheBuffersAsTheyWere) {
  driver_.Push([](ModalContext& box) {
    box.SetText(kFileNameBoxId, "a.txt");
    EXPECT_TRUE(box.PressButton(IDCANCEL));
  });
  const std::string before = Current();
  EXPECT_TRUE(GetParam().run(folder_));
  EXPECT_EQ(Current(), before);
}

bool BuffersStay(const std::function<bool(char*, char*, char*, int*)>& dialog,
                 const std::string& start) {
  char folder[gnFileDialogPathLength];
  char name[gnFileDialogPathLength] = "given.txt";
  char extension[8] = "txt";
  std::strcpy(folder, start.c_str());
  int index = 1;
  const bool chose = dialog(folder, name, extension, &index);
  return !chose && std::string(folder) == start && std::string(name) == "given.txt" &&
         std::string(extension) == "txt" && index == 1;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, FileDialogsCancel,
    ::testing::Values(CancelCase{"Open",
                                 [](const std::string& start) {
                                   return BuffersStay(
                                       [](char* f, char* n, char* e, int* i) {
                                         return gnOpenFileDialog("O", f, n, kFilter, e, i);
                                       },
                                       start);
                                 }},
                      CancelCase{"OpenMultiple",
                                 [](const std::string& start) {
                                   return BuffersStay(
                                       [](char* f, char* n, char* e, int* i) {
                                         return gnOpenFileDialog("O", f, n, kFilter, e, i, 0, true,
                                                                 gnFileDialogPathLength);
                                       },
                                       start);
                                 }},
                      CancelCase{"Save",
                                 [](const std::string& start) {
                                   return BuffersStay(
                                       [](char* f, char* n, char* e, int* i) {
                                         return gnSaveFileDialog("S", f, n, kFilter, e, i);
                                       },
                                       start);
                                 }},
                      CancelCase{"SaveText",
                                 [](const std::string& start) {
                                   std::string folder = start;
                                   std::string name = "given.txt";
                                   std::string extension = "txt";
                                   int index = 1;
                                   const bool chose = gnSaveFileDialog("S", folder, name, kFilter,
                                                                       extension, &index);
                                   return !chose && folder == start && name == "given.txt" &&
                                          extension == "txt" && index == 1;
                                 }},
                      CancelCase{"Folder",
                                 [](const std::string& start) {
                                   std::string folder = start + "sub/";
                                   return !gnBrowseForFolder("F", folder, true) &&
                                          folder == start + "sub/";
                                 }},
                      CancelCase{"FolderPlain",
                                 [](const std::string&) {
                                   char folder[gnFileDialogPathLength] = "unchanged";
                                   return !gnBrowseForFolderPlain("F", folder, true) &&
                                          std::string(folder) == "unchanged";
                                 }}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

}  // namespace
