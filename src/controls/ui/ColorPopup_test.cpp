#include "controls/ui/ColorPopup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/ControlsIds.h"

namespace {

using kyr::afx::ModalContext;
using kyr::controls::testing::WindowTest;
using uvo::kColourCustomBox;
using uvo::kColourDefaultBox;
using uvo::kColourNone;

// --- layout --------------------------------------------------------------------------

TEST(ColourPopupLayout, RowsOfEightAtMostAHundredCells) {
  const struct {
    int entries;
    int count;
    int rows;
  } cases[] = {{150, 100, 13}, {100, 100, 13}, {40, 40, 5}, {41, 41, 6},
               {8, 8, 1},      {1, 1, 1},      {0, 0, 0}};
  for (const auto& c : cases) {
    const auto layout = uvo::ComputeColourPopupLayout(c.entries, 2, {0, 0}, false, false);
    EXPECT_EQ(layout.count, c.count) << c.entries;
    EXPECT_EQ(layout.rows, c.rows) << c.entries;
    EXPECT_EQ(layout.window.cx, 2 * 2 + 8 * 18) << c.entries;
    EXPECT_EQ(layout.window.cy, 2 * 2 + c.rows * 18) << c.entries;
  }
}

TEST(ColourPopupLayout, BoxesAboveAndBelowTheCells) {
  const SIZE text{60, 13};
  const int m = 2;
  const int boxHeight = 13 + 4 * m + 2;
  const auto both = uvo::ComputeColourPopupLayout(40, m, text, true, true);
  EXPECT_EQ(both.defaultRect.top, m);
  EXPECT_EQ(both.defaultRect.left, m);
  EXPECT_EQ(both.defaultRect.bottom - both.defaultRect.top, boxHeight);
  EXPECT_EQ(both.defaultRect.right, both.window.cx - m) << "full inner width";
  const RECT first = both.CellRect(0);
  EXPECT_EQ(first.top, m + boxHeight + m) << "cells move down by the box and a margin";
  const RECT last = both.CellRect(39);
  EXPECT_GE(both.customRect.top, last.bottom);
  EXPECT_EQ(both.customRect.bottom - both.customRect.top, boxHeight);
  EXPECT_LE(both.customRect.bottom, both.window.cy);
  EXPECT_EQ(both.window.cy, 2 * m + 5 * 18 + 2 * (2 * m + boxHeight));

  // A text wider than the cells widens the popup.
  const auto wide = uvo::ComputeColourPopupLayout(40, m, {300, 13}, false, true);
  EXPECT_EQ(wide.window.cx, 300 + 2 * m);
  EXPECT_EQ(wide.CellRect(0).top, m) << "no default box: cells at the top";
}

TEST(ColourPopupLayout, BoxSizeLeavesRoomForTheColour) {
  EXPECT_EQ(uvo::ComputeColourPopupLayout(8, 2, {0, 0}, false, false).boxSize, 18);
  EXPECT_EQ(uvo::ComputeColourPopupLayout(8, 6, {0, 0}, false, false).boxSize, 19);
}

TEST(ColourPopupLayout, HitTestFindsCellsAndBoxes) {
  const auto layout = uvo::ComputeColourPopupLayout(20, 2, {40, 13}, true, true);
  for (int i : {0, 7, 8, 19}) {
    const RECT r = layout.CellRect(i);
    EXPECT_EQ(layout.HitTest({(r.left + r.right) / 2, (r.top + r.bottom) / 2}), i);
    EXPECT_EQ(layout.HitTest({r.left, r.top}), i);
  }
  const RECT r20 = layout.CellRect(20);  // past the last cell of the third row
  EXPECT_EQ(layout.HitTest({r20.left + 3, r20.top + 3}), kColourNone);
  EXPECT_EQ(layout.HitTest({layout.defaultRect.left + 5, layout.defaultRect.top + 5}),
            kColourDefaultBox);
  EXPECT_EQ(layout.HitTest({layout.customRect.left + 5, layout.customRect.top + 5}),
            kColourCustomBox);
  EXPECT_EQ(layout.HitTest({0, 0}), kColourNone);
  EXPECT_EQ(layout.HitTest({layout.window.cx + 4, 40}), kColourNone);
}

// --- keys ----------------------------------------------------------------------------

TEST(ColourPopupKeys, ArrowsMoveTheHighlight) {
  struct Case {
    const char* name;
    bool hasDefault;
    bool hasCustom;
    int from;
    UINT key;
    int to;
  };
  const int D = kColourDefaultBox, C = kColourCustomBox;
  const Case cases[] = {
      // Cells only: the arrows wrap around.
      {"right wraps", false, false, 39, VK_RIGHT, 0},
      {"right next row", false, false, 7, VK_RIGHT, 8},
      {"left wraps", false, false, 0, VK_LEFT, 39},
      {"left previous row", false, false, 8, VK_LEFT, 7},
      {"down", false, false, 3, VK_DOWN, 11},
      {"down past the end", false, false, 35, VK_DOWN, 0},
      {"up", false, false, 11, VK_UP, 3},
      {"up from row 0", false, false, 3, VK_UP, 39},
      // Both boxes.
      {"right to custom", true, true, 39, VK_RIGHT, C},
      {"right custom to default", true, true, C, VK_RIGHT, D},
      {"right default to first", true, true, D, VK_RIGHT, 0},
      {"left first to default", true, true, 0, VK_LEFT, D},
      {"left default to custom", true, true, D, VK_LEFT, C},
      {"left custom to last", true, true, C, VK_LEFT, 39},
      {"down to custom", true, true, 36, VK_DOWN, C},
      {"down custom to default", true, true, C, VK_DOWN, D},
      {"down default to first", true, true, D, VK_DOWN, 0},
      {"up to default", true, true, 5, VK_UP, D},
      {"up default to custom", true, true, D, VK_UP, C},
      {"up custom to last", true, true, C, VK_UP, 39},
      // One box: the missing one is skipped.
      {"custom only, right", false, true, C, VK_RIGHT, 0},
      {"custom only, left", false, true, 0, VK_LEFT, C},
      {"default only, right", true, false, 39, VK_RIGHT, D},
      {"default only, up", true, false, D, VK_UP, 39},
      // Nothing highlighted yet.
      {"none, right", true, true, kColourNone, VK_RIGHT, 0},
      {"none, left", false, false, kColourNone, VK_LEFT, 39},
      {"other key", true, true, 12, VK_RETURN, 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(uvo::NextColourItem(c.from, c.key, 40, c.hasDefault, c.hasCustom), c.to) << c.name;
  }
}

TEST(ColourPopupKeys, ChosenItemAtOpening) {
  const std::vector<uvo::ColourTableEntry> table(uvo::BuiltInColourTable(),
                                                 uvo::BuiltInColourTable() + 40);
  const struct {
    COLORREF colour;
    bool hasDefault, hasCustom;
    int chosen;
  } cases[] = {
      {uvo::kDefaultColour, true, true, kColourDefaultBox},
      {uvo::kDefaultColour, false, true, kColourCustomBox},
      {RGB(255, 0, 0), true, true, 16},
      {RGB(255, 255, 255), false, false, 39},
      {RGB(1, 2, 3), true, true, kColourCustomBox},
      {RGB(1, 2, 3), true, false, kColourNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uvo::ChosenColourItem(c.colour, table, 40, c.hasDefault, c.hasCustom), c.chosen)
        << std::hex << c.colour;
  }
}

TEST(ColourPopupPlacement, StaysInsideTheWorkArea) {
  const RECT work{0, 0, 800, 600};
  const struct {
    RECT in;
    RECT out;
  } cases[] = {
      {{100, 100, 250, 220}, {100, 100, 250, 220}},  // fits
      {{700, 100, 850, 220}, {650, 100, 800, 220}},  // past the right edge
      {{-30, 100, 120, 220}, {0, 100, 150, 220}},    // past the left edge
      {{100, 500, 250, 620}, {100, 360, 250, 480}},  // opens above a 20 pixel button
  };
  for (const auto& c : cases) {
    const RECT r = uvo::PlaceColourPopup(c.in, work, 20);
    EXPECT_EQ(r.left, c.out.left);
    EXPECT_EQ(r.top, c.out.top);
    EXPECT_EQ(r.right, c.out.right);
    EXPECT_EQ(r.bottom, c.out.bottom);
  }
}

TEST(ColourPopupTable, BuiltInNamesAndColours) {
  const uvo::ColourTableEntry* table = uvo::BuiltInColourTable();
  EXPECT_EQ(std::string(table[0].name), "Black");
  EXPECT_EQ(table[0].colour, RGB(36, 36, 36));
  EXPECT_EQ(std::string(table[35].name), "Pale green ") << "with its trailing blank";
  EXPECT_EQ(table[21].colour, RGB(125, 158, 192));
  EXPECT_EQ(std::string(table[39].name), "White");
}

// --- the window ------------------------------------------------------------------------

// The owner of a popup: keeps what the popup tells it.
class PopupOwner : public CWnd {
 public:
  struct Message {
    UINT message;
    COLORREF colour;
    bool operator==(const Message&) const = default;
  };
  std::vector<Message> messages;
  bool Open() {
    return CreateEx(0, nullptr, "PopupOwner", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= uvo::CPN_SELCHANGE && message <= uvo::CPN_USERTABLEOK) {
      messages.push_back({message, static_cast<COLORREF>(wParam)});
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class ColourPopupWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(owner.Open());
  }
  void TearDown() override {
    owner.DestroyWindow();
    WindowTest::TearDown();
  }
  uvo::CColourPopup* OpenPopup(COLORREF colour, const char* defaultText, const char* customText,
                               const uvo::ColourTableEntry* table = nullptr, int count = 0) {
    return new uvo::CColourPopup(100, 100, colour, &owner, defaultText, customText, table, count);
  }
  static void Key(CWnd* popup, UINT key) { popup->SendMessage(WM_KEYDOWN, key, 0); }
  PopupOwner owner;
};

TEST_F(ColourPopupWindow, KeysHighlightAndEnterAccepts) {
  auto* popup = OpenPopup(RGB(255, 0, 0), "Automatic", "More Colors...");
  ASSERT_TRUE(popup->GetSafeHwnd());
  EXPECT_TRUE(popup->IsWindowVisible());
  EXPECT_EQ(popup->ChosenIndex(), 16);
  EXPECT_EQ(popup->HotIndex(), kColourNone);
  EXPECT_EQ(popup->CellTip(16), "Red");
  Key(popup, VK_RIGHT);  // to the first cell
  Key(popup, VK_RIGHT);
  EXPECT_EQ(popup->HotIndex(), 1);
  Key(popup, VK_RETURN);
  using M = PopupOwner::Message;
  EXPECT_EQ(owner.messages, (std::vector<M>{{uvo::CPN_SELCHANGE, RGB(36, 36, 36)},
                                            {uvo::CPN_SELCHANGE, RGB(165, 42, 0)},
                                            {uvo::CPN_SELENDOK, RGB(165, 42, 0)}}));
}

TEST_F(ColourPopupWindow, EscapeAndLeavingTheProgramCancel) {
  using M = PopupOwner::Message;
  auto* popup = OpenPopup(RGB(1, 2, 3), "", "");
  Key(popup, VK_DOWN);
  Key(popup, VK_ESCAPE);
  EXPECT_EQ(owner.messages, (std::vector<M>{{uvo::CPN_SELCHANGE, RGB(36, 36, 36)},
                                            {uvo::CPN_SELENDCANCEL, RGB(1, 2, 3)}}));
  owner.messages.clear();
  popup = OpenPopup(RGB(4, 5, 6), "", "");
  popup->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(owner.messages, (std::vector<M>{{uvo::CPN_SELENDCANCEL, RGB(4, 5, 6)}}));
}

TEST_F(ColourPopupWindow, MouseHighlightsAndAReleaseOutsideCancels) {
  using M = PopupOwner::Message;
  auto* popup = OpenPopup(RGB(0, 0, 0), "", "More Colors...");
  const RECT cell = popup->Layout().CellRect(9);
  popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 4, cell.top + 4));
  EXPECT_EQ(popup->HotIndex(), 9);
  ASSERT_NE(popup->ShownTip(), nullptr) << "the colour's name shows under the mouse";
  EXPECT_EQ(popup->ShownTip()->Text(), "Orange");
  popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));  // the border: nothing changes
  EXPECT_EQ(popup->HotIndex(), 9);
  EXPECT_EQ(popup->ShownTip(), nullptr);
  popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.left + 4, cell.top + 4));
  EXPECT_EQ(owner.messages, (std::vector<M>{{uvo::CPN_SELCHANGE, RGB(255, 104, 32)},
                                            {uvo::CPN_SELENDOK, RGB(255, 104, 32)}}));
  owner.messages.clear();
  popup = OpenPopup(RGB(0, 0, 0), "", "");
  const LPARAM far = MAKELPARAM(static_cast<unsigned>(popup->Layout().window.cx + 50) & 0xFFFF, 5);
  popup->SendMessage(WM_LBUTTONUP, 0, far);
  EXPECT_EQ(owner.messages, (std::vector<M>{{uvo::CPN_SELENDCANCEL, RGB(0, 0, 0)}}));
}

