#include "platform/afx/CButton.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CListBox.h"
#include "platform/afx/CommCtrl.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/detail/TestSupport.h"
#include "platform/gdi/CDC.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

// The test dialogs compiled from tests/data/afx/controls.krc.
#include "platform/afx/TestDialogIds.h"

namespace {

constexpr COLORREF kButtonFace = RGB(0, 128, 255);
constexpr COLORREF kButtonPressed = RGB(200, 30, 30);
constexpr COLORREF kRowColour = RGB(20, 160, 60);
constexpr COLORREF kRowSelected = RGB(250, 200, 0);

class DrawnButton : public CButton {
 public:
  std::vector<DRAWITEMSTRUCT> draws;
  void DrawItem(LPDRAWITEMSTRUCT draw) override {
    draws.push_back(*draw);
    CDC* dc = CDC::FromHandle(draw->hDC);
    dc->FillSolidRect(&draw->rcItem,
                      (draw->itemState & ODS_SELECTED) ? kButtonPressed : kButtonFace);
  }
};

class DrawnList : public CListBox {
 public:
  std::vector<DRAWITEMSTRUCT> draws;
  void DrawItem(LPDRAWITEMSTRUCT draw) override {
    draws.push_back(*draw);
    CDC* dc = CDC::FromHandle(draw->hDC);
    RECT row = draw->rcItem;
    row.bottom -= 1;  // a one-pixel gap shows where rows meet
    dc->FillSolidRect(&row, (draw->itemState & ODS_SELECTED) ? kRowSelected : kRowColour);
  }
};

constexpr COLORREF kComboItem = RGB(90, 40, 160);
constexpr COLORREF kComboField = RGB(10, 200, 200);

class DrawnCombo : public CComboBox {
 public:
  std::vector<DRAWITEMSTRUCT> draws;
  std::vector<MEASUREITEMSTRUCT> measures;
  void DrawItem(LPDRAWITEMSTRUCT draw) override {
    draws.push_back(*draw);
    CDC* dc = CDC::FromHandle(draw->hDC);
    dc->FillSolidRect(&draw->rcItem,
                      (draw->itemState & ODS_COMBOBOXEDIT) ? kComboField : kComboItem);
  }
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override {
    measures.push_back(*measure);
    measure->itemHeight = 24;
  }
};

class OwnerDrawDialog : public CDialog {
 public:
  OwnerDrawDialog() : CDialog(IDD_CTL_OWNERDRAW) {}
  DrawnButton button;
  DrawnList list;
  DrawnCombo combo;
  std::vector<MEASUREITEMSTRUCT> measures;

 protected:
  BOOL OnInitDialog() override {
    button.SubclassDlgItem(IDC_CTL_ODBUTTON, this);
    list.SubclassDlgItem(IDC_CTL_ODLIST, this);
    combo.SubclassDlgItem(IDC_CTL_ODCOMBO, this);
    return CDialog::OnInitDialog();
  }
  // The fixed-height list asks while it is created, before the list object
  // is attached: the dialog answers.
  void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure) {
    if (id != IDC_CTL_ODLIST) {
      CDialog::OnMeasureItem(id, measure);  // reflected to the control object
      return;
    }
    measures.push_back(*measure);
    measure->itemHeight = 20;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnerDrawDialog, CDialog)
  ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

class OwnerDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::detail::EnsureBackend();
    ASSERT_TRUE(dialog.Create(IDD_CTL_OWNERDRAW));
    dialog.ShowWindow(SW_SHOW);
    kyr::afx::testing::PumpAll();
  }
  void TearDown() override {
    dialog.DestroyWindow();
    kyr::afx::testing::PumpAll();
    EXPECT_EQ(kyr::afx::ModalDriver::OpenWindowCount(), 0);
  }

  static QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

  OwnerDrawDialog dialog;
};

struct ButtonCase {
  const char* name;
  bool pressed;
  bool disabled;
  UINT expectedState;
  COLORREF expectedColour;
  friend void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }
};

class OwnerDrawButton : public OwnerDraw, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(OwnerDrawButton, PaintsThroughWmDrawItemWithTheItemRectangleAndState) {
  const ButtonCase& c = GetParam();
  DrawnButton& button = dialog.button;
  if (c.pressed) button.SetState(TRUE);
  if (c.disabled) button.EnableWindow(FALSE);
  QWidget* widget = kyr::afx::detail::WidgetOf(button.m_hWnd);
  button.draws.clear();
  const QImage shot = widget->grab().toImage();
  ASSERT_FALSE(button.draws.empty()) << "painting asked the parent to draw";
  const DRAWITEMSTRUCT& draw = button.draws.back();
  EXPECT_EQ(draw.CtlType, ODT_BUTTON);
  EXPECT_EQ(draw.CtlID, static_cast<UINT>(IDC_CTL_ODBUTTON));
  EXPECT_EQ(draw.itemAction, ODA_DRAWENTIRE);
  EXPECT_EQ(draw.hwndItem, button.m_hWnd);
  EXPECT_EQ(draw.itemState & (ODS_SELECTED | ODS_DISABLED), c.expectedState);
  CRect client;
  button.GetClientRect(client);
  EXPECT_EQ(CRect(draw.rcItem), client);
  EXPECT_EQ(client.Width(), 90) << "60 dialog units at 1.5 pixels";
  EXPECT_EQ(client.Height(), 33) << "20 dialog units at 1.625 pixels";
  // What the handler drew is what the button shows.
  EXPECT_EQ(QColor(shot.pixel(client.Width() / 2, client.Height() / 2)), Colour(c.expectedColour));
  EXPECT_EQ(QColor(shot.pixel(0, 0)), Colour(c.expectedColour));
}

