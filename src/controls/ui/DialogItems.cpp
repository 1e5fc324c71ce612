#include "controls/ui/DialogItems.h"

#include "controls/ui/BasicControls.h"
#include "controls/ui/NumberEdits.h"
#include "core/diag/DbgTrace.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CDataExchange.h"
#include "platform/gdi/WinGdi.h"
#include "platform/win/WindowBackend.h"

namespace {

CWnd* Item(CWnd* dialog, int id) { return dialog != nullptr ? dialog->GetDlgItem(id) : nullptr; }

// Enables or disables, repainting (with erase) only when the state changes.
bool SetEnabled(CWnd* dialog, int id, bool enable, BOOL passOn) {
  CWnd* item = Item(dialog, id);
  if (item == nullptr) return false;
  const bool enabled = item->IsWindowEnabled() != FALSE;
  if (enabled != enable) {
    item->EnableWindow(passOn);
    item->InvalidateRect(nullptr, TRUE);
  }
  return true;
}

bool SetShown(CWnd* dialog, int id, bool show) {
  CWnd* item = Item(dialog, id);
  if (item == nullptr) return false;
  item->ShowWindow(show ? SW_SHOW : SW_HIDE);
  return true;
}

uvo::dbg::Switch g_dpi16;
uvo::dbg::Switch g_dpi32;

}  // namespace

bool gnEnableDlgItem(CWnd* dialog, int id) { return SetEnabled(dialog, id, true, TRUE); }
bool gnEnableDlgItem(CWnd* dialog, int id, bool enable) {
  return SetEnabled(dialog, id, enable, enable ? TRUE : FALSE);
}
bool gnEnableDlgItem(CWnd* dialog, int id, BOOL enable) {
  return SetEnabled(dialog, id, enable != FALSE, enable != FALSE ? TRUE : FALSE);
}
bool gnEnableDlgItem(CWnd* dialog, int id, BYTE enable) {
  CWnd* item = Item(dialog, id);
  if (item == nullptr) return false;
  const BYTE state = item->IsWindowEnabled() != FALSE ? 1 : 0;
  if (state != enable) {
    item->EnableWindow(static_cast<BOOL>(enable));
    item->InvalidateRect(nullptr, TRUE);
  }
  return true;
}

bool gnShowDlgItem(CWnd* dialog, int id) { return SetShown(dialog, id, true); }
bool gnShowDlgItem(CWnd* dialog, int id, bool show) { return SetShown(dialog, id, show); }
bool gnShowDlgItem(CWnd* dialog, int id, UINT show) { return SetShown(dialog, id, show != 0); }
bool gnShowDlgItem(CWnd* dialog, int id, BOOL show) { return SetShown(dialog, id, show != 0); }

int gnExchangeRadio(CWnd* dialog, int id, int* value, bool save) {
  if (dialog == nullptr || value == nullptr) return 0;
  CDataExchange dx(dialog, save ? TRUE : FALSE);
  DDX_Radio(&dx, id, *value);
  return 0;
}

bool gnSetDlgItemDouble(CWnd* dialog, int id, double value, int precision) {
  CWnd* item = Item(dialog, id);
  if (item == nullptr) return false;
  if (auto* edit = dynamic_cast<uvo::CEditUDAKFloat*>(CWnd::FromHandlePermanent(item->m_hWnd))) {
    edit->SetValue(value, precision);
  } else {
    item->SetWindowText(uvo::number_edit::NumberText(value, precision).c_str());
  }
  return true;
}

bool gnSetDlgItemInt(CWnd* dialog, int id, int value) {
  CWnd* item = Item(dialog, id);
  if (item == nullptr) return false;
  if (auto* edit = dynamic_cast<uvo::CEditUDAKFloat*>(CWnd::FromHandlePermanent(item->m_hWnd))) {
    edit->SetValue(value);
  } else {
    item->SetWindowText(std::to_string(value).c_str());
  }
  return true;
}

bool gnSetDlgItemText(CWnd* dialog, int id, const std::string& text) {
  CWnd* item = Item(dialog, id);
  if (item == nullptr) return false;
  item->SetWindowText(text.c_str());
  return true;
}

