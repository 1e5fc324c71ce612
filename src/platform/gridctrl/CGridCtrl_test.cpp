#include "platform/gridctrl/CGridCtrl.h"

#include "platform/afx/CDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gridctrl/CInPlaceEdit.h"
#include "platform/win/Clipboard.h"

#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// The test dialogs compiled from tests/data/gridctrl/grid.krc.
#include "platform/gridctrl/TestGridIds.h"

namespace {

using uvo::CCellID;
using uvo::CCellRange;
using uvo::CGridCtrl;

void Pump() {
  for (int round = 0; round < 20; ++round) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    MSG probe;
    bool any = false;
    while (PeekMessage(&probe, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD)) {
      if (probe.message == WM_QUIT) return;
      AfxPumpMessage();
      any = true;
    }
    if (!any) break;
  }
  AfxFlushDestroyedWindows();
}

struct Note {
  UINT code = 0;
  int row = -1;
  int col = -1;
  std::string text;  // the grid's text of the cell when the note came
};

// Text of a cell of the virtual data: data row r, column c.
std::string VirtualText(int row, int col) {
  if (col == 0) return std::to_string(row);
  if (col == 1) return std::to_string((static_cast<long long>(row) * 7919) % 1000);
  return "r" + std::to_string(row) + "c" + std::to_string(col);
}

// A grid that records its hooks.
class RecordingGrid : public CGridCtrl {
 public:
  std::vector<std::pair<CCellID, CPoint>> rightClicks;
  std::vector<CCellID> filled;

 protected:
  void OnRClickCell(int row, int col, CPoint point) override {
    rightClicks.emplace_back(CCellID(row, col), point);
  }
  void OnCellFilled(int row, int col) override { filled.emplace_back(row, col); }
};

// The dialog with the grid; it records the grid's notifications and, in the
// virtual mode, answers the display requests from computed data plus the
// texts written back.
class GridHost : public CDialog {
 public:
  GridHost() : CDialog(IDD_GRID_HOST) {}

  RecordingGrid grid;
  std::vector<Note> notes;
  LRESULT beginEditAnswer = 0;
  LRESULT endEditAnswer = 0;
  std::map<std::pair<int, int>, std::string> written;  // virtual mode edits
  long long displayRequests = 0;

  std::vector<UINT> Codes(bool cellNotesOnly = true) const {
    std::vector<UINT> codes;
    for (const Note& n : notes) {
      if (cellNotesOnly && (n.code == uvo::GVN_SELCHANGING || n.code == uvo::GVN_SELCHANGED ||
                            n.code == NM_CLICK || n.code == NM_DBLCLK)) {
        continue;
      }
      codes.push_back(n.code);
    }
    return codes;
  }

 protected:
  BOOL OnInitDialog() override {
    grid.SubclassDlgItem(IDC_GRID, this);
    return CDialog::OnInitDialog();
  }

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->idFrom != IDC_GRID) return CDialog::OnNotify(wParam, lParam, pResult);
    if (hdr->code == uvo::GVN_GETDISPINFO) {
      ++displayRequests;
      auto* info = reinterpret_cast<uvo::GV_DISPINFO*>(lParam);
      const auto it = written.find({info->item.row, info->item.col});
      info->item.strText =
          it != written.end() ? it->second : VirtualText(info->item.row, info->item.col);
      *pResult = 0;
      return TRUE;
    }
    if (hdr->code == uvo::GVN_SETDISPINFO) {
      auto* info = reinterpret_cast<uvo::GV_DISPINFO*>(lParam);
      written[{info->item.row, info->item.col}] = info->item.strText;
      notes.push_back({hdr->code, info->item.row, info->item.col, info->item.strText});
      *pResult = 0;
      return TRUE;
    }
    auto* nm = reinterpret_cast<uvo::NM_GRIDVIEW*>(lParam);
    notes.push_back(
        {hdr->code, nm->iRow, nm->iColumn, std::string(grid.GetItemText(nm->iRow, nm->iColumn))});
    *pResult = hdr->code == uvo::GVN_ENDLABELEDIT     ? endEditAnswer
               : hdr->code == uvo::GVN_BEGINLABELEDIT ? beginEditAnswer
                                                      : 0;
    return TRUE;
  }
};

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureApplication();
    kyr::afx::testing::EnsureWindowBackend();
    ASSERT_TRUE(host.Create(IDD_GRID_HOST));
    host.ShowWindow(SW_SHOW);
    ASSERT_NE(host.grid.m_hWnd, nullptr);
    ASSERT_EQ(host.grid.GetClassName(), CString(uvo::kGridCtrlClassName));
    Pump();
  }
  void TearDown() override {
    host.DestroyWindow();
    Pump();
    EXPECT_EQ(kyr::afx::ModalDriver::OpenWindowCount(), 0);
  }

  // rows x cols with one fixed row and column; cell (r, c) holds "r,c".
  void Fill(int rows, int cols) {
    CGridCtrl& grid = host.grid;
    grid.SetRowCount(rows);
    grid.SetColumnCount(cols);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) grid.SetItemText(r, c, Text(r, c).c_str());
    }
    grid.SetModified(FALSE);
    host.notes.clear();
  }
  static std::string Text(int r, int c) { return std::to_string(r) + "," + std::to_string(c); }

  QWidget* GridWidget() { return kyr::afx::ClientWidget(host.grid.m_hWnd); }

  void Click(int row, int col, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    CRect rect;
    ASSERT_TRUE(host.grid.GetCellRect(row, col, &rect)) << row << "," << col;
    // The part of the cell left of the scroll bar.
    CRect client;
    host.grid.GetClientRect(&client);
    rect.right = std::min(rect.right, static_cast<LONG>(client.right - 20));
    rect.bottom = std::min(rect.bottom, static_cast<LONG>(client.bottom - 20));
    ASSERT_LT(rect.left, rect.right);
    ASSERT_LT(rect.top, rect.bottom);
    QTest::mouseClick(GridWidget(), Qt::LeftButton, modifiers,
                      QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    Pump();
  }

  CWnd* Editor(int row, int col) {
    uvo::CGridCellBase* cell = host.grid.GetCell(row, col);
    return cell ? cell->GetEditWnd() : nullptr;
  }

  std::string ClipboardText() {
    std::string text;
    if (!::OpenClipboard(nullptr)) return text;
    if (HANDLE memory = ::GetClipboardData(CF_TEXT)) {
      if (const auto* bytes = static_cast<const char*>(::GlobalLock(memory))) text = bytes;
      ::GlobalUnlock(memory);
    }
    ::CloseClipboard();
    return text;
  }

  GridHost host;
};

