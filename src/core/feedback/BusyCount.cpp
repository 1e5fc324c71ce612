#include "core/feedback/BusyCount.h"

#include "platform/win/WinUser.h"

int fbBusyCount = 0;

bool fbSwallowInputWhileBusy(UINT message) {
  if (fbBusyCount <= 0) return false;
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

bool fbSwallowInputWhileBusy(const MSG* message) {
  return message && fbSwallowInputWhileBusy(message->message);
}
