#include "platform/gridctrl/CGridCtrl.h"

#include "platform/gdi/CDC.h"
#include "platform/gridctrl/CInPlaceEdit.h"
#include "platform/win/Clipboard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

namespace uvo {

IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEWHEEL()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_GETDLGCODE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr int kScrollBarSize = 16;
constexpr UINT kVScrollId = 1;
constexpr UINT kHScrollId = 2;

bool KeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

// ---- Construction ----

CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols) {
  RegisterWindowClass();
  m_pRtcDefault = RUNTIME_CLASS(CGridCell);
  m_pVirtualCell = std::make_unique<CGridCell>();
  m_pVirtualCell->SetGrid(this);
  for (CGridDefaultCell* def :
       {&m_cellDefault, &m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef}) {
    def->SetGrid(this);
  }
  m_cellFixedRowDef.SetState(GVIS_FIXED | GVIS_FIXEDROW);
  m_cellFixedColDef.SetState(GVIS_FIXED | GVIS_FIXEDCOL);
  m_cellFixedRowColDef.SetState(GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
  SetRowCount(rows);
  SetColumnCount(cols);
  SetFixedRowCount(fixedRows);
  SetFixedColumnCount(fixedCols);
}

CGridCtrl::~CGridCtrl() {
  CancelEditing();
  for (int row = 0; row < static_cast<int>(m_RowData.size()); ++row) {
    for (int col = 0; col < static_cast<int>(m_RowData[row].size()); ++col) DestroyCell(row, col);
  }
  if (m_hWnd) DestroyWindow();
}

BOOL CGridCtrl::RegisterWindowClass() {
  WNDCLASS wc{};
  if (::GetClassInfo(nullptr, kGridCtrlClassName, &wc)) return TRUE;
  // Not a global class: the window layer routes paints of the program's own
  // classes to WM_PAINT.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &::DefWindowProc;
  wc.lpszClassName = kGridCtrlClassName;
  return ::RegisterClass(&wc) != 0;
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
  return CWnd::Create(kGridCtrlClassName, nullptr, style, rect, parent, id);
}

int CGridCtrl::OnCreate(LPCREATESTRUCT cs) {
  const int result = CWnd::OnCreate(cs);
  Setup();
  return result;
}

void CGridCtrl::PreSubclassWindow() {
  CWnd::PreSubclassWindow();
  Setup();
}

void CGridCtrl::Setup() {
  if (!m_hWnd || m_VScroll.m_hWnd) return;
  m_VScroll.Create(WS_CHILD | SBS_VERT, CRect(0, 0, kScrollBarSize, 40), this, kVScrollId);
  m_HScroll.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 40, kScrollBarSize), this, kHScrollId);
  UpdateScrollBars();
}

void CGridCtrl::OnDestroy() {
  CancelEditing();
  CWnd::OnDestroy();
}

// ---- Rows and columns ----

void CGridCtrl::RefreshFixedStates() {
  for (int row = 0; row < static_cast<int>(m_RowData.size()); ++row) {
    for (int col = 0; col < static_cast<int>(m_RowData[row].size()); ++col) {
      if (CGridCellBase* cell = m_RowData[row][col]) MarkState(cell, row, col);
    }
  }
}

BOOL CGridCtrl::SetRowCount(int rows) {
  if (rows < 0) return FALSE;
  if (rows == m_nRows) return TRUE;
  EndEditing();
  const int oldRows = m_nRows;
  if (!m_bVirtualMode) {
    if (rows < oldRows) {
      for (int row = rows; row < oldRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) DestroyCell(row, col);
      }
      m_RowData.resize(static_cast<std::size_t>(rows));
    } else {
      m_RowData.resize(static_cast<std::size_t>(rows));
      m_nRows = rows;
      for (int row = oldRows; row < rows; ++row) {
        m_RowData[row].resize(static_cast<std::size_t>(m_nCols), nullptr);
        for (int col = 0; col < m_nCols; ++col) m_RowData[row][col] = CreateCell(row, col);
      }
    }
  }
  m_nRows = rows;
  m_RowHeights.erase(m_RowHeights.lower_bound(rows), m_RowHeights.end());
  m_VirtualOrder.clear();
  if (m_nFixedRows > rows) m_nFixedRows = rows;
  if (m_idCurrentCell.row >= rows) m_idCurrentCell = CCellID();
  if (m_SelectionAnchor.row >= rows) m_SelectionAnchor = CCellID();
  if (rows < oldRows) m_SelectedRanges.clear();
  m_nTopRow = std::max(m_nTopRow, m_nFixedRows);
  ClampScroll();
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int cols) {
  if (cols < 0) return FALSE;
  if (cols == m_nCols) return TRUE;
  EndEditing();
  const int oldCols = m_nCols;
  if (!m_bVirtualMode) {
    for (int row = 0; row < m_nRows; ++row) {
      if (cols < oldCols) {
        for (int col = cols; col < oldCols; ++col) DestroyCell(row, col);
        m_RowData[row].resize(static_cast<std::size_t>(cols));
      } else {
        m_RowData[row].resize(static_cast<std::size_t>(cols), nullptr);
      }
    }
  }
  m_nCols = cols;
  m_arColWidths.resize(static_cast<std::size_t>(cols), m_cellDefault.GetWidth());
  if (!m_bVirtualMode) {
    for (int row = 0; row < m_nRows; ++row) {
      for (int col = oldCols; col < cols; ++col) m_RowData[row][col] = CreateCell(row, col);
    }
  }
  if (m_nFixedCols > cols) m_nFixedCols = cols;
  if (m_idCurrentCell.col >= cols) m_idCurrentCell = CCellID();
  if (m_SelectionAnchor.col >= cols) m_SelectionAnchor = CCellID();
  if (cols < oldCols) m_SelectedRanges.clear();
  m_nLeftCol = std::max(m_nLeftCol, m_nFixedCols);
  ClampScroll();
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int fixedRows) {
  if (fixedRows < 0) return FALSE;
  if (fixedRows > m_nRows && !SetRowCount(fixedRows)) return FALSE;
  EndEditing();
  m_nFixedRows = fixedRows;
  m_VirtualOrder.clear();
  RefreshFixedStates();
  if (m_idCurrentCell.row >= 0 && m_idCurrentCell.row < fixedRows) m_idCurrentCell = CCellID();
  m_SelectedRanges.clear();
  m_nTopRow = std::max(m_nTopRow, m_nFixedRows);
  ClampScroll();
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int fixedCols) {
  if (fixedCols < 0) return FALSE;
  if (fixedCols > m_nCols && !SetColumnCount(fixedCols)) return FALSE;
  EndEditing();
  m_nFixedCols = fixedCols;
  RefreshFixedStates();
  if (m_idCurrentCell.col >= 0 && m_idCurrentCell.col < fixedCols) m_idCurrentCell = CCellID();
  m_SelectedRanges.clear();
  m_nLeftCol = std::max(m_nLeftCol, m_nFixedCols);
  ClampScroll();
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
  return TRUE;
}

int CGridCtrl::InsertRow(const char* heading, int beforeRow) {
  if (m_nCols < 1) return -1;
  EndEditing();
  if (beforeRow < 0 || beforeRow >= m_nRows) beforeRow = m_nRows;
  // Heights of the rows below move down with them.
  std::map<int, int> heights;
  for (const auto& [row, height] : m_RowHeights) heights[row >= beforeRow ? row + 1 : row] = height;
  m_RowHeights.swap(heights);
  if (beforeRow < m_nFixedRows) ++m_nFixedRows;
  ++m_nRows;
  if (!m_bVirtualMode) {
    m_RowData.insert(m_RowData.begin() + beforeRow,
                     std::vector<CGridCellBase*>(static_cast<std::size_t>(m_nCols), nullptr));
    for (int col = 0; col < m_nCols; ++col) m_RowData[beforeRow][col] = CreateCell(beforeRow, col);
    RefreshFixedStates();
    if (heading) m_RowData[beforeRow][0]->SetText(heading);
  }
  m_VirtualOrder.clear();
  if (m_idCurrentCell.row >= beforeRow) ++m_idCurrentCell.row;
  m_SelectedRanges.clear();
  m_SelectionAnchor = m_idCurrentCell;
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
  return beforeRow;
}

int CGridCtrl::InsertColumn(const char* heading, DWORD format, int beforeCol) {
  EndEditing();
  if (beforeCol < 0 || beforeCol >= m_nCols) beforeCol = m_nCols;
  if (beforeCol < m_nFixedCols) ++m_nFixedCols;
  ++m_nCols;
  m_arColWidths.insert(m_arColWidths.begin() + beforeCol, m_cellDefault.GetWidth());
  if (!m_bVirtualMode) {
    for (int row = 0; row < m_nRows; ++row) {
      m_RowData[row].insert(m_RowData[row].begin() + beforeCol, nullptr);
      m_RowData[row][beforeCol] = CreateCell(row, beforeCol);
    }
    RefreshFixedStates();
    if (m_nRows > 0) {
      CGridCellBase* top = m_RowData[0][beforeCol];
      if (heading) top->SetText(heading);
      top->SetFormat(format);
    }
  }
  if (m_idCurrentCell.col >= beforeCol) ++m_idCurrentCell.col;
  m_SelectedRanges.clear();
  m_SelectionAnchor = m_idCurrentCell;
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
  return beforeCol;
}

