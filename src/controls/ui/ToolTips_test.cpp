#include "controls/ui/ToolTips.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/TestControlsIds.h"
#include "platform/win/WindowBackend.h"

namespace {

using kyr::controls::testing::RecordingDialog;
using kyr::controls::testing::WindowTest;
using Lines = std::vector<std::string>;

// Ten pixels a character.
int Width(const std::string& text) { return static_cast<int>(text.size()) * 10; }

TEST(ToolTipLines, SplitAtLineFeedsSpacesAndBackslashes) {
  const struct {
    const char* text;
    int limit;
    Lines lines;
  } cases[] = {
      {"one line", 1000, {"one line"}},
      {"first\nsecond", 1000, {"first", "second"}},
      {"first\n\nthird", 1000, {"first", "", "third"}},
      // Cut at the last space that leaves a line narrow enough.
      {"aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 35, {"aaa", "bbb", "ccc"}},
      // One word wider than the limit stays whole.
      {"abcdefghijklmnop", 50, {"abcdefghijklmnop"}},
      // A path without spaces is cut at its last backslash that fits; the
      // backslash is not shown.
      {"c:\\data\\meshes\\river.2dm", 150, {"c:\\data\\meshes", "river.2dm"}},
      {"c:\\data\\meshes\\river.2dm", 90, {"c:\\data", "meshes", "river.2dm"}},
      // Spaces are preferred to backslashes.
      {"my files\\mesh.2dm", 150, {"my", "files\\mesh.2dm"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uvo::CToolTipUDAK::SplitLines(c.text, c.limit, Width), c.lines) << c.text;
  }
}

TEST(ToolTipPlace, StaysInsideTheWorkArea) {
  const RECT area{0, 0, 1000, 800};
  const struct {
    CRect box;
    int cursor;
    CRect placed;
  } cases[] = {
      {{100, 100, 200, 150}, 20, {100, 100, 200, 150}},
      // Past the right edge: ends one pixel inside.
      {{950, 100, 1050, 150}, 20, {899, 100, 999, 150}},
      // Left of the work area: starts one pixel inside.
      {{-30, 100, 70, 150}, 20, {1, 100, 101, 150}},
      // At or below the bottom: moved above the point by its height and the
      // cursor offset.
      {{100, 760, 200, 810}, 20, {100, 690, 200, 740}},
      {{100, 750, 200, 800}, 0, {100, 700, 200, 750}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uvo::CToolTipUDAK::KeepInWorkArea(c.box, area, c.cursor), c.placed)
        << c.box.left << "," << c.box.top;
  }
}

class ToolTipWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(Open(dialog, IDD_CTL_SIMPLE));
  }
  void TearDown() override {
    if (tip.m_hWnd != nullptr) tip.DestroyWindow();
    dialog.DestroyWindow();
    WindowTest::TearDown();
  }
  RecordingDialog dialog{IDD_CTL_SIMPLE};
  uvo::CToolTipUDAK tip;
};

TEST_F(ToolTipWindow, WhiteSpaceOnlyShowsNothing) {
  ASSERT_TRUE(tip.Create(&dialog, 300));
  EXPECT_EQ(tip.MaxWidth(), 300);
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_FALSE(tip.ShowText(" \t\r\n\v\f", CPoint(5, 5), nullptr));
  EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(ToolTipWindow, ShowsTheTrimmedTextBelowThePoint) {
  ASSERT_TRUE(tip.Create(&dialog));
  EXPECT_EQ(tip.MaxWidth(), uvo::CToolTipUDAK::kUnlimitedWidth);
  ASSERT_TRUE(tip.ShowText("  two\nlines \n", CPoint(10, 10), nullptr));
  EXPECT_EQ(tip.Text(), "two\nlines");
  EXPECT_EQ(tip.Lines(), (Lines{"two", "lines"}));
  EXPECT_TRUE(tip.IsWindowVisible());
  CPoint point(10, 10);
  dialog.ClientToScreen(&point);
  CRect box;
  tip.GetWindowRect(&box);
  EXPECT_EQ(box.left, point.x);
  EXPECT_GE(box.top, point.y);  // below the point, past the cursor
  EXPECT_GT(box.Height(), 2 * 2 + 5);
  tip.ShowWindow(SW_HIDE);
}

TEST_F(ToolTipWindow, NearTheBottomTheBoxGoesAbove) {
  ASSERT_TRUE(tip.Create(&dialog));
  CRect window;
  dialog.GetWindowRect(&window);
  const CRect area = win::WorkAreaNear(window.CenterPoint());
  CPoint point(area.right - 2, area.bottom - 2);
  dialog.ScreenToClient(&point);
  ASSERT_TRUE(tip.ShowText("a tip near the corner", point, nullptr));
  CRect box;
  tip.GetWindowRect(&box);
  EXPECT_EQ(box.right, area.right - 1);
  EXPECT_LT(box.bottom, area.bottom);
  EXPECT_LE(box.bottom, area.bottom - 2);
  tip.ShowWindow(SW_HIDE);
}

}  // namespace
