#include "platform/afx/CWinApp.h"
#include "platform/afx/detail/TestSupport.h"
#include "testing/ScratchConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string FileText(const std::string& dir) {
  std::ifstream in(dir + "/kyr.ini");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Profile, ValuesRoundTripThroughTheIniStore) {
  kyr::testing::ScratchConfig config;
  CWinApp app("KYR 0.1 (64-bit)");
  app.SetRegistryKey("UDAK\\KYR");
  EXPECT_EQ(app.GetProfileInt("DlgPos", "xPos130", 7), 7u) << "default when missing";
  ASSERT_TRUE(app.WriteProfileInt("DlgPos", "xPos130", -12));
  ASSERT_TRUE(app.WriteProfileString("MainFrame", "startdir",
                                     "/data/25\xB0"
                                     "C/"));
  BYTE state[] = {1, 2, 0, 255};
  ASSERT_TRUE(app.WriteProfileBinary("MainFrame", "ToolbarState", state, sizeof state));

  EXPECT_EQ(static_cast<int>(app.GetProfileInt("DlgPos", "XPOS130", 0)), -12);
  EXPECT_EQ(app.GetProfileString("MainFrame", "startdir"), CString("/data/25\xB0"
                                                                   "C/"));
  EXPECT_EQ(app.GetProfileString("MainFrame", "missing", "fallback"), CString("fallback"));
  LPBYTE data = nullptr;
  UINT bytes = 0;
  ASSERT_TRUE(app.GetProfileBinary("MainFrame", "ToolbarState", &data, &bytes));
  ASSERT_EQ(bytes, 4u);
  EXPECT_EQ(data[3], 255);
  delete[] data;

  const std::string file = FileText(config.Dir());
  EXPECT_NE(file.find("[HKEY_CURRENT_USER\\Software\\UDAK\\KYR\\KYR 0.1 (64-bit)\\DlgPos]"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("\"xPos130\"=dword:fffffff4"), std::string::npos) << file;

  // Another application object of the same name reads what this one wrote.
  {
    CWinApp second("KYR 0.1 (64-bit)");
    second.SetRegistryKey("UDAK\\KYR");
    EXPECT_EQ(static_cast<int>(second.GetProfileInt("DlgPos", "xPos130", 0)), -12);
  }
  ASSERT_TRUE(app.WriteProfileString("MainFrame", "startdir", nullptr));
  EXPECT_EQ(app.GetProfileString("MainFrame", "startdir", "gone"), CString("gone"));
  ASSERT_TRUE(app.WriteProfileString("MainFrame", nullptr, nullptr));
  LPBYTE none = nullptr;
  EXPECT_FALSE(app.GetProfileBinary("MainFrame", "ToolbarState", &none, &bytes));
}

TEST(Profile, AHandWrittenNumberTextCountsAsANumber) {
  kyr::testing::ScratchConfig config;
  CWinApp app("Plain");
  ASSERT_TRUE(app.WriteProfileString("Graphics", "Multisampling Level", " 4"));
  EXPECT_EQ(app.GetProfileInt("Graphics", "Multisampling Level", 0), 4u);
  ASSERT_TRUE(app.WriteProfileString("Graphics", "Word", "four"));
  EXPECT_EQ(app.GetProfileInt("Graphics", "Word", 9), 9u);
  EXPECT_NE(FileText(config.Dir()).find("[Plain\\Graphics]"), std::string::npos)
      << "without a registry key the section lies under the profile name";
}

// Thread messages reach the application's map; the loop ends with WM_QUIT
// and answers its code.
class LoopApp : public CWinApp {
 public:
  LoopApp() : CWinApp("Loop") {}
  int idleCalls = 0;
  std::vector<WPARAM> received;

  BOOL OnIdle(LONG count) override {
    ++idleCalls;
    if (count == 0 && idleCalls == 1) {
      PostThreadMessage(GetCurrentThreadId(), WM_USER + 100, 1, 0);
      PostThreadMessage(GetCurrentThreadId(), WM_USER + 100, 0x10000, 0);
    }
    return CWinApp::OnIdle(count);
  }

 protected:
  void OnMenuStatus(WPARAM w, LPARAM) {
    received.push_back(w);
    if (received.size() == 2) PostQuitMessage(5);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LoopApp, CWinApp)
  ON_THREAD_MESSAGE(WM_USER + 100, OnMenuStatus)
END_MESSAGE_MAP()

TEST(AppLoop, ThreadMessagesReachTheMapAndQuitEndsRun) {
  kyr::afx::detail::EnsureBackend();
  LoopApp app;
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(app.Run(), 5);
  EXPECT_EQ(app.received, (std::vector<WPARAM>{1, 0x10000}));
  EXPECT_GE(app.idleCalls, 1);
}

}  // namespace
