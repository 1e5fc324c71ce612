#pragma once
// Windows of the class library. A CWnd is attached to a window handle; its
// WindowProc runs the message map (OnWndMsg) and hands what the map does not
// take to the window's previous procedure (DefWindowProc / Default), which
// for the standard controls means the toolkit widget's own behaviour.
// Notifications of a child control are first offered back to the control
// (reflection, ON_CONTROL_REFLECT / ON_NOTIFY_REFLECT) and then to the
// parent's map.

#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CString.h"
#include "platform/win/CRect.h"
#include "platform/win/WinUser.h"

class CDataExchange;
class CMenu;
class CScrollBar;
class QWidget;

// Window class of plain CWnd windows created without a class name.
inline constexpr const char* kAfxWndClass = "AfxWnd";

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)

 public:
  CWnd();
  ~CWnd() override;

  HWND m_hWnd = nullptr;

  // Insert-after values of SetWindowPos.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  operator HWND() const { return m_hWnd; }  // NOLINT
  HWND GetSafeHwnd() const { return m_hWnd; }
  bool operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }

  // The object attached to a handle; a temporary one (freed at idle) when the
  // window has no permanent object. Null for a null or dead handle.
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);
  static void DeleteTempMap();

  BOOL Attach(HWND hwnd);
  HWND Detach();
  // Routes the window's messages through this object (the previous
  // procedure becomes DefWindowProc).
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id, void* context = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x,
                        int y, int width, int height, HWND parent, HMENU idOrMenu,
                        LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();

  // Message handling
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Default processing of the message being handled now.
  LRESULT Default();
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Offers the message being handled to the permanent object of a child.
  static BOOL ReflectLastMsg(HWND child, LRESULT* pResult = nullptr);
  BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // PreTranslateMessage of the message's window and its parents up to the
  // top-level window (or `stop`); true when one of them took the message.
  static BOOL WalkPreTranslateTree(HWND stop, MSG* pMsg);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void PreSubclassWindow();
  virtual void PostNcDestroy();
  virtual void DoDataExchange(CDataExchange* pDX);
  // Dialog data exchange; false when a value was refused (the user saw why).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  // Modal loop of a window (dialogs use it); runs while ContinueModal, which
  // the caller sets with BeginModalState before the window is created.
  int RunModalLoop(DWORD flags = 0);
  void BeginModalState() { m_continueModal = true; }
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int result);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                BOOL deep = TRUE) const;

  // Relations
  CWnd* GetDlgItem(int id) const;
  void GetDlgItem(int id, HWND* item) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* newParent);
  CWnd* GetOwner() const;
  void SetOwner(CWnd* owner);
  CWnd* GetTopLevelParent() const;
  CWnd* GetWindow(UINT relation) const;
  CWnd* GetNextWindow(UINT relation = GW_HWNDNEXT) const;
  CWnd* GetDescendantWindow(int id, BOOL onlyPermanent = FALSE) const;
  BOOL IsChild(const CWnd* wnd) const;
  CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;
  // The window's class name ("Button", "Edit", "#32770", ...).
  CString GetClassName() const;

  // Text
  void SetWindowText(LPCTSTR text);
  int GetWindowText(LPTSTR buffer, int maxCount) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, LPCTSTR text);
  int GetDlgItemText(int id, LPTSTR buffer, int maxCount) const;
  int GetDlgItemText(int id, CString& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int firstId, int lastId, int checkId);
  int GetCheckedRadioButton(int firstId, int lastId) const;

  // State and styles
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);

  // Geometry
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
  void MapWindowPoints(CWnd* to, LPRECT rect) const;
  void CenterWindow(CWnd* alternateOwner = nullptr);
  void BringWindowToTop();
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

  // Focus, capture, timers, menu
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  BOOL SetForegroundWindow();
  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR id);
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* menu);
  void DrawMenuBar();
  void SetFont(HFONT font, BOOL redraw = TRUE);
  HFONT GetFont() const;
  HICON SetIcon(HICON icon, BOOL big);
  // Files dropped on the window come as WM_DROPFILES (ON_WM_DROPFILES).
  void DragAcceptFiles(BOOL accept = TRUE);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

  // Handlers of the cracked window messages (entries ON_WM_...). Each does
  // the default processing; a class takes a message by defining the handler
  // and listing the entry in its map.
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnNcDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnMove(int x, int y);
  void OnPaint();
  void OnClose();
  void OnTimer(UINT_PTR id);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT key, UINT repeat, UINT flags);
  void OnSysChar(UINT key, UINT repeat, UINT flags);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnRButtonDblClk(UINT flags, CPoint point);
  void OnMButtonDown(UINT flags, CPoint point);
  void OnMButtonUp(UINT flags, CPoint point);
  void OnMButtonDblClk(UINT flags, CPoint point);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnMouseLeave();
  void OnSetFocus(CWnd* oldWnd);
  void OnKillFocus(CWnd* newWnd);
  void OnCaptureChanged(CWnd* wnd);
  void OnContextMenu(CWnd* wnd, CPoint point);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnShowWindow(BOOL show, UINT status);
  void OnEnable(BOOL enable);
  void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
  void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  void OnSysCommand(UINT id, LPARAM lParam);
  UINT OnGetDlgCode();
  void OnWindowPosChanging(WINDOWPOS* pos);
  void OnWindowPosChanged(WINDOWPOS* pos);
  BOOL OnCopyData(CWnd* wnd, COPYDATASTRUCT* data);
  void OnSizing(UINT side, LPRECT rect);
  void OnEnterSizeMove();
  void OnExitSizeMove();
  void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
  // Frees the drop (DragFinish).
  void OnDropFiles(HDROP drop);
  // A control's item goes back to the control (reflection); a menu item to
  // the menu object that owns the menu (CMenu::DrawItem / MeasureItem).
  void OnDrawItem(int id, LPDRAWITEMSTRUCT draw);
  void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure);
  void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);

  // Called once when the modal loop is first idle (the test driver's turn).
  virtual void OnModalLoopIdle();

  WNDPROC m_pfnSuper = nullptr;  // the procedure this object subclassed
  HWND m_hWndOwner = nullptr;
  int m_nModalResult = 0;
  bool m_continueModal = false;

  friend LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  explicit CWnd(HWND special) : m_hWnd(special) {}
  static void HookCreate(HWND hwnd, const CREATESTRUCT& cs, void* context);
};

