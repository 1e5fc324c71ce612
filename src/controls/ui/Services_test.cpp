#include "controls/ui/Services.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/shell/MainFrameHandle.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "platform/win/WinUser.h"

namespace {

// A stand-in main frame that records its status-line messages.
class RecordingFrame {
 public:
  RecordingFrame() {
    Current() = this;
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &Procedure;
      wc.lpszClassName = "KyrStatusFrameStandIn";
      return ::RegisterClass(&wc) != 0;
    }();
    (void)registered;
    hwnd = ::CreateWindowEx(0, "KyrStatusFrameStandIn", "", WS_OVERLAPPED, 0, 0, 100, 50, nullptr,
                            nullptr, nullptr, nullptr);
  }
  ~RecordingFrame() {
    ::DestroyWindow(hwnd);
    Current() = nullptr;
  }
  static LRESULT Procedure(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETMESSAGESTRING && Current()) {
      Current()->texts.push_back(std::to_string(wParam) + ":" +
                                 reinterpret_cast<const char*>(lParam));
      return 0;
    }
    return ::DefWindowProc(h, message, wParam, lParam);
  }
  static RecordingFrame*& Current() {
    static RecordingFrame* current = nullptr;
    return current;
  }

  HWND hwnd = nullptr;
  std::vector<std::string> texts;
};

TEST(ControlsServices, NeutralDefaultsDoNothing) {
  const auto& services = kyr::Services<uvo::controls::Services>();
  EXPECT_TRUE(kyr::IsNeutral(services.statusMessages));
  EXPECT_TRUE(kyr::IsNeutral(services.graphicsFlush));
  EXPECT_FALSE(services.statusMessages->SendStatusMessage("text"));
  services.graphicsFlush->FlushDrawing();
}

TEST(ControlsServices, MainFrameStatusMessagesReachThePublishedFrame) {
  kyr::afx::testing::EnsureWindowBackend();
  uvo::controls::StatusMessageSink& sink = uvo::controls::MainFrameStatusMessages();
  EXPECT_FALSE(kyr::IsNeutral(&sink));
  ASSERT_EQ(wgMainFrameHandle(), nullptr);
  EXPECT_FALSE(sink.SendStatusMessage("before the frame")) << "no frame yet";

  kyr::ScopedService<uvo::controls::Services, uvo::controls::StatusMessageSink> guard(
      &uvo::controls::Services::statusMessages, sink);
  RecordingFrame frame;
  wgSetMainFrameHandle(frame.hwnd);
  EXPECT_TRUE(guSendStatusMessage("Click to get help."));
  EXPECT_TRUE(guSendStatusMessage(""));
  wgSetMainFrameHandle(nullptr);
  EXPECT_FALSE(guSendStatusMessage("after the frame"));
  EXPECT_EQ(frame.texts, (std::vector<std::string>{"0:Click to get help.", "0:"}));
}

}  // namespace
