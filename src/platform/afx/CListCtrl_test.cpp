#include "platform/afx/CListCtrl.h"

#include "platform/afx/CDialog.h"
#include "platform/afx/CHeaderCtrl.h"
#include "platform/afx/CTabCtrl.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/detail/TestSupport.h"

#include <QHeaderView>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// The test dialogs compiled from tests/data/afx/controls.krc.
#include "platform/afx/TestDialogIds.h"

namespace {

struct ListNote {
  UINT code = 0;
  int item = -1;
  int subItem = -1;
  UINT oldState = 0;
  UINT newState = 0;
  std::optional<std::string> text;
};

// The dialog with the list and the tab control; it records what they tell.
class ViewsParent : public CDialog {
 public:
  ViewsParent() : CDialog(IDD_CTL_VIEWS) {}

  CListCtrl list;
  CTabCtrl tab;
  std::vector<ListNote> notes;
  LRESULT changingAnswer = 0;
  LRESULT endEditAnswer = TRUE;

  std::vector<UINT> Codes() const {
    std::vector<UINT> codes;
    for (const ListNote& n : notes) codes.push_back(n.code);
    return codes;
  }

 protected:
  BOOL OnInitDialog() override {
    list.SubclassDlgItem(IDC_CTL_LIST, this);
    tab.SubclassDlgItem(IDC_CTL_TAB, this);
    return CDialog::OnInitDialog();
  }

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->idFrom != IDC_CTL_LIST && header->idFrom != IDC_CTL_TAB &&
        header->idFrom != IDC_CTL_TAB + 1) {
      return CDialog::OnNotify(wParam, lParam, pResult);
    }
    if (header->code == NM_SETFOCUS || header->code == NM_KILLFOCUS) return TRUE;
    ListNote note;
    note.code = header->code;
    if (header->code == LVN_ITEMCHANGED || header->code == LVN_ITEMCHANGING ||
        header->code == LVN_COLUMNCLICK) {
      auto* lv = reinterpret_cast<NMLISTVIEW*>(lParam);
      note.item = lv->iItem;
      note.subItem = lv->iSubItem;
      note.oldState = lv->uOldState;
      note.newState = lv->uNewState;
    }
    if (header->code == LVN_ENDLABELEDIT || header->code == LVN_BEGINLABELEDIT) {
      auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
      note.item = info->item.iItem;
      if (info->item.pszText) note.text = info->item.pszText;
    }
    if (header->code == TCN_SELCHANGING) note.item = tab.GetCurSel();
    if (header->code == TCN_SELCHANGE) note.item = tab.GetCurSel();
    notes.push_back(note);
    *pResult = header->code == LVN_ITEMCHANGING   ? changingAnswer
               : header->code == LVN_ENDLABELEDIT ? endEditAnswer
               : header->code == TCN_SELCHANGING  ? changingAnswer
                                                  : 0;
    return TRUE;
  }
};

class ListControl : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::detail::EnsureBackend();
    ASSERT_TRUE(parent.Create(IDD_CTL_VIEWS));
    parent.ShowWindow(SW_SHOW);
    CListCtrl& list = parent.list;
    ASSERT_EQ(list.GetClassName(), CString("SysListView32"));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.InsertColumn(0, "River", LVCFMT_LEFT, 80), 0);
    EXPECT_EQ(list.InsertColumn(1, "Length", LVCFMT_RIGHT, 60), 1);
    const struct {
      const char* name;
      const char* length;
    } rows[] = {{"Severn", "354"}, {"Thames", "346"}, {"Trent", "297"}, {"Wye", "250"}};
    for (int i = 0; i < 4; ++i) {
      const int at = list.InsertItem(i, rows[i].name);
      list.SetItemText(at, 1, rows[i].length);
      list.SetItemData(at, static_cast<DWORD_PTR>(100 + i));
    }
    parent.notes.clear();
  }
  void TearDown() override {
    parent.DestroyWindow();
    kyr::afx::testing::PumpAll();
    EXPECT_EQ(kyr::afx::ModalDriver::OpenWindowCount(), 0);
  }

  QTreeWidget* Widget() const {
    return qobject_cast<QTreeWidget*>(kyr::afx::detail::WidgetOf(parent.list.m_hWnd));
  }

  void ClickItem(int index, int xOffset = 30) {
    CRect rect;
    ASSERT_TRUE(parent.list.GetItemRect(index, rect, LVIR_BOUNDS));
    QTreeWidget* w = Widget();
    const QPoint at =
        w->viewport()->mapFrom(w, QPoint(rect.left + xOffset, (rect.top + rect.bottom) / 2));
    QTest::mouseClick(w->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    kyr::afx::testing::PumpAll();
  }

  std::vector<CString> Column(int column) const {
    std::vector<CString> texts;
    for (int i = 0; i < parent.list.GetItemCount(); ++i) {
      texts.push_back(parent.list.GetItemText(i, column));
    }
    return texts;
  }

  ViewsParent parent;
};

