#include "tree/TreeRemoval.h"

#include "testing/ExplorerDouble.h"
#include "tree/TreeFolder.h"
#include "tree/TreeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using uvo::ETreeItem;
using uvo::testing::FakeTreeItem;

class TreeRemovalTest : public ::testing::Test {
 protected:
  FakeTreeItem* Item(ETreeItem* parent, int kind, const std::string& name) {
    auto* item = new FakeTreeItem(kind, name, &log);
    parent->AddChild(item);
    return item;
  }
  bool Logged(const std::string& entry) const {
    return std::find(log.begin(), log.end(), entry) != log.end();
  }

  std::vector<std::string> log;
  uvo::testing::ShownMessages messages;
  uvo::testing::ExplorerDouble explorer;
};

TEST_F(TreeRemovalTest, DeletingTheLastItemTakesEmptiedParentsThatAskForIt) {
  // A module root answers true; a folder only when its flag is set.
  auto* root = explorer.AddTop(new FakeTreeItem(1, "root", &log));
  root->removedWhenEmpty = true;
  auto* keep = new uvo::TreeItemFolder();
  keep->SetStoredName("keep");
  root->AddChild(keep);
  ETreeItem* item = Item(keep, 3, "mesh");
  etDeleteTreeItem(item, true);
  EXPECT_EQ(item, nullptr);
  EXPECT_TRUE(Logged("mesh:DeleteObject"));
  EXPECT_EQ(root->FirstChild(), keep) << "the folder without the flag stays";

  auto* goes = new uvo::TreeItemFolder();
  goes->SetStoredName("goes");
  goes->SetRemovedWhenEmpty(true);
  keep->AddChild(goes);
  item = Item(goes, 3, "mesh 2");
  etDeleteTreeItem(item, true);
  EXPECT_EQ(keep->FirstChild(), nullptr) << "the emptied folder with the flag went";
  EXPECT_EQ(explorer.NodeTexts(), std::vector<std::string>{"root"});

  // Without a folder in between, the emptied root goes too.
  ETreeItem* folderless = explorer.AddTop(new FakeTreeItem(1, "other root", &log));
  static_cast<FakeTreeItem*>(folderless)->removedWhenEmpty = true;
  item = Item(folderless, 3, "last");
  etRemoveTreeItem(item, true);
  EXPECT_FALSE(Logged("last:DeleteObject")) << "removing leaves the data object alone";
  EXPECT_TRUE(Logged("other root:destroyed"));
  EXPECT_EQ(explorer.NodeTexts(), std::vector<std::string>{"root"});
}

TEST_F(TreeRemovalTest, WithoutTheFlagEmptiedParentsStay) {
  auto* root = explorer.AddTop(new FakeTreeItem(1, "root", &log));
  root->removedWhenEmpty = true;
  ETreeItem* item = Item(root, 3, "mesh");
  etRemoveTreeItemValue(item, false);
  EXPECT_TRUE(Logged("mesh:destroyed"));
  EXPECT_EQ(explorer.NodeTexts(), std::vector<std::string>{"root"});
  ETreeItem* none = nullptr;
  etDeleteTreeItem(none, true);
  etRemoveTreeItem(none, true);
  EXPECT_EQ(explorer.NodeTexts(), std::vector<std::string>{"root"});
}

TEST_F(TreeRemovalTest, ATopLevelItemDeletesItsChildrenFirst) {
  auto* root = explorer.AddTop(new FakeTreeItem(1, "root", &log));
  auto* folder = Item(root, 0, "folder");
  Item(folder, 3, "a");
  Item(root, 3, "b");
  log.clear();
  ETreeItem* removing = root;
  etRemoveTreeItem(removing, false);
  EXPECT_EQ(removing, nullptr);
  EXPECT_EQ(log.front(), "root:MarkDeleting");
  EXPECT_EQ(log.back(), "root:destroyed");
  // Children go through the deletion routine: their objects are deleted.
  for (const char* name : {"folder", "a", "b"}) {
    EXPECT_TRUE(Logged(std::string(name) + ":DeleteObject")) << name;
    EXPECT_TRUE(Logged(std::string(name) + ":destroyed")) << name;
  }
  EXPECT_LT(std::find(log.begin(), log.end(), "a:destroyed"),
            std::find(log.begin(), log.end(), "folder:destroyed"));
  EXPECT_EQ(explorer.Tree().GetCount(), 0u);
}

TEST_F(TreeRemovalTest, DeleteLinksRemovesEveryLinkOfAnItem) {
  uvo::testing::UuidLinkLookup lookup;
  kyr::ScopedService<uvo::tree::Services, uvo::tree::LinkLookupService> links(
      &uvo::tree::Services::linkLookup, lookup);
  auto* map = explorer.AddTop(new FakeTreeItem(1, "map", &log));
  auto* sim = explorer.AddTop(new FakeTreeItem(13, "sim", &log));
  sim->removedWhenEmpty = true;
  uvo::UvUuid id;
  id.Generate();
  auto* coverage = Item(map, 10, "coverage");
  coverage->uuid = id;
  coverage->canBeLinked = true;
  for (const char* name : {"link 1", "link 2"}) {
    FakeTreeItem* link = Item(sim, 46, name);
    link->uuid = id;
    link->linkItem = true;
  }
  coverage->DeleteLinks();
  EXPECT_TRUE(Logged("link 1:DeleteObject"));
  EXPECT_TRUE(Logged("link 2:destroyed"));
  EXPECT_EQ(explorer.NodeTexts(), std::vector<std::string>{"map"}) << "the emptied root went";
}

}  // namespace
