#pragma once
// Control bars: tool bars, the status bar and dialog bars along the edges of
// a frame. A bar docks in one of the frame's four dock bars (rows of bars
// along one edge) or floats in a small frame of its own; the frame lays the
// dock bars out around its pane (CFrameWnd::RecalcLayout). In the idle pass
// every bar brings its items up to date through the enable/check handlers of
// its frame (ON_UPDATE_COMMAND_UI).
//
// The arrangement (side, row, order in the row, floating position,
// visibility) is kept in a CDockState, saved to and loaded from the profile
// (CFrameWnd::SaveBarState / LoadBarState).

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CString.h"
#include "platform/afx/CWnd.h"
#include "platform/gdi/CImageList.h"

#include <memory>
#include <string>
#include <vector>

class CDockBar;

// Bar styles (m_dwStyle).
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_BORDER_3D = 0x0080;
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_ORIENT_ANY = CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT;
constexpr DWORD CBRS_ALL = 0x0040FFFF;
constexpr DWORD CBRS_NOALIGN = 0x00000000;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

// CalcDynamicLayout modes.
constexpr DWORD LM_STRETCH = 0x01;
constexpr DWORD LM_HORZ = 0x02;
constexpr DWORD LM_MRUWIDTH = 0x04;
constexpr DWORD LM_HORZDOCK = 0x08;
constexpr DWORD LM_VERTDOCK = 0x10;
constexpr DWORD LM_LENGTHY = 0x20;
constexpr DWORD LM_COMMIT = 0x40;

// Tool bar control styles and button states / styles.
constexpr DWORD TBSTYLE_BUTTON = 0x0000;
constexpr DWORD TBSTYLE_SEP = 0x0001;
constexpr DWORD TBSTYLE_CHECK = 0x0002;
constexpr DWORD TBSTYLE_GROUP = 0x0004;
constexpr DWORD TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;
constexpr DWORD TBSTYLE_DROPDOWN = 0x0008;
constexpr DWORD TBSTYLE_AUTOSIZE = 0x0010;
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
constexpr DWORD TBSTYLE_ALTDRAG = 0x0400;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_LIST = 0x1000;
constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
constexpr UINT TBBS_BUTTON = 0x0000;
constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKBOX = 0x0002;
constexpr UINT TBBS_GROUP = 0x0004;
constexpr UINT TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX;
constexpr UINT TBBS_DROPDOWN = 0x0008;
constexpr UINT TBBS_AUTOSIZE = 0x0010;
constexpr UINT TBBS_NOPREFIX = 0x0020;
constexpr UINT TBBS_CHECKED = 0x00010000;
constexpr UINT TBBS_PRESSED = 0x00020000;
constexpr UINT TBBS_DISABLED = 0x00040000;
constexpr UINT TBBS_HIDDEN = 0x00080000;
constexpr UINT TBBS_INDETERMINATE = 0x00100000;
constexpr UINT TB_GETBUTTONSIZE = WM_USER + 58;
constexpr UINT ID_SEPARATOR = 0;

// Status bar pane styles and text types.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;
constexpr UINT SBT_OWNERDRAW = 0x1000;
constexpr UINT SBT_NOBORDERS = 0x0100;
constexpr UINT SBT_POPOUT = 0x0200;
constexpr UINT SBT_RTLREADING = 0x0400;
constexpr UINT SBT_TOOLTIPS = 0x0800;

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)

 public:
  CControlBar();
  ~CControlBar() override;

  DWORD m_dwStyle = 0;      // CBRS_ bits
  DWORD m_dwDockStyle = 0;  // sides it may dock to (CBRS_ALIGN_ bits)
  CFrameWnd* m_pDockSite = nullptr;
  CDockBar* m_pDockBar = nullptr;
  CSize m_sizeDefault{0, 0};
  int m_nMRUWidth = 32767;  // width while floating, in pixels
  BOOL m_bAutoDelete = FALSE;
  int m_cxLeftBorder = 6;
  int m_cxRightBorder = 0;
  int m_cyTopBorder = 2;
  int m_cyBottomBorder = 2;

  virtual CSize CalcFixedLayout(BOOL stretch, BOOL horz);
  virtual CSize CalcDynamicLayout(int length, DWORD mode);
  // Brings the bar's items up to date through the target's handlers.
  virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);
  virtual int GetCount() const { return 0; }

  void EnableDocking(DWORD dockStyle);
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style);
  BOOL IsFloating() const;
  BOOL IsVisible() const;
  BOOL IsHorz() const;
  CFrameWnd* GetDockingFrame() const;
  virtual BOOL IsDockBar() const { return FALSE; }

  // For dialog-like bars: controls with ids are updated like commands.
  void UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler);

  void PostNcDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  void OnDestroy();
  // Registers with the frame that owns it (after the window exists).
  void AttachToFrame(CWnd* parent);
};

