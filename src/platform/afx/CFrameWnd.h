#pragma once
// Frame windows. A frame is a top-level window with a menu bar, an
// accelerator table, control bars docked along its edges (tool bars, status
// bar, dialog bars) and one pane filling the rest of its client area: a view,
// or for a multiple-document frame the MDI client that holds the child frames.
//
// Commands of the menu bar, the tool bars and the accelerators reach the
// frame as WM_COMMAND and are routed: the active child frame (MDI), the
// active view, the frame itself, then the application. Enable/check handlers
// (ON_UPDATE_COMMAND_UI) run for a popup when it opens (WM_INITMENUPOPUP) and
// for tool bar buttons and status panes in the idle pass
// (WM_IDLEUPDATECMDUI).
//
// Frames load from one resource id: the menu, the accelerator table, the
// icon of that id, and the title from the string table entry of that id
// (the text before the first '\n').

#include "platform/afx/CString.h"
#include "platform/afx/CWnd.h"

#include <functional>
#include <vector>

class CControlBar;
class CDockBar;
class CDockState;
class CMDIChildWnd;
class CMenu;

// Window classes of frames and of multiple-document windows.
inline constexpr const char* kAfxFrameClass = "AfxFrameOrView";
inline constexpr const char* kAfxMdiChildClass = "AfxMDIChild";
inline constexpr const char* kMdiClientClass = "MDIClient";

// Frame styles (in the window style's low word, as the class library does).
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
constexpr DWORD FWS_SNAPTOBARS = 0x00002000;

// Child window ids of a frame.
constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_PREVIEW_BAR = 0xE802;
constexpr UINT AFX_IDW_RESIZE_BAR = 0xE803;
constexpr UINT AFX_IDW_DIALOGBAR = 0xE805;
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

// Standard commands the frames handle.
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;
constexpr UINT ID_WINDOW_NEW = 0xE130;
constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
constexpr UINT ID_WINDOW_CASCADE = 0xE132;
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;
constexpr UINT ID_WINDOW_SPLIT = 0xE135;
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT ID_NEXT_PANE = 0xE150;
constexpr UINT ID_PREV_PANE = 0xE151;
// The recent-file commands of the File menu: 16 ids from 49168.
constexpr UINT ID_FILE_MRU_FIRST = 49168;
constexpr UINT ID_FILE_MRU_FILE1 = ID_FILE_MRU_FIRST;
constexpr UINT ID_FILE_MRU_LAST = ID_FILE_MRU_FIRST + 15;
// Prompt of the status bar's first pane when nothing else is shown.
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  CFrameWnd();
  ~CFrameWnd() override;

  static const CRect rectDefault;

  HACCEL m_hAccelTable = nullptr;
  HMENU m_hMenuDefault = nullptr;  // the menu of the frame's resource
  UINT m_nIDHelp = 0;
  // Menu items without an enable handler are disabled unless a command
  // handler exists for them.
  BOOL m_bAutoMenuEnable = TRUE;
  CString m_strTitle;

  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCTSTR menuName = nullptr,
              DWORD exStyle = 0, CCreateContext* context = nullptr);
  // Menu, accelerators, icon and title from the resources of `resourceId`.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* parent = nullptr, CCreateContext* context = nullptr);
  BOOL LoadAccelTable(LPCTSTR resourceName);
  virtual HACCEL GetDefaultAccelerator();
  virtual void ActivateFrame(int cmdShow = -1);

  // The frame commands go to: an MDI frame's active child, a frame's own.
  virtual CFrameWnd* GetActiveFrame();
  CWnd* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CWnd* view);
  // The parent frame of a child frame (null for a top-level frame).
  CFrameWnd* GetParentFrame() const;

  // Layout: control bars along the edges, the pane in what is left.
  virtual void RecalcLayout(BOOL notify = TRUE);
  // Places the control bars with ids in [first, last] and gives the rest of
  // the client area to the child `idLeftOver`.
  void RepositionBars(UINT first, UINT last, UINT idLeftOver);

  // Docking (CBRS_ALIGN_ bits): makes the dock bars of those sides.
  void EnableDocking(DWORD dockStyle);
  // Docks a bar on the side of a dock bar id (0: the first side the bar
  // allows); with a rectangle (screen coordinates) the bar joins the row at
  // that place, else it starts a new row after the others.
  void DockControlBar(CControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
  void DockControlBar(CControlBar* bar, CDockBar* dockBar, LPCRECT rect = nullptr);
  // Floats a bar in a small frame of its own with its top-left at `point`
  // (screen coordinates).
  void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = 0x2000 /*CBRS_ALIGN_TOP*/);
  void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
  CControlBar* GetControlBar(UINT id) const;
  // Every control bar of the frame, docked or floating, in creation order.
  const std::vector<CControlBar*>& ControlBars() const { return m_listControlBars; }
  CDockBar* GetDockBar(UINT dockBarId) const;
  // The bar arrangement (sides, rows, order, floating positions, visibility).
  void GetDockState(CDockState& state) const;
  void SetDockState(const CDockState& state);
  void SaveBarState(LPCTSTR profileName) const;
  void LoadBarState(LPCTSTR profileName);

  // Status bar prompts.
  void SetMessageText(LPCTSTR text);
  void SetMessageText(UINT id);
  CWnd* GetMessageBar();
  // The prompt of a command: its string table entry up to the first '\n'.
  virtual void GetMessageString(UINT id, CString& message) const;

  virtual void OnUpdateFrameTitle(BOOL addToTitle);
  virtual void OnUpdateFrameMenu(HMENU menuAlt);
  void OnUpdateControlBarMenu(CCmdUI* ui);
  BOOL OnBarCheck(UINT id);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Frames are made with new: the object deletes itself with its window.
  void PostNcDestroy() override;
  BOOL IsInSizeMove() const { return m_bInSizeMove; }

  // Internal: bars register with their frame when created.
  void AddControlBar(CControlBar* bar);
  void RemoveControlBar(CControlBar* bar);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnClose();
  void OnSize(UINT type, int cx, int cy);
  void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
  void OnDropFiles(HDROP drop);
  void OnEnterSizeMove();
  void OnExitSizeMove();
  LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  void OnUpdateKeyIndicator(CCmdUI* ui);

  CWnd* m_pViewActive = nullptr;
  UINT m_nIDLastMessage = 0;
  UINT m_nIDTracking = 0;
  BOOL m_bInSizeMove = FALSE;
  std::vector<CControlBar*> m_listControlBars;
  CString m_strAppTitle;  // the title from the resource
  DWORD frameStyle_ = 0;  // FWS_ bits

  friend class CControlBar;
  friend class CDockBar;
};

