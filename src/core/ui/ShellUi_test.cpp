#include "core/ui/ShellUi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files/TempFolder.h"
#include "core/files/TempFolderState.h"
#include "core/shell/MainFrameHandle.h"
#include "core/shell/WindowUtilities.h"
#include "core/ui/detail/MessagesTestFixture.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/win/WinUser.h"
#include "testing/RecordingWindow.h"
#include "testing/TestScratch.h"

namespace {

namespace fs = std::filesystem;
using kyr::afx::kFileNameBoxId;
using kyr::afx::kMessageTextId;
using kyr::afx::ModalContext;

class ShellUiTest : public uvo::testing::MessagesUiTest {
 protected:
  void SetUp() override {
    MessagesUiTest::SetUp();
    savedCurrent_ = fs::current_path();
    uvo::detail::ResetTempFolderState();
    savedBox_ = wgSetMessageBox(nullptr);
    savedPrompts_ = gnSetTempFolderPrompts(GnTempFolderPrompts{});
    wgInstallShellUi();
  }
  void TearDown() override {
    wgSetMessageBox(savedBox_);
    gnSetTempFolderPrompts(savedPrompts_);
    wgSetMainFrameHandle(nullptr);
    uvo::detail::ResetTempFolderState();
    fs::current_path(savedCurrent_);
    MessagesUiTest::TearDown();
  }

  fs::path savedCurrent_;
  WgMessageBox savedBox_;
  GnTempFolderPrompts savedPrompts_;
};

TEST_F(ShellUiTest, ApplicationErrorIsAWarningBoxCaptionedByTheFrameTitle) {
  uvo::testing::RecordingWindow frame("KYR - harbour.kyr");
  wgSetMainFrameHandle(frame.Handle());
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.Kind(), "messagebox");
    EXPECT_EQ(box.Caption(), "KYR ");
    EXPECT_EQ(box.GetText(kMessageTextId), "The printer is not ready.");
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  EXPECT_EQ(wgApplicationError("The printer is not ready."), IDOK);
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"KYR : The printer is not ready.", "Answer: 1"}));
}

TEST_F(ShellUiTest, UnwritableTempFolderAsksForAnotherOne) {
  const std::string missing = scratch_ / "missing/";
  const std::string chosen = scratch_ / "chosen/";
  fs::create_directories(chosen);
  uvo::testing::EnvGuard temp("TEMP", missing.c_str());
  driver_.Push([&](ModalContext& box) {
    EXPECT_EQ(box.Kind(), "messagebox");
    EXPECT_EQ(box.Caption(), "Error");
    EXPECT_EQ(box.GetText(kMessageTextId),
              "You do not have write permissions in " + missing +
                  ".  Please select the path of a directory on your computer that has read/write "
                  "permissions.");
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  driver_.Push([&](ModalContext& box) {
    EXPECT_EQ(box.Kind(), "folderdialog");
    EXPECT_TRUE(box.SetText(kFileNameBoxId, chosen));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  std::string base;
  EXPECT_TRUE(gnGetBaseTempFolder(base));
  EXPECT_EQ(base, chosen);
  EXPECT_EQ(fs::current_path().string() + "/", chosen);  // the browser made it current
}

}  // namespace
