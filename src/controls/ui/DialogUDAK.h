#pragma once
// Base of the program's native dialogs. It binds the standard OK, Cancel and
// Help buttons, shows a status-bar prompt for the control under the mouse,
// lets tab controls inside the dialog take part in OK and Cancel, gives
// resizable dialogs a minimum size, a size grip and a resize hook, keeps the
// dialog's place in the profile section "DlgPos", answers Help through the
// program's help handler, lets a derived dialog rewrite its static texts and
// routes the notifications of canvas controls to virtual hooks.

#include <memory>
#include <string>
#include <vector>

#include "controls/ui/BasicControls.h"  // the standard buttons are members
#include "controls/ui/DlgPosKeeper.h"   // the keeper's modes
#include "core/help/HelpHandler.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CScrollBar.h"

// A tab control tells its dialog that it is attached (wParam: its CWnd*).
inline constexpr UINT WM_UDAK_REGISTERTAB = WM_USER + 51;
// Sent to each registered tab control: may its page accept (nonzero: yes)?
inline constexpr UINT WM_UDAK_VALIDATETAB = WM_USER + 52;
// Sent to each registered tab control: apply every page.
inline constexpr UINT WM_UDAK_APPLYTAB = WM_USER + 53;
// Sent to each registered tab control: cancel every page.
inline constexpr UINT WM_UDAK_CANCELTAB = WM_USER + 54;

// Notifications of a canvas control to its parent. The mouse messages carry
// MAKELONG(control id, MK_ flags) and a POINT* in client coordinates; the key
// messages a CanvasKeyRecord*, the size message a CanvasSizeRecord*.
inline constexpr UINT WM_CANVAS_LBUTTONDBLCLK = WM_USER + 13;
inline constexpr UINT WM_CANVAS_LBUTTONDOWN = WM_USER + 14;
inline constexpr UINT WM_CANVAS_LBUTTONUP = WM_USER + 15;
inline constexpr UINT WM_CANVAS_MBUTTONDBLCLK = WM_USER + 16;
inline constexpr UINT WM_CANVAS_MBUTTONDOWN = WM_USER + 17;
inline constexpr UINT WM_CANVAS_MBUTTONUP = WM_USER + 18;
inline constexpr UINT WM_CANVAS_RBUTTONDBLCLK = WM_USER + 19;
inline constexpr UINT WM_CANVAS_RBUTTONDOWN = WM_USER + 20;
inline constexpr UINT WM_CANVAS_RBUTTONUP = WM_USER + 21;
inline constexpr UINT WM_CANVAS_MOUSEMOVE = WM_USER + 22;
inline constexpr UINT WM_CANVAS_KEYDOWN = WM_USER + 23;
inline constexpr UINT WM_CANVAS_KEYUP = WM_USER + 24;
inline constexpr UINT WM_CANVAS_CHAR = WM_USER + 25;
inline constexpr UINT WM_CANVAS_SIZE = WM_USER + 33;

struct CanvasKeyRecord {
  int controlId;
  UINT key;
  UINT repeat;
  UINT flags;
};

struct CanvasSizeRecord {
  int controlId;
  int width;
  int height;
};

// The mouse state passed to the canvas hooks.
struct CanvasMouseState {
  int xButton1 = 0;     // MK_XBUTTON1 (0x20)
  int shift = 0;        // MK_SHIFT (0x4)
  int control = 0;      // MK_CONTROL (0x8)
  int doubleClick = 0;  // set by the message, not the flags
  int spare1 = 0;
  int button = 0;  // 0 none, 1 left, 2 middle, 3 right
  int spare2 = 0;

  // From the MK_ flags of a message: left wins over middle over right.
  static CanvasMouseState FromFlags(UINT flags);
};

