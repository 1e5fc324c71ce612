#include "controls/SystemUtilities.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/files/TempFolder.h"
#include "core/messages/StatusText.h"
#include "platform/win/WinUser.h"
#include "testing/ScratchConfig.h"

namespace {

namespace fs = std::filesystem;

TEST(OsVersionCode, PlatformAndVersionTable) {
  constexpr int win32s = 0, nine = 1, nt = 2;
  const struct {
    int platform, major, minor, code;
  } cases[] = {
      {win32s, 3, 10, 0}, {nt, 3, 51, 1},   {nt, 4, 0, 3},    {nt, 5, 0, 6},   {nt, 5, 1, 7},
      {nt, 5, 2, 8},      {nt, 6, 1, 8},    {nt, 10, 0, 8},   {nine, 4, 0, 2}, {nine, 3, 95, 2},
      {nine, 4, 10, 4},   {nine, 4, 89, 4}, {nine, 4, 90, 5}, {nine, 5, 0, 5}, {7, 1, 0, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gnOsVersionCodeOf(c.platform, c.major, c.minor), c.code)
        << c.platform << " " << c.major << "." << c.minor;
  }
  EXPECT_EQ(gnOsVersionCode(), 8) << "a current system is a later NT";
}

class ScratchFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kyr-utilities-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir;
};

TEST_F(ScratchFiles, MoveFileKeepsOrReplacesTheTarget) {
  const fs::path from = dir / "run.out";
  const fs::path to = dir / "old.out";
  Write(from, "new");
  Write(to, "old");
  EXPECT_FALSE(gnMoveFile(from.c_str(), to.c_str(), true));
  EXPECT_EQ(Read(to), "old");
  EXPECT_TRUE(fs::exists(from)) << "nothing moved";

  EXPECT_TRUE(gnMoveFileReplacing(from.string(), to.string(), false));
  EXPECT_EQ(Read(to), "new");
  EXPECT_FALSE(fs::exists(from));

  const fs::path fresh = dir / "fresh.out";
  EXPECT_TRUE(gnMoveFile(to.c_str(), fresh.c_str(), true)) << "no target: moved";
  EXPECT_EQ(Read(fresh), "new");
  EXPECT_FALSE(gnMoveFile((dir / "missing").c_str(), (dir / "x").c_str(), false));
  EXPECT_FALSE(gnMoveFile(nullptr, fresh.c_str(), false));
}

TEST_F(ScratchFiles, SysInfoFileNameIsInTheTemporaryFolder) {
  kyr::testing::ScratchConfig config;
  const char* oldTemp = std::getenv("TEMP");
  const std::string saved = oldTemp ? oldTemp : "";
  setenv("TEMP", dir.c_str(), 1);
  const std::string folder = gnGetTempFolder();
  const std::string name = gnSysInfoFileName(3);
  if (oldTemp) {
    setenv("TEMP", saved.c_str(), 1);
  } else {
    unsetenv("TEMP");
  }
  EXPECT_EQ(name, folder + "sysinfo_" + std::to_string(getpid()) + "_3.txt");
}

TEST(RegistryString, WriteThenReadAndMissingValues) {
  kyr::testing::ScratchConfig config;
  const char* key = "Software\\KYR\\Utilities";
  char text[256] = "C:/Programs/editor.exe";
  EXPECT_TRUE(gnRegistryString(HKEY_CURRENT_USER, key, "Editor", text, false));
  char back[256] = "untouched";
  EXPECT_TRUE(gnRegistryString(HKEY_CURRENT_USER, key, "Editor", back, true));
  EXPECT_STREQ(back, "C:/Programs/editor.exe");

  char missing[256] = "untouched";
  EXPECT_FALSE(gnRegistryString(HKEY_CURRENT_USER, key, "Nothing", missing, true));
  EXPECT_FALSE(gnRegistryString(HKEY_CURRENT_USER, "Software\\KYR\\None", "Editor", missing, true));
  EXPECT_STREQ(missing, "untouched");

  // A value longer than the buffer's 256 bytes is cut, and still ends.
  std::string longText(400, 'x');
  EXPECT_TRUE(gnRegistryString(HKEY_CURRENT_USER, key, "Long", longText.data(), false));
  char cut[300];
  std::memset(cut, '#', sizeof cut);
  EXPECT_TRUE(gnRegistryString(HKEY_CURRENT_USER, key, "Long", cut, true));
  EXPECT_EQ(std::strlen(cut), 255u);
}

}  // namespace

namespace {

struct StatusMessage {
  UINT message;
  WPARAM style;
  std::string text;  // "(null)" for no text
  bool operator==(const StatusMessage&) const = default;
};

std::vector<StatusMessage>& StatusInbox() {
  static std::vector<StatusMessage> inbox;
  return inbox;
}

LRESULT StatusWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == gnStatusTextMessage || message == gnStatusTextSecondPaneMessage) {
    const char* text = reinterpret_cast<const char*>(lParam);
    StatusInbox().push_back({message, wParam, text ? text : "(null)"});
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(StatusBarText, PanesZeroAndOneOnly) {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &StatusWindowProc;
    wc.lpszClassName = "KyrUtilitiesStatusTest";
    return RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  HWND window = CreateWindowEx(0, "KyrUtilitiesStatusTest", "frame", WS_OVERLAPPED, 0, 0, 100, 100,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  StatusInbox().clear();
  gnSetStatusBarText("before any window", 1, 0);
  EXPECT_TRUE(StatusInbox().empty()) << "no status window: nothing is sent";

  gnSetStatusWindow(window);
  gnSetStatusBarText("Error in mesh", 1, 0);
  gnSetStatusBarText("x: 12.5", 2, 1);
  gnSetStatusBarText("ignored", 2, 2);
  gnSetStatusBarText("ignored", 2, -1);
  gnSetStatusBarText(nullptr, 0, 1);
  gnClearStatusBarText();
  gnSetStatusWindow(nullptr);
  DestroyWindow(window);

  const std::vector<StatusMessage> expected = {
      {gnStatusTextMessage, 1, "Error in mesh"},
      {gnStatusTextSecondPaneMessage, 2, "x: 12.5"},
      {gnStatusTextSecondPaneMessage, 0, "(null)"},
      {gnStatusTextMessage, 0, "(null)"},
  };
  EXPECT_EQ(StatusInbox(), expected);
  EXPECT_EQ(gnStatusTextMessage, 1324u);
  EXPECT_EQ(gnStatusTextSecondPaneMessage, 1336u);
}

}  // namespace
