#include "controls/ui/ColorStyleButtons.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/ControlsIds.h"
#include "controls/ui/StyleChoiceDialogs.h"
#include "controls/ui/TestControlsIds.h"

namespace {

using kyr::afx::ModalContext;
using kyr::controls::testing::WindowTest;

struct ButtonMessage {
  UINT message;
  COLORREF colour;
  LPARAM lParam;
  bool operator==(const ButtonMessage&) const = default;
};

// A form with the three buttons that keeps what they tell it.
class StyleButtonForm : public CDialog {
 public:
  StyleButtonForm() : CDialog(IDD_TEST_STYLE_BUTTONS) {}
  std::vector<ButtonMessage> messages;
  uvo::CColorButton colour;
  uvo::CColorButtonLine line;
  uvo::CColorButtonPoint point;

  bool Open() {
    if (!Create(IDD_TEST_STYLE_BUTTONS)) return false;
    colour.SubclassDlgItem(IDC_TEST_COLOUR_BUTTON, this);
    line.SubclassDlgItem(IDC_TEST_LINE_BUTTON, this);
    point.SubclassDlgItem(IDC_TEST_POINT_BUTTON, this);
    ShowWindow(SW_SHOW);
    return true;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= uvo::CPN_SELCHANGE && message <= uvo::CPN_USERTABLEOK) {
      messages.push_back({message, static_cast<COLORREF>(wParam), lParam});
      return 1;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
  void OnOK() override {}
  void OnCancel() override {}
};

class StyleButtons : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(form.Open());
  }
  void TearDown() override {
    form.DestroyWindow();
    WindowTest::TearDown();
  }
  // A press and release on the arrow part, as the mouse makes it.
  static void ClickArrow(uvo::CColorButton& button) {
    CRect rect;
    button.GetClientRect(&rect);
    const LPARAM at = MAKELPARAM(static_cast<unsigned>(rect.right - 3), 4);
    button.SendMessage(WM_MOUSEMOVE, 0, at);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    button.Click();
  }
  static void ClickBody(uvo::CColorButton& button) {
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    button.Click();
  }
  // The popup holds the mouse while it is open.
  static CWnd* Popup() { return CWnd::GetCapture(); }
  static void Key(UINT key) {
    if (CWnd* popup = Popup()) popup->SendMessage(WM_KEYDOWN, key, 0);
  }
  StyleButtonForm form;
};

TEST_F(StyleButtons, StartValues) {
  uvo::CColorButton button;
  EXPECT_EQ(button.GetColour(), uvo::kDefaultColour);
  EXPECT_EQ(button.GetDefaultColour(), ::GetSysColor(COLOR_APPWORKSPACE));
  EXPECT_EQ(button.GetDefaultText(), "");
  EXPECT_EQ(button.GetCustomText(), "More Colors...");
  EXPECT_FALSE(button.GetTrackSelection());
  EXPECT_TRUE(button.GetPopupEnabled());
  EXPECT_FALSE(button.IsPopupOpen());
  uvo::CColorButtonLine line;
  EXPECT_EQ(line.GetLineStyle(), 0);
  EXPECT_EQ(line.GetLineWidth(), 1.0f);
  uvo::CColorButtonPoint point;
  EXPECT_EQ(point.GetPointSize(), 1);
  EXPECT_FALSE(point.GetExactSize());
  EXPECT_TRUE(form.colour.GetStyle() & BS_OWNERDRAW);
}

TEST_F(StyleButtons, SettersKeepTheirRules) {
  uvo::CColorButtonLine line;
  const struct { int in, out; } styles[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}};
  for (const auto& c : styles) {
    line.SetLineStyle(c.in);
    EXPECT_EQ(line.GetLineStyle(), c.out) << c.in;
  }
  const struct {
    float in, out;
  } widths[] = {{3.5f, 3.5f},   {0.0f, 3.5f},     {-2.0f, 3.5f},
                {101.0f, 3.5f}, {100.5f, 100.5f}, {0.25f, 0.25f}};
  for (const auto& c : widths) {
    line.SetLineWidth(c.in);
    EXPECT_EQ(line.GetLineWidth(), c.out) << c.in;
  }
  int low = 0, high = 0;
  uvo::guPointSizeRange(&low, &high);
  uvo::CColorButtonPoint point;
  const struct {
    int in, out;
  } sizes[] = {{5, 5}, {0, low}, {-3, low}, {high + 1, high}, {high, high}};
  for (const auto& c : sizes) {
    point.SetPointSize(c.in);
    EXPECT_EQ(point.GetPointSize(), c.out) << c.in;
  }
}

