#include "tree/ETreeItem.h"

#include "core/feedback/TreeItemNotifier.h"
#include "testing/ExplorerDouble.h"
#include "tree/TreeFolder.h"
#include "tree/TreeRemoval.h"
#include "tree/TreeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using uvo::ETreeItem;
using uvo::TreeItemFolder;
using uvo::testing::FakeTreeItem;

// Writes "node removed <name>" when the window is told an item's node goes.
class LoggingHandler : public uvo::TreeMessageHandler {
 public:
  void OnItemRemoved(ETreeItem* item) override {
    if (log) log->push_back("node removed " + item->GetName());
    TreeMessageHandler::OnItemRemoved(item);
  }
  std::vector<std::string>* log = nullptr;
};
using LoggingExplorer = uvo::testing::BasicExplorerDouble<LoggingHandler>;

constexpr int kMesh = 3;
constexpr int kCoverage = 10;
constexpr int kLink = 46;

class TreeItemTest : public ::testing::Test {
 protected:
  // Adds an item of the kind as last child of parent (null: top level).
  FakeTreeItem* Add(ETreeItem* parent, int kind, const std::string& name) {
    auto* item = new FakeTreeItem(kind, name, &log);
    if (parent)
      parent->AddChild(item);
    else
      explorer.AddTop(item);
    return item;
  }
  TreeItemFolder* AddFolder(ETreeItem* parent, const std::string& name) {
    auto* folder = new TreeItemFolder();
    folder->SetStoredName(name);
    parent->AddChild(folder);
    return folder;
  }
  static std::vector<std::string> Names(const std::vector<ETreeItem*>& items) {
    std::vector<std::string> names;
    for (ETreeItem* item : items) names.push_back(item->GetName());
    return names;
  }
  static std::vector<std::string> ChildNames(ETreeItem* parent) {
    std::vector<ETreeItem*> children;
    parent->CollectChildren(children, true);
    return Names(children);
  }

  std::vector<std::string> log;
  uvo::testing::ShownMessages messages;
  LoggingExplorer explorer;
};

TEST_F(TreeItemTest, NavigationFollowsTheTreeControl) {
  auto* root = Add(nullptr, 1, "Root");
  auto* a = Add(root, kMesh, "a");
  auto* c = Add(root, kMesh, "c");
  // Inserted after a, before c.
  auto* b = new FakeTreeItem(kCoverage, "b");
  root->AddChild(b, false, a->GetTreeHandle());
  auto* a1 = Add(a, kMesh, "a1");

  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(a->Parent(), root);
  EXPECT_EQ(a1->Parent(), a);
  EXPECT_EQ(root->FirstChild(), a);
  EXPECT_EQ(a->NextSibling(), b);
  EXPECT_EQ(b->NextSibling(), c);
  EXPECT_EQ(c->NextSibling(), nullptr);
  EXPECT_EQ(c->PreviousSibling(), b);
  EXPECT_EQ(a->PreviousSibling(), nullptr);
  EXPECT_EQ(c->GetIndexAmongSiblings(), 2);
  EXPECT_EQ(a->GetTreeCtrl(), &explorer.Tree());
  EXPECT_EQ(explorer.NodeTexts(root->GetTreeHandle()), (std::vector<std::string>{"a", "b", "c"}));

  EXPECT_EQ(root->CountChildren(-1), 3);
  EXPECT_EQ(root->CountChildren(kMesh), 2);
  EXPECT_EQ(root->CountChildren(-1, b), 2);
  EXPECT_EQ(b->CountSiblings(kMesh), 2);
  EXPECT_EQ(root->CountSiblings(-1), 1);  // over the top-level items
  EXPECT_EQ(root->CountDescendants(), 4);
  EXPECT_EQ(root->ChildAt(2, kMesh), c);
  EXPECT_EQ(root->ChildAt(1, kCoverage), b);
  EXPECT_EQ(root->ChildAt(3, kMesh), nullptr);
  EXPECT_EQ(a->SiblingAt(3, -1), c);
  EXPECT_TRUE(a1->IsDescendantOf(root));
  EXPECT_FALSE(root->IsDescendantOf(a1));
  EXPECT_FALSE(b->IsDescendantOf(a));
}

