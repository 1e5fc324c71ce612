#include "controls/ui/ListControl.h"

#include <vector>

#include <QAbstractScrollArea>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/TestControlsIds.h"

namespace {

using kyr::controls::testing::PumpFor;
using kyr::controls::testing::RecordingDialog;
using kyr::controls::testing::WindowTest;

class ListControl : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(Open(host, IDD_UTIL_HOST));
  }
  void TearDown() override {
    host.DestroyWindow();
    PumpFor(10);
    WindowTest::TearDown();
  }
  void Attach(bool checkBoxes = false) {
    ASSERT_TRUE(list.SubclassDlgItem(IDC_UTIL_LIST, &host));
    list.SetCheckboxes(checkBoxes);
    for (const char* name : {"Coverage A", "Coverage B", "Coverage C"}) {
      list.InsertItem(list.GetItemCount(), name);
    }
    PumpFor(10);
  }
  QWidget* Viewport() {
    auto* area = qobject_cast<QAbstractScrollArea*>(kyr::afx::ClientWidget(list.m_hWnd));
    return area ? area->viewport() : nullptr;
  }
  // A mouse button on the list at a point of its client area.
  void Press(Qt::MouseButton button, CPoint at) {
    QWidget* area = kyr::afx::ClientWidget(list.m_hWnd);
    QWidget* view = Viewport();
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view, button, Qt::NoModifier, view->mapFrom(area, QPoint(at.x, at.y)));
    PumpFor(20);
  }
  CPoint OnItem(int index) {
    CRect r;
    list.GetItemRect(index, r, LVIR_BOUNDS);
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  CPoint BesideItems() {
    CRect client;
    list.GetClientRect(&client);
    return CPoint(client.left + 10, client.bottom - 5);
  }
  std::vector<int> Selected() {
    std::vector<int> items;
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0;
         i = list.GetNextItem(i, LVNI_SELECTED))
      items.push_back(i);
    return items;
  }

  RecordingDialog host{IDD_UTIL_HOST};
  uvo::CListCtrlUDAK list;
};

TEST_F(ListControl, BecomesAOneColumnReportWithoutHeader) {
  ASSERT_TRUE(list.SubclassDlgItem(IDC_UTIL_LIST, &host));
  const DWORD style = list.GetStyle();
  EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_TRUE(style & LVS_SINGLESEL);
  EXPECT_TRUE(style & LVS_SHOWSELALWAYS);
  EXPECT_TRUE(style & LVS_NOCOLUMNHEADER);
  EXPECT_TRUE(list.GetExStyle() & WS_EX_CLIENTEDGE);
  const DWORD extended = list.GetExtendedStyle();
  EXPECT_FALSE(extended & LVS_EX_CHECKBOXES);
  EXPECT_TRUE(extended & uvo::kLvsExLabelTip);
  EXPECT_TRUE(extended & uvo::kLvsExTwoClickActivate);
  LVCOLUMN column{};
  column.mask = LVCF_FMT;
  EXPECT_TRUE(list.GetColumn(0, &column));
  EXPECT_FALSE(list.GetColumn(1, &column)) << "one column";
  CRect client;
  list.GetClientRect(&client);
  EXPECT_GE(list.GetColumnWidth(0), client.Width()) << "the column fills the control";
  EXPECT_EQ(list.GetFirstSelected(), -1);
}

TEST_F(ListControl, StyleSwitches) {
  Attach();
  list.SetCheckboxes(true);
  EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_CHECKBOXES);
  EXPECT_TRUE(list.GetExtendedStyle() & uvo::kLvsExLabelTip) << "other styles stay";
  list.ShowCheckBoxes(false);
  EXPECT_FALSE(list.GetExtendedStyle() & LVS_EX_CHECKBOXES);
  list.SetEditLabels(true);
  EXPECT_TRUE(list.GetStyle() & LVS_EDITLABELS);
  list.SetEditLabels(false);
  EXPECT_FALSE(list.GetStyle() & LVS_EDITLABELS);
}

TEST_F(ListControl, AClickBesideTheItemsKeepsTheSelection) {
  for (const bool checkBoxes : {false, true}) {
    SCOPED_TRACE(checkBoxes ? "with check boxes" : "without check boxes");
    Attach(checkBoxes);
    list.SelectOnly(1);
    ASSERT_EQ(Selected(), std::vector<int>{1});
    Press(Qt::LeftButton, BesideItems());
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(list.KeptItem(), checkBoxes ? 1 : -1);
    Press(Qt::LeftButton, OnItem(2));
    EXPECT_EQ(Selected(), std::vector<int>{2}) << "a click on an item selects it";
    EXPECT_EQ(list.KeptItem(), -1);
    EXPECT_EQ(::GetFocus(), list.m_hWnd) << "a click gives the list the focus";
    list.UnsubclassWindow();
    host.DestroyWindow();
    ASSERT_TRUE(Open(host, IDD_UTIL_HOST));
  }
}

