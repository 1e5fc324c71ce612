#include "platform/gridctrl/CGridCell.h"

#include "platform/gdi/CDC.h"
#include "platform/gridctrl/CGridCtrl.h"
#include "platform/gridctrl/CInPlaceEdit.h"

#include <algorithm>
#include <cstring>

namespace uvo {

IMPLEMENT_DYNAMIC(CGridCellBase, CObject)
IMPLEMENT_DYNCREATE(CGridCell, CGridCellBase)
IMPLEMENT_DYNAMIC(CGridDefaultCell, CGridCell)

namespace {

COLORREF SysColour(int index) { return static_cast<COLORREF>(::GetSysColor(index)); }

bool HasFace(const LOGFONT& font) { return font.lfHeight != 0 || font.lfFaceName[0] != 0; }

}  // namespace

// ---- CGridCellBase ----

const CGridCellBase* CGridCellBase::GetDefaultCell() const {
  CGridCtrl* grid = GetGrid();
  return grid ? grid->GetDefaultCell(IsFixedRow(), IsFixedCol()) : nullptr;
}

void CGridCellBase::SetDisabled(BOOL disabled) {
  SetState(disabled ? GetState() | GVIS_DISABLED : GetState() & ~GVIS_DISABLED);
}

void CGridCellBase::SetReadOnly(BOOL readOnly) {
  SetState(readOnly ? GetState() | GVIS_READONLY : GetState() & ~GVIS_READONLY);
}

void CGridCellBase::CopyFrom(const CGridCellBase& other) {
  SetText(other.GetText());
  SetState(other.GetState());
  SetFormat(other.GetFormat());
  SetTextClr(other.GetTextClr());
  SetBackClr(other.GetBackClr());
  SetFont(other.GetFont());
  SetMargin(other.GetMargin());
  SetImage(other.GetImage());
  SetData(other.GetData());
  SetGrid(other.GetGrid());
}

BOOL CGridCellBase::Draw(CDC* dc, int /*row*/, int /*col*/, CRect rect, BOOL eraseBkgnd) {
  if (!dc || rect.IsRectEmpty()) return FALSE;
  const CGridCellBase* def = GetDefaultCell();
  const int saved = dc->SaveDC();

  COLORREF back = GetBackClr();
  if (back == CLR_DEFAULT && def) back = def->GetBackClr();
  const bool ownBack = back != CLR_DEFAULT;
  if (back == CLR_DEFAULT) back = SysColour(IsFixed() ? COLOR_BTNFACE : COLOR_WINDOW);
  COLORREF text = GetTextClr();
  if (text == CLR_DEFAULT && def) text = def->GetTextClr();
  if (text == CLR_DEFAULT) text = SysColour(COLOR_WINDOWTEXT);

  if (!IsFixed() && (IsReadOnly() || IsDisabled()) && LockedBackground() &&
      !(ownBack && (GetState() & GVIS_OWNBKCLR))) {
    back = SysColour(COLOR_BTNFACE);
  }
  if (!IsFixed() && IsSelected() && !IsFocused()) {
    back = SysColour(COLOR_HIGHLIGHT);
    text = SysColour(COLOR_HIGHLIGHTTEXT);
  }
  if (IsDisabled()) text = SysColour(COLOR_GRAYTEXT);

  if (eraseBkgnd) dc->FillSolidRect(&rect, back);
  if (IsFixed()) {
    dc->Draw3dRect(&rect, SysColour(COLOR_BTNHIGHLIGHT), SysColour(COLOR_BTNSHADOW));
  } else if (IsFocused()) {
    CRect frame = rect;
    frame.DeflateRect(0, 0, 1, 1);
    dc->Draw3dRect(&frame, RGB(0, 0, 0), RGB(0, 0, 0));
    frame.DeflateRect(1, 1);
    dc->Draw3dRect(&frame, RGB(0, 0, 0), RGB(0, 0, 0));
  }

  // The text, in the cell's font when it has one of its own.
  HFONT created = nullptr;
  const LOGFONT* font = GetFont();
  if (font && HasFace(*font)) {
    created = ::CreateFontIndirect(font);
    if (created) ::SelectObject(dc->GetSafeHdc(), created);
  } else if (CGridCtrl* grid = GetGrid()) {
    if (HFONT gridFont = grid->GetFont()) ::SelectObject(dc->GetSafeHdc(), gridFont);
  }
  const std::string shown = GetText();
  if (!shown.empty()) {
    CRect textRect = rect;
    const int margin = static_cast<int>(GetMargin());
    textRect.DeflateRect(margin, 0);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(text);
    dc->DrawText(shown, &textRect, GetFormat() | DT_NOPREFIX);
  }
  dc->RestoreDC(saved);
  if (created) ::DeleteObject(created);
  return TRUE;
}

BOOL CGridCellBase::GetTextRect(LPRECT rect) {
  if (!rect) return FALSE;
  const int margin = static_cast<int>(GetMargin());
  rect->left += margin;
  rect->right -= margin;
  return TRUE;
}

CSize CGridCellBase::GetCellExtent(CDC* dc) {
  const int margin = static_cast<int>(GetMargin());
  const CGridCellBase* def = GetDefaultCell();
  const auto* defaults = dynamic_cast<const CGridDefaultCell*>(def);
  const int minHeight = defaults ? defaults->GetHeight() : 0;
  if (!dc) return {2 * margin, minHeight};
  const int saved = dc->SaveDC();
  HFONT created = nullptr;
  const LOGFONT* font = GetFont();
  if (font && HasFace(*font)) {
    created = ::CreateFontIndirect(font);
    if (created) ::SelectObject(dc->GetSafeHdc(), created);
  } else if (CGridCtrl* grid = GetGrid()) {
    if (HFONT gridFont = grid->GetFont()) ::SelectObject(dc->GetSafeHdc(), gridFont);
  }
  const std::string text = GetText();
  CSize size = dc->GetTextExtent(text.empty() ? std::string(" ") : text);
  dc->RestoreDC(saved);
  if (created) ::DeleteObject(created);
  size.cx += 2 * margin + 4;
  size.cy = std::max(size.cy + 4, minHeight);
  return size;
}

// ---- CGridCell ----

CGridCell::~CGridCell() {
  if (auto* edit = dynamic_cast<CInPlaceEdit*>(m_pEditWnd)) edit->Cancel();
  delete m_plfFont;
}

void CGridCell::SetFont(const LOGFONT* font) {
  if (!font || !HasFace(*font)) {
    delete m_plfFont;
    m_plfFont = nullptr;
    return;
  }
  if (!m_plfFont) m_plfFont = new LOGFONT;
  *m_plfFont = *font;
}

DWORD CGridCell::GetFormat() const {
  if (m_bFormatSet) return m_nFormat;
  const CGridCellBase* def = GetDefaultCell();
  return def ? def->GetFormat() : (DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

const LOGFONT* CGridCell::GetFont() const {
  if (m_plfFont) return m_plfFont;
  const CGridCellBase* def = GetDefaultCell();
  return def ? def->GetFont() : nullptr;
}

UINT CGridCell::GetMargin() const {
  if (m_bMarginSet) return m_nMargin;
  const CGridCellBase* def = GetDefaultCell();
  return def ? def->GetMargin() : 2;
}

BOOL CGridCell::Edit(int row, int col, CRect rect, CPoint /*point*/, UINT id, UINT key) {
  if (m_bEditing) return TRUE;
  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return FALSE;
  const DWORD format = GetFormat();
  DWORD style = 0;
  if (format & DT_RIGHT)
    style |= ES_RIGHT;
  else if (format & DT_CENTER)
    style |= ES_CENTER;
  auto* edit = new CInPlaceEdit(m_pGrid, rect, style, id, row, col, GetText(), key);
  if (!edit->GetSafeHwnd()) {
    delete edit;
    return FALSE;
  }
  m_bEditing = true;
  m_pEditWnd = edit;
  return TRUE;
}

void CGridCell::EndEdit() {
  if (auto* edit = dynamic_cast<CInPlaceEdit*>(m_pEditWnd)) edit->EndEdit();
}

void CGridCell::OnEndEdit() {
  m_bEditing = false;
  m_pEditWnd = nullptr;
}

// ---- CGridDefaultCell ----

CGridDefaultCell::CGridDefaultCell() {
  m_nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  m_nMargin = 2;
}

void CGridDefaultCell::SetFont(const LOGFONT* font) {
  if (font)
    m_lfFont = *font;
  else
    std::memset(&m_lfFont, 0, sizeof m_lfFont);
}

}  // namespace uvo
