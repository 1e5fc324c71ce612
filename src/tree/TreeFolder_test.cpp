#include "tree/TreeFolder.h"

#include "testing/ExplorerDouble.h"
#include "tree/TreeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using uvo::ETreeItem;
using uvo::TreeItemFolder;
using uvo::testing::FakeTreeItem;

class TreeFolderTest : public ::testing::Test {
 protected:
  TreeItemFolder* Folder(ETreeItem* parent, const std::string& name) {
    auto* folder = new TreeItemFolder();
    folder->SetStoredName(name);
    parent->AddChild(folder);
    return folder;
  }
  FakeTreeItem* Item(ETreeItem* parent, int kind, const std::string& name) {
    auto* item = new FakeTreeItem(kind, name);
    parent->AddChild(item);
    return item;
  }

  uvo::testing::ShownMessages messages;
  uvo::testing::ExplorerDouble explorer;
  FakeTreeItem* root = explorer.AddTop(new FakeTreeItem(1, "root"));
};

TEST_F(TreeFolderTest, AFolderIsAUniquelyNamedContainerWithoutData) {
  TreeItemFolder folder(TreeItemFolder::Options{3, 7});
  EXPECT_EQ(folder.GetKind(), 0);
  EXPECT_EQ(folder.GetOption(), 3);
  EXPECT_EQ(folder.GetFolderOption(), 7);
  EXPECT_EQ(folder.GetClassKey(), "TIFOLDER");
  int image = 0;
  int current = 0;
  folder.GetImages(image, current);
  EXPECT_EQ(image, 23);
  EXPECT_EQ(current, 23);
  EXPECT_FALSE(folder.AllowsDuplicateName());
  EXPECT_TRUE(folder.CanRename());
  EXPECT_TRUE(folder.CanDelete());
  EXPECT_TRUE(folder.IsFolder());
  EXPECT_TRUE(folder.IsDropContainer());
  EXPECT_TRUE(folder.IsUnlocked());
  EXPECT_TRUE(folder.HasCheckBox());
  EXPECT_FALSE(folder.IsRemovedWhenEmpty());
  folder.SetRemovedWhenEmpty(true);
  EXPECT_TRUE(folder.IsRemovedWhenEmpty());
}

TEST_F(TreeFolderTest, TheMenuCanBeSwitchedOff) {
  TreeItemFolder folder;
  std::vector<std::string> entries{"stale"};
  folder.GetRightMouseMenu(entries);
  EXPECT_EQ(entries, (std::vector<std::string>{"New Folder", "SEPARATOR", "Delete", "Rename"}));
  folder.DisableMenu();
  folder.GetRightMouseMenu(entries);
  EXPECT_TRUE(entries.empty());
  folder.EnableMenu();
  folder.GetRightMouseMenu(entries);
  EXPECT_EQ(entries.size(), 4u);
}

TEST_F(TreeFolderTest, MenuCommands) {
  TreeItemFolder* folder = Folder(root, "folder");
  folder->DoRightMouseAction("New Folder", &explorer.Tree());
  explorer.Tree().EndEditLabelNow(TRUE);
  folder->DoRightMouseAction("New Folder", &explorer.Tree());
  explorer.Tree().EndEditLabelNow(TRUE);
  EXPECT_EQ(explorer.NodeTexts(folder->GetTreeHandle()),
            (std::vector<std::string>{"New Folder", "New Folder (2)"}));
  folder->DoRightMouseAction("Rename", &explorer.Tree());
  EXPECT_NE(explorer.Tree().GetEditControl(), nullptr) << "editing the folder's label";
  explorer.Tree().EndEditLabelNow(TRUE);
  // Given the explorer window instead of its control.
  folder->DoRightMouseAction("Rename", &explorer);
  EXPECT_NE(explorer.Tree().GetEditControl(), nullptr);
  explorer.Tree().EndEditLabelNow(TRUE);
  folder->DoRightMouseAction("Rename", nullptr);
  EXPECT_EQ(explorer.Tree().GetEditControl(), nullptr) << "no window, no editing";
  EXPECT_TRUE(messages.shown.empty());
  folder->DoRightMouseAction("Unknown", nullptr);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].second,
            "Programming error: right mouse action not defined.  Contact technical support.");
}

TEST_F(TreeFolderTest, DropsStayWithTheirDataOwner) {
  FakeTreeItem* gridA = Item(root, 2, "grid A");
  gridA->dataOwner = true;
  FakeTreeItem* gridB = Item(root, 2, "grid B");
  gridB->dataOwner = true;
  TreeItemFolder* folderA = Folder(gridA, "folder A");
  TreeItemFolder* folderB = Folder(gridB, "folder B");
  FakeTreeItem* dataset = Item(gridA, 1, "depth");
  TreeItemFolder* loose = Folder(root, "loose");
  FakeTreeItem* free = Item(root, 8, "scatter");

  EXPECT_TRUE(folderA->CanAcceptDrop(dataset));
  EXPECT_FALSE(folderB->CanAcceptDrop(dataset));
  EXPECT_TRUE(loose->CanAcceptDrop(free)) << "both without data owner";
  EXPECT_FALSE(loose->CanAcceptDrop(dataset));
  EXPECT_FALSE(folderA->CanAcceptDrops({dataset, free}));
}

TEST_F(TreeFolderTest, DuplicateMakesAnEmptyFolderOfTheSameName) {
  TreeItemFolder* folder = Folder(root, "Data");
  Item(folder, 3, "inside");
  TreeItemFolder* target = Folder(root, "target");
  Folder(target, "Data");
  ETreeItem* copy = folder->Duplicate(target);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), target);
  EXPECT_EQ(copy->GetName(), "Data") << "named before it had siblings";
  EXPECT_EQ(copy->FirstChild(), nullptr);
  EXPECT_TRUE(target->IsExpanded());

  EXPECT_EQ(folder->Duplicate(nullptr), nullptr);
  EXPECT_EQ(explorer.NodeTexts(target->GetTreeHandle()),
            (std::vector<std::string>{"Data", "Data"}));
}

}  // namespace
