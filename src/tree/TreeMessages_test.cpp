#include "tree/TreeMessages.h"

#include "platform/afx/CString.h"
#include "testing/ExplorerDouble.h"
#include "tree/TreeMessageHandler.h"
#include "tree/TreeRemoval.h"
#include "tree/TreeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using uvo::ETreeItem;
using ExplorerDouble = uvo::testing::ExplorerDouble;
using uvo::testing::FakeTreeItem;
using uvo::testing::TimeStepDouble;

LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessage(etTreeWindowHandle(), message, wParam, lParam);
}

LPARAM ItemArg(ETreeItem* item) { return reinterpret_cast<LPARAM>(item); }

class TreeMessagesTest : public ::testing::Test {
 protected:
  FakeTreeItem* Add(ETreeItem* parent, int kind, const std::string& name) {
    auto* item = new FakeTreeItem(kind, name);
    if (parent)
      parent->AddChild(item);
    else
      explorer.AddTop(item);
    return item;
  }
  int PauseCount() { return static_cast<int>(Send(uvo::WM_ETREE_GETPAUSECOUNT)); }

  uvo::testing::ShownMessages messages;
  TimeStepDouble timeSteps;
  ExplorerDouble explorer;
};

struct TextCase {
  const char* label;
  const char* sent;
  LRESULT answer;
  const char* shown;  // the node text afterwards
  const char* given;  // what the caller's text holds afterwards
};

class SetItemTextTest : public TreeMessagesTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SetItemTextTest, CleansRefusesOrShows) {
  const TextCase& c = GetParam();
  auto* root = Add(nullptr, 1, "root");
  auto* item = Add(root, 3, "old");
  CString text(c.sent);
  EXPECT_EQ(Send(uvo::WM_ETREE_SETITEMTEXT, reinterpret_cast<WPARAM>(&text), ItemArg(item)),
            c.answer);
  EXPECT_EQ(item->GetTreeText(), c.shown);
  EXPECT_STREQ(static_cast<const char*>(text), c.given);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SetItemTextTest,
    ::testing::Values(TextCase{"slash_removed", "a/b", 1, "ab", "ab"},
                      TextCase{"all_nine_removed", "x/\\!*?\"<>|y", 1, "xy", "xy"},
                      TextCase{"blanks_refused", "  ", 0, "old", "  "},
                      TextCase{"only_invalid_refused", "///", 0, "old", "///"},
                      TextCase{"blanks_kept_inside", " a b ", 1, " a b ", " a b "}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.label); });

TEST_F(TreeMessagesTest, SetItemTextMakesNamesUniqueForItemsThatAskForIt) {
  auto* root = Add(nullptr, 1, "root");
  Add(root, 0, "Data");
  auto* item = Add(root, 0, "other");
  item->SetAllowDuplicateName(false);
  CString text(" Data ");
  EXPECT_EQ(Send(uvo::WM_ETREE_SETITEMTEXT, reinterpret_cast<WPARAM>(&text), ItemArg(item)), 1);
  EXPECT_STREQ(static_cast<const char*>(text), "Data (2)");
  EXPECT_EQ(item->GetTreeText(), "Data (2)");
  EXPECT_EQ(item->GetName(), "Data (2)") << "the item was renamed to the unique text";
  CString none("x");
  EXPECT_EQ(Send(uvo::WM_ETREE_SETITEMTEXT, reinterpret_cast<WPARAM>(&none), 0), 0);
  EXPECT_EQ(Send(uvo::WM_ETREE_SETITEMTEXT, 0, ItemArg(item)), 0);
}