BOOL CGridCtrl::DeleteRow(int row) {
  if (row < 0 || row >= m_nRows) return FALSE;
  EndEditing();
  if (!m_bVirtualMode) {
    for (int col = 0; col < m_nCols; ++col) DestroyCell(row, col);
    m_RowData.erase(m_RowData.begin() + row);
  }
  std::map<int, int> heights;
  for (const auto& [at, height] : m_RowHeights) {
    if (at != row) heights[at > row ? at - 1 : at] = height;
  }
  m_RowHeights.swap(heights);
  if (row < m_nFixedRows) --m_nFixedRows;
  --m_nRows;
  m_VirtualOrder.clear();
  if (m_idCurrentCell.row == row)
    m_idCurrentCell = CCellID();
  else if (m_idCurrentCell.row > row)
    --m_idCurrentCell.row;
  m_SelectedRanges.clear();
  m_SelectionAnchor = m_idCurrentCell;
  ClampScroll();
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CGridCtrl::DeleteColumn(int col) {
  if (col < 0 || col >= m_nCols) return FALSE;
  EndEditing();
  if (!m_bVirtualMode) {
    for (int row = 0; row < m_nRows; ++row) {
      DestroyCell(row, col);
      m_RowData[row].erase(m_RowData[row].begin() + col);
    }
  }
  m_arColWidths.erase(m_arColWidths.begin() + col);
  if (col < m_nFixedCols) --m_nFixedCols;
  --m_nCols;
  if (m_idCurrentCell.col == col)
    m_idCurrentCell = CCellID();
  else if (m_idCurrentCell.col > col)
    --m_idCurrentCell.col;
  m_SelectedRanges.clear();
  m_SelectionAnchor = m_idCurrentCell;
  ClampScroll();
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CGridCtrl::DeleteNonFixedRows() { return SetRowCount(m_nFixedRows); }

BOOL CGridCtrl::DeleteAllItems() {
  EndEditing();
  m_SelectedRanges.clear();
  m_idCurrentCell = CCellID();
  m_SelectionAnchor = CCellID();
  m_RowHeights.clear();
  m_arColWidths.clear();
  for (int row = 0; row < static_cast<int>(m_RowData.size()); ++row) {
    for (int col = 0; col < static_cast<int>(m_RowData[row].size()); ++col) DestroyCell(row, col);
  }
  m_RowData.clear();
  m_VirtualOrder.clear();
  m_nRows = m_nCols = m_nFixedRows = m_nFixedCols = 0;
  m_nTopRow = m_nLeftCol = 0;
  UpdateScrollBars();
  m_bModified = TRUE;
  if (m_hWnd) Invalidate();
  return TRUE;
}

// ---- Sizes ----

int CGridCtrl::DefaultRowHeight(int row) const {
  return row < m_nFixedRows ? m_cellFixedRowDef.GetHeight() : m_cellDefault.GetHeight();
}

int CGridCtrl::GetRowHeight(int row) const {
  if (row < 0 || row >= m_nRows) return -1;
  const auto it = m_RowHeights.find(row);
  return it != m_RowHeights.end() ? it->second : DefaultRowHeight(row);
}

BOOL CGridCtrl::SetRowHeight(int row, int height) {
  if (row < 0 || row >= m_nRows || height < 0) return FALSE;
  m_RowHeights[row] = height;
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
  return TRUE;
}

int CGridCtrl::GetColumnWidth(int col) const {
  if (col < 0 || col >= m_nCols) return -1;
  return m_arColWidths[col];
}

BOOL CGridCtrl::SetColumnWidth(int col, int width) {
  if (col < 0 || col >= m_nCols || width < 0) return FALSE;
  m_arColWidths[col] = width;
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
  return TRUE;
}

long long CGridCtrl::RowsHeight(int first, int last) const {
  first = std::max(first, 0);
  last = std::min(last, m_nRows);
  if (last <= first) return 0;
  long long height = 0;
  const int fixedEnd = std::min(last, m_nFixedRows);
  if (first < fixedEnd)
    height += static_cast<long long>(fixedEnd - first) * m_cellFixedRowDef.GetHeight();
  const int normalStart = std::max(first, m_nFixedRows);
  if (normalStart < last)
    height += static_cast<long long>(last - normalStart) * m_cellDefault.GetHeight();
  for (auto it = m_RowHeights.lower_bound(first); it != m_RowHeights.end() && it->first < last;
       ++it)
    height += it->second - DefaultRowHeight(it->first);
  return height;
}

long long CGridCtrl::ColsWidth(int first, int last) const {
  first = std::max(first, 0);
  last = std::min(last, m_nCols);
  long long width = 0;
  for (int col = first; col < last; ++col) width += m_arColWidths[col];
  return width;
}

long long CGridCtrl::GetVirtualHeight() const { return RowsHeight(0, m_nRows); }
long long CGridCtrl::GetVirtualWidth() const { return ColsWidth(0, m_nCols); }
int CGridCtrl::GetFixedRowHeight() const { return static_cast<int>(RowsHeight(0, m_nFixedRows)); }
int CGridCtrl::GetFixedColumnWidth() const { return static_cast<int>(ColsWidth(0, m_nFixedCols)); }

CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL fixedRow, BOOL fixedCol) {
  if (fixedRow && fixedCol) return &m_cellFixedRowColDef;
  if (fixedRow) return &m_cellFixedRowDef;
  if (fixedCol) return &m_cellFixedColDef;
  return &m_cellDefault;
}

const CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL fixedRow, BOOL fixedCol) const {
  return const_cast<CGridCtrl*>(this)->GetDefaultCell(fixedRow, fixedCol);
}

void CGridCtrl::SetDefCellHeight(int height) {
  if (height <= 0) return;
  m_cellDefault.SetHeight(height);
  m_cellFixedColDef.SetHeight(height);
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
}

void CGridCtrl::SetDefCellWidth(int width) {
  if (width <= 0) return;
  m_cellDefault.SetWidth(width);
  m_cellFixedRowDef.SetWidth(width);
}

BOOL CGridCtrl::AutoSizeColumn(int col, int mode) {
  if (col < 0 || col >= m_nCols || !m_hWnd) return FALSE;
  const bool headers = mode != GVS_DATA;
  const bool data = mode != GVS_HEADER;
  CClientDC dc(this);
  int width = 0;
  auto measure = [&](int row) {
    if (CGridCellBase* cell = GetCell(row, col))
      width = std::max(width, static_cast<int>(cell->GetCellExtent(&dc).cx));
  };
  if (headers) {
    for (int row = 0; row < m_nFixedRows; ++row) measure(row);
  }
  if (data && m_bVirtualMode) {
    const CCellRange shown = GetVisibleNonFixedCellRange();
    for (int row = shown.GetMinRow(); shown.IsValid() && row <= shown.GetMaxRow(); ++row)
      measure(row);
  } else if (data) {
    for (int row = m_nFixedRows; row < m_nRows; ++row) measure(row);
  }
  return SetColumnWidth(col, std::max(width, 4));
}

void CGridCtrl::AutoSizeColumns(int mode) {
  for (int col = 0; col < m_nCols; ++col) {
    if (GetColumnWidth(col) > 0) AutoSizeColumn(col, mode);
  }
}

BOOL CGridCtrl::FitColumnToContent(int col, int mode, BOOL resetScroll) {
  if (!AutoSizeColumn(col, mode)) return FALSE;
  if (resetScroll) SetScrollPosition(SB_HORZ, 0);
  return TRUE;
}

BOOL CGridCtrl::StretchColumn(int col) {
  if (col < 0 || col >= m_nCols || !m_hWnd) return FALSE;
  CRect client;
  GetClientRect(&client);
  if (m_VScroll.m_hWnd && m_VScroll.IsWindowVisible()) client.right -= kScrollBarSize;
  const long long spare = client.Width() - GetVirtualWidth();
  return SetColumnWidth(col, static_cast<int>(std::max<long long>(GetColumnWidth(col) + spare, 1)));
}

// ---- Cells ----

CGridCellBase* CGridCtrl::CreateCell(int row, int col) {
  CGridCellBase* cell = nullptr;
  if (m_pRtcDefault) cell = dynamic_cast<CGridCellBase*>(m_pRtcDefault->CreateObject());
  if (!cell) cell = new CGridCell;
  cell->SetGrid(this);
  cell->SetCoords(row, col);
  MarkState(cell, row, col);
  return cell;
}

void CGridCtrl::DestroyCell(int row, int col) {
  if (row < 0 || row >= static_cast<int>(m_RowData.size())) return;
  auto& cells = m_RowData[row];
  if (col < 0 || col >= static_cast<int>(cells.size())) return;
  delete cells[col];
  cells[col] = nullptr;
}

CGridCellBase* CGridCtrl::StoredCell(int row, int col) const {
  if (m_bVirtualMode || row < 0 || col < 0 || row >= static_cast<int>(m_RowData.size()))
    return nullptr;
  const auto& cells = m_RowData[row];
  return col < static_cast<int>(cells.size()) ? cells[col] : nullptr;
}

void CGridCtrl::MarkState(CGridCellBase* cell, int row, int col) const {
  DWORD state = cell->GetState() &
                ~(GVIS_FOCUSED | GVIS_SELECTED | GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
  if (row < m_nFixedRows) state |= GVIS_FIXED | GVIS_FIXEDROW;
  if (col < m_nFixedCols) state |= GVIS_FIXED | GVIS_FIXEDCOL;
  if (IsCellSelected(row, col)) state |= GVIS_SELECTED;
  if (m_idCurrentCell == CCellID(row, col)) state |= GVIS_FOCUSED;
  if (cell->GetState() != state) cell->SetState(state);
}

void CGridCtrl::FillVirtualCell(int row, int col) const {
  CGridCell* cell = m_pVirtualCell.get();
  const CGridDefaultCell* def = GetDefaultCell(row < m_nFixedRows, col < m_nFixedCols);
  cell->SetText(std::string());
  cell->SetData(0);
  cell->SetImage(-1);
  cell->SetTextClr(CLR_DEFAULT);
  cell->SetBackClr(CLR_DEFAULT);
  cell->SetFont(nullptr);
  cell->SetFormat(def->GetFormat());
  cell->SetMargin(def->GetMargin());
  cell->SetState(cell->GetState() & ~(GVIS_READONLY | GVIS_MODIFIED | GVIS_DISABLED));
  MarkState(cell, row, col);

  GV_DISPINFO info;
  info.item.row = GetDataRow(row);
  info.item.col = col;
  info.item.mask = GVIF_TEXT;
  info.item.nState = cell->GetState();
  info.item.nFormat = cell->GetFormat();
  if (m_pfnCallback) {
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = m_hWnd ? static_cast<UINT_PTR>(GetDlgCtrlID()) : 0;
    info.hdr.code = GVN_GETDISPINFO;
    if (!m_pfnCallback(&info, m_lParam)) return;
  } else if (!SendDisplayRequestToParent(&info)) {
    // Owners answer 0; the text they filled in still counts.
  }
  const UINT mask = info.item.mask;
  if (mask & GVIF_TEXT) cell->SetText(std::move(info.item.strText));
  if (mask & GVIF_PARAM) cell->SetData(info.item.lParam);
  if (mask & GVIF_IMAGE) cell->SetImage(info.item.iImage);
  if (mask & GVIF_BKCLR) cell->SetBackClr(info.item.crBkClr);
  if (mask & GVIF_FGCLR) cell->SetTextClr(info.item.crFgClr);
  if (mask & GVIF_FORMAT) cell->SetFormat(info.item.nFormat);
  if (mask & GVIF_FONT) cell->SetFont(&info.item.lfFont);
  if (mask & GVIF_MARGIN) cell->SetMargin(info.item.nMargin);
  if (mask & GVIF_STATE) {
    const DWORD own = GVIS_READONLY | GVIS_DISABLED | GVIS_MODIFIED | GVIS_DROPHILITED;
    cell->SetState((cell->GetState() & ~own) | (info.item.nState & own));
  }
}

CGridCellBase* CGridCtrl::GetCell(int row, int col) const {
  if (!IsValid(row, col)) return nullptr;
  if (m_bVirtualMode) {
    FillVirtualCell(row, col);
    return m_pVirtualCell.get();
  }
  return StoredCell(row, col);
}

BOOL CGridCtrl::SetCell(int row, int col, CGridCellBase* cell) {
  if (m_bVirtualMode || !IsValid(row, col) || !cell) return FALSE;
  if (m_EditCell == CCellID(row, col)) EndEditing();
  cell->SetGrid(this);
  cell->SetCoords(row, col);
  m_RowData[row][col] = cell;
  MarkState(cell, row, col);
  RedrawCell(row, col);
  return TRUE;
}

BOOL CGridCtrl::SetCellType(int row, int col, CRuntimeClass* cellClass) {
  if (m_bVirtualMode || !IsValid(row, col) || !cellClass ||
      !cellClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase))) {
    return FALSE;
  }
  auto* made = dynamic_cast<CGridCellBase*>(cellClass->CreateObject());
  if (!made) return FALSE;
  if (m_EditCell == CCellID(row, col)) EndEditing();
  CGridCellBase* old = m_RowData[row][col];
  if (old) made->CopyFrom(*old);
  m_RowData[row][col] = nullptr;
  delete old;
  return SetCell(row, col, made);
}

