#include "platform/afx/CFrameWnd.h"

#include "platform/afx/CCmdUI.h"
#include "platform/afx/CControlBar.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/detail/Backend.h"
#include "platform/gdi/WinGdi.h"
#include "platform/res/Resources.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <unordered_map>

namespace {

std::vector<CFrameWnd*>& AfxFrameList() {
  static auto* frames = new std::vector<CFrameWnd*>;
  return *frames;
}

// ----- widgets ---------------------------------------------------------------

QWidget* MakeFrameWidget(kyr::afx::detail::NativeWindow& n, const CREATESTRUCT& cs,
                         QWidget* parent) {
  n.kind = kyr::afx::detail::WidgetKind::Window;
  if (cs.style & WS_CHILD) {
    auto* plain = new QWidget(parent);
    return plain;
  }
  // The central widget is the client area: bars and the pane are its children.
  auto* main = new QMainWindow(parent);
  auto* client = new QWidget;
  client->setAutoFillBackground(true);
  main->setCentralWidget(client);
  n.client = client;
  return main;
}

// What the MDI client keeps: the active child and the window-list popup.
struct MdiClientState {
  HWND active = nullptr;
  HMENU windowMenu = nullptr;
  std::vector<HWND> children;  // in creation order
  bool activating = false;
};

std::unordered_map<HWND, MdiClientState>& MdiClients() {
  static auto* clients = new std::unordered_map<HWND, MdiClientState>;
  return *clients;
}

QMdiArea* AreaOf(HWND client) {
  return qobject_cast<QMdiArea*>(kyr::afx::detail::WidgetOf(client));
}

QMdiSubWindow* SubOf(HWND child) {
  return qobject_cast<QMdiSubWindow*>(kyr::afx::detail::WidgetOf(child));
}

void MdiRefreshWindowList(HWND client);

// Tells the children about a change of the active one, as the system does:
// WM_MDIACTIVATE to the one losing and the one gaining (wParam the losing,
// lParam the gaining window).
void MdiSetActiveChild(HWND client, HWND next) {
  auto it = MdiClients().find(client);
  if (it == MdiClients().end()) return;
  MdiClientState& state = it->second;
  if (state.active == next || state.activating) return;
  const HWND previous = state.active && IsWindow(state.active) ? state.active : nullptr;
  state.active = next;
  state.activating = true;
  if (QMdiArea* area = AreaOf(client)) {
    QMdiSubWindow* sub = next ? SubOf(next) : nullptr;
    if (area->activeSubWindow() != sub && sub) area->setActiveSubWindow(sub);
  }
  const auto wParam = reinterpret_cast<WPARAM>(previous);
  const auto lParam = reinterpret_cast<LPARAM>(next);
  if (previous) SendMessage(previous, WM_MDIACTIVATE, wParam, lParam);
  if (next && IsWindow(next)) SendMessage(next, WM_MDIACTIVATE, wParam, lParam);
  auto again = MdiClients().find(client);
  if (again == MdiClients().end()) return;
  again->second.activating = false;
  if (!next) {
    // No child left active: the frame shows its own menu again.
    if (auto* frame =
            DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(GetParent(client)))) {
      frame->OnUpdateFrameMenu(nullptr);
    }
  }
  MdiRefreshWindowList(client);
  if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(GetParent(client)))) {
    frame->OnUpdateFrameTitle(TRUE);
  }
}

QWidget* MakeMdiClientWidget(kyr::afx::detail::NativeWindow& n, const CREATESTRUCT&,
                             QWidget* parent) {
  n.kind = kyr::afx::detail::WidgetKind::Window;
  auto* area = new QMdiArea(parent);
  QObject::connect(area, &QMdiArea::subWindowActivated, area, [area](QMdiSubWindow* sub) {
    HWND client = kyr::afx::detail::HwndOf(area);
    if (!client) return;
    // A toolkit deactivation (the whole window losing focus) is not an MDI change.
    if (!sub) return;
    MdiSetActiveChild(client, kyr::afx::detail::HwndOf(sub));
  });
  return area;
}

