#pragma once
// Scoped hold on the redraws of the main graphics window. All guards alive at
// one time share one pause state; the pause ends when the last guard goes, and
// one redraw follows when any was held back.

#include <memory>

namespace uvo {

class EGraphicsWindowRefreshPauser {
 public:
  class impl;

  // Joins the live pause state or starts a new one; does not pause by itself.
  EGraphicsWindowRefreshPauser();
  virtual ~EGraphicsWindowRefreshPauser();

  EGraphicsWindowRefreshPauser(const EGraphicsWindowRefreshPauser&) = delete;
  EGraphicsWindowRefreshPauser& operator=(const EGraphicsWindowRefreshPauser&) = delete;

  // Starts holding redraws back; no effect before the main graphics window exists.
  void Pause();

 private:
  std::shared_ptr<impl> m_impl;
};

}  // namespace uvo
