#include "controls/ui/BasicControls.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/GreyBitmap.h"
#include "controls/ui/NumberEdits.h"
#include "controls/ui/TestControlsIds.h"
#include "controls/ui/ToolTips.h"
#include "platform/afx/CDataExchange.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/WinGdi.h"

namespace {

using kyr::controls::testing::Notice;
using kyr::controls::testing::PumpFor;
using kyr::controls::testing::RecordingDialog;
using kyr::controls::testing::WindowTest;

class BasicControls : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(Open(dialog, IDD_CTL_SIMPLE));
  }
  void TearDown() override {
    dialog.DestroyWindow();
    WindowTest::TearDown();
  }
  static void MoveMouse(CWnd& control, int x, int y) {
    control.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  }
  // Puts the cursor over the control (or off it) as the user would.
  static void PlaceCursor(CWnd& control, bool inside) {
    CRect rect;
    control.GetWindowRect(&rect);
    if (inside) {
      ::SetCursorPos(rect.left + 1, rect.top + 1);
    } else {
      ::SetCursorPos(rect.right + 50, rect.bottom + 50);
    }
  }

  RecordingDialog dialog{IDD_CTL_SIMPLE};
};

TEST_F(BasicControls, EveryControlTellsItsDialogAboutTheMouse) {
  uvo::CButtonUDAK button;
  uvo::CToggleBoxUDAK check;
  uvo::CRadioButtonUDAK radio;
  uvo::CComboBoxUDAK combo;
  uvo::CListBoxUDAK list;
  uvo::CSpinButtonCtrlUDAK spin;
  uvo::CScrollBarUDAK scroll;
  uvo::CBitmapButtonUDAK bitmap;
  uvo::CBitmapButtonUDAKEX images;
  const struct {
    CWnd* control;
    int id;
  } controls[] = {
      {&button, IDC_CTL_BUTTON}, {&check, IDC_CTL_CHECK},   {&radio, IDC_CTL_RADIO_A},
      {&combo, IDC_CTL_COMBO},   {&list, IDC_CTL_LIST},     {&spin, IDC_CTL_SPIN},
      {&scroll, IDC_CTL_SCROLL}, {&bitmap, IDC_CTL_BITMAP}, {&images, IDC_CTL_IMAGES},
  };
  for (const auto& c : controls) {
    ASSERT_TRUE(c.control->SubclassDlgItem(static_cast<UINT>(c.id), &dialog)) << c.id;
    dialog.notices.clear();
    MoveMouse(*c.control, 2, 3);
    MoveMouse(*c.control, 4, 3);
    // One notification per move, naming the control.
    ASSERT_EQ(dialog.Count(c.id, UDAKN_MOUSEOVER), 2) << c.id;
    EXPECT_EQ(dialog.notices.front(),
              (Notice{WM_COMMAND, c.id, static_cast<int>(UDAKN_MOUSEOVER), c.control->m_hWnd}));
  }
}

TEST_F(BasicControls, ShowHidesAndShows) {
  uvo::CButtonUDAK button;
  uvo::CToggleBoxUDAK check;
  uvo::CRadioButtonUDAK radio;
  uvo::CComboBoxUDAK combo;
  uvo::CStaticUDAK label;
  button.SubclassDlgItem(IDC_CTL_BUTTON, &dialog);
  check.SubclassDlgItem(IDC_CTL_CHECK, &dialog);
  radio.SubclassDlgItem(IDC_CTL_RADIO_B, &dialog);
  combo.SubclassDlgItem(IDC_CTL_COMBO, &dialog);
  label.SubclassDlgItem(IDC_CTL_LABEL, &dialog);
  auto check_show = [](auto& control) {
    control.Show(false);
    EXPECT_FALSE(control.IsWindowVisible());
    control.Show(true);
    EXPECT_TRUE(control.IsWindowVisible());
  };
  check_show(button);
  check_show(check);
  check_show(radio);
  check_show(combo);
  check_show(label);
}