INSTANTIATE_TEST_SUITE_P(
    States, OwnerDrawButton,
    ::testing::Values(ButtonCase{"Normal", false, false, 0, kButtonFace},
                      ButtonCase{"Pressed", true, false, ODS_SELECTED, kButtonPressed},
                      ButtonCase{"Disabled", false, true, ODS_DISABLED, kButtonFace}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

TEST_F(OwnerDraw, ListBoxItemsAreMeasuredAndDrawnOneByOne) {
  DrawnList& list = dialog.list;
  ASSERT_FALSE(dialog.measures.empty()) << "a fixed-height list asks once";
  EXPECT_EQ(dialog.measures.front().CtlType, ODT_LISTBOX);
  EXPECT_EQ(dialog.measures.front().CtlID, static_cast<UINT>(IDC_CTL_ODLIST));
  for (const char* text : {"Mesh", "Scatter", "Map"}) list.AddString(text);
  list.SetItemData(2, 42);
  EXPECT_EQ(list.GetItemHeight(0), 20);
  list.SetCurSel(1);
  CString text;
  list.GetText(1, text);
  EXPECT_EQ(text, CString("Scatter")) << "LBS_HASSTRINGS keeps the texts";
  auto* area = qobject_cast<QAbstractScrollArea*>(kyr::afx::detail::WidgetOf(list.m_hWnd));
  ASSERT_NE(area, nullptr);
  list.draws.clear();
  const QImage shot = area->viewport()->grab().toImage();
  ASSERT_EQ(list.draws.size(), 3u);
  for (UINT i = 0; i < 3; ++i) {
    const DRAWITEMSTRUCT& draw = list.draws[i];
    EXPECT_EQ(draw.CtlType, ODT_LISTBOX);
    EXPECT_EQ(draw.itemID, i);
    EXPECT_EQ(draw.rcItem.top, static_cast<LONG>(20 * i)) << i;
    EXPECT_EQ(draw.rcItem.bottom - draw.rcItem.top, 20) << i;
    EXPECT_EQ(draw.rcItem.left, 0);
    EXPECT_EQ((draw.itemState & ODS_SELECTED) != 0, i == 1) << i;
  }
  EXPECT_EQ(list.draws[2].itemData, 42u);
  EXPECT_EQ(QColor(shot.pixel(10, 10)), Colour(kRowColour));
  EXPECT_EQ(QColor(shot.pixel(10, 30)), Colour(kRowSelected));
  EXPECT_NE(QColor(shot.pixel(10, 39)), Colour(kRowSelected)) << "the gap between rows";
  EXPECT_EQ(QColor(shot.pixel(10, 50)), Colour(kRowColour));
}

TEST_F(OwnerDraw, ComboBoxDrawsTheFieldAndTheListItemsThroughTheParent) {
  DrawnCombo& combo = dialog.combo;
  for (const char* text : {"Linear", "Cubic"}) combo.AddString(text);
  combo.SetItemData(1, 7);
  combo.SetCurSel(1);
  EXPECT_EQ(combo.GetItemHeight(0), 24) << "measured by the parent";
  ASSERT_FALSE(combo.measures.empty());
  EXPECT_EQ(combo.measures.front().CtlType, ODT_COMBOBOX);
  auto* widget = qobject_cast<QComboBox*>(kyr::afx::detail::WidgetOf(combo.m_hWnd));
  ASSERT_NE(widget, nullptr);
  combo.draws.clear();
  const QImage field = widget->grab().toImage();
  ASSERT_EQ(combo.draws.size(), 1u) << "the closed box draws its chosen item";
  const DRAWITEMSTRUCT& draw = combo.draws.front();
  EXPECT_EQ(draw.CtlType, ODT_COMBOBOX);
  EXPECT_EQ(draw.itemID, 1u);
  EXPECT_EQ(draw.itemData, 7u);
  EXPECT_TRUE(draw.itemState & ODS_COMBOBOXEDIT);
  EXPECT_EQ(QColor(field.pixel(draw.rcItem.left + 2, draw.rcItem.top + 2)), Colour(kComboField));
  // An item of the drop-down list, drawn where the list puts it.
  QAbstractItemView* view = widget->view();
  QStyleOptionViewItem option;
  option.initFrom(view);
  option.rect = QRect(0, 24, 80, 24);
  const QModelIndex index = view->model()->index(0, 0);
  EXPECT_EQ(view->itemDelegate()->sizeHint(option, index).height(), 24);
  QImage image(100, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  combo.draws.clear();
  {
    QPainter painter(&image);
    view->itemDelegate()->paint(&painter, option, index);
  }
  ASSERT_EQ(combo.draws.size(), 1u);
  EXPECT_EQ(combo.draws.front().itemID, 0u);
  EXPECT_FALSE(combo.draws.front().itemState & ODS_COMBOBOXEDIT);
  EXPECT_EQ(CRect(combo.draws.front().rcItem), CRect(0, 24, 80, 48));
  EXPECT_EQ(QColor(image.pixel(40, 30)), Colour(kComboItem));
  EXPECT_EQ(QColor(image.pixel(40, 10)), QColor(Qt::white)) << "nothing outside the item";
}

}  // namespace
