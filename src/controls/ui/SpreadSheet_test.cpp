#include "controls/ui/SpreadSheet.h"

#include "controls/ui/BasicControls.h"
#include "controls/ui/ColumnTypes.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "platform/gdi/WinGdi.h"
#include "platform/win/Clipboard.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/ui/TestControlsIds.h"

namespace {

using uvo::CCellID;
using uvo::CCellRange;
using uvo::CSpreadSheetUDAK;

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

// A typed cell that keeps every setting the spreadsheet hands it.
class RecordingCell : public uvo::CGridCell, public uvo::TypedCellSettings {
  DECLARE_DYNCREATE(RecordingCell)

 public:
  std::vector<CString> options;
  std::vector<CString> choices;
  int showDropArrow = -1;
  DWORD comboStyle = 0;
  std::string pickerFormat = "unset";
  std::string textFormat = "unset";
  int showTime = -1;
  uvo::FltNumberFormat numberFormat{-99, -99, true};
  bool numberFormatSet = false;
  int integerValues = -1;
  const uvo::ColType* styleFrom = nullptr;
  BOOL keyAnswer = FALSE;
  std::vector<UINT> keys;
  std::vector<CPoint> clicks;

  void SetOptions(const std::vector<CString>& o) override { options = o; }
  void SetShowDropArrow(BOOL show) override { showDropArrow = show; }
  void SetComboStyle(DWORD style) override { comboStyle = style; }
  void SetFormats(const std::string& picker, const std::string& text) override {
    pickerFormat = picker;
    textFormat = text;
  }
  void SetShowTime(BOOL show) override { showTime = show; }
  void SetNumberFormat(const uvo::FltNumberFormat& format) override {
    numberFormat = format;
    numberFormatSet = true;
  }
  void SetSourceChoices(const std::vector<CString>& c) override { choices = c; }
  void SetIntegerValues(BOOL integers) override { integerValues = integers; }
  void SetStyleFrom(const uvo::ColType& type) override { styleFrom = &type; }
  BOOL HandleKeyAction(int, int, CPoint, UINT key) override {
    keys.push_back(key);
    return keyAnswer;
  }
  BOOL OnClickDown(int x, int y, int, int) override {
    clicks.emplace_back(x, y);
    return TRUE;
  }
};
IMPLEMENT_DYNCREATE(RecordingCell, uvo::CGridCell)

// The spreadsheet under test makes RecordingCells for the kinds in `kinds`.
class TestSheet : public CSpreadSheetUDAK {
 public:
  std::vector<int> kinds{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  using CSpreadSheetUDAK::FormatFillValue;

 protected:
  CRuntimeClass* TypedCellClass(int kind) const override {
    for (int k : kinds) {
      if (k == kind) return RUNTIME_CLASS(RecordingCell);
    }
    return nullptr;
  }
};

struct Note {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  int row = -1;
  int col = -1;
};

class SheetHost : public CDialog {
 public:
  SheetHost() : CDialog(IDD_SPREADSHEET_HOST) {}
  TestSheet sheet;
  std::vector<Note> notes;
  int clientHeightBefore = 0;

  std::vector<Note> Of(UINT message, UINT code = 0) const {
    std::vector<Note> found;
    for (const Note& n : notes) {
      if (n.message != message) continue;
      if (message == WM_NOTIFY && static_cast<UINT>(n.wParam) != code) continue;
      if (message == WM_COMMAND && HIWORD(n.wParam) != code) continue;
      found.push_back(n);
    }
    return found;
  }

 protected:
  BOOL OnInitDialog() override {
    CRect client;
    GetDlgItem(IDC_SPREADSHEET)->GetClientRect(&client);
    clientHeightBefore = client.Height();
    sheet.SubclassDlgItem(IDC_SPREADSHEET, this);
    return CDialog::OnInitDialog();
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* nm = reinterpret_cast<uvo::NM_GRIDVIEW*>(lParam);
    if (nm->hdr.idFrom == IDC_SPREADSHEET) {
      // wParam keeps the code here, for Of().
      notes.push_back({WM_NOTIFY, nm->hdr.code, 0, nm->iRow, nm->iColumn});
      *pResult = 0;
      return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == uvo::WM_SPREADSHEET_KILLFOCUS || message == uvo::CPN_SELCHANGE ||
        (message == WM_COMMAND && LOWORD(wParam) == IDC_SPREADSHEET)) {
      notes.push_back({message, wParam, lParam});
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
  void OnOK() override {}
  void OnCancel() override {}
};

class SpreadSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureApplication();
    kyr::afx::testing::EnsureWindowBackend();
    ASSERT_TRUE(host.Create(IDD_SPREADSHEET_HOST));
    host.ShowWindow(SW_SHOW);
    ASSERT_NE(host.sheet.m_hWnd, nullptr);
    Pump();
  }
  void TearDown() override {
    host.DestroyWindow();
    Pump();
    EXPECT_EQ(kyr::afx::ModalDriver::OpenWindowCount(), 0) << "no window is left open";
  }

  // rows x cols, one fixed row and column; cell (r, c) holds "r,c".
  void Fill(int rows, int cols) {
    TestSheet& sheet = host.sheet;
    sheet.SetRowCount(rows);
    sheet.SetColumnCount(cols);
    sheet.SetFixedRowCount(1);
    sheet.SetFixedColumnCount(1);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) sheet.SetItemText(r, c, Text(r, c).c_str());
    }
    host.notes.clear();
  }
  static std::string Text(int r, int c) { return std::to_string(r) + "," + std::to_string(c); }

