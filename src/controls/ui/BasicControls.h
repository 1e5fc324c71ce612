#pragma once
// The in-house controls that dialogs subclass in place of the plain control
// classes. Every one of them tells its parent when the mouse moves over it
// (the hover notification that drives the status-bar prompts); some add one
// feature each: a Show operation, click reflection to the owner, bitmap
// faces, a self-widening drop-down list, a fixed-pitch font, a tool tip for
// a cut static text.

#include <string>

#include "platform/afx/CButton.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CListBox.h"
#include "platform/afx/CScrollBar.h"
#include "platform/afx/CSpinButtonCtrl.h"
#include "platform/afx/CStatic.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CImageList.h"

// Notification code of the hover notification: WM_COMMAND to the parent with
// MAKEWPARAM(control id, UDAKN_MOUSEOVER) and the control's window as lParam.
inline constexpr UINT UDAKN_MOUSEOVER = 1056;
// Two linked number controls tell each other's id (wParam: the partner id).
inline constexpr UINT WM_UDAK_LINK = WM_USER + 301;
// A linked control passes its value (wParam: uvo::LinkValue*).
inline constexpr UINT WM_UDAK_LINKVALUE = WM_USER + 302;
// A reflecting button was clicked (wParam: its id, lParam: its window).
inline constexpr UINT WM_UDAK_REFLECTCLICK = WM_USER + 305;

// The hover notification of `control` to its parent (nothing without one).
// Callers give the mouse move its default handling afterwards.
void gnNotifyMouseOver(CWnd* control);
// Sends WM_UDAK_REFLECTCLICK for `button` to its owner when one is set, else
// to its parent.
void gnReflectClick(CWnd* button);

namespace uvo {

class CToolTipUDAK;

// The value that a linked control passes to its partner.
struct LinkValue {
  enum Kind : int { kInt = 0, kDouble = 1, kText = 2 };
  int kind = kInt;
  union {
    int intValue;
    double doubleValue;
    const char* text;
  };
  int precision = 0;

  LinkValue() : doubleValue(0.0) {}
  static LinkValue Int(int value) {
    LinkValue v;
    v.kind = kInt;
    v.intValue = value;
    return v;
  }
  static LinkValue Double(double value, int precision) {
    LinkValue v;
    v.kind = kDouble;
    v.doubleValue = value;
    v.precision = precision;
    return v;
  }
  static LinkValue Text(const char* value) {
    LinkValue v;
    v.kind = kText;
    v.text = value;
    return v;
  }
};

// Push button.
class CButtonUDAK : public CButton {
 public:
  CButtonUDAK() = default;
  // SW_SHOW when true, SW_HIDE when false.
  virtual void Show(bool show);

 protected:
  void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

// A button that lives on a control rather than on the dialog that handles
// it: its click goes to its owner (else its parent) as WM_UDAK_REFLECTCLICK
// instead of BN_CLICKED to the parent.
class CButtonUDAKReflect : public CButtonUDAK {
 public:
  CButtonUDAKReflect() = default;

 protected:
  void OnReflectedClick();
  DECLARE_MESSAGE_MAP()
};

// Check box.
class CToggleBoxUDAK : public CButton {
 public:
  CToggleBoxUDAK() = default;
  virtual void Show(bool show);
  bool IsChecked() const { return GetCheck() == BST_CHECKED; }

 protected:
  void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

// Radio button.
class CRadioButtonUDAK : public CButton {
 public:
  CRadioButtonUDAK() = default;
  virtual void Show(bool show);

 protected:
  void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

// Scroll bar.
class CScrollBarUDAK : public CScrollBar {
 public:
  CScrollBarUDAK() = default;

 protected:
  void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

// Combo box whose drop-down list is widened to its widest item each time it
// drops down (the parent does not get CBN_DROPDOWN).
class CComboBoxUDAK : public CComboBox {
 public:
  CComboBoxUDAK() = default;
  virtual void Show(bool show);
  // The new item's index (CB_ERR, CB_ERRSPACE on failure).
  int AddString(const std::string& text);
  int InsertString(int index, const std::string& text);