// ---- Editing ----

TEST_F(GridTest, AnEditEndsWithTheNotificationCarryingTheNewText) {
  Fill(5, 4);
  CGridCtrl& grid = host.grid;
  // How the edit ends, whether the owner accepts, and what the cell holds then.
  struct Case {
    const char* name;
    UINT endChar;
    LRESULT answer;
    bool stored;
    bool notified;
  };
  const Case cases[] = {{"enter", VK_RETURN, 0, true, true},
                        {"enter, owner refuses", VK_RETURN, -1, false, true},
                        {"escape", VK_ESCAPE, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.SetItemText(2, 1, "old");
    grid.SetModified(FALSE);
    grid.SetFocusCell(2, 1);
    host.notes.clear();
    host.endEditAnswer = c.answer;
    grid.SendMessage(WM_KEYDOWN, VK_F2, 0);
    CWnd* editor = Editor(2, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(grid.IsItemEditing(2, 1));
    CString shown;
    editor->GetWindowText(shown);
    EXPECT_EQ(shown, CString("old"));
    ::SetWindowText(editor->m_hWnd, "new text");
    ::SendMessage(editor->m_hWnd, WM_CHAR, c.endChar, 0);
    Pump();
    EXPECT_EQ(Editor(2, 1), nullptr);
    EXPECT_FALSE(grid.IsItemEditing(2, 1));
    std::vector<UINT> expected{uvo::GVN_BEGINLABELEDIT};
    if (c.notified) expected.push_back(uvo::GVN_ENDLABELEDIT);
    ASSERT_EQ(host.Codes(), expected);
    if (c.notified) {
      EXPECT_EQ(host.notes.back().row, 2);
      EXPECT_EQ(host.notes.back().col, 1);
      EXPECT_EQ(host.notes.back().text, "new text") << "the owner sees the new text";
    }
    EXPECT_EQ(grid.GetItemText(2, 1), CString(c.stored ? "new text" : "old"));
    EXPECT_EQ(grid.GetModified(2, 1), c.stored ? TRUE : FALSE);
    grid.SetModified(FALSE);
  }
  host.endEditAnswer = 0;
}

TEST_F(GridTest, TypingStartsAnEditAndTabCarriesOnInTheNextCell) {
  Fill(5, 4);
  CGridCtrl& grid = host.grid;
  grid.SetFocusCell(1, 1);
  grid.SendMessage(WM_CHAR, 'q', 0);
  CWnd* editor = Editor(1, 1);
  ASSERT_NE(editor, nullptr);
  CString shown;
  editor->GetWindowText(shown);
  EXPECT_EQ(shown, CString("q")) << "a typed character replaces the text";
  ::SendMessage(editor->m_hWnd, WM_CHAR, VK_TAB, 0);
  Pump();
  EXPECT_EQ(grid.GetItemText(1, 1), CString("q"));
  EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 2));
  CWnd* next = Editor(1, 2);
  ASSERT_NE(next, nullptr) << "Tab opens the editor of the next cell";
  ::SendMessage(next->m_hWnd, WM_CHAR, VK_ESCAPE, 0);
  Pump();
  EXPECT_EQ(grid.GetItemText(1, 2), CString(Text(1, 2)));
  EXPECT_EQ(Editor(1, 2), nullptr);
}

TEST_F(GridTest, SyntheticKeysEditTheCellThroughTheEditor) {
  Fill(4, 3);
  CGridCtrl& grid = host.grid;
  grid.SetFocusCell(2, 2);
  grid.SendMessage(WM_KEYDOWN, VK_F2, 0);
  CWnd* editor = Editor(2, 2);
  ASSERT_NE(editor, nullptr);
  QWidget* field = kyr::afx::ClientWidget(editor->m_hWnd);
  ASSERT_NE(field, nullptr);
  field->setFocus();
  QTest::keyClick(field, Qt::Key_End);
  QTest::keyClicks(field, "+9");
  QTest::keyClick(field, Qt::Key_Return);
  Pump();
  EXPECT_EQ(grid.GetItemText(2, 2), CString(Text(2, 2) + "+9"));
  EXPECT_EQ(host.Codes(), (std::vector<UINT>{uvo::GVN_BEGINLABELEDIT, uvo::GVN_ENDLABELEDIT}));
  EXPECT_EQ(Editor(2, 2), nullptr);
}

TEST_F(GridTest, CellsThatCannotBeEditedOpenNoEditor) {
  Fill(4, 3);
  CGridCtrl& grid = host.grid;
  grid.SetItemState(1, 1, uvo::GVIS_READONLY);
  grid.SetItemState(2, 1, uvo::GVIS_DISABLED);
  struct Case {
    const char* name;
    int row;
    int col;
  };
  for (const Case& c : {Case{"read-only", 1, 1}, Case{"disabled", 2, 1}, Case{"fixed", 0, 1}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(grid.EditCell(c.row, c.col, VK_F2));
    EXPECT_EQ(Editor(c.row, c.col), nullptr);
  }
  host.beginEditAnswer = -1;
  EXPECT_FALSE(grid.EditCell(3, 2, VK_F2)) << "the owner may refuse the edit";
  EXPECT_EQ(Editor(3, 2), nullptr);
  host.beginEditAnswer = 0;
  grid.SetEditable(FALSE);
  EXPECT_FALSE(grid.EditCell(3, 2, VK_F2));
  grid.SetEditable(TRUE);
  EXPECT_TRUE(grid.EditCell(3, 2, VK_F2));
  grid.EndEditing();
  EXPECT_EQ(Editor(3, 2), nullptr);
}

// ---- Clipboard ----

TEST_F(GridTest, ACopiedBlockPastedElsewhereGivesTheSameCells) {
  Fill(12, 10);
  CGridCtrl& grid = host.grid;
  grid.SetSelectedRange(2, 1, 4, 4);  // 3 rows x 4 columns
  grid.OnEditCopy();
  std::string expected;
  for (int r = 2; r <= 4; ++r) {
    for (int c = 1; c <= 4; ++c) expected += Text(r, c) + (c < 4 ? "\t" : "");
    if (r < 4) expected += "\r\n";
  }
  EXPECT_EQ(ClipboardText(), expected) << "tabs between cells, CR LF between rows, none after";

  grid.SetSelectedRange(7, 5, 7, 5);
  host.notes.clear();
  grid.OnEditPaste();
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(grid.GetItemText(7 + r, 5 + c), grid.GetItemText(2 + r, 1 + c)) << r << "," << c;
      EXPECT_TRUE(grid.GetModified(7 + r, 5 + c));
    }
  }
  EXPECT_EQ(grid.GetItemText(10, 5), CString(Text(10, 5))) << "below the block nothing changed";
  EXPECT_EQ(grid.GetItemText(7, 9), CString(Text(7, 9))) << "right of the block nothing changed";
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(7, 5, 9, 8)) << "the pasted block is selected";
  EXPECT_EQ(host.Codes(), std::vector<UINT>(12, uvo::GVN_ENDLABELEDIT));
}