TEST_F(TreeMessagesTest, PausesNestAndTheLastResumeRefreshesOnce) {
  int fired = 0;
  auto connection = etCurrentItemChangedSignal().connect([&fired](ETreeItem* item) {
    EXPECT_EQ(item, nullptr);
    ++fired;
  });
  EXPECT_EQ(Send(uvo::WM_ETREE_PAUSEREFRESH, 0, 1), 0);
  EXPECT_EQ(Send(uvo::WM_ETREE_PAUSEREFRESH, 0, 1), 0);
  EXPECT_EQ(PauseCount(), 2);
  // Held back while paused.
  EXPECT_EQ(Send(uvo::WM_ETREE_CURRENTCHANGED, 0, 0), 1);
  EXPECT_EQ(timeSteps.refreshes, 0);
  EXPECT_EQ(Send(uvo::WM_ETREE_PAUSEREFRESH, 0, 0), 0);
  EXPECT_EQ(timeSteps.refreshes, 0);
  EXPECT_EQ(Send(uvo::WM_ETREE_PAUSEREFRESH, 0, 0), 1);
  EXPECT_EQ(timeSteps.refreshes, 1);
  EXPECT_EQ(timeSteps.notices, std::vector<ETreeItem*>{nullptr});
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(PauseCount(), 0);
  connection.disconnect();
}

TEST_F(TreeMessagesTest, AResumeWithoutAPauseAnswersMinusOneAndKeepsTheCountAtZero) {
  EXPECT_EQ(Send(uvo::WM_ETREE_PAUSEREFRESH, 0, 0), -1);
  EXPECT_EQ(PauseCount(), 0);
  EXPECT_EQ(timeSteps.refreshes, 0);
  // The next pair still pauses and refreshes once at its end.
  EXPECT_EQ(Send(uvo::WM_ETREE_PAUSEREFRESH, 0, 1), 0);
  EXPECT_EQ(Send(uvo::WM_ETREE_CURRENTCHANGED, 0, 0), 1);
  EXPECT_EQ(timeSteps.refreshes, 0);
  EXPECT_EQ(Send(uvo::WM_ETREE_PAUSEREFRESH, 0, 0), 1);
  EXPECT_EQ(timeSteps.refreshes, 1);
}

TEST_F(TreeMessagesTest, CurrentItemNoticesPassOnlyForTheCurrentItem) {
  auto* root = Add(nullptr, 1, "root");
  root->module = 3;
  auto* a = Add(root, 8, "a");
  auto* b = Add(root, 8, "b");
  timeSteps.notices.clear();
  std::vector<ETreeItem*> signalled;
  auto connection = etCurrentItemChangedSignal().connect(
      [&signalled](ETreeItem* item) { signalled.push_back(item); });
  EXPECT_EQ(Send(uvo::WM_ETREE_CURRENTCHANGED, 0, ItemArg(a)), 1);
  EXPECT_TRUE(signalled.empty()) << "a is not current";
  ASSERT_TRUE(a->MakeCurrent());
  EXPECT_EQ(signalled, std::vector<ETreeItem*>{a});
  EXPECT_TRUE(a->IsCurrent());
  EXPECT_NE(explorer.Tree().GetItemState(a->GetTreeHandle(), TVIS_BOLD) & TVIS_BOLD, 0u);
  EXPECT_EQ(Send(uvo::WM_ETREE_GETCURRENTITEM, 3, ItemArg(b)), ItemArg(a));
  // The module's current item moves to b; a is no longer bold.
  EXPECT_EQ(Send(uvo::WM_ETREE_SETCURRENTFORMODULE, 3, ItemArg(b)), 1);
  EXPECT_TRUE(b->IsCurrent());
  EXPECT_FALSE(a->IsCurrent());
  EXPECT_EQ(explorer.Tree().GetItemState(a->GetTreeHandle(), TVIS_BOLD) & TVIS_BOLD, 0u);
  EXPECT_EQ(timeSteps.notices, (std::vector<ETreeItem*>{a, b}));
  connection.disconnect();
}