// The window procedure of every window that has a permanent CWnd.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The message the calling thread's window procedure is handling (an empty
// message outside one).
const MSG* AfxGetCurrentMessage();

// Cracked window message entries.
#define KYR_WM_ENTRY(msg, sig, type, memberFxn) \
  {static_cast<UINT>(msg), 0, 0, 0, AfxSig::sig, KYR_MSG_FN(type, memberFxn)},

#define ON_WM_CREATE() KYR_WM_ENTRY(WM_CREATE, i_create, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() KYR_WM_ENTRY(WM_DESTROY, vv, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() KYR_WM_ENTRY(WM_NCDESTROY, vv, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_SIZE() KYR_WM_ENTRY(WM_SIZE, v_size, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() KYR_WM_ENTRY(WM_MOVE, v_move, void (CWnd::*)(int, int), OnMove)
#define ON_WM_PAINT() KYR_WM_ENTRY(WM_PAINT, vv, void (CWnd::*)(), OnPaint)
#define ON_WM_CLOSE() KYR_WM_ENTRY(WM_CLOSE, vv, void (CWnd::*)(), OnClose)
#define ON_WM_TIMER() KYR_WM_ENTRY(WM_TIMER, v_timer, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_KEYDOWN() KYR_WM_ENTRY(WM_KEYDOWN, v_key, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() KYR_WM_ENTRY(WM_KEYUP, v_key, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_SYSKEYDOWN() \
  KYR_WM_ENTRY(WM_SYSKEYDOWN, v_key, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP() \
  KYR_WM_ENTRY(WM_SYSKEYUP, v_key, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_CHAR() KYR_WM_ENTRY(WM_CHAR, v_key, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSCHAR() KYR_WM_ENTRY(WM_SYSCHAR, v_key, void (CWnd::*)(UINT, UINT, UINT), OnSysChar)
#define ON_WM_MOUSEMOVE() \
  KYR_WM_ENTRY(WM_MOUSEMOVE, v_mouse, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_LBUTTONDOWN() \
  KYR_WM_ENTRY(WM_LBUTTONDOWN, v_mouse, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() \
  KYR_WM_ENTRY(WM_LBUTTONUP, v_mouse, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() \
  KYR_WM_ENTRY(WM_LBUTTONDBLCLK, v_mouse, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() \
  KYR_WM_ENTRY(WM_RBUTTONDOWN, v_mouse, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() \
  KYR_WM_ENTRY(WM_RBUTTONUP, v_mouse, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() \
  KYR_WM_ENTRY(WM_RBUTTONDBLCLK, v_mouse, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() \
  KYR_WM_ENTRY(WM_MBUTTONDOWN, v_mouse, void (CWnd::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() \
  KYR_WM_ENTRY(WM_MBUTTONUP, v_mouse, void (CWnd::*)(UINT, CPoint), OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() \
  KYR_WM_ENTRY(WM_MBUTTONDBLCLK, v_mouse, void (CWnd::*)(UINT, CPoint), OnMButtonDblClk)
#define ON_WM_MOUSEWHEEL() \
  KYR_WM_ENTRY(WM_MOUSEWHEEL, b_wheel, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_MOUSELEAVE() KYR_WM_ENTRY(WM_MOUSELEAVE, vv, void (CWnd::*)(), OnMouseLeave)
#define ON_WM_SETFOCUS() KYR_WM_ENTRY(WM_SETFOCUS, v_wnd, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() KYR_WM_ENTRY(WM_KILLFOCUS, v_wnd, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED() \
  KYR_WM_ENTRY(WM_CAPTURECHANGED, v_wnd, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_CONTEXTMENU() \
  KYR_WM_ENTRY(WM_CONTEXTMENU, v_contextmenu, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_SETCURSOR() \
  KYR_WM_ENTRY(WM_SETCURSOR, b_setcursor, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_GETMINMAXINFO() \
  KYR_WM_ENTRY(WM_GETMINMAXINFO, v_minmax, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_SHOWWINDOW() \
  KYR_WM_ENTRY(WM_SHOWWINDOW, v_showwindow, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_ENABLE() KYR_WM_ENTRY(WM_ENABLE, v_enable, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_HSCROLL() \
  KYR_WM_ENTRY(WM_HSCROLL, v_scroll, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() \
  KYR_WM_ENTRY(WM_VSCROLL, v_scroll, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_ACTIVATE() \
  KYR_WM_ENTRY(WM_ACTIVATE, v_activate, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_SYSCOMMAND() \
  KYR_WM_ENTRY(WM_SYSCOMMAND, v_syscommand, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_GETDLGCODE() KYR_WM_ENTRY(WM_GETDLGCODE, u_v, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_WINDOWPOSCHANGING() \
  KYR_WM_ENTRY(WM_WINDOWPOSCHANGING, v_windowpos, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() \
  KYR_WM_ENTRY(WM_WINDOWPOSCHANGED, v_windowpos, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_COPYDATA() \
  KYR_WM_ENTRY(WM_COPYDATA, b_copydata, BOOL (CWnd::*)(CWnd*, COPYDATASTRUCT*), OnCopyData)
#define ON_WM_SIZING() KYR_WM_ENTRY(WM_SIZING, v_sizing, void (CWnd::*)(UINT, LPRECT), OnSizing)
#define ON_WM_ENTERSIZEMOVE() KYR_WM_ENTRY(WM_ENTERSIZEMOVE, vv, void (CWnd::*)(), OnEnterSizeMove)
#define ON_WM_EXITSIZEMOVE() KYR_WM_ENTRY(WM_EXITSIZEMOVE, vv, void (CWnd::*)(), OnExitSizeMove)
#define ON_WM_INITMENUPOPUP()                                                         \
  KYR_WM_ENTRY(WM_INITMENUPOPUP, v_initmenupopup, void (CWnd::*)(CMenu*, UINT, BOOL), \
               OnInitMenuPopup)
#define ON_WM_DROPFILES() \
  KYR_WM_ENTRY(WM_DROPFILES, v_dropfiles, void (CWnd::*)(HDROP), OnDropFiles)
#define ON_WM_DRAWITEM() \
  KYR_WM_ENTRY(WM_DRAWITEM, v_drawitem, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM()                                                             \
  KYR_WM_ENTRY(WM_MEASUREITEM, v_measureitem, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), \
               OnMeasureItem)
#define ON_WM_MDIACTIVATE() \
  KYR_WM_ENTRY(WM_MDIACTIVATE, v_mdiactivate, void (CWnd::*)(BOOL, CWnd*, CWnd*), OnMDIActivate)
// Scroll messages of a slider or scroll bar, handled by the control itself.
#define ON_WM_HSCROLL_REFLECT() \
  KYR_WM_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, v_scroll_reflect, void(CWnd::*)(UINT, UINT), HScroll)
#define ON_WM_VSCROLL_REFLECT() \
  KYR_WM_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, v_scroll_reflect, void(CWnd::*)(UINT, UINT), VScroll)

namespace kyr::afx {
// The toolkit widget that holds a window's client area (the widget itself
// for most windows, the central widget of a frame), or null for a handle
// that is not a window of ours. Layers that put their own surfaces into a
// window (OpenGL) find it through this.
QWidget* ClientWidget(HWND hwnd);
}  // namespace kyr::afx
