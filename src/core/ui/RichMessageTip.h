#pragma once
// Tips that explain a refused input next to the control: a balloon-like tip
// with an icon, a bold title and the message at a point of the screen. One
// holder per dialog; the tip window is made on first use and reused.

#include <memory>
#include <string>

#include "platform/win/WinDef.h"  // HWND, POINT

namespace uvo {

class CPPToolTip;

class RichMessageTip {
 public:
  // `window`: the dialog that owns the tips (not owned).
  explicit RichMessageTip(HWND window);
  ~RichMessageTip();
  RichMessageTip(const RichMessageTip&) = delete;
  RichMessageTip& operator=(const RichMessageTip&) = delete;

  // Makes and configures the tip window when there is none.
  void EnsureTip();
  // The tip window, null before the first EnsureTip.
  CPPToolTip* Tip() const;

 private:
  class impl;
  std::unique_ptr<impl> m_impl;
};

}  // namespace uvo

// The tip text: "<b><big>" title "</big></b><br><br>" when there is a title,
// then "<body>" message "</body>". Title and message are taken as they are,
// markup included.
std::string gnRichMessageText(const std::string& title, const std::string& message);

// Shows the tip at the screen point with the icon of the type: 0 error,
// 1 question, 2 warning, 3 information, any other the application's icon.
// A later call moves and replaces the tip. Returns 0.
int gnShowRichMessage(uvo::RichMessageTip& tip, POINT point, const std::string& title,
                      const std::string& message, int type);