BOOL CGridCtrl::SetDefaultCellType(CRuntimeClass* cellClass) {
  if (!cellClass || !cellClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)) ||
      !cellClass->m_pfnCreateObject) {
    return FALSE;
  }
  m_pRtcDefault = cellClass;
  return TRUE;
}

BOOL CGridCtrl::SetItem(const GV_ITEM* item) {
  if (!item || !IsValid(item->row, item->col)) return FALSE;
  if (m_bVirtualMode) {
    GV_DISPINFO info;
    info.item = *item;
    info.item.row = GetDataRow(item->row);
    info.hdr.code = GVN_SETDISPINFO;
    SendDisplayRequestToParent(&info);
    RedrawCell(item->row, item->col);
    return TRUE;
  }
  CGridCellBase* cell = StoredCell(item->row, item->col);
  const UINT mask = item->mask;
  if (mask & GVIF_TEXT) cell->SetText(item->strText);
  if (mask & GVIF_PARAM) cell->SetData(item->lParam);
  if (mask & GVIF_IMAGE) cell->SetImage(item->iImage);
  if (mask & GVIF_STATE) SetItemState(item->row, item->col, item->nState);
  if (mask & GVIF_FORMAT) cell->SetFormat(item->nFormat);
  if (mask & GVIF_BKCLR) cell->SetBackClr(item->crBkClr);
  if (mask & GVIF_FGCLR) cell->SetTextClr(item->crFgClr);
  if (mask & GVIF_FONT) cell->SetFont(&item->lfFont);
  if (mask & GVIF_MARGIN) cell->SetMargin(item->nMargin);
  RedrawCell(item->row, item->col);
  return TRUE;
}

BOOL CGridCtrl::GetItem(GV_ITEM* item) const {
  if (!item) return FALSE;
  CGridCellBase* cell = GetCell(item->row, item->col);
  if (!cell) return FALSE;
  MarkState(cell, item->row, item->col);
  const UINT mask = item->mask;
  if (mask & GVIF_TEXT) item->strText = cell->GetText();
  if (mask & GVIF_PARAM) item->lParam = cell->GetData();
  if (mask & GVIF_IMAGE) item->iImage = cell->GetImage();
  if (mask & GVIF_STATE) item->nState = cell->GetState();
  if (mask & GVIF_FORMAT) item->nFormat = cell->GetFormat();
  if (mask & GVIF_BKCLR) item->crBkClr = cell->GetBackClr();
  if (mask & GVIF_FGCLR) item->crFgClr = cell->GetTextClr();
  if ((mask & GVIF_FONT) && cell->GetFont()) item->lfFont = *cell->GetFont();
  if (mask & GVIF_MARGIN) item->nMargin = cell->GetMargin();
  return TRUE;
}

BOOL CGridCtrl::SetItemText(int row, int col, const char* text) {
  if (!IsValid(row, col)) return FALSE;
  if (m_bVirtualMode) {
    GV_ITEM item;
    item.row = row;
    item.col = col;
    item.mask = GVIF_TEXT;
    item.strText = text ? text : "";
    return SetItem(&item);
  }
  CGridCellBase* cell = StoredCell(row, col);
  cell->SetText(text ? text : "");
  SetModified(TRUE, row, col);
  RedrawCell(row, col);
  return TRUE;
}

CString CGridCtrl::GetItemText(int row, int col) const {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetTextCString() : CString();
}

BOOL CGridCtrl::SetItemData(int row, int col, LPARAM data) {
  CGridCellBase* cell = StoredCell(row, col);
  if (!cell) return FALSE;
  cell->SetData(data);
  return TRUE;
}

LPARAM CGridCtrl::GetItemData(int row, int col) const {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetData() : 0;
}

BOOL CGridCtrl::SetItemState(int row, int col, UINT state) {
  CGridCellBase* cell = StoredCell(row, col);
  if (!cell) return FALSE;
  // Focus, selection and fixed bits follow the grid; the rest is the cell's.
  const DWORD derived = GVIS_FOCUSED | GVIS_SELECTED | GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL;
  cell->SetState((cell->GetState() & derived) | (state & ~derived));
  if (state & GVIS_FOCUSED) SetFocusCell(row, col);
  if ((state & GVIS_SELECTED) && !IsCellSelected(row, col)) {
    std::vector<CCellRange> ranges = m_SelectedRanges;
    ranges.emplace_back(row, col, row, col);
    ChangeSelection(std::move(ranges));
  }
  MarkState(cell, row, col);
  RedrawCell(row, col);
  return TRUE;
}

UINT CGridCtrl::GetItemState(int row, int col) const {
  CGridCellBase* cell = GetCell(row, col);
  if (!cell) return 0;
  MarkState(cell, row, col);
  return cell->GetState();
}

template <class Change>
BOOL CGridCtrl::ChangeStoredCell(int row, int col, Change change) {
  CGridCellBase* cell = StoredCell(row, col);
  if (!cell) return FALSE;
  change(cell);
  RedrawCell(row, col);
  return TRUE;
}

BOOL CGridCtrl::SetItemFormat(int row, int col, UINT format) {
  return ChangeStoredCell(row, col, [&](CGridCellBase* cell) { cell->SetFormat(format); });
}

UINT CGridCtrl::GetItemFormat(int row, int col) const {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetFormat() : 0;
}

BOOL CGridCtrl::SetItemBkColour(int row, int col, COLORREF colour) {
  return ChangeStoredCell(row, col, [&](CGridCellBase* cell) { cell->SetBackClr(colour); });
}

COLORREF CGridCtrl::GetItemBkColour(int row, int col) const {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetBackClr() : 0;
}

BOOL CGridCtrl::SetItemFgColour(int row, int col, COLORREF colour) {
  return ChangeStoredCell(row, col, [&](CGridCellBase* cell) { cell->SetTextClr(colour); });
}

COLORREF CGridCtrl::GetItemFgColour(int row, int col) const {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetTextClr() : 0;
}

BOOL CGridCtrl::SetItemFont(int row, int col, const LOGFONT* font) {
  return ChangeStoredCell(row, col, [&](CGridCellBase* cell) { cell->SetFont(font); });
}

bool CGridCtrl::SetCellValue(int row, int col, LPARAM value) {
  return ChangeStoredCell(row, col, [&](CGridCellBase* cell) {
           cell->AssignValue(value);
           SetModified(TRUE, row, col);
         }) != FALSE;
}

bool CGridCtrl::SetCellReadOnly(int row, int col, bool readOnly) {
  return ChangeStoredCell(row, col, [&](CGridCellBase* cell) { cell->SetReadOnly(readOnly); }) !=
         FALSE;
}

bool CGridCtrl::SetCellInactive(int row, int col, bool inactive) {
  return ChangeStoredCell(row, col, [&](CGridCellBase* cell) { cell->SetDisabled(inactive); }) !=
         FALSE;
}

LPARAM CGridCtrl::GetCellValue(int row, int col, BOOL wantDefault) const {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->QueryValue(wantDefault) : 0;
}

BOOL CGridCtrl::IsValid(int row, int col) const {
  return row >= 0 && row < m_nRows && col >= 0 && col < m_nCols;
}

BOOL CGridCtrl::IsValid(const CCellRange& range) const {
  return range.IsValid() && range.GetMaxRow() < m_nRows && range.GetMaxCol() < m_nCols;
}

BOOL CGridCtrl::IsCellFixed(int row, int col) const {
  return IsValid(row, col) && (row < m_nFixedRows || col < m_nFixedCols);
}

BOOL CGridCtrl::IsCellEditable(int row, int col) const {
  if (!m_bEditable || !IsValid(row, col) || IsCellFixed(row, col)) return FALSE;
  CGridCellBase* cell = GetCell(row, col);
  return cell && !cell->IsReadOnly() && !cell->IsDisabled();
}

BOOL CGridCtrl::IsCellSelected(int row, int col) const {
  for (const CCellRange& range : m_SelectedRanges) {
    if (range.InRange(row, col)) return TRUE;
  }
  return FALSE;
}

BOOL CGridCtrl::IsCellVisible(int row, int col) const {
  CRect rect;
  if (!GetCellRect(row, col, &rect)) return FALSE;
  CRect shown;
  return shown.IntersectRect(&rect, DataArea());
}

BOOL CGridCtrl::IsItemEditing(int row, int col) const {
  CGridCellBase* cell = StoredCell(row, col);
  if (cell) return cell->IsEditing();
  return m_bVirtualMode && m_EditCell == CCellID(row, col);
}

void CGridCtrl::SetModified(BOOL modified, int row, int col) {
  if (row < 0 || col < 0) {
    m_bModified = modified;
    if (!modified && !m_bVirtualMode) {
      for (auto& cells : m_RowData) {
        for (CGridCellBase* cell : cells) {
          if (cell) cell->SetState(cell->GetState() & ~GVIS_MODIFIED);
        }
      }
    }
    return;
  }
  if (modified) m_bModified = TRUE;
  if (CGridCellBase* cell = StoredCell(row, col)) {
    cell->SetState(modified ? cell->GetState() | GVIS_MODIFIED : cell->GetState() & ~GVIS_MODIFIED);
  }
}

