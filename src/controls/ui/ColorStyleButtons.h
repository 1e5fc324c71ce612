#pragma once
// Owner-drawn push buttons that show a display attribute: a plain colour,
// or a line or point drawn in a colour. The body draws a sample of the
// value and opens its editor; the drop arrow at the right opens the colour
// popup. Results reach the parent as the CPN_ messages of ColorPopup.h.

#include <string>

#include "controls/ui/ColorPopup.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CDataExchange.h"

namespace uvo {

class CColorButton : public CButton {
  DECLARE_DYNCREATE(CColorButton)

 public:
  CColorButton();
  ~CColorButton() override;

  // SW_SHOW or SW_HIDE, as the simple controls.
  virtual void Show(bool show);
  // Opens the editor of the value; after OK stores it, redraws and tells
  // the parent (CPN_SELCHANGE).
  virtual void EditValue();
  // Draws the value into `body`.
  virtual void DrawValue(CDC* dc, const RECT& body);

  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  // Sets the colour and, when the window exists, redraws at once.
  void ctlSetValueAndRedraw(COLORREF value);
  COLORREF GetColour() const { return m_colour; }
  void SetDefaultColour(COLORREF value) { m_defaultColour = value; }
  COLORREF GetDefaultColour() const { return m_defaultColour; }
  void SetTrackSelection(bool track) { m_trackSelection = track; }
  bool GetTrackSelection() const { return m_trackSelection; }
  void SetPopupEnabled(bool enabled) { m_popupEnabled = enabled; }
  bool GetPopupEnabled() const { return m_popupEnabled; }
  void SetDefaultText(const std::string& text) { m_defaultText = text; }
  const std::string& GetDefaultText() const { return m_defaultText; }
  void SetCustomText(const std::string& text) { m_customText = text; }
  const std::string& GetCustomText() const { return m_customText; }
  // A caller's colour table (kept by pointer; null for the built-in one).
  void SetUserColours(const ColourTableEntry* table, int count) {
    m_userColours = table;
    m_userColourCount = count;
  }
  bool IsPopupOpen() const { return m_popupOpen; }
  // The width of the arrow part at the right of the client area.
  static int ArrowWidth();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Redraws now (update, erase, invalidate) when the window exists.
  void RedrawNow();
  // Tells the parent `message` with `colour` and the control id.
  void Notify(UINT message, COLORREF colour, LPARAM lParam);
  void NotifyId(UINT message, COLORREF colour);
  // An accepted colour, from the popup or the colour dialog.
  void AcceptColour(COLORREF colour);
  // The colour the sample is drawn in.
  COLORREF DrawingColour() const { return m_colour == kDefaultColour ? m_defaultColour : m_colour; }

  COLORREF m_colour = kDefaultColour;
  COLORREF m_defaultColour;
  std::string m_defaultText;
  std::string m_customText = "More Colors...";
  bool m_popupOpen = false;
  bool m_trackSelection = false;
  bool m_overArrow = false;
  bool m_pressedOnArrow = false;
  bool m_popupEnabled = true;
  const ColourTableEntry* m_userColours = nullptr;
  int m_userColourCount = 0;

 private:
  void OnClicked();
  bool InArrow(POINT client) const;
};

// A line sample: solid or dotted, of a width.
class CColorButtonLine : public CColorButton {
  DECLARE_DYNCREATE(CColorButtonLine)

 public:
  void EditValue() override;
  void DrawValue(CDC* dc, const RECT& body) override;

  // 1 dashed; any other value solid.
  void SetLineStyle(int style) { m_lineStyle = style == 1 ? 1 : 0; }
  int GetLineStyle() const { return m_lineStyle; }
  // Taken only when 0 < width < 101.
  void SetLineWidth(float width) {
    if (width > 0.0f && width < 101.0f) m_lineWidth = width;
  }
  float GetLineWidth() const { return m_lineWidth; }

 private:
  int m_lineStyle = 0;
  float m_lineWidth = 1.0f;
};

// A round point of a size.
class CColorButtonPoint : public CColorButton {
  DECLARE_DYNCREATE(CColorButtonPoint)

 public:
  void EditValue() override;
  void DrawValue(CDC* dc, const RECT& body) override;

  // Clamped to the supported point sizes.
  void SetPointSize(int size);
  int GetPointSize() const { return m_pointSize; }
  void SetExactSize(bool exact) { m_exactSize = exact; }
  bool GetExactSize() const { return m_exactSize; }
  // The bounds of the drawn circle in `body`.
  RECT PointBounds(const RECT& body) const;

 private:
  int m_pointSize = 1;
  bool m_exactSize = false;
};

// The supported point sizes (whole numbers), lowest and highest.
void guPointSizeRange(int* minimum, int* maximum);

}  // namespace uvo

// On save copies the button's colour out; on load sets it and redraws.
void DDX_ColorButton(CDataExchange* dx, int id, COLORREF& colour);
