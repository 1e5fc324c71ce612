#include "core/feedback/BusyFeedback.h"
#include "core/feedback/BusyCount.h"
#include "core/feedback/BusyScope.h"
#include "core/feedback/BusySignal.h"
#include "core/feedback/TreeItemNotifier.h"

#include "platform/win/WinUser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using uvo::feedback::BusyAction;
using uvo::feedback::BusyActionList;
using uvo::feedback::BusyBeginHandler;
using uvo::feedback::BusyScope;

namespace {

// Records its end in a shared journal.
class JournalAction : public BusyAction {
 public:
  JournalAction(std::vector<std::string>* journal, std::string name)
      : m_journal(journal), m_name(std::move(name)) {}
  BusyBeginHandler GetBeginHandler() const override { return nullptr; }
  void End() override { m_journal->push_back(m_name); }

 private:
  std::vector<std::string>* m_journal;
  std::string m_name;
};

class BusyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fbBusyCount = 0;
    arrow = LoadCursor(nullptr, IDC_ARROW);
    wait = LoadCursor(nullptr, IDC_WAIT);
    SetCursor(arrow);
  }
  void TearDown() override { fbBusyCount = 0; }

  // Adds a journal action to every list that `begin` gives out while the
  // returned connection lives, and notes the list's size before it.
  boost::signals2::scoped_connection Probe() {
    return fbGetBusySignal()->begin.connect(
        [this](BusyActionList actions) {
          sizesSeen.push_back(actions->size());
          actions->push_back(std::make_shared<JournalAction>(&journal, "probe"));
        },
        boost::signals2::at_back);
  }

  HCURSOR arrow = nullptr;
  HCURSOR wait = nullptr;
  std::vector<std::string> journal;
  std::vector<std::size_t> sizesSeen;
};

TEST_F(BusyTest, AScopeShowsTheWaitCursorAndRestoresThePreviousOne) {
  {
    BusyScope scope(false, false, fbGetBusySignal());
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(fbBusyCount, 1);
  }
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(fbBusyCount, 0);
}

TEST_F(BusyTest, OnlyTheOutermostScopeEndsItsActions) {
  auto probe = Probe();
  {
    BusyScope outer(false, false, fbGetBusySignal());
    {
      BusyScope inner(false, false, fbGetBusySignal());
      EXPECT_EQ(fbBusyCount, 2);
    }
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_TRUE(journal.empty()) << "the inner scope's actions are released, not ended";
  }
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(journal, (std::vector<std::string>{"probe"}));
}

TEST_F(BusyTest, NestedScopesCountUpAndDownWithOneEndSignal) {
  int ends = 0;
  int begins = 0;
  boost::signals2::scoped_connection onEnd =
      fbGetBusySignal()->end.connect([&ends](BusyActionList) { ++ends; });
  boost::signals2::scoped_connection onBegin =
      fbGetBusySignal()->begin.connect([&begins](BusyActionList) { ++begins; });
  std::vector<int> counts{fbBusyCount};
  {
    BusyScope outer(false, false, fbGetBusySignal());
    counts.push_back(fbBusyCount);
    {
      BusyScope inner(false, false, fbGetBusySignal());
      counts.push_back(fbBusyCount);
    }
    counts.push_back(fbBusyCount);
    EXPECT_EQ(ends, 0) << "the inner end must not signal while the outer scope runs";
  }
  counts.push_back(fbBusyCount);
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 1, 0}));
  EXPECT_EQ(begins, 2) << "every scope announces its start";
  EXPECT_EQ(ends, 1);
}

