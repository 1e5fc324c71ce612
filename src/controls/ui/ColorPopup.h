#pragma once
// The palette window that drops down from a colour button: a grid of named
// colours (8 to a row, at most 100), an optional default box above and an
// optional custom box below. The mouse or the arrow keys move the
// highlight; Enter, Space or a click inside accepts, Escape or a click
// outside cancels. The results go to the owner as the messages below.

#include <memory>
#include <string>
#include <vector>

#include "controls/ui/DialogUDAK.h"
#include "controls/ui/ToolTips.h"
#include "platform/afx/CWnd.h"
#include "platform/gdi/CDC.h"

namespace uvo {

// Messages of the popup to its owner and of a colour button to its parent;
// wParam a COLORREF, lParam the button's control id unless said otherwise.
inline constexpr UINT CPN_SELCHANGE = WM_USER + 1001;     // highlighted or newly set colour
inline constexpr UINT CPN_DROPDOWN = WM_USER + 1002;      // the popup opened
inline constexpr UINT CPN_CLOSEUP = WM_USER + 1003;       // the popup closed
inline constexpr UINT CPN_SELENDOK = WM_USER + 1004;      // accepted
inline constexpr UINT CPN_SELENDCANCEL = WM_USER + 1005;  // cancelled (the opening colour)
inline constexpr UINT CPN_USERTABLEOK = WM_USER + 1006;   // accepted from a caller table (lParam 0)

// The "default colour" value.
inline constexpr COLORREF kDefaultColour = 0xFF000000;

struct ColourTableEntry {
  COLORREF colour;
  const char* name;
};

// The 40 named colours, 8 columns by 5 rows.
const ColourTableEntry* BuiltInColourTable();
inline constexpr int kBuiltInColourCount = 40;

// Item indices besides the cells 0..count-1.
inline constexpr int kColourNone = -1;
inline constexpr int kColourCustomBox = -2;
inline constexpr int kColourDefaultBox = -3;
inline constexpr int kMaxPopupColours = 100;

// Where everything of a popup lies, in client coordinates.
struct ColourPopupLayout {
  int count = 0;  // cells shown
  int columns = 8;
  int rows = 0;
  int boxSize = 18;
  int margin = 2;
  bool hasDefault = false;
  bool hasCustom = false;
  RECT defaultRect{};
  RECT customRect{};
  SIZE window{};  // size of the whole popup

  RECT CellRect(int index) const;
  // The item under a client point: a cell, a box, or kColourNone.
  int HitTest(POINT point) const;
};

// Layout for `count` colours (limited to 100); `textSize` is the larger
// extent of the two box texts in the popup's font.
ColourPopupLayout ComputeColourPopupLayout(int count, int margin, SIZE textSize, bool hasDefault,
                                           bool hasCustom);

// The item the arrow key `key` (VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN) moves the
// highlight to from `hot`.
int NextColourItem(int hot, UINT key, int count, bool hasDefault, bool hasCustom);

// The item marked at opening for `colour`.
int ChosenColourItem(COLORREF colour, const std::vector<ColourTableEntry>& table, int count,
                     bool hasDefault, bool hasCustom);

// Moves a popup rectangle (screen) into the work area: left when it passes
// the right edge, right when it passes the left edge, above the button when
// it passes the bottom.
RECT PlaceColourPopup(RECT window, const RECT& workArea, int buttonHeight);

// A small modal dialog for any colour by its red, green and blue parts; the
// custom box and the plain colour button use it. IDOK when accepted.
class CDlgCustomColour : public CDialogUDAK {
 public:
  static constexpr UINT kTemplateId = 39010;
  explicit CDlgCustomColour(COLORREF colour, CWnd* parent = nullptr);
  COLORREF colour;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

class CColourPopup : public CWnd {
 public:
  // Creates and shows the popup at screen point (x, y); the object deletes
  // itself when its window is destroyed. `owner` receives the messages.
  CColourPopup(int x, int y, COLORREF colour, CWnd* owner, const char* defaultText,
               const char* customText, const ColourTableEntry* table, int entryCount);

  const ColourPopupLayout& Layout() const { return m_layout; }
  int HotIndex() const { return m_hotIndex; }
  int ChosenIndex() const { return m_chosenIndex; }
  COLORREF CurrentColour() const { return m_currentColour; }
  // The colour of an item (the default value for the default box, the
  // opening colour for the custom box).
  COLORREF ItemColour(int index) const;
  // The colour's name of a cell as its tooltip shows it ("" with a caller table).
  std::string CellTip(int index) const;
  // The name shown under the mouse (null while none is shown).
  const CToolTipUDAK* ShownTip() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  void Paint(CDC& dc);
  void PaintBox(CDC& dc, int index, const RECT& rect, const std::string& text);
  void PaintCell(CDC& dc, int index);
  void ChangeHot(int index);
  void ShowTip(int index, POINT client);
  void Accept();
  void Cancel();
  void Finish(UINT message, COLORREF colour);

  std::vector<ColourTableEntry> m_colours;
  ColourPopupLayout m_layout;
  int m_hotIndex = kColourNone;
  int m_chosenIndex = kColourNone;
  std::string m_defaultText;
  std::string m_customText;
  COLORREF m_openingColour;
  COLORREF m_currentColour;
  CWnd* m_owner;
  bool m_userTable = false;
  bool m_dialogOpen = false;
  bool m_done = false;
  std::unique_ptr<CToolTipUDAK> m_tip;  // built-in table only
};

}  // namespace uvo