TEST_F(StyleButtons, PointBoundsAndTheSinglePixel) {
  const RECT body{0, 0, 21, 11};  // centre (10.5, 5.5)
  uvo::CColorButtonPoint point;
  const struct {
    int size;
    bool exact;
    RECT bounds;
  } cases[] = {
      {4, false, {6, 1, 15, 10}},
      {4, true, {9, 4, 13, 8}},  // 10.5 +- 2 rounds half away from zero
      {3, true, {9, 4, 12, 7}},
  };
  for (const auto& c : cases) {
    point.SetPointSize(c.size);
    point.SetExactSize(c.exact);
    const RECT r = point.PointBounds(body);
    EXPECT_EQ(r.left, c.bounds.left) << c.size << c.exact;
    EXPECT_EQ(r.top, c.bounds.top) << c.size << c.exact;
    EXPECT_EQ(r.right, c.bounds.right) << c.size << c.exact;
    EXPECT_EQ(r.bottom, c.bounds.bottom) << c.size << c.exact;
  }
  // The smallest point: three pixels wide when drawn around the centre,
  // one pixel (narrower than two) when drawn at its exact size.
  point.SetExactSize(false);
  point.SetPointSize(1);
  const RECT one = point.PointBounds(body);
  EXPECT_EQ(one.right - one.left, 3);
  point.SetExactSize(true);
  const RECT exact = point.PointBounds(body);
  EXPECT_LT(exact.right - exact.left, 2);
}

TEST_F(StyleButtons, ArrowOpensThePopupAndAcceptReportsInOrder) {
  form.colour.ctlSetValueAndRedraw(RGB(255, 0, 0));
  ClickArrow(form.colour);
  ASSERT_TRUE(form.colour.IsPopupOpen());
  ASSERT_NE(Popup(), nullptr);
  const LPARAM id = IDC_TEST_COLOUR_BUTTON;
  EXPECT_EQ(form.messages, (std::vector<ButtonMessage>{{uvo::CPN_DROPDOWN, RGB(255, 0, 0), id}}));
  form.messages.clear();
  Key(VK_RIGHT);  // tracking is off: the button keeps its colour
  EXPECT_EQ(form.colour.GetColour(), RGB(255, 0, 0));
  Key(VK_RETURN);
  EXPECT_FALSE(form.colour.IsPopupOpen());
  EXPECT_EQ(form.colour.GetColour(), RGB(36, 36, 36));
  EXPECT_EQ(form.messages, (std::vector<ButtonMessage>{{uvo::CPN_CLOSEUP, RGB(36, 36, 36), id},
                                                       {uvo::CPN_SELENDOK, RGB(36, 36, 36), id},
                                                       {uvo::CPN_SELCHANGE, RGB(36, 36, 36), id}}));

  // The same colour again: no change to report.
  form.messages.clear();
  ClickArrow(form.colour);
  Key(VK_RIGHT);
  Key(VK_RETURN);
  EXPECT_EQ(form.messages.back(), (ButtonMessage{uvo::CPN_SELENDOK, RGB(36, 36, 36), id}));
}

TEST_F(StyleButtons, TrackingShowsEachHighlightAndCancelRestores) {
  form.colour.SetTrackSelection(true);
  form.colour.ctlSetValueAndRedraw(RGB(1, 1, 1));
  ClickArrow(form.colour);
  form.messages.clear();
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  EXPECT_EQ(form.colour.GetColour(), RGB(165, 42, 0));
  Key(VK_ESCAPE);
  const LPARAM id = IDC_TEST_COLOUR_BUTTON;
  EXPECT_EQ(form.colour.GetColour(), RGB(1, 1, 1));
  EXPECT_EQ(form.messages, (std::vector<ButtonMessage>{{uvo::CPN_SELCHANGE, RGB(36, 36, 36), id},
                                                       {uvo::CPN_SELCHANGE, RGB(165, 42, 0), id},
                                                       {uvo::CPN_CLOSEUP, RGB(1, 1, 1), id},
                                                       {uvo::CPN_SELENDCANCEL, RGB(1, 1, 1), id}}));
}

