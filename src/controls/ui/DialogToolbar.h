#pragma once
// A row of toolbar buttons among a dialog's controls. The dialog template
// holds a custom control of the window class "DialogToolbarCls" where the
// buttons go; the dialog subclasses it, loads a toolbar resource into it and
// receives every button command as message 1069. The buttons work as plain
// buttons or as a radio group with exactly one pressed.

#include "controls/ui/Toolbars.h"
#include "platform/afx/CControlBar.h"
#include "platform/afx/CWnd.h"
#include "platform/gdi/CImageList.h"

// Sent to the dialog: wParam MAKEWPARAM(button command id, toolbar control
// id), lParam the uvo::CDialogToolBar.
inline constexpr UINT WM_DIALOG_TOOLBAR_COMMAND = WM_USER + 45;

namespace uvo {

// The toolbar inside the window is the dialog toolbar of controls/ui/Toolbars.h:
// a dialog has no frame that would update its buttons when idle, so the
// buttons keep the states they are given.

class CDialogToolBar : public CWnd {
 public:
  static constexpr const char* kClassName = "DialogToolbarCls";

  // Registers the window class once per process.
  CDialogToolBar();

  // Loads the toolbar resource, sizes this window to its buttons, enables
  // them while the window is enabled and, with `radio`, makes them one
  // group with the button at `pressedIndex` pressed. The buttons get a
  // lightened image under the mouse and a greyed one while disabled.
  void LoadAndLayout(UINT toolbarId, bool radio, int pressedIndex);
  // The index of the first pressed (checked) button, -1 when none.
  int GetPressed() const;
  int GetCheckedIndex() const { return GetPressed(); }
  // Presses the button at `index` and releases every other one.
  void SetPressed(int index);
  CToolBarInDialog& GetToolBar() { return m_toolBar; }
  const CToolBarInDialog& GetToolBar() const { return m_toolBar; }

 protected:
  void PreSubclassWindow() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void PlaceToolBar();
  void MakeStateImages(UINT toolbarId);

  CToolBarInDialog m_toolBar;
  CImageList m_hotImages;
  CImageList m_disabledImages;
};

}  // namespace uvo