  RecordingCell* Typed(int row, int col) {
    return dynamic_cast<RecordingCell*>(host.sheet.GetCell(row, col));
  }
  QWidget* SheetWidget() { return kyr::afx::ClientWidget(host.sheet.m_hWnd); }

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

  SheetHost host;
};

// ---- Column types ----

TEST(ColumnTypes, EachClassCarriesItsKindAndSettingsInConstructorOrder) {
  const uvo::ColTypeFONT::FontWords font{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const std::vector<CString> array{"p", "q"};
  struct Case {
    std::shared_ptr<uvo::ColType> type;
    int kind;
    std::function<void(const uvo::ColType&)> check;
  };
  const Case cases[] = {
      {std::make_shared<uvo::ColTypeBTN>(3, "Go"), 0,
       [](const uvo::ColType& t) { EXPECT_EQ(static_cast<const uvo::ColTypeBTN&>(t).caption, "Go"); }},
      {std::make_shared<uvo::ColTypeTOG>(3, "On", true), 1,
       [](const uvo::ColType& t) {
         const auto& g = static_cast<const uvo::ColTypeTOG&>(t);
         EXPECT_EQ(g.label, "On");
         EXPECT_TRUE(g.checked);
       }},
      {std::make_shared<uvo::ColTypeCBX>(std::vector<std::string>{"a", "b", "c"}, 3, true, false), 2,
       [](const uvo::ColType& t) {
         const auto& g = static_cast<const uvo::ColTypeCBX&>(t);
         EXPECT_EQ(g.options, (std::vector<CString>{"a", "b", "c"}));
         EXPECT_TRUE(g.dropList);
         EXPECT_FALSE(g.arrow);
       }},
      {std::make_shared<uvo::ColTypeCBX>(3, &array, false, true), 2,
       [](const uvo::ColType& t) {
         const auto& g = static_cast<const uvo::ColTypeCBX&>(t);
         EXPECT_EQ(g.options, (std::vector<CString>{"p", "q"}));
         EXPECT_FALSE(g.dropList);
         EXPECT_TRUE(g.arrow);
       }},
      {std::make_shared<uvo::ColTypeCBX>(3, nullptr, true, true), 2,
       [](const uvo::ColType& t) { EXPECT_TRUE(static_cast<const uvo::ColTypeCBX&>(t).options.empty()); }},
      {std::make_shared<uvo::ColTypeCBX>(std::vector<std::string>{}, 3, true, true), 2,
       [](const uvo::ColType& t) { EXPECT_TRUE(static_cast<const uvo::ColTypeCBX&>(t).options.empty()); }},
      {std::make_shared<uvo::ColTypeTIM>(3, "1/1/2000", true, false), 3,
       [](const uvo::ColType& t) {
         const auto& g = static_cast<const uvo::ColTypeTIM&>(t);
         EXPECT_EQ(g.defaultText, "1/1/2000");
         EXPECT_EQ(g.formatOne, "");
         EXPECT_EQ(g.formatTwo, "");
         EXPECT_TRUE(g.flagOne);
         EXPECT_FALSE(g.flagTwo);
       }},
      {std::make_shared<uvo::ColTypeCOL>(3, RGB(1, 2, 3)), 4,
       [](const uvo::ColType& t) { EXPECT_EQ(static_cast<const uvo::ColTypeCOL&>(t).colour, RGB(1, 2, 3)); }},
      {std::make_shared<uvo::ColTypeINT>(3), 5, nullptr},
      // (column, precision, single, decimals): the single flag comes third.
      {std::make_shared<uvo::ColTypeFLT>(3, 6, true, 2), 6,
       [](const uvo::ColType& t) {
         const auto& g = static_cast<const uvo::ColTypeFLT&>(t);
         EXPECT_EQ(g.precision, 6);
         EXPECT_EQ(g.decimals, 2);
         EXPECT_TRUE(g.single);
         EXPECT_EQ(g.NumberFormat(), (uvo::FltNumberFormat{6, 2, true}));
       }},
      {std::make_shared<uvo::ColTypeCOLR>(3), 7, nullptr},
      {std::make_shared<uvo::ColTypePAT>(3, RGB(4, 5, 6), 7), 8,
       [](const uvo::ColType& t) {
         const auto& g = static_cast<const uvo::ColTypePAT&>(t);
         EXPECT_EQ(g.colour, RGB(4, 5, 6));
         EXPECT_EQ(g.pattern, 7);
       }},
      {std::make_shared<uvo::ColTypeSYM>(3, RGB(7, 8, 9), 4, 11), 9,
       [](const uvo::ColType& t) {
         const auto& g = static_cast<const uvo::ColTypeSYM&>(t);
         EXPECT_EQ(g.colour, RGB(7, 8, 9));
         EXPECT_EQ(g.symbol, 4);
         EXPECT_EQ(g.size, 11);
       }},
      {std::make_shared<uvo::ColTypeLIN>(3, RGB(9, 8, 7), 1, 3), 10,
       [](const uvo::ColType& t) {
         const auto& g = static_cast<const uvo::ColTypeLIN&>(t);
         EXPECT_EQ(g.colour, RGB(9, 8, 7));
         EXPECT_EQ(g.style, 1);
         EXPECT_EQ(g.width, 3);
       }},
      {std::make_shared<uvo::ColTypeFONT>(3, RGB(1, 1, 1), font, 1, 2, 3, 40, 50, 60, 70), 12,
       [font](const uvo::ColType& t) {
         const auto& g = static_cast<const uvo::ColTypeFONT&>(t);
         EXPECT_EQ(g.colour, RGB(1, 1, 1));
         EXPECT_EQ(g.font, font);
         EXPECT_EQ((std::vector<int>{g.flagOne, g.flagTwo, g.flagThree, g.valueOne, g.valueTwo,
                                     g.valueThree, g.valueFour}),
                   (std::vector<int>{1, 2, 3, 40, 50, 60, 70}));
       }},
      {std::make_shared<uvo::ColTypeFXY>(std::vector<std::string>{"Constant", "Curve"}, 3, "2.5"),
       13,
       [](const uvo::ColType& t) {
         const auto& g = static_cast<const uvo::ColTypeFXY&>(t);
         EXPECT_EQ(g.options, (std::vector<CString>{"Constant", "Curve"}));
         EXPECT_EQ(g.text, "2.5");
         EXPECT_FALSE(g.flag);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(c.type->column, 3);
    EXPECT_EQ(c.type->kind, c.kind);
    if (c.check) c.check(*c.type);
  }
}

TEST(ColumnTypes, FloatFormatRoundsToFixedDecimalsWhateverThePrecision) {
  const struct {
    uvo::FltNumberFormat format;
    double value;
    const char* expected;
  } cases[] = {
      {{-1, 2, false}, 3.14159, "3.14"},   {{6, 2, false}, 3.14159, "3.14"},
      {{4, 0, false}, 2.71828, "3"},       {{-1, 3, false}, 2.5, "2.500"},
      {{4, -1, false}, 3.14159, "3.1416"}, {{-1, -1, false}, 0.1, "0.1"},
      {{-1, -1, true}, 0.1, "0.1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.format.Format(c.value), c.expected)
        << c.format.precision << " " << c.format.decimals << " " << c.value;
  }
  // A 4-byte value is not written with digits it never held.
  const uvo::FltNumberFormat single{-1, -1, true};
  const uvo::FltNumberFormat dbl{-1, -1, false};
  EXPECT_LT(single.Format(1.0 / 3.0).size(), dbl.Format(1.0 / 3.0).size());
}

// ---- Typed columns ----

TEST_F(SpreadSheetTest, OneColumnOfEachKindMakesItsTypedCellWithTheTypesSettings) {
  TestSheet& sheet = host.sheet;
  Fill(4, 15);
  sheet.SetItemBkColour(2, 1, RGB(10, 20, 30));
  const uvo::ColTypeFONT::FontWords font{};
  auto time = std::make_shared<uvo::ColTypeTIM>(4, "01/02/2003", true, false);
  time->formatOne = "MM/dd/yyyy";
  time->formatTwo = "%m/%d/%Y";
  auto xy =
      std::make_shared<uvo::ColTypeFXY>(std::vector<std::string>{"Constant", "Curve"}, 13, "7");
  xy->flag = true;
  const std::vector<std::shared_ptr<uvo::ColType>> types{
      std::make_shared<uvo::ColTypeBTN>(0 + 1, "Press"),  // column 0 is fixed
      std::make_shared<uvo::ColTypeTOG>(1 + 1, "Active", true),
      std::make_shared<uvo::ColTypeCBX>(std::vector<std::string>{"a", "b"}, 2 + 1, true, true),
      time,
      std::make_shared<uvo::ColTypeCOL>(4 + 1, RGB(200, 100, 50)),
      std::make_shared<uvo::ColTypeINT>(5 + 1),
      std::make_shared<uvo::ColTypeFLT>(6 + 1, 4, false, 2),
      std::make_shared<uvo::ColTypeCOLR>(7 + 1),
      std::make_shared<uvo::ColTypePAT>(8 + 1, RGB(1, 2, 3), 5),
      std::make_shared<uvo::ColTypeSYM>(9 + 1, RGB(1, 2, 3), 2, 9),
      std::make_shared<uvo::ColTypeLIN>(10 + 1, RGB(1, 2, 3), 1, 2),
      std::make_shared<uvo::ColTypeFONT>(12, RGB(1, 2, 3), font, 0, 1, 0, 8, 0, 0, 0),
      xy,
  };
  for (const auto& t : types) sheet.SetColumnType(t);

  // Per column: the kind, whether the grid edits it, and what the cell got.
  for (int col = 1; col < 14; ++col) {
    const int kind = sheet.GetColumnKind(col);
    SCOPED_TRACE("column " + std::to_string(col) + " kind " + std::to_string(kind));
    ASSERT_GE(kind, 0);
    for (int row = 1; row < 4; ++row) {
      RecordingCell* cell = Typed(row, col);
      ASSERT_NE(cell, nullptr) << "row " << row;
      EXPECT_EQ(cell->TypedKind(), kind);
      EXPECT_EQ(cell->IsReadOnly() != FALSE, CSpreadSheetUDAK::IsReadOnlyKind(kind));
      EXPECT_EQ(sheet.IsCellEditable(row, col) != FALSE, !CSpreadSheetUDAK::IsReadOnlyKind(kind));
    }
    EXPECT_EQ(sheet.GetCell(0, col)->GetRuntimeClass(), RUNTIME_CLASS(uvo::CGridCell))
        << "fixed cells never become typed";
  }
  EXPECT_EQ(host.sheet.GetItemText(2, 1), CString("Press"));
  EXPECT_EQ(host.sheet.GetItemBkColour(2, 1), RGB(10, 20, 30)) << "attributes are copied";
  EXPECT_EQ(host.sheet.GetItemText(2, 2), CString("Active"));
  EXPECT_EQ(host.sheet.GetCellValue(2, 2), 1);
  EXPECT_EQ(Typed(2, 3)->options, (std::vector<CString>{"a", "b"}));
  EXPECT_EQ(Typed(2, 3)->showDropArrow, TRUE);
  EXPECT_EQ(Typed(2, 3)->comboStyle, CBS_DROPDOWNLIST);
  EXPECT_EQ(Typed(2, 4)->pickerFormat, "MM/dd/yyyy");
  EXPECT_EQ(Typed(2, 4)->textFormat, "%m/%d/%Y");
  EXPECT_EQ(Typed(2, 4)->showDropArrow, TRUE);
  EXPECT_EQ(Typed(2, 4)->showTime, FALSE);
  EXPECT_EQ(host.sheet.GetItemText(2, 4), CString(Text(2, 4))) << "a text of its own stays";
  EXPECT_EQ(host.sheet.GetCellValue(2, 5), static_cast<LPARAM>(RGB(200, 100, 50)));
  EXPECT_FALSE(Typed(2, 6)->numberFormatSet) << "an integer column has no number format";
  EXPECT_TRUE(Typed(2, 7)->numberFormatSet);
  EXPECT_EQ(Typed(2, 7)->numberFormat, (uvo::FltNumberFormat{4, 2, false}));
  for (int col : {9, 10, 11, 12}) EXPECT_EQ(Typed(2, col)->styleFrom, types[col - 1].get()) << col;
  EXPECT_EQ(Typed(2, 13)->choices, (std::vector<CString>{"Constant", "Curve"}));
  EXPECT_EQ(Typed(2, 13)->integerValues, TRUE);
  EXPECT_EQ(host.sheet.GetItemText(2, 13), CString("7"));
  EXPECT_EQ(Typed(2, 14), nullptr) << "a column without a type keeps plain cells";
}

TEST_F(SpreadSheetTest, ATimeCellWithoutTextTakesTheDefaultAndAComboMayBeEditable) {
  TestSheet& sheet = host.sheet;
  Fill(3, 3);
  sheet.SetItemText(1, 1, "");
  sheet.SetColumnType(std::make_shared<uvo::ColTypeTIM>(1, "01/01/2000", false, true));
  EXPECT_EQ(sheet.GetItemText(1, 1), CString("01/01/2000"));
  EXPECT_EQ(sheet.GetItemText(2, 1), CString(Text(2, 1)));
  EXPECT_EQ(Typed(1, 1)->pickerFormat, "") << "empty formats: the regional ones";
  EXPECT_EQ(Typed(1, 1)->showTime, TRUE);
  sheet.SetColumnType(std::make_shared<uvo::ColTypeCBX>(2, nullptr, false, false));
  EXPECT_EQ(Typed(1, 2)->comboStyle, CBS_DROPDOWN);
  EXPECT_TRUE(Typed(1, 2)->options.empty());
}

TEST_F(SpreadSheetTest, SettingRemovingAndReplacingColumnTypes) {
  TestSheet& sheet = host.sheet;
  Fill(5, 4);
  // Kind -1 for a column without a type changes nothing.
  sheet.SetColumnType(std::make_shared<uvo::ColType>(2, uvo::kColRemove));
  EXPECT_EQ(sheet.GetColumnType(2), nullptr);
  EXPECT_EQ(sheet.GetColumnKind(2), -1);
  EXPECT_EQ(Typed(3, 2), nullptr);

  sheet.SetColumnType(std::make_shared<uvo::ColTypeINT>(2));
  auto second = std::make_shared<uvo::ColTypeFLT>(2, -1, false, 3);
  sheet.SetColumnType(second);
  EXPECT_EQ(sheet.GetColumnType(2), second) << "one entry per column, the later type";
  EXPECT_EQ(sheet.GetColumnKind(2), uvo::kColFloat);
  ASSERT_NE(Typed(3, 2), nullptr);
  EXPECT_EQ(Typed(3, 2)->numberFormat.decimals, 3);
  EXPECT_EQ(sheet.GetItemText(3, 2), CString(Text(3, 2)));

  sheet.SetColumnType(std::make_shared<uvo::ColType>(2, uvo::kColRemove));
  EXPECT_EQ(sheet.GetColumnType(2), nullptr);
  for (int row = 1; row < 5; ++row) {
    EXPECT_EQ(sheet.GetCell(row, 2)->GetRuntimeClass(), RUNTIME_CLASS(uvo::CGridCell)) << row;
    EXPECT_EQ(sheet.GetItemText(row, 2), CString(Text(row, 2)));
  }

  // A type for a column not yet there applies to the cells made later.
  sheet.SetColumnType(std::make_shared<uvo::ColTypeINT>(5));
  EXPECT_EQ(sheet.GetColumnKind(5), uvo::kColInt);
  sheet.SetColumnCount(7);
  EXPECT_NE(Typed(2, 5), nullptr);
  EXPECT_EQ(Typed(2, 6), nullptr);
  sheet.SetRowCount(8);
  EXPECT_NE(Typed(7, 5), nullptr) << "new rows take the column's type";

  // A kind with no cell class, and one outside 0 to 14, keep the plain cell.
  sheet.kinds = {uvo::kColInt};
  sheet.SetColumnType(std::make_shared<uvo::ColTypeCOLR>(1));
  sheet.SetColumnType(std::make_shared<uvo::ColType>(3, 99));
  EXPECT_EQ(Typed(2, 1), nullptr);
  EXPECT_EQ(Typed(2, 3), nullptr);
  EXPECT_EQ(sheet.GetItemText(2, 3), CString(Text(2, 3)));
}

TEST_F(SpreadSheetTest, ASingleCellTypeReplacesOneCellOfTheTypesColumn) {
  TestSheet& sheet = host.sheet;
  Fill(5, 4);
  sheet.SetItemText(2, 3, "keep");
  // The column argument is not consulted: the type's column is.
  sheet.SetCellType(2, 1, std::make_shared<uvo::ColTypeBTN>(3, "Run"));
  ASSERT_NE(Typed(2, 3), nullptr);
  EXPECT_EQ(sheet.GetItemText(2, 3), CString("Run"));
  EXPECT_TRUE(Typed(2, 3)->IsReadOnly());
  EXPECT_EQ(Typed(2, 1), nullptr);
  EXPECT_EQ(Typed(3, 3), nullptr);
  EXPECT_EQ(sheet.GetColumnKind(3), -1) << "the column keeps no type";

  // Outside the grid nothing changes.
  sheet.SetCellType(9, 1, std::make_shared<uvo::ColTypeBTN>(1, "x"));
  sheet.SetCellType(1, 1, std::make_shared<uvo::ColTypeBTN>(7, "x"));
  EXPECT_EQ(sheet.GetRowCount(), 5);
  EXPECT_EQ(sheet.GetColumnCount(), 4);
}

TEST_F(SpreadSheetTest, TheVirtualModeKeepsNoTypedCells) {
  TestSheet& sheet = host.sheet;
  sheet.SetVirtualMode(TRUE);
  sheet.SetRowCount(100);
  sheet.SetColumnCount(3);
  sheet.SetColumnType(std::make_shared<uvo::ColTypeINT>(1));
  sheet.SetCellType(5, 2, std::make_shared<uvo::ColTypeBTN>(2, "x"));
  EXPECT_EQ(sheet.GetColumnKind(1), uvo::kColInt) << "the type is kept";
  EXPECT_EQ(Typed(5, 1), nullptr);
  EXPECT_EQ(Typed(5, 2), nullptr);
}

TEST(SpreadSheetClasses, RegisteredCellClassesAreFoundByKind) {
  CRuntimeClass* before = CSpreadSheetUDAK::GetTypedCellClass(uvo::kColPoint);
  CSpreadSheetUDAK::SetTypedCellClass(uvo::kColPoint, RUNTIME_CLASS(RecordingCell));
  EXPECT_EQ(CSpreadSheetUDAK::GetTypedCellClass(uvo::kColPoint), RUNTIME_CLASS(RecordingCell));
  // Classes that are not grid cells, and kinds outside the range, are refused.
  CSpreadSheetUDAK::SetTypedCellClass(uvo::kColPoint, RUNTIME_CLASS(CObject));
  EXPECT_EQ(CSpreadSheetUDAK::GetTypedCellClass(uvo::kColPoint), RUNTIME_CLASS(RecordingCell));
  CSpreadSheetUDAK::SetTypedCellClass(15, RUNTIME_CLASS(RecordingCell));
  EXPECT_EQ(CSpreadSheetUDAK::GetTypedCellClass(15), nullptr);
  EXPECT_EQ(CSpreadSheetUDAK::GetTypedCellClass(-1), nullptr);
  CSpreadSheetUDAK::SetTypedCellClass(uvo::kColPoint, before);
}

// ---- Right-click menu ----

// Watches for the popup that opens next (for as long as it lives), records
// its items and chooses `choice` in it (an empty choice closes it). It keeps
// looking, as the click that opens the popup may come a round of events later.
class MenuWatcher {
 public:
  explicit MenuWatcher(QString choice) : choice_(std::move(choice)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(5);
  }
  bool shown = false;
  std::map<std::string, bool> enabled;

 private:
  void Look() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    timer_.stop();
    shown = true;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      enabled[action->text().toStdString()] = action->isEnabled();
      if (action->text() == choice_) chosen = action;
    }
    if (chosen) {
      menu->setActiveAction(chosen);
      QTest::keyClick(menu, Qt::Key_Return);
    } else {
      menu->close();
    }
  }
  QString choice_;
  QTimer timer_;
};

TEST_F(SpreadSheetTest, TheRightClickMenuGreysCutAndPasteOnReadOnlyCells) {
  TestSheet& sheet = host.sheet;
  Fill(5, 4);
  sheet.SetItemState(2, 2, uvo::GVIS_READONLY);
  const struct {
    const char* name;
    CCellID cell;
    bool cutAndPaste;
  } cases[] = {{"read-only", {2, 2}, false}, {"editable", {3, 2}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRect rect;
    ASSERT_TRUE(sheet.GetCellRect(c.cell, &rect));
    MenuWatcher seen{QString()};
    QTest::mouseClick(SheetWidget(), Qt::RightButton, Qt::NoModifier,
                      QPoint(rect.CenterPoint().x, rect.CenterPoint().y));
    Pump();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.enabled, (std::map<std::string, bool>{
                                {"Cut", c.cutAndPaste}, {"Copy", true}, {"Paste", c.cutAndPaste}}));
  }
}

TEST_F(SpreadSheetTest, TheMenuCommandsRunTheGridsClipboardOperations) {
  TestSheet& sheet = host.sheet;
  Fill(5, 4);
  CRect rect;
  ASSERT_TRUE(sheet.GetCellRect(1, 1, &rect));
  {
    MenuWatcher seen{"Copy"};
    QTest::mouseClick(SheetWidget(), Qt::RightButton, Qt::NoModifier,
                      QPoint(rect.CenterPoint().x, rect.CenterPoint().y));
    Pump();
    ASSERT_TRUE(seen.shown);
  }
  EXPECT_EQ(ClipboardText(), Text(1, 1));

  ASSERT_TRUE(sheet.GetCellRect(3, 2, &rect));
  {
    MenuWatcher seen{"Paste"};
    QTest::mouseClick(SheetWidget(), Qt::RightButton, Qt::NoModifier,
                      QPoint(rect.CenterPoint().x, rect.CenterPoint().y));
    Pump();
    ASSERT_TRUE(seen.shown);
  }
  EXPECT_EQ(sheet.GetItemText(3, 2), CString(Text(1, 1)));

  {
    MenuWatcher seen{"Cut"};
    QTest::mouseClick(SheetWidget(), Qt::RightButton, Qt::NoModifier,
                      QPoint(rect.CenterPoint().x, rect.CenterPoint().y));
    Pump();
    ASSERT_TRUE(seen.shown);
  }
  EXPECT_EQ(sheet.GetItemText(3, 2), CString(""));
  EXPECT_EQ(ClipboardText(), Text(1, 1));
}

TEST_F(SpreadSheetTest, OutsideTheCellsNoMenuUnlessTheParentTakesRightClicks) {
  TestSheet& sheet = host.sheet;
  Fill(3, 3);
  CRect client;
  sheet.GetClientRect(&client);
  const QPoint below(5, static_cast<int>(sheet.GetVirtualHeight()) + 5);
  ASSERT_LT(below.y(), client.bottom);
  MenuWatcher seen{QString()};
  QTest::mouseClick(SheetWidget(), Qt::RightButton, Qt::NoModifier, below);
  Pump();
  EXPECT_FALSE(seen.shown);
  EXPECT_TRUE(host.Of(WM_NOTIFY, NM_RCLICK).empty());

  sheet.m_bRClickToParent = TRUE;
  CRect rect;
  ASSERT_TRUE(sheet.GetCellRect(1, 1, &rect));
  for (const QPoint at : {below, QPoint(rect.CenterPoint().x, rect.CenterPoint().y)}) {
    QTest::mouseClick(SheetWidget(), Qt::RightButton, Qt::NoModifier, at);
    Pump();
  }
  EXPECT_FALSE(seen.shown);
  const auto clicks = host.Of(WM_NOTIFY, NM_RCLICK);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(std::pair(clicks[0].row, clicks[0].col), std::pair(-1, -1));
  EXPECT_EQ(std::pair(clicks[1].row, clicks[1].col), std::pair(1, 1));
}

// ---- Clipboard ----

TEST_F(SpreadSheetTest, ACopiedBlockPastedElsewhereGivesTheSameCells) {
  TestSheet& sheet = host.sheet;
  Fill(12, 10);
  sheet.SetColumnType(std::make_shared<uvo::ColTypeINT>(6));
  sheet.SetSelectedRange(2, 1, 4, 4);  // 3 rows x 4 columns
  sheet.OnEditCopy();
  sheet.SetSelectedRange(7, 5, 7, 5);
  sheet.OnEditPaste();
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(sheet.GetItemText(7 + r, 5 + c), CString(Text(2 + r, 1 + c))) << r << "," << c;
  }
  EXPECT_NE(Typed(8, 6), nullptr) << "typed cells take pasted text and stay typed";
  EXPECT_EQ(sheet.GetItemText(10, 5), CString(Text(10, 5)));
  EXPECT_EQ(sheet.GetItemText(7, 9), CString(Text(7, 9)));
}

TEST_F(SpreadSheetTest, APasteLargerThanTheGridIsCutAtItsEdge) {
  TestSheet& sheet = host.sheet;
  Fill(6, 5);
  sheet.SetSelectedRange(1, 1, 4, 4);  // 4 x 4
  sheet.OnEditCopy();
  sheet.SetSelectedRange(4, 3, 4, 3);
  sheet.OnEditPaste();
  EXPECT_EQ(sheet.GetRowCount(), 6) << "no rows are added";
  EXPECT_EQ(sheet.GetColumnCount(), 5);
  EXPECT_EQ(sheet.GetItemText(4, 3), CString(Text(1, 1)));
  EXPECT_EQ(sheet.GetItemText(4, 4), CString(Text(1, 2)));
  EXPECT_EQ(sheet.GetItemText(5, 3), CString(Text(2, 1)));
  EXPECT_EQ(sheet.GetItemText(5, 4), CString(Text(2, 2)));
  EXPECT_EQ(sheet.GetItemText(3, 3), CString(Text(3, 3)));
  EXPECT_EQ(sheet.GetItemText(4, 2), CString(Text(4, 2)));
}

// ---- Drag fill ----

TEST_F(SpreadSheetTest, DragFillContinuesNumbersAndRepeatsTexts) {
  TestSheet& sheet = host.sheet;
  Fill(10, 4);
  const struct {
    const char* name;
    std::vector<std::string> sources;
    std::vector<std::string> filled;
  } cases[] = {
      {"two numbers", {"1", "3"}, {"5.0", "7.0", "9.0"}},
      {"two texts", {"x", "y"}, {"x", "y", "x"}},
      {"one number", {"2.5"}, {"2.5", "2.5", "2.5"}},
      {"decimal steps", {"0.1", "0.2"}, {"0.3", "0.4", "0.5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int r = 1; r < 10; ++r) sheet.SetItemText(r, 2, "");
    for (std::size_t i = 0; i < c.sources.size(); ++i)
      sheet.SetItemText(1 + static_cast<int>(i), 2, c.sources[i].c_str());
    const int last = static_cast<int>(c.sources.size());
    sheet.SetFocusCell(last, 2);
    sheet.SetSelectedRange(1, 2, last, 2);
    CRect corner;
    ASSERT_TRUE(sheet.GetCellRect(last, 2, &corner));
    ASSERT_TRUE(sheet.GetCell(last, 2)->GetTextRect(&corner));
    CRect end;
    ASSERT_TRUE(sheet.GetCellRect(last + 3, 2, &end));
    QTest::mousePress(SheetWidget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(corner.right - 2, corner.bottom - 2));
    Pump();
    ASSERT_TRUE(sheet.IsFilling());
    QTest::mouseRelease(SheetWidget(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(end.CenterPoint().x, end.CenterPoint().y));
    Pump();
    std::vector<std::string> got;
    for (int r = last + 1; r <= last + 3; ++r) got.emplace_back(sheet.GetItemText(r, 2));
    EXPECT_EQ(got, c.filled);
  }
}

TEST_F(SpreadSheetTest, FilledNumbersAreWrittenByTheProgramsFormatter) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {{5.0, "5.0"}, {0.30000000000000004, "0.3"}, {-2.25, "-2.25"}, {3e20, "3.0e+020"}};
  for (const auto& c : cases) EXPECT_EQ(host.sheet.FormatFillValue(c.value), c.expected) << c.value;
}

// ---- Keys ----

TEST_F(SpreadSheetTest, SpaceGoesToTheTypedCellFirst) {
  TestSheet& sheet = host.sheet;
  Fill(4, 3);
  sheet.SetColumnType(std::make_shared<uvo::ColTypeINT>(1));
  const struct {
    const char* name;
    BOOL answer;
    bool disabled;
    bool cellAsked;
    bool editorOpen;
  } cases[] = {
      {"handled", TRUE, false, true, false},
      {"not handled", FALSE, false, true, true},
      {"disabled", TRUE, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCell* cell = Typed(2, 1);
    ASSERT_NE(cell, nullptr);
    cell->keys.clear();
    cell->keyAnswer = c.answer;
    sheet.SetCellInactive(2, 1, c.disabled);
    sheet.SetFocusCell(2, 1);
    sheet.SendMessage(WM_CHAR, VK_SPACE, 0);
    Pump();
    EXPECT_EQ(cell->keys, c.cellAsked ? std::vector<UINT>{VK_SPACE} : std::vector<UINT>{});
    EXPECT_EQ(cell->GetEditWnd() != nullptr, c.editorOpen);
    sheet.EndEditing();
    Pump();
  }
}

TEST_F(SpreadSheetTest, F5OpensTheCurveCellsListAndF6ReportsTheCellAction) {
  TestSheet& sheet = host.sheet;
  Fill(4, 3);
  sheet.SetColumnWidth(1, 120);
  sheet.SetColumnType(
      std::make_shared<uvo::ColTypeFXY>(std::vector<std::string>{"Constant", "Curve"}, 1, "1"));
  sheet.SetColumnType(std::make_shared<uvo::ColTypeINT>(2));
  RecordingCell* cell = Typed(2, 1);
  ASSERT_NE(cell, nullptr);
  sheet.SetFocusCell(2, 1);
  sheet.SendMessage(WM_KEYDOWN, VK_F5, 0);
  Pump();
  ASSERT_EQ(cell->clicks.size(), 1u) << "a click in the drop-arrow area";
  CRect rect;
  ASSERT_TRUE(sheet.GetCellRect(2, 1, &rect));
  const int strip = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_GE(cell->clicks[0].x, rect.Width() - strip);
  EXPECT_GE(cell->clicks[0].y, rect.Height() / 2);
  EXPECT_LT(cell->clicks[0].y, rect.Height());
  EXPECT_TRUE(host.Of(WM_NOTIFY, uvo::GRIDN_CELLACTION).empty());

  sheet.SendMessage(WM_KEYDOWN, VK_F6, 0);
  Pump();
  const auto actions = host.Of(WM_NOTIFY, uvo::GRIDN_CELLACTION);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(std::pair(actions[0].row, actions[0].col), std::pair(2, 1));
  EXPECT_EQ(cell->GetEditWnd(), nullptr) << "no editor opens";

  // The characters with the keys' codes ('t' and 'u') are typed text.
  sheet.SendMessage(WM_CHAR, 't', 0);
  Pump();
  ASSERT_NE(cell->GetEditWnd(), nullptr) << "typing starts an edit";
  sheet.EndEditing();
  Pump();
  EXPECT_EQ(cell->clicks.size(), 1u);
  EXPECT_EQ(host.Of(WM_NOTIFY, uvo::GRIDN_CELLACTION).size(), 1u);

  // On another kind of cell both keys do nothing.
  sheet.SetFocusCell(2, 2);
  sheet.SendMessage(WM_KEYDOWN, VK_F5, 0);
  sheet.SendMessage(WM_KEYDOWN, VK_F6, 0);
  Pump();
  EXPECT_TRUE(Typed(2, 2)->clicks.empty());
  EXPECT_EQ(Typed(2, 2)->GetEditWnd(), nullptr);
  EXPECT_EQ(host.Of(WM_NOTIFY, uvo::GRIDN_CELLACTION).size(), 1u);
}

// ---- Messages to the parent ----

TEST_F(SpreadSheetTest, TheParentHearsOfFocusLossHoverAndStyleChoices) {
  TestSheet& sheet = host.sheet;
  Fill(4, 3);
  sheet.SendMessage(WM_KILLFOCUS, 0, 0);
  const auto lost = host.Of(uvo::WM_SPREADSHEET_KILLFOCUS);
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].wParam, static_cast<WPARAM>(IDC_SPREADSHEET));
  EXPECT_EQ(lost[0].lParam, reinterpret_cast<LPARAM>(sheet.m_hWnd));

  sheet.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  const auto hover = host.Of(WM_COMMAND, UDAKN_MOUSEOVER);
  ASSERT_EQ(hover.size(), 1u);
  EXPECT_EQ(hover[0].lParam, reinterpret_cast<LPARAM>(sheet.m_hWnd));

  // A choice ends the edit in progress (keeping its text) and reaches the parent.
  sheet.SetFocusCell(2, 1);
  ASSERT_TRUE(sheet.EditCell(2, 1, VK_RETURN));
  CWnd* editor = sheet.GetCell(2, 1)->GetEditWnd();
  ASSERT_NE(editor, nullptr);
  ::SetWindowText(editor->m_hWnd, "chosen");
  sheet.SendMessage(uvo::CPN_SELCHANGE, 0, 0);
  Pump();
  EXPECT_FALSE(sheet.IsItemEditing(2, 1));
  EXPECT_EQ(sheet.GetItemText(2, 1), CString("chosen"));
  const auto choices = host.Of(uvo::CPN_SELCHANGE);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(std::pair(choices[0].wParam, choices[0].lParam), std::pair(WPARAM{2}, LPARAM{1}));
}

// ---- Row height ----

TEST(SpreadSheetRows, TheRowHeightLeavingTheLeastRemainderIsChosen) {
  const struct {
    int client;
    int row;
    std::pair<int, int> expected;
  } cases[] = {
      {100, 18, {20, 0}},                      // the example: 18 leaves 10, 20 leaves none
      {100, 20, {20, 0}},                      // already exact
      {90, 18, {18, 0}},  {101, 20, {20, 1}},  // 19: 6, 21: 17, 22: 13, 23: 9
      {100, 24, {25, 0}}, {110, 21, {22, 0}}, {7, 1, {1, 0}},  // a height of 0 is never tried
  };
  for (const auto& c : cases)
    EXPECT_EQ(CSpreadSheetUDAK::FitRowHeight(c.client, c.row), c.expected)
        << c.client << " " << c.row;
}

TEST_F(SpreadSheetTest, WholeRowsFillTheWindowAfterSubclassing) {
  TestSheet& sheet = host.sheet;
  CRect client;
  sheet.GetClientRect(&client);
  const int height = sheet.GetDefaultCell(FALSE, FALSE)->GetHeight();
  const auto [chosen, remainder] = CSpreadSheetUDAK::FitRowHeight(host.clientHeightBefore, 20);
  EXPECT_EQ(height, chosen);
  CRect window;
  sheet.GetWindowRect(&window);
  EXPECT_EQ(window.Height(), host.clientHeightBefore - remainder)
      << "the window became its former client area less the remainder";
  for (const BOOL fixedRow : {FALSE, TRUE}) {
    for (const BOOL fixedCol : {FALSE, TRUE})
      EXPECT_EQ(sheet.GetDefaultCell(fixedRow, fixedCol)->GetHeight(), height);
  }
}

// ---- Number helpers ----

TEST(NumberHelpers, RoundingDivisionAndRanges) {
  const struct {
    double x;
    double expected;
  } rounds[] = {{0.0, 0.0},     {2.5, 3.0},  {-2.5, -3.0},
                {2.49, 2.0},    {-0.4, 0.0}, {3e9 + 0.75, 3e9 + 1},
                {-5e12, -5e12}, {1e20, 1e20}};
  for (const auto& r : rounds) EXPECT_EQ(uvo::gnRound(r.x), r.expected) << r.x;

  EXPECT_FLOAT_EQ(uvo::gnSafeDivide(1.0f, 4.0f), 0.25f);
  EXPECT_EQ(uvo::gnSafeDivide(1.0f, 1e-7f), 0.0f);
  EXPECT_EQ(uvo::gnSafeDivide(1.0f, -1e-6f), 0.0f);

  uvo::MinMaxAccumulator range;
  EXPECT_TRUE(range.first);
  for (double v : {5.0, -2.0, 7.5, 0.0}) range.Add(v);
  EXPECT_FALSE(range.first);
  EXPECT_EQ(range.minimum, -2.0);
  EXPECT_EQ(range.maximum, 7.5);
  uvo::MinMaxAccumulator one;
  one.Add(3.0);
  EXPECT_EQ(std::pair(one.minimum, one.maximum), std::pair(3.0, 3.0))
      << "the first value sets both";
}

TEST(NumberHelpers, TextsOfIntegersFloatsAndDoubles) {
  CString out;
  EXPECT_EQ(uvo::gnIntToCString(out, 42, 5, 15, 0), CString("42")) << "the precision is ignored";
  EXPECT_EQ(uvo::gnUIntToCString(out, 4000000000u, 3, 15, 0), CString("4000000000"));
  EXPECT_EQ(uvo::gnDoubleToCString(out, 2.5, 3, 15, 0), CString("2.500"));
  EXPECT_EQ(uvo::gnFloatToCString(out, 0.5f, -1, 15, 0), CString("0.5"));
  std::string text;
  EXPECT_EQ(uvo::gnDoubleToString(text, 1.25, -1, 15, 0), "1.25");
  char buffer[32];
  EXPECT_STREQ(uvo::gnDoubleToText(buffer, -7.0, 1, 15, 0), "-7.0");
}

}  // namespace
