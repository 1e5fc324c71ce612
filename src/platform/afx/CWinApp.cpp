#include "platform/afx/CWinApp.h"

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CWnd.h"
#include "platform/afx/detail/Backend.h"
#include "platform/win/IniStore.h"
#include "platform/win/WinReg.h"

#include <QApplication>
#include <QEvent>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

CWinApp* g_app = nullptr;
HINSTANCE g_resourceHandle = nullptr;
thread_local CWinThread* t_thread = nullptr;
thread_local MSG t_lastMessage{};

}  // namespace

// ---------------------------------------------------------------------------
// CWinThread
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

const AFX_MSGMAP* CWinThread::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig::end, nullptr}};
  static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CWinThread::GetMessageMap() const { return GetThisMessageMap(); }

CWinThread::CWinThread() : m_nThreadID(GetCurrentThreadId()) {
  if (!t_thread) t_thread = this;
}

CWinThread::~CWinThread() {
  if (t_thread == this) t_thread = nullptr;
}

BOOL CWinThread::InitInstance() { return TRUE; }

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg) {
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), pMsg->message, 0, 0);
  if (!entry || entry->nSig != AfxSig::vwl) return FALSE;
  (this->*AfxMemberCast<void (CCmdTarget::*)(WPARAM, LPARAM)>(entry->pfn))(pMsg->wParam,
                                                                           pMsg->lParam);
  return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg->hwnd) return DispatchThreadMessageEx(pMsg);
  return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

