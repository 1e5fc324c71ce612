#include "controls/ui/BitmapFrame.h"

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/GreyBitmap.h"
#include "controls/ui/TestControlsIds.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/WinGdi.h"

namespace {

using kyr::controls::testing::RecordingDialog;
using kyr::controls::testing::WindowTest;

TEST(BitmapFramePlace, AlignmentAndClipping) {
  const RECT item{10, 20, 110, 80};  // 100 x 60
  const SIZE image{40, 30};
  const struct {
    DWORD style;
    CRect place;
  } cases[] = {
      {0, {40, 35, 80, 65}},  // no bits: centred both ways
      {BS_CENTER | BS_VCENTER, {40, 35, 80, 65}},
      {BS_LEFT | BS_TOP, {10, 20, 50, 50}},
      {BS_RIGHT | BS_BOTTOM, {70, 50, 110, 80}},
      {BS_LEFT | BS_BOTTOM, {10, 50, 50, 80}},
      {BS_RIGHT, {70, 35, 110, 65}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uvo::CBitmapFrame::PlaceImage(item, image, c.style), c.place) << c.style;
  }
  // A control smaller than the picture: cut to the control.
  EXPECT_EQ(uvo::CBitmapFrame::PlaceImage(RECT{0, 0, 6, 6}, SIZE{16, 16}, BS_LEFT | BS_TOP),
            CRect(0, 0, 6, 6));
}

TEST(GreyLook, GreyThenLightened) {
  const COLORREF black = uvo::bitmaps::GreyedPixel(RGB(0, 0, 0));
  const COLORREF white = uvo::bitmaps::GreyedPixel(RGB(255, 255, 255));
  // Grey starts at 40 and three lightenings of 0.08 lift it by about 61.
  EXPECT_EQ(GetRValue(black), GetBValue(black));
  EXPECT_NEAR(GetRValue(black), 40 + 0.24 * 255, 1.5);
  EXPECT_EQ(white, RGB(255, 255, 255));
  const COLORREF red = uvo::bitmaps::GreyedPixel(RGB(255, 0, 0));
  EXPECT_NEAR(GetGValue(red), 40 + (3 * 255 / 10) * 215 / 255 + 0.24 * 255, 1.5);
  // Lightening keeps the hue: a dark red stays pure red, only lighter;
  // past the middle lightness it turns pale.
  const COLORREF lighter = uvo::bitmaps::Lightened(RGB(128, 0, 0));
  EXPECT_GT(GetRValue(lighter), 128);
  EXPECT_EQ(GetGValue(lighter), 0);
  EXPECT_EQ(GetBValue(lighter), 0);
  const COLORREF pale = uvo::bitmaps::Lightened(RGB(255, 0, 0), 0.2);
  EXPECT_EQ(GetRValue(pale), 255);
  EXPECT_GT(GetGValue(pale), 0);
  EXPECT_EQ(GetGValue(pale), GetBValue(pale));
}

class BitmapFrame : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(Open(dialog, IDD_CTL_SIMPLE));
    ASSERT_TRUE(frame.SubclassDlgItem(IDC_CTL_FRAME, &dialog));
  }
  void TearDown() override {
    dialog.DestroyWindow();
    WindowTest::TearDown();
  }
  // A picture of one colour with a corner of the transparent colour.
  static void Make(CBitmap& bitmap, int width, int height, COLORREF color) {
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, width, height);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, color);
    dc.FillSolidRect(0, 0, 2, 2, kMask);
    dc.SelectObject(old);
  }
  // Draws the control into a bitmap filled with a marker colour.
  COLORREF DrawAndRead(UINT state, int x, int y) {
    CRect rect;
    frame.GetClientRect(&rect);
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap target;
    target.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
    CBitmap* old = dc.SelectObject(&target);
    dc.FillSolidRect(&rect, kBackground);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_BUTTON;
    draw.itemState = state;
    draw.hDC = dc.GetSafeHdc();
    draw.rcItem = rect;
    frame.DrawItem(&draw);
    const COLORREF pixel = dc.GetPixel(x, y) & 0xFFFFFF;
    dc.SelectObject(old);
    return pixel;
  }

  static constexpr COLORREF kMask = RGB(0, 255, 0);
  static constexpr COLORREF kBackground = RGB(1, 2, 3);
  RecordingDialog dialog{IDD_CTL_SIMPLE};
  uvo::CBitmapFrame frame;
};