TEST_F(TreeItemTest, ATopLevelItemOpensWithItsFirstChildOnly) {
  auto* root = Add(nullptr, 1, "Root");
  auto* folder = Add(root, 0, "folder");
  EXPECT_TRUE(root->IsExpanded());
  Add(folder, kMesh, "mesh");
  EXPECT_FALSE(folder->IsExpanded()) << "only top-level items open by themselves";
  root->Expand(false);
  Add(root, kMesh, "second");
  EXPECT_FALSE(root->IsExpanded()) << "a root that has children stays as the user left it";
  folder->FirstChild()->Parent()->AddChild(new FakeTreeItem(kMesh, "third"), true);
  EXPECT_TRUE(folder->IsExpanded());
}

TEST_F(TreeItemTest, SearchesVisitChildrenBeforeDeeperLevels) {
  auto* root = Add(nullptr, 1, "Root");
  auto* group = Add(root, 0, "group");
  auto* deep = Add(group, kCoverage, "deep");
  auto* shallow = Add(root, kCoverage, "shallow");
  auto* typed = Add(group, kMesh, "typed");
  typed->SetSubtype(7);

  EXPECT_EQ(root->FindChildOfKind(kCoverage, true), shallow);
  EXPECT_EQ(root->FindChildOfKind(kCoverage, false), shallow);
  EXPECT_EQ(group->FindChildOfKind(kCoverage, true), deep);
  EXPECT_EQ(root->FindChildOfKind(kMesh, true), nullptr);
  EXPECT_EQ(root->FindChildOfKind(kMesh, false), typed);
  EXPECT_EQ(root->FindChildOfKindNamed(kCoverage, "deep", false), deep);
  EXPECT_EQ(root->FindChildOfKindNamed(kCoverage, "deep", true), nullptr);
  EXPECT_EQ(root->FindDescendantNamed("typed"), typed);
  EXPECT_EQ(root->FindDescendantNamedOfKind("typed", 7), typed) << "subtype matches too";
  EXPECT_EQ(root->FindDescendantNamedOfKind("typed", kCoverage), nullptr);

  std::vector<ETreeItem*> found;
  root->CollectItemsOfKind(kCoverage, found, false);
  EXPECT_EQ(found, (std::vector<ETreeItem*>{deep, shallow})) << "found below a non-matching item";
  found.clear();
  root->CollectItemsOfKind(kCoverage, found, true);
  EXPECT_EQ(found, (std::vector<ETreeItem*>{shallow}));
  found.clear();
  root->CollectItemsOfKind(kMesh, found, false, 8);
  EXPECT_TRUE(found.empty());
  found.clear();
  root->CollectChildren(found, false);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"group", "deep", "typed", "shallow"}));

  EXPECT_TRUE(deep->HasAncestorOfKind(1));
  EXPECT_FALSE(group->HasAncestorOfKind(kCoverage));
  EXPECT_TRUE(root->HasDescendantOfKind(kMesh));
  EXPECT_FALSE(deep->HasDescendantOfKind(kMesh));
}