TEST_F(BasicControls, ReflectingButtonTellsItsOwnerNotTheParent) {
  uvo::CButtonUDAKReflect reflect;
  reflect.SubclassDlgItem(IDC_CTL_REFLECT, &dialog);
  reflect.Click();
  ASSERT_EQ(dialog.notices.size(), 1U);
  EXPECT_EQ(dialog.notices[0], (Notice{WM_UDAK_REFLECTCLICK, IDC_CTL_REFLECT, 0, reflect.m_hWnd}));
  EXPECT_EQ(dialog.Count(IDC_CTL_REFLECT, BN_CLICKED), 0);

  // With an owner set, the owner hears of it instead.
  RecordingDialog owner(IDD_CTL_SIMPLE);
  ASSERT_TRUE(Open(owner, IDD_CTL_SIMPLE));
  reflect.SetOwner(&owner);
  dialog.notices.clear();
  reflect.Click();
  EXPECT_TRUE(dialog.notices.empty());
  ASSERT_EQ(owner.notices.size(), 1U);
  EXPECT_EQ(owner.notices[0].message, WM_UDAK_REFLECTCLICK);
  reflect.SetOwner(nullptr);
  owner.DestroyWindow();

  // The bitmap buttons reflect their clicks the same way.
  reflect.UnsubclassWindow();
  uvo::CBitmapButtonUDAKReflect bitmapReflect;
  uvo::CBitmapButtonUDAKReflectEX imagesReflect;
  for (CButton* button : std::initializer_list<CButton*>{&bitmapReflect, &imagesReflect}) {
    ASSERT_TRUE(button->SubclassDlgItem(IDC_CTL_REFLECT, &dialog));
    dialog.notices.clear();
    button->Click();
    EXPECT_EQ(dialog.notices,
              (std::vector<Notice>{{WM_UDAK_REFLECTCLICK, IDC_CTL_REFLECT, 0, button->m_hWnd}}));
    button->UnsubclassWindow();
  }

  // A plain button still tells its parent.
  dialog.notices.clear();
  static_cast<CButton*>(dialog.GetDlgItem(IDC_CTL_BUTTON))->Click();
  EXPECT_EQ(dialog.Count(IDC_CTL_BUTTON, BN_CLICKED), 1);
}

TEST_F(BasicControls, DropDownWidensToTheWidestItem) {
  uvo::CComboBoxUDAK combo;
  combo.SubclassDlgItem(IDC_CTL_COMBO, &dialog);
  CRect client;
  combo.GetClientRect(&client);
  combo.AddString("a");
  combo.InsertString(0, "b");
  EXPECT_TRUE(combo.m_listChanged);
  dialog.notices.clear();
  combo.ShowDropDown(TRUE);
  combo.ShowDropDown(FALSE);
  // Short items keep the control's width; the parent never hears of the
  // drop-down.
  EXPECT_EQ(combo.GetDroppedWidth(), client.Width());
  EXPECT_EQ(dialog.Count(IDC_CTL_COMBO, CBN_DROPDOWN), 0);

  const std::string longest(80, 'W');
  combo.AddString(longest);
  combo.ShowDropDown(TRUE);
  combo.ShowDropDown(FALSE);
  CClientDC dc(&combo);
  dc.SelectObject(combo.GetFont());
  const int expected = dc.GetTextExtent(longest).cx + 2 * ::GetSystemMetrics(SM_CXEDGE) +
                       ::GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(combo.GetDroppedWidth(), std::max<int>(expected, client.Width()));
  EXPECT_GT(combo.GetDroppedWidth(), client.Width());
}

TEST_F(BasicControls, FixedFontOnAndOff) {
  uvo::CListBoxUDAK list;
  list.SubclassDlgItem(IDC_CTL_LIST, &dialog);
  const HFONT original = list.GetFont();
  list.SetFixedFont(true);
  EXPECT_TRUE(list.HasFixedFont());
  ASSERT_NE(list.GetFont(), original);
  LOGFONT font{};
  ASSERT_NE(::GetObject(list.GetFont(), sizeof font, &font), 0);
  EXPECT_EQ(font.lfHeight, 12);
  EXPECT_EQ(font.lfWeight, 300);
  EXPECT_EQ(font.lfPitchAndFamily, FIXED_PITCH | FF_SWISS);
  list.SetFixedFont(true);  // no change: nothing happens
  EXPECT_EQ(list.m_savedFont, original);
  list.SetFixedFont(false);
  EXPECT_EQ(list.GetFont(), original);
  EXPECT_EQ(list.m_savedFont, nullptr);
}