TEST_F(GridTest, APasteLargerThanTheGridIsCutAtItsEdge) {
  Fill(6, 5);
  CGridCtrl& grid = host.grid;
  std::string text;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c)
      text += "p" + std::to_string(r) + std::to_string(c) + (c < 3 ? "\t" : "");
    text += "\r\n";
  }
  grid.SetItemState(5, 4, uvo::GVIS_READONLY);
  const int written = grid.PasteTextToGrid(CCellID(4, 3), text);
  EXPECT_EQ(written, 3) << "2 x 2 cells inside the grid, one of them read-only";
  EXPECT_EQ(grid.GetRowCount(), 6);
  EXPECT_EQ(grid.GetColumnCount(), 5);
  EXPECT_EQ(grid.GetItemText(4, 3), CString("p00"));
  EXPECT_EQ(grid.GetItemText(4, 4), CString("p01"));
  EXPECT_EQ(grid.GetItemText(5, 3), CString("p10"));
  EXPECT_EQ(grid.GetItemText(5, 4), CString(Text(5, 4))) << "read-only cells keep their text";
  EXPECT_EQ(grid.GetItemText(3, 3), CString(Text(3, 3)));

  // Through the clipboard, from the selection's corner.
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<char*>(::GlobalLock(memory)));
  ::GlobalUnlock(memory);
  ::SetClipboardData(CF_TEXT, memory);
  ::CloseClipboard();
  grid.SetSelectedRange(5, 2, 5, 2);
  grid.OnEditPaste();
  EXPECT_EQ(grid.GetItemText(5, 2), CString("p00"));
  EXPECT_EQ(grid.GetItemText(5, 3), CString("p01"));
  EXPECT_EQ(grid.GetItemText(4, 2), CString(Text(4, 2)));
  EXPECT_EQ(grid.GetRowCount(), 6);
}

TEST_F(GridTest, CopyLeavesOutHiddenRowsAndColumnsAndCutClearsEditableCells) {
  Fill(6, 5);
  CGridCtrl& grid = host.grid;
  grid.SetRowHeight(2, 0);
  grid.SetColumnWidth(3, 0);
  grid.SetItemState(3, 4, uvo::GVIS_READONLY);
  grid.SetSelectedRange(1, 2, 3, 4);
  const std::string expected =
      Text(1, 2) + "\t" + Text(1, 4) + "\r\n" + Text(3, 2) + "\t" + Text(3, 4);
  EXPECT_EQ(grid.CopyTextFromGrid(), expected);
  grid.OnEditCut();
  EXPECT_EQ(ClipboardText(), expected);
  EXPECT_EQ(grid.GetItemText(1, 2), CString(""));
  EXPECT_EQ(grid.GetItemText(2, 3), CString("")) << "hidden cells of the block are cut as well";
  EXPECT_EQ(grid.GetItemText(3, 4), CString(Text(3, 4))) << "read-only";
  EXPECT_EQ(grid.GetItemText(4, 2), CString(Text(4, 2)));
}

// ---- Sorting ----

int CompareNumbers(LPARAM a, LPARAM b, LPARAM data) {
  ++*reinterpret_cast<int*>(data);
  return CGridCtrl::pfnCellNumericCompare(a, b, 0);
}

TEST_F(GridTest, SortingByAColumnIsStableAndUsesTheCallback) {
  CGridCtrl& grid = host.grid;
  const std::vector<int> keys{3, 1, 2, 1, 3, 10};
  grid.SetColumnCount(3);
  grid.SetRowCount(static_cast<int>(keys.size()) + 1);
  grid.SetFixedRowCount(1);
  grid.SetItemText(0, 1, "key");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    grid.SetItemText(static_cast<int>(i) + 1, 1, std::to_string(keys[i]).c_str());
    grid.SetItemText(static_cast<int>(i) + 1, 2, std::to_string(i).c_str());
  }
  for (const BOOL ascending : {TRUE, FALSE}) {
    SCOPED_TRACE(ascending ? "ascending" : "descending");
    // Expected: the original indices ordered by key, equal keys in their
    // previous order (the grid as it is before this sort).
    std::vector<std::pair<int, int>> before;
    for (int r = 1; r < grid.GetRowCount(); ++r)
      before.emplace_back(std::atoi(grid.GetItemText(r, 1)), std::atoi(grid.GetItemText(r, 2)));
    std::vector<std::pair<int, int>> expected = before;
    std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
      return ascending ? a.first < b.first : a.first > b.first;
    });
    int calls = 0;
    ASSERT_TRUE(grid.SortItems(&CompareNumbers, 1, ascending, reinterpret_cast<LPARAM>(&calls)));
    EXPECT_GT(calls, 0);
    EXPECT_EQ(grid.GetSortColumn(), 1);
    EXPECT_EQ(grid.GetSortAscending(), ascending);
    EXPECT_EQ(grid.GetItemText(0, 1), CString("key")) << "fixed rows stay";
    for (int r = 1; r < grid.GetRowCount(); ++r) {
      EXPECT_EQ(std::atoi(grid.GetItemText(r, 1)), expected[r - 1].first) << r;
      EXPECT_EQ(std::atoi(grid.GetItemText(r, 2)), expected[r - 1].second) << r;
    }
  }
  // By text "10" comes before "2"; by number it does not.
  grid.SortTextItems(1, TRUE);
  EXPECT_EQ(grid.GetItemText(3, 1), CString("10"));
}

TEST_F(GridTest, AClickOnAColumnCaptionSortsWhenHeaderSortIsOn) {
  Fill(5, 3);
  CGridCtrl& grid = host.grid;
  grid.SetItemText(1, 2, "d");
  grid.SetItemText(2, 2, "b");
  grid.SetItemText(3, 2, "c");
  grid.SetItemText(4, 2, "a");
  grid.SetHeaderSort(TRUE);
  Click(0, 2);
  EXPECT_EQ(grid.GetItemText(1, 2), CString("a"));
  EXPECT_EQ(grid.GetItemText(4, 2), CString("d"));
  Click(0, 2);
  EXPECT_EQ(grid.GetItemText(1, 2), CString("d")) << "a second click reverses";
  grid.SetHeaderSort(FALSE);
  Click(0, 2);
  EXPECT_EQ(grid.GetItemText(1, 2), CString("d"));
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 2, 4, 2)) << "without sorting it selects";
}

