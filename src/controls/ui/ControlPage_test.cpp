#include "controls/ui/ControlPage.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ui/TestControlsIds.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/ScratchConfig.h"

using kyr::afx::ModalContext;
using kyr::afx::ModalDriver;

namespace control_page_test {

// A page that may want the Enter key and records the keys its own window
// receives.
class KeyPage : public uvo::CControlPageUDAK {
 public:
  explicit KeyPage(bool enterToPage) : CControlPageUDAK(IDD_SHEET_CONTROL_PAGE, nullptr) {
    m_enterToPage = enterToPage;
  }
  std::vector<std::pair<WPARAM, LPARAM>> keys;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN) keys.emplace_back(wParam, lParam);
    return CControlPageUDAK::WindowProc(message, wParam, lParam);
  }
};

class ControlPageBase : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureWindowBackend();
    app.SetRegistryKey("UDAK\\KYR");
  }
  void TearDown() override {
    EXPECT_TRUE(driver.Finish().empty());
    EXPECT_EQ(ModalDriver::OpenWindowCount(), 0) << "no window is left open";
  }

  kyr::testing::ScratchConfig config;
  CWinApp app{"KYR control page test"};
  ModalDriver::Scope driver;
};

TEST_F(ControlPageBase, EveryFormKeepsNoPosition) {
  uvo::CControlPageUDAK plain;
  uvo::CControlPageUDAK byId(IDD_SHEET_CONTROL_PAGE, nullptr);
  uvo::CControlPageUDAK byName("IDD_SHEET_NAMED", nullptr);
  for (const uvo::CControlPageUDAK* page : {&plain, &byId, &byName}) {
    EXPECT_EQ(page->GetPositionMode(), 0);
    EXPECT_FALSE(page->EnterToPage());
  }
}

TEST_F(ControlPageBase, OpeningAndClosingLeavesNoProfileEntries) {
  KeyPage page(false);
  driver.Push([&](ModalContext& box) {
    page.SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    box.PressButton(IDOK);
  });
  EXPECT_EQ(page.DoModal(), IDOK);
  const std::string key = std::to_string(IDD_SHEET_CONTROL_PAGE);
  for (const char* entry : {"xPos", "yPos", "xSize", "ySize"}) {
    EXPECT_EQ(app.GetProfileInt("DlgPos", (entry + key).c_str(), -99999), -99999) << entry;
  }
}

TEST_F(ControlPageBase, EnterReachesThePageOnlyWhenItAsks) {
  const struct {
    bool enterToPage;
    int result;  // without the flag Enter presses the default button
  } cases[] = {{true, IDCANCEL}, {false, IDOK}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enterToPage);
    KeyPage page(c.enterToPage);
    BOOL handled = FALSE;
    std::vector<std::pair<WPARAM, LPARAM>> keys;
    driver.Push([&](ModalContext& box) {
      CWnd* edit = page.GetDlgItem(IDC_SHEET_VALUE);
      edit->SetFocus();
      MSG msg{};
      msg.hwnd = edit->GetSafeHwnd();
      msg.message = WM_KEYDOWN;
      msg.wParam = VK_RETURN;
      msg.lParam = 0x1C0001;
      page.keys.clear();
      handled = page.PreTranslateMessage(&msg);
      keys = page.keys;
      if (box.IsOpen()) box.PressButton(IDCANCEL);
    });
    EXPECT_EQ(page.DoModal(), c.result);
    EXPECT_TRUE(handled);
    if (c.enterToPage) {
      const std::vector<std::pair<WPARAM, LPARAM>> expected{{VK_RETURN, 0x1C0001}};
      EXPECT_EQ(keys, expected) << "the page's own window gets the key";
    } else {
      EXPECT_TRUE(keys.empty()) << "left to the dialog's translation";
    }
  }
}

}  // namespace control_page_test
