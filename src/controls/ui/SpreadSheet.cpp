#include "controls/ui/SpreadSheet.h"

#include "controls/ui/BasicControls.h"
#include "core/text/NumberText.h"
#include "platform/afx/CMenu.h"
#include "platform/gdi/WinGdi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace uvo {

IMPLEMENT_DYNCREATE(CSpreadSheetUDAK, CGridCtrl)

namespace {

std::array<CRuntimeClass*, kColKindCount>& TypedCellClasses() {
  static std::array<CRuntimeClass*, kColKindCount> classes{};
  return classes;
}

}  // namespace

CSpreadSheetUDAK::CSpreadSheetUDAK(int rows, int cols, int fixedRows, int fixedCols)
    : CGridCtrl(rows, cols, fixedRows, fixedCols) {}

CSpreadSheetUDAK::~CSpreadSheetUDAK() = default;

void CSpreadSheetUDAK::SetTypedCellClass(int kind, CRuntimeClass* cellClass) {
  if (kind < 0 || kind >= kColKindCount) return;
  if (cellClass && !cellClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase))) return;
  TypedCellClasses()[kind] = cellClass;
}

CRuntimeClass* CSpreadSheetUDAK::GetTypedCellClass(int kind) {
  return kind >= 0 && kind < kColKindCount ? TypedCellClasses()[kind] : nullptr;
}

bool CSpreadSheetUDAK::IsReadOnlyKind(int kind) {
  switch (kind) {
    case kColButton:
    case kColToggle:
    case kColColour:
    case kColColourCell:
    case kColPattern:
    case kColSymbol:
    case kColLine:
    case kColPoint:
    case kColFont:
      return true;
    default:
      return false;
  }
}

// ---- Column and cell types ----

void CSpreadSheetUDAK::SetColumnType(std::shared_ptr<ColType> type) {
  if (!type) return;
  const int col = type->column;
  auto it = std::find_if(m_columnTypes.begin(), m_columnTypes.end(),
                         [col](const auto& t) { return t->column == col; });
  if (it != m_columnTypes.end()) {
    if (type->kind == kColRemove)
      m_columnTypes.erase(it);
    else
      *it = std::move(type);
  } else {
    if (type->kind == kColRemove) return;
    m_columnTypes.push_back(std::move(type));
  }
  if (col < 0 || col >= GetColumnCount() || GetVirtualMode()) return;
  for (int row = GetFixedRowCount(); row < GetRowCount(); ++row) {
    const CGridCellBase* old = GetCell(row, col);
    if (!old) continue;
    ReplaceCell(row, col,
                MakeTyped(Inherit(CGridCtrl::CreateCell(row, col), old), row, col,
                          GetColumnType(col).get()));
  }
}

std::shared_ptr<ColType> CSpreadSheetUDAK::GetColumnType(int col) const {
  for (const auto& type : m_columnTypes) {
    if (type->column == col) return type;
  }
  return {};
}

int CSpreadSheetUDAK::GetColumnKind(int col) const {
  const auto type = GetColumnType(col);
  return type ? type->kind : -1;
}

void CSpreadSheetUDAK::SetCellType(int row, int /*col*/, const std::shared_ptr<ColType>& type) {
  if (!type || GetVirtualMode()) return;
  const int col = type->column;
  if (!IsValid(row, col)) return;
  ReplaceCell(
      row, col,
      MakeTyped(Inherit(CGridCtrl::CreateCell(row, col), GetCell(row, col)), row, col, type.get()));
}

CGridCellBase* CSpreadSheetUDAK::Inherit(CGridCellBase* made, const CGridCellBase* old) {
  if (!made || !old) return made;
  made->CopyFrom(*old);
  // The read-only state came with the old cell's type, not from the caller.
  const auto* typed = dynamic_cast<const TypedCellSettings*>(old);
  if (typed && IsReadOnlyKind(typed->TypedKind())) made->SetReadOnly(FALSE);
  return made;
}

void CSpreadSheetUDAK::ReplaceCell(int row, int col, CGridCellBase* cell) {
  if (!cell) return;
  if (IsItemEditing(row, col)) EndEditing();
  CGridCellBase* old = GetCell(row, col);
  SetCell(row, col, cell);
  delete old;
}

CGridCellBase* CSpreadSheetUDAK::CreateCell(int row, int col) {
  const auto type = GetColumnType(col);
  return MakeTyped(CGridCtrl::CreateCell(row, col), row, col, type.get());
}

