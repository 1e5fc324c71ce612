#include "platform/afx/CControlBar.h"

#include "platform/afx/CCmdUI.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/detail/Backend.h"
#include "platform/res/DialogLayout.h"
#include "platform/res/Resources.h"

#include <QWidget>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace {

constexpr const char* kControlBarClass = "AfxControlBar";

QWidget* MakeBarWidget(kyr::afx::detail::NativeWindow& n, const CREATESTRUCT&, QWidget* parent) {
  n.kind = kyr::afx::detail::WidgetKind::Window;
  auto* widget = new QWidget(parent);
  widget->setAutoFillBackground(true);
  return widget;
}

void EnsureBarClass() {
  static bool done = false;
  kyr::afx::detail::EnsureBackend();
  if (done) return;
  done = true;
  kyr::afx::detail::RegisterControlClass(kControlBarClass, &DefWindowProc, CS_DBLCLKS);
  kyr::afx::detail::RegisterWidgetFactory(kControlBarClass, &MakeBarWidget);
}

UINT DockBarIdOfAlign(DWORD align) {
  if (align & CBRS_ALIGN_TOP) return AFX_IDW_DOCKBAR_TOP;
  if (align & CBRS_ALIGN_BOTTOM) return AFX_IDW_DOCKBAR_BOTTOM;
  if (align & CBRS_ALIGN_LEFT) return AFX_IDW_DOCKBAR_LEFT;
  if (align & CBRS_ALIGN_RIGHT) return AFX_IDW_DOCKBAR_RIGHT;
  return 0;
}

// The command-UI of a control standing for a command inside a bar.
class BarControlCmdUI : public CCmdUI {};

}  // namespace

// ---------------------------------------------------------------------------
// CControlBar
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() {
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
  if (m_pDockBar) m_pDockBar->RemoveControlBar(this);
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs) {
  EnsureBarClass();
  if (!cs.lpszClass || !*cs.lpszClass || std::string(cs.lpszClass) == kAfxWndClass) {
    cs.lpszClass = kControlBarClass;
  }
  // Bar styles are kept apart from the window style they share bits with.
  m_dwStyle = static_cast<DWORD>(cs.style) & CBRS_ALL;
  cs.style &= ~static_cast<LONG>(CBRS_ALL);
  cs.style |= WS_CHILD | WS_CLIPSIBLINGS;
  return TRUE;
}

void CControlBar::AttachToFrame(CWnd* parent) {
  CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, parent);
  if (!frame) frame = AfxGetParentFrame(this);
  m_pDockSite = frame;
  if (frame) {
    frame->AddControlBar(this);
    SetOwner(frame);
  }
}

void CControlBar::OnDestroy() {
  if (m_pDockBar) {
    m_pDockBar->RemoveControlBar(this);
    m_pDockBar = nullptr;
  }
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
  Default();
}

void CControlBar::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Commands and notifications of the bar's controls go on to the owner
  // when the bar does not take them itself.
  if (message == WM_COMMAND || message == WM_NOTIFY) {
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    CWnd* owner = GetOwner();
    if (owner && owner->m_hWnd && owner->m_hWnd != m_hWnd) {
      return owner->SendMessage(message, wParam, lParam);
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (!(GetStyle() & WS_VISIBLE)) return 0;
  CFrameWnd* target = DYNAMIC_DOWNCAST(CFrameWnd, GetOwner());
  if (!target) target = GetDockingFrame();
  if (target) OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
  return 0;
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
  CSize size = m_sizeDefault;
  if (stretch) {
    if (horz) {
      size.cx = 32767;
    } else {
      size.cy = 32767;
    }
  }
  return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode) {
  return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

void CControlBar::EnableDocking(DWORD dockStyle) { m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY; }

void CControlBar::SetBarStyle(DWORD style) {
  if (m_dwStyle == style) return;
  m_dwStyle = style;
  if (m_pDockBar) m_pDockBar->LayoutBars();
}

BOOL CControlBar::IsFloating() const {
  return (m_pDockBar && m_pDockBar->m_bFloating) ? TRUE : FALSE;
}

BOOL CControlBar::IsVisible() const {
  if (!m_hWnd) return FALSE;
  return (GetStyle() & WS_VISIBLE) ? TRUE : FALSE;
}

BOOL CControlBar::IsHorz() const { return (m_dwStyle & CBRS_ORIENT_HORZ) ? TRUE : FALSE; }

CFrameWnd* CControlBar::GetDockingFrame() const {
  if (m_pDockSite) return m_pDockSite;
  return AfxGetParentFrame(this);
}

void CControlBar::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler) {
  BarControlCmdUI state;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    if (id <= 0 || id > 0xFFFF) continue;
    state.m_nID = static_cast<UINT>(id);
    state.m_pOther = CWnd::FromHandle(child);
    state.DoUpdate(target, disableIfNoHandler);
  }
}

