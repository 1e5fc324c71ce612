#pragma once
// The grid control: a window of rows and columns of cells with fixed
// header rows and columns, a focus cell, a selection of cell blocks,
// in-place editing, clipboard text (rows by CR LF, cells by tabs), sorting
// by a column and a virtual mode in which the owner supplies the cells'
// texts on demand (GVN_GETDISPINFO or a callback), so that memory follows
// the visible cells rather than the row count.
//
// Window class "MFCGridCtrl": dialog templates may name it for a custom
// control, which the dialog then attaches with SubclassDlgItem.

#include "platform/afx/CScrollBar.h"
#include "platform/afx/CWnd.h"
#include "platform/afx/CommCtrl.h"
#include "platform/gridctrl/CCellRange.h"
#include "platform/gridctrl/CGridCell.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace uvo {

inline constexpr const char* kGridCtrlClassName = "MFCGridCtrl";

// Scroll bars of GetScrollPosition / SetScrollPosition.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

// Which cells a column's fit to its content measures.
constexpr int GVS_DEFAULT = 0;  // as GVS_BOTH
constexpr int GVS_HEADER = 1;   // the fixed rows
constexpr int GVS_DATA = 2;     // the other rows
constexpr int GVS_BOTH = 3;

// Grid lines drawn between cells.
constexpr int GVL_NONE = 0;
constexpr int GVL_HORZ = 1;
constexpr int GVL_VERT = 2;
constexpr int GVL_BOTH = 3;

// GetNextItem: state bits to match (GVIS_*) combined with a direction.
constexpr int GVNI_FOCUSED = GVIS_FOCUSED;
constexpr int GVNI_SELECTED = GVIS_SELECTED;
constexpr int GVNI_DROPHILITED = GVIS_DROPHILITED;
constexpr int GVNI_READONLY = GVIS_READONLY;
constexpr int GVNI_FIXED = GVIS_FIXED;
constexpr int GVNI_MODIFIED = GVIS_MODIFIED;
constexpr int GVNI_ABOVE = 0x00010000;
constexpr int GVNI_BELOW = 0x00020000;
constexpr int GVNI_TOLEFT = 0x00040000;
constexpr int GVNI_TORIGHT = 0x00080000;
constexpr int GVNI_ALL = GVNI_BELOW | GVNI_TORIGHT | GVNI_TOLEFT;
constexpr int GVNI_AREA = GVNI_BELOW | GVNI_TORIGHT;

// Supplies a cell of the virtual mode: fill dispInfo->item (row and column
// are set; the row is the caller's data row, see GetDataRow). Return TRUE
// when filled.
using GRIDCALLBACK = BOOL (*)(GV_DISPINFO* dispInfo, LPARAM data);

class CGridCtrl : public CWnd {
  DECLARE_DYNCREATE(CGridCtrl)

 public:
  CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
  ~CGridCtrl() override;

  // Registers the window class; done by every constructor, and needed
  // before a dialog whose template names the class is created.
  static BOOL RegisterWindowClass();

  BOOL Create(const RECT& rect, CWnd* parent, UINT id,
              DWORD style = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);

  // ---- Rows and columns ----
  int GetRowCount() const { return m_nRows; }
  int GetColumnCount() const { return m_nCols; }
  int GetFixedRowCount() const { return m_nFixedRows; }
  int GetFixedColumnCount() const { return m_nFixedCols; }
  BOOL SetRowCount(int rows);
  BOOL SetColumnCount(int cols);
  BOOL SetFixedRowCount(int fixedRows);
  BOOL SetFixedColumnCount(int fixedCols);
  // Inserts a row before `beforeRow` (-1: at the end); the first column
  // gets `heading`. The new row's index, -1 when refused.
  int InsertRow(const char* heading, int beforeRow = -1);
  int InsertColumn(const char* heading, DWORD format = DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                   int beforeCol = -1);
  BOOL DeleteRow(int row);
  BOOL DeleteColumn(int col);
  BOOL DeleteNonFixedRows();
  // Removes every cell, row and column.
  BOOL DeleteAllItems();