namespace uvo {

// The hooks of the canvas controls placed in a dialog or a property page;
// each does nothing unless the dialog overrides it.
class CanvasHooks {
 public:
  virtual ~CanvasHooks() = default;
  virtual void CanvasSize(int /*controlId*/, int /*width*/, int /*height*/) {}
  virtual void CanvasButtonDown(int /*controlId*/, int /*x*/, int /*y*/,
                                const CanvasMouseState* /*state*/) {}
  virtual void CanvasButtonUp(int /*controlId*/, int /*x*/, int /*y*/,
                              const CanvasMouseState* /*state*/) {}
  virtual void CanvasMouseDrag(int /*controlId*/, int /*x*/, int /*y*/,
                               const CanvasMouseState* /*state*/) {}
  virtual void CanvasMouseMove(int /*controlId*/, int /*x*/, int /*y*/,
                               const CanvasMouseState* /*state*/) {}
  virtual void CanvasKeyDown(int /*controlId*/, UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
  virtual void CanvasKeyUp(int /*controlId*/, UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
  virtual void CanvasChar(int /*controlId*/, UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
};

// Hands a canvas notification (the WM_CANVAS_ messages) to the hooks; false
// for any other message.
bool gnRouteCanvasMessage(CanvasHooks& hooks, UINT message, WPARAM wParam, LPARAM lParam);

// What a tab control inside a dialog offers the dialog's keyboard handling:
// Tab on the control before it (Shift+Tab on the control after it) goes
// into its current page instead of onto the tab strip. The tab dialog
// control implements it.
class TabPageFocus {
 public:
  virtual ~TabPageFocus() = default;
  // Focuses the first tab stop of the current page (the last one when
  // `last`); false when the page has none.
  virtual bool FocusCurrentPage(bool last) = 0;
};

// Command of the standard Help button.
inline constexpr int kDialogHelpCommand = 56565;

// The size grip of resizable dialogs: the diagonal sizing arrow over it, and
// a double click does nothing.
class CScrollBarDrag : public CScrollBar {
 public:
  CScrollBarDrag() = default;

 protected:
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnLButtonDblClk(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CDialogUDAK : public CDialog, public HelpDialog, public CanvasHooks {
 public:
  // Flags of m_flags.
  static constexpr unsigned kResizable = 0x1;
  static constexpr unsigned kSizedInLoop = 0x100;
  // Id of the size grip when no control has it.
  static constexpr int kGripId = 13214;

  CDialogUDAK();
  explicit CDialogUDAK(UINT templateId, CWnd* parent = nullptr);
  explicit CDialogUDAK(LPCTSTR templateName, CWnd* parent = nullptr);
  ~CDialogUDAK() override;

  // Clears the status line before and after; IDOK when the user accepted.
  INT_PTR DoModal() override;
  // Tab and Shift+Tab next to a registered tab control.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The template id; for a named template gnIdFromName(-1, name) (9999 or
  // more); -1 for the default constructor.
  virtual int GetDialogId();
  virtual std::string GetTitle();
  virtual void OnHelp();
  // After each resize, with the change of the client size.
  virtual void OnSizeChanged(int dx, int dy);
  // May rewrite the text of a static control when the dialog opens; true
  // when it did.
  virtual bool OnLabelText(int controlId, std::string& text);
  // Shows the prompt of the control (-1: none) in the status line, once per
  // change of control.
  virtual void ShowControlPrompt(int controlId);
  // The canvas hooks come from CanvasHooks.

  // The help handler's view of the dialog.
  int GetHelpId() override { return GetDialogId(); }
  std::string GetTitleText() override { return GetTitle(); }

  // Moves a child by (dx, dy) and grows it by (dw, dh) in client
  // coordinates; nothing for a null control.
  void OffsetControl(CWnd* control, int dx, int dy, int dw, int dh);
  // 0 saves nothing, 1 the position, 2 the position and size (default).
  void SetPositionMode(int mode);
  int GetPositionMode() const;

  unsigned GetFlags() const { return m_flags; }
  int GetGripId() const;
  int TotalDx() const { return m_totalDx; }
  int TotalDy() const { return m_totalDy; }
  int MinTrackWidth() const { return m_minTrackWidth; }
  int MinTrackHeight() const { return m_minTrackHeight; }
  const std::vector<CWnd*>& TabControls() const { return m_tabControls; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The canvas notifications go to the canvas hooks here.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void OnDestroy();
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnMouseMove(UINT flags, CPoint point);
  void OnSize(UINT type, int cx, int cy);
  void OnEnterSizeMove();
  void OnExitSizeMove();
  LRESULT OnRegisterTab(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  std::string m_text;  // free for derived dialogs
  std::shared_ptr<MfcDialog> m_position;
  int m_lastPromptId = -1;
  CButtonUDAK m_okButton;
  CButtonUDAK m_cancelButton;
  CButtonUDAK m_helpButton;
  // Registered by WM_UDAK_REGISTERTAB; not owned.
  std::vector<CWnd*> m_tabControls;
  unsigned m_flags = 0;
  int m_clientWidth = -1;
  int m_clientHeight = -1;
  CScrollBarDrag m_grip;
  int m_minTrackWidth = -1;
  int m_minTrackHeight = -1;
  int m_totalDx = 0;
  int m_totalDy = 0;

 private:
  void ApplyLabelHook();
  void CreateGrip();
};

}  // namespace uvo