TEST_F(TreeItemTest, PathsReadDownAndUp) {
  auto* root = Add(nullptr, 1, "Map Data");
  auto* first = Add(root, 0, "Twin");
  Add(first, kMesh, "other");
  auto* second = Add(root, 0, "Twin");
  auto* target = Add(second, kMesh, "mesh");

  EXPECT_EQ(target->GetPathText(), "Map Data\\Twin\\mesh");
  EXPECT_EQ(target->GetPathTextBottomUp(), "mesh\\Twin\\Map Data");
  uvo::ETreeItemPath names;
  target->GetPathNames(names);
  EXPECT_EQ(names, (uvo::ETreeItemPath{"mesh", "Twin", "Map Data"}));

  EXPECT_EQ(root->FindByPath(""), nullptr);
  EXPECT_EQ(root->FindByPath("Twin\\mesh"), target)
      << "the second sibling of equal name holds the rest";
  EXPECT_EQ(root->FindByPath("Twin"), first);
  EXPECT_EQ(root->FindByPath("Twin\\\\mesh"), first) << "an empty element ends the path";
  EXPECT_EQ(root->FindByPath("Twin\\none"), nullptr);

  uvo::ETreeItemPath path;
  EXPECT_TRUE(etAppendItemPath(root, target, path));
  EXPECT_EQ(path, (uvo::ETreeItemPath{"mesh", "Twin"}));
  EXPECT_TRUE(etAppendItemPath(nullptr, target, path));
  EXPECT_EQ(path, (uvo::ETreeItemPath{"mesh", "Twin", "Map Data"}));
  EXPECT_FALSE(etAppendItemPath(first, target, path));
  EXPECT_TRUE(path.empty());
}

struct NameCase {
  const char* label;
  std::vector<std::string> siblings;
  std::string name;
  std::string expected;
  bool renamed;
};