  int GetRowHeight(int row) const;
  BOOL SetRowHeight(int row, int height);
  int GetColumnWidth(int col) const;
  BOOL SetColumnWidth(int col, int width);
  // Sizes the column to its widest text among the rows of `mode` (GVS_*);
  // the virtual mode measures only the rows on screen.
  BOOL AutoSizeColumn(int col, int mode = GVS_DEFAULT);
  void AutoSizeColumns(int mode = GVS_DEFAULT);
  void FitColumnsToContent(int mode = GVS_DEFAULT) { AutoSizeColumns(mode); }
  BOOL FitColumnToContent(int col, int mode = GVS_DEFAULT, BOOL resetScroll = FALSE);
  // Widens or narrows the column so that the columns fill the client width.
  BOOL StretchColumn(int col);
  int ColumnWidth(int col) const { return GetColumnWidth(col); }
  void SetRowTotal(int rows) { SetRowCount(rows); }
  void SetColumnTotal(int cols) { SetColumnCount(cols); }
  void SetFixedCounts(int fixedRows, int fixedCols) {
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedCols);
  }
  // Total size of all rows / columns in pixels.
  long long GetVirtualHeight() const;
  long long GetVirtualWidth() const;
  int GetFixedRowHeight() const;
  int GetFixedColumnWidth() const;

  // The default cells: normal, fixed row, fixed column, fixed corner.
  CGridDefaultCell* GetDefaultCell(BOOL fixedRow, BOOL fixedCol);
  const CGridDefaultCell* GetDefaultCell(BOOL fixedRow, BOOL fixedCol) const;
  int GetDefCellHeight() const { return m_cellDefault.GetHeight(); }
  void SetDefCellHeight(int height);
  int GetDefCellWidth() const { return m_cellDefault.GetWidth(); }
  void SetDefCellWidth(int width);

  // ---- Cells ----
  // The cell at a position, null when there is none. In the virtual mode the
  // answer is a cell of the grid filled through GVN_GETDISPINFO, valid until
  // the next call.
  CGridCellBase* GetCell(int row, int col) const;
  // Puts a cell at a position; the old cell is the caller's to destroy.
  BOOL SetCell(int row, int col, CGridCellBase* cell);
  // Replaces the cell at a position by a new cell of the class (which must
  // derive from CGridCellBase and be creatable), keeping its attributes.
  BOOL SetCellType(int row, int col, CRuntimeClass* cellClass);
  BOOL SetDefaultCellType(CRuntimeClass* cellClass);
  CRuntimeClass* GetDefaultCellType() const { return m_pRtcDefault; }

  BOOL SetItem(const GV_ITEM* item);
  BOOL GetItem(GV_ITEM* item) const;
  BOOL SetItemText(int row, int col, const char* text);
  CString GetItemText(int row, int col) const;
  // The same by the cell: empty text, false for a position without a cell.
  std::string GetCellText(int row, int col) const { return GetItemText(row, col).Std(); }
  CString GetCellString(int row, int col) const { return GetItemText(row, col); }
  bool SetCellText(int row, int col, const std::string& text) {
    return SetItemText(row, col, text.c_str()) != FALSE;
  }
  // Stores a value through the cell's AssignValue; false without a cell.
  bool SetCellValue(int row, int col, LPARAM value);
  bool SetCellReadOnly(int row, int col, bool readOnly);
  // Disabled cells are drawn grey and never edited.
  bool SetCellInactive(int row, int col, bool inactive);
  BOOL SetItemData(int row, int col, LPARAM data);
  LPARAM GetItemData(int row, int col) const;
  BOOL SetItemState(int row, int col, UINT state);
  UINT GetItemState(int row, int col) const;
  BOOL SetItemFormat(int row, int col, UINT format);
  UINT GetItemFormat(int row, int col) const;
  BOOL SetItemBkColour(int row, int col, COLORREF colour = CLR_DEFAULT);
  COLORREF GetItemBkColour(int row, int col) const;
  BOOL SetItemFgColour(int row, int col, COLORREF colour = CLR_DEFAULT);
  COLORREF GetItemFgColour(int row, int col) const;
  BOOL SetItemFont(int row, int col, const LOGFONT* font);
  // The cell's value through its QueryValue; 0 when there is no cell.
  LPARAM GetCellValue(int row, int col) const { return GetCellValue(row, col, FALSE); }
  LPARAM GetCellValue(int row, int col, BOOL wantDefault) const;

  BOOL IsValid(int row, int col) const;
  BOOL IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
  BOOL IsValid(const CCellRange& range) const;
  BOOL IsCellFixed(int row, int col) const;
  BOOL IsCellEditable(int row, int col) const;
  BOOL IsCellEditable(const CCellID& cell) const { return IsCellEditable(cell.row, cell.col); }
  BOOL IsCellSelected(int row, int col) const;
  BOOL IsCellSelected(const CCellID& cell) const { return IsCellSelected(cell.row, cell.col); }
  BOOL IsCellVisible(int row, int col) const;
  BOOL IsItemEditing(int row, int col) const;

  void SetModified(BOOL modified = TRUE, int row = -1, int col = -1);
  BOOL GetModified(int row = -1, int col = -1) const;

  // Next cell from `start` in the direction of `flags` (GVNI_*) whose state
  // has all the flags' state bits; an invalid id when there is none.
  CCellID GetNextItem(const CCellID& start, int flags) const;

  // ---- Focus and selection ----
  CCellID GetFocusCell() const { return m_idCurrentCell; }
  void SetFocusCell(int row, int col);
  void SetFocusCell(const CCellID& cell) { SetFocusCell(cell.row, cell.col); }
  void SetFocusedCell(int row, int col) { SetFocusCell(row, col); }

  void EnableSelection(BOOL enable = TRUE);
  BOOL IsSelectable() const { return m_bEnableSelection; }
  // One block of cells per row when set (full-row selection).
  void SetListMode(BOOL listMode = TRUE) { m_bListMode = listMode; }
  BOOL GetListMode() const { return m_bListMode; }
  void SetSingleRowSelection(BOOL single = TRUE) { m_bSingleRowSelection = single; }
  // Makes the range the whole selection.
  void SetSelectedRange(const CCellRange& range, BOOL forceRepaint = FALSE);
  // -1s clear the selection.
  void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL forceRepaint = FALSE,
                        BOOL redraw = TRUE);
  void SetSelection(const CCellRange& range) { SetSelectedRange(range); }
  CCellRange GetSelection() const { return GetSelectedCellRange(); }
  // The smallest range holding every selected cell (invalid when none).
  CCellRange GetSelectedCellRange() const;
  // The selected blocks as chosen (Ctrl-clicks add blocks).
  const std::vector<CCellRange>& GetSelectedRanges() const { return m_SelectedRanges; }
  long long GetSelectedCount() const;
  void ResetSelectedRange();
  void SelectAllCells();
  void SelectRows(int row, BOOL add = FALSE);
  void SelectColumns(int col, BOOL add = FALSE);

  // ---- Editing ----
  void SetEditable(BOOL editable = TRUE) { m_bEditable = editable; }
  BOOL IsEditable() const { return m_bEditable; }
  // Starts editing a cell as a key or click would (owner asked first).
  BOOL EditCell(int row, int col, UINT key = VK_LBUTTON, CPoint point = CPoint(-1, -1));
  // Ends the edit in progress, committing its text.
  void EndEditing();

  // ---- Clipboard ----
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnEditSelectAll() { SelectAllCells(); }
  // The selection as clipboard text: cells of a row joined by tabs, rows by
  // CR LF (none after the last); hidden rows and columns left out.
  std::string CopyTextFromGrid() const;
  // Writes text of that form into the grid from `topLeft`; what lies beyond
  // the grid's last row or column is dropped, read-only and fixed cells are
  // skipped. The number of cells written.
  int PasteTextToGrid(const CCellID& topLeft, const std::string& text);

  // ---- Sorting ----
  // Compare functions get the two rows' cells in the sorted column as
  // LPARAMs (CGridCellBase*); in the virtual mode the two data rows.
  void SetCompareFunction(PFNLVCOMPARE compare) { m_pfnCompare = compare; }
  void SetHeaderSort(BOOL sortOnClick = TRUE) { m_bSortOnClick = sortOnClick; }
  BOOL GetHeaderSort() const { return m_bSortOnClick; }
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL GetSortAscending() const { return m_bSortAscending; }
  // Stable sort of the non-fixed rows by a column.
  BOOL SortItems(int col, BOOL ascending, LPARAM data = 0);
  BOOL SortItems(PFNLVCOMPARE compare, int col, BOOL ascending, LPARAM data = 0);
  BOOL SortTextItems(int col, BOOL ascending, LPARAM data = 0);
  static int pfnCellTextCompare(LPARAM cell1, LPARAM cell2, LPARAM data);
  static int pfnCellNumericCompare(LPARAM cell1, LPARAM cell2, LPARAM data);

  // ---- Virtual mode ----
  // Cells are then not stored: their texts come from the callback or, when
  // none is set, from GVN_GETDISPINFO to the owner; edits and pastes go back
  // as GVN_SETDISPINFO. Switching drops the stored cells.
  void SetVirtualMode(BOOL virtualMode);
  BOOL GetVirtualMode() const { return m_bVirtualMode; }
  void SetCallbackFunc(GRIDCALLBACK callback, LPARAM data);
  // The caller's data row shown at a grid row (differs from it after a sort
  // in the virtual mode).
  int GetDataRow(int row) const;

  // ---- Scrolling and geometry ----
  // Scroll positions count rows and columns past the fixed ones.
  int GetScrollPosition(int bar) const;
  void SetScrollPosition(int bar, int position);
  void EnsureVisible(int row, int col);
  void EnsureVisible(const CCellID& cell) { EnsureVisible(cell.row, cell.col); }
  CCellID GetTopleftNonFixedCell() const { return {m_nTopRow, m_nLeftCol}; }
  CCellRange GetVisibleNonFixedCellRange() const;
  BOOL GetCellRect(int row, int col, LPRECT rect) const;
  BOOL GetCellRect(const CCellID& cell, LPRECT rect) const {
    return GetCellRect(cell.row, cell.col, rect);
  }
  // The cell under a client point (fixed cells included); invalid outside.
  CCellID GetCellFromPt(CPoint point) const;

  // ---- Appearance ----
  void SetGridLines(int lines) { m_nGridLines = lines; }
  int GetGridLines() const { return m_nGridLines; }
  void SetGridLineColor(COLORREF colour) { m_crGridLineColour = colour; }
  void SetRedraw(BOOL allow, BOOL resetScrollBars = FALSE);
  // Switches drawing off and on; `repaintNow` paints at once when on.
  void EnableRedraw(BOOL on, BOOL repaintNow = FALSE);
  void Refresh();
  BOOL RedrawCell(int row, int col);

  // ---- Drag fill ----
  // A press on the small square at the focus cell's bottom-right corner, with
  // one block selected, starts a fill; the release over another cell fills
  // the rows (or columns) up to it: two numbers continue as a linear series,
  // other texts repeat their pattern. Read-only, disabled and hidden cells
  // are left alone. Each filled cell is announced with GVN_BEGINLABELEDIT
  // (when its source is not empty) and GVN_ENDLABELEDIT.
  static constexpr UINT_PTR kScrollTimerId = 513;
  BOOL IsFilling() const { return m_bFilling; }
  // The new text of a fill step from the nearest source text `a` and the
  // one before it `b`.
  std::string FillText(const std::string& a, const std::string& b) const;

  // ---- Notifications and hooks ----
  // WM_NOTIFY with NM_GRIDVIEW to the owner (the parent when no owner is
  // set); 0 when the window or its owner is gone.
  LRESULT SendMessageToParent(int row, int col, int code) const;
  LRESULT SendDisplayRequestToParent(GV_DISPINFO* dispInfo) const;

 protected:
  // Makes the cell for a new position (the default cell class, fixed state
  // for header positions); DestroyCell frees a cell.
  virtual CGridCellBase* CreateCell(int row, int col);
  virtual void DestroyCell(int row, int col);
  // A key or click would edit the cell (key VK_LBUTTON for a click).
  virtual void OnEditCell(int row, int col, CPoint point, UINT key);
  // An in-place editor ended with `text`.
  virtual void OnEndEditCell(int row, int col, const std::string& text);
  // Right-button release, after the grid's own handling; -1 outside cells.
  virtual void OnRClickCell(int /*row*/, int /*col*/, CPoint /*point*/) {}
  // A drag fill has just written the cell.
  virtual void OnCellFilled(int /*row*/, int /*col*/) {}
  // The text of a number that a drag fill computed.
  virtual std::string FormatFillValue(double value) const;
  virtual void OnFixedRowClick(const CCellID& cell);
  virtual void OnFixedColumnClick(const CCellID& cell);
  virtual void OnDraw(CDC* dc);
  virtual BOOL DrawCell(CDC* dc, int row, int col, CRect rect, BOOL eraseBkgnd = FALSE);

  void PreSubclassWindow() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT key, UINT repeat, UINT flags);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnTimer(UINT_PTR id);
  void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
  void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);
  UINT OnGetDlgCode();

 private:
  void Setup();
  int DefaultRowHeight(int row) const;
  long long RowsHeight(int first, int last) const;
  long long ColsWidth(int first, int last) const;
  void RefreshFixedStates();
  void CancelEditing();
  void NavigateKey(UINT key, bool shift, bool ctrl);
  void ClampScroll();
  void UpdateScrollBars();
  int MaxTopRow() const;
  int MaxLeftCol() const;
  CRect DataArea() const;
  void FillVirtualCell(int row, int col) const;
  CGridCellBase* StoredCell(int row, int col) const;
  // Applies `change` to the stored cell and redraws it; FALSE without a cell.
  template <class Change>
  BOOL ChangeStoredCell(int row, int col, Change change);
  void MarkState(CGridCellBase* cell, int row, int col) const;
  void MoveFocus(CCellID to, bool extend);
  void ChangeSelection(std::vector<CCellRange> ranges);
  CCellRange RowBlock(int row) const;
  bool ApplyCellText(int row, int col, const std::string& text, bool notifyOwner);
  void SortRows(const std::vector<int>& order);
  bool FillHandleHit(CPoint point) const;
  void DragFill(const CCellID& target);

  int m_nRows = 0;
  int m_nCols = 0;
  int m_nFixedRows = 0;
  int m_nFixedCols = 0;
  // Rows of cells (non-virtual mode): m_RowData[row][col].
  std::vector<std::vector<CGridCellBase*>> m_RowData;
  // Heights of rows that differ from the default (sparse: a million rows
  // cost nothing until resized); widths of all columns.
  std::map<int, int> m_RowHeights;
  std::vector<int> m_arColWidths;

  CGridDefaultCell m_cellDefault;
  CGridDefaultCell m_cellFixedRowDef;
  CGridDefaultCell m_cellFixedColDef;
  CGridDefaultCell m_cellFixedRowColDef;
  CRuntimeClass* m_pRtcDefault = nullptr;

  // Virtual mode
  BOOL m_bVirtualMode = FALSE;
  GRIDCALLBACK m_pfnCallback = nullptr;
  LPARAM m_lParam = 0;
  std::unique_ptr<CGridCell> m_pVirtualCell;
  std::vector<int> m_VirtualOrder;  // data row per non-fixed row, after a sort

  CCellID m_idCurrentCell;
  CCellID m_SelectionAnchor;
  std::vector<CCellRange> m_SelectedRanges;
  BOOL m_bEnableSelection = TRUE;
  BOOL m_bListMode = FALSE;
  BOOL m_bSingleRowSelection = FALSE;
  BOOL m_bEditable = TRUE;
  BOOL m_bModified = FALSE;
  bool m_bSelecting = false;
  bool m_bFilling = false;  // a drag fill is under way
  CCellID m_FillStart;      // the focus cell where it began
  CPoint m_LastMousePoint;  // for scrolling while the button is held
  bool m_bFocusClickPending = false;
  CCellID m_LeftClickDownCell;

  PFNLVCOMPARE m_pfnCompare = nullptr;
  BOOL m_bSortOnClick = FALSE;
  int m_nSortColumn = -1;
  BOOL m_bSortAscending = TRUE;

  int m_nTopRow = 0;   // first non-fixed row shown
  int m_nLeftCol = 0;  // first non-fixed column shown
  int m_nGridLines = GVL_BOTH;
  COLORREF m_crGridLineColour = RGB(192, 192, 192);
  BOOL m_bAllowDraw = TRUE;
  CScrollBar m_VScroll;
  CScrollBar m_HScroll;
  CCellID m_EditCell;  // the cell whose in-place editor is open
};

}  // namespace uvo