BOOL CGridCtrl::GetModified(int row, int col) const {
  if (row < 0 || col < 0) return m_bModified;
  CGridCellBase* cell = StoredCell(row, col);
  return cell && cell->IsModified();
}

CCellID CGridCtrl::GetNextItem(const CCellID& start, int flags) const {
  const UINT wanted = static_cast<UINT>(flags) & 0xFFFF;
  const int direction = flags & (GVNI_ABOVE | GVNI_BELOW | GVNI_TOLEFT | GVNI_TORIGHT);
  auto matches = [&](int row, int col) { return (GetItemState(row, col) & wanted) == wanted; };
  if (direction == GVNI_ABOVE || direction == GVNI_BELOW) {
    if (!IsValid(start)) return {};
    const int step = direction == GVNI_ABOVE ? -1 : 1;
    for (int row = start.row + step; row >= 0 && row < m_nRows; row += step) {
      if (matches(row, start.col)) return {row, start.col};
    }
    return {};
  }
  if (direction == GVNI_TOLEFT || direction == GVNI_TORIGHT) {
    if (!IsValid(start)) return {};
    const int step = direction == GVNI_TOLEFT ? -1 : 1;
    for (int col = start.col + step; col >= 0 && col < m_nCols; col += step) {
      if (matches(start.row, col)) return {start.row, col};
    }
    return {};
  }
  if (direction == GVNI_AREA) {
    if (!IsValid(start)) return {};
    for (int row = start.row; row < m_nRows; ++row) {
      for (int col = start.col; col < m_nCols; ++col) {
        if ((row != start.row || col != start.col) && matches(row, col)) return {row, col};
      }
    }
    return {};
  }
  // Everything after the start in reading order (from the first cell
  // without a start).
  long long index =
      IsValid(start) ? static_cast<long long>(start.row) * m_nCols + start.col + 1 : 0;
  const long long count = static_cast<long long>(m_nRows) * m_nCols;
  for (; index < count; ++index) {
    const int row = static_cast<int>(index / m_nCols);
    const int col = static_cast<int>(index % m_nCols);
    if (matches(row, col)) return {row, col};
  }
  return {};
}

// ---- Focus and selection ----

void CGridCtrl::SetFocusCell(int row, int col) {
  const CCellID old = m_idCurrentCell;
  if (!IsValid(row, col) || IsCellFixed(row, col)) {
    m_idCurrentCell = CCellID();
  } else {
    m_idCurrentCell = CCellID(row, col);
    m_SelectionAnchor = m_idCurrentCell;
  }
  if (old != m_idCurrentCell) {
    RedrawCell(old.row, old.col);
    RedrawCell(row, col);
  }
}

void CGridCtrl::EnableSelection(BOOL enable) {
  m_bEnableSelection = enable;
  if (!enable) ResetSelectedRange();
}

CCellRange CGridCtrl::RowBlock(int row) const { return {row, m_nFixedCols, row, m_nCols - 1}; }

void CGridCtrl::ChangeSelection(std::vector<CCellRange> ranges) {
  if (!m_bEnableSelection) ranges.clear();
  if (ranges == m_SelectedRanges) return;
  SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, GVN_SELCHANGING);
  m_SelectedRanges = std::move(ranges);
  SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, GVN_SELCHANGED);
  if (m_hWnd && m_bAllowDraw) Invalidate();
}

void CGridCtrl::SetSelectedRange(const CCellRange& range, BOOL forceRepaint) {
  std::vector<CCellRange> ranges;
  if (IsValid(range)) ranges.push_back(range);
  ChangeSelection(std::move(ranges));
  if (forceRepaint && m_hWnd) UpdateWindow();
}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL forceRepaint,
                                 BOOL redraw) {
  const BOOL allowed = m_bAllowDraw;
  if (!redraw) m_bAllowDraw = FALSE;
  SetSelectedRange(CCellRange(minRow, minCol, maxRow, maxCol), forceRepaint && redraw);
  m_bAllowDraw = allowed;
}

CCellRange CGridCtrl::GetSelectedCellRange() const {
  if (m_SelectedRanges.empty()) return {};
  CCellRange all = m_SelectedRanges.front();
  for (const CCellRange& range : m_SelectedRanges) {
    all.SetMinRow(std::min(all.GetMinRow(), range.GetMinRow()));
    all.SetMinCol(std::min(all.GetMinCol(), range.GetMinCol()));
    all.SetMaxRow(std::max(all.GetMaxRow(), range.GetMaxRow()));
    all.SetMaxCol(std::max(all.GetMaxCol(), range.GetMaxCol()));
  }
  return all;
}

long long CGridCtrl::GetSelectedCount() const {
  // Overlapping blocks count their shared cells once.
  const CCellRange all = GetSelectedCellRange();
  if (!all.IsValid()) return 0;
  if (m_SelectedRanges.size() == 1) return all.Count();
  long long count = 0;
  for (int row = all.GetMinRow(); row <= all.GetMaxRow(); ++row) {
    for (int col = all.GetMinCol(); col <= all.GetMaxCol(); ++col)
      count += IsCellSelected(row, col);
  }
  return count;
}

void CGridCtrl::ResetSelectedRange() { ChangeSelection({}); }

void CGridCtrl::SelectAllCells() {
  if (m_nRows <= m_nFixedRows || m_nCols <= m_nFixedCols) return;
  SetSelectedRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1);
}

void CGridCtrl::SelectRows(int row, BOOL add) {
  if (row < m_nFixedRows || row >= m_nRows || m_nCols <= m_nFixedCols) return;
  std::vector<CCellRange> ranges;
  if (add) ranges = m_SelectedRanges;
  ranges.push_back(RowBlock(row));
  if (!IsValid(m_idCurrentCell) || !add) {
    m_idCurrentCell = CCellID(row, m_nFixedCols);
    m_SelectionAnchor = m_idCurrentCell;
  }
  ChangeSelection(std::move(ranges));
}

void CGridCtrl::SelectColumns(int col, BOOL add) {
  if (col < m_nFixedCols || col >= m_nCols || m_nRows <= m_nFixedRows) return;
  std::vector<CCellRange> ranges;
  if (add) ranges = m_SelectedRanges;
  ranges.emplace_back(m_nFixedRows, col, m_nRows - 1, col);
  if (!IsValid(m_idCurrentCell) || !add) {
    m_idCurrentCell = CCellID(m_nFixedRows, col);
    m_SelectionAnchor = m_idCurrentCell;
  }
  ChangeSelection(std::move(ranges));
}

// Moves the focus; `extend` stretches the last selected block from the
// anchor to the new focus (Shift), otherwise the selection becomes the new
// focus cell (or its row in list mode).
void CGridCtrl::MoveFocus(CCellID to, bool extend) {
  if (!IsValid(to) || IsCellFixed(to.row, to.col)) return;
  EndEditing();
  const CCellID old = m_idCurrentCell;
  m_idCurrentCell = to;
  std::vector<CCellRange> ranges = m_SelectedRanges;
  const bool single = m_bSingleRowSelection && m_bListMode;
  if (extend && IsValid(m_SelectionAnchor) && !single) {
    CCellRange block(
        std::min(m_SelectionAnchor.row, to.row), std::min(m_SelectionAnchor.col, to.col),
        std::max(m_SelectionAnchor.row, to.row), std::max(m_SelectionAnchor.col, to.col));
    if (m_bListMode) {
      block.SetMinCol(m_nFixedCols);
      block.SetMaxCol(m_nCols - 1);
    }
    if (ranges.empty())
      ranges.push_back(block);
    else
      ranges.back() = block;
  } else {
    m_SelectionAnchor = to;
    ranges.assign(1, m_bListMode ? RowBlock(to.row) : CCellRange(to.row, to.col, to.row, to.col));
  }
  EnsureVisible(to);
  if (old != to && m_hWnd) Invalidate();
  ChangeSelection(std::move(ranges));
}

// ---- Editing ----

BOOL CGridCtrl::EditCell(int row, int col, UINT key, CPoint point) {
  if (!m_hWnd || !IsCellEditable(row, col)) return FALSE;
  EndEditing();
  if (m_idCurrentCell != CCellID(row, col)) MoveFocus(CCellID(row, col), false);
  EnsureVisible(row, col);
  CRect rect;
  if (!GetCellRect(row, col, &rect)) return FALSE;
  if (SendMessageToParent(row, col, GVN_BEGINLABELEDIT) < 0) return FALSE;
  CGridCellBase* cell = GetCell(row, col);
  if (!cell) return FALSE;
  m_EditCell = CCellID(row, col);
  if (!cell->Edit(row, col, rect, point, IDC_INPLACE_CONTROL, key)) {
    m_EditCell = CCellID();
    return FALSE;
  }
  return TRUE;
}

void CGridCtrl::OnEditCell(int row, int col, CPoint point, UINT key) {
  EditCell(row, col, key, point);
}

void CGridCtrl::EndEditing() {
  const CCellID editing = m_EditCell;
  if (!IsValid(editing)) return;
  CGridCellBase* cell =
      m_bVirtualMode ? m_pVirtualCell.get() : StoredCell(editing.row, editing.col);
  if (cell && cell->IsEditing()) cell->EndEdit();
  if (m_EditCell == editing) {
    if (cell) cell->OnEndEdit();
    m_EditCell = CCellID();
  }
}

// Closes an open editor without committing (the grid or its cells are going).
void CGridCtrl::CancelEditing() {
  const CCellID editing = m_EditCell;
  m_EditCell = CCellID();
  if (!IsValid(editing)) return;
  CGridCellBase* cell =
      m_bVirtualMode ? m_pVirtualCell.get() : StoredCell(editing.row, editing.col);
  if (!cell) return;
  CWnd* editor = cell->GetEditWnd();
  cell->OnEndEdit();
  if (auto* edit = dynamic_cast<CInPlaceEdit*>(editor))
    edit->Cancel();
  else if (editor && editor->m_hWnd)
    editor->DestroyWindow();
}