TEST_F(BasicControls, FixedFontAskedBeforeTheWindowExists) {
  uvo::CListBoxUDAK list;
  list.SetFixedFont(true);
  const HFONT original = dialog.GetDlgItem(IDC_CTL_LIST)->GetFont();
  list.SubclassDlgItem(IDC_CTL_LIST, &dialog);
  EXPECT_TRUE(list.HasFixedFont());
  EXPECT_NE(list.GetFont(), original);
  EXPECT_EQ(list.m_savedFont, original);
}

TEST_F(BasicControls, DestroyedListBoxGivesItsFontBack) {
  uvo::CListBoxUDAK list;
  list.SubclassDlgItem(IDC_CTL_LIST, &dialog);
  const HFONT original = list.GetFont();
  list.SetFixedFont(true);
  list.SendMessage(WM_DESTROY);
  EXPECT_EQ(list.GetFont(), original);
  EXPECT_FALSE(list.HasFixedFont());
}

TEST_F(BasicControls, ComboItemsComeBackByIndex) {
  uvo::CComboBoxUDAK combo;
  combo.SubclassDlgItem(IDC_CTL_COMBO, &dialog);
  EXPECT_EQ(combo.AddString("b"), 0);
  EXPECT_EQ(combo.AddString("c"), 1);
  EXPECT_EQ(combo.InsertString(0, "a"), 0);
  CString text;
  combo.GetLBText(0, text);
  EXPECT_STREQ(text.GetString(), "a");
  EXPECT_EQ(combo.GetCount(), 3);
}

TEST_F(BasicControls, SpinReleaseTellsTheParent) {
  uvo::CSpinButtonCtrlUDAK spin;
  spin.SubclassDlgItem(IDC_CTL_SPIN, &dialog);
  dialog.notices.clear();
  spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
  EXPECT_EQ(dialog.Count(IDC_CTL_SPIN, 0), 1);
}

TEST_F(BasicControls, BitmapButtonIdsAndOwnerDraw) {
  uvo::CBitmapButtonUDAK button;
  button.SetBitmaps(IDB_CTL_PICTURE, 0, -1);  // before the window: stored only
  EXPECT_EQ(button.m_normalBitmapId, static_cast<UINT>(IDB_CTL_PICTURE));
  button.SubclassDlgItem(IDC_CTL_BITMAP, &dialog);
  EXPECT_NE(button.GetStyle() & 0xF, BS_OWNERDRAW);
  button.LoadImages(-1, IDB_CTL_PRESSED, -1);
  EXPECT_EQ(button.m_normalBitmapId, static_cast<UINT>(IDB_CTL_PICTURE));
  EXPECT_EQ(button.m_pressedBitmapId, static_cast<UINT>(IDB_CTL_PRESSED));
  EXPECT_EQ(button.m_disabledBitmapId, 0U);
  EXPECT_EQ(button.GetStyle() & 0xF, BS_OWNERDRAW);
}

// Draws the button's face into a bitmap of its size and answers the pixel.
class Face {
 public:
  Face(CButton& button, UINT state) {
    button.GetClientRect(&rect);
    CClientDC screen(nullptr);
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(&rect, RGB(1, 2, 3));
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_BUTTON;
    draw.itemState = state;
    draw.hDC = dc.GetSafeHdc();
    draw.rcItem = rect;
    draw.hwndItem = button.m_hWnd;
    button.DrawItem(&draw);
  }
  ~Face() { dc.SelectObject(old); }
  COLORREF At(int x, int y) { return dc.GetPixel(x, y) & 0xFFFFFF; }

  CRect rect;
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

// A 16 x 16 bitmap of one colour with a corner of another.
void MakePicture(CBitmap& bitmap, COLORREF color, COLORREF corner) {
  CClientDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  bitmap.CreateCompatibleBitmap(&screen, 16, 16);
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 16, 16, color);
  dc.FillSolidRect(0, 0, 4, 4, corner);
  dc.SelectObject(old);
}

