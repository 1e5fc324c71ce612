#pragma once
// The application object and its threads: the message loop (PumpMessage with
// the PreTranslateMessage chain), the idle pass, thread messages routed to
// the message map, and the profile functions over the INI store.
//
// The profile: after SetRegistryKey("UDAK\\KYR") the section "DlgPos" is the
// store key HKEY_CURRENT_USER\Software\UDAK\KYR\<application name>\DlgPos;
// without a registry key it is the key "<profile name>\DlgPos".

#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CString.h"
#include "platform/win/WinUser.h"

#include <string>

class CWnd;

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread();
  ~CWinThread() override;

  CWnd* m_pMainWnd = nullptr;
  DWORD m_nThreadID = 0;
  MSG m_msgCur{};

  virtual BOOL InitInstance();
  // The loop: idle passes while the queue is empty, then messages until
  // WM_QUIT; answers ExitInstance.
  virtual int Run();
  virtual int ExitInstance();
  // Thread messages go to the message map (ON_THREAD_MESSAGE); window
  // messages through PreTranslateMessage of the window and its parents.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Takes one message (waiting for it); false on WM_QUIT.
  virtual BOOL PumpMessage();
  // count is the number of idle calls since the last message; answers
  // whether more idle work is wanted. Count 0 updates the command user
  // interface of the main window, count 1 frees temporary objects.
  virtual BOOL OnIdle(LONG count);
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual CWnd* GetMainWnd();
  BOOL DispatchThreadMessageEx(MSG* pMsg);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

 private:
  POINT lastMousePoint_{-1, -1};
  UINT lastMouseMessage_ = 0;
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // Becomes the application object (AfxGetApp) until destroyed.
  explicit CWinApp(LPCTSTR appName = nullptr);
  ~CWinApp() override;

  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;
  LPCTSTR m_pszProfileName = nullptr;
  LPCTSTR m_pszExeName = nullptr;
  LPCTSTR m_lpCmdLine = nullptr;
  HINSTANCE m_hInstance = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;

  BOOL InitInstance() override;
  int Run() override;
  int ExitInstance() override;
  BOOL OnIdle(LONG count) override;
  // Asked before the main window closes; false keeps it open.
  virtual BOOL SaveAllModified();

  // Settings go to HKEY_CURRENT_USER\Software\<key>\<application name>.
  void SetRegistryKey(LPCTSTR key);
  void SetAppName(LPCTSTR name);

  UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
  BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
  CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
  // A null entry deletes the section, a null value deletes the entry.
  BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
  // *data is allocated with new[]; the caller deletes it.
  BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE* data, UINT* bytes);
  BOOL WriteProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE data, UINT bytes);
  // The store key of a section ("" when there is none).
  std::string SectionKeyPath(LPCTSTR section) const;

 private:
  std::string appName_;
  std::string registryKey_;
  std::string profileName_;
  std::string exeName_;
  std::string commandLine_;
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
// One message of the calling thread's loop; false on WM_QUIT.
BOOL AfxPumpMessage();
// The PreTranslateMessage chain of the calling thread.
BOOL AfxPreTranslateMessage(MSG* pMsg);
// The message the calling thread's loop took last.
const MSG* AfxGetCurrentThreadMessage();
// Runs the application object: makes the toolkit application when there is
// none, then InitInstance and Run (or ExitInstance when InitInstance fails).
int AfxWinMain(int argc, char** argv);
// Frees the toolkit objects of destroyed windows when no window procedure
// is running (the idle pass does this too).
void AfxFlushDestroyedWindows();

// Sent to the main window and its descendants in the idle pass so that tool
// bars bring their buttons up to date (wParam TRUE: disable buttons
// without a handler).
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
// Status-bar text for the frame: wParam 0, lParam the text.
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT WM_KICKIDLE = 0x036A;