// Calls `fn` for every frame window that exists (the idle pass updates the
// tool bars of all of them, floating bars included).
void AfxForEachFrame(const std::function<void(CFrameWnd*)>& fn);

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)

 public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;

  HWND m_hWndMDIClient = nullptr;

  BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
  // Makes the MDI client; `windowMenu` is the popup that lists the children.
  virtual BOOL CreateClient(LPCREATESTRUCT cs, CMenu* windowMenu);
  // The popup of a menu bar that lists the windows: the one titled
  // "&Window" (or "Window"), else the second to last popup.
  virtual HMENU GetWindowMenuPopup(HMENU menuBar);

  CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
  void MDIActivate(CWnd* child);
  void MDINext();
  void MDIPrev();
  void MDIMaximize(CWnd* child);
  void MDIRestore(CWnd* child);
  void MDITile(int how = MDITILE_HORIZONTAL);
  void MDICascade();
  // Sets the frame's menu bar and its window-list popup; answers the menu
  // bar it replaced.
  CMenu* MDISetMenu(CMenu* frameMenu, CMenu* windowMenu);
  // Every child frame, in creation order.
  std::vector<CMDIChildWnd*> MDIGetChildren() const;

  CFrameWnd* GetActiveFrame() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void OnUpdateFrameMenu(HMENU menuAlt) override;
  void RecalcLayout(BOOL notify = TRUE) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnWindowTile();
  void OnWindowTileVert();
  void OnWindowCascade();
  void OnUpdateMDIWindowCmd(CCmdUI* ui);

  HMENU m_hWindowMenu = nullptr;
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)

 public:
  CMDIChildWnd();
  ~CMDIChildWnd() override;

  HMENU m_hMenuShared = nullptr;  // the frame's menu bar while this child is active

  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName,
                      DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CMDIFrameWnd* parent = nullptr,
                      CCreateContext* context = nullptr);
  // Menu and accelerators of `resourceId` become this child's; the title
  // comes from its string.
  BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                 CWnd* parent = nullptr, CCreateContext* context = nullptr) override;

  CMDIFrameWnd* GetMDIFrame() const;
  void MDIDestroy();
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();

  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnUpdateFrameTitle(BOOL addToTitle) override;
  // Puts this child's menu (or the frame's default) on the frame.
  virtual void OnUpdateFrameMenu(BOOL active, CWnd* activateWnd, HMENU menuAlt);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
  void OnClose();
  void OnDestroy();
  friend class CMDIFrameWnd;
};

// The frame of a window: the window itself when it is a frame, else its
// nearest frame ancestor.
CFrameWnd* AfxGetParentFrame(const CWnd* wnd);