// ---------------------------------------------------------------------------
// CDockBar
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

CDockBar::CDockBar(BOOL floating) : m_bFloating(floating) {}

CDockBar::~CDockBar() {
  for (auto& row : m_rows) {
    for (CControlBar* bar : row) {
      if (bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
    }
  }
}

BOOL CDockBar::Create(CWnd* parent, DWORD style, UINT id) {
  if (!parent) return FALSE;
  CRect none(0, 0, 0, 0);
  if (!CWnd::CreateEx(0, kControlBarClass, nullptr, style | WS_CHILD | WS_VISIBLE, none, parent,
                      id)) {
    return FALSE;
  }
  AttachToFrame(parent);
  return TRUE;
}

bool CDockBar::Find(const CControlBar* bar, int* row, int* index) const {
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    for (std::size_t i = 0; i < m_rows[r].size(); ++i) {
      if (m_rows[r][i] == bar) {
        if (row) *row = static_cast<int>(r);
        if (index) *index = static_cast<int>(i);
        return true;
      }
    }
  }
  return false;
}

int CDockBar::GetDockedCount() const {
  int count = 0;
  for (const auto& row : m_rows) count += static_cast<int>(row.size());
  return count;
}

int CDockBar::GetDockedVisibleCount() const {
  int count = 0;
  for (const auto& row : m_rows) {
    for (CControlBar* bar : row) count += bar->IsVisible() ? 1 : 0;
  }
  return count;
}

void CDockBar::RemoveControlBar(CControlBar* bar) {
  for (auto row = m_rows.begin(); row != m_rows.end(); ++row) {
    auto it = std::find(row->begin(), row->end(), bar);
    if (it == row->end()) continue;
    row->erase(it);
    if (row->empty()) m_rows.erase(row);
    if (bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
    return;
  }
}

void CDockBar::DockAt(CControlBar* bar, int row, int index) {
  if (!bar) return;
  if (bar->m_pDockBar && bar->m_pDockBar != this) bar->m_pDockBar->RemoveControlBar(bar);
  if (bar->m_pDockBar == this) RemoveControlBar(bar);
  if (row < 0) {
    m_rows.insert(m_rows.begin(), std::vector<CControlBar*>());
    row = 0;
  } else if (row >= static_cast<int>(m_rows.size())) {
    m_rows.emplace_back();
    row = static_cast<int>(m_rows.size()) - 1;
  }
  auto& list = m_rows[static_cast<std::size_t>(row)];
  const auto at = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + at, bar);
  bar->m_pDockBar = this;
  if (::GetParent(bar->m_hWnd) != m_hWnd) bar->SetParent(this);
  // The bar takes the side (and orientation) of this dock bar.
  const DWORD align =
      m_bFloating ? (bar->m_dwStyle & CBRS_ALIGN_ANY) : (m_dwStyle & CBRS_ALIGN_ANY);
  bar->m_dwStyle = (bar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) |
                   (align ? align : CBRS_ALIGN_TOP) | (m_bFloating ? CBRS_FLOATING : 0);
  LayoutBars();
}