QWidget* MakeMdiChildWidget(kyr::afx::detail::NativeWindow& n, const CREATESTRUCT& cs,
                            QWidget* parent) {
  n.kind = kyr::afx::detail::WidgetKind::Window;
  auto* area = qobject_cast<QMdiArea*>(parent);
  if (!area) return nullptr;
  auto* sub = new QMdiSubWindow;
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  auto* inner = new QWidget;
  inner->setAutoFillBackground(true);
  sub->setWidget(inner);
  area->addSubWindow(sub);
  n.client = inner;
  if (cs.style & WS_VISIBLE) sub->show();
  return sub;
}

HMENU MdiFindPopupNamed(HMENU bar, const char* a, const char* b) {
  const int count = GetMenuItemCount(bar);
  for (int i = 0; i < count; ++i) {
    char text[128];
    GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (GetSubMenu(bar, i) && (std::string(text) == a || std::string(text) == b)) {
      return GetSubMenu(bar, i);
    }
  }
  return nullptr;
}

// The window list at the end of the window-list popup: a separator and one
// item per child, "&1 title", the active one checked.
void MdiRefreshWindowList(HWND client) {
  auto it = MdiClients().find(client);
  if (it == MdiClients().end()) return;
  MdiClientState& state = it->second;
  HMENU menu = state.windowMenu;
  if (!IsMenu(menu)) return;
  int count = GetMenuItemCount(menu);
  for (int i = count - 1; i >= 0; --i) {
    const UINT id = GetMenuItemID(menu, i);
    if (id >= AFX_IDM_FIRST_MDICHILD && id != static_cast<UINT>(-1)) {
      RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
      // The separator this list put before itself goes with it.
      if (i > 0 && i - 1 == GetMenuItemCount(menu) - 1 &&
          (GetMenuState(menu, static_cast<UINT>(i - 1), MF_BYPOSITION) & MF_SEPARATOR)) {
        RemoveMenu(menu, static_cast<UINT>(i - 1), MF_BYPOSITION);
        --i;
      }
    }
  }
  std::vector<HWND> live;
  for (HWND child : state.children) {
    if (IsWindow(child)) live.push_back(child);
  }
  state.children = live;
  if (live.empty()) return;
  count = GetMenuItemCount(menu);
  if (count > 0 &&
      !(GetMenuState(menu, static_cast<UINT>(count - 1), MF_BYPOSITION) & MF_SEPARATOR)) {
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  }
  for (std::size_t i = 0; i < live.size() && i < 9; ++i) {
    char title[256];
    GetWindowText(live[i], title, sizeof title);
    const std::string text = "&" + std::to_string(i + 1) + " " + title;
    const UINT flags = MF_STRING | (live[i] == state.active ? MF_CHECKED : MF_UNCHECKED);
    AppendMenu(menu, flags, AFX_IDM_FIRST_MDICHILD + i, text.c_str());
  }
}

std::vector<HWND> MdiLiveChildren(HWND client) {
  std::vector<HWND> out;
  auto it = MdiClients().find(client);
  if (it == MdiClients().end()) return out;
  for (HWND child : it->second.children) {
    if (IsWindow(child)) out.push_back(child);
  }
  return out;
}