// Sorts by the text of the column in `data` (its list is reached through
// the item data, as a program's callback does).
struct SortContext {
  CListCtrl* list;
  int column;
  bool numeric;
};

int CALLBACK_CompareByColumn(LPARAM a, LPARAM b, LPARAM data) {
  const auto* context = reinterpret_cast<const SortContext*>(data);
  LVFINDINFO find{};
  find.flags = LVFI_PARAM;
  find.lParam = a;
  const int ia = context->list->FindItem(&find);
  find.lParam = b;
  const int ib = context->list->FindItem(&find);
  const CString ta = context->list->GetItemText(ia, context->column);
  const CString tb = context->list->GetItemText(ib, context->column);
  if (context->numeric) return atoi(ta.GetString()) - atoi(tb.GetString());
  return strcmp(ta.GetString(), tb.GetString());
}

TEST_F(ListControl, ReportListIsSortedByAColumnCallback) {
  CListCtrl& list = parent.list;
  EXPECT_EQ(list.GetItemCount(), 4);
  EXPECT_EQ(list.GetColumnWidth(1), 60);
  SortContext byLength{&list, 1, true};
  EXPECT_TRUE(list.SortItems(&CALLBACK_CompareByColumn, reinterpret_cast<DWORD_PTR>(&byLength)));
  EXPECT_EQ(Column(0), (std::vector<CString>{"Wye", "Trent", "Thames", "Severn"}));
  EXPECT_EQ(Column(1), (std::vector<CString>{"250", "297", "346", "354"}));
  EXPECT_EQ(list.GetItemData(0), 103u) << "item data moves with its item";
  SortContext byName{&list, 0, false};
  list.SortItems(&CALLBACK_CompareByColumn, reinterpret_cast<DWORD_PTR>(&byName));
  EXPECT_EQ(Column(0), (std::vector<CString>{"Severn", "Thames", "Trent", "Wye"}));
}

TEST_F(ListControl, AClickOnAColumnCaptionIsLvnColumnClick) {
  QHeaderView* header = Widget()->header();
  const int x = header->sectionViewportPosition(1) + 10;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
  kyr::afx::testing::PumpAll();
  ASSERT_EQ(parent.Codes(), (std::vector<UINT>{LVN_COLUMNCLICK}));
  EXPECT_EQ(parent.notes[0].item, -1);
  EXPECT_EQ(parent.notes[0].subItem, 1);
}