// ---- Selection ----

TEST_F(GridTest, ShiftAndCtrlClicksExtendAndAddToTheSelection) {
  Fill(8, 6);
  CGridCtrl& grid = host.grid;
  Click(2, 1);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 1));
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(2, 1, 2, 1));
  Click(4, 3, Qt::ShiftModifier);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(4, 3));
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(2, 1, 4, 3));
  EXPECT_EQ(grid.GetSelectedCount(), 9);
  Click(3, 2, Qt::ShiftModifier);
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(2, 1, 3, 2))
      << "Shift re-extends from the anchor";

  Click(6, 5, Qt::ControlModifier);
  EXPECT_EQ(grid.GetSelectedCount(), 5) << "Ctrl adds a block and keeps the old one";
  EXPECT_TRUE(grid.IsCellSelected(2, 1));
  EXPECT_TRUE(grid.IsCellSelected(6, 5));
  EXPECT_FALSE(grid.IsCellSelected(5, 4));
  Click(7, 4, Qt::ShiftModifier);
  EXPECT_TRUE(grid.IsCellSelected(2, 1)) << "Shift after Ctrl extends only the new block";
  EXPECT_TRUE(grid.IsCellSelected(7, 4));
  EXPECT_TRUE(grid.IsCellSelected(6, 5));
  EXPECT_EQ(grid.GetSelectedCount(), 4 + 4);
  EXPECT_EQ(grid.GetNextItem(CCellID(), uvo::GVNI_ALL | uvo::GVNI_SELECTED), CCellID(2, 1));
  EXPECT_EQ(grid.GetNextItem(CCellID(3, 2), uvo::GVNI_ALL | uvo::GVNI_SELECTED), CCellID(6, 4));
  EXPECT_EQ(grid.GetNextItem(CCellID(2, 1), uvo::GVNI_BELOW | uvo::GVNI_SELECTED), CCellID(3, 1));

  Click(5, 2);
  EXPECT_EQ(grid.GetSelectedCount(), 1) << "a plain click starts again";
}

TEST_F(GridTest, ClicksOnFixedCellsSelectRowsColumnsAndAll) {
  Fill(6, 5);
  CGridCtrl& grid = host.grid;
  Click(3, 0);
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(3, 1, 3, 4));
  Click(5, 0, Qt::ShiftModifier);
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(3, 1, 5, 4));
  Click(0, 2);
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 2, 5, 2));
  Click(0, 4, Qt::ControlModifier);
  EXPECT_EQ(grid.GetSelectedCount(), 10);
  EXPECT_FALSE(grid.IsCellSelected(1, 3));
  Click(0, 0);
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 1, 5, 4));
  host.notes.clear();
  grid.ResetSelectedRange();
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  EXPECT_EQ(host.Codes(false), (std::vector<UINT>{uvo::GVN_SELCHANGING, uvo::GVN_SELCHANGED}));
}

TEST_F(GridTest, ASecondClickOnTheFocusCellEditsIt) {
  Fill(4, 3);
  Click(2, 2);
  EXPECT_EQ(Editor(2, 2), nullptr) << "the first click only focuses";
  Click(2, 2);
  CWnd* editor = Editor(2, 2);
  ASSERT_NE(editor, nullptr);
  Click(1, 1);  // clicking elsewhere commits
  EXPECT_EQ(Editor(2, 2), nullptr);
  EXPECT_EQ(host.grid.GetFocusCell(), CCellID(1, 1));
}

TEST_F(GridTest, ArrowKeysMoveTheFocusOverHiddenRowsAndStayInside) {
  Fill(6, 4);
  CGridCtrl& grid = host.grid;
  grid.SetRowHeight(3, 0);
  grid.SetFocusCell(2, 1);
  const struct {
    UINT key;
    CCellID expected;
  } steps[] = {{VK_DOWN, {4, 1}}, {VK_UP, {2, 1}},  {VK_UP, {1, 1}},    {VK_UP, {1, 1}},
               {VK_LEFT, {1, 1}}, {VK_END, {1, 3}}, {VK_RIGHT, {1, 3}}, {VK_TAB, {2, 1}},
               {VK_HOME, {2, 1}}, {VK_NEXT, {5, 1}}};
  for (const auto& step : steps) {
    grid.SendMessage(WM_KEYDOWN, step.key, 0);
    EXPECT_EQ(grid.GetFocusCell(), step.expected) << "key " << step.key;
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(step.expected.row, step.expected.col,
                                                      step.expected.row, step.expected.col));
  }
}

TEST_F(GridTest, ShiftWithTheArrowKeysExtendsTheSelection) {
  Fill(8, 6);
  CGridCtrl& grid = host.grid;
  Click(2, 2);
  QWidget* w = GridWidget();
  QTest::keyClick(w, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier);
  Pump();
  EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 3));
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(2, 2, 3, 3));
  QTest::keyClick(w, Qt::Key_Up);
  Pump();
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(2, 3, 2, 3));
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  Pump();
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 1, 7, 5)) << "Ctrl+A selects all cells";
}

TEST_F(GridTest, RightClicksReachTheHookAfterTheGridsOwnHandling) {
  Fill(5, 4);
  RecordingGrid& grid = host.grid;
  grid.SetSelectedRange(1, 1, 2, 2);
  grid.SetFocusCell(1, 1);
  struct Case {
    const char* name;
    CPoint at;
    CCellID cell;
    CCellID focusAfter;
  };
  CRect inside;
  CRect outside;
  ASSERT_TRUE(grid.GetCellRect(2, 2, &inside));
  ASSERT_TRUE(grid.GetCellRect(3, 3, &outside));
  CRect client;
  grid.GetClientRect(&client);
  const Case cases[] = {
      {"inside the selection", inside.CenterPoint(), {2, 2}, {1, 1}},
      {"another cell", outside.CenterPoint(), {3, 3}, {3, 3}},
      {"below the cells", CPoint(5, static_cast<int>(grid.GetVirtualHeight()) + 5), {}, {3, 3}},
  };
  ASSERT_LT(grid.GetVirtualHeight() + 5, client.bottom);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.rightClicks.clear();
    QTest::mouseClick(GridWidget(), Qt::RightButton, Qt::NoModifier, QPoint(c.at.x, c.at.y));
    Pump();
    ASSERT_EQ(grid.rightClicks.size(), 1u);
    EXPECT_EQ(grid.rightClicks[0].first, c.cell);
    EXPECT_EQ(grid.rightClicks[0].second.x, c.at.x);
    EXPECT_EQ(grid.GetFocusCell(), c.focusAfter) << "a click in the selection keeps it";
  }
}

