#pragma once
// The main window's status bar with a text colour per pane (errors in red,
// ordinary messages in black), its own 3-D pane borders and size grip, all
// painted in one pass through a memory bitmap so that it does not flicker.

#include <string>
#include <vector>

#include "platform/afx/CControlBar.h"

class CDC;
class CFont;

namespace uvo {

class CColorStatusBar : public CStatusBar {
 public:
  // Spaces that PadText appends: a shorter message fully covers a longer one.
  static constexpr int kPadding = 403;

  CColorStatusBar() = default;

  // Grows the colour table to index + 1 entries when needed (new entries
  // black) and stores the colour of the pane.
  void SetPaneTextColor(int index, COLORREF color);
  // The pane's colour: black for a pane without an entry.
  COLORREF GetPaneTextColor(int index) const;
  std::size_t ColorCount() const { return m_colors.size(); }

  static std::string PadText(const std::string& text);

  // Draws one pane's text inside its rectangle shrunk by 1: grey for a
  // disabled pane, else the pane's colour, on the button face.
  void DrawPane(int index, CDC* dc, CFont* font);
  // Paints the whole bar (background, pane borders, texts and, unless the
  // frame is maximised, the size grip) into `dc`, which covers the bar's
  // client area.
  void PaintBar(CDC* dc, bool frameMaximised);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();

  std::vector<COLORREF> m_colors;
};

}  // namespace uvo