TEST_F(BitmapFrame, DrawsNothingWithoutABitmap) {
  CRect rect;
  frame.GetClientRect(&rect);
  EXPECT_EQ(DrawAndRead(0, rect.Width() / 2, rect.Height() / 2), kBackground);
}

TEST_F(BitmapFrame, DisabledDrawsTheGreyCopy) {
  CBitmap picture;
  Make(picture, 16, 16, RGB(0, 0, 200));
  frame.SetBitmap(picture, kMask);
  EXPECT_EQ(frame.Images().GetImageCount(), 2);
  EXPECT_EQ(frame.GetStyle() & 0xF, BS_OWNERDRAW);
  CRect rect;
  frame.GetClientRect(&rect);
  const CPoint c = rect.CenterPoint();
  EXPECT_EQ(DrawAndRead(0, c.x, c.y), RGB(0, 0, 200));
  // Disabling switches to the grey image without a new SetBitmap.
  frame.EnableWindow(FALSE);
  EXPECT_EQ(DrawAndRead(ODS_DISABLED, c.x, c.y), uvo::bitmaps::GreyedPixel(RGB(0, 0, 200)));
  EXPECT_EQ(DrawAndRead(ODS_GRAYED, c.x, c.y), uvo::bitmaps::GreyedPixel(RGB(0, 0, 200)));
}

TEST_F(BitmapFrame, SecondBitmapReplacesBothImages) {
  CBitmap first;
  CBitmap second;
  Make(first, 16, 16, RGB(200, 0, 0));
  Make(second, 20, 10, RGB(0, 0, 200));
  frame.SetBitmap(first, kMask);
  frame.SetBitmap(second, kMask);
  EXPECT_EQ(frame.Images().GetImageCount(), 2);
  EXPECT_EQ(frame.Images().ImageSize().cx, 20);
  EXPECT_EQ(frame.Images().ImageSize().cy, 10);
  CRect rect;
  frame.GetClientRect(&rect);
  const CPoint c = rect.CenterPoint();
  EXPECT_EQ(DrawAndRead(0, c.x, c.y), RGB(0, 0, 200));
  EXPECT_EQ(DrawAndRead(ODS_DISABLED, c.x, c.y), uvo::bitmaps::GreyedPixel(RGB(0, 0, 200)));
}

TEST_F(BitmapFrame, AlignmentBitsAreReplacedAndReturned) {
  frame.ModifyStyle(0x300 | 0xC00, BS_LEFT | BS_BOTTOM);
  EXPECT_EQ(frame.SetHorzAlign(BS_RIGHT), static_cast<DWORD>(BS_LEFT));
  EXPECT_EQ(frame.SetVertAlign(BS_TOP), static_cast<DWORD>(BS_BOTTOM));
  EXPECT_EQ(frame.GetStyle() & 0xF00, static_cast<DWORD>(BS_RIGHT | BS_TOP));
  CBitmap picture;
  Make(picture, 8, 8, RGB(200, 0, 0));
  frame.SetBitmap(picture, kMask);
  CRect rect;
  frame.GetClientRect(&rect);
  // Right and top: the picture's top-right pixel is at the control's.
  EXPECT_EQ(DrawAndRead(0, rect.right - 1, 0), RGB(200, 0, 0));
  EXPECT_EQ(DrawAndRead(0, rect.right - 9, 0), kBackground);
}

TEST_F(BitmapFrame, SmallControlShowsTheTopLeftPart) {
  uvo::CBitmapFrame small;
  ASSERT_TRUE(small.SubclassDlgItem(IDC_CTL_SMALL_FRAME, &dialog));
  small.SetHorzAlign(BS_LEFT);
  small.SetVertAlign(BS_TOP);
  CBitmap picture;
  Make(picture, 64, 64, RGB(200, 0, 0));
  small.SetBitmap(picture, kMask);
  CRect rect;
  small.GetClientRect(&rect);
  ASSERT_LT(rect.Width(), 64);
  const CRect place =
      uvo::CBitmapFrame::PlaceImage(rect, small.Images().ImageSize(), small.GetStyle());
  EXPECT_EQ(place, rect);
}

}  // namespace