class MakeNameUniqueTest : public TreeItemTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(MakeNameUniqueTest, AmongTheSiblings) {
  const NameCase& c = GetParam();
  auto* root = Add(nullptr, 1, "Root");
  for (const std::string& sibling : c.siblings) Add(root, kCoverage, sibling);
  auto* item = Add(root, kCoverage, "item");
  item->SetAllowDuplicateName(false);
  log.clear();
  std::string name = c.name;
  item->MakeNameUnique(item, name, true, false, true);
  EXPECT_EQ(name, c.expected);
  const bool renamed = std::count(log.begin(), log.end(), "item:Rename " + c.expected) > 0;
  EXPECT_EQ(renamed, c.renamed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MakeNameUniqueTest,
    ::testing::Values(
        NameCase{"numbered", {"Coverage", "Coverage (2)"}, "Coverage", "Coverage (3)", true},
        NameCase{"text_in_brackets", {"Data (x)"}, "Data (x)", "Data (x) (2)", true},
        NameCase{"trimmed_only", {}, "  Mesh  ", "Mesh", false},
        NameCase{"trimmed_then_unique", {"Mesh"}, " Mesh\t", "Mesh (2)", true},
        NameCase{"free", {"Other"}, "Mesh", "Mesh", false}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST_F(TreeItemTest, MakeNameUniqueForANewChildAndForDuplicates) {
  auto* root = Add(nullptr, 1, "Root");
  auto* folder = AddFolder(root, "folder");
  Add(folder, kMesh, "Mesh");
  std::string name = "Mesh";
  folder->MakeNameUnique(folder, name, true, true, false);
  EXPECT_EQ(name, "Mesh (2)");
  EXPECT_EQ(folder->GetName(), "folder") << "a name for a new child renames nothing";

  // An item that allows duplicates keeps a taken name; Rename stores it.
  auto* dup = Add(folder, kMesh, "x");
  name = "Mesh";
  dup->MakeNameUnique(dup, name, true, false, true);
  EXPECT_EQ(name, "Mesh");
  dup->Rename("Mesh");
  EXPECT_EQ(dup->GetName(), "Mesh");
  EXPECT_EQ(explorer.NodeTexts(folder->GetTreeHandle()),
            (std::vector<std::string>{"Mesh", "Mesh"}));
}

TEST_F(TreeItemTest, RenameKeepsFolderNamesUniqueAndRenamesLinks) {
  uvo::testing::UuidLinkLookup lookup;
  kyr::ScopedService<uvo::tree::Services, uvo::tree::LinkLookupService> links(
      &uvo::tree::Services::linkLookup, lookup);
  auto* root = Add(nullptr, 1, "Root");
  AddFolder(root, "Data");
  auto* folder = AddFolder(root, "Other");
  folder->Rename("Data");
  EXPECT_EQ(folder->GetName(), "Data (2)");
  EXPECT_EQ(explorer.NodeTexts(root->GetTreeHandle()),
            (std::vector<std::string>{"Data", "Data (2)"}));

  uvo::UvUuid id;
  id.Generate();
  auto* target = Add(root, kCoverage, "cov");
  target->uuid = id;
  target->canBeLinked = true;
  auto* sim = Add(nullptr, 13, "Sim");
  auto* link = Add(sim, kLink, "cov");
  link->uuid = id;
  link->linkItem = true;
  target->Rename("bathymetry");
  EXPECT_EQ(link->GetName(), "bathymetry");
  EXPECT_EQ(link->GetTreeText(), "bathymetry");
  EXPECT_EQ(link->GetLinkTarget(), target);
  EXPECT_EQ(target->GetLinkTarget(), nullptr) << "only link items have a target";
  EXPECT_TRUE(target->HasLinks());
  EXPECT_FALSE(link->HasLinks());
}

TEST_F(TreeItemTest, AddNewFolderTwiceGivesNumberedNames) {
  auto* root = Add(nullptr, 1, "Root");
  ETreeItem* first = root->AddNewFolder(&explorer.Tree(), 4);
  explorer.Tree().EndEditLabelNow(TRUE);
  ETreeItem* second = root->AddNewFolder(&explorer.Tree(), 0);
  explorer.Tree().EndEditLabelNow(TRUE);
  EXPECT_EQ(first->GetName(), "New Folder");
  EXPECT_EQ(second->GetName(), "New Folder (2)");
  EXPECT_EQ(explorer.NodeTexts(root->GetTreeHandle()),
            (std::vector<std::string>{"New Folder", "New Folder (2)"}));
  EXPECT_EQ(static_cast<TreeItemFolder*>(first)->GetOption(), 4);
  EXPECT_EQ(explorer.Tree().GetSelectedItem(), second->GetTreeHandle());

  // A clash of a given name falls back to the numbered default names.
  AddFolder(root, "Data");
  ETreeItem* third = root->AddNamedFolder(nullptr, "Data");
  EXPECT_EQ(third->GetName(), "New Folder (3)");
  // Another kind of the same name is no clash.
  Add(root, kMesh, "Grid");
  EXPECT_EQ(root->AddNamedFolder(nullptr, "Grid")->GetName(), "Grid");
}

TEST_F(TreeItemTest, FolderPathsAreFoundOrMade) {
  auto* root = Add(nullptr, 1, "Root");
  auto* a = AddFolder(root, "a");
  auto* mesh = Add(a, kMesh, "b");  // a name on the path, but no folder

  EXPECT_EQ(root->FindOrCreateFolderPath({"a"}, false, 0), a);
  EXPECT_EQ(root->FindOrCreateFolderPath({"a", "b"}, false, 0), nullptr);
  ETreeItem* made = root->FindOrCreateFolderPath({"a", "b", "c"}, true, 9);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetPathText(), "Root\\a\\b\\c");
  auto* b = static_cast<TreeItemFolder*>(made->Parent());
  EXPECT_EQ(b->Parent(), a);
  EXPECT_NE(static_cast<ETreeItem*>(b), mesh);
  EXPECT_EQ(b->GetFolderOption(), 9);
  EXPECT_EQ(root->FindOrCreateFolderPath({"a", "b", "c"}, false, 0), made);
  // Found at any depth, not only among the children.
  EXPECT_EQ(root->FindOrCreateFolderPath({"c"}, false, 0), made);
  EXPECT_EQ(mesh->FindOrCreateFolderPath({}, false, 0), nullptr) << "ends on a non-folder";
}

TEST_F(TreeItemTest, RemoveChildRunsItsStepsInOrder) {
  auto* root = Add(nullptr, 1, "root");
  auto* parent = Add(root, 0, "parent");
  auto* child = Add(parent, kMesh, "child");
  Add(child, kMesh, "grandchild");
  std::vector<ETreeItem*> destroyed;
  auto connection =
      etItemDestroyedSignal().connect([&destroyed](ETreeItem* item) { destroyed.push_back(item); });
  // The node goes (1427) between the children and OnChildrenChanged.
  explorer.handler.log = &log;
  log.clear();
  ETreeItem* removing = child;
  parent->RemoveChild(removing);
  connection.disconnect();

  EXPECT_EQ(removing, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "child:MarkDeleting", "parent:OnChildRemoved child", "grandchild:MarkDeleting",
                     "grandchild:DeleteObject", "grandchild:MarkDeleting",
                     "child:OnChildRemoved grandchild", "node removed grandchild",
                     "child:OnChildrenChanged", "grandchild:destroyed", "node removed child",
                     "parent:OnChildrenChanged", "child:destroyed"}));
  EXPECT_EQ(destroyed.size(), 2u);
  EXPECT_EQ(parent->FirstChild(), nullptr);
}

