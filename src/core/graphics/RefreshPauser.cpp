#include "core/graphics/RefreshPauser.h"

#include "core/graphics/GraphicsWindowBase.h"
#include "core/graphics/detail/RedrawState.h"

namespace uvo {

// The pause state shared by the guards alive at one time. Its destruction is
// the end of the pause.
class EGraphicsWindowRefreshPauser::impl {
 public:
  impl() = default;
  impl(const impl&) = delete;
  impl& operator=(const impl&) = delete;
  virtual ~impl();

  // A redraw was held back during the pause: one follows its end.
  bool redrawPending = false;
};

}  // namespace uvo

namespace {

// Finds the live pause state without keeping it alive.
std::weak_ptr<uvo::EGraphicsWindowRefreshPauser::impl> guCurrentRefreshPause;

// A request that reached the paused window while no pause state lived.
bool g_heldWithoutPause = false;

}  // namespace

namespace uvo {

EGraphicsWindowRefreshPauser::impl::~impl() {
  GraphicsWindowBase* window = guMainGraphicsWindow();
  if (!window) return;
  window->SetRefreshPaused(false);
  if (!redrawPending) return;
  if (HWND hwnd = window->GetWindowHandle()) PostMessage(hwnd, WM_GRAPHICS_REDRAW, 0, 0);
}

EGraphicsWindowRefreshPauser::EGraphicsWindowRefreshPauser()
    : m_impl(guCurrentRefreshPause.lock()) {
  if (!m_impl) {
    m_impl = std::make_shared<impl>();
    guCurrentRefreshPause = m_impl;
  }
}

EGraphicsWindowRefreshPauser::~EGraphicsWindowRefreshPauser() = default;

void EGraphicsWindowRefreshPauser::Pause() {
  GraphicsWindowBase* window = guMainGraphicsWindow();
  if (!window) return;
  window->SetRefreshPaused(true);
  if (graphics::detail::RemoveQueuedRedraws(window->GetWindowHandle()) > 0)
    m_impl->redrawPending = true;
}

}  // namespace uvo

namespace uvo::graphics::detail {

void NoteHeldRedraw() {
  if (auto state = guCurrentRefreshPause.lock()) {
    state->redrawPending = true;
  } else {
    g_heldWithoutPause = true;
  }
}

bool TakeHeldRedraw() {
  const bool held = g_heldWithoutPause;
  g_heldWithoutPause = false;
  return held;
}

}  // namespace uvo::graphics::detail
