#include "platform/afx/CWnd.h"

#include "platform/afx/CCmdUI.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CScrollBar.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/detail/Backend.h"
#include "platform/win/WindowBackend.h"

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Kept for the whole run: static CWnd objects are destroyed after them.
std::mutex& PermanentMutex() {
  static auto* m = new std::mutex;
  return *m;
}

std::unordered_map<HWND, CWnd*>& PermanentMap() {
  static auto* map = new std::unordered_map<HWND, CWnd*>;
  return *map;
}

// Temporary objects for handles without a permanent one, per thread.
struct TempMap {
  std::unordered_map<HWND, std::unique_ptr<CWnd>> objects;
};
thread_local TempMap t_temp;

// The message each nesting level of window procedures is handling.
thread_local std::vector<MSG> t_messages;
const MSG kNoMessage{};

void SetPermanent(HWND hwnd, CWnd* wnd) {
  std::lock_guard<std::mutex> lock(PermanentMutex());
  if (wnd) {
    PermanentMap()[hwnd] = wnd;
  } else {
    PermanentMap().erase(hwnd);
  }
}

// Checks whether a command is enabled before it runs: a command whose item
// is disabled is never run.
class TestCmdUI : public CCmdUI {
 public:
  BOOL enabled = TRUE;
  void Enable(BOOL on) override {
    enabled = on;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCTSTR) override {}
};

}  // namespace

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

void CWnd::HookCreate(HWND hwnd, const CREATESTRUCT&, void* context) {
  auto* wnd = static_cast<CWnd*>(context);
  wnd->Attach(hwnd);
  // Messages go through the object from WM_NCCREATE on.
  const auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC));
  if (old != &AfxWndProc) {
    SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    wnd->m_pfnSuper = old;
  }
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig::end, nullptr}};
  static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    // The object goes before its window: the window goes too, without
    // calling back into this half-destroyed object.
    HWND hwnd = m_hWnd;
    if (m_pfnSuper) SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    Detach();
    ::DestroyWindow(hwnd);
  }
}

// ---------------------------------------------------------------------------
// Handle maps
// ---------------------------------------------------------------------------

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  if (!hwnd) return nullptr;
  std::lock_guard<std::mutex> lock(PermanentMutex());
  auto it = PermanentMap().find(hwnd);
  return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd || !::IsWindow(hwnd)) return nullptr;
  if (CWnd* wnd = FromHandlePermanent(hwnd)) return wnd;
  auto& temp = t_temp.objects[hwnd];
  if (!temp) {
    temp = std::make_unique<CWnd>();
    temp->m_hWnd = hwnd;
  }
  return temp.get();
}

void CWnd::DeleteTempMap() {
  for (auto& [hwnd, wnd] : t_temp.objects) wnd->m_hWnd = nullptr;
  t_temp.objects.clear();
}

BOOL CWnd::Attach(HWND hwnd) {
  if (!hwnd || m_hWnd) return FALSE;
  if (FromHandlePermanent(hwnd)) return FALSE;
  m_hWnd = hwnd;
  SetPermanent(hwnd, this);
  // A temporary object of the handle stands for nothing now.
  auto it = t_temp.objects.find(hwnd);
  if (it != t_temp.objects.end()) it->second->m_hWnd = nullptr;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hwnd = m_hWnd;
  if (hwnd) {
    std::lock_guard<std::mutex> lock(PermanentMutex());
    auto it = PermanentMap().find(hwnd);
    if (it != PermanentMap().end() && it->second == this) PermanentMap().erase(it);
  }
  m_hWnd = nullptr;
  return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!::IsWindow(hwnd) || !Attach(hwnd)) return FALSE;
  PreSubclassWindow();
  const auto old = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  if (old != &AfxWndProc) m_pfnSuper = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  HWND item = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return item ? SubclassWindow(item) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  if (m_pfnSuper) SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* context) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, LPVOID param) {
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, LPVOID param) {
  if (m_hWnd) return FALSE;
  kyr::afx::detail::EnsureBackend();
  CREATESTRUCT cs{};
  cs.dwExStyle = exStyle;
  cs.lpszClass = className && *className ? className : kAfxWndClass;
  cs.lpszName = windowName;
  cs.style = static_cast<LONG>(style);
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.hwndParent = parent;
  cs.hMenu = idOrMenu;
  cs.lpCreateParams = param;
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  win::SetCreationHook(&HookCreate, this);
  HWND hwnd =
      ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                       cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, nullptr, cs.lpCreateParams);
  win::SetCreationHook(nullptr, nullptr);
  if (!hwnd) {
    if (m_hWnd && !::IsWindow(m_hWnd)) Detach();
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

// ---------------------------------------------------------------------------
// Message handling
// ---------------------------------------------------------------------------

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  if (!wnd) return ::DefWindowProc(hwnd, message, wParam, lParam);
  return AfxCallWndProc(wnd, hwnd, message, wParam, lParam);
}

