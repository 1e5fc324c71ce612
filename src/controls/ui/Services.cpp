#include "controls/ui/Services.h"

#include "core/shell/MainFrameHandle.h"
#include "platform/afx/CWinApp.h"  // WM_SETMESSAGESTRING
#include "platform/win/WinUser.h"

namespace uvo::controls {
namespace {

class NoStatusMessages final : public StatusMessageSink, public kyr::NeutralService {
 public:
  bool SendStatusMessage(const std::string&) override { return false; }
};

class NoGraphicsFlush final : public GraphicsFlush, public kyr::NeutralService {
 public:
  void FlushDrawing() override {}
};

class FrameStatusMessages final : public StatusMessageSink {
 public:
  bool SendStatusMessage(const std::string& text) override {
    HWND frame = wgMainFrameHandle();
    if (!frame || !::IsWindow(frame)) return false;
    ::SendMessage(frame, WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return true;
  }
};

}  // namespace

StatusMessageSink& NeutralStatusMessageSink() {
  static NoStatusMessages sink;
  return sink;
}

GraphicsFlush& NeutralGraphicsFlush() {
  static NoGraphicsFlush flush;
  return flush;
}

StatusMessageSink& MainFrameStatusMessages() {
  static FrameStatusMessages sink;
  return sink;
}

}  // namespace uvo::controls

bool guSendStatusMessage(const std::string& text) {
  return kyr::Services<uvo::controls::Services>().statusMessages->SendStatusMessage(text);
}