CGridCellBase* CSpreadSheetUDAK::MakeTyped(CGridCellBase* made, int row, int col,
                                           const ColType* type) {
  if (!made || !type || IsCellFixed(row, col) || made->IsFixed()) return made;
  CRuntimeClass* cellClass = TypedCellClass(type->kind);
  if (!cellClass) return made;
  auto* typed = dynamic_cast<CGridCellBase*>(cellClass->CreateObject());
  if (!typed) return made;
  typed->CopyFrom(*made);
  const std::string defaultText = made->GetText();
  delete made;
  auto* settings = dynamic_cast<TypedCellSettings*>(typed);
  if (settings) settings->SetTypedKind(type->kind);
  switch (type->kind) {
    case kColButton:
      typed->SetText(static_cast<const ColTypeBTN*>(type)->caption);
      break;
    case kColToggle: {
      const auto* t = static_cast<const ColTypeTOG*>(type);
      typed->SetText(t->label);
      typed->AssignValue(t->checked ? 1 : 0);
      break;
    }
    case kColCombo: {
      const auto* t = static_cast<const ColTypeCBX*>(type);
      if (settings) {
        settings->SetShowDropArrow(t->arrow);
        settings->SetOptions(t->options);
        settings->SetComboStyle(t->dropList ? CBS_DROPDOWNLIST : CBS_DROPDOWN);
      }
      break;
    }
    case kColTime: {
      const auto* t = static_cast<const ColTypeTIM*>(type);
      if (settings) {
        settings->SetFormats(t->formatOne, t->formatTwo);
        settings->SetShowDropArrow(t->flagOne);
        settings->SetShowTime(t->flagTwo);
      }
      typed->SetText(defaultText.empty() ? t->defaultText : defaultText);
      break;
    }
    case kColColour:
      typed->AssignValue(static_cast<LPARAM>(static_cast<const ColTypeCOL*>(type)->colour));
      break;
    case kColFloat:
      if (settings) settings->SetNumberFormat(static_cast<const ColTypeFLT*>(type)->NumberFormat());
      break;
    case kColPattern:
    case kColSymbol:
    case kColLine:
    case kColPoint:
    case kColFont:
      if (settings) settings->SetStyleFrom(*type);
      break;
    case kColFloatXYCurve: {
      const auto* t = static_cast<const ColTypeFXY*>(type);
      if (settings) {
        settings->SetSourceChoices(t->options);
        if (t->flag) settings->SetIntegerValues(TRUE);
      }
      typed->SetText(t->text);
      break;
    }
    default:
      break;
  }
  if (IsReadOnlyKind(type->kind)) typed->SetReadOnly(TRUE);
  return typed;
}

// ---- Keys ----

void CSpreadSheetUDAK::OnEditCell(int row, int col, CPoint point, UINT key) {
  CGridCellBase* cell = IsValid(row, col) ? GetCell(row, col) : nullptr;
  auto* settings = dynamic_cast<TypedCellSettings*>(cell);
  if (settings && !cell->IsDisabled() && settings->TypedKind() >= 0) {
    if (m_bFunctionKey && key == VK_F5 && settings->TypedKind() == kColFloatXYCurve) {
      // As a click on the drop arrow: the lower half of the strip at the
      // cell's right edge.
      CRect rect;
      if (!GetCellRect(row, col, &rect)) return;
      const int strip = GetSystemMetrics(SM_CXVSCROLL);
      const CPoint at(rect.right - strip + 1, rect.top + rect.Height() / 2 + 1);
      SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
      return;
    }
    if (m_bFunctionKey && key == VK_F6 && settings->TypedKind() == kColFloatXYCurve) {
      SendMessageToParent(row, col, GRIDN_CELLACTION);
      return;
    }
    if (!m_bFunctionKey && key == VK_SPACE) {
      if (const BOOL handled = settings->HandleKeyAction(row, col, point, key)) return;
    }
  }
  // The function keys edit nothing else (their codes read as characters).
  if (m_bFunctionKey) return;
  CGridCtrl::OnEditCell(row, col, point, key);
}

// ---- Right click ----

void CSpreadSheetUDAK::OnRClickCell(int row, int col, CPoint point) {
  if (m_bRClickToParent) {
    SendMessageToParent(row, col, NM_RCLICK);
    return;
  }
  CGridCellBase* cell = IsValid(row, col) ? GetCell(row, col) : nullptr;
  if (!cell) return;
  const UINT locked = cell->IsReadOnly() ? (MF_DISABLED | MF_GRAYED) : 0;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING | locked, kSpreadSheetCut, "Cut");
  menu.AppendMenu(MF_STRING, kSpreadSheetCopy, "Copy");
  menu.AppendMenu(MF_STRING | locked, kSpreadSheetPaste, "Paste");
  CPoint screen = point;
  ClientToScreen(&screen);
  const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(
      TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this));
  menu.DestroyMenu();
  switch (chosen) {
    case kSpreadSheetCut:
      OnEditCut();
      break;
    case kSpreadSheetCopy:
      OnEditCopy();
      break;
    case kSpreadSheetPaste:
      OnEditPaste();
      break;
    default:
      break;
  }
}

// ---- Fill, row height, messages ----