TEST_F(GridTest, NothingIsSentOnceTheGridWindowIsGone) {
  Fill(3, 3);
  CGridCtrl& grid = host.grid;
  EXPECT_EQ(grid.SendMessageToParent(1, 1, NM_CLICK), 0);
  ASSERT_EQ(host.Codes(false), std::vector<UINT>{NM_CLICK});
  grid.DestroyWindow();
  Pump();
  host.notes.clear();
  EXPECT_EQ(grid.SendMessageToParent(1, 1, NM_CLICK), 0);
  grid.SetItemText(1, 1, "after");
  EXPECT_EQ(grid.GetItemText(1, 1), CString("after")) << "the cells outlive the window";
  EXPECT_TRUE(host.notes.empty());
}

// ---- Geometry and scrolling ----

TEST_F(GridTest, WidthsHeightsAndCountsAnswerForInvalidPositions) {
  Fill(5, 4);
  CGridCtrl& grid = host.grid;
  ASSERT_TRUE(grid.SetColumnWidth(2, 55));
  ASSERT_TRUE(grid.SetRowHeight(3, 31));
  CRect rect;
  ASSERT_TRUE(grid.GetCellRect(3, 2, &rect));
  EXPECT_EQ(rect.Width(), 55);
  EXPECT_EQ(rect.Height(), 31);
  EXPECT_EQ(rect.left, grid.GetColumnWidth(0) + grid.GetColumnWidth(1));
  EXPECT_EQ(rect.top, grid.GetRowHeight(0) + grid.GetRowHeight(1) + grid.GetRowHeight(2));
  EXPECT_EQ(grid.GetCellFromPt(CPoint(rect.left + 1, rect.top + 1)), CCellID(3, 2));
  EXPECT_EQ(grid.GetCellFromPt(CPoint(rect.right - 1, rect.bottom - 1)), CCellID(3, 2));
  EXPECT_FALSE(grid.GetCellFromPt(CPoint(-1, 5)).IsValid());
  for (const auto& [row, col] :
       {std::pair{-1, 0}, std::pair{5, 0}, std::pair{0, 4}, std::pair{0, -1}}) {
    EXPECT_EQ(grid.GetCell(row, col), nullptr);
    EXPECT_EQ(grid.GetCellValue(row, col), 0);
    EXPECT_EQ(grid.GetItemState(row, col), 0u);
    EXPECT_EQ(grid.GetItemFormat(row, col), 0u);
    EXPECT_EQ(grid.GetItemBkColour(row, col), 0u);
    EXPECT_FALSE(grid.SetItemText(row, col, "x"));
    EXPECT_FALSE(grid.GetCellRect(row, col, &rect));
  }
  EXPECT_EQ(grid.GetColumnWidth(4), -1);
  EXPECT_EQ(grid.GetRowHeight(-1), -1);
  EXPECT_FALSE(grid.SetColumnWidth(1, -3));

  grid.SetItemData(2, 2, 77);
  EXPECT_EQ(grid.GetCellValue(2, 2), 77) << "the plain cell's value is its data word";

  grid.SetFocusCell(2, 2);
  grid.SetSelectedRange(1, 1, 2, 2);
  ASSERT_TRUE(grid.DeleteAllItems());
  EXPECT_EQ(grid.GetRowCount(), 0);
  EXPECT_EQ(grid.GetColumnCount(), 0);
  EXPECT_EQ(grid.GetFixedRowCount(), 0);
  EXPECT_EQ(grid.GetFixedColumnCount(), 0);
  EXPECT_FALSE(grid.GetFocusCell().IsValid());
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  EXPECT_TRUE(grid.GetModified());
  EXPECT_EQ(grid.GetColumnWidth(0), -1);
}

TEST_F(GridTest, TheTableOperationsWorkOnCellsCountsAndColumns) {
  CGridCtrl& grid = host.grid;
  grid.SetColumnTotal(4);
  grid.SetRowTotal(6);
  grid.SetFixedCounts(1, 1);
  EXPECT_EQ(grid.GetRowCount(), 6);
  EXPECT_EQ(grid.GetColumnCount(), 4);
  EXPECT_EQ(grid.GetFixedRowCount(), 1);
  EXPECT_EQ(grid.GetFixedColumnCount(), 1);

  EXPECT_TRUE(grid.SetCellText(2, 3, "value"));
  EXPECT_FALSE(grid.SetCellText(6, 0, "none"));
  EXPECT_EQ(grid.GetCellText(2, 3), "value");
  EXPECT_EQ(grid.GetCellString(2, 3), CString("value"));
  EXPECT_EQ(grid.GetCellText(9, 9), "");
  EXPECT_TRUE(grid.SetCellValue(2, 3, 42));
  EXPECT_EQ(grid.GetCellValue(2, 3), 42);
  EXPECT_FALSE(grid.SetCellValue(-1, 3, 42));

  EXPECT_TRUE(grid.SetCellReadOnly(3, 1, true));
  EXPECT_TRUE(grid.SetCellInactive(4, 1, true));
  EXPECT_EQ(grid.GetItemState(3, 1) & uvo::GVIS_READONLY, uvo::GVIS_READONLY);
  EXPECT_EQ(grid.GetItemState(4, 1) & uvo::GVIS_DISABLED, uvo::GVIS_DISABLED);
  EXPECT_FALSE(grid.IsCellEditable(3, 1));
  EXPECT_FALSE(grid.IsCellEditable(4, 1));
  EXPECT_TRUE(grid.SetCellReadOnly(3, 1, false));
  EXPECT_TRUE(grid.IsCellEditable(3, 1));

  grid.SetSelectedRange(1, 1, 2, 3, TRUE, FALSE);
  EXPECT_EQ(grid.GetSelection(), CCellRange(1, 1, 2, 3));
  grid.SetSelectedRange(-1, -1, -1, -1);
  EXPECT_FALSE(grid.GetSelection().IsValid()) << "-1s clear the selection";
  grid.SetFocusedCell(2, 2);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 2));
  grid.SetFocusCell(-1, -1);
  EXPECT_FALSE(grid.GetFocusCell().IsValid());

  // Column fits: a long text widens its column, a stretch fills the window.
  grid.SetCellText(0, 2, "a rather long column caption");
  grid.SetCellText(3, 2, "x");
  ASSERT_TRUE(grid.FitColumnToContent(2, uvo::GVS_DATA));
  const int dataWidth = grid.ColumnWidth(2);
  ASSERT_TRUE(grid.FitColumnToContent(2, uvo::GVS_BOTH));
  EXPECT_GT(grid.ColumnWidth(2), dataWidth) << "the caption is wider than the data";
  ASSERT_TRUE(grid.StretchColumn(3));
  CRect client;
  grid.GetClientRect(&client);
  EXPECT_EQ(grid.GetVirtualWidth(), client.Width());
  grid.EnableRedraw(FALSE);
  grid.EnableRedraw(TRUE, TRUE);
  EXPECT_TRUE(grid.IsCellVisible(1, 1));
}

