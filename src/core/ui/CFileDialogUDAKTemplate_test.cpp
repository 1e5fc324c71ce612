#include "core/ui/CFileDialogUDAKTemplate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ui/detail/MessagesTestFixture.h"
#include "platform/afx/FileDialog.h"
#include "platform/win/WinUser.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using kyr::afx::kFileNameBoxId;
using kyr::afx::kFileTypeListId;
using kyr::afx::ModalContext;
using uvo::CFileDialogUDAKTemplate;
using Names = std::vector<std::string>;

const std::string kMeshFilter = "Mesh Files (*.2dm)\0*.2dm;*.3dm\0All Files (*.*)\0*.*\0\0"s;

TEST(FileDialogExtension, OfThePattern) {
  const struct {
    const char* pattern;
    const char* extension;
  } cases[] = {
      {"*.2dm", "2dm"}, {"*.2dm;*.3dm", "2dm"}, {"*.*", ""}, {"*", ""}, {"", ""}, {"data.*", "*"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CFileDialogUDAKTemplate::ExtensionOfPattern(c.pattern), c.extension) << c.pattern;
  }
}

TEST(FileDialogExtension, AppendedToTheTypedName) {
  const struct {
    const char* typed;
    const char* extension;
    const char* pattern;
    const char* name;
  } cases[] = {
      {"mesh", "2dm", "*.2dm", "mesh.2dm"},
      {"mesh.2dm", "2dm", "*.2dm", "mesh.2dm"},
      // The comparison is case-sensitive.
      {"mesh.2DM", "2dm", "*.2dm", "mesh.2DM.2dm"},
      {"mesh", "2dm", "*.*", "mesh"},
      {"\"mesh\"", "2dm", "*.2dm", "mesh.2dm"},
      {"'river'", "2dm", "*.2dm", "river.2dm"},
      {"", "2dm", "*.2dm", ""},
      {"mesh", "", "*.2dm", "mesh"},
      // Only a real extension counts.
      {"mesh2dm", "2dm", "*.2dm", "mesh2dm.2dm"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CFileDialogUDAKTemplate::NameWithExtension(c.typed, c.extension, c.pattern), c.name)
        << c.typed;
  }
}

class FileDialogTemplate : public uvo::testing::MessagesUiTest {
 protected:
  void SetUp() override {
    MessagesUiTest::SetUp();
    saved_ = fs::current_path();
    folder_ = (fs::path(::testing::TempDir()) / "kyr-filedialog-template").string() + "/";
    fs::remove_all(folder_);
    fs::create_directories(folder_ + "sub");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) std::ofstream(folder_ + name) << name;
  }
  void TearDown() override {
    fs::current_path(saved_);
    fs::remove_all(folder_);
    MessagesUiTest::TearDown();
  }
  static std::string Current() { return fs::current_path().string() + "/"; }

  fs::path saved_;
  std::string folder_;
};