// One edge's rows of docked bars, or the single bar of a floating frame.
class CDockBar : public CControlBar {
  DECLARE_DYNAMIC(CDockBar)

 public:
  explicit CDockBar(BOOL floating = FALSE);
  ~CDockBar() override;

  BOOL m_bFloating;
  // Rows from the frame's edge inwards; each row from left (top) to right
  // (bottom). Hidden bars keep their place.
  std::vector<std::vector<CControlBar*>> m_rows;

  BOOL Create(CWnd* parent, DWORD style, UINT id);
  BOOL IsDockBar() const override { return TRUE; }
  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  // Puts a bar into the rows: at the place of `rect` (screen coordinates),
  // else in a new last row.
  void DockControlBar(CControlBar* bar, LPCRECT rect = nullptr);
  // Puts a bar at a row and position (a row past the end is a new row).
  void DockAt(CControlBar* bar, int row, int index);
  void RemoveControlBar(CControlBar* bar);
  // Row and position of a bar; false when it is not here.
  bool Find(const CControlBar* bar, int* row, int* index) const;
  // Places the bars of the rows inside this window.
  void LayoutBars();
  int GetDockedCount() const;
  int GetDockedVisibleCount() const;
};

// The small frame around a floating bar.
class CMiniDockFrameWnd : public CFrameWnd {
  DECLARE_DYNAMIC(CMiniDockFrameWnd)

 public:
  CMiniDockFrameWnd();
  ~CMiniDockFrameWnd() override;

  CDockBar m_wndDockBar{TRUE};

  BOOL Create(CFrameWnd* dockSite, DWORD barStyle);
  // Sizes the frame around its bar.
  void FitToBar();
  void RecalcLayout(BOOL notify = TRUE) override;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;
  void OnClose();
  CFrameWnd* dockSite_ = nullptr;
};

// ----- tool bars ----------------------------------------------------------------

class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)

 public:
  CToolBar();
  ~CToolBar() override;

  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
              UINT id = AFX_IDW_TOOLBAR);
  BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT,
                DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                CRect borders = CRect(0, 0, 0, 0), UINT id = AFX_IDW_TOOLBAR);
  // The buttons of a tool bar resource and the bitmap of the same key (one
  // image per button that is not a separator, the resource's image size:
  // 16 or 32 pixel strips). The bitmap's colours are kept as they are.
  BOOL LoadToolBar(UINT resourceId);
  BOOL LoadToolBar(LPCTSTR resourceName);
  BOOL LoadBitmap(UINT resourceId);
  BOOL LoadBitmap(LPCTSTR resourceName);
  BOOL SetBitmap(HBITMAP bitmap);
  BOOL SetButtons(const UINT* ids, int count);
  void SetSizes(SIZE button, SIZE image);
  void SetHeight(int height);
  CSize GetButtonSize() const { return m_sizeButton; }
  CSize GetImageSize() const { return m_sizeImage; }

  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const;
  // The button's rectangle in the bar's client coordinates.
  void GetItemRect(int index, LPRECT rect) const;
  UINT GetButtonStyle(int index) const;
  void SetButtonStyle(int index, UINT style);
  void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
  // For a separator, `image` is its width in pixels.
  void SetButtonInfo(int index, UINT id, UINT style, int image);
  BOOL SetButtonText(int index, LPCTSTR text);
  CString GetButtonText(int index) const;
  int GetCount() const override { return static_cast<int>(buttons_.size()); }

  // Image lists: normal, hot (under the mouse) and disabled images. Without
  // a disabled list the normal image is shown greyed. The bar keeps the
  // pointers; the caller keeps the lists alive.
  void SetImageList(CImageList* list) { images_[0] = list; }
  void SetHotImageList(CImageList* list) { images_[1] = list; }
  void SetDisabledImageList(CImageList* list) { images_[2] = list; }
  CImageList* GetImageList() const { return images_[0]; }
  CImageList* GetHotImageList() const { return images_[1]; }
  CImageList* GetDisabledImageList() const { return images_[2]; }

  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  CSize CalcDynamicLayout(int length, DWORD mode) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // For the widget: the button under a point (-1 none), and a press.
  int HitTest(CPoint point) const;
  void PressButton(int index);
  int HotButton() const { return hot_; }
  void SetHotButton(int index);

  struct Button {
    UINT id = 0;
    UINT style = 0;  // TBBS_ style and state bits
    int image = -1;  // image index, or a separator's width
    CString text;
  };
  const std::vector<Button>& Buttons() const { return buttons_; }
  // Which image a button shows now (from which list, with greying).
  QPixmap ButtonPixmap(int index) const;

 private:
  bool Vertical() const;
  int ButtonExtent(const Button& button, bool vertical) const;

  std::vector<Button> buttons_;
  CSize m_sizeButton{23, 22};
  CSize m_sizeImage{16, 15};
  CImageList ownImages_;
  CImageList* images_[3] = {nullptr, nullptr, nullptr};
  DWORD ctrlStyle_ = 0;
  int hot_ = -1;
};