void CDockBar::DockControlBar(CControlBar* bar, LPCRECT rect) {
  if (!rect) {
    DockAt(bar, static_cast<int>(m_rows.size()), 0);
    return;
  }
  // The row at the rectangle's place, counted across from the frame's edge.
  CRect r(*rect);
  ScreenToClient(r);
  const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  const int across = horz ? r.top : r.left;
  const int along = horz ? r.left : r.top;
  int offset = 0;
  int row = static_cast<int>(m_rows.size());
  if (across < 0) row = -1;
  for (std::size_t i = 0; across >= 0 && i < m_rows.size(); ++i) {
    int thick = 0;
    for (CControlBar* other : m_rows[i]) {
      if (other == bar || !other->IsVisible()) continue;
      const CSize s = other->CalcFixedLayout(FALSE, horz);
      thick = std::max(thick, static_cast<int>(horz ? s.cy : s.cx));
    }
    if (across >= offset && across < offset + thick) {
      row = static_cast<int>(i);
      break;
    }
    offset += thick;
  }
  int index = 0;
  if (row >= 0 && row < static_cast<int>(m_rows.size())) {
    for (CControlBar* other : m_rows[static_cast<std::size_t>(row)]) {
      if (other == bar) continue;
      CRect o;
      other->GetWindowRect(o);
      ScreenToClient(o);
      if ((horz ? o.left : o.top) < along) ++index;
    }
  }
  DockAt(bar, row, index);
}