TEST_F(BasicControls, ImageButtonFaceNormalPressedAndDisabled) {
  uvo::CBitmapButtonUDAKEX button;
  button.SubclassDlgItem(IDC_CTL_IMAGES, &dialog);
  CBitmap picture;
  const COLORREF red = RGB(200, 0, 0);
  const COLORREF mask = RGB(0, 255, 0);
  MakePicture(picture, red, mask);
  button.SetImage(picture, mask);
  ASSERT_EQ(button.m_images.GetImageCount(), 2);
  EXPECT_EQ(button.GetStyle() & 0xF, BS_OWNERDRAW);

  Face normal(button, 0);
  const CPoint centre = normal.rect.CenterPoint();
  EXPECT_EQ(normal.At(centre.x, centre.y), red);
  Face disabled(button, ODS_DISABLED);
  const COLORREF grey = disabled.At(centre.x, centre.y);
  EXPECT_EQ(GetRValue(grey), GetGValue(grey));
  EXPECT_EQ(GetGValue(grey), GetBValue(grey));
  EXPECT_EQ(grey, uvo::bitmaps::GreyedPixel(red));
  // Pressed: the picture moves down and right by one border.
  const int bx = ::GetSystemMetrics(SM_CXBORDER);
  CRect inner = normal.rect;
  inner.DeflateRect(2 * bx, 2 * ::GetSystemMetrics(SM_CYBORDER));
  const int left = inner.left + (inner.Width() - 16) / 2;
  EXPECT_EQ(normal.At(left, centre.y), red);
  EXPECT_NE(normal.At(left - 1, centre.y), red);
  Face pressed(button, ODS_SELECTED);
  EXPECT_NE(pressed.At(left + bx - 1, centre.y), red);
  EXPECT_EQ(pressed.At(left + bx, centre.y), red);
}

TEST_F(BasicControls, BitmapButtonWithoutADisabledBitmapIsStippled) {
  uvo::CBitmapButtonUDAK button;
  button.SubclassDlgItem(IDC_CTL_BITMAP, &dialog);
  button.SetBitmaps(IDB_CTL_PICTURE);
  Face normal(button, 0);
  Face disabled(button, ODS_DISABLED);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
  // Somewhere in the picture a pixel turned into the button face, its
  // neighbour did not.
  const CPoint c = normal.rect.CenterPoint();
  int changed = 0;
  for (int x = c.x - 4; x < c.x + 4; ++x) {
    if (normal.At(x, c.y) != face && disabled.At(x, c.y) == face) ++changed;
  }
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, 8);
}

// The overflow tool tip of a static text.
class StaticTip : public BasicControls {
 protected:
  void SetUp() override {
    BasicControls::SetUp();
    cut.SubclassDlgItem(IDC_CTL_CUT, &dialog);
    cut.SetText(kLong);
    PlaceCursor(cut, true);
  }
  static constexpr const char* kLong = "A text much too long for its narrow control";
  uvo::CStaticUDAK cut;
};

TEST_F(StaticTip, ShownAfterARestAndRemovedWhenTheMouseLeaves) {
  EXPECT_EQ(cut.GetText(), kLong);
  MoveMouse(cut, 1, 1);
  EXPECT_FALSE(cut.IsTipShown());
  PumpFor(1500);
  ASSERT_TRUE(cut.IsTipShown());
  EXPECT_EQ(cut.Tip()->Text(), kLong);
  EXPECT_TRUE(cut.Tip()->IsWindowVisible());
  PumpFor(600);  // checked again, still over the control
  EXPECT_TRUE(cut.IsTipShown());
  PlaceCursor(cut, false);
  PumpFor(900);
  EXPECT_FALSE(cut.IsTipShown());
}

TEST_F(StaticTip, RepeatedMoveDoesNotRestartTheWait) {
  MoveMouse(cut, 1, 1);
  PumpFor(700);
  MoveMouse(cut, 1, 1);
  PumpFor(800);
  EXPECT_TRUE(cut.IsTipShown());
}

TEST_F(StaticTip, RealMoveRestartsTheWait) {
  MoveMouse(cut, 1, 1);
  PumpFor(700);
  MoveMouse(cut, 2, 1);
  PumpFor(450);
  EXPECT_FALSE(cut.IsTipShown());
  PumpFor(1000);
  EXPECT_TRUE(cut.IsTipShown());
}