BOOL CGridCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->code == GVN_ENDLABELEDIT && hdr->hwndFrom &&
      ::GetParent(hdr->hwndFrom) == m_hWnd) {
    auto* info = reinterpret_cast<GV_DISPINFO*>(lParam);
    const int row = info->item.row;
    const int col = info->item.col;
    const UINT key = static_cast<UINT>(info->item.lParam);
    CGridCellBase* cell = m_bVirtualMode ? m_pVirtualCell.get() : StoredCell(row, col);
    if (cell) cell->OnEndEdit();
    if (m_EditCell == CCellID(row, col)) m_EditCell = CCellID();
    if (key != VK_ESCAPE && IsValid(row, col)) OnEndEditCell(row, col, info->item.strText);
    if (pResult) *pResult = 0;
    // Tab and the moving keys carry on in the next cell.
    if (key == VK_TAB || (key >= VK_PRIOR && key <= VK_DOWN)) {
      const CCellID before = m_idCurrentCell;
      NavigateKey(key, key == VK_TAB && KeyDown(VK_SHIFT), false);
      if (m_idCurrentCell != before && IsValid(m_idCurrentCell))
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), key);
    }
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

void CGridCtrl::OnEndEditCell(int row, int col, const std::string& text) {
  ApplyCellText(row, col, text, true);
}

// Stores a text as an edit would: through the cell (which may refuse or
// reformat it), then GVN_ENDLABELEDIT to the owner, whose negative answer
// takes the change back. The virtual mode hands the text to the owner as
// GVN_SETDISPINFO first.
bool CGridCtrl::ApplyCellText(int row, int col, const std::string& text, bool notifyOwner) {
  if (m_bVirtualMode) {
    GV_DISPINFO info;
    info.item.row = GetDataRow(row);
    info.item.col = col;
    info.item.mask = GVIF_TEXT;
    info.item.strText = text;
    info.hdr.code = GVN_SETDISPINFO;
    SendDisplayRequestToParent(&info);
    if (notifyOwner) SendMessageToParent(row, col, GVN_ENDLABELEDIT);
    m_bModified = TRUE;
    RedrawCell(row, col);
    return true;
  }
  CGridCellBase* cell = StoredCell(row, col);
  if (!cell) return false;
  const std::string old = cell->GetText();
  cell->SetText(text);
  if (notifyOwner && SendMessageToParent(row, col, GVN_ENDLABELEDIT) < 0) {
    cell->SetText(old);
    RedrawCell(row, col);
    return false;
  }
  SetModified(TRUE, row, col);
  RedrawCell(row, col);
  return true;
}

// ---- Clipboard ----

std::string CGridCtrl::CopyTextFromGrid() const {
  const CCellRange range = GetSelectedCellRange();
  if (!IsValid(range)) return {};
  std::string text;
  bool firstRow = true;
  for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
    if (GetRowHeight(row) <= 0) continue;
    if (!firstRow) text += "\r\n";
    firstRow = false;
    bool firstCol = true;
    for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
      if (GetColumnWidth(col) <= 0) continue;
      if (!firstCol) text += '\t';
      firstCol = false;
      if (IsCellSelected(row, col)) {
        if (CGridCellBase* cell = GetCell(row, col)) text += cell->GetTextCopy();
      }
    }
  }
  return text;
}

int CGridCtrl::PasteTextToGrid(const CCellID& topLeft, const std::string& text) {
  if (!IsValid(topLeft) || text.empty()) return 0;
  EndEditing();
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c != '\r') clean += c;
  }
  std::vector<std::string> lines = Split(clean, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  int written = 0;
  int lastRow = -1;
  int lastCol = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const long long row = static_cast<long long>(topLeft.row) + static_cast<long long>(i);
    if (row >= m_nRows) break;  // cut at the last row
    const std::vector<std::string> cells = Split(lines[i], '\t');
    for (std::size_t j = 0; j < cells.size(); ++j) {
      const long long col = static_cast<long long>(topLeft.col) + static_cast<long long>(j);
      if (col >= m_nCols) break;  // cut at the last column
      const int r = static_cast<int>(row);
      const int c = static_cast<int>(col);
      lastRow = std::max(lastRow, r);
      lastCol = std::max(lastCol, c);
      if (!IsCellEditable(r, c)) continue;
      if (ApplyCellText(r, c, cells[j], true)) ++written;
    }
  }
  if (lastRow >= 0 && lastCol >= 0) SetSelectedRange(topLeft.row, topLeft.col, lastRow, lastCol);
  if (m_hWnd) Invalidate();
  return written;
}

void CGridCtrl::OnEditCopy() {
  const std::string text = CopyTextFromGrid();
  const CCellRange range = GetSelectedCellRange();
  if (!IsValid(range) || !::OpenClipboard(m_hWnd)) return;
  ::EmptyClipboard();
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (memory) {
    if (auto* bytes = static_cast<char*>(::GlobalLock(memory))) {
      std::memcpy(bytes, text.c_str(), text.size() + 1);
      ::GlobalUnlock(memory);
      ::SetClipboardData(CF_TEXT, memory);
    }
  }
  ::CloseClipboard();
}

void CGridCtrl::OnEditCut() {
  if (!m_bEditable) return;
  OnEditCopy();
  const CCellRange range = GetSelectedCellRange();
  if (!IsValid(range)) return;
  for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
    for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
      if (IsCellSelected(row, col) && IsCellEditable(row, col)) ApplyCellText(row, col, "", true);
    }
  }
}

void CGridCtrl::OnEditPaste() {
  if (!m_bEditable || !::IsClipboardFormatAvailable(CF_TEXT)) return;
  const CCellRange range = GetSelectedCellRange();
  const CCellID at = IsValid(range) ? range.GetTopLeft() : m_idCurrentCell;
  if (!IsValid(at) || !::OpenClipboard(m_hWnd)) return;
  std::string text;
  if (HANDLE memory = ::GetClipboardData(CF_TEXT)) {
    if (const auto* bytes = static_cast<const char*>(::GlobalLock(memory))) {
      text = bytes;
      ::GlobalUnlock(memory);
    }
  }
  ::CloseClipboard();
  PasteTextToGrid(at, text);
}

// ---- Sorting ----

int CGridCtrl::pfnCellTextCompare(LPARAM cell1, LPARAM cell2, LPARAM /*data*/) {
  const auto* a = reinterpret_cast<const CGridCellBase*>(cell1);
  const auto* b = reinterpret_cast<const CGridCellBase*>(cell2);
  const std::string ta = a ? a->GetText() : std::string();
  const std::string tb = b ? b->GetText() : std::string();
  return ta < tb ? -1 : (tb < ta ? 1 : 0);
}

int CGridCtrl::pfnCellNumericCompare(LPARAM cell1, LPARAM cell2, LPARAM /*data*/) {
  const auto* a = reinterpret_cast<const CGridCellBase*>(cell1);
  const auto* b = reinterpret_cast<const CGridCellBase*>(cell2);
  const double va = a ? std::atof(a->GetText().c_str()) : 0.0;
  const double vb = b ? std::atof(b->GetText().c_str()) : 0.0;
  return va < vb ? -1 : (vb < va ? 1 : 0);
}

BOOL CGridCtrl::SortItems(int col, BOOL ascending, LPARAM data) {
  return SortItems(m_pfnCompare ? m_pfnCompare : &pfnCellTextCompare, col, ascending, data);
}

BOOL CGridCtrl::SortTextItems(int col, BOOL ascending, LPARAM data) {
  return SortItems(&pfnCellTextCompare, col, ascending, data);
}

BOOL CGridCtrl::SortItems(PFNLVCOMPARE compare, int col, BOOL ascending, LPARAM data) {
  if (!compare || col < 0 || col >= m_nCols) return FALSE;
  EndEditing();
  m_nSortColumn = col;
  m_bSortAscending = ascending;
  const int count = m_nRows - m_nFixedRows;
  if (count <= 1) return TRUE;
  auto before = [&](LPARAM a, LPARAM b) {
    const int result = compare(a, b, data);
    return ascending ? result < 0 : result > 0;
  };
  if (m_bVirtualMode) {
    // The caller's rows stay where they are; the grid keeps the order.
    std::vector<int> order = m_VirtualOrder;
    if (order.empty()) {
      order.resize(static_cast<std::size_t>(count));
      std::iota(order.begin(), order.end(), m_nFixedRows);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return before(a, b); });
    m_VirtualOrder = std::move(order);
  } else {
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), m_nFixedRows);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return before(reinterpret_cast<LPARAM>(m_RowData[a][col]),
                    reinterpret_cast<LPARAM>(m_RowData[b][col]));
    });
    SortRows(order);
  }
  if (m_hWnd) Invalidate();
  return TRUE;
}

// Puts the non-fixed rows into the given order (old row per new position);
// rows keep their heights.
void CGridCtrl::SortRows(const std::vector<int>& order) {
  std::vector<std::vector<CGridCellBase*>> rows;
  rows.reserve(order.size());
  std::map<int, int> heights;
  for (const auto& [row, height] : m_RowHeights) {
    if (row < m_nFixedRows) heights[row] = height;
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int from = order[i];
    const int to = m_nFixedRows + static_cast<int>(i);
    rows.push_back(std::move(m_RowData[from]));
    const auto it = m_RowHeights.find(from);
    if (it != m_RowHeights.end()) heights[to] = it->second;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int to = m_nFixedRows + static_cast<int>(i);
    m_RowData[to] = std::move(rows[i]);
    for (int col = 0; col < m_nCols; ++col) {
      if (CGridCellBase* cell = m_RowData[to][col]) cell->SetCoords(to, col);
    }
  }
  m_RowHeights.swap(heights);
}

void CGridCtrl::OnFixedRowClick(const CCellID& cell) {
  if (m_bSortOnClick) {
    const BOOL ascending = cell.col == m_nSortColumn ? !m_bSortAscending : TRUE;
    SortItems(cell.col, ascending);
    return;
  }
  if (KeyDown(VK_SHIFT) && IsValid(m_SelectionAnchor)) {
    const int from = std::min(m_SelectionAnchor.col, cell.col);
    const int to = std::max(m_SelectionAnchor.col, cell.col);
    SetSelectedRange(m_nFixedRows, from, m_nRows - 1, to);
    return;
  }
  SelectColumns(cell.col, KeyDown(VK_CONTROL));
}

void CGridCtrl::OnFixedColumnClick(const CCellID& cell) {
  if (KeyDown(VK_SHIFT) && IsValid(m_SelectionAnchor)) {
    const int from = std::min(m_SelectionAnchor.row, cell.row);
    const int to = std::max(m_SelectionAnchor.row, cell.row);
    SetSelectedRange(from, m_nFixedCols, to, m_nCols - 1);
    return;
  }
  SelectRows(cell.row, KeyDown(VK_CONTROL));
}

// ---- Virtual mode ----