std::string CSpreadSheetUDAK::FormatFillValue(double value) const {
  return stNumberText(value, -1, 15, 0);
}

std::pair<int, int> CSpreadSheetUDAK::FitRowHeight(int clientHeight, int rowHeight) {
  if (clientHeight <= 0 || rowHeight <= 0) return {rowHeight, 0};
  int best = rowHeight;
  int remainder = clientHeight % rowHeight;
  for (const int candidate : {rowHeight - 1, rowHeight + 1, rowHeight + 2, rowHeight + 3}) {
    if (candidate <= 0) continue;
    if (clientHeight % candidate < remainder) {
      best = candidate;
      remainder = clientHeight % candidate;
    }
  }
  return {best, remainder};
}

void CSpreadSheetUDAK::PreSubclassWindow() {
  CGridCtrl::PreSubclassWindow();
  CRect client;
  GetClientRect(&client);
  const auto [height, remainder] =
      FitRowHeight(client.Height(), GetDefaultCell(FALSE, FALSE)->GetHeight());
  if (height <= 0) return;
  for (const BOOL fixedRow : {FALSE, TRUE}) {
    for (const BOOL fixedCol : {FALSE, TRUE}) GetDefaultCell(fixedRow, fixedCol)->SetHeight(height);
  }
  // Whole rows fill the window: it becomes its former client area, less
  // the pixels left over.
  CRect area = client;
  ClientToScreen(&area);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&area);
  area.bottom -= remainder;
  MoveWindow(&area, TRUE);
}

void CSpreadSheetUDAK::OnStyleChoice() {
  const CCellID focus = GetFocusCell();
  if (IsValid(focus) && IsItemEditing(focus.row, focus.col)) EndEditing();
  if (CWnd* parent = GetParent())
    parent->SendMessage(CPN_SELCHANGE, static_cast<WPARAM>(focus.row),
                        static_cast<LPARAM>(focus.col));
}

LRESULT CSpreadSheetUDAK::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KILLFOCUS:
      if (CWnd* parent = GetParent()) {
        parent->SendMessage(WM_SPREADSHEET_KILLFOCUS, static_cast<WPARAM>(GetDlgCtrlID()),
                            reinterpret_cast<LPARAM>(m_hWnd));
      }
      break;
    case WM_MOUSEMOVE:
      gnNotifyMouseOver(this);
      break;
    case WM_KEYDOWN:
      // The XY-curve cells' keys; the grid itself ignores them.
      if (wParam == VK_F5 || wParam == VK_F6) {
        const CCellID focus = GetFocusCell();
        if (IsValid(focus)) {
          // The grid passes typed characters with the same codes ('t', 'u').
          m_bFunctionKey = true;
          OnEditCell(focus.row, focus.col, CPoint(-1, -1), static_cast<UINT>(wParam));
          m_bFunctionKey = false;
        }
        return 0;
      }
      break;
    case CPN_SELCHANGE:
      OnStyleChoice();
      return 0;
    default:
      break;
  }
  return CGridCtrl::WindowProc(message, wParam, lParam);
}

// ---- Number-to-text helpers ----

std::string& gnDoubleToString(std::string& out, double value, int precision, int width, int flags) {
  out = stNumberText(value, precision, width, flags);
  return out;
}

CString& gnDoubleToCString(CString& out, double value, int precision, int width, int flags) {
  out = CString(stNumberText(value, precision, width, flags));
  return out;
}

CString& gnIntToCString(CString& out, int value, int /*precision*/, int width, int flags) {
  return gnDoubleToCString(out, value, (flags & stExponentForm) ? -1 : 0, width, flags);
}

CString& gnUIntToCString(CString& out, unsigned value, int /*precision*/, int width, int flags) {
  return gnDoubleToCString(out, value, (flags & stExponentForm) ? -1 : 0, width, flags);
}

CString& gnFloatToCString(CString& out, float value, int precision, int width, int flags) {
  out = CString(stNumberText(value, precision, width, flags));
  return out;
}

char* gnDoubleToText(char* buffer, double value, int precision, int width, int flags) {
  const std::string text = stNumberText(value, precision, width, flags);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return buffer;
}

double gnRound(double x) {
  if (x == 0.0) return 0.0;
  if (std::fabs(x) < 2147483647.0) return static_cast<int>(x > 0 ? x + 0.5 : x - 0.5);
  char text[400];
  std::snprintf(text, sizeof text, "%.0lf", x);
  double back = 0.0;
  std::sscanf(text, "%lf", &back);
  return back;
}

float gnSafeDivide(float a, float b) { return std::fabs(b) <= 1e-6f ? 0.0f : a / b; }

void MinMaxAccumulator::Add(double value) {
  if (first) {
    minimum = maximum = value;
    first = false;
    return;
  }
  minimum = std::min(minimum, value);
  maximum = std::max(maximum, value);
}

}  // namespace uvo