TEST_F(TreeItemTest, RemoveChildOfAnotherParentWarnsAndChangesNothing) {
  auto* root = Add(nullptr, 1, "root");
  auto* a = Add(root, 0, "a");
  auto* b = Add(root, 0, "b");
  auto* child = Add(a, kMesh, "child");
  log.clear();
  ETreeItem* removing = child;
  b->RemoveChild(removing);
  EXPECT_EQ(removing, child);
  EXPECT_EQ(a->FirstChild(), child);
  EXPECT_TRUE(log.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], std::make_pair(1, std::string("Tree has been corrupted.")));
  ETreeItem* none = nullptr;
  b->RemoveChild(none);
  EXPECT_EQ(messages.shown.size(), 1u) << "a null child is no corruption";
}

TEST_F(TreeItemTest, OnlyItemsThatHadANodeAnnounceTheirEnd) {
  std::vector<ETreeItem*> destroyed;
  auto connection =
      etItemDestroyedSignal().connect([&destroyed](ETreeItem* item) { destroyed.push_back(item); });
  delete new FakeTreeItem(kMesh, "never inserted");
  EXPECT_TRUE(destroyed.empty());
  ETreeItem* top = Add(nullptr, 1, "top");
  etRemoveTreeItem(top, false);
  EXPECT_EQ(top, nullptr);
  EXPECT_EQ(destroyed.size(), 1u);
  connection.disconnect();
}

TEST_F(TreeItemTest, RemovingTheCurrentChildActivatesAnotherOfItsKind) {
  auto* root = Add(nullptr, 1, "root");
  root->module = 2;
  auto* first = Add(root, kMesh, "first");
  auto* other = Add(root, kCoverage, "other");
  auto* current = Add(root, kMesh, "current");
  Add(root, kMesh, "next");
  ASSERT_TRUE(current->MakeCurrent());
  EXPECT_TRUE(current->IsCurrent());
  EXPECT_FALSE(first->IsCurrent());
  log.clear();
  ETreeItem* removing = current;
  root->RemoveChild(removing);
  // Searched backwards from the previous sibling: "other" is of another kind.
  EXPECT_NE(std::find(log.begin(), log.end(), "first:Activate"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "next:Activate"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "other:Activate"), log.end());

  // The first of its kind gone: the following siblings are searched.
  ASSERT_TRUE(first->MakeCurrent());
  log.clear();
  removing = first;
  root->RemoveChild(removing);
  EXPECT_NE(std::find(log.begin(), log.end(), "next:Activate"), log.end());
  (void)other;
}

TEST_F(TreeItemTest, ACurrentItemGoingWithItsAncestorHandsOnWithinItsOwner) {
  auto* root = Add(nullptr, 1, "root");
  root->module = 0;
  auto* grid = Add(root, 2, "grid");
  grid->dataOwner = true;
  auto* doomed = Add(grid, 0, "doomed");
  auto* current = Add(doomed, kMesh, "current");
  auto* keeper = Add(grid, kMesh, "keeper");
  ASSERT_TRUE(current->MakeCurrent());
  log.clear();
  ETreeItem* removing = doomed;
  grid->RemoveChild(removing);
  EXPECT_NE(std::find(log.begin(), log.end(), "keeper:Activate"), log.end());
  (void)keeper;
}

