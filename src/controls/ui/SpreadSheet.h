#pragma once
// The program's table control: the grid control with typed columns and
// cells (made from column types), a right-click menu with Cut, Copy and
// Paste, the typed cells' extra keys (space, F5, F6), notices to the parent
// when it loses the focus or a cell's style editor reports a choice, a row
// height that fills the window with whole rows, and drag-fill numbers
// written by the program's number formatter. Also the number-to-text helpers
// of the native dialogs.

#include "controls/ui/ColorPopup.h"
#include "controls/ui/ColumnTypes.h"
#include "platform/afx/CString.h"
#include "platform/gridctrl/CGridCtrl.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace uvo {

// To the parent when the spreadsheet loses the focus (wParam: control id,
// lParam: the spreadsheet's window).
inline constexpr UINT WM_SPREADSHEET_KILLFOCUS = WM_USER + 307;
// CPN_SELCHANGE (controls/ui/ColorPopup.h): a colour or style editor of a
// cell reported a choice; the spreadsheet passes it on to its parent with the
// focus cell's row (wParam) and column (lParam).
// WM_NOTIFY code of a typed cell's action (an NM_GRIDVIEW for the cell).
inline constexpr UINT GRIDN_CELLACTION = 1079;

// Right-click menu commands.
inline constexpr UINT kSpreadSheetCut = 1;
inline constexpr UINT kSpreadSheetCopy = 2;
inline constexpr UINT kSpreadSheetPaste = 3;

// What a typed cell takes from the column type it is made for. Typed cell
// classes derive from it (besides their grid cell base) and keep what they
// need; every setting does nothing by default.
class TypedCellSettings {
 public:
  virtual ~TypedCellSettings() = default;

  // Combo box: the option texts, the drop arrow inside the cell, and the
  // combo style (CBS_DROPDOWNLIST accepts only an option or an empty text).
  virtual void SetOptions(const std::vector<CString>& /*options*/) {}
  virtual void SetShowDropArrow(BOOL /*show*/) {}
  virtual void SetComboStyle(DWORD /*style*/) {}
  // Date and time: picker and text formats (empty: the user's regional
  // short date and time), and whether the time shows.
  virtual void SetFormats(const std::string& /*pickerFormat*/, const std::string& /*textFormat*/) {}
  virtual void SetShowTime(BOOL /*show*/) {}
  // Floating point: how values are written.
  virtual void SetNumberFormat(const FltNumberFormat& /*format*/) {}
  // XY curve: the source choices and whether values are integers.
  virtual void SetSourceChoices(const std::vector<CString>& /*choices*/) {}
  virtual void SetIntegerValues(BOOL /*integers*/) {}
  // Style cells (pattern, symbol, line, point, text style) build their value
  // record from their column type.
  virtual void SetStyleFrom(const ColType& /*type*/) {}
  // Space on the cell; nonzero when the cell handled it.
  virtual BOOL HandleKeyAction(int /*row*/, int /*col*/, CPoint /*point*/, UINT /*key*/) {
    return FALSE;
  }

  // The kind of column type the cell was made for.
  int TypedKind() const { return m_typedKind; }
  void SetTypedKind(int kind) { m_typedKind = kind; }

 private:
  int m_typedKind = -1;
};

class CSpreadSheetUDAK : public CGridCtrl {
  DECLARE_DYNCREATE(CSpreadSheetUDAK)

 public:
  CSpreadSheetUDAK(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
  ~CSpreadSheetUDAK() override;

  // When set, a right click sends NM_RCLICK for the cell (-1, -1 outside
  // the cells) to the owner instead of showing the menu.
  BOOL m_bRClickToParent = FALSE;

  // Adds, replaces or (kind -1) removes the type of the column the type
  // names, then re-makes the column's existing cells (not in the virtual
  // mode). A column at or past the column count is kept for later cells.
  void SetColumnType(std::shared_ptr<ColType> type);
  std::shared_ptr<ColType> GetColumnType(int col) const;
  // The kind of the column's type; -1 without one.
  int GetColumnKind(int col) const;
  // Replaces the cell at `row` in the column the type names (the `col`
  // argument is not consulted) by a typed cell of the type. Nothing in the
  // virtual mode or outside the grid.
  void SetCellType(int row, int col, const std::shared_ptr<ColType>& type);

  // The cell class made for a kind; typed cell classes register here once
  // at start-up. Kinds without one keep the plain cell.
  static void SetTypedCellClass(int kind, CRuntimeClass* cellClass);
  static CRuntimeClass* GetTypedCellClass(int kind);

  // The row height among h, h - 1, h + 1, h + 2, h + 3 (the first of the
  // smallest remainders) whose rows fill `clientHeight` best, and the
  // pixels left over.
  static std::pair<int, int> FitRowHeight(int clientHeight, int rowHeight);

  // Whether a kind's cells are never edited through the grid's own editor
  // (their own clicks and keys still work).
  static bool IsReadOnlyKind(int kind);

 protected:
  // The cell class for a kind (GetTypedCellClass unless a subclass knows better).
  virtual CRuntimeClass* TypedCellClass(int kind) const { return GetTypedCellClass(kind); }

  CGridCellBase* CreateCell(int row, int col) override;
  void OnEditCell(int row, int col, CPoint point, UINT key) override;
  void OnRClickCell(int row, int col, CPoint point) override;
  std::string FormatFillValue(double value) const override;
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // `made` (the kit's default cell for the position) turned into a typed
  // cell of `type`; `made` itself when nothing applies (it is deleted
  // otherwise).
  CGridCellBase* MakeTyped(CGridCellBase* made, int row, int col, const ColType* type);
  void ReplaceCell(int row, int col, CGridCellBase* cell);
  // A re-made cell keeps what the old one showed (text, colours, font, state),
  // bar the read-only state that a type gave it.
  static CGridCellBase* Inherit(CGridCellBase* made, const CGridCellBase* old);
  void OnStyleChoice();

  std::vector<std::shared_ptr<ColType>> m_columnTypes;
  bool m_bFunctionKey = false;  // OnEditCell runs for F5 or F6 (not a typed character)
};

// ---- Number-to-text helpers (the program's number formatter) ----
CString& gnDoubleToCString(CString& out, double value, int precision, int width, int flags);
// The precision is ignored: whole numbers, or automatic decimals when the
// flags ask for the exponent form.
CString& gnIntToCString(CString& out, int value, int precision, int width, int flags);
CString& gnUIntToCString(CString& out, unsigned value, int precision, int width, int flags);
CString& gnFloatToCString(CString& out, float value, int precision, int width, int flags);
std::string& gnDoubleToString(std::string& out, double value, int precision, int width, int flags);
// Copies the text into `buffer`, which must hold it.
char* gnDoubleToText(char* buffer, double value, int precision, int width, int flags);
// Rounds half away from zero.
double gnRound(double x);
// a / b, or 0 when |b| <= 1e-6.
float gnSafeDivide(float a, float b);

// Least and greatest of the values added.
struct MinMaxAccumulator {
  bool first = true;
  double minimum = 0.0;
  double maximum = 0.0;
  void Add(double value);
};

}  // namespace uvo