bool gnLinkDlgItems(CWnd* dialog, int firstId, int secondId) {
  CWnd* first = Item(dialog, firstId);
  CWnd* second = Item(dialog, secondId);
  if (first == nullptr || second == nullptr) return false;
  first->SendMessage(WM_UDAK_LINK, static_cast<WPARAM>(secondId));
  second->SendMessage(WM_UDAK_LINK, static_cast<WPARAM>(firstId));
  return true;
}

CWnd* gnOffsetWindow(CWnd* parent, CWnd* child, int dx, int dy, int dw, int dh) {
  if (parent == nullptr || child == nullptr) return nullptr;
  CRect rect;
  child->GetWindowRect(&rect);
  parent->ScreenToClient(&rect);
  child->MoveWindow(rect.left + dx, rect.top + dy, rect.Width() + dw, rect.Height() + dh, TRUE);
  return child;
}

CWnd* gnOffsetDlgItem(CWnd* dialog, int id, int dx, int dy, int dw, int dh) {
  CWnd* item = Item(dialog, id);
  if (item == nullptr) return nullptr;
  return gnOffsetWindow(dialog, item, dx, dy, dw, dh);
}

void gnKeepOnMonitor(CWnd* window) {
  if (window == nullptr || window->m_hWnd == nullptr) return;
  CRect rect;
  window->GetWindowRect(&rect);
  const CRect area = win::WorkAreaNear(rect.CenterPoint());
  CRect moved = rect;
  if (moved.right > area.right) moved.OffsetRect(area.right - moved.right, 0);
  if (moved.left < area.left) moved.OffsetRect(area.left - moved.left, 0);
  if (moved.bottom > area.bottom) moved.OffsetRect(0, area.bottom - moved.bottom);
  if (moved.top < area.top) moved.OffsetRect(0, area.top - moved.top);
  if (moved == rect) return;
  // A child window moves in its parent's client coordinates.
  if ((window->GetStyle() & WS_CHILD) != 0 && window->GetParent() != nullptr) {
    window->GetParent()->ScreenToClient(&moved);
  }
  window->MoveWindow(&moved, TRUE);
}

void gnSetCheckColon(CButton* checkBox, bool forceOff) {
  if (checkBox == nullptr || checkBox->m_hWnd == nullptr) return;
  CString text;
  checkBox->GetWindowText(text);
  std::string s = text.GetString();
  const bool hasColon = !s.empty() && s.back() == ':';
  if (checkBox->GetCheck() == BST_UNCHECKED || forceOff) {
    if (!hasColon) return;
    s.pop_back();
  } else {
    if (hasColon) return;
    s += ':';
  }
  checkBox->SetWindowText(s.c_str());
}

double gnScreenDpi() {
  // The second marker wins when both exist.
  if (g_dpi32.On("debug_bitmaps32")) return 97.0;
  if (g_dpi16.On("debug_bitmaps16")) return 96.0;
  HDC dc = ::GetDC(nullptr);
  const double dpi = (::GetDeviceCaps(dc, LOGPIXELSX) + ::GetDeviceCaps(dc, LOGPIXELSY)) / 2.0;
  ::ReleaseDC(nullptr, dc);
  return dpi;
}

int gnIconSize(double dpi) { return dpi > 96.0 ? 32 : 16; }

std::string gnToStdString(const CString& text) { return std::string(text.GetString()); }
CString gnToCString(const std::string& text) { return CString(text.c_str()); }

void gnToStdStrings(const std::vector<CString>& in, std::vector<std::string>& out) {
  out.clear();
  out.reserve(in.size());
  for (const CString& s : in) out.push_back(gnToStdString(s));
}

int gnToCStrings(const std::vector<std::string>& in, std::vector<CString>& out) {
  out.clear();
  out.reserve(in.size());
  for (const std::string& s : in) out.push_back(gnToCString(s));
  return static_cast<int>(out.size());
}

namespace uvo::dialog_items {

void ResetScreenDpiMarkers() {
  g_dpi16.Reset();
  g_dpi32.Reset();
}

}  // namespace uvo::dialog_items
