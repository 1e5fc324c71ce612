#pragma once
// Shared pieces of the control tests: a modeless test dialog that records
// the notifications its controls send, a fixture that checks no window is
// left open, and a comma-decimal locale for the number tests.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "controls/ui/BasicControls.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/ScratchConfig.h"

namespace kyr::controls::testing {

// Handles the toolkit's events and the waiting messages (timers included)
// for `ms` milliseconds.
inline void PumpFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    MSG probe;
    while (::PeekMessage(&probe, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD)) {
      if (probe.message == WM_QUIT) return;
      AfxPumpMessage();
    }
  } while (clock.elapsed() < ms);
}

// A notification a control sent its dialog.
struct Notice {
  UINT message;
  int id;
  int code;
  HWND from;
  bool operator==(const Notice&) const = default;
};

// A dialog made from a test template that keeps every control notification
// that reaches its own handlers (after the control's reflection had its
// look) and every WM_UDAK_REFLECTCLICK it receives.
class RecordingDialog : public CDialog {
 public:
  explicit RecordingDialog(UINT templateId) : CDialog(templateId) {}
  std::vector<Notice> notices;

  // The notices with `code` from control `id`.
  int Count(int id, int code) const {
    int n = 0;
    for (const Notice& notice : notices) {
      if (notice.message == WM_COMMAND && notice.id == id && notice.code == code) ++n;
    }
    return n;
  }

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    const MSG* current = AfxGetCurrentMessage();
    if (pExtra == nullptr && pHandlerInfo == nullptr && nCode >= 0 && nCode <= 0xFFFF &&
        current != nullptr && current->message == WM_COMMAND && current->lParam != 0) {
      notices.push_back(
          {WM_COMMAND, static_cast<int>(nID), nCode, reinterpret_cast<HWND>(current->lParam)});
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_UDAK_REFLECTCLICK) {
      notices.push_back({message, static_cast<int>(wParam), 0, reinterpret_cast<HWND>(lParam)});
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
  // The test decides when the dialog closes.
  void OnOK() override {}
  void OnCancel() override {}
};

// Window tests: the toolkit backend, a scratch configuration, a modal
// driver scope; a test leaves no window open and no script unused.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { kyr::afx::testing::EnsureWindowBackend(); }
  void TearDown() override {
    EXPECT_TRUE(driver.Finish().empty());
    EXPECT_EQ(kyr::afx::ModalDriver::OpenWindowCount(), 0) << "no window is left open";
  }

  // A modeless dialog of the template, shown; destroyed by the caller.
  static bool Open(RecordingDialog& dialog, UINT templateId) {
    if (!dialog.Create(templateId)) return false;
    dialog.ShowWindow(SW_SHOW);
    return true;
  }

  kyr::testing::ScratchConfig config;
  CWinApp app{"KYR controls test"};
  kyr::afx::ModalDriver::Scope driver;
};

// A locale whose decimal separator is a comma, installed for the test's
// lifetime: an installed one, else one generated into a scratch folder.
class CommaLocale {
 public:
  CommaLocale() {
    for (const char* candidate : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
      if (std::setlocale(LC_ALL, candidate)) {
        name_ = candidate;
        break;
      }
    }
    if (!name_) Generate();
    if (!name_) {
      std::setlocale(LC_ALL, "C");
      return;
    }
    std::setlocale(LC_ALL, name_->c_str());
    std::locale::global(std::locale(name_->c_str()));
  }
  ~CommaLocale() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    if (!scratch_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(scratch_, ignored);
      unsetenv("LOCPATH");
    }
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool Active() const { return name_.has_value(); }

 private:
  void Generate() {
    std::string pattern =
        (std::filesystem::path(::testing::TempDir()) / "kyr-controls-locale-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    scratch_ = pattern;
    std::vector<std::string> args = {"localedef", "-i",    "de_DE",
                                     "-f",        "UTF-8", scratch_ + "/de_DE.UTF-8"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, argv.data(), environ) != 0) return;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return;
    setenv("LOCPATH", scratch_.c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) name_ = "de_DE.UTF-8";
  }

  std::optional<std::string> name_;
  std::string scratch_;
};

}  // namespace kyr::controls::testing