TEST_F(StyleButtons, CallerTableIsReportedAndCutAtAHundred) {
  std::vector<uvo::ColourTableEntry> table;
  for (int i = 0; i < 150; ++i) table.push_back({RGB(i, 0, 0), nullptr});
  form.colour.SetUserColours(table.data(), 150);
  form.colour.SetCustomText("");
  ClickArrow(form.colour);
  auto* popup = dynamic_cast<uvo::CColourPopup*>(Popup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Layout().count, 100);
  EXPECT_EQ(popup->Layout().rows, 13);
  Key(VK_LEFT);  // the last cell shown
  Key(VK_RETURN);
  ASSERT_GE(form.messages.size(), 3u);
  EXPECT_EQ(form.messages[1], (ButtonMessage{uvo::CPN_USERTABLEOK, RGB(99, 0, 0), 0}));
  EXPECT_EQ(form.colour.GetColour(), RGB(99, 0, 0));
}

TEST_F(StyleButtons, DisabledPopupAndBodyClicks) {
  form.colour.SetPopupEnabled(false);
  form.colour.ctlSetValueAndRedraw(RGB(3, 3, 3));
  ClickArrow(form.colour);
  EXPECT_FALSE(form.colour.IsPopupOpen());
  EXPECT_TRUE(form.messages.empty()) << "the arrow does nothing";

  // The body edits the colour; Cancel changes and sends nothing.
  driver.Push([](ModalContext& box) { box.PressButton(IDCANCEL); });
  ClickBody(form.colour);
  EXPECT_EQ(form.colour.GetColour(), RGB(3, 3, 3));
  EXPECT_TRUE(form.messages.empty());

  driver.Push([](ModalContext& box) {
    box.SetText(IDC_CUSTOM_RED, "200");
    box.PressButton(IDOK);
  });
  ClickBody(form.colour);
  const LPARAM id = IDC_TEST_COLOUR_BUTTON;
  EXPECT_EQ(form.colour.GetColour(), RGB(200, 3, 3));
  EXPECT_EQ(form.messages, (std::vector<ButtonMessage>{{uvo::CPN_CLOSEUP, RGB(200, 3, 3), id},
                                                       {uvo::CPN_SELENDOK, RGB(200, 3, 3), id},
                                                       {uvo::CPN_SELCHANGE, RGB(200, 3, 3), id}}));
}

TEST_F(StyleButtons, SpaceEditsEvenWithTheMouseOnTheArrow) {
  form.colour.ctlSetValueAndRedraw(RGB(4, 4, 4));
  CRect rect;
  form.colour.GetClientRect(&rect);
  const LPARAM arrow = MAKELPARAM(static_cast<unsigned>(rect.right - 3), 4);
  form.colour.SendMessage(WM_MOUSEMOVE, 0, arrow);
  form.colour.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, arrow);
  form.colour.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  std::string caption;
  driver.Push([&](ModalContext& box) {
    caption = box.Caption();
    box.PressButton(IDCANCEL);
  });
  form.colour.Click();
  EXPECT_EQ(caption, "Color") << "the colour dialog, not the popup";
  EXPECT_FALSE(form.colour.IsPopupOpen());
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(form.colour.GetColour(), RGB(4, 4, 4));
}

TEST_F(StyleButtons, LineAndPointButtonsOpenTheirDialogs) {
  form.line.ctlSetValueAndRedraw(RGB(0, 0, 255));
  form.line.SetLineWidth(4.0f);
  driver.Push([](ModalContext& box) {
    EXPECT_EQ(box.Caption(), "Line Attributes");
    EXPECT_EQ(box.GetText(uvo::CDlgChooseLineStyle::kWidthId), "4.0");
    box.SetCheck(uvo::CDlgChooseLineStyle::kDashedId, 1);
    box.PressButton(IDOK);
  });
  ClickBody(form.line);
  EXPECT_EQ(form.line.GetLineStyle(), 1);
  EXPECT_EQ(form.line.GetLineWidth(), 1.0f);
  EXPECT_EQ(form.line.GetColour(), RGB(0, 0, 255));
  EXPECT_EQ(
      form.messages,
      (std::vector<ButtonMessage>{{uvo::CPN_SELCHANGE, RGB(0, 0, 255), IDC_TEST_LINE_BUTTON}}));

  form.messages.clear();
  form.point.SetPointSize(3);
  driver.Push([](ModalContext& box) {
    EXPECT_EQ(box.Caption(), "Point Attributes");
    EXPECT_EQ(box.GetText(uvo::CDlgChoosePointRadius::kSizeId), "3");
    box.SetText(uvo::CDlgChoosePointRadius::kSizeId, "9");
    box.PressButton(IDOK);
  });
  ClickBody(form.point);
  EXPECT_EQ(form.point.GetPointSize(), 9);
  ASSERT_EQ(form.messages.size(), 1u);
  EXPECT_EQ(form.messages[0].message, uvo::CPN_SELCHANGE);

  form.messages.clear();
  driver.Push([](ModalContext& box) { box.PressButton(IDCANCEL); });
  ClickBody(form.point);
  EXPECT_EQ(form.point.GetPointSize(), 9);
  EXPECT_TRUE(form.messages.empty());
}