TEST_F(StaticTip, NoTipWhenDisabledOrWhenTheTextFits) {
  cut.EnableWindow(FALSE);
  MoveMouse(cut, 1, 1);
  uvo::CStaticUDAK fits;
  fits.SubclassDlgItem(IDC_CTL_SHORT, &dialog);
  fits.SetText("Short");
  PlaceCursor(fits, true);
  MoveMouse(fits, 1, 1);
  PumpFor(1300);
  EXPECT_FALSE(cut.IsTipShown());
  EXPECT_FALSE(fits.IsTipShown());
}

TEST_F(StaticTip, TimerOfAnotherIdIsIgnored) {
  cut.SendMessage(WM_TIMER, 7);
  EXPECT_FALSE(cut.IsTipShown());
  cut.SendMessage(WM_TIMER, uvo::CStaticUDAK::kTipTimer);
  EXPECT_TRUE(cut.IsTipShown());
}

// Every simple control bound by data exchange in a modal dialog that the
// test driver answers as a user would.
class SimpleDialog : public CDialog {
 public:
  SimpleDialog() : CDialog(IDD_CTL_SIMPLE) {}
  bool keep = false;
  int radio = 0;
  int comboIndex = -1;
  int reflectClicks = 0;
  std::string labelText;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    combo.AddString("first");
    combo.AddString("second");
    list.SetFixedFont(true);
    label.SetText("Label");
    UpdateData(FALSE);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CTL_BUTTON, button);
    DDX_Control(pDX, IDC_CTL_REFLECT, reflect);
    DDX_Control(pDX, IDC_CTL_CHECK, check);
    DDX_Control(pDX, IDC_CTL_RADIO_A, radioA);
    DDX_Control(pDX, IDC_CTL_COMBO, combo);
    DDX_Control(pDX, IDC_CTL_LIST, list);
    DDX_Control(pDX, IDC_CTL_SPIN, spin);
    DDX_Control(pDX, IDC_CTL_SCROLL, scroll);
    DDX_Control(pDX, IDC_CTL_LABEL, label);
    DDX_Control(pDX, IDC_CTL_BITMAP, bitmap);
    DDX_Control(pDX, IDC_CTL_IMAGES, images);
    DDX_CheckBool(pDX, IDC_CTL_CHECK, keep);
    DDX_Radio(pDX, IDC_CTL_RADIO_A, radio);
    DDX_CBIndex(pDX, IDC_CTL_COMBO, comboIndex);
    if (pDX->m_bSaveAndValidate) labelText = label.GetText();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_UDAK_REFLECTCLICK && wParam == IDC_CTL_REFLECT) ++reflectClicks;
    return CDialog::WindowProc(message, wParam, lParam);
  }

 private:
  uvo::CButtonUDAK button;
  uvo::CButtonUDAKReflect reflect;
  uvo::CToggleBoxUDAK check;
  uvo::CRadioButtonUDAK radioA;
  uvo::CComboBoxUDAK combo;
  uvo::CListBoxUDAK list;
  uvo::CSpinButtonCtrlUDAK spin;
  uvo::CScrollBarUDAK scroll;
  uvo::CStaticUDAK label;
  uvo::CBitmapButtonUDAK bitmap;
  uvo::CBitmapButtonUDAKEX images;
};

TEST_F(BasicControls, ModalDialogOfSimpleControls) {
  SimpleDialog simple;
  driver.Push([](kyr::afx::ModalContext& box) {
    EXPECT_EQ(box.GetText(IDC_CTL_LABEL), "Label");
    EXPECT_TRUE(box.SetCheck(IDC_CTL_CHECK, 1));
    EXPECT_TRUE(box.SetCheck(IDC_CTL_RADIO_C, 1));
    EXPECT_TRUE(box.ChooseItem(IDC_CTL_COMBO, 1));
    EXPECT_TRUE(box.PressButton(IDC_CTL_REFLECT));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  EXPECT_EQ(simple.DoModal(), IDOK);
  EXPECT_TRUE(simple.keep);
  EXPECT_EQ(simple.radio, 2);
  EXPECT_EQ(simple.comboIndex, 1);
  EXPECT_EQ(simple.reflectClicks, 1);
  EXPECT_EQ(simple.labelText, "Label");
}

}  // namespace