TEST_F(ColourPopupWindow, DefaultBoxGivesTheDefaultValue) {
  using M = PopupOwner::Message;
  auto* popup = OpenPopup(uvo::kDefaultColour, "Automatic", "");
  EXPECT_EQ(popup->ChosenIndex(), kColourDefaultBox);
  Key(popup, VK_UP);
  EXPECT_EQ(popup->HotIndex(), 39);
  Key(popup, VK_RIGHT);
  EXPECT_EQ(popup->HotIndex(), kColourDefaultBox);
  Key(popup, VK_SPACE);
  EXPECT_EQ(owner.messages.back(), (M{uvo::CPN_SELENDOK, uvo::kDefaultColour}));
}

TEST_F(ColourPopupWindow, CustomBoxAsksForAnyColour) {
  using M = PopupOwner::Message;
  const struct {
    bool accept;
    M last;
  } cases[] = {{true, {uvo::CPN_SELENDOK, RGB(10, 20, 255)}},
               {false, {uvo::CPN_SELENDCANCEL, RGB(7, 8, 9)}}};
  for (const auto& c : cases) {
    owner.messages.clear();
    auto* popup = OpenPopup(RGB(7, 8, 9), "", "More Colors...");
    EXPECT_EQ(popup->ChosenIndex(), kColourCustomBox);
    Key(popup, VK_LEFT);  // from nothing to the custom box
    ASSERT_EQ(popup->HotIndex(), kColourCustomBox);
    std::string shown[3];
    driver.Push([&](ModalContext& box) {
      EXPECT_EQ(box.Caption(), "Color");
      shown[0] = box.GetText(IDC_CUSTOM_RED);
      shown[1] = box.GetText(IDC_CUSTOM_GREEN);
      shown[2] = box.GetText(IDC_CUSTOM_BLUE);
      box.SetText(IDC_CUSTOM_RED, "10");
      box.SetText(IDC_CUSTOM_GREEN, "20");
      box.SetText(IDC_CUSTOM_BLUE, "300");  // more than a part holds
      box.PressButton(c.accept ? IDOK : IDCANCEL);
    });
    Key(popup, VK_RETURN);
    EXPECT_EQ(shown[0], "7");
    EXPECT_EQ(shown[1], "8");
    EXPECT_EQ(shown[2], "9");
    EXPECT_EQ(owner.messages.back(), c.last);
  }
}

TEST_F(ColourPopupWindow, CallerTableHasNoTipsAndAtMostAHundredCells) {
  std::vector<uvo::ColourTableEntry> table;
  for (int i = 0; i < 150; ++i) table.push_back({RGB(i, 255 - i, 0), nullptr});
  auto* popup = OpenPopup(RGB(120, 135, 0), "", "", table.data(), 150);
  EXPECT_EQ(popup->Layout().count, 100);
  EXPECT_EQ(popup->Layout().rows, 13);
  EXPECT_EQ(popup->ChosenIndex(), kColourNone) << "entry 120 is not shown";
  EXPECT_EQ(popup->CellTip(3), "");
  Key(popup, VK_LEFT);
  EXPECT_EQ(popup->HotIndex(), 99);
  Key(popup, VK_RIGHT);
  EXPECT_EQ(popup->HotIndex(), 0);
  const RECT cell = popup->Layout().CellRect(3);
  popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 3, cell.top + 3));
  EXPECT_EQ(popup->HotIndex(), 3);
  EXPECT_EQ(popup->ShownTip(), nullptr) << "a caller table has no names";
  Key(popup, VK_ESCAPE);
}

}  // namespace