TEST_F(GridTest, InsertingAndDeletingRowsAndColumnsKeepsTheCellsInOrder) {
  Fill(4, 3);
  CGridCtrl& grid = host.grid;
  EXPECT_EQ(grid.InsertRow("new", 2), 2);
  EXPECT_EQ(grid.GetRowCount(), 5);
  EXPECT_EQ(grid.GetItemText(2, 0), CString("new"));
  EXPECT_EQ(grid.GetItemText(3, 1), CString(Text(2, 1)));
  EXPECT_EQ(grid.InsertColumn("C", DT_CENTER, 1), 1);
  EXPECT_EQ(grid.GetItemText(0, 1), CString("C"));
  EXPECT_EQ(grid.GetItemText(1, 2), CString(Text(1, 1)));
  EXPECT_TRUE(grid.IsCellFixed(3, 0));
  EXPECT_FALSE(grid.IsCellFixed(3, 1));
  ASSERT_TRUE(grid.DeleteRow(2));
  ASSERT_TRUE(grid.DeleteColumn(1));
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(grid.GetItemText(r, c), CString(Text(r, c)));
  }
  EXPECT_FALSE(grid.DeleteRow(4));
  ASSERT_TRUE(grid.DeleteNonFixedRows());
  EXPECT_EQ(grid.GetRowCount(), 1);
}

TEST_F(GridTest, FixedRowsAndColumnsStayWhileScrolling) {
  CGridCtrl& grid = host.grid;
  Fill(300, 40);
  constexpr COLORREF kHeader = RGB(200, 30, 40);
  constexpr COLORREF kSide = RGB(30, 160, 60);
  grid.GetDefaultCell(TRUE, FALSE)->SetBackClr(kHeader);
  grid.GetDefaultCell(FALSE, TRUE)->SetBackClr(kSide);
  grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  grid.SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0);
  grid.SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_GT(grid.GetScrollPosition(uvo::SB_VERT), 250);
  EXPECT_GT(grid.GetScrollPosition(uvo::SB_HORZ), 1);
  EXPECT_TRUE(grid.IsCellVisible(299, grid.GetTopleftNonFixedCell().col))
      << "the last row is shown";
  EXPECT_FALSE(grid.IsCellVisible(1, 1));

  CRect header;
  CRect side;
  CRect first;
  const CCellID topLeft = grid.GetTopleftNonFixedCell();
  ASSERT_TRUE(grid.GetCellRect(0, topLeft.col, &header));
  ASSERT_TRUE(grid.GetCellRect(topLeft.row, 0, &side));
  ASSERT_TRUE(grid.GetCellRect(topLeft, &first));
  EXPECT_EQ(header.top, 0);
  EXPECT_EQ(side.left, 0);
  EXPECT_EQ(first.top, header.bottom) << "the first scrolled row follows the fixed row";
  EXPECT_EQ(first.left, side.right);

  const QImage shown = GridWidget()->grab().toImage();
  auto pixel = [&](const CRect& r) {
    const QRgb p = shown.pixel(r.left + 3, r.top + 3);
    return RGB(qRed(p), qGreen(p), qBlue(p));
  };
  EXPECT_EQ(pixel(header), kHeader);
  EXPECT_EQ(pixel(side), kSide);
  EXPECT_NE(pixel(first), kHeader);

  grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(grid.GetScrollPosition(uvo::SB_VERT), 0);

  // The grid's own scroll bar moves it, a page at a time.
  QScrollBar* bar = nullptr;
  for (QScrollBar* candidate : GridWidget()->findChildren<QScrollBar*>()) {
    if (candidate->orientation() == Qt::Vertical && candidate->isVisible()) bar = candidate;
  }
  ASSERT_NE(bar, nullptr);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  Pump();
  const int page = grid.GetScrollPosition(uvo::SB_VERT);
  EXPECT_GT(page, 1);
  EXPECT_LT(page, grid.GetVisibleNonFixedCellRange().GetRowSpan());
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  Pump();
  EXPECT_TRUE(grid.IsCellVisible(299, grid.GetTopleftNonFixedCell().col));
  grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(bar->value(), 0) << "the bar follows the grid";
  grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(grid.GetTopleftNonFixedCell().row, 2);
  grid.SetFocusCell(1, 1);
  grid.SendMessage(WM_KEYDOWN, VK_UP, 0);
  grid.EnsureVisible(1, 1);
  EXPECT_EQ(grid.GetTopleftNonFixedCell().row, 1) << "the focus cell is scrolled into view";
}

// ---- Cell classes ----

// A cell class that keeps its text in capitals (a typed cell in small).
class UpperCell : public uvo::CGridCell {
  DECLARE_DYNCREATE(UpperCell)

 public:
  void SetText(std::string text) override {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    uvo::CGridCell::SetText(std::move(text));
  }
};
IMPLEMENT_DYNCREATE(UpperCell, uvo::CGridCell)