LRESULT MdiClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      MdiClientState state;
      if (cs && cs->lpCreateParams) {
        state.windowMenu = static_cast<CLIENTCREATESTRUCT*>(cs->lpCreateParams)->hWindowMenu;
      }
      MdiClients()[hwnd] = state;
      break;
    }
    case WM_NCDESTROY:
      MdiClients().erase(hwnd);
      break;
    case WM_PARENTNOTIFY:
      break;
    case WM_MDIGETACTIVE: {
      auto it = MdiClients().find(hwnd);
      HWND active =
          it != MdiClients().end() && IsWindow(it->second.active) ? it->second.active : nullptr;
      if (lParam) {
        QMdiSubWindow* sub = active ? SubOf(active) : nullptr;
        *reinterpret_cast<BOOL*>(lParam) = sub && sub->isMaximized() ? TRUE : FALSE;
      }
      return reinterpret_cast<LRESULT>(active);
    }
    case WM_MDIACTIVATE:
      MdiSetActiveChild(hwnd, reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_MDINEXT: {
      const std::vector<HWND> children = MdiLiveChildren(hwnd);
      if (children.size() < 2) return 0;
      auto it = MdiClients().find(hwnd);
      const HWND from = wParam ? reinterpret_cast<HWND>(wParam) : it->second.active;
      auto at = std::find(children.begin(), children.end(), from);
      std::ptrdiff_t index = at == children.end() ? 0 : at - children.begin();
      const auto n = static_cast<std::ptrdiff_t>(children.size());
      index = lParam ? (index + n - 1) % n : (index + 1) % n;
      MdiSetActiveChild(hwnd, children[static_cast<std::size_t>(index)]);
      return 0;
    }
    case WM_MDIMAXIMIZE:
      if (QMdiSubWindow* sub = SubOf(reinterpret_cast<HWND>(wParam))) sub->showMaximized();
      return 0;
    case WM_MDIRESTORE:
      if (QMdiSubWindow* sub = SubOf(reinterpret_cast<HWND>(wParam))) sub->showNormal();
      return 0;
    case WM_MDITILE:
      if (QMdiArea* area = AreaOf(hwnd)) area->tileSubWindows();
      return TRUE;
    case WM_MDICASCADE:
      if (QMdiArea* area = AreaOf(hwnd)) area->cascadeSubWindows();
      return TRUE;
    case WM_MDIDESTROY:
      DestroyWindow(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_MDISETMENU: {
      HWND frame = GetParent(hwnd);
      HMENU previous = GetMenu(frame);
      auto it = MdiClients().find(hwnd);
      if (lParam && it != MdiClients().end()) {
        // The list leaves the old popup before the new one takes it.
        HMENU old = it->second.windowMenu;
        it->second.windowMenu = nullptr;
        if (IsMenu(old)) {
          const std::vector<HWND> keep = it->second.children;
          it->second.windowMenu = old;
          it->second.children.clear();
          MdiRefreshWindowList(hwnd);
          it->second.children = keep;
        }
        it->second.windowMenu = reinterpret_cast<HMENU>(lParam);
      }
      if (wParam) SetMenu(frame, reinterpret_cast<HMENU>(wParam));
      MdiRefreshWindowList(hwnd);
      DrawMenuBar(frame);
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_MDIREFRESHMENU:
      MdiRefreshWindowList(hwnd);
      DrawMenuBar(GetParent(hwnd));
      return reinterpret_cast<LRESULT>(GetMenu(GetParent(hwnd)));
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void EnsureFrameClasses() {
  static bool done = false;
  kyr::afx::detail::EnsureBackend();
  if (done) return;
  done = true;
  kyr::afx::detail::RegisterControlClass(kAfxFrameClass, &DefWindowProc, CS_DBLCLKS);
  kyr::afx::detail::RegisterControlClass(kAfxMdiChildClass, &DefWindowProc, CS_DBLCLKS);
  kyr::afx::detail::RegisterControlClass(kMdiClientClass, &MdiClientProc, 0);
  kyr::afx::detail::RegisterWidgetFactory(kAfxFrameClass, &MakeFrameWidget);
  kyr::afx::detail::RegisterWidgetFactory(kMdiClientClass, &MakeMdiClientWidget);
  kyr::afx::detail::RegisterWidgetFactory(kAfxMdiChildClass, &MakeMdiChildWidget);
}

// The title of a resource: its string up to the first '\n'.
CString FrameResourceTitle(UINT id) {
  std::string text;
  if (!kyr::res::LoadString(static_cast<int>(id), text)) return CString();
  const auto cut = text.find('\n');
  return CString(text.substr(0, cut).c_str());
}

}  // namespace

void AfxForEachFrame(const std::function<void(CFrameWnd*)>& fn) {
  const std::vector<CFrameWnd*> frames = AfxFrameList();
  for (CFrameWnd* frame : frames) {
    const auto& live = AfxFrameList();
    if (std::find(live.begin(), live.end(), frame) != live.end()) fn(frame);
  }
}

CFrameWnd* AfxGetParentFrame(const CWnd* wnd) {
  if (!wnd) return nullptr;
  for (HWND h = ::GetParent(wnd->m_hWnd); h; h = ::GetParent(h)) {
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(h))) return frame;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// CFrameWnd
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_INITMENUPOPUP()
  ON_WM_DROPFILES()
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_ENTERSIZEMOVE()
  ON_WM_EXITSIZEMOVE()
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
  ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
  ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() { AfxFrameList().push_back(this); }

CFrameWnd::~CFrameWnd() {
  auto& frames = AfxFrameList();
  frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
  if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
  // The resource menu is the frame's; a menu on the bar goes with the window.
  if (m_hMenuDefault && ::IsMenu(m_hMenuDefault) &&
      (!m_hWnd || ::GetMenu(m_hWnd) != m_hMenuDefault)) {
    ::DestroyMenu(m_hMenuDefault);
  }
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  EnsureFrameClasses();
  if (!cs.lpszClass || !*cs.lpszClass || std::string(cs.lpszClass) == kAfxWndClass) {
    cs.lpszClass = kAfxFrameClass;
  }
  if (cs.x == CW_USEDEFAULT) {
    cs.x = 100;
    cs.y = 100;
  }
  if (cs.cx <= 0 || cs.cx == CW_USEDEFAULT) cs.cx = 800;
  if (cs.cy <= 0 || cs.cy == CW_USEDEFAULT) cs.cy = 600;
  // The frame style bits are not window style bits.
  cs.style &= ~static_cast<LONG>(FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS);
  return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                       CWnd* parent, LPCTSTR menuName, DWORD exStyle, CCreateContext* context) {
  EnsureFrameClasses();
  HMENU menu = nullptr;
  if (menuName) {
    menu = ::LoadMenu(nullptr, menuName);
    if (!menu) return FALSE;
  }
  m_strTitle = windowName ? windowName : "";
  if (m_strAppTitle.IsEmpty()) m_strAppTitle = m_strTitle;
  m_hMenuDefault = menu;
  // Frame styles ride along in the window style until PreCreateWindow.
  frameStyle_ = style & (FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS);
  if (!CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, menu, context)) {
    return FALSE;
  }
  // The toolkit's menu bar follows the window's menu.
  if (menu) ::DrawMenuBar(m_hWnd);
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  EnsureFrameClasses();
  m_nIDHelp = resourceId;
  m_strAppTitle = FrameResourceTitle(resourceId);
  const LPCTSTR key = MAKEINTRESOURCE(resourceId);
  const BOOL hasMenu = kyr::res::FindMenu(static_cast<int>(resourceId)) != nullptr;
  if (!Create(nullptr, m_strAppTitle, style, rectDefault, parent, hasMenu ? key : nullptr, 0,
              context)) {
    return FALSE;
  }
  if (HICON icon = ::LoadIcon(nullptr, key)) {
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }
  if (!m_hAccelTable) LoadAccelTable(key);
  OnUpdateFrameTitle(TRUE);
  return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR resourceName) {
  if (m_hAccelTable || !resourceName) return FALSE;
  m_hAccelTable = ::LoadAccelerators(nullptr, resourceName);
  return m_hAccelTable != nullptr;
}

HACCEL CFrameWnd::GetDefaultAccelerator() { return m_hAccelTable; }

void CFrameWnd::ActivateFrame(int cmdShow) {
  if (cmdShow == -1) cmdShow = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
  ShowWindow(cmdShow);
  BringWindowToTop();
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

void CFrameWnd::SetActiveView(CWnd* view) { m_pViewActive = view; }

CFrameWnd* CFrameWnd::GetParentFrame() const { return AfxGetParentFrame(this); }

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  if (Default() == -1) return -1;
  return OnCreateClient(cs, static_cast<CCreateContext*>(cs ? cs->lpCreateParams : nullptr)) ? 0
                                                                                             : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) { return TRUE; }

void CFrameWnd::OnDestroy() {
  // Floating bars live in windows of their own, owned by this frame.
  for (CControlBar* bar : std::vector<CControlBar*>(m_listControlBars)) {
    if (bar->m_pDockBar && bar->m_pDockBar->m_bFloating) {
      CWnd* mini = bar->m_pDockBar->GetParent();
      if (mini && mini->m_hWnd) mini->DestroyWindow();
    }
  }
  Default();
}

// Frames are made with new and go with their windows.
void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnClose() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this && !app->SaveAllModified()) return;
  DestroyWindow();
}