void CGridCtrl::SetVirtualMode(BOOL virtualMode) {
  if (!virtualMode == !m_bVirtualMode) return;
  CancelEditing();
  for (int row = 0; row < static_cast<int>(m_RowData.size()); ++row) {
    for (int col = 0; col < static_cast<int>(m_RowData[row].size()); ++col) DestroyCell(row, col);
  }
  m_RowData.clear();
  m_VirtualOrder.clear();
  m_bVirtualMode = virtualMode;
  if (!m_bVirtualMode) {
    m_RowData.assign(static_cast<std::size_t>(m_nRows), {});
    for (int row = 0; row < m_nRows; ++row) {
      m_RowData[row].resize(static_cast<std::size_t>(m_nCols), nullptr);
      for (int col = 0; col < m_nCols; ++col) m_RowData[row][col] = CreateCell(row, col);
    }
  }
  m_SelectedRanges.clear();
  m_idCurrentCell = CCellID();
  m_SelectionAnchor = CCellID();
  if (m_hWnd) Invalidate();
}

void CGridCtrl::SetCallbackFunc(GRIDCALLBACK callback, LPARAM data) {
  m_pfnCallback = callback;
  m_lParam = data;
  if (m_hWnd) Invalidate();
}

int CGridCtrl::GetDataRow(int row) const {
  if (m_VirtualOrder.empty() || row < m_nFixedRows) return row;
  const std::size_t at = static_cast<std::size_t>(row - m_nFixedRows);
  return at < m_VirtualOrder.size() ? m_VirtualOrder[at] : row;
}

// ---- Geometry and scrolling ----

CRect CGridCtrl::DataArea() const {
  CRect rect(0, 0, 0, 0);
  if (!m_hWnd) return rect;
  GetClientRect(&rect);
  if (m_VScroll.m_hWnd && m_VScroll.IsWindowVisible()) rect.right -= kScrollBarSize;
  if (m_HScroll.m_hWnd && m_HScroll.IsWindowVisible()) rect.bottom -= kScrollBarSize;
  return rect;
}

BOOL CGridCtrl::GetCellRect(int row, int col, LPRECT rect) const {
  if (!rect || !IsValid(row, col)) return FALSE;
  if (row >= m_nFixedRows && row < m_nTopRow) return FALSE;
  if (col >= m_nFixedCols && col < m_nLeftCol) return FALSE;
  const long long top =
      row < m_nFixedRows ? RowsHeight(0, row) : GetFixedRowHeight() + RowsHeight(m_nTopRow, row);
  const long long left =
      col < m_nFixedCols ? ColsWidth(0, col) : GetFixedColumnWidth() + ColsWidth(m_nLeftCol, col);
  const CRect area = DataArea();
  if (m_hWnd && (top >= area.bottom || left >= area.right)) return FALSE;
  rect->top = static_cast<int>(top);
  rect->left = static_cast<int>(left);
  rect->bottom = rect->top + GetRowHeight(row);
  rect->right = rect->left + GetColumnWidth(col);
  return TRUE;
}

CCellID CGridCtrl::GetCellFromPt(CPoint point) const {
  const CRect area = DataArea();
  if (point.x < 0 || point.y < 0 || point.x >= area.right || point.y >= area.bottom) return {};
  CCellID cell;
  long long y = 0;
  for (int row = 0; row < m_nFixedRows; ++row) {
    y += GetRowHeight(row);
    if (point.y < y) {
      cell.row = row;
      break;
    }
  }
  if (cell.row < 0) {
    for (int row = m_nTopRow; row < m_nRows && y <= area.bottom; ++row) {
      y += GetRowHeight(row);
      if (point.y < y) {
        cell.row = row;
        break;
      }
    }
  }
  long long x = 0;
  for (int col = 0; col < m_nFixedCols; ++col) {
    x += GetColumnWidth(col);
    if (point.x < x) {
      cell.col = col;
      break;
    }
  }
  if (cell.col < 0) {
    for (int col = m_nLeftCol; col < m_nCols && x <= area.right; ++col) {
      x += GetColumnWidth(col);
      if (point.x < x) {
        cell.col = col;
        break;
      }
    }
  }
  return cell.IsValid() ? cell : CCellID();
}

CCellRange CGridCtrl::GetVisibleNonFixedCellRange() const {
  const CRect area = DataArea();
  if (m_nTopRow >= m_nRows || m_nLeftCol >= m_nCols) return {};
  long long y = GetFixedRowHeight();
  int lastRow = m_nTopRow;
  for (int row = m_nTopRow; row < m_nRows && y < area.bottom; ++row) {
    y += GetRowHeight(row);
    lastRow = row;
  }
  long long x = GetFixedColumnWidth();
  int lastCol = m_nLeftCol;
  for (int col = m_nLeftCol; col < m_nCols && x < area.right; ++col) {
    x += GetColumnWidth(col);
    lastCol = col;
  }
  return {m_nTopRow, m_nLeftCol, lastRow, lastCol};
}

int CGridCtrl::MaxTopRow() const {
  const CRect area = DataArea();
  const long long room = area.Height() - GetFixedRowHeight();
  long long used = 0;
  int top = m_nRows;
  while (top > m_nFixedRows) {
    const int height = GetRowHeight(top - 1);
    if (used + height > room) break;
    used += height;
    --top;
  }
  return std::max(std::min(top, m_nRows - 1), m_nFixedRows);
}

int CGridCtrl::MaxLeftCol() const {
  const CRect area = DataArea();
  const long long room = area.Width() - GetFixedColumnWidth();
  long long used = 0;
  int left = m_nCols;
  while (left > m_nFixedCols) {
    const int width = GetColumnWidth(left - 1);
    if (used + width > room) break;
    used += width;
    --left;
  }
  return std::max(std::min(left, m_nCols - 1), m_nFixedCols);
}

void CGridCtrl::ClampScroll() {
  m_nTopRow = std::clamp(m_nTopRow, m_nFixedRows, std::max(MaxTopRow(), m_nFixedRows));
  m_nLeftCol = std::clamp(m_nLeftCol, m_nFixedCols, std::max(MaxLeftCol(), m_nFixedCols));
}

void CGridCtrl::UpdateScrollBars() {
  if (!m_hWnd || !m_VScroll.m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  // Whether each bar is needed depends on the room the other leaves.
  const long long height = GetVirtualHeight();
  const long long width = GetVirtualWidth();
  bool needV = height > client.Height();
  bool needH = width > client.Width() - (needV ? kScrollBarSize : 0);
  needV = height > client.Height() - (needH ? kScrollBarSize : 0);
  m_VScroll.ShowWindow(needV ? SW_SHOW : SW_HIDE);
  m_HScroll.ShowWindow(needH ? SW_SHOW : SW_HIDE);
  if (needV) {
    m_VScroll.MoveWindow(client.right - kScrollBarSize, 0, kScrollBarSize,
                         client.Height() - (needH ? kScrollBarSize : 0));
  }
  if (needH) {
    m_HScroll.MoveWindow(0, client.bottom - kScrollBarSize,
                         client.Width() - (needV ? kScrollBarSize : 0), kScrollBarSize);
  }
  ClampScroll();
  m_VScroll.SetScrollRange(0, std::max(MaxTopRow() - m_nFixedRows, 0), FALSE);
  m_VScroll.SetScrollPos(m_nTopRow - m_nFixedRows);
  m_HScroll.SetScrollRange(0, std::max(MaxLeftCol() - m_nFixedCols, 0), FALSE);
  m_HScroll.SetScrollPos(m_nLeftCol - m_nFixedCols);
}

int CGridCtrl::GetScrollPosition(int bar) const {
  return bar == SB_VERT ? m_nTopRow - m_nFixedRows : m_nLeftCol - m_nFixedCols;
}

void CGridCtrl::SetScrollPosition(int bar, int position) {
  if (bar == SB_VERT) {
    const int top = std::clamp(m_nFixedRows + std::max(position, 0), m_nFixedRows, MaxTopRow());
    if (top == m_nTopRow) return;
    m_nTopRow = top;
    if (m_VScroll.m_hWnd) m_VScroll.SetScrollPos(m_nTopRow - m_nFixedRows);
  } else {
    const int left = std::clamp(m_nFixedCols + std::max(position, 0), m_nFixedCols, MaxLeftCol());
    if (left == m_nLeftCol) return;
    m_nLeftCol = left;
    if (m_HScroll.m_hWnd) m_HScroll.SetScrollPos(m_nLeftCol - m_nFixedCols);
  }
  if (m_hWnd) Invalidate();
}

void CGridCtrl::EnsureVisible(int row, int col) {
  if (!IsValid(row, col) || !m_hWnd) return;
  const CRect area = DataArea();
  if (row >= m_nFixedRows) {
    if (row < m_nTopRow) {
      SetScrollPosition(SB_VERT, row - m_nFixedRows);
    } else {
      const long long room = area.Height() - GetFixedRowHeight();
      if (RowsHeight(m_nTopRow, row + 1) > room) {
        long long used = 0;
        int top = row + 1;
        while (top > m_nFixedRows && used + GetRowHeight(top - 1) <= room)
          used += GetRowHeight(--top);
        SetScrollPosition(SB_VERT, std::min(top, row) - m_nFixedRows);
      }
    }
  }
  if (col >= m_nFixedCols) {
    if (col < m_nLeftCol) {
      SetScrollPosition(SB_HORZ, col - m_nFixedCols);
    } else {
      const long long room = area.Width() - GetFixedColumnWidth();
      if (ColsWidth(m_nLeftCol, col + 1) > room) {
        long long used = 0;
        int left = col + 1;
        while (left > m_nFixedCols && used + GetColumnWidth(left - 1) <= room)
          used += GetColumnWidth(--left);
        SetScrollPosition(SB_HORZ, std::min(left, col) - m_nFixedCols);
      }
    }
  }
}

void CGridCtrl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  EndEditing();
  UpdateScrollBars();
  Invalidate();
}

namespace {

int ScrollTarget(UINT code, UINT pos, int current, int page, int maximum, CScrollBar* bar) {
  switch (code) {
    case SB_LINEUP:
      return current - 1;
    case SB_LINEDOWN:
      return current + 1;
    case SB_PAGEUP:
      return current - page;
    case SB_PAGEDOWN:
      return current + page;
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      return maximum;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The bar's own position is not cut to 16 bits as the message's is.
      return bar ? bar->GetScrollPos() : static_cast<int>(pos);
    default:
      return current;
  }
}

}  // namespace