TEST_F(GridTest, CellsAreMadeByRunTimeClassAndEditsGoThroughTheCell) {
  CGridCtrl& grid = host.grid;
  EXPECT_FALSE(grid.SetDefaultCellType(RUNTIME_CLASS(CWnd))) << "not a cell";
  EXPECT_FALSE(grid.SetDefaultCellType(RUNTIME_CLASS(uvo::CGridCellBase))) << "not creatable";
  Fill(3, 3);
  EXPECT_TRUE(grid.GetCell(1, 1)->IsKindOf(RUNTIME_CLASS(uvo::CGridCell)));
  EXPECT_FALSE(grid.GetCell(1, 1)->IsKindOf(RUNTIME_CLASS(UpperCell)));

  grid.SetItemBkColour(1, 1, RGB(1, 2, 3));
  ASSERT_TRUE(grid.SetCellType(1, 1, RUNTIME_CLASS(UpperCell)));
  EXPECT_TRUE(grid.GetCell(1, 1)->IsKindOf(RUNTIME_CLASS(UpperCell)));
  EXPECT_EQ(grid.GetItemText(1, 1), CString(Text(1, 1))) << "attributes are kept";
  EXPECT_EQ(grid.GetItemBkColour(1, 1), RGB(1, 2, 3));
  grid.SetFocusCell(1, 1);
  grid.SendMessage(WM_KEYDOWN, VK_F2, 0);
  CWnd* editor = Editor(1, 1);
  ASSERT_NE(editor, nullptr);
  ::SetWindowText(editor->m_hWnd, "shout");
  ::SendMessage(editor->m_hWnd, WM_CHAR, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(grid.GetItemText(1, 1), CString("SHOUT"));
  ASSERT_FALSE(host.notes.empty());
  EXPECT_EQ(host.notes.back().text, "SHOUT");

  ASSERT_TRUE(grid.SetDefaultCellType(RUNTIME_CLASS(UpperCell)));
  grid.SetRowCount(5);
  EXPECT_TRUE(grid.GetCell(4, 2)->IsKindOf(RUNTIME_CLASS(UpperCell)));
  EXPECT_TRUE(grid.GetCell(4, 0)->IsFixed());
  EXPECT_FALSE(grid.GetCell(2, 2)->IsKindOf(RUNTIME_CLASS(UpperCell))) << "old cells stay";
}

// ---- Virtual mode ----

std::size_t HeapInUse() { return mallinfo2().uordblks; }

int CompareVirtualKeys(LPARAM row1, LPARAM row2, LPARAM data) {
  ++*reinterpret_cast<long long*>(data);
  const std::string a = VirtualText(static_cast<int>(row1), 1);
  const std::string b = VirtualText(static_cast<int>(row2), 1);
  const int ka = std::atoi(a.c_str());
  const int kb = std::atoi(b.c_str());
  return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

TEST_F(GridTest, VirtualModeOfAMillionRowsKeepsMemoryToTheVisibleCells) {
  CGridCtrl& grid = host.grid;
  grid.SetVirtualMode(TRUE);
  grid.SetColumnCount(4);
  // Heap growth of: open with `rows` rows, paint, scroll to the end, paint.
  auto openAndScroll = [&](int rows) {
    grid.SetRowCount(1);
    Pump();
    const std::size_t before = HeapInUse();
    grid.SetRowCount(rows);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    GridWidget()->repaint();
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    host.displayRequests = 0;
    GridWidget()->repaint();
    const long long requests = host.displayRequests;
    const std::size_t after = HeapInUse();
    return std::pair{static_cast<long long>(after) - static_cast<long long>(before), requests};
  };
  const auto [small, smallRequests] = openAndScroll(1000);
  const auto [large, largeRequests] = openAndScroll(1000000);
  EXPECT_LT(large, small + 64 * 1024) << "memory does not follow the row count";
  EXPECT_EQ(largeRequests, smallRequests) << "only the cells on screen are asked for";
  const CCellRange shown = grid.GetVisibleNonFixedCellRange();
  EXPECT_EQ(shown.GetMaxRow(), 999999);
  EXPECT_LE(largeRequests, static_cast<long long>(shown.GetRowSpan() + 1) * 4 + 8);
  EXPECT_EQ(grid.GetItemText(999999, 2), CString(VirtualText(999999, 2)));
  EXPECT_EQ(grid.GetItemText(0, 1), CString(VirtualText(0, 1)));

  // Sorting goes through the callback with the caller's rows; the grid
  // keeps one row number per row, no cells.
  const std::size_t beforeSort = HeapInUse();
  long long calls = 0;
  ASSERT_TRUE(grid.SortItems(&CompareVirtualKeys, 1, TRUE, reinterpret_cast<LPARAM>(&calls)));
  const long long sortGrowth =
      static_cast<long long>(HeapInUse()) - static_cast<long long>(beforeSort);
  EXPECT_GT(calls, 999999);
  EXPECT_LE(sortGrowth, 1000000LL * static_cast<long long>(sizeof(int)) + 64 * 1024);
  int previousKey = -1;
  int previousRow = -1;
  for (int row = 1; row < 2000; ++row) {
    const int key = std::atoi(grid.GetItemText(row, 1));
    const int dataRow = std::atoi(grid.GetItemText(row, 0));
    EXPECT_EQ(dataRow, grid.GetDataRow(row));
    ASSERT_GE(key, previousKey) << row;
    if (key == previousKey) {
      ASSERT_GT(dataRow, previousRow) << "equal keys keep their order";
    }
    previousKey = key;
    previousRow = dataRow;
  }
  grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(std::atoi(grid.GetItemText(999999, 1)), 999);
}

TEST_F(GridTest, VirtualModeEditsAndPastesGoBackToTheOwner) {
  CGridCtrl& grid = host.grid;
  grid.SetVirtualMode(TRUE);
  grid.SetRowCount(100);
  grid.SetColumnCount(4);
  grid.SetFixedRowCount(1);
  grid.SetFixedColumnCount(1);
  EXPECT_EQ(grid.GetItemText(5, 2), CString(VirtualText(5, 2)));
  grid.SetFocusCell(5, 2);
  grid.SendMessage(WM_KEYDOWN, VK_F2, 0);
  CWnd* editor = grid.GetCell(5, 2)->GetEditWnd();
  ASSERT_NE(editor, nullptr);
  ::SetWindowText(editor->m_hWnd, "edited");
  ::SendMessage(editor->m_hWnd, WM_CHAR, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(grid.GetItemText(5, 2), CString("edited"));
  EXPECT_EQ(host.Codes(), (std::vector<UINT>{uvo::GVN_BEGINLABELEDIT, uvo::GVN_SETDISPINFO,
                                             uvo::GVN_ENDLABELEDIT}));

  EXPECT_EQ(grid.PasteTextToGrid(CCellID(98, 2), "a\tb\tc\r\nd\te\tf\r\ng\th\ti"), 4);
  EXPECT_EQ(grid.GetItemText(99, 3), CString("e"));
  EXPECT_EQ(host.written.count({99, 4}), 0u) << "nothing is written past the last column";
  EXPECT_EQ(host.written.count({100, 2}), 0u) << "nor past the last row";
}

TEST_F(GridTest, VirtualModeTakesTextsFromACallbackWhenOneIsSet) {
  CGridCtrl& grid = host.grid;
  grid.SetVirtualMode(TRUE);
  grid.SetRowCount(10);
  grid.SetColumnCount(3);
  int calls = 0;
  grid.SetCallbackFunc(
      [](uvo::GV_DISPINFO* info, LPARAM data) -> BOOL {
        ++*reinterpret_cast<int*>(data);
        info->item.strText = "cb" + std::to_string(info->item.row * 10 + info->item.col);
        info->item.mask |= uvo::GVIF_STATE;
        info->item.nState = info->item.row == 3 ? uvo::GVIS_READONLY : 0;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&calls));
  host.displayRequests = 0;
  EXPECT_EQ(grid.GetItemText(4, 2), CString("cb42"));
  EXPECT_GT(calls, 0);
  EXPECT_EQ(host.displayRequests, 0) << "the owner is not asked";
  EXPECT_TRUE(grid.GetItemState(3, 1) & uvo::GVIS_READONLY);
  EXPECT_FALSE(grid.IsCellEditable(3, 1));
  EXPECT_TRUE(grid.IsCellEditable(4, 1));
}

// ---- Drag fill ----

class DragFillTest : public GridTest {
 protected:
  // Selects the block, presses the fill handle of its focus cell (by
  // default the block's bottom-right cell) and releases over `target`.
  void Drag(const CCellRange& block, CCellID target, CCellID focus = CCellID()) {
    CGridCtrl& grid = host.grid;
    if (!focus.IsValid()) focus = CCellID(block.GetMaxRow(), block.GetMaxCol());
    grid.SetFocusCell(focus);
    grid.SetSelectedRange(block);
    CRect corner;
    ASSERT_TRUE(grid.GetCellRect(focus, &corner));
    ASSERT_TRUE(grid.GetCell(focus.row, focus.col)->GetTextRect(&corner));
    CRect end;
    ASSERT_TRUE(grid.GetCellRect(target, &end));
    QWidget* w = GridWidget();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier,
                      QPoint(corner.right - 2, corner.bottom - 2));
    Pump();
    EXPECT_TRUE(grid.IsFilling());
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier,
                        QPoint((end.left + end.right) / 2, (end.top + end.bottom) / 2));
    Pump();
    EXPECT_FALSE(grid.IsFilling());
  }
  std::vector<std::string> Column(int col, int first, int last) {
    std::vector<std::string> texts;
    for (int r = first; r <= last; ++r) texts.emplace_back(host.grid.GetItemText(r, col));
    return texts;
  }
};

TEST_F(DragFillTest, RowsContinueSeriesAndRepeatPatterns) {
  Fill(10, 4);
  CGridCtrl& grid = host.grid;
  const struct {
    const char* name;
    std::vector<std::string> sources;
    std::vector<std::string> filled;
  } cases[] = {
      {"two numbers", {"1", "3"}, {"5", "7", "9"}},
      {"falling numbers", {"10", "7.5"}, {"5", "2.5", "0"}},
      {"two texts", {"x", "y"}, {"x", "y", "x"}},
      {"one number", {"4"}, {"4", "4", "4"}},
      // A negative source after a positive one turns the positive one round.
      {"a sign change", {"2", "-1"}, {"-2", "-3", "-4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int r = 1; r < 10; ++r) grid.SetItemText(r, 2, "");
    for (std::size_t i = 0; i < c.sources.size(); ++i)
      grid.SetItemText(1 + static_cast<int>(i), 2, c.sources[i].c_str());
    const int last = static_cast<int>(c.sources.size());
    host.notes.clear();
    Drag(CCellRange(1, 2, last, 2), CCellID(last + 3, 2));
    EXPECT_EQ(Column(2, last + 1, last + 3), c.filled);
    EXPECT_EQ(grid.GetItemText(last + 4, 2), CString("")) << "the fill stops at the release";
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 2, last + 3, 2));
    const std::vector<UINT> each{uvo::GVN_BEGINLABELEDIT, uvo::GVN_ENDLABELEDIT};
    std::vector<UINT> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), each.begin(), each.end());
    EXPECT_EQ(host.Codes(), expected);
    EXPECT_EQ(host.grid.filled,
              (std::vector<CCellID>{{last + 1, 2}, {last + 2, 2}, {last + 3, 2}}));
    host.grid.filled.clear();
  }
}