void CFrameWnd::OnSize(UINT type, int, int) {
  Default();
  if (type != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu) {
  if (sysMenu || !popup) return;
  AfxUpdateMenuCommandUI(this, popup->m_hMenu, m_bAutoMenuEnable);
}

void CFrameWnd::OnDropFiles(HDROP drop) { ::DragFinish(drop); }

void CFrameWnd::OnEnterSizeMove() {
  m_bInSizeMove = TRUE;
  Default();
}

void CFrameWnd::OnExitSizeMove() {
  m_bInSizeMove = FALSE;
  Default();
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  OnUpdateFrameTitle(TRUE);
  return 0;
}

LRESULT CFrameWnd::OnSetText(WPARAM, LPARAM) { return Default(); }

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* ui) { ui->Enable(TRUE); }

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
  if (!m_hWnd || (GetStyle() & WS_CHILD)) return;
  CString title = m_strAppTitle;
  if (addToTitle && (frameStyle_ & FWS_ADDTOTITLE)) {
    CFrameWnd* active = GetActiveFrame();
    if (active && active != this && active->m_hWnd) {
      CString child;
      active->GetWindowText(child);
      if (!child.IsEmpty()) title = title.IsEmpty() ? child : title + " - " + child;
    }
  }
  CString current;
  GetWindowText(current);
  if (current != title) SetWindowText(title);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU menuAlt) {
  HMENU menu = menuAlt ? menuAlt : m_hMenuDefault;
  if (menu && ::GetMenu(m_hWnd) != menu) ::SetMenu(m_hWnd, menu);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active view first, then the frame, then the application.
  if (m_pViewActive && m_pViewActive->m_hWnd &&
      m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
    return TRUE;
  }
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
    HACCEL table = GetDefaultAccelerator();
    if (table && ::TranslateAccelerator(m_hWnd, table, pMsg)) return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

// ----- status bar prompts -----------------------------------------------------

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

void CFrameWnd::GetMessageString(UINT id, CString& message) const {
  message.Empty();
  std::string text;
  if (!kyr::res::LoadString(static_cast<int>(id), text)) return;
  message = text.substr(0, text.find('\n')).c_str();
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  const UINT previous = m_nIDLastMessage;
  m_nIDLastMessage = static_cast<UINT>(wParam);
  CWnd* bar = GetMessageBar();
  if (!bar) return previous;
  CString text;
  if (lParam) {
    text = reinterpret_cast<LPCTSTR>(lParam);
  } else if (wParam) {
    GetMessageString(static_cast<UINT>(wParam), text);
  }
  if (auto* status = DYNAMIC_DOWNCAST(CStatusBar, bar)) {
    status->SetPaneText(0, text);
  } else {
    bar->SetWindowText(text);
  }
  return previous;
}

void CFrameWnd::SetMessageText(LPCTSTR text) {
  SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text));
}