TEST_F(StyleButtons, DataExchangeBothWays) {
  COLORREF value = RGB(9, 8, 7);
  {
    CDataExchange load(&form, FALSE);
    DDX_ColorButton(&load, IDC_TEST_COLOUR_BUTTON, value);
  }
  EXPECT_EQ(form.colour.GetColour(), RGB(9, 8, 7));
  form.colour.ctlSetValueAndRedraw(RGB(1, 2, 3));
  {
    CDataExchange save(&form, TRUE);
    DDX_ColorButton(&save, IDC_TEST_COLOUR_BUTTON, value);
  }
  EXPECT_EQ(value, RGB(1, 2, 3));
}

// Paints the button's item into a bitmap and reads one pixel of it.
COLORREF PaintedButtonPixel(uvo::CColorButton& button, UINT state, POINT at) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, 80, 24);
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 80, 24, RGB(1, 254, 1));
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_BUTTON;
  draw.itemAction = ODA_DRAWENTIRE;
  draw.itemState = state;
  draw.hwndItem = button.GetSafeHwnd();
  draw.hDC = dc.GetSafeHdc();
  draw.rcItem = {0, 0, 80, 24};
  button.DrawItem(&draw);
  const COLORREF pixel = dc.GetPixel(at);
  dc.SelectObject(old);
  return pixel;
}

TEST_F(StyleButtons, DrawsTheColourOrTheDefault) {
  // The body of a plain colour button is filled with its colour, the
  // default colour when it holds the default value; a disabled button
  // draws no value.
  const POINT body{20, 12};
  const struct {
    COLORREF value;
    UINT state;
    bool drawn;
  } cases[] = {{RGB(10, 200, 30), 0, true},
               {uvo::kDefaultColour, 0, true},
               {RGB(10, 200, 30), ODS_DISABLED, false}};
  for (const auto& c : cases) {
    form.colour.ctlSetValueAndRedraw(c.value);
    const COLORREF expected =
        c.value == uvo::kDefaultColour ? form.colour.GetDefaultColour() : c.value;
    const COLORREF pixel = PaintedButtonPixel(form.colour, c.state, body);
    if (c.drawn) {
      EXPECT_EQ(pixel, expected) << std::hex << c.value;
    } else {
      EXPECT_NE(pixel, expected) << std::hex << c.value;
    }
  }
}

TEST_F(StyleButtons, PointOfSizeOneExactIsOnePixel) {
  // The smallest exact point is narrower than two pixels: one pixel at its
  // top-left corner, nothing around it.
  form.point.ctlSetValueAndRedraw(RGB(200, 0, 0));
  form.point.SetPointSize(1);
  form.point.SetExactSize(true);
  CRect client(0, 0, 80, 24);
  RECT inner = {client.left, client.top, client.right - uvo::CColorButton::ArrowWidth(),
                client.bottom};
  ::InflateRect(&inner, -2 * ::GetSystemMetrics(SM_CXEDGE), -2 * ::GetSystemMetrics(SM_CYEDGE));
  const RECT bounds = form.point.PointBounds(inner);
  ASSERT_LT(bounds.right - bounds.left, 2);
  int red = 0;
  for (int x = inner.left; x < inner.right; ++x) {
    for (int y = inner.top; y < inner.bottom; ++y) {
      if (PaintedButtonPixel(form.point, 0, {x, y}) == RGB(200, 0, 0)) ++red;
    }
  }
  EXPECT_EQ(red, 1);
}

}  // namespace