  bool m_listChanged = true;

 protected:
  void OnMouseMove(UINT flags, CPoint point);
  void OnDropDown();
  DECLARE_MESSAGE_MAP()
};

// List box that can switch to a small fixed-pitch font.
class CListBoxUDAK : public CListBox {
 public:
  CListBoxUDAK() = default;
  ~CListBoxUDAK() override;
  // Remembered when the window does not exist yet and applied when it is
  // subclassed.
  void SetFixedFont(bool on);
  bool HasFixedFont() const { return m_fixedFont; }

  bool m_fixedFont = false;
  HFONT m_savedFont = nullptr;

 protected:
  void PreSubclassWindow() override;
  void OnMouseMove(UINT flags, CPoint point);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CFont m_fixedFontObject;
};

// Spin button whose release of the left mouse button also tells the parent
// (WM_COMMAND with its id and notification code 0).
class CSpinButtonCtrlUDAK : public CSpinButtonCtrl {
 public:
  CSpinButtonCtrlUDAK() = default;

 protected:
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

// Owner-drawn button showing one of three bitmap resources: normal, pressed
// and disabled (0: none; a missing disabled bitmap shows the normal one
// stippled with the button face colour).
class CBitmapButtonUDAK : public CButton {
 public:
  CBitmapButtonUDAK() = default;
  // A negative id keeps the stored one. Makes the button owner-drawn and
  // repaints it when its window exists.
  void SetBitmaps(int normalId, int pressedId = -1, int disabledId = -1);
  void LoadImages(int normalId, int pressedId = -1, int disabledId = -1) {
    SetBitmaps(normalId, pressedId, disabledId);
  }
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  UINT m_normalBitmapId = 0;
  UINT m_pressedBitmapId = 0;
  UINT m_disabledBitmapId = 0;

 protected:
  void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CBitmapButtonUDAKReflect : public CBitmapButtonUDAK {
 public:
  CBitmapButtonUDAKReflect() = default;

 protected:
  void OnReflectedClick();
  DECLARE_MESSAGE_MAP()
};

// Owner-drawn button with an image list face: image 0 normal, image 1
// disabled.
class CBitmapButtonUDAKEX : public CButton {
 public:
  CBitmapButtonUDAKEX() = default;
  // Without a disabled bitmap a greyed, lightened copy of the normal one is
  // made; pixels of the mask colour stay transparent.
  void SetBitmaps(CBitmap& normal, COLORREF mask, CBitmap* disabled = nullptr);
  void SetImage(CBitmap& normal, COLORREF mask, CBitmap* disabled = nullptr) {
    SetBitmaps(normal, mask, disabled);
  }
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  CImageList m_images;

 protected:
  void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CBitmapButtonUDAKReflectEX : public CBitmapButtonUDAKEX {
 public:
  CBitmapButtonUDAKReflectEX() = default;

 protected:
  void OnReflectedClick();
  DECLARE_MESSAGE_MAP()
};

// Static text that shows its whole text in a tool tip when the text is too
// wide for the control: after the mouse has rested 1 s over it, checked
// every 500 ms while the tip shows.
class CStaticUDAK : public CStatic {
 public:
  CStaticUDAK();
  ~CStaticUDAK() override;
  virtual void Show(bool show);
  // Stores the text and shows it; 0.
  int SetText(const std::string& text);
  const std::string& GetText() const { return m_text; }
  bool IsTipShown() const { return m_tooltip != nullptr; }
  CToolTipUDAK* Tip() const { return m_tooltip; }

  // Timer of the tip and its two waits.
  static constexpr UINT_PTR kTipTimer = 1;
  static constexpr UINT kRestMs = 1000;
  static constexpr UINT kCheckMs = 500;

 protected:
  void OnMouseMove(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void RemoveTip();

  CToolTipUDAK* m_tooltip = nullptr;
  std::string m_text;
};

}  // namespace uvo