BOOL CWinThread::PumpMessage() {
  if (!GetMessage(&m_msgCur, nullptr, 0, 0)) {
    t_lastMessage = m_msgCur;
    return FALSE;
  }
  t_lastMessage = m_msgCur;
  if (!PreTranslateMessage(&m_msgCur)) {
    TranslateMessage(&m_msgCur);
    DispatchMessage(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  // A mouse move to the same place, or a timer tick, is not new user activity.
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    const POINT p{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
    const bool same =
        pMsg->message == lastMouseMessage_ && p.x == lastMousePoint_.x && p.y == lastMousePoint_.y;
    lastMouseMessage_ = pMsg->message;
    lastMousePoint_ = p;
    return same ? FALSE : TRUE;
  }
  return pMsg->message != WM_PAINT && pMsg->message != WM_TIMER ? TRUE : FALSE;
}

BOOL CWinThread::OnIdle(LONG count) {
  if (count <= 0) {
    CWnd* main = GetMainWnd();
    if (main && main->m_hWnd && main->IsWindowVisible()) {
      main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
      main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    }
    // The other frames too (floating bars live in frames of their own).
    AfxForEachFrame([main](CFrameWnd* frame) {
      if (frame == main || !frame->m_hWnd || !frame->IsWindowVisible()) return;
      if (frame->GetStyle() & WS_CHILD) return;  // reached through its parent
      frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
      frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    });
    return TRUE;
  }
  if (count == 1) {
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    AfxFlushDestroyedWindows();
  }
  return FALSE;
}

int CWinThread::Run() {
  BOOL idle = TRUE;
  LONG idleCount = 0;
  MSG probe;
  for (;;) {
    while (idle && !PeekMessage(&probe, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = FALSE;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        idle = TRUE;
        idleCount = 0;
      }
    } while (PeekMessage(&probe, nullptr, 0, 0, PM_NOREMOVE));
  }
}

// ---------------------------------------------------------------------------
// CWinApp
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(LPCTSTR appName) {
  g_app = this;
  t_thread = this;
  if (appName) SetAppName(appName);
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

void CWinApp::SetAppName(LPCTSTR name) {
  appName_ = name ? name : "";
  m_pszAppName = appName_.c_str();
  if (profileName_.empty() || registryKey_.empty()) {
    profileName_ = appName_;
    m_pszProfileName = profileName_.c_str();
  }
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::Run() { return CWinThread::Run(); }
int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }
BOOL CWinApp::OnIdle(LONG count) { return CWinThread::OnIdle(count); }
BOOL CWinApp::SaveAllModified() { return TRUE; }

void CWinApp::SetRegistryKey(LPCTSTR key) {
  registryKey_ = key ? key : "";
  m_pszRegistryKey = registryKey_.empty() ? nullptr : registryKey_.c_str();
  profileName_ = appName_;
  m_pszProfileName = profileName_.c_str();
}

std::string CWinApp::SectionKeyPath(LPCTSTR section) const {
  if (!section || !*section) return {};
  const std::string profile = m_pszProfileName ? m_pszProfileName : "";
  if (m_pszRegistryKey && *m_pszRegistryKey) {
    return std::string("HKEY_CURRENT_USER\\Software\\") + m_pszRegistryKey + "\\" + profile + "\\" +
           section;
  }
  return profile.empty() ? std::string(section) : profile + "\\" + section;
}

namespace {

// A value of a section; false when it is missing.
bool ReadValue(const CWinApp& app, LPCTSTR section, LPCTSTR entry, DWORD* type, std::string* data) {
  const std::string path = app.SectionKeyPath(section);
  if (path.empty() || !entry) return false;
  win::RegistryValue value;
  if (!win::IniStore::Instance().GetValue(path, entry, &value)) return false;
  *type = value.type;
  *data = value.data;
  return true;
}

BOOL WriteValue(const CWinApp& app, LPCTSTR section, LPCTSTR entry, DWORD type, const void* bytes,
                std::size_t size) {
  const std::string path = app.SectionKeyPath(section);
  if (path.empty() || !entry) return FALSE;
  win::RegistryValue value;
  value.type = type;
  value.data.assign(static_cast<const char*>(bytes), size);
  return win::IniStore::Instance().SetValue(path, entry, value) ? TRUE : FALSE;
}

}  // namespace

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
  DWORD type = 0;
  std::string data;
  if (!ReadValue(*this, section, entry, &type, &data)) return static_cast<UINT>(defaultValue);
  if (type == REG_DWORD && data.size() == 4) {
    DWORD value = 0;
    std::memcpy(&value, data.data(), 4);
    return value;
  }
  if (type == REG_SZ) {
    // A hand-written decimal text counts as well.
    char* end = nullptr;
    const long value = std::strtol(data.c_str(), &end, 10);
    if (end != data.c_str()) return static_cast<UINT>(value);
  }
  return static_cast<UINT>(defaultValue);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
  const DWORD dword = static_cast<DWORD>(value);
  return WriteValue(*this, section, entry, REG_DWORD, &dword, sizeof dword);
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
  DWORD type = 0;
  std::string data;
  if (!ReadValue(*this, section, entry, &type, &data) ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return CString(defaultValue ? defaultValue : "");
  }
  return CString(data.c_str());
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
  const std::string path = SectionKeyPath(section);
  if (path.empty()) return FALSE;
  win::IniStore& store = win::IniStore::Instance();
  if (!entry) return store.DeleteKey(path, true) ? TRUE : FALSE;
  if (!value) return store.DeleteValue(path, entry) ? TRUE : FALSE;
  return WriteValue(*this, section, entry, REG_SZ, value, std::strlen(value) + 1);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE* data, UINT* bytes) {
  if (data) *data = nullptr;
  if (bytes) *bytes = 0;
  DWORD type = 0;
  std::string value;
  if (!data || !bytes || !ReadValue(*this, section, entry, &type, &value) || type != REG_BINARY) {
    return FALSE;
  }
  *bytes = static_cast<UINT>(value.size());
  *data = new BYTE[value.size() ? value.size() : 1];
  std::memcpy(*data, value.data(), value.size());
  return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE data, UINT bytes) {
  if (!data && bytes) return FALSE;
  return WriteValue(*this, section, entry, REG_BINARY, data, bytes);
}

// ---------------------------------------------------------------------------
// Free functions
// ---------------------------------------------------------------------------

CWinApp* AfxGetApp() { return g_app; }

CWinThread* AfxGetThread() { return t_thread ? t_thread : g_app; }

CWnd* AfxGetMainWnd() {
  CWinThread* thread = AfxGetThread();
  return thread ? thread->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName() { return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : ""; }

HINSTANCE AfxGetInstanceHandle() { return g_app ? g_app->m_hInstance : nullptr; }
HINSTANCE AfxGetResourceHandle() { return g_resourceHandle; }
void AfxSetResourceHandle(HINSTANCE instance) { g_resourceHandle = instance; }

const MSG* AfxGetCurrentThreadMessage() { return &t_lastMessage; }

BOOL AfxPreTranslateMessage(MSG* pMsg) {
  if (CWinThread* thread = AfxGetThread()) return thread->PreTranslateMessage(pMsg);
  return pMsg->hwnd ? CWnd::WalkPreTranslateTree(nullptr, pMsg) : FALSE;
}

BOOL AfxPumpMessage() {
  if (CWinThread* thread = AfxGetThread()) return thread->PumpMessage();
  MSG msg;
  if (!GetMessage(&msg, nullptr, 0, 0)) {
    t_lastMessage = msg;
    return FALSE;
  }
  t_lastMessage = msg;
  if (!AfxPreTranslateMessage(&msg)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return TRUE;
}

void AfxFlushDestroyedWindows() {
  if (AfxGetCurrentMessage()->message != 0 || AfxGetCurrentMessage()->hwnd) return;
  if (QCoreApplication::instance())
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  std::unique_ptr<QApplication> toolkit;
  if (!QApplication::instance()) toolkit = std::make_unique<QApplication>(argc, argv);
  kyr::afx::detail::EnsureBackend();
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  static std::string exe;
  static std::string line;
  exe = argc > 0 ? argv[0] : "";
  line = commandLine;
  app->m_pszExeName = exe.c_str();
  app->m_lpCmdLine = line.c_str();
  if (!app->m_pszAppName || !*app->m_pszAppName) app->SetAppName(exe.c_str());
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
