#pragma once
// The auto-hide bar's record of one pane hidden into it: the pane's control
// bar, the pop-up frame that holds the pane's content meanwhile, the tab's
// title, image and place. The order of the bar's entries is the order of its
// tabs. The entry frees neither the control bar nor the frame.

#include <string>

#include "platform/win/WinDef.h"  // RECT

class CControlBar;

namespace uvo {

class CDrawFrameUDAK;

class AutoHideBarEntry {
 public:
  // Style bits.
  static constexpr int kTitledIcon = 1;    // image and title
  static constexpr int kGrouped = 2;       // image only
  static constexpr int kGroupedTitle = 4;  // image and title, in a group
  static constexpr int kSeparator = 8;     // no tab and no frame

  explicit AutoHideBarEntry(CDrawFrameUDAK* frame) : frame(frame) {}

  // Whether the entry paints a tab, its image and its title.
  bool HasTab() const { return (style & kSeparator) == 0; }
  bool ShowsImage() const {
    return HasTab() && (style & (kTitledIcon | kGrouped | kGroupedTitle)) != 0;
  }
  bool ShowsTitle() const { return HasTab() && (style & (kTitledIcon | kGroupedTitle)) != 0; }
  // The image index to draw from a list of `imageCount` images, -1 for none.
  int ImageToDraw(int imageCount) const;

  CControlBar* controlBar = nullptr;  // not owned
  CDrawFrameUDAK* frame = nullptr;    // not owned; null when it could not be made
  std::string title;
  RECT paneRect{0, 0, 0, 0};
  RECT tabRect{0, 0, 0, 0};
  int image = -1;  // set by the bar
  int style = 0;   // set by the bar
};

}  // namespace uvo
