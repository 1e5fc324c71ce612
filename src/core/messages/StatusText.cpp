#include "core/messages/StatusText.h"

#include <atomic>

#include "platform/win/WinUser.h"

namespace {

// Set on the user-interface thread at start-up, read by progress reporting
// on worker threads as well.
std::atomic<HWND> gStatusWindow{nullptr};

}  // namespace

void gnSetStatusWindow(HWND window) { gStatusWindow.store(window); }

HWND gnGetStatusWindow() { return gStatusWindow.load(); }

void gnSetStatusText(const std::string& text, int colour, int pane) {
  const HWND window = gStatusWindow.load();
  if (window == nullptr) return;
  const UINT message = pane == 1 ? gnStatusTextSecondPaneMessage : gnStatusTextMessage;
  SendMessage(window, message, static_cast<WPARAM>(colour), reinterpret_cast<LPARAM>(text.c_str()));
}

void gnClearStatusText() {
  const HWND window = gStatusWindow.load();
  if (window == nullptr) return;
  SendMessage(window, gnStatusTextMessage, 0, 0);
}