TEST_F(TreeItemTest, CheckStatesSpreadDownUpAndThroughLinks) {
  uvo::testing::UuidLinkLookup lookup;
  kyr::ScopedService<uvo::tree::Services, uvo::tree::LinkLookupService> links(
      &uvo::tree::Services::linkLookup, lookup);
  // Map root: folder(cov A, cov B), cov C. Simulation root: link to A.
  auto* map = Add(nullptr, 1, "Map");
  auto* folder = Add(map, 0, "folder");
  auto* a = Add(folder, kCoverage, "A");
  auto* b = Add(folder, kCoverage, "B");
  auto* c = Add(map, kCoverage, "C");
  auto* sim = Add(nullptr, 13, "Sim");
  auto* linkToA = Add(sim, kLink, "link to A");
  auto* plain = Add(sim, kMesh, "plain");
  uvo::UvUuid id;
  id.Generate();
  a->uuid = id;
  a->canBeLinked = true;
  linkToA->uuid = id;
  linkToA->linkItem = true;
  for (ETreeItem* item : {static_cast<ETreeItem*>(map), static_cast<ETreeItem*>(sim)})
    item->SetChecked(0, true, false);
  ASSERT_EQ(a->GetCheckState(), 0);
  ASSERT_EQ(plain->GetCheckState(), 0);

  // The folder: its children follow, the map root becomes partly checked
  // (C stays unchecked), and the link of A follows A, which makes the
  // simulation root partly checked as well.
  folder->SetChecked(1, true, true);
  EXPECT_EQ(a->GetCheckState(), 1);
  EXPECT_EQ(b->GetCheckState(), 1);
  EXPECT_EQ(map->GetCheckState(), 2);
  EXPECT_EQ(linkToA->GetCheckState(), 1);
  EXPECT_EQ(sim->GetCheckState(), 2);
  EXPECT_EQ(c->GetCheckState(), 0);

  // C checked too: the map root is wholly checked.
  c->SetChecked(1, true, true);
  EXPECT_EQ(map->GetCheckState(), 1);

  // Unchecking the link unchecks A through the link, which leaves the
  // folder partly checked.
  log.clear();
  linkToA->SetChecked(0, true, true);
  EXPECT_EQ(a->GetCheckState(), 0);
  EXPECT_EQ(folder->GetCheckState(), 2);
  EXPECT_EQ(map->GetCheckState(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"link to A:OnCheckChanged 0", "Sim:OnCheckChanged 0",
                                           "A:OnCheckChanged 0", "folder:OnCheckChanged 2",
                                           "Map:OnCheckChanged 2"}))
      << "the round through the link ends at an item that has the state";

  // Setting the state an item has changes nothing and calls no hook.
  log.clear();
  b->SetChecked(1, true, true);
  EXPECT_TRUE(log.empty());
}

TEST_F(TreeItemTest, CheckStatesSkipItemsWithoutBoxOrOptingOut) {
  auto* root = Add(nullptr, 1, "root");
  auto* noBox = new FakeTreeItem(kMesh, "no box", &log);
  noBox->checkBox = false;
  root->AddChild(noBox);
  auto* optOut = new FakeTreeItem(kMesh, "opt out", &log);
  optOut->skipParentCheck = true;
  root->AddChild(optOut);
  auto* normal = Add(root, kMesh, "normal");
  EXPECT_EQ(noBox->GetCheckState(), -1);
  EXPECT_FALSE(noBox->SetCheckState(1));

  optOut->SetChecked(0, true, true);
  EXPECT_EQ(root->GetCheckState(), 1) << "an item that opts out leaves its parent alone";
  normal->SetChecked(0, true, true);
  EXPECT_EQ(root->GetCheckState(), 0);
  EXPECT_FALSE(root->IsCheckedUpToTop());
  normal->SetChecked(1, true, true);
  EXPECT_TRUE(normal->IsCheckedUpToTop());
  EXPECT_FALSE(optOut->IsCheckedUpToTop());
  EXPECT_TRUE(noBox->IsCheckedUpToTop()) << "no check box (-1) does not stop the climb";

  // Showing a state touches only the node: no hook, no parent update.
  log.clear();
  normal->ShowCheckState(0);
  EXPECT_EQ(normal->GetCheckState(), 0);
  EXPECT_EQ(root->GetCheckState(), 1);
  EXPECT_TRUE(log.empty());

  // An item without children keeps its state.
  auto* leaf = Add(root, 0, "leaf");
  leaf->SetChecked(0, false, false);
  leaf->UpdateCheckFromChildren();
  EXPECT_EQ(leaf->GetCheckState(), 0);
}