TEST_F(ListControl, LabelEditsStoreTheTextUnlessCancelled) {
  Attach();
  list.SetEditLabels(true);
  const struct {
    WPARAM key;
    const char* expected;
  } cases[] = {{VK_ESCAPE, "Coverage B"}, {VK_RETURN, "Bathymetry"}};
  for (const auto& c : cases) {
    CEdit* edit = list.EditLabel(1);
    ASSERT_NE(edit, nullptr);
    ::SetWindowText(edit->m_hWnd, "Bathymetry");
    ::SendMessage(edit->m_hWnd, WM_KEYDOWN, c.key, 0);
    EXPECT_EQ(list.GetItemText(1, 0), CString(c.expected)) << c.key;
  }
}

TEST_F(ListControl, ActivatingAnItemEditsItsLabelOnlyWhenAllowed) {
  Attach();
  for (const bool editable : {false, true}) {
    list.SetEditLabels(editable);
    NMITEMACTIVATE activate{};
    activate.hdr.hwndFrom = list.m_hWnd;
    activate.hdr.idFrom = IDC_UTIL_LIST;
    activate.hdr.code = LVN_ITEMACTIVATE;
    activate.iItem = 2;
    host.SendMessage(WM_NOTIFY, IDC_UTIL_LIST, reinterpret_cast<LPARAM>(&activate));
    EXPECT_EQ(list.GetEditControl() != nullptr, editable);
  }
  if (CEdit* edit = list.GetEditControl()) ::SendMessage(edit->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(ListControl, SignalsForChangesAndRightClicks) {
  Attach();
  int changes = 0;
  std::vector<std::pair<unsigned, CPoint>> clicks;
  list.changed.connect([&] { ++changes; });
  list.rightClicked.connect([&](unsigned flags, CPoint at) { clicks.emplace_back(flags, at); });
  list.SelectOnly(0);
  EXPECT_GT(changes, 0);
  const CPoint item = OnItem(1);
  Press(Qt::RightButton, item);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(clicks[0].first & MK_RBUTTON);
  EXPECT_EQ(clicks[0].second, item);
  Press(Qt::RightButton, BesideItems());
  EXPECT_EQ(clicks.size(), 1u) << "a right click beside the items is dropped";
}

TEST_F(ListControl, SelectOnlyInAMultipleSelectionList) {
  Attach();
  list.ModifyStyle(LVS_SINGLESEL, 0);
  list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  list.SelectOnly(1, false);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
  list.SelectOnly(1, true);
  EXPECT_EQ(Selected(), std::vector<int>{1});
  EXPECT_FALSE(list.GetItemState(0, LVIS_FOCUSED)) << "the others lose the focus too";
  EXPECT_FALSE(list.GetItemState(1, LVIS_FOCUSED)) << "selected, not focused";
  EXPECT_EQ(list.GetFirstSelected(), 1);
}

TEST_F(ListControl, SmallFontOnceAndBack) {
  Attach();
  const auto before = reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT));
  list.SetSmallFont(true);
  const auto small = reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT));
  EXPECT_NE(small, before);
  LOGFONT font{};
  ASSERT_NE(::GetObject(small, sizeof font, &font), 0);
  EXPECT_EQ(font.lfHeight, 12);
  EXPECT_EQ(font.lfWeight, 300);
  list.SetSmallFont(true);
  EXPECT_EQ(reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT)), small) << "one font";
  list.SetSmallFont(false);
  EXPECT_EQ(reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT)), before);
  EXPECT_FALSE(list.SmallFontOn());
}

TEST_F(ListControl, SmallFontAskedBeforeTheWindowExists) {
  list.SetSmallFont(true);
  EXPECT_TRUE(list.SmallFontOn());
  ASSERT_TRUE(list.SubclassDlgItem(IDC_UTIL_LIST, &host));
  LOGFONT font{};
  ASSERT_NE(::GetObject(reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT)), sizeof font, &font),
            0);
  EXPECT_EQ(font.lfHeight, 12);
}

}  // namespace