TEST_F(TreeMessagesTest, QueriesAboutNoItemAnswerTheirEmptyResult) {
  Add(nullptr, 1, "root");
  struct Query {
    UINT message;
    LRESULT answer;
  };
  for (const Query q : {Query{uvo::WM_ETREE_GETNEXTSIBLING, 0},
                        Query{uvo::WM_ETREE_GETPREVSIBLING, 0}, Query{uvo::WM_ETREE_GETPARENT, 0},
                        Query{uvo::WM_ETREE_GETFIRSTCHILD, 0}, Query{uvo::WM_ETREE_ISCURRENT, 0},
                        Query{uvo::WM_ETREE_GETCHECK, -1}, Query{uvo::WM_ETREE_ISEXPANDED, 0},
                        Query{uvo::WM_ETREE_GETINDEX, -1}, Query{uvo::WM_ETREE_REMOVEITEM, 0},
                        Query{uvo::WM_ETREE_UPDATEICON, 0}, Query{uvo::WM_ETREE_EXPAND, 0},
                        Query{uvo::WM_ETREE_ENSUREVISIBLE, 0}, Query{uvo::WM_ETREE_SETCHECK, 0},
                        Query{uvo::WM_ETREE_GETITEMTEXT, 0}, Query{uvo::WM_ETREE_MOVEITEM, 0}})
    EXPECT_EQ(Send(q.message, 0, 0), q.answer) << "message " << q.message;
  EXPECT_EQ(explorer.NodeTexts(), std::vector<std::string>{"root"}) << "nothing changed";
  // An item that was never inserted has no node either.
  FakeTreeItem loose(3, "loose");
  EXPECT_EQ(loose.GetCheckState(), -1);
  EXPECT_EQ(loose.GetIndexAmongSiblings(), -1);
  EXPECT_EQ(loose.Parent(), nullptr);
}

TEST_F(TreeMessagesTest, TheDispatcherSendsOnlyItsOwnMessages) {
  auto* root = Add(nullptr, 1, "root");
  explorer.received.clear();
  for (int number : {1425, 1433, 1441, 1455, 1460, 1462, 1505, 1513, 1600})
    EXPECT_EQ(etSendTreeMessage(number, root, 1), nullptr);
  EXPECT_TRUE(explorer.received.empty());
  etSendTreeMessage(1457, root);
  etSendTreeMessage(1430, root);
  EXPECT_EQ(explorer.received, (std::vector<UINT>{1457, 1430}));
}