TEST_F(ListControl, SelectionStatesAreAnnouncedAndWalkedWithGetNextItem) {
  CListCtrl& list = parent.list;
  EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_TRUE(list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(parent.Codes(), (std::vector<UINT>{LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_ITEMCHANGING,
                                               LVN_ITEMCHANGED}));
  EXPECT_EQ(parent.notes[1].item, 1);
  EXPECT_EQ(parent.notes[1].oldState, 0u);
  EXPECT_EQ(parent.notes[1].newState, LVIS_SELECTED);
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  std::vector<int> selected;
  for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
    selected.push_back(i);
  EXPECT_EQ(selected, (std::vector<int>{1, 3}));
  std::vector<int> walked;
  for (void* pos = list.GetFirstSelectedItemPosition(); pos;)
    walked.push_back(list.GetNextSelectedItem(pos));
  EXPECT_EQ(walked, selected);

  // The parent may refuse a change.
  parent.changingAnswer = TRUE;
  parent.notes.clear();
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_FALSE(list.GetItemState(0, LVIS_SELECTED));
  EXPECT_EQ(parent.Codes(), (std::vector<UINT>{LVN_ITEMCHANGING}));
  parent.changingAnswer = 0;

  // A click selects the item alone and gives it the focus.
  ClickItem(2);
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
  EXPECT_EQ(list.GetSelectionMark(), 2);
  // Clearing every item at once.
  list.SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_EQ(list.GetSelectedCount(), 0u);
}

TEST_F(ListControl, CheckBoxesAreStateImagesAndAClickOnTheBoxToggles) {
  CListCtrl& list = parent.list;
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_CHECKBOXES);
  EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT) << "the other styles stay";
  for (int i = 0; i < list.GetItemCount(); ++i) EXPECT_FALSE(list.GetCheck(i)) << i;
  parent.notes.clear();
  EXPECT_TRUE(list.SetCheck(1));
  EXPECT_TRUE(list.GetCheck(1));
  ASSERT_EQ(parent.Codes(), (std::vector<UINT>{LVN_ITEMCHANGING, LVN_ITEMCHANGED}));
  EXPECT_EQ(parent.notes[1].oldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
  EXPECT_EQ(parent.notes[1].newState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
  // The box is at the left of the first column.
  LVHITTESTINFO hit{};
  CRect rect;
  list.GetItemRect(2, rect, LVIR_BOUNDS);
  hit.pt = POINT{rect.left + 5, (rect.top + rect.bottom) / 2};
  EXPECT_EQ(list.HitTest(&hit), 2);
  EXPECT_EQ(hit.flags, LVHT_ONITEMSTATEICON);
  ClickItem(2, 5);
  EXPECT_TRUE(list.GetCheck(2));
  EXPECT_FALSE(list.GetItemState(2, LVIS_SELECTED)) << "the box does not select";
  ClickItem(2, 5);
  EXPECT_FALSE(list.GetCheck(2));
  const int added = list.InsertItem(4, "Tay");
  EXPECT_EQ(list.GetItemState(added, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1))
      << "new items show an unchecked box";
}

TEST_F(ListControl, LabelEditEndsWithTheNewText) {
  CListCtrl& list = parent.list;
  for (const auto& [key, answer, expected] :
       {std::tuple<WPARAM, LRESULT, const char*>{VK_RETURN, TRUE, "Tamar"},
        std::tuple<WPARAM, LRESULT, const char*>{VK_RETURN, FALSE, "Tamar"},
        std::tuple<WPARAM, LRESULT, const char*>{VK_ESCAPE, TRUE, "Tamar"}}) {
    list.SetItemText(1, 0, "Tamar");
    parent.endEditAnswer = answer;
    parent.notes.clear();
    CEdit* edit = list.EditLabel(1);
    ASSERT_NE(edit, nullptr);
    HWND editWindow = edit->m_hWnd;
    ::SetWindowText(editWindow, "Tees");
    ::SendMessage(editWindow, WM_KEYDOWN, key, 0);
    EXPECT_EQ(list.GetEditControl(), nullptr);
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT}));
    const ListNote& end = parent.notes.back();
    EXPECT_EQ(end.item, 1);
    if (key == VK_ESCAPE) {
      EXPECT_FALSE(end.text.has_value()) << "a cancelled edit carries no text";
      EXPECT_EQ(list.GetItemText(1, 0), CString(expected));
    } else {
      ASSERT_TRUE(end.text.has_value());
      EXPECT_EQ(*end.text, "Tees");
      EXPECT_EQ(list.GetItemText(1, 0), CString(answer ? "Tees" : expected));
    }
  }
}

TEST_F(ListControl, ColumnsCanBeInsertedBetweenAndDeleted) {
  CListCtrl& list = parent.list;
  EXPECT_EQ(list.InsertColumn(1, "Mouth", LVCFMT_LEFT, 50), 1);
  EXPECT_EQ(list.GetItemText(0, 2), CString("354")) << "later columns move right";
  EXPECT_EQ(list.GetItemText(0, 1), CString());
  list.SetItemText(0, 1, "Bristol Channel");
  LVCOLUMN column{};
  char text[32] = {};
  column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
  column.pszText = text;
  column.cchTextMax = sizeof text;
  ASSERT_TRUE(list.GetColumn(2, &column));
  EXPECT_STREQ(text, "Length");
  EXPECT_EQ(column.fmt, LVCFMT_RIGHT);
  EXPECT_TRUE(list.DeleteColumn(1));
  EXPECT_EQ(list.GetItemText(0, 1), CString("354"));
  EXPECT_FALSE(list.DeleteColumn(5));
}