void CFrameWnd::SetMessageText(UINT id) { SendMessage(WM_SETMESSAGESTRING, id, 0); }

// ----- control bars -----------------------------------------------------------

void CFrameWnd::AddControlBar(CControlBar* bar) {
  if (std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) ==
      m_listControlBars.end()) {
    m_listControlBars.push_back(bar);
  }
}

void CFrameWnd::RemoveControlBar(CControlBar* bar) {
  m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), bar),
                          m_listControlBars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
  for (CControlBar* bar : m_listControlBars) {
    if (bar->m_hWnd && static_cast<UINT>(bar->GetDlgCtrlID()) == id) return bar;
  }
  return nullptr;
}

CDockBar* CFrameWnd::GetDockBar(UINT dockBarId) const {
  for (CControlBar* bar : m_listControlBars) {
    auto* dock = DYNAMIC_DOWNCAST(CDockBar, bar);
    if (dock && !dock->m_bFloating && dock->m_hWnd &&
        static_cast<UINT>(dock->GetDlgCtrlID()) == dockBarId) {
      return dock;
    }
  }
  return nullptr;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui) {
  CControlBar* bar = GetControlBar(ui->m_nID);
  if (!bar) {
    ui->ContinueRouting();
    return;
  }
  ui->SetCheck(bar->IsVisible() ? 1 : 0);
}

BOOL CFrameWnd::OnBarCheck(UINT id) {
  CControlBar* bar = GetControlBar(id);
  if (!bar) return FALSE;
  ShowControlBar(bar, !bar->IsVisible(), FALSE);
  return TRUE;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL) {
  if (!bar || !bar->m_hWnd) return;
  bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
  if (bar->m_pDockBar && bar->m_pDockBar->m_bFloating) {
    // A floating bar's window shows and hides with it.
    if (CWnd* mini = bar->m_pDockBar->GetParent()) {
      mini->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    }
  }
  if (bar->m_pDockBar) bar->m_pDockBar->LayoutBars();
  RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL) {
  if (!m_hWnd) return;
  RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
}