TEST_F(TreeMessagesTest, WindowMessagesOverTheWholeTree) {
  auto* root = Add(nullptr, 1, "root");
  auto* folder = Add(root, 0, "folder");
  auto* inner = Add(folder, 3, "inner");
  auto* second = Add(nullptr, 1, "second");
  Add(second, 3, "x");
  CTreeCtrl& tree = explorer.Tree();

  EXPECT_EQ(Send(uvo::WM_ETREE_GETFIRSTTOPITEM), ItemArg(root));
  EXPECT_EQ(Send(uvo::WM_ETREE_GETROOTPARENT), 0);
  EXPECT_EQ(Send(uvo::WM_ETREE_QUERY1458, 4), 1);
  EXPECT_EQ(Send(uvo::WM_ETREE_QUERY1459, 4), 1);
  EXPECT_EQ(Send(uvo::WM_ETREE_QUERY1461), 1);
  EXPECT_EQ(Send(uvo::WM_ETREE_GETROOTOFTYPE, 2), 0);
  EXPECT_EQ(Send(uvo::WM_ETREE_INIT), 0);
  EXPECT_EQ(Send(1433), 0) << "not handled: the default answer";

  Send(uvo::WM_ETREE_EXPANDALL);
  EXPECT_TRUE(folder->IsExpanded());
  EXPECT_TRUE(second->IsExpanded());
  Send(uvo::WM_ETREE_COLLAPSEBELOWFIRST);
  EXPECT_FALSE(folder->IsExpanded());
  EXPECT_TRUE(root->IsExpanded()) << "the first top-level node keeps its state";
  Send(uvo::WM_ETREE_COLLAPSEALL);
  EXPECT_FALSE(root->IsExpanded());
  EXPECT_FALSE(second->IsExpanded());
  tree.SelectItem(root->GetTreeHandle());
  Send(uvo::WM_ETREE_EXPANDSELECTED);
  EXPECT_TRUE(root->IsExpanded());
  EXPECT_TRUE(folder->IsExpanded());
  EXPECT_FALSE(second->IsExpanded());
  Send(uvo::WM_ETREE_COLLAPSESELECTED);
  EXPECT_FALSE(folder->IsExpanded());

  // Selection in display order, whatever order the nodes were selected in.
  tree.SetItemState(inner->GetTreeHandle(), TVIS_SELECTED, TVIS_SELECTED);
  tree.SetItemState(root->GetTreeHandle(), TVIS_SELECTED, TVIS_SELECTED);
  std::vector<ETreeItem*> selected{second};
  EXPECT_EQ(Send(uvo::WM_ETREE_GETSELECTEDITEMS, 0, reinterpret_cast<LPARAM>(&selected)), 1);
  EXPECT_EQ(selected, (std::vector<ETreeItem*>{root, inner}));
  EXPECT_NE(Send(uvo::WM_ETREE_ISSELECTED, reinterpret_cast<WPARAM>(inner)), 0);
  EXPECT_EQ(Send(uvo::WM_ETREE_ISSELECTED, reinterpret_cast<WPARAM>(folder)), 0);

  // Icons: the current image while current.
  int image = 0;
  int selectedImage = 0;
  tree.GetItemImage(inner->GetTreeHandle(), image, selectedImage);
  EXPECT_EQ(image, 5);
  ASSERT_TRUE(inner->MakeCurrent());
  inner->UpdateTreeIcon();
  tree.GetItemImage(inner->GetTreeHandle(), image, selectedImage);
  EXPECT_EQ(image, 6);
  EXPECT_EQ(selectedImage, 6);

  RECT rect{};
  EXPECT_EQ(Send(uvo::WM_ETREE_GETWINDOWRECT, 0, reinterpret_cast<LPARAM>(&rect)), 0);
  EXPECT_GT(rect.right - rect.left, 0);
  EXPECT_EQ(Send(uvo::WM_ETREE_GETWINDOWRECT, 0, 0), 1);
  EXPECT_EQ(Send(uvo::WM_ETREE_REDRAW), 0);
}

TEST_F(TreeMessagesTest, MovingAnItemCarriesItsBranchAndStates) {
  auto* root = Add(nullptr, 1, "root");
  auto* from = Add(root, 0, "from");
  auto* to = Add(root, 0, "to");
  auto* stay = Add(to, 3, "stay");
  auto* moved = Add(from, 0, "moved");
  auto* leaf = Add(moved, 3, "leaf");
  auto* other = Add(from, 3, "other");
  stay->SetChecked(0, true, true);
  moved->SetChecked(0, true, true);
  ASSERT_EQ(from->GetCheckState(), 2);
  ASSERT_EQ(to->GetCheckState(), 0);
  ASSERT_TRUE(leaf->MakeCurrent());

  uvo::TreeMoveRequest request{moved, to, stay};
  EXPECT_EQ(Send(uvo::WM_ETREE_MOVEITEM, 0, reinterpret_cast<LPARAM>(&request)), 1);
  EXPECT_EQ(moved->Parent(), to);
  EXPECT_EQ(leaf->Parent(), moved);
  EXPECT_EQ(stay->NextSibling(), moved);
  EXPECT_EQ(moved->GetCheckState(), 0);
  EXPECT_EQ(leaf->GetCheckState(), 0);
  EXPECT_EQ(from->GetCheckState(), 1) << "only the checked item is left in the old folder";
  EXPECT_EQ(to->GetCheckState(), 0);
  EXPECT_TRUE(leaf->IsCurrent()) << "the current role follows the node";
  EXPECT_EQ(explorer.handler.FindNode(leaf), leaf->GetTreeHandle());
  EXPECT_EQ(timeSteps.pauseAnswers, (std::vector<LRESULT>{0, 1})) << "the move pauses and resumes";
  EXPECT_EQ(from->FirstChild(), other);

  // No insert-after item: the first position.
  uvo::TreeMoveRequest back{other, to, nullptr};
  EXPECT_EQ(Send(uvo::WM_ETREE_MOVEITEM, 0, reinterpret_cast<LPARAM>(&back)), 1);
  EXPECT_EQ(to->FirstChild(), other);
  uvo::TreeMoveRequest missing{nullptr, to, nullptr};
  EXPECT_EQ(Send(uvo::WM_ETREE_MOVEITEM, 0, reinterpret_cast<LPARAM>(&missing)), 0);
}