void CGridCtrl::OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
  const CCellRange shown = GetVisibleNonFixedCellRange();
  const int page = shown.IsValid() ? std::max(shown.GetRowSpan() - 1, 1) : 1;
  const int target = ScrollTarget(code, pos, GetScrollPosition(SB_VERT), page,
                                  MaxTopRow() - m_nFixedRows, scrollBar);
  SetScrollPosition(SB_VERT, target);
}

void CGridCtrl::OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
  const CCellRange shown = GetVisibleNonFixedCellRange();
  const int page = shown.IsValid() ? std::max(shown.GetColSpan() - 1, 1) : 1;
  const int target = ScrollTarget(code, pos, GetScrollPosition(SB_HORZ), page,
                                  MaxLeftCol() - m_nFixedCols, scrollBar);
  SetScrollPosition(SB_HORZ, target);
}

BOOL CGridCtrl::OnMouseWheel(UINT /*flags*/, short delta, CPoint /*point*/) {
  const int rows = -delta * 3 / WHEEL_DELTA;
  SetScrollPosition(SB_VERT, GetScrollPosition(SB_VERT) + rows);
  return TRUE;
}

// ---- Drawing ----

void CGridCtrl::SetRedraw(BOOL allow, BOOL resetScrollBars) {
  m_bAllowDraw = allow;
  if (!allow) return;
  if (resetScrollBars) {
    m_nTopRow = m_nFixedRows;
    m_nLeftCol = m_nFixedCols;
  }
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
}

void CGridCtrl::EnableRedraw(BOOL on, BOOL repaintNow) {
  SetRedraw(on);
  if (on && repaintNow && m_hWnd) UpdateWindow();
}

void CGridCtrl::Refresh() {
  if (m_hWnd) Invalidate();
}

BOOL CGridCtrl::RedrawCell(int row, int col) {
  if (!m_hWnd || !m_bAllowDraw) return FALSE;
  CRect rect;
  if (!GetCellRect(row, col, &rect)) return FALSE;
  InvalidateRect(&rect, FALSE);
  return TRUE;
}

void CGridCtrl::OnPaint() {
  CPaintDC dc(this);
  if (m_bAllowDraw) OnDraw(&dc);
}

BOOL CGridCtrl::DrawCell(CDC* dc, int row, int col, CRect rect, BOOL eraseBkgnd) {
  CGridCellBase* cell = GetCell(row, col);
  if (!cell) return FALSE;
  MarkState(cell, row, col);
  return cell->Draw(dc, row, col, rect, eraseBkgnd);
}

void CGridCtrl::OnDraw(CDC* dc) {
  const CRect area = DataArea();
  dc->FillSolidRect(&area, static_cast<COLORREF>(::GetSysColor(COLOR_WINDOW)));
  // Rows and columns on screen: the fixed ones, then from the scroll position.
  std::vector<std::pair<int, CRect>> rows;
  std::vector<std::pair<int, CRect>> cols;
  long long y = 0;
  for (int row = 0; row < m_nFixedRows && y < area.bottom; ++row) {
    const int h = GetRowHeight(row);
    if (h > 0) rows.emplace_back(row, CRect(0, static_cast<int>(y), 0, static_cast<int>(y) + h));
    y += h;
  }
  for (int row = m_nTopRow; row < m_nRows && y < area.bottom; ++row) {
    const int h = GetRowHeight(row);
    if (h > 0) rows.emplace_back(row, CRect(0, static_cast<int>(y), 0, static_cast<int>(y) + h));
    y += h;
  }
  long long x = 0;
  for (int col = 0; col < m_nFixedCols && x < area.right; ++col) {
    const int w = GetColumnWidth(col);
    if (w > 0) cols.emplace_back(col, CRect(static_cast<int>(x), 0, static_cast<int>(x) + w, 0));
    x += w;
  }
  for (int col = m_nLeftCol; col < m_nCols && x < area.right; ++col) {
    const int w = GetColumnWidth(col);
    if (w > 0) cols.emplace_back(col, CRect(static_cast<int>(x), 0, static_cast<int>(x) + w, 0));
    x += w;
  }
  CPen linePen(PS_SOLID, 1, m_crGridLineColour);
  for (const auto& [row, rowRect] : rows) {
    for (const auto& [col, colRect] : cols) {
      const CRect rect(colRect.left, rowRect.top, colRect.right, rowRect.bottom);
      DrawCell(dc, row, col, rect, TRUE);
      if (IsCellFixed(row, col)) continue;
      CPen* old = dc->SelectObject(&linePen);
      if (m_nGridLines & GVL_HORZ) {
        dc->MoveTo(rect.left, rect.bottom - 1);
        dc->LineTo(rect.right, rect.bottom - 1);
      }
      if (m_nGridLines & GVL_VERT) {
        dc->MoveTo(rect.right - 1, rect.top);
        dc->LineTo(rect.right - 1, rect.bottom);
      }
      dc->SelectObject(old);
    }
  }
  // The fill handle: the focus cell's corner, when one block is selected.
  const CCellRange range = GetSelectedCellRange();
  CRect focus;
  if (m_bEditable && IsValid(m_idCurrentCell) && IsValid(range) &&
      GetSelectedCount() == range.Count() && GetCellRect(m_idCurrentCell, &focus)) {
    if (CGridCellBase* cell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col)) {
      if (cell->GetTextRect(&focus))
        dc->FillSolidRect(focus.right - 4, focus.bottom - 4, 5, 5, RGB(0, 0, 0));
    }
  }
}

// ---- Keyboard ----

UINT CGridCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS; }

// Moves the focus as a navigation key does; `shift` extends the selection.
void CGridCtrl::NavigateKey(UINT key, bool shift, bool ctrl) {
  if (m_nRows <= m_nFixedRows || m_nCols <= m_nFixedCols) return;
  CCellID at = m_idCurrentCell;
  if (!IsValid(at)) {
    MoveFocus(CCellID(m_nFixedRows, m_nFixedCols), false);
    return;
  }
  auto nextRow = [&](int row, int step) {
    for (int r = row + step; r >= m_nFixedRows && r < m_nRows; r += step) {
      if (GetRowHeight(r) > 0) return r;
    }
    return row;
  };
  auto nextCol = [&](int col, int step) {
    for (int c = col + step; c >= m_nFixedCols && c < m_nCols; c += step) {
      if (GetColumnWidth(c) > 0) return c;
    }
    return col;
  };
  const CCellRange shown = GetVisibleNonFixedCellRange();
  const int page = shown.IsValid() ? std::max(shown.GetRowSpan() - 1, 1) : 1;
  switch (key) {
    case VK_DOWN:
      at.row = nextRow(at.row, 1);
      break;
    case VK_UP:
      at.row = nextRow(at.row, -1);
      break;
    case VK_RIGHT:
      at.col = nextCol(at.col, 1);
      break;
    case VK_LEFT:
      at.col = nextCol(at.col, -1);
      break;
    case VK_NEXT:
      at.row = std::min(at.row + page, m_nRows - 1);
      break;
    case VK_PRIOR:
      at.row = std::max(at.row - page, m_nFixedRows);
      break;
    case VK_HOME:
      at.col = m_nFixedCols;
      if (ctrl) at.row = m_nFixedRows;
      break;
    case VK_END:
      at.col = m_nCols - 1;
      if (ctrl) at.row = m_nRows - 1;
      break;
    case VK_TAB:
      if (shift) {
        if (at.col > m_nFixedCols) {
          at.col = nextCol(at.col, -1);
        } else if (at.row > m_nFixedRows) {
          at.row = nextRow(at.row, -1);
          at.col = m_nCols - 1;
        }
      } else if (at.col < m_nCols - 1) {
        at.col = nextCol(at.col, 1);
      } else if (at.row < m_nRows - 1) {
        at.row = nextRow(at.row, 1);
        at.col = m_nFixedCols;
      }
      shift = false;
      break;
    default:
      return;
  }
  MoveFocus(at, shift);
}

void CGridCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const bool shift = KeyDown(VK_SHIFT);
  const bool ctrl = KeyDown(VK_CONTROL);
  if (ctrl) {
    switch (key) {
      case 'C':
        OnEditCopy();
        return;
      case 'X':
        OnEditCut();
        return;
      case 'V':
        OnEditPaste();
        return;
      case 'A':
        OnEditSelectAll();
        return;
      default:
        break;
    }
  }
  switch (key) {
    case VK_DOWN:
    case VK_UP:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_NEXT:
    case VK_PRIOR:
    case VK_HOME:
    case VK_END:
    case VK_TAB:
      NavigateKey(key, shift, ctrl);
      return;
    case VK_F2:
    case VK_RETURN:
      // Both open the editor on the cell's text; F2's key code would read
      // as the character 'q' to an editor that takes typed characters.
      if (IsValid(m_idCurrentCell))
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), VK_RETURN);
      return;
    case VK_DELETE: {
      const CCellRange range = GetSelectedCellRange();
      if (!m_bEditable || !IsValid(range)) return;
      for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
        for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
          if (IsCellSelected(row, col) && IsCellEditable(row, col) &&
              !GetItemText(row, col).IsEmpty())
            ApplyCellText(row, col, "", true);
        }
      }
      return;
    }
    default:
      CWnd::OnKeyDown(key, repeat, flags);
  }
}

void CGridCtrl::OnChar(UINT key, UINT repeat, UINT flags) {
  if (key >= 32 && key != 127 && !KeyDown(VK_CONTROL) && IsValid(m_idCurrentCell)) {
    OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), key);
    return;
  }
  CWnd::OnChar(key, repeat, flags);
}

// ---- Mouse ----