TEST_F(ListControl, DeletingItemsKeepsTheRestInOrder) {
  CListCtrl& list = parent.list;
  EXPECT_TRUE(list.DeleteItem(1));
  EXPECT_EQ(Column(0), (std::vector<CString>{"Severn", "Trent", "Wye"}));
  EXPECT_FALSE(list.DeleteItem(9));
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

// ----- tab control ---------------------------------------------------------------

class TabControl : public ListControl {};

TEST_F(TabControl, AClickOnATabAsksThenTellsTheParent) {
  CTabCtrl& tab = parent.tab;
  ASSERT_EQ(tab.GetClassName(), CString("SysTabControl32"));
  EXPECT_EQ(tab.InsertItem(0, "Mesh"), 0);
  EXPECT_EQ(tab.InsertItem(1, "Scatter"), 1);
  EXPECT_EQ(tab.InsertItem(5, "Map"), 2) << "past the end appends";
  EXPECT_EQ(tab.GetItemCount(), 3);
  EXPECT_EQ(tab.GetCurSel(), 0) << "the first tab is current";
  parent.notes.clear();
  EXPECT_EQ(tab.SetCurSel(2), 0);
  EXPECT_TRUE(parent.notes.empty()) << "the program's change is silent";
  auto* bar = kyr::afx::detail::WidgetOf(tab.m_hWnd)->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  auto click = [&](int index) {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    kyr::afx::testing::PumpAll();
  };
  click(1);
  ASSERT_EQ(parent.Codes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  EXPECT_EQ(parent.notes[0].item, 2) << "asked while the old tab is current";
  EXPECT_EQ(parent.notes[1].item, 1);
  EXPECT_EQ(tab.GetCurSel(), 1);
  parent.changingAnswer = TRUE;
  parent.notes.clear();
  click(0);
  EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TCN_SELCHANGING}));
  EXPECT_EQ(tab.GetCurSel(), 1) << "the refusal keeps the tab";
  parent.changingAnswer = 0;
  TCITEM item{};
  char text[16] = {};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  ASSERT_TRUE(tab.GetItem(2, &item));
  EXPECT_STREQ(text, "Map");
  EXPECT_TRUE(tab.DeleteItem(0));
  EXPECT_EQ(tab.GetItemCount(), 2);
}

TEST_F(TabControl, AdjustRectGoesBetweenTheWindowAndTheDisplayArea) {
  CTabCtrl& tab = parent.tab;
  tab.InsertItem(0, "One");
  CRect window;
  tab.GetClientRect(window);
  CRect display = window;
  tab.AdjustRect(FALSE, display);
  EXPECT_GT(display.top, window.top) << "the tabs are above the display area";
  EXPECT_LT(display.Width(), window.Width());
  CRect back = display;
  tab.AdjustRect(TRUE, back);
  EXPECT_EQ(back, window);
}

// ----- header control ------------------------------------------------------------

TEST_F(TabControl, HeaderKeepsCaptionsWidthsAndFormatsAndTellsClicks) {
  CHeaderCtrl header;
  ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 200, 20), &parent,
                            IDC_CTL_TAB + 1));
  EXPECT_EQ(header.GetClassName(), CString("SysHeader32"));
  const struct {
    const char* text;
    int width;
    int format;
  } columns[] = {{"Name", 80, HDF_LEFT}, {"Depth", 50, HDF_RIGHT}};
  for (int i = 0; i < 2; ++i) {
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
    item.pszText = const_cast<LPSTR>(columns[i].text);
    item.cxy = columns[i].width;
    item.fmt = columns[i].format | HDF_STRING;
    item.lParam = 10 + i;
    EXPECT_EQ(header.InsertItem(i, &item), i);
  }
  EXPECT_EQ(header.GetItemCount(), 2);
  for (int i = 0; i < 2; ++i) {
    char text[16] = {};
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(header.GetItem(i, &item));
    EXPECT_STREQ(text, columns[i].text);
    EXPECT_EQ(item.cxy, columns[i].width);
    EXPECT_EQ(item.fmt & 3, columns[i].format);
    EXPECT_EQ(item.lParam, 10 + i);
  }
  CRect second;
  ASSERT_TRUE(header.GetItemRect(1, second));
  EXPECT_EQ(second.left, 80);
  EXPECT_EQ(second.Width(), 50);
  auto* view = qobject_cast<QHeaderView*>(kyr::afx::detail::WidgetOf(header.m_hWnd));
  ASSERT_NE(view, nullptr);
  parent.notes.clear();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
  kyr::afx::testing::PumpAll();
  EXPECT_EQ(parent.Codes(), (std::vector<UINT>{HDN_ITEMCLICK}));
  EXPECT_TRUE(header.DeleteItem(0));
  EXPECT_EQ(header.GetItemCount(), 1);
  header.DestroyWindow();
}

}  // namespace
