#include "core/shell/MainFrameHandle.h"

#include <atomic>

namespace {

std::atomic<HWND>& Frame() {
  static std::atomic<HWND> frame{nullptr};
  return frame;
}

}  // namespace

HWND wgMainFrameHandle() { return Frame().load(); }

void wgSetMainFrameHandle(HWND frame) { Frame() = frame; }