void CFrameWnd::RepositionBars(UINT first, UINT last, UINT idLeftOver) {
  CRect rest;
  GetClientRect(rest);
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const auto id = static_cast<UINT>(::GetDlgCtrlID(child));
    if (id < first || id > last) continue;
    auto* bar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(child));
    if (!bar) continue;
    const DWORD align = bar->m_dwStyle & CBRS_ALIGN_ANY;
    const bool visible = bar->IsVisible() != FALSE;
    const bool dock = DYNAMIC_DOWNCAST(CDockBar, bar) != nullptr;
    if (!align || (!visible && !dock)) continue;
    const bool horz = (align & CBRS_ORIENT_HORZ) != 0;
    CSize size = bar->CalcFixedLayout(TRUE, horz ? TRUE : FALSE);
    CRect place = rest;
    if (align & CBRS_ALIGN_TOP) {
      place.bottom = place.top + size.cy;
      rest.top = place.bottom;
    } else if (align & CBRS_ALIGN_BOTTOM) {
      place.top = place.bottom - size.cy;
      rest.bottom = place.top;
    } else if (align & CBRS_ALIGN_LEFT) {
      place.right = place.left + size.cx;
      rest.left = place.right;
    } else {
      place.left = place.right - size.cx;
      rest.right = place.left;
    }
    CRect now;
    bar->GetWindowRect(now);
    ScreenToClient(now);
    if (now != place) bar->MoveWindow(place);
    if (dock) static_cast<CDockBar*>(bar)->LayoutBars();
  }
  if (rest.right < rest.left) rest.right = rest.left;
  if (rest.bottom < rest.top) rest.bottom = rest.top;
  if (HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(idLeftOver))) {
    ::MoveWindow(pane, rest.left, rest.top, rest.Width(), rest.Height(), TRUE);
  }
}

// ---------------------------------------------------------------------------
// CMDIFrameWnd
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_COMMAND(ID_WINDOW_TILE_HORZ, OnWindowTile)
  ON_COMMAND(ID_WINDOW_TILE_VERT, OnWindowTileVert)
  ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  if (!CFrameWnd::LoadFrame(resourceId, style, parent, context)) return FALSE;
  return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU menuBar) {
  if (!IsMenu(menuBar)) return nullptr;
  if (HMENU named = MdiFindPopupNamed(menuBar, "&Window", "Window")) return named;
  const int count = GetMenuItemCount(menuBar);
  return count >= 2 ? ::GetSubMenu(menuBar, count - 2) : nullptr;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext*) {
  CMenu* windowMenu = nullptr;
  if (HMENU popup = GetWindowMenuPopup(m_hMenuDefault)) windowMenu = CMenu::FromHandle(popup);
  return CreateClient(cs, windowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* windowMenu) {
  EnsureFrameClasses();
  CLIENTCREATESTRUCT ccs{};
  ccs.hWindowMenu = windowMenu ? windowMenu->m_hMenu : nullptr;
  ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
  CRect client;
  GetClientRect(client);
  m_hWndMDIClient = ::CreateWindowEx(
      WS_EX_CLIENTEDGE, kMdiClientClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
      client.Width(), client.Height(), m_hWnd,
      reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(AFX_IDW_PANE_FIRST)), nullptr, &ccs);
  m_hWindowMenu = ccs.hWindowMenu;
  return m_hWndMDIClient != nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
  if (maximized) *maximized = FALSE;
  if (!m_hWndMDIClient) return nullptr;
  auto hwnd = reinterpret_cast<HWND>(
      ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
  return DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hwnd));
}

void CMDIFrameWnd::MDIActivate(CWnd* child) {
  if (m_hWndMDIClient && child) {
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
  }
}

