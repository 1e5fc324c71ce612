#pragma once
// A small pop-up that shows a possibly long text next to the mouse pointer,
// wrapped into lines so that it stays inside the monitor: below the visible
// part of the cursor, above the point when there is no room below. Opened
// by controls whose text does not fit them; the caller removes it (hide,
// destroy, delete).

#include <functional>
#include <string>
#include <vector>

#include "platform/afx/CWnd.h"
#include "platform/gdi/CGdiObject.h"

namespace uvo {

class CToolTipUDAK : public CWnd {
 public:
  static constexpr int kUnlimitedWidth = 2147483647;

  CToolTipUDAK() = default;

  // A hidden pop-up owned by `owner`, lines at most `maxWidth` pixels wide.
  BOOL Create(CWnd* owner, int maxWidth = kUnlimitedWidth);
  // Shows the text (leading and trailing white space removed) near `point`,
  // in the owner's client coordinates, drawn with `font` (not owned; null:
  // the owner's font). False, showing nothing, when no text is left.
  bool ShowText(const std::string& text, CPoint point, CFont* font);

  const std::string& Text() const { return m_text; }
  const std::vector<std::string>& Lines() const { return m_lines; }
  int MaxWidth() const { return m_maxWidth; }

  // Splits a text into lines of at most `limit` pixels as measured by
  // `width`: at line feeds, else at the last space, else at the last
  // backslash; a line without either stays too wide. The character at a cut
  // is dropped.
  static std::vector<std::string> SplitLines(std::string text, int limit,
                                             const std::function<int(const std::string&)>& width);
  // Keeps a box (screen coordinates) inside the work area: moved left or
  // right to end one pixel inside, moved above the point (by its height
  // plus the cursor offset) when it reaches the bottom.
  static CRect KeepInWorkArea(CRect box, const RECT& workArea, int cursorOffset);

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  // Lays out the lines, sizes and places the window, shows it and paints.
  void LayoutAndPaint(HDC dc);
  CFont* DrawingFont() const;

  std::string m_text;
  int m_x = 0;
  int m_y = 0;
  CFont* m_font = nullptr;
  CWnd* m_owner = nullptr;
  int m_maxWidth = kUnlimitedWidth;
  std::vector<std::string> m_lines;
  int m_lineHeight = 0;
};

}  // namespace uvo
