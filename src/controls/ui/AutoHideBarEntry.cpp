#include "controls/ui/AutoHideBarEntry.h"

namespace uvo {

int AutoHideBarEntry::ImageToDraw(int imageCount) const {
  if (!ShowsImage() || image < 0 || image >= imageCount) return -1;
  return image;
}

}  // namespace uvo