void CMDIFrameWnd::MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDIPrev() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDIMaximize(CWnd* child) {
  if (child)
    ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
}
void CMDIFrameWnd::MDIRestore(CWnd* child) {
  if (child)
    ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
}
void CMDIFrameWnd::MDITile(int how) {
  ::SendMessage(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(how), 0);
}
void CMDIFrameWnd::MDICascade() { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* frameMenu, CMenu* windowMenu) {
  auto previous = reinterpret_cast<HMENU>(
      ::SendMessage(m_hWndMDIClient, WM_MDISETMENU,
                    reinterpret_cast<WPARAM>(frameMenu ? frameMenu->m_hMenu : nullptr),
                    reinterpret_cast<LPARAM>(windowMenu ? windowMenu->m_hMenu : nullptr)));
  if (windowMenu) m_hWindowMenu = windowMenu->m_hMenu;
  return CMenu::FromHandle(previous);
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::MDIGetChildren() const {
  std::vector<CMDIChildWnd*> out;
  for (HWND child : MdiLiveChildren(m_hWndMDIClient)) {
    if (auto* wnd = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(child))) {
      out.push_back(wnd);
    }
  }
  return out;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* active = MDIGetActive();
  return active ? static_cast<CFrameWnd*>(active) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active child (and its view) first.
  CMDIChildWnd* active = MDIGetActive();
  if (active && active->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (lParam == 0 && id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + 9) {
    // An entry of the window list activates its child.
    const std::vector<HWND> children = MdiLiveChildren(m_hWndMDIClient);
    const std::size_t index = id - AFX_IDM_FIRST_MDICHILD;
    if (index < children.size()) {
      ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(children[index]), 0);
      return TRUE;
    }
  }
  return CFrameWnd::OnCommand(wParam, lParam);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU menuAlt) {
  CMDIChildWnd* active = MDIGetActive();
  if (active) {
    active->OnUpdateFrameMenu(TRUE, active, menuAlt);
    return;
  }
  HMENU menu = menuAlt ? menuAlt : m_hMenuDefault;
  if (!menu || !m_hWndMDIClient) return;
  ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                reinterpret_cast<LPARAM>(GetWindowMenuPopup(menu)));
}

void CMDIFrameWnd::RecalcLayout(BOOL notify) { CFrameWnd::RecalcLayout(notify); }

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
    // The active child's table first, its commands sent to this frame.
    CMDIChildWnd* active = MDIGetActive();
    if (active && active->m_hAccelTable &&
        ::TranslateAccelerator(m_hWnd, active->m_hAccelTable, pMsg)) {
      return TRUE;
    }
  }
  return CFrameWnd::PreTranslateMessage(pMsg);
}

void CMDIFrameWnd::OnWindowTile() { MDITile(MDITILE_HORIZONTAL); }
void CMDIFrameWnd::OnWindowTileVert() { MDITile(MDITILE_VERTICAL); }
void CMDIFrameWnd::OnWindowCascade() { MDICascade(); }
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); }

// ---------------------------------------------------------------------------
// CMDIChildWnd
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_MDIACTIVATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() {
  if (m_hMenuShared && ::IsMenu(m_hMenuShared)) {
    // Not while the frame still shows it.
    CMDIFrameWnd* frame = m_hWnd ? GetMDIFrame() : nullptr;
    if (!frame || ::GetMenu(frame->m_hWnd) != m_hMenuShared) ::DestroyMenu(m_hMenuShared);
  }
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  EnsureFrameClasses();
  if (!cs.lpszClass || !*cs.lpszClass || std::string(cs.lpszClass) == kAfxWndClass ||
      std::string(cs.lpszClass) == kAfxFrameClass) {
    cs.lpszClass = kAfxMdiChildClass;
  }
  cs.style |= WS_CHILD;
  cs.style &= ~static_cast<LONG>(FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS);
  cs.dwExStyle |= WS_EX_MDICHILD;
  if (cs.x == CW_USEDEFAULT || cs.cx <= 0 || cs.cx == CW_USEDEFAULT) {
    // Cascaded below the children already there, three quarters of the client.
    RECT client{};
    ::GetClientRect(cs.hwndParent, &client);
    const int offset = 24 * static_cast<int>(MdiLiveChildren(cs.hwndParent).size() % 8);
    cs.x = offset;
    cs.y = offset;
    cs.cx = std::max(200, static_cast<int>((client.right - client.left) * 3 / 4));
    cs.cy = std::max(150, static_cast<int>((client.bottom - client.top) * 3 / 4));
  }
  return TRUE;
}