const MSG* AfxGetCurrentMessage() { return t_messages.empty() ? &kNoMessage : &t_messages.back(); }

LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG current{};
  current.hwnd = hwnd;
  current.message = message;
  current.wParam = wParam;
  current.lParam = lParam;
  t_messages.push_back(current);
  LRESULT result = 0;
  try {
    result = wnd->WindowProc(message, wParam, lParam);
  } catch (const CUserException&) {
    // The user has been told already.
    result = message == WM_CREATE ? -1 : 0;
  } catch (const std::exception& e) {
    // An error must not cross the toolkit's event handling: it is shown here.
    result = message == WM_CREATE ? -1 : 0;
    if (*e.what()) AfxMessageBox(e.what(), MB_ICONSTOP);
  }
  t_messages.pop_back();
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == wnd) {
    // The window is gone: the object lets go and may delete itself.
    wnd->m_pfnSuper = nullptr;
    wnd->Detach();
    wnd->PostNcDestroy();
  }
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  const MSG* msg = AfxGetCurrentMessage();
  return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (pResult) *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || !header->hwndFrom) return FALSE;
    return OnNotify(wParam, lParam, pResult ? pResult : &result);
  }
  if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam) {
    // A slider or scroll bar may handle its own scroll message.
    if (ReflectLastMsg(reinterpret_cast<HWND>(lParam), pResult ? pResult : &result)) return TRUE;
  }
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), message, 0, 0);
  if (!entry) return FALSE;
  const AFX_PMSG pfn = entry->pfn;
  auto wndOf = [](WPARAM w) { return CWnd::FromHandle(reinterpret_cast<HWND>(w)); };
  switch (entry->nSig) {
    case AfxSig::vv:
      (this->*pfn)();
      break;
    case AfxSig::lwl:
      result = (this->*AfxMemberCast<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
      break;
    case AfxSig::vwl:
      (this->*AfxMemberCast<void (CCmdTarget::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
      break;
    case AfxSig::i_create:
      result = (this->*AfxMemberCast<int (CWnd::*)(LPCREATESTRUCT)>(pfn))(
          reinterpret_cast<LPCREATESTRUCT>(lParam));
      break;
    case AfxSig::v_size:
      (this->*AfxMemberCast<void (CWnd::*)(UINT, int, int)>(pfn))(static_cast<UINT>(wParam),
                                                                  LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig::v_move:
      (this->*AfxMemberCast<void (CWnd::*)(int, int)>(pfn))(GET_X_LPARAM(lParam),
                                                            GET_Y_LPARAM(lParam));
      break;
    case AfxSig::v_timer:
      (this->*AfxMemberCast<void (CWnd::*)(UINT_PTR)>(pfn))(static_cast<UINT_PTR>(wParam));
      break;
    case AfxSig::v_key:
      (this->*AfxMemberCast<void (CWnd::*)(UINT, UINT, UINT)>(pfn))(static_cast<UINT>(wParam),
                                                                    LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig::v_mouse:
      (this->*AfxMemberCast<void (CWnd::*)(UINT, CPoint)>(pfn))(static_cast<UINT>(wParam),
                                                                CPoint(lParam));
      break;
    case AfxSig::b_wheel:
      result = (this->*AfxMemberCast<BOOL (CWnd::*)(UINT, short, CPoint)>(pfn))(
          LOWORD(wParam), static_cast<short>(HIWORD(wParam)), CPoint(lParam));
      break;
    case AfxSig::v_wnd: {
      // WM_CAPTURECHANGED names the window in lParam, the focus messages in wParam.
      const WPARAM w = message == WM_CAPTURECHANGED ? static_cast<WPARAM>(lParam) : wParam;
      (this->*AfxMemberCast<void (CWnd::*)(CWnd*)>(pfn))(wndOf(w));
      break;
    }
    case AfxSig::v_contextmenu:
      (this->*AfxMemberCast<void (CWnd::*)(CWnd*, CPoint)>(pfn))(wndOf(wParam), CPoint(lParam));
      break;
    case AfxSig::b_setcursor:
      result = (this->*AfxMemberCast<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(
          wndOf(wParam), LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig::v_minmax:
      (this->*AfxMemberCast<void (CWnd::*)(MINMAXINFO*)>(pfn))(
          reinterpret_cast<MINMAXINFO*>(lParam));
      break;
    case AfxSig::v_showwindow:
      (this->*AfxMemberCast<void (CWnd::*)(BOOL, UINT)>(pfn))(static_cast<BOOL>(wParam),
                                                              static_cast<UINT>(lParam));
      break;
    case AfxSig::v_enable:
      (this->*AfxMemberCast<void (CWnd::*)(BOOL)>(pfn))(static_cast<BOOL>(wParam));
      break;
    case AfxSig::v_scroll:
      (this->*AfxMemberCast<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn))(
          LOWORD(wParam), HIWORD(wParam),
          static_cast<CScrollBar*>(wndOf(static_cast<WPARAM>(lParam))));
      break;
    case AfxSig::v_scroll_reflect:
      (this->*AfxMemberCast<void (CWnd::*)(UINT, UINT)>(pfn))(LOWORD(wParam), HIWORD(wParam));
      break;
    case AfxSig::v_activate:
      (this->*AfxMemberCast<void (CWnd::*)(UINT, CWnd*, BOOL)>(pfn))(
          LOWORD(wParam), wndOf(static_cast<WPARAM>(lParam)), HIWORD(wParam));
      break;
    case AfxSig::v_syscommand:
      (this->*AfxMemberCast<void (CWnd::*)(UINT, LPARAM)>(pfn))(static_cast<UINT>(wParam), lParam);
      break;
    case AfxSig::u_v:
      result = (this->*AfxMemberCast<UINT (CWnd::*)()>(pfn))();
      break;
    case AfxSig::v_windowpos:
      (this->*AfxMemberCast<void (CWnd::*)(WINDOWPOS*)>(pfn))(reinterpret_cast<WINDOWPOS*>(lParam));
      break;
    case AfxSig::b_copydata:
      result = (this->*AfxMemberCast<BOOL (CWnd::*)(CWnd*, COPYDATASTRUCT*)>(pfn))(
          wndOf(wParam), reinterpret_cast<COPYDATASTRUCT*>(lParam));
      break;
    case AfxSig::v_sizing:
      (this->*AfxMemberCast<void (CWnd::*)(UINT, LPRECT)>(pfn))(static_cast<UINT>(wParam),
                                                                reinterpret_cast<LPRECT>(lParam));
      break;
    case AfxSig::v_initmenupopup:
      (this->*AfxMemberCast<void (CWnd::*)(CMenu*, UINT, BOOL)>(pfn))(
          CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig::v_dropfiles:
      (this->*AfxMemberCast<void (CWnd::*)(HDROP)>(pfn))(reinterpret_cast<HDROP>(wParam));
      break;
    case AfxSig::v_drawitem:
      (this->*AfxMemberCast<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pfn))(
          static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      result = TRUE;
      break;
    case AfxSig::v_measureitem:
      (this->*AfxMemberCast<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(pfn))(
          static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      result = TRUE;
      break;
    case AfxSig::v_mdiactivate: {
      // Sent to both children: wParam the one losing, lParam the one gaining.
      HWND gaining = reinterpret_cast<HWND>(lParam);
      (this->*AfxMemberCast<void (CWnd::*)(BOOL, CWnd*, CWnd*)>(pfn))(
          gaining == m_hWnd, wndOf(static_cast<WPARAM>(lParam)), wndOf(wParam));
      break;
    }
    default:
      return FALSE;
  }
  if (pResult) *pResult = result;
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  int code = HIWORD(wParam);
  if (!control) {
    // A menu command or an accelerator; a disabled command does not run.
    if (id == 0) return FALSE;
    TestCmdUI state;
    state.m_nID = id;
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
    if (!state.enabled) return TRUE;
    code = CN_COMMAND;
  } else {
    // The control gets the first look at its own notification.
    if (ReflectLastMsg(control)) return TRUE;
    if (id == 0) return FALSE;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (ReflectLastMsg(header->hwndFrom, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, header};
  const UINT id = static_cast<UINT>(header->idFrom);
  return OnCmdMsg(id, MAKELONG(LOWORD(header->code), WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* pResult) {
  CWnd* wnd = FromHandlePermanent(child);
  return wnd ? wnd->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
  const MSG* msg = AfxGetCurrentMessage();
  return OnChildNotify(msg->message, msg->wParam, msg->lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_COMMAND: {
      const int code = HIWORD(wParam);
      if (CCmdTarget::OnCmdMsg(0, MAKELONG(code, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
        if (pResult) *pResult = 1;
        return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      LRESULT local = 0;
      AFX_NOTIFY notify{pResult ? pResult : &local, header};
      return CCmdTarget::OnCmdMsg(0, MAKELONG(LOWORD(header->code), WM_REFLECT_BASE + WM_NOTIFY),
                                  &notify, nullptr);
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    default:
      return FALSE;
  }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* pMsg) {
  for (HWND hwnd = pMsg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
    if (CWnd* wnd = FromHandlePermanent(hwnd)) {
      if (wnd->PreTranslateMessage(pMsg)) return TRUE;
    }
    // The walk stays inside the message's top-level window.
    if (hwnd == stop || !(::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) break;
  }
  return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

int CWnd::RunModalLoop(DWORD) {
  bool idleSeen = false;
  MSG msg;
  while (ContinueModal()) {
    // Everything waiting is handled first; the first idle moment belongs to
    // OnModalLoopIdle, after which the loop waits for messages.
    if (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!AfxPumpMessage()) {
        // The program is ending: the quit message goes on to the outer loop.
        ::PostQuitMessage(static_cast<int>(AfxGetCurrentThreadMessage()->wParam));
        m_continueModal = false;
        m_nModalResult = -1;
        break;
      }
      continue;
    }
    if (!idleSeen) {
      idleSeen = true;
      OnModalLoopIdle();
      continue;
    }
    if (!AfxPumpMessage()) {
      ::PostQuitMessage(static_cast<int>(AfxGetCurrentThreadMessage()->wParam));
      m_continueModal = false;
      m_nModalResult = -1;
      break;
    }
  }
  return m_nModalResult;
}

void CWnd::OnModalLoopIdle() {}

BOOL CWnd::ContinueModal() { return m_continueModal ? TRUE : FALSE; }

void CWnd::EndModalLoop(int result) {
  m_nModalResult = result;
  if (m_continueModal) {
    m_continueModal = false;
    PostMessage(WM_NULL);  // wakes the loop
  }
}

// ---------------------------------------------------------------------------
// Wrappers
// ---------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) const {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    ::SendMessage(child, message, wParam, lParam);
    if (deep && ::IsWindow(child)) {
      CWnd* wnd = FromHandle(child);
      if (wnd) wnd->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
  }
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
void CWnd::GetDlgItem(int id, HWND* item) const {
  if (item) *item = ::GetDlgItem(m_hWnd, id);
}
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, id)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* newParent) {
  return FromHandle(::SetParent(m_hWnd, newParent ? newParent->m_hWnd : nullptr));
}
CWnd* CWnd::GetOwner() const {
  return m_hWndOwner && ::IsWindow(m_hWndOwner) ? FromHandle(m_hWndOwner) : GetParent();
}
void CWnd::SetOwner(CWnd* owner) { m_hWndOwner = owner ? owner->m_hWnd : nullptr; }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
CWnd* CWnd::GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
CWnd* CWnd::GetNextWindow(UINT relation) const { return GetWindow(relation); }

CWnd* CWnd::GetDescendantWindow(int id, BOOL onlyPermanent) const {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetDlgCtrlID(child) == id) {
      CWnd* wnd = onlyPermanent ? FromHandlePermanent(child) : FromHandle(child);
      if (wnd) return wnd;
    }
    if (CWnd* inner = FromHandle(child)) {
      if (CWnd* found = inner->GetDescendantWindow(id, onlyPermanent)) return found;
    }
  }
  return nullptr;
}

BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CString CWnd::GetClassName() const {
  char buffer[256];
  ::GetClassName(m_hWnd, buffer, sizeof buffer);
  return CString(buffer);
}

void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const {
  return ::GetWindowText(m_hWnd, buffer, maxCount);
}
void CWnd::GetWindowText(CString& text) const {
  const int length = ::GetWindowTextLength(m_hWnd);
  ::GetWindowText(m_hWnd, text.GetBufferSetLength(length + 1), length + 1);
  text.ReleaseBuffer();
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemText(m_hWnd, id, text); }
int CWnd::GetDlgItemText(int id, LPTSTR buffer, int maxCount) const {
  return static_cast<int>(::GetDlgItemText(m_hWnd, id, buffer, maxCount));
}
int CWnd::GetDlgItemText(int id, CString& text) const {
  text.Empty();
  HWND item = ::GetDlgItem(m_hWnd, id);
  if (!item) return 0;
  const int length = ::GetWindowTextLength(item);
  ::GetWindowText(item, text.GetBufferSetLength(length + 1), length + 1);
  text.ReleaseBuffer();
  return text.GetLength();
}
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}
void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  ::CheckRadioButton(m_hWnd, firstId, lastId, checkId);
}
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
  for (int id = firstId; id <= lastId; ++id) {
    if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
  }
  return 0;
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
  const DWORD style = GetStyle();
  const DWORD next = (style & ~remove) | add;
  if (style == next) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(next));
  if (swpFlags) {
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags) {
  const DWORD style = GetExStyle();
  const DWORD next = (style & ~remove) | add;
  if (style == next) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(next));
  if (swpFlags) {
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return TRUE;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect) {
    ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                 repaint);
  }
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // wndTop, wndBottom, ... carry the special handle values.
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ClientToScreen(LPRECT rect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ScreenToClient(LPRECT rect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}
void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  CRect rect;
  GetWindowRect(rect);
  CRect around;
  HWND owner = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  if (GetStyle() & WS_CHILD) {
    ::GetClientRect(owner, around);
    ::MapWindowPoints(owner, nullptr, reinterpret_cast<LPPOINT>(&around), 2);
  } else if (owner && ::IsWindowVisible(owner)) {
    ::GetWindowRect(owner, around);
  } else {
    around = CRect(win::WorkAreaNear(rect.CenterPoint()));
  }
  int x = (around.left + around.right) / 2 - rect.Width() / 2;
  int y = (around.top + around.bottom) / 2 - rect.Height() / 2;
  if (GetStyle() & WS_CHILD) {
    POINT p{x, y};
    ::ScreenToClient(::GetParent(m_hWnd), &p);
    x = p.x;
    y = p.y;
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rect, HRGN region, UINT flags) {
  return ::RedrawWindow(m_hWnd, rect, region, flags);
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  return ::SetTimer(m_hWnd, id, elapseMs, proc);
}
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
void CWnd::SetFont(HFONT font, BOOL redraw) {
  ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}
HFONT CWnd::GetFont() const {
  return reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
}
void CWnd::DragAcceptFiles(BOOL accept) { ::DragAcceptFiles(m_hWnd, accept); }

HICON CWnd::SetIcon(HICON icon, BOOL big) {
  return reinterpret_cast<HICON>(::SendMessage(m_hWnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                                               reinterpret_cast<LPARAM>(icon)));
}

// ---------------------------------------------------------------------------
// Default handlers
// ---------------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnDropFiles(HDROP drop) { ::DragFinish(drop); }
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT draw) {
  if (!draw) return;
  if (draw->CtlType == ODT_MENU) {
    if (CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(draw->hwndItem))) {
      menu->DrawItem(draw);
      return;
    }
  } else if (ReflectLastMsg(draw->hwndItem)) {
    return;
  }
  Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure) {
  if (!measure) return;
  if (measure->CtlType == ODT_MENU) {
    // The message does not name the menu: the menu object holding the item is it.
    if (CMenu* menu = CMenu::FindPermanentHolding(measure->itemID)) {
      menu->MeasureItem(measure);
      return;
    }
  } else if (HWND control = ::GetDlgItem(m_hWnd, id)) {
    if (ReflectLastMsg(control)) return;
  }
  Default();
}