// ----- status bar ----------------------------------------------------------------

class CStatusBar;

// The status bar seen as its control: pane texts by text type and tips.
class CStatusBarCtrl {
 public:
  explicit CStatusBarCtrl(CStatusBar* bar) : bar_(bar) {}
  BOOL SetText(LPCTSTR text, int pane, int type);
  BOOL SetTipText(int pane, LPCTSTR text);
  CString GetTipText(int pane) const;
  void SetMinHeight(int height);

 private:
  CStatusBar* bar_;
};

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)

 public:
  CStatusBar();
  ~CStatusBar() override;

  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
              UINT id = AFX_IDW_STATUS_BAR);
  BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = 0,
                DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // One pane per id: ID_SEPARATOR an empty pane, any other id a pane with
  // the string of that id (its width fits the text).
  BOOL SetIndicators(const UINT* ids, int count);

  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const;
  void GetItemRect(int index, LPRECT rect) const;
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  UINT GetPaneStyle(int index) const;
  void SetPaneStyle(int index, UINT style);
  CString GetPaneText(int index) const;
  void GetPaneText(int index, CString& text) const;
  BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
  // Text with an SBT_ type; with SBT_OWNERDRAW `text` is item data handed
  // to DrawItem.
  BOOL SetText(int index, LPCTSTR text, UINT type);
  void SetPaneData(int index, ULONG_PTR data);
  BOOL SetTipText(int index, LPCTSTR text);
  CString GetTipText(int index) const;
  // Colour of a pane's text (the default is the window text colour).
  void SetPaneTextColor(int index, COLORREF color);
  int GetCount() const override { return static_cast<int>(panes_.size()); }
  void SetMinHeight(int height) { minHeight_ = height; }
  CStatusBarCtrl& GetStatusBarCtrl() { return ctrl_; }

  // Draws an owner-drawn pane (SBPS_OWNERDRAW): itemID is the pane index,
  // itemData its data, hDC a DC on the pane's rectangle.
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);

  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

  struct Pane {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    CString text;
    CString tip;
    ULONG_PTR data = 0;
    COLORREF color = 0xFFFFFFFF;  // none: the default
  };
  const std::vector<Pane>& Panes() const { return panes_; }
  // Pane rectangles for a bar of this client width.
  std::vector<CRect> PaneRects(int clientWidth) const;

 private:
  std::vector<Pane> panes_;
  int minHeight_ = 0;
  CStatusBarCtrl ctrl_{this};
};

inline BOOL CStatusBarCtrl::SetText(LPCTSTR text, int pane, int type) {
  return bar_->SetText(pane, text, static_cast<UINT>(type));
}
inline BOOL CStatusBarCtrl::SetTipText(int pane, LPCTSTR text) {
  return bar_->SetTipText(pane, text);
}
inline CString CStatusBarCtrl::GetTipText(int pane) const { return bar_->GetTipText(pane); }
inline void CStatusBarCtrl::SetMinHeight(int height) { bar_->SetMinHeight(height); }

// ----- dialog bars ---------------------------------------------------------------

class CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)

 public:
  CDialogBar();
  ~CDialogBar() override;

  // The controls of a dialog template inside the bar; the bar's size is the
  // template's (m_sizeDefault).
  virtual BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
  virtual BOOL Create(CWnd* parent, LPCTSTR templateName, UINT style, UINT id);

  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
};

// ----- saved arrangement ---------------------------------------------------------

struct CControlBarInfo {
  UINT m_nBarID = 0;
  BOOL m_bVisible = TRUE;
  BOOL m_bFloating = FALSE;
  UINT m_nDockBarID = 0;  // AFX_IDW_DOCKBAR_TOP ... (0: not docked)
  int m_nRow = 0;
  int m_nIndex = 0;
  CPoint m_pointPos{0, 0};  // floating frame's top-left, screen coordinates
  int m_nMRUWidth = 32767;
  friend bool operator==(const CControlBarInfo&, const CControlBarInfo&) = default;
};

class CDockState {
 public:
  std::vector<CControlBarInfo> m_arrBarInfo;

  void Clear() { m_arrBarInfo.clear(); }
  // Profile sections "<profile>-Summary" and "<profile>-Bar<n>".
  void SaveState(LPCTSTR profileName) const;
  void LoadState(LPCTSTR profileName);
  const CControlBarInfo* Find(UINT barId) const;
};
