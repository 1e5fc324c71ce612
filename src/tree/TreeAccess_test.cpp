#include "tree/TreeAccess.h"

#include "coords/base/LaCoordinateSystem.h"
#include "core/diag/QuietMode.h"
#include "core/ids/UvUuid.h"
#include "testing/ExplorerDouble.h"
#include "testing/MessagesLogTest.h"
#include "tree/ETreeItem.h"
#include "tree/Services.h"
#include "tree/TreeMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace tree_access_test {

using uvo::ETreeItem;

class PlainItem : public ETreeItem {
 public:
  explicit PlainItem(const std::string& name) : ETreeItem(5) { SetStoredName(name); }
  void GetImages(int& image, int& currentImage) override { image = currentImage = 0; }
  std::string GetClassKey() override { return "PlainItem"; }
  void DeleteObject() override {}
  uvo::UvUuid GetUuid() override { return uuid; }
  bool HasProjection() override { return hasProjection; }
  uvo::LaCoordinateSystem GetProjection() override { return projection; }
  void CopyProjectionTo(uvo::LaCoordinateSystem& out) override { out = projection; }
  void SetProjection(const uvo::LaCoordinateSystem& system) override {
    projection = system;
    ++projectionsSet;
  }
  bool HasProjectionFile() override { return hasProjectionFile; }

  uvo::UvUuid uuid;
  bool hasProjection = false;
  bool hasProjectionFile = false;
  int projectionsSet = 0;
  uvo::LaCoordinateSystem projection;
};

// ---- names and paths (no window) ----

TEST(ItemNames, TheInvalidCharactersAreTheNineInTheirOrder) {
  EXPECT_EQ(etInvalidNameChars(), "/\\!*?\"<>|");
}

struct NameCase {
  const char* name;
  std::string text;
  bool valid;        // etIsValidItemName
  int removed;       // etRemoveInvalidNameChars
  std::string left;  // the text after removal
};

class ItemNameTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(ItemNameTable, ValidityCountAndRemovalAgree) {
  const NameCase& c = GetParam();
  EXPECT_EQ(etIsValidItemName(c.text), c.valid);
  EXPECT_EQ(gnCountInvalidNameChars(c.text), c.removed);
  std::string name = c.text;
  EXPECT_EQ(etRemoveInvalidNameChars(name), c.removed);
  EXPECT_EQ(name, c.left);
}

const NameCase kNameCases[] = {
    {"Plain", "Mesh", true, 0, "Mesh"},
    {"BlankInside", "Map Data", true, 0, "Map Data"},
    {"Empty", "", false, 0, ""},
    {"Slash", "a/b", false, 1, "ab"},
    {"StarAndQuestion", "a*b?c", false, 2, "abc"},
    {"AllNine", "/\\!*?\"<>|", false, 9, ""},
    {"Repeated", "x||y||", false, 4, "xy"},
    {"HighBytesKept",
     "Temp \xB0"
     "C",
     true, 0,
     "Temp \xB0"
     "C"},
};

INSTANTIATE_TEST_SUITE_P(Names, ItemNameTable, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                           return info.param.name;
                         });

TEST(ItemNames, MakingANameValid) {
  std::string name = " lead*ing";
  EXPECT_TRUE(etMakeValidItemName(name));
  EXPECT_EQ(name, " leading") << "white space stays";

  for (std::string empty : {std::string("***"), std::string(" \t/ "), std::string()}) {
    std::string made = empty;
    EXPECT_FALSE(etMakeValidItemName(made)) << "'" << empty << "'";
    const uvo::UvUuid parsed(made);
    EXPECT_TRUE(parsed.valid) << made;
    EXPECT_NE(parsed, uvo::UvUuid()) << made;
    EXPECT_EQ(parsed.ToString(), made);
  }
  std::string first = "?", second = "?";
  etMakeValidItemName(first);
  etMakeValidItemName(second);
  EXPECT_NE(first, second) << "each name gets a new uuid";
}