CSize CDockBar::CalcFixedLayout(BOOL stretch, BOOL) {
  const bool horz = m_bFloating || (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  int thickness = 0;
  int length = 0;
  for (const auto& row : m_rows) {
    int thick = 0;
    int len = 0;
    for (CControlBar* bar : row) {
      if (!bar->IsVisible()) continue;
      const CSize s = m_bFloating ? bar->CalcDynamicLayout(bar->m_nMRUWidth, LM_HORZ | LM_MRUWIDTH)
                                  : bar->CalcFixedLayout(FALSE, horz);
      thick = std::max(thick, static_cast<int>(horz ? s.cy : s.cx));
      len += horz ? s.cx : s.cy;
    }
    thickness += thick;
    length = std::max(length, len);
  }
  if (m_bFloating) return CSize(length, thickness);
  if (horz) return CSize(stretch ? 32767 : length, thickness);
  return CSize(thickness, stretch ? 32767 : length);
}

void CDockBar::LayoutBars() {
  if (!m_hWnd) return;
  const bool horz = m_bFloating || (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  int offset = 0;
  for (const auto& row : m_rows) {
    int thick = 0;
    std::vector<CSize> sizes;
    for (CControlBar* bar : row) {
      CSize s(0, 0);
      if (bar->IsVisible()) {
        s = m_bFloating ? bar->CalcDynamicLayout(bar->m_nMRUWidth, LM_HORZ | LM_MRUWIDTH)
                        : bar->CalcFixedLayout(FALSE, horz);
        thick = std::max(thick, static_cast<int>(horz ? s.cy : s.cx));
      }
      sizes.push_back(s);
    }
    int along = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
      CControlBar* bar = row[i];
      if (!bar->IsVisible()) continue;
      const CSize s = sizes[i];
      const CRect place = horz ? CRect(along, offset, along + s.cx, offset + thick)
                               : CRect(offset, along, offset + thick, along + s.cy);
      CRect now;
      bar->GetWindowRect(now);
      ScreenToClient(now);
      if (now != place) bar->MoveWindow(place);
      along += horz ? s.cx : s.cy;
    }
    offset += thick;
  }
}

// ---------------------------------------------------------------------------
// CMiniDockFrameWnd
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() = default;
CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

BOOL CMiniDockFrameWnd::Create(CFrameWnd* dockSite, DWORD barStyle) {
  dockSite_ = dockSite;
  if (!CWnd::CreateEx(WS_EX_TOOLWINDOW, kAfxFrameClass, nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                      0, 0, 100, 40, dockSite ? dockSite->m_hWnd : nullptr, nullptr)) {
    return FALSE;
  }
  if (!m_wndDockBar.Create(this, (barStyle & CBRS_ALIGN_ANY) | WS_CHILD | WS_VISIBLE,
                           AFX_IDW_DOCKBAR_FLOAT)) {
    return FALSE;
  }
  m_wndDockBar.m_dwStyle = barStyle & CBRS_ALIGN_ANY;
  return TRUE;
}

void CMiniDockFrameWnd::FitToBar() {
  const CSize size = m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
  CRect window;
  GetWindowRect(window);
  if (window.Width() != size.cx || window.Height() != size.cy) {
    SetWindowPos(nullptr, 0, 0, std::max<int>(size.cx, 1), std::max<int>(size.cy, 1),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RecalcLayout();
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) {
  if (!m_wndDockBar.m_hWnd) return;
  CRect client;
  GetClientRect(client);
  m_wndDockBar.MoveWindow(client);
  m_wndDockBar.LayoutBars();
}

void CMiniDockFrameWnd::OnClose() {
  // The close box hides the bar; the bar stays where it floats.
  for (auto& row : m_wndDockBar.m_rows) {
    for (CControlBar* bar : std::vector<CControlBar*>(row)) {
      if (dockSite_) dockSite_->ShowControlBar(bar, FALSE, FALSE);
    }
  }
}

// ---------------------------------------------------------------------------
// Docking in the frame
// ---------------------------------------------------------------------------

void CFrameWnd::EnableDocking(DWORD dockStyle) {
  static const std::pair<DWORD, UINT> sides[] = {{CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
                                                 {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
                                                 {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
                                                 {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT}};
  for (const auto& [align, id] : sides) {
    if (!(dockStyle & align) || GetDockBar(id)) continue;
    auto* dock = new CDockBar(FALSE);
    dock->m_bAutoDelete = TRUE;
    if (!dock->Create(this, align | WS_CHILD | WS_VISIBLE, id)) {
      delete dock;
      continue;
    }
    dock->m_dwStyle = align;
  }
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT rect) {
  if (!bar) return;
  CDockBar* dock = nullptr;
  if (dockBarId) {
    dock = GetDockBar(dockBarId);
  } else {
    // The first side, in the order top, bottom, left, right, that both allow.
    static const DWORD order[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT,
                                  CBRS_ALIGN_RIGHT};
    for (DWORD align : order) {
      if (!(bar->m_dwDockStyle & align)) continue;
      dock = GetDockBar(DockBarIdOfAlign(align));
      if (dock) break;
    }
  }
  if (dock) DockControlBar(bar, dock, rect);
}

void CFrameWnd::DockControlBar(CControlBar* bar, CDockBar* dockBar, LPCRECT rect) {
  if (!bar || !dockBar) return;
  CDockBar* old = bar->m_pDockBar;
  CWnd* oldMini = old && old->m_bFloating ? old->GetParent() : nullptr;
  dockBar->DockControlBar(bar, rect);
  if (oldMini && old->GetDockedCount() == 0) oldMini->DestroyWindow();
  RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style) {
  if (!bar) return;
  if (bar->m_pDockBar && bar->m_pDockBar->m_bFloating) {
    CWnd* mini = bar->m_pDockBar->GetParent();
    mini->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  auto* mini = new CMiniDockFrameWnd;
  if (!mini->Create(this, style)) {
    delete mini;
    return;
  }
  CString title;
  bar->GetWindowText(title);
  mini->SetWindowText(title);
  const bool visible = bar->IsVisible() != FALSE;
  bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | (style & CBRS_ALIGN_ANY);
  mini->m_wndDockBar.DockAt(bar, 0, 0);
  mini->FitToBar();
  mini->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (visible) mini->ShowWindow(SW_SHOWNA);
  RecalcLayout();
}

void CFrameWnd::GetDockState(CDockState& state) const {
  state.Clear();
  for (CControlBar* bar : m_listControlBars) {
    if (bar->IsDockBar() || !bar->m_hWnd) continue;
    CControlBarInfo info;
    info.m_nBarID = static_cast<UINT>(bar->GetDlgCtrlID());
    info.m_bVisible = bar->IsVisible();
    info.m_nMRUWidth = bar->m_nMRUWidth;
    if (CDockBar* dock = bar->m_pDockBar) {
      dock->Find(bar, &info.m_nRow, &info.m_nIndex);
      if (dock->m_bFloating) {
        info.m_bFloating = TRUE;
        info.m_nDockBarID = AFX_IDW_DOCKBAR_FLOAT;
        CRect window;
        dock->GetParent()->GetWindowRect(window);
        info.m_pointPos = window.TopLeft();
      } else {
        info.m_nDockBarID = static_cast<UINT>(dock->GetDlgCtrlID());
      }
    }
    state.m_arrBarInfo.push_back(info);
  }
}

void CFrameWnd::SetDockState(const CDockState& state) {
  std::vector<std::pair<CControlBarInfo, CControlBar*>> todo;
  for (const CControlBarInfo& info : state.m_arrBarInfo) {
    CControlBar* bar = GetControlBar(info.m_nBarID);
    if (!bar || bar->IsDockBar()) continue;
    todo.emplace_back(info, bar);
  }
  // Docked bars leave their rows first, then come back row by row, in order.
  for (auto& [info, bar] : todo) {
    if (info.m_nDockBarID && info.m_nDockBarID != AFX_IDW_DOCKBAR_FLOAT && bar->m_pDockBar &&
        !bar->m_pDockBar->m_bFloating) {
      bar->m_pDockBar->RemoveControlBar(bar);
    }
  }
  std::stable_sort(todo.begin(), todo.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.m_nDockBarID, a.first.m_nRow, a.first.m_nIndex) <
           std::tie(b.first.m_nDockBarID, b.first.m_nRow, b.first.m_nIndex);
  });
  for (auto& [info, bar] : todo) {
    bar->m_nMRUWidth = info.m_nMRUWidth;
    if (info.m_nDockBarID == AFX_IDW_DOCKBAR_FLOAT) {
      FloatControlBar(bar, info.m_pointPos, bar->m_dwStyle & CBRS_ALIGN_ANY);
    } else if (CDockBar* dock = info.m_nDockBarID ? GetDockBar(info.m_nDockBarID) : nullptr) {
      CDockBar* old = bar->m_pDockBar;
      CWnd* oldMini = old && old->m_bFloating ? old->GetParent() : nullptr;
      dock->DockAt(bar, info.m_nRow, info.m_nIndex);
      if (oldMini && old->GetDockedCount() == 0) oldMini->DestroyWindow();
    }
  }
  for (auto& [info, bar] : todo) ShowControlBar(bar, info.m_bVisible, FALSE);
  RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCTSTR profileName) const {
  CDockState state;
  GetDockState(state);
  state.SaveState(profileName);
}

void CFrameWnd::LoadBarState(LPCTSTR profileName) {
  CDockState state;
  state.LoadState(profileName);
  if (!state.m_arrBarInfo.empty()) SetDockState(state);
}

// ---------------------------------------------------------------------------
// CDockState
// ---------------------------------------------------------------------------

namespace {

std::string DockBarSection(LPCTSTR profile, std::size_t index) {
  return std::string(profile ? profile : "") + "-Bar" + std::to_string(index);
}

std::string DockSummarySection(LPCTSTR profile) {
  return std::string(profile ? profile : "") + "-Summary";
}

}  // namespace

const CControlBarInfo* CDockState::Find(UINT barId) const {
  for (const CControlBarInfo& info : m_arrBarInfo) {
    if (info.m_nBarID == barId) return &info;
  }
  return nullptr;
}

void CDockState::SaveState(LPCTSTR profileName) const {
  CWinApp* app = AfxGetApp();
  if (!app || !profileName) return;
  const std::string summary = DockSummarySection(profileName);
  const int previous = static_cast<int>(app->GetProfileInt(summary.c_str(), "Bars", 0));
  app->WriteProfileInt(summary.c_str(), "Bars", static_cast<int>(m_arrBarInfo.size()));
  for (std::size_t i = 0; i < m_arrBarInfo.size(); ++i) {
    const CControlBarInfo& info = m_arrBarInfo[i];
    const std::string section = DockBarSection(profileName, i);
    const char* s = section.c_str();
    app->WriteProfileInt(s, "BarID", static_cast<int>(info.m_nBarID));
    app->WriteProfileInt(s, "Visible", info.m_bVisible ? 1 : 0);
    app->WriteProfileInt(s, "Floating", info.m_bFloating ? 1 : 0);
    app->WriteProfileInt(s, "DockBarID", static_cast<int>(info.m_nDockBarID));
    app->WriteProfileInt(s, "Row", info.m_nRow);
    app->WriteProfileInt(s, "Index", info.m_nIndex);
    app->WriteProfileInt(s, "XPos", info.m_pointPos.x);
    app->WriteProfileInt(s, "YPos", info.m_pointPos.y);
    app->WriteProfileInt(s, "MRUWidth", info.m_nMRUWidth);
  }
  // Sections of bars no longer there go.
  for (std::size_t i = m_arrBarInfo.size(); i < static_cast<std::size_t>(std::max(previous, 0));
       ++i) {
    app->WriteProfileString(DockBarSection(profileName, i).c_str(), nullptr, nullptr);
  }
}

void CDockState::LoadState(LPCTSTR profileName) {
  Clear();
  CWinApp* app = AfxGetApp();
  if (!app || !profileName) return;
  const int count =
      static_cast<int>(app->GetProfileInt(DockSummarySection(profileName).c_str(), "Bars", 0));
  for (int i = 0; i < count; ++i) {
    const std::string section = DockBarSection(profileName, static_cast<std::size_t>(i));
    const char* s = section.c_str();
    CControlBarInfo info;
    info.m_nBarID = app->GetProfileInt(s, "BarID", 0);
    if (info.m_nBarID == 0) continue;
    info.m_bVisible = app->GetProfileInt(s, "Visible", 1) != 0;
    info.m_bFloating = app->GetProfileInt(s, "Floating", 0) != 0;
    info.m_nDockBarID = app->GetProfileInt(s, "DockBarID", 0);
    info.m_nRow = static_cast<int>(app->GetProfileInt(s, "Row", 0));
    info.m_nIndex = static_cast<int>(app->GetProfileInt(s, "Index", 0));
    info.m_pointPos.x = static_cast<int>(app->GetProfileInt(s, "XPos", 0));
    info.m_pointPos.y = static_cast<int>(app->GetProfileInt(s, "YPos", 0));
    info.m_nMRUWidth = static_cast<int>(app->GetProfileInt(s, "MRUWidth", 32767));
    m_arrBarInfo.push_back(info);
  }
}

// ---------------------------------------------------------------------------
// CDialogBar
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::CDialogBar() = default;
CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
  return Create(parent, MAKEINTRESOURCE(templateId & 0xFFFF), style, id);
}

BOOL CDialogBar::Create(CWnd* parent, LPCTSTR templateName, UINT style, UINT id) {
  EnsureBarClass();
  if (!parent || !templateName) return FALSE;
  const kyr::res::DialogTemplate* tpl =
      IS_INTRESOURCE(templateName)
          ? kyr::res::FindDialogTemplate(
                static_cast<int>(reinterpret_cast<std::uintptr_t>(templateName)))
          : kyr::res::FindDialogTemplate(kyr::res::ResourceKey(templateName));
  if (!tpl) return FALSE;
  const kyr::res::PixelRect size = kyr::res::DuToPixels(kyr::res::DuRect{0, 0, tpl->cx, tpl->cy});
  m_sizeDefault = CSize(size.width, size.height);
  const DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD;
  m_dwStyle = style & CBRS_ALL;
  // The dialog class gives the controls their dialog keyboard handling.
  if (!CWnd::CreateEx(WS_EX_CONTROLPARENT, "#32770", tpl->caption, windowStyle, 0, 0, size.width,
                      size.height, parent->m_hWnd,
                      reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)))) {
    return FALSE;
  }
  m_dwStyle = style & CBRS_ALL;
  if (QWidget* widget = kyr::afx::detail::WidgetOf(m_hWnd)) {
    if (tpl->fontFace && *tpl->fontFace && tpl->fontPoints > 0) {
      widget->setFont(QFont(QString::fromLatin1(tpl->fontFace), tpl->fontPoints));
    }
  }
  for (const kyr::res::ControlTemplate& control : tpl->Controls()) {
    const kyr::res::PixelRect r = kyr::res::DuToPixels(control.rect);
    ::CreateWindowEx(control.exStyle, control.className, control.text, control.style, r.x, r.y,
                     r.width, r.height, m_hWnd,
                     reinterpret_cast<HMENU>(static_cast<std::intptr_t>(control.id)), nullptr,
                     nullptr);
  }
  SendMessage(WM_INITDIALOG, 0, 0);
  AttachToFrame(parent);
  if (style & WS_VISIBLE) ShowWindow(SW_SHOWNA);
  if (m_pDockSite) m_pDockSite->RecalcLayout();
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
  CSize size = m_sizeDefault;
  // Docked along an edge, a dialog bar spans it.
  if (stretch) {
    if (horz) {
      size.cx = 32767;
    } else {
      size.cy = 32767;
    }
  }
  return size;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  UpdateDialogControls(target, disableIfNoHandler);
}