void CGridCtrl::OnLButtonDown(UINT flags, CPoint point) {
  const bool wasFocusCell = m_idCurrentCell.IsValid();
  const CCellID before = m_idCurrentCell;
  if (CWnd::GetFocus() != this) SetFocus();
  EndEditing();
  m_bFocusClickPending = false;
  m_LastMousePoint = point;
  if (FillHandleHit(point)) {
    m_bFilling = true;
    m_FillStart = m_idCurrentCell;
    SetCapture();
    SetTimer(kScrollTimerId, 50);
    return;
  }
  const CCellID cell = GetCellFromPt(point);
  m_LeftClickDownCell = cell;
  if (!cell.IsValid()) return;
  const bool shift = (flags & MK_SHIFT) != 0;
  const bool ctrl = (flags & MK_CONTROL) != 0;
  if (cell.row < m_nFixedRows && cell.col < m_nFixedCols) {
    SelectAllCells();
    return;
  }
  if (cell.row < m_nFixedRows) {
    OnFixedRowClick(cell);
    return;
  }
  if (cell.col < m_nFixedCols) {
    OnFixedColumnClick(cell);
    return;
  }
  if (CGridCellBase* hit = GetCell(cell.row, cell.col)) {
    CRect rect;
    if (GetCellRect(cell, &rect) &&
        hit->OnClickDown(point.x - rect.left, point.y - rect.top, cell.row, cell.col)) {
      return;
    }
  }
  if (shift) {
    MoveFocus(cell, true);
  } else if (ctrl && m_bEnableSelection && !m_bSingleRowSelection) {
    // Ctrl adds a block; the focus and anchor move to it.
    std::vector<CCellRange> ranges = m_SelectedRanges;
    ranges.push_back(m_bListMode ? RowBlock(cell.row)
                                 : CCellRange(cell.row, cell.col, cell.row, cell.col));
    m_idCurrentCell = cell;
    m_SelectionAnchor = cell;
    ChangeSelection(std::move(ranges));
  } else {
    // A second click on the focus cell edits it (on release).
    m_bFocusClickPending = wasFocusCell && before == cell;
    MoveFocus(cell, false);
  }
  m_bSelecting = true;
  SetCapture();
  SetTimer(kScrollTimerId, 50);
}

void CGridCtrl::OnMouseMove(UINT flags, CPoint point) {
  if (m_bFilling) {
    m_LastMousePoint = point;
    return;
  }
  if (!m_bSelecting || !(flags & MK_LBUTTON)) {
    CWnd::OnMouseMove(flags, point);
    return;
  }
  const CCellID cell = GetCellFromPt(point);
  m_LastMousePoint = point;
  if (!cell.IsValid() || IsCellFixed(cell.row, cell.col) || cell == m_idCurrentCell) return;
  m_bFocusClickPending = false;
  MoveFocus(cell, true);
}

void CGridCtrl::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  if (m_bFilling) {
    // The fill ends with the release, wherever it happens.
    m_bFilling = false;
    KillTimer(kScrollTimerId);
    if (CWnd::GetCapture() == this) ::ReleaseCapture();
    const CCellID target = GetCellFromPt(point);
    if (target.IsValid()) DragFill(target);
    return;
  }
  if (m_bSelecting) {
    m_bSelecting = false;
    KillTimer(kScrollTimerId);
    if (CWnd::GetCapture() == this) ::ReleaseCapture();
  }
  const CCellID cell = GetCellFromPt(point);
  if (m_bFocusClickPending && cell == m_idCurrentCell && cell == m_LeftClickDownCell) {
    m_bFocusClickPending = false;
    OnEditCell(cell.row, cell.col, point, VK_LBUTTON);
  }
  m_bFocusClickPending = false;
  if (cell.IsValid()) SendMessageToParent(cell.row, cell.col, NM_CLICK);
}

void CGridCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
  CWnd::OnLButtonDblClk(flags, point);
  const CCellID cell = GetCellFromPt(point);
  if (!cell.IsValid()) return;
  SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
  if (IsCellFixed(cell.row, cell.col)) return;
  if (CGridCellBase* hit = GetCell(cell.row, cell.col)) {
    CRect rect;
    if (GetCellRect(cell, &rect) &&
        hit->OnDblClick(point.x - rect.left, point.y - rect.top, cell.row, cell.col)) {
      return;
    }
  }
  OnEditCell(cell.row, cell.col, point, VK_LBUTTON);
}

void CGridCtrl::OnRButtonUp(UINT flags, CPoint point) {
  CWnd::OnRButtonUp(flags, point);
  EndEditing();
  const CCellID cell = GetCellFromPt(point);
  if (cell.IsValid() && !IsCellFixed(cell.row, cell.col) && !IsCellSelected(cell))
    MoveFocus(cell, false);
  OnRClickCell(cell.row, cell.col, point);
}

// While the button is held past an edge of the cells, the grid scrolls that way.
void CGridCtrl::OnTimer(UINT_PTR id) {
  if (id != kScrollTimerId) {
    CWnd::OnTimer(id);
    return;
  }
  if (!m_bSelecting && !m_bFilling) {
    KillTimer(kScrollTimerId);
    return;
  }
  const CRect area = DataArea();
  const CPoint at = m_LastMousePoint;
  if (at.y >= area.bottom)
    SetScrollPosition(SB_VERT, GetScrollPosition(SB_VERT) + 1);
  else if (at.y < GetFixedRowHeight())
    SetScrollPosition(SB_VERT, GetScrollPosition(SB_VERT) - 1);
  if (at.x >= area.right)
    SetScrollPosition(SB_HORZ, GetScrollPosition(SB_HORZ) + 1);
  else if (at.x < GetFixedColumnWidth())
    SetScrollPosition(SB_HORZ, GetScrollPosition(SB_HORZ) - 1);
}

// ---- Drag fill ----

bool CGridCtrl::FillHandleHit(CPoint point) const {
  if (!m_bEditable || !IsValid(m_idCurrentCell)) return false;
  const CCellRange range = GetSelectedCellRange();
  if (!IsValid(range) || GetSelectedCount() != range.Count()) return false;
  CRect rect;
  if (!GetCellRect(m_idCurrentCell, &rect)) return false;
  CGridCellBase* cell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col);
  if (!cell || !cell->GetTextRect(&rect)) return false;
  return point.x > rect.right - 6 && point.x < rect.right + 2 && point.y > rect.bottom - 6 &&
         point.y < rect.bottom + 2;
}

std::string CGridCtrl::FormatFillValue(double value) const {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

std::string CGridCtrl::FillText(const std::string& a, const std::string& b) const {
  const bool numeric = std::all_of(b.begin(), b.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == '-';
  });
  if (b.empty() || a.empty() || !numeric) return b;  // a text pattern repeats
  const double va = std::atof(a.c_str());
  const double vb = std::atof(b.c_str());
  return FormatFillValue(va < 0 && vb > 0 ? -vb : 2 * va - vb);
}

void CGridCtrl::DragFill(const CCellID& target) {
  const CCellRange selection = GetSelectedCellRange();
  const CCellID start = m_FillStart;
  if (!IsValid(selection) || !IsValid(start)) return;
  const bool alongRows = std::abs(target.col - start.col) < std::abs(target.row - start.row);
  // The fill runs along lines (rows or columns) across the selection's
  // other extent; `at` maps (line, across) to a cell.
  const int from = alongRows ? start.row : start.col;
  const int to = alongRows ? target.row : target.col;
  if (from == to) return;
  const int step = to > from ? 1 : -1;
  const int firstLine = alongRows ? m_nFixedRows : m_nFixedCols;
  const int lineCount = alongRows ? m_nRows : m_nCols;
  const int acrossMin = alongRows ? selection.GetMinCol() : selection.GetMinRow();
  const int acrossMax = alongRows ? selection.GetMaxCol() : selection.GetMaxRow();
  auto at = [&](int line, int across) {
    return alongRows ? CCellID(line, across) : CCellID(across, line);
  };
  auto lineShown = [&](int line) {
    return (alongRows ? GetRowHeight(line) : GetColumnWidth(line)) > 0;
  };
  auto acrossShown = [&](int across) {
    return (alongRows ? GetColumnWidth(across) : GetRowHeight(across)) > 0;
  };
  // The nearest shown line before `line` against the fill direction.
  auto previous = [&](int line) {
    for (int l = line - step; l >= firstLine && l < lineCount; l -= step) {
      if (lineShown(l)) return l;
    }
    return -1;
  };

  // Fixed rows and columns are never filled.
  const int end = std::clamp(to, firstLine, lineCount - 1);
  CCellRange extended = selection;
  if (alongRows) {
    extended.SetMinRow(std::min(selection.GetMinRow(), end));
    extended.SetMaxRow(std::max(selection.GetMaxRow(), end));
  } else {
    extended.SetMinCol(std::min(selection.GetMinCol(), end));
    extended.SetMaxCol(std::max(selection.GetMaxCol(), end));
  }
  SetSelectedRange(extended);

  for (int line = from + step; step > 0 ? line <= end : line >= end; line += step) {
    if (line < firstLine || line >= lineCount) break;
    if (!lineShown(line)) continue;
    for (int across = acrossMin; across <= acrossMax; ++across) {
      if (!acrossShown(across)) continue;
      const CCellID cellId = at(line, across);
      CGridCellBase* cell = GetCell(cellId.row, cellId.col);
      if (!cell || cell->IsReadOnly() || cell->IsDisabled()) continue;
      const int aLine = previous(line);
      if (aLine < 0) continue;
      const CCellID aId = at(aLine, across);
      const std::string a(GetItemText(aId.row, aId.col));
      std::string b = a;
      const int bLine = previous(aLine);
      if (bLine >= 0) {
        const CCellID bId = at(bLine, across);
        const std::string before(GetItemText(bId.row, bId.col));
        if (extended.InRange(bId) && !before.empty()) b = before;
      }
      if (!a.empty()) SendMessageToParent(cellId.row, cellId.col, GVN_BEGINLABELEDIT);
      const std::string text = FillText(a, b);
      SetItemText(cellId.row, cellId.col, text.c_str());
      SendMessageToParent(cellId.row, cellId.col, GVN_ENDLABELEDIT);
      OnCellFilled(cellId.row, cellId.col);
    }
  }
  if (m_hWnd) Invalidate();
}

// ---- Notifications ----

LRESULT CGridCtrl::SendMessageToParent(int row, int col, int code) const {
  if (!m_hWnd || !::IsWindow(m_hWnd)) return 0;
  NM_GRIDVIEW note;
  note.hdr.hwndFrom = m_hWnd;
  note.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  note.hdr.code = static_cast<UINT>(code);
  note.iRow = row;
  note.iColumn = col;
  CWnd* owner = GetOwner();
  if (!owner || !owner->m_hWnd) owner = GetParent();
  if (!owner || !owner->m_hWnd) return 0;
  return owner->SendMessage(WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
}

LRESULT CGridCtrl::SendDisplayRequestToParent(GV_DISPINFO* dispInfo) const {
  if (!dispInfo || !m_hWnd || !::IsWindow(m_hWnd)) return 0;
  dispInfo->hdr.hwndFrom = m_hWnd;
  dispInfo->hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  if (dispInfo->hdr.code == 0) dispInfo->hdr.code = GVN_GETDISPINFO;
  CWnd* owner = GetOwner();
  if (!owner || !owner->m_hWnd) owner = GetParent();
  if (!owner || !owner->m_hWnd) return 0;
  return owner->SendMessage(WM_NOTIFY, dispInfo->hdr.idFrom, reinterpret_cast<LPARAM>(dispInfo));
}

}  // namespace uvo