TEST(ItemPaths, SplitAndJoin) {
  struct Case {
    std::string path;
    std::vector<std::string> names;
    std::string joined;
  };
  const Case cases[] = {
      {"Map Data\\Coverage\\Arcs", {"Map Data", "Coverage", "Arcs"}, "Map Data\\Coverage\\Arcs"},
      {"a\\\\b", {"a", "b"}, "a\\b"},
      {"\\a\\b\\", {"a", "b"}, "a\\b"},
      {"single", {"single"}, "single"},
      {"", {}, ""},
      {"\\\\", {}, ""},
      {"a/b", {"a/b"}, "a/b"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names = {"stale"};
    etSplitItemPath(c.path, names);
    EXPECT_EQ(names, c.names) << c.path;
    EXPECT_EQ(etJoinItemPath(names), c.joined) << c.path;
  }
}

// ---- through the explorer window ----

class TreeAccessTest : public uvo::testing::MessagesLogTest {
 protected:
  // Map Data(Coverage(Arcs), Scatter), Mesh Data(Mesh)
  void Build() {
    map = explorer.AddTop(new PlainItem("Map Data"));
    coverage = Add(map, "Coverage");
    arcs = Add(coverage, "Arcs");
    scatter = Add(map, "Scatter");
    meshRoot = explorer.AddTop(new PlainItem("Mesh Data"));
    mesh = Add(meshRoot, "Mesh");
  }
  PlainItem* Add(ETreeItem* parent, const std::string& name) {
    auto* child = new PlainItem(name);
    parent->AddChild(child);
    return child;
  }
  void Select(const std::vector<ETreeItem*>& items) {
    for (ETreeItem* item : items)
      explorer.Tree().SetItemState(item->GetTreeHandle(), TVIS_SELECTED, TVIS_SELECTED);
  }

  uvo::testing::ExplorerDouble explorer;
  PlainItem *map = nullptr, *coverage = nullptr, *arcs = nullptr, *scatter = nullptr;
  PlainItem *meshRoot = nullptr, *mesh = nullptr;
};

TEST_F(TreeAccessTest, FindingByPath) {
  Build();
  struct Case {
    std::string path;
    ETreeItem* expected;
  };
  const Case cases[] = {
      {"Map Data", map},
      {"Map Data\\Coverage\\Arcs", arcs},
      {"\\Mesh Data\\Mesh\\", mesh},
      {"Mesh Data\\\\Mesh", mesh},
      {"map data", nullptr},  // names are compared exactly
      {"Coverage", nullptr},  // not a top-level item
      {"Map Data\\Nothing", nullptr},
      {"", nullptr},
      {"\\", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(etFindItemByPath(c.path), c.expected) << c.path;
}

TEST_F(TreeAccessTest, FindingByUuid) {
  Build();
  uvo::UvUuid id;
  id.Generate();
  EXPECT_EQ(etFindTreeItemByUuid(id), nullptr);
  scatter->uuid = id;
  mesh->uuid = id;
  EXPECT_EQ(etFindTreeItemByUuid(id), scatter) << "the first in display order";
  EXPECT_EQ(etFindTreeItemByUuid(uvo::UvUuid()), nullptr) << "every item has the nil uuid";
}

TEST_F(TreeAccessTest, TheRootAndTheSelection) {
  EXPECT_EQ(etGetRootTreeItem(), nullptr);
  Build();
  EXPECT_EQ(etGetRootTreeItem(), map);
  std::vector<ETreeItem*> selected = {arcs};
  etGetSelectedItems(selected);
  EXPECT_TRUE(selected.empty());
  Select({mesh, coverage});
  etGetSelectedItems(selected);
  EXPECT_EQ(selected, (std::vector<ETreeItem*>{coverage, mesh})) << "in display order";
}

TEST_F(TreeAccessTest, ItemNodes) {
  Build();
  EXPECT_EQ(etGetItemNode(arcs), arcs->GetTreeHandle());
  EXPECT_NE(etGetItemNode(arcs), nullptr);
  EXPECT_EQ(etGetItemNode(nullptr), nullptr);
  const std::vector<std::string> log = LogTexts();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("XM_ENSURE_TRUE(a_item, nullptr) failed"), std::string::npos);
}

TEST_F(TreeAccessTest, MovingAnItem) {
  Build();
  EXPECT_TRUE(etMoveTreeItem(scatter, meshRoot, mesh));
  EXPECT_EQ(explorer.NodeTexts(meshRoot->GetTreeHandle()),
            (std::vector<std::string>{"Mesh", "Scatter"}));
  EXPECT_EQ(explorer.NodeTexts(map->GetTreeHandle()), (std::vector<std::string>{"Coverage"}));
}

// Each function sends its message to the explorer window, and nothing
// without one (a null window answers 0).
TEST_F(TreeAccessTest, EachFunctionSendsItsMessage) {
  Build();
  struct Case {
    const char* name;
    UINT message;
    std::function<void()> call;
  };
  std::vector<ETreeItem*> out;
  const Case cases[] = {
      {"SetCurrentItemForModule", uvo::WM_ETREE_SETCURRENTFORMODULE,
       [&] { etSetCurrentItemForModule(2, mesh); }},
      {"CollapseSelected", uvo::WM_ETREE_COLLAPSESELECTED, [] { etCollapseSelected(); }},
      {"ExpandSelected", uvo::WM_ETREE_EXPANDSELECTED, [] { etExpandSelected(); }},
      {"TreeQuery1453", uvo::WM_ETREE_GETORCREATEROOT, [] { etTreeQuery1453(4); }},
      {"TreeQuery1451", uvo::WM_ETREE_GETROOTFORCODE, [] { etTreeQuery1451(4); }},
      {"GetRootItemOfType", uvo::WM_ETREE_GETROOTOFTYPE, [] { etGetRootItemOfType(4); }},
      {"IsRootPresent", uvo::WM_ETREE_QUERY1459, [] { etIsRootPresent(4); }},
      {"GetCurrentItem", uvo::WM_ETREE_GETCURRENTITEM, [&] { etGetCurrentItem(2, mesh); }},
      {"GetRootTreeItem", uvo::WM_ETREE_GETFIRSTTOPITEM, [] { etGetRootTreeItem(); }},
      {"GetSelectedItems", uvo::WM_ETREE_GETSELECTEDITEMS, [&] { etGetSelectedItems(out); }},
      {"MoveTreeItem", uvo::WM_ETREE_MOVEITEM, [&] { etMoveTreeItem(arcs, map, nullptr); }},
  };
  for (const Case& c : cases) {
    explorer.received.clear();
    c.call();
    ASSERT_FALSE(explorer.received.empty()) << c.name;
    EXPECT_EQ(explorer.received.front(), c.message) << c.name;
  }
  const HWND saved = etSetTreeWindowHandle(nullptr);
  for (const Case& c : cases) {
    explorer.received.clear();
    c.call();
    EXPECT_TRUE(explorer.received.empty()) << c.name << " without a window";
  }
  EXPECT_EQ(etGetRootTreeItem(), nullptr);
  EXPECT_FALSE(etIsRootPresent(4));
  etSetTreeWindowHandle(saved);
}

TEST_F(TreeAccessTest, TheCurrentItemOfAModuleGoesThroughTheWindow) {
  Build();
  etSetCurrentItemForModule(2, mesh);
  EXPECT_EQ(etGetCurrentItem(2, mesh), mesh);
  EXPECT_EQ(etGetCurrentItem(3, mesh), nullptr) << "another module has none";
  etSetCurrentItemForModule(2, scatter);
  EXPECT_EQ(etGetCurrentItem(2, mesh), scatter);
}

TEST_F(TreeAccessTest, TheTimeStepWindowPausesAndNotifies) {
  EXPECT_EQ(etPauseTimeStepRefresh(true), 0) << "no window";
  Build();
  uvo::testing::TimeStepDouble steps;
  EXPECT_EQ(etPauseTimeStepRefresh(true), 0);
  EXPECT_EQ(etPauseTimeStepRefresh(true), 0);
  etNotifyCurrentItemChanged(mesh);
  EXPECT_EQ(steps.refreshes, 0) << "paused";
  EXPECT_EQ(etPauseTimeStepRefresh(false), 0);
  EXPECT_EQ(etPauseTimeStepRefresh(false), 1) << "the last resume refreshes";
  EXPECT_EQ(steps.refreshes, 1);
  EXPECT_EQ(etPauseTimeStepRefresh(false), -1) << "a resume without a pause";
  EXPECT_EQ(steps.pauseCount, 0);
  EXPECT_EQ(etNotifyCurrentItemChanged(scatter), 1);
  EXPECT_EQ(steps.notices, (std::vector<ETreeItem*>{mesh, scatter}));
  EXPECT_FALSE(etTimeStepQuery1443()) << "the stand-in answers 0";
}

TEST_F(TreeAccessTest, TheProjectionOfTheSelection) {
  uvo::QuietModeOn(1);
  uvo::SetLogAutoAnswered(true);
  Build();
  uvo::LaCoordinateSystem local;
  local.MakeLocal(1);
  scatter->hasProjection = true;
  scatter->projection = local;

  uvo::LaCoordinateSystem out;
  EXPECT_FALSE(etGetProjectionOfSelection(out)) << "nothing selected";
  Select({scatter, mesh});
  EXPECT_FALSE(etGetProjectionOfSelection(out)) << "two selected";
  const std::size_t logged = LogTexts().size();

  explorer.Tree().SetItemState(mesh->GetTreeHandle(), 0, TVIS_SELECTED);
  EXPECT_TRUE(etGetProjectionOfSelection(out));
  EXPECT_EQ(out, local);

  explorer.Tree().SetItemState(scatter->GetTreeHandle(), 0, TVIS_SELECTED);
  Select({mesh});
  EXPECT_EQ(LogTexts().size(), logged) << "no message so far";
  EXPECT_FALSE(etGetProjectionOfSelection(out));
  const std::vector<std::string> log = LogTexts();
  ASSERT_EQ(log.size(), logged + 1);
  EXPECT_NE(log.back().find("The selected item does not have an assigned projection. Aborting."),
            std::string::npos)
      << log.back();
}

TEST_F(TreeAccessTest, CollectingItemsWithAProjection) {
  Build();
  EXPECT_FALSE(etCollectItemsWithProjection(nullptr));
  uvo::LaCoordinateSystem local;
  local.MakeLocal(1);
  arcs->hasProjection = true;  // but none defined
  mesh->hasProjection = true;
  mesh->projection = local;
  scatter->hasProjection = true;
  scatter->projection = local;
  coverage->projection = local;  // defined, but the item has none
  EXPECT_TRUE(etCollectItemsWithProjection(nullptr));
  std::vector<ETreeItem*> found;
  EXPECT_TRUE(etCollectItemsWithProjection(&found));
  EXPECT_EQ(found, (std::vector<ETreeItem*>{scatter, mesh}));
}

uvo::LaCoordinateSystem LocalSystem(int units) {
  uvo::LaCoordinateSystem system;
  system.MakeLocal(units);
  return system;
}

TEST_F(TreeAccessTest, SettingOneProjectionOnItems) {
  const uvo::LaCoordinateSystem display = LaDisplayCoordSys();
  const uvo::LaCoordinateSystem undefined;
  const uvo::LaCoordinateSystem chosen = LocalSystem(3);
  ASSERT_NE(display, chosen);

  struct Case {
    const char* name;
    // Per item: has a projection, its system, has a projection file.
    std::vector<std::tuple<bool, uvo::LaCoordinateSystem, bool>> items;
    bool chooserAccepts;
    int answer;  // to the projection-file question: 1 OK, 0 Cancel
    uvo::LaCoordinateSystem proposed;
    bool result;
  };
  const Case cases[] = {
      {"FirstDefinedIsProposed",
       {{true, undefined, false}, {true, LocalSystem(1), false}, {true, LocalSystem(2), false}},
       true,
       1,
       LocalSystem(1),
       true},
      {"FirstWithAProjectionWhenNoneIsDefined",
       {{false, LocalSystem(2), false}, {true, undefined, false}},
       true,
       1,
       undefined,
       true},
      {"TheDisplayWhenNoneHasAProjection",
       {{false, LocalSystem(2), false}},
       true,
       1,
       display,
       true},
      {"CancelledChoice", {{true, LocalSystem(1), false}}, false, 1, LocalSystem(1), false},
      {"ProjectionFileConfirmed", {{true, LocalSystem(1), true}}, true, 1, LocalSystem(1), true},
      {"ProjectionFileRefused", {{true, LocalSystem(1), true}}, true, 0, LocalSystem(1), false},
  };
  for (const Case& c : cases) {
    uvo::QuietModeOn(c.answer);
    std::vector<std::unique_ptr<PlainItem>> owned;
    std::vector<ETreeItem*> items;
    for (const auto& [has, system, file] : c.items) {
      owned.push_back(std::make_unique<PlainItem>("item"));
      owned.back()->hasProjection = has;
      owned.back()->projection = system;
      owned.back()->hasProjectionFile = file;
      items.push_back(owned.back().get());
    }
    std::vector<std::string> titles;
    uvo::LaCoordinateSystem proposed;
    const bool result = etSetProjectionOfItemsWith(
        items, [&](const std::string& title, uvo::LaCoordinateSystem& system) {
          titles.push_back(title);
          proposed = system;
          system = chosen;
          return c.chooserAccepts;
        });
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(titles, std::vector<std::string>{"Projection"}) << c.name;
    EXPECT_EQ(proposed, c.proposed) << c.name;
    for (const auto& item : owned) {
      EXPECT_EQ(item->projectionsSet, c.result ? 1 : 0) << c.name;
      if (c.result) {
        EXPECT_EQ(item->projection, chosen) << c.name;
      }
    }
    EXPECT_EQ(LaDisplayCoordSys(), display) << c.name << ": the display projection was defined";
  }

  bool called = false;
  EXPECT_FALSE(etSetProjectionOfItemsWith({}, [&](const std::string&, uvo::LaCoordinateSystem&) {
    called = true;
    return true;
  }));
  EXPECT_FALSE(called) << "no items, no dialog";

  // An undefined display projection takes the chosen one.
  LaDisplayCoordSys() = undefined;
  PlainItem item("item");
  std::vector<ETreeItem*> one = {&item};
  EXPECT_TRUE(etSetProjectionOfItemsWith(one, [&](const std::string&, uvo::LaCoordinateSystem& s) {
    s = chosen;
    return true;
  }));
  EXPECT_EQ(LaDisplayCoordSys(), chosen);
  LaDisplayCoordSys() = display;
}

// The program's form asks the installed projection dialog; until the
// coordinates subsystem installs one, the neutral dialog cancels.
TEST(TreeAccessProjection, ProgramFormAsksTheInstalledDialog) {
  struct Dialog : uvo::tree::ProjectionDialogService {
    bool Choose(const std::string& title, uvo::LaCoordinateSystem& system) override {
      titles.push_back(title);
      system = choice;
      return true;
    }
    std::vector<std::string> titles;
    uvo::LaCoordinateSystem choice;
  };
  const uvo::LaCoordinateSystem display = LaDisplayCoordSys();
  PlainItem item("item");
  std::vector<ETreeItem*> one = {&item};
  EXPECT_FALSE(etSetProjectionOfItems(one)) << "the neutral dialog cancels";

  Dialog dialog;
  dialog.choice = display;
  kyr::ScopedService<uvo::tree::Services, uvo::tree::ProjectionDialogService> guard(
      &uvo::tree::Services::projectionDialog,
      static_cast<uvo::tree::ProjectionDialogService&>(dialog));
  EXPECT_TRUE(etSetProjectionOfItems(one));
  EXPECT_EQ(dialog.titles.size(), 1u);
  EXPECT_EQ(item.projectionsSet, 1);
  LaDisplayCoordSys() = display;
}

}  // namespace tree_access_test