TEST_F(FileDialogTemplate, SaveKeepsTheTypedNameInStepWithTheFilter) {
  int index = 1;  // All Files
  std::string folder = folder_;
  Names names = {"start"};
  CFileDialogUDAKTemplate dialog("Save Mesh", false, false, kMeshFilter.c_str(), &index, &folder,
                                 &names, 0, true, 260);
  driver_.Push([&](ModalContext& box) {
    EXPECT_EQ(CFileDialogUDAKTemplate::Current(), &dialog);
    EXPECT_EQ(box.GetText(kFileNameBoxId), "start");  // *.*: nothing appended
    EXPECT_EQ(dialog.DefaultExtension(), "");
    EXPECT_EQ(dialog.GetDefExt(), "");
    box.SetText(kFileNameBoxId, "mesh");
    EXPECT_TRUE(box.ChooseItem(kFileTypeListId, 0));
    EXPECT_EQ(box.GetText(kFileNameBoxId), "mesh.2dm");
    EXPECT_EQ(dialog.FilterPattern(), "*.2dm;*.3dm");
    EXPECT_EQ(dialog.GetDefExt(), "2dm");
    EXPECT_EQ(index, 0);
    // Choosing All Files again appends nothing and clears the extension.
    EXPECT_TRUE(box.ChooseItem(kFileTypeListId, 1));
    EXPECT_EQ(box.GetText(kFileNameBoxId), "mesh.2dm");
    EXPECT_EQ(dialog.GetDefExt(), "");
    box.SetText(kFileNameBoxId, "mesh.2DM");
    EXPECT_TRUE(box.ChooseItem(kFileTypeListId, 0));
    EXPECT_EQ(box.GetText(kFileNameBoxId), "mesh.2DM.2dm");
    box.PressButton(IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(CFileDialogUDAKTemplate::Current(), nullptr);
  EXPECT_EQ(names, Names{"mesh.2DM.2dm"});
  EXPECT_EQ(folder, folder_);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(Current(), folder_);
}

TEST_F(FileDialogTemplate, OpenSeveralFilesGivesFolderAndBareNames) {
  int index = 0;
  std::string folder = folder_;
  Names names;
  const std::string filter = "Text (*.txt)\0*.txt\0\0"s;
  CFileDialogUDAKTemplate dialog("Open", true, true, filter.c_str(), &index, &folder, &names, 0,
                                 false, 1024);
  driver_.Push([](ModalContext& box) {
    box.SetText(kFileNameBoxId, "\"a.txt\" \"b.txt\" \"c.txt\"");
    box.PressButton(IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(names, (Names{"a.txt", "b.txt", "c.txt"}));
  EXPECT_EQ(folder, folder_);
  EXPECT_EQ(Current(), folder_);

  // One file chosen: the same shape.
  folder = folder_ + "sub/";
  CFileDialogUDAKTemplate again("Open", true, true, filter.c_str(), &index, &folder, &names, 0,
                                false, 1024);
  driver_.Push([this](ModalContext& box) {
    box.SetText(kFileNameBoxId, folder_ + "b.txt");
    box.PressButton(IDOK);
  });
  ASSERT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(names, Names{"b.txt"});
  EXPECT_EQ(folder, folder_);
}

TEST_F(FileDialogTemplate, EmptyFolderStartsInTheCurrentFolder) {
  fs::current_path(folder_ + "sub");
  int index = 0;
  std::string folder;
  Names names;
  const std::string filter = "All (*.*)\0*.*\0\0"s;
  CFileDialogUDAKTemplate dialog("Save", false, false, filter.c_str(), &index, &folder, &names, 0,
                                 false, 260);
  driver_.Push([](ModalContext& box) {
    box.SetText(kFileNameBoxId, "new.dat");
    box.PressButton(IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(folder, folder_ + "sub/");
  EXPECT_EQ(names, Names{"new.dat"});
}

TEST_F(FileDialogTemplate, CancelAndTooSmallABufferChangeNothing) {
  int index = 0;
  std::string folder = folder_;
  Names names = {"keep"};
  const std::string filter = "Text (*.txt)\0*.txt\0\0"s;
  {
    CFileDialogUDAKTemplate dialog("Open", true, false, filter.c_str(), &index, &folder, &names, 0,
                                   false, 260);
    driver_.Push([](ModalContext& box) { box.PressButton(IDCANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  {
    CFileDialogUDAKTemplate dialog("Open", true, false, filter.c_str(), &index, &folder, &names, 0,
                                   false, 8);
    driver_.Push([](ModalContext& box) {
      box.SetText(kFileNameBoxId, "a.txt");
      box.PressButton(IDOK);
    });
    EXPECT_NE(dialog.DoModal(), IDOK);
  }
  EXPECT_EQ(names, Names{"keep"});
  EXPECT_EQ(folder, folder_);
}

TEST_F(FileDialogTemplate, FilterIndexBeyondTheListLeavesNoExtension) {
  int index = 7;
  std::string folder = folder_;
  CFileDialogUDAKTemplate dialog("Save", false, false, kMeshFilter.c_str(), &index, &folder,
                                 nullptr, 0, false, 260);
  EXPECT_EQ(dialog.FilterPattern(), "");
  EXPECT_EQ(dialog.DefaultExtension(), "");
  // Open dialogs take the index at once; the extension is still worked out.
  int openIndex = 0;
  CFileDialogUDAKTemplate open("Open", true, false, kMeshFilter.c_str(), &openIndex, &folder,
                               nullptr, 0, false, 260);
  EXPECT_EQ(open.DefaultExtension(), "2dm");
  EXPECT_EQ(openIndex, 0);
}

}  // namespace