TEST_F(TreeItemTest, ProcessingMarkerComesAndGoesOnce) {
  auto* root = Add(nullptr, 1, "root");
  auto* item = Add(root, kMesh, "mesh");
  item->MarkProcessing(true);
  item->MarkProcessing(true);
  EXPECT_EQ(item->GetTreeText(), "(processing) mesh");
  EXPECT_EQ(item->GetName(), "mesh");
  item->MarkProcessing(false);
  EXPECT_EQ(item->GetTreeText(), "mesh");
  item->MarkProcessing(false);
  EXPECT_EQ(item->GetTreeText(), "mesh");
}

TEST_F(TreeItemTest, OwnersModulesAndDefaults) {
  auto* root = Add(nullptr, 1, "root");
  root->module = 4;
  auto* grid = Add(root, 2, "grid");
  grid->dataOwner = true;
  auto* folder = AddFolder(grid, "folder");
  auto* data = Add(folder, kMesh, "data");
  EXPECT_EQ(data->GetModule(), 4);
  EXPECT_EQ(data->GetRootKind(), -1);
  EXPECT_EQ(data->GetOwnerItem(), grid);
  EXPECT_EQ(data->FindNearestDataOwner(), grid);
  EXPECT_EQ(grid->GetOwnerItem(), nullptr);
  EXPECT_TRUE(grid->IsOwnerAtTop());
  EXPECT_FALSE(data->IsOwnerAtTop()) << "its owner has a parent and is no folder";
  EXPECT_EQ(data->FindDeletingAncestor(grid), nullptr);
  folder->MarkDeleting();
  EXPECT_EQ(data->FindDeletingAncestor(grid), folder);
  EXPECT_EQ(data->FindDeletingAncestor(folder), folder);
  EXPECT_EQ(folder->FindDeletingAncestor(grid), nullptr);
  EXPECT_TRUE(data->CanAcceptDrops({}));
  EXPECT_FALSE(data->CanAcceptDrops({root}));
  bool result = false;
  EXPECT_FALSE(data->CheckDropTarget(nullptr, root, &result));
  EXPECT_TRUE(result);
  EXPECT_FALSE(data->CheckDropTarget(root, root, &result));
  EXPECT_FALSE(result);
  EXPECT_TRUE(data->GetUuid() == uvo::UvUuid());

  data->DoRightMouseAction("Anything", nullptr);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0],
            std::make_pair(2, std::string("Not able to process action.  Please report bug to "
                                          "software vendor.")));
  EXPECT_TRUE(ETreeItem::IsNull(nullptr));
  EXPECT_EQ(messages.shown.back(), std::make_pair(2, std::string("ETreeItem is null")));
  EXPECT_FALSE(ETreeItem::IsNull(data));
}

class RecordingModules : public uvo::tree::CurrentModuleService {
 public:
  void MakeModuleCurrent(int module) override { modules.push_back(module); }
  std::vector<int> modules;
};

TEST_F(TreeItemTest, MakeModuleCurrentAsksTheShellOnlyForAModule) {
  RecordingModules modules;
  kyr::ScopedService<uvo::tree::Services, uvo::tree::CurrentModuleService> guard(
      &uvo::tree::Services::currentModule, modules);
  auto* root = Add(nullptr, 1, "root");
  auto* item = Add(root, kMesh, "item");
  item->MakeModuleCurrent();
  root->module = 6;
  item->MakeModuleCurrent();
  EXPECT_EQ(modules.modules, std::vector<int>{6});
}

}  // namespace
