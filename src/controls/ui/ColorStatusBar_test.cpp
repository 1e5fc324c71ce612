#include "controls/ui/ColorStatusBar.h"

#include <functional>

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/TestControlsIds.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/WinGdi.h"

namespace {

using kyr::controls::testing::PumpFor;
using kyr::controls::testing::RecordingDialog;
using kyr::controls::testing::WindowTest;

TEST(ColorStatusBarColors, TableGrowsWithBlackEntries) {
  uvo::CColorStatusBar bar;
  EXPECT_EQ(bar.ColorCount(), 0u);
  EXPECT_EQ(bar.GetPaneTextColor(0), RGB(0, 0, 0));
  bar.SetPaneTextColor(3, RGB(255, 0, 0));
  ASSERT_EQ(bar.ColorCount(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bar.GetPaneTextColor(i), RGB(0, 0, 0)) << i;
  EXPECT_EQ(bar.GetPaneTextColor(3), RGB(255, 0, 0));
  bar.SetPaneTextColor(1, RGB(0, 0, 255));
  EXPECT_EQ(bar.ColorCount(), 4u) << "an index inside the table does not grow it";
  EXPECT_EQ(bar.GetPaneTextColor(1), RGB(0, 0, 255));
  EXPECT_EQ(bar.GetPaneTextColor(9), RGB(0, 0, 0));
  bar.SetPaneTextColor(-1, RGB(1, 2, 3));
  EXPECT_EQ(bar.ColorCount(), 4u);
}

TEST(ColorStatusBarColors, PaddingCoversLongerTexts) {
  const std::string padded = uvo::CColorStatusBar::PadText("Ready");
  EXPECT_EQ(padded.size(), 5u + 403u);
  EXPECT_EQ(padded.substr(0, 5), "Ready");
  EXPECT_EQ(padded.find_first_not_of(' ', 5), std::string::npos);
}

class ColorStatusBar : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(Open(host, IDD_UTIL_HOST));
    ASSERT_TRUE(bar.Create(&host));
    const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    ASSERT_TRUE(bar.SetIndicators(panes, 4));
    for (int i = 0; i < 4; ++i) {
      bar.SetPaneInfo(i, ID_SEPARATOR, i == 2 ? SBPS_NOBORDERS | SBPS_POPOUT : SBPS_NORMAL, 90);
      bar.SetPaneText(i, "WWWWWWWW");
    }
    bar.MoveWindow(0, 0, 500, 24, TRUE);
    PumpFor(10);
  }
  void TearDown() override {
    bar.DestroyWindow();
    host.DestroyWindow();
    PumpFor(10);
    WindowTest::TearDown();
  }

  // The bar painted into a memory bitmap, read back through `look`.
  void Paint(bool maximised, const std::function<void(CDC&)>& look) {
    CRect client;
    bar.GetClientRect(&client);
    CClientDC screen(nullptr);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, client.Width(), client.Height(), RGB(0, 255, 0));
    bar.PaintBar(&memory, maximised);
    look(memory);
    memory.SelectObject(old);
  }

  // Counts pixels of the pane's inside that pass `test`.
  int CountIn(CDC& dc, int pane, const std::function<bool(COLORREF)>& test) {
    CRect r;
    bar.GetItemRect(pane, &r);
    r.DeflateRect(2, 2);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) n += test(dc.GetPixel(x, y)) ? 1 : 0;
    }
    return n;
  }
  static bool Reddish(COLORREF c) {
    return GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90;
  }
  static bool Dark(COLORREF c) {
    return GetRValue(c) < 70 && GetGValue(c) < 70 && GetBValue(c) < 70;
  }
  static bool Greyish(COLORREF c) {
    return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) && GetRValue(c) < 170 &&
           GetRValue(c) > 90;
  }

  RecordingDialog host{IDD_UTIL_HOST};
  uvo::CColorStatusBar bar;
};

TEST_F(ColorStatusBar, EachPaneInItsOwnColour) {
  bar.SetPaneTextColor(3, RGB(255, 0, 0));
  Paint(false, [&](CDC& dc) {
    for (int pane = 0; pane < 3; ++pane) {
      EXPECT_GT(CountIn(dc, pane, Dark), 0) << pane << " is black";
      EXPECT_EQ(CountIn(dc, pane, Reddish), 0) << pane;
    }
    EXPECT_GT(CountIn(dc, 3, Reddish), 0);
    EXPECT_EQ(CountIn(dc, 3, Dark), 0);
    EXPECT_EQ(CountIn(dc, 0, [](COLORREF c) { return c == RGB(0, 255, 0); }), 0)
        << "the whole bar is painted";
  });
}

TEST_F(ColorStatusBar, ADisabledPaneIsGreyWhateverItsColour) {
  bar.SetPaneTextColor(1, RGB(255, 0, 0));
  bar.SetPaneStyle(1, SBPS_NORMAL | SBPS_DISABLED);
  Paint(false, [&](CDC& dc) {
    EXPECT_EQ(CountIn(dc, 1, Reddish), 0);
    EXPECT_GT(CountIn(dc, 1, Greyish), 0);
  });
}

TEST_F(ColorStatusBar, SunkenAndRaisedBorders) {
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  ASSERT_NE(shadow, highlight);
  Paint(false, [&](CDC& dc) {
    CRect sunken;
    bar.GetItemRect(0, &sunken);
    EXPECT_EQ(dc.GetPixel(sunken.left, sunken.top + 3), shadow) << "left edge";
    EXPECT_EQ(dc.GetPixel(sunken.left + 3, sunken.top), shadow) << "top edge";
    EXPECT_EQ(dc.GetPixel(sunken.left + 3, sunken.bottom - 1), RGB(255, 255, 255)) << "bottom";
    CRect raised;
    bar.GetItemRect(2, &raised);
    EXPECT_EQ(dc.GetPixel(raised.left, raised.top + 3), highlight);
    EXPECT_EQ(dc.GetPixel(raised.left + 3, raised.bottom - 1), shadow);
  });
}

TEST_F(ColorStatusBar, SizeGripOnlyWhenNotMaximised) {
  CRect client;
  bar.GetClientRect(&client);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  ASSERT_NE(face, highlight);
  // The lines run from (right - d, bottom) up to the right: one row above
  // the bottom they pass right - d + 1.
  const int y = client.bottom - 1;
  Paint(false, [&](CDC& dc) {
    EXPECT_EQ(dc.GetPixel(client.right - 14, y), highlight);  // d = 15
    EXPECT_EQ(dc.GetPixel(client.right - 13, y), shadow);     // d = 14
    EXPECT_EQ(dc.GetPixel(client.right - 2, y), highlight);   // d = 3
  });
  Paint(true, [&](CDC& dc) {
    EXPECT_EQ(dc.GetPixel(client.right - 14, y), face);
    EXPECT_EQ(dc.GetPixel(client.right - 13, y), face);
  });
}

}  // namespace