TEST_F(TreeMessagesTest, RemovingATopLevelNodeTellsTheWindowItsRootWent) {
  struct RootHandler : uvo::TreeMessageHandler {
    void OnRootRemoved(int rootKind) override { rootsRemoved.push_back(rootKind); }
    std::vector<int> rootsRemoved;
  };
  uvo::testing::BasicExplorerDouble<RootHandler> own;
  auto* root = new FakeTreeItem(1, "root");
  own.AddTop(root);
  auto* child = new FakeTreeItem(3, "child");
  root->AddChild(child);
  ETreeItem* removing = child;
  root->RemoveChild(removing);
  EXPECT_TRUE(own.handler.rootsRemoved.empty());
  ETreeItem* top = root;
  etRemoveTreeItem(top, false);
  EXPECT_EQ(own.handler.rootsRemoved, std::vector<int>{-1});
  EXPECT_EQ(own.Tree().GetCount(), 0u);
}

TEST_F(TreeMessagesTest, RefreshPauserSendsOnlyWhatItOwes) {
  {
    uvo::TimeStepRefreshPauser idle;
    idle.Resume();
  }
  EXPECT_TRUE(timeSteps.pauseAnswers.empty()) << "a guard never paused sends nothing";
  {
    uvo::TimeStepRefreshPauser outer;
    outer.Pause();
    outer.Pause();
    EXPECT_EQ(timeSteps.pauseCount, 1);
    {
      uvo::TimeStepRefreshPauser inner;
      inner.Pause();
      EXPECT_EQ(timeSteps.pauseCount, 2);
    }
    EXPECT_EQ(timeSteps.pauseCount, 1);
    EXPECT_EQ(timeSteps.refreshes, 0);
  }
  EXPECT_EQ(timeSteps.pauseCount, 0);
  EXPECT_EQ(timeSteps.refreshes, 1);
  uvo::TimeStepRefreshPauser again;
  again.Pause();
  again.Resume();
  again.Resume();
  EXPECT_FALSE(again.IsPaused());
  EXPECT_EQ(timeSteps.pauseAnswers, (std::vector<LRESULT>{0, 0, 0, 1, 0, 1}));
}

TEST(TreeMessagesWithoutWindow, ItemsGetEmptyAnswersAndNothingBreaks) {
  ASSERT_EQ(etTreeWindowHandle(), nullptr);
  FakeTreeItem parent(1, "parent");
  auto* child = new FakeTreeItem(3, "child");
  EXPECT_EQ(parent.AddChild(child), child);
  EXPECT_EQ(child->Parent(), nullptr);
  EXPECT_EQ(parent.FirstChild(), nullptr);
  EXPECT_EQ(child->GetCheckState(), 0);
  EXPECT_FALSE(child->MakeCurrent());
  EXPECT_EQ(child->GetTreeText(), "");
  EXPECT_EQ(parent.CountChildren(-1), 0);
  {
    uvo::TimeStepRefreshPauser pauser;
    pauser.Pause();
  }
  ETreeItem* removing = child;
  etDeleteTreeItem(removing, true);
  EXPECT_EQ(removing, nullptr) << "an item without a parent is deleted as a top-level item";
}

}  // namespace