BOOL CMDIChildWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                          CMDIFrameWnd* parent, CCreateContext* context) {
  EnsureFrameClasses();
  if (!parent) parent = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
  if (!parent || !parent->m_hWndMDIClient) return FALSE;
  m_strTitle = windowName ? windowName : "";
  if (!CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top, parent->m_hWndMDIClient, nullptr,
                context)) {
    return FALSE;
  }
  auto it = MdiClients().find(parent->m_hWndMDIClient);
  if (it != MdiClients().end()) it->second.children.push_back(m_hWnd);
  // A new child becomes the active one.
  if (style & WS_VISIBLE) {
    ::SendMessage(parent->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
  }
  MdiRefreshWindowList(parent->m_hWndMDIClient);
  return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  EnsureFrameClasses();
  m_nIDHelp = resourceId;
  const LPCTSTR key = MAKEINTRESOURCE(resourceId);
  if (!m_hMenuShared && kyr::res::FindMenu(static_cast<int>(resourceId))) {
    m_hMenuShared = ::LoadMenu(nullptr, key);
  }
  if (!m_hAccelTable) LoadAccelTable(key);
  m_strAppTitle = FrameResourceTitle(resourceId);
  auto* frame = DYNAMIC_DOWNCAST(CMDIFrameWnd, parent);
  if (!Create(nullptr, m_strAppTitle, style, rectDefault, frame, context)) return FALSE;
  if (HICON icon = ::LoadIcon(nullptr, key)) {
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }
  return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  HWND client = ::GetParent(m_hWnd);
  return DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(::GetParent(client)));
}

void CMDIChildWnd::MDIDestroy() {
  ::SendMessage(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}
void CMDIChildWnd::MDIActivate() {
  ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}
void CMDIChildWnd::MDIMaximize() {
  ::SendMessage(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}
void CMDIChildWnd::MDIRestore() {
  ::SendMessage(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CMDIChildWnd::DestroyWindow() { return CFrameWnd::DestroyWindow(); }

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable) {
    if (CMDIFrameWnd* frame = GetMDIFrame()) {
      if (::TranslateAccelerator(frame->m_hWnd, m_hAccelTable, pMsg)) return TRUE;
    }
  }
  // The frame's table is the frame's business (the walk reaches it next).
  return CWnd::PreTranslateMessage(pMsg);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL) {
  if (!m_hWnd) return;
  if (!m_strTitle.IsEmpty()) {
    CString current;
    GetWindowText(current);
    if (current != m_strTitle) SetWindowText(m_strTitle);
  }
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL active, CWnd* activateWnd, HMENU menuAlt) {
  CMDIFrameWnd* frame = GetMDIFrame();
  if (!frame) return;
  HMENU menu = menuAlt;
  if (!menu && active) menu = m_hMenuShared;
  if (!menu && !activateWnd) menu = frame->m_hMenuDefault;
  if (!menu) menu = frame->m_hMenuDefault;
  if (!menu) return;
  ::SendMessage(frame->m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                reinterpret_cast<LPARAM>(frame->GetWindowMenuPopup(menu)));
}

void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd* activated, CWnd*) {
  // The child gaining puts its menu up; the one losing only when nothing follows.
  if (activate) {
    OnUpdateFrameMenu(TRUE, activated, nullptr);
  } else if (!activated) {
    OnUpdateFrameMenu(FALSE, nullptr, nullptr);
  }
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnClose() { MDIDestroy(); }

void CMDIChildWnd::OnDestroy() {
  HWND client = ::GetParent(m_hWnd);
  CMDIFrameWnd* frame = GetMDIFrame();
  auto it = MdiClients().find(client);
  if (it != MdiClients().end()) {
    std::vector<HWND>& children = it->second.children;
    children.erase(std::remove(children.begin(), children.end(), m_hWnd), children.end());
    if (it->second.active == m_hWnd) {
      // The most recent other child takes over, or nobody.
      it->second.active = nullptr;
      HWND next = nullptr;
      for (auto c = children.rbegin(); c != children.rend(); ++c) {
        if (IsWindow(*c)) {
          next = *c;
          break;
        }
      }
      if (next) {
        MdiSetActiveChild(client, next);
      } else {
        if (frame) {
          HMENU menu = frame->m_hMenuDefault;
          if (menu) {
            ::SendMessage(client, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                          reinterpret_cast<LPARAM>(frame->GetWindowMenuPopup(menu)));
          }
        }
        MdiRefreshWindowList(client);
      }
    } else {
      MdiRefreshWindowList(client);
    }
  }
  Default();
  if (frame) frame->OnUpdateFrameTitle(TRUE);
}