TEST_F(BusyTest, AnUncountedScopeEndsWhenNothingElseIsBusy) {
  auto probe = Probe();
  {
    BusyScope alone(true, false, fbGetBusySignal());
    EXPECT_EQ(fbBusyCount, 0);
  }
  EXPECT_EQ(journal.size(), 1u);
  {
    BusyScope counted(false, false, fbGetBusySignal());
    { BusyScope uncounted(true, false, fbGetBusySignal()); }
    EXPECT_EQ(journal.size(), 1u) << "a counted scope still runs";
    EXPECT_EQ(fbBusyCount, 1);
  }
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(BusyTest, AKeepRaisedScopeLeavesTheCountRaised) {
  const int saved = 2;
  fbBusyCount = 0;  // what a dialog that must stay usable does on opening
  auto probe = Probe();
  for (int i = 0; i < saved; ++i) {
    BusyScope raise(false, true, fbGetBusySignal());
  }
  EXPECT_EQ(fbBusyCount, saved);
  EXPECT_TRUE(journal.empty());
}

TEST_F(BusyTest, TheCountNeverGoesBelowZero) {
  {
    BusyScope scope(false, false, fbGetBusySignal());
    fbBusyCount = 0;  // set aside while a message box was up
  }
  EXPECT_EQ(fbBusyCount, 0);
}

TEST_F(BusyTest, EndingActionsGoesLastFirstAndEmptiesTheList) {
  auto actions = std::make_shared<BusyActionList::element_type>();
  for (const char* name : {"first", "second", "third"})
    actions->push_back(std::make_shared<JournalAction>(&journal, name));
  fbEndBusyActions(actions);
  EXPECT_EQ(journal, (std::vector<std::string>{"third", "second", "first"}));
  EXPECT_TRUE(actions->empty());
}

TEST_F(BusyTest, TheHourglassHandlerIsConnectedOnce) {
  for (int i = 0; i < 5; ++i) fbGetBusySignal();
  EXPECT_EQ(fbGetBusySignal(), fbGetBusySignal());
  auto probe = Probe();
  { BusyScope scope(false, false, fbGetBusySignal()); }
  EXPECT_EQ(sizesSeen, (std::vector<std::size_t>{1})) << "one hourglass before the probe";
}

TEST_F(BusyTest, AScopeWithoutASignalOnlyCounts) {
  {
    BusyScope scope(false, false, nullptr);
    EXPECT_EQ(fbBusyCount, 1);
    EXPECT_EQ(GetCursor(), arrow);
  }
  EXPECT_EQ(fbBusyCount, 0);
}

// Keyboard and mouse messages are swallowed only while busy; everything else
// (painting, timers, commands) always passes.
TEST_F(BusyTest, TheInputFilterSwallowsKeysAndMouseOnlyWhileBusy) {
  struct Case {
    UINT message;
    bool input;
  };
  const Case cases[] = {
      {WM_KEYFIRST, true},        {WM_CHAR, true},
      {WM_KEYLAST, true},         {WM_KEYLAST + 1, false},
      {WM_KEYFIRST - 1, false},   {WM_MOUSEFIRST, true},
      {WM_LBUTTONDOWN, true},     {WM_MOUSEWHEEL, true},
      {WM_MOUSELAST, true},       {WM_MOUSELAST + 1, false},
      {WM_MOUSEFIRST - 1, false}, {WM_PAINT, false},
      {WM_TIMER, false},          {WM_USER + 432, false},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(fbSwallowInputWhileBusy(c.message)) << "idle, message " << c.message;
  }
  {
    BusyScope scope(false, false, nullptr);
    for (const Case& c : cases) {
      EXPECT_EQ(fbSwallowInputWhileBusy(c.message), c.input) << "busy, message " << c.message;
      MSG msg{};
      msg.message = c.message;
      EXPECT_EQ(fbSwallowInputWhileBusy(&msg), c.input) << "busy, MSG " << c.message;
    }
    EXPECT_FALSE(fbSwallowInputWhileBusy(static_cast<const MSG*>(nullptr)));
  }
  for (const Case& c : cases) {
    EXPECT_FALSE(fbSwallowInputWhileBusy(c.message)) << "idle again, message " << c.message;
  }
}

TEST(TreeItemNotifierTest, PassesItemsToTheConnectedSlots) {
  auto* item = reinterpret_cast<uvo::ETreeItem*>(0x1000);
  std::vector<uvo::ETreeItem*> removed;
  std::vector<uvo::ETreeItem*> selected;
  boost::signals2::scoped_connection onRemoved = etTreeItemNotifier().ConnectItemRemoved(
      [&removed](uvo::ETreeItem* it) { removed.push_back(it); });
  boost::signals2::scoped_connection onSelected = etTreeItemNotifier().selectionChanged.connect(
      [&selected](uvo::ETreeItem* it) { selected.push_back(it); });
  EXPECT_EQ(&etTreeItemNotifier(), &etTreeItemNotifier());

  etTreeItemNotifier().EmitItemRemoved(item);
  etTreeItemNotifier().EmitSelectionChanged(nullptr);
  etTreeItemNotifier().EmitSelectionChanged(item);

  EXPECT_EQ(removed, (std::vector<uvo::ETreeItem*>{item}));
  EXPECT_EQ(selected, (std::vector<uvo::ETreeItem*>{nullptr, item}));
}

}  // namespace