TEST_F(DragFillTest, HiddenReadOnlyAndDisabledCellsAreLeftAlone) {
  Fill(10, 5);
  CGridCtrl& grid = host.grid;
  grid.SetItemText(1, 1, "1");
  grid.SetItemText(2, 1, "2");
  grid.SetItemText(1, 2, "a");
  grid.SetItemText(2, 2, "b");
  grid.SetRowHeight(4, 0);
  grid.SetItemText(5, 1, "10");
  grid.SetItemState(5, 1, uvo::GVIS_READONLY);
  grid.SetItemState(6, 2, uvo::GVIS_DISABLED);
  Drag(CCellRange(1, 1, 2, 2), CCellID(7, 2));
  EXPECT_EQ(Column(1, 3, 7), (std::vector<std::string>{"3", Text(4, 1), "10", "17", "24"}))
      << "a read-only cell keeps its text but still leads the cells after it";
  EXPECT_EQ(Column(2, 3, 7), (std::vector<std::string>{"a", Text(4, 2), "b", Text(6, 2), "b"}));
}

TEST_F(DragFillTest, ColumnsFillAlongTheRowAndFixedCellsStayOut) {
  Fill(6, 8);
  CGridCtrl& grid = host.grid;
  grid.SetColumnWidth(3, 40);
  grid.SetColumnWidth(4, 40);
  grid.SetColumnWidth(5, 40);
  grid.SetItemText(2, 1, "0.5");
  grid.SetItemText(2, 2, "1");
  Drag(CCellRange(2, 1, 2, 2), CCellID(2, 4));
  EXPECT_EQ(grid.GetItemText(2, 3), CString("1.5"));
  EXPECT_EQ(grid.GetItemText(2, 4), CString("2"));
  EXPECT_EQ(grid.GetItemText(2, 5), CString(Text(2, 5)));
  EXPECT_EQ(grid.GetItemText(1, 3), CString(Text(1, 3)));

  // Upward from the block's top cell: rows 2 and 1 are filled, the fixed row is not.
  grid.SetItemText(3, 6, "8");
  grid.SetItemText(4, 6, "6");
  Drag(CCellRange(3, 6, 4, 6), CCellID(0, 6), CCellID(3, 6));
  EXPECT_EQ(Column(6, 0, 4), (std::vector<std::string>{Text(0, 6), "12", "10", "8", "6"}));
}

TEST_F(GridTest, FillTextFollowsTheSourceKinds) {
  CGridCtrl& grid = host.grid;
  const struct {
    const char* a;
    const char* b;
    const char* expected;
  } cases[] = {{"3", "1", "5"}, {"1e2", "50", "150"}, {"-2", "3", "-3"}, {"", "3", "3"},
               {"3", "", ""},   {"3", "+1", "+1"},    {"2", "1x", "1x"}, {"0.1", "0.05", "0.15"}};
  for (const auto& c : cases) EXPECT_EQ(grid.FillText(c.a, c.b), c.expected) << c.a << " " << c.b;
}

}  // namespace
