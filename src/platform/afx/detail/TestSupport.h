#pragma once
// Helpers of the window tests: a pump that works off everything waiting,
// and a scratch settings folder.

#include "platform/afx/CWinApp.h"
#include "platform/afx/detail/Backend.h"

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kyr::afx::testing {

// Handles the toolkit's events and then every waiting message, through the
// thread's PreTranslateMessage chain, until nothing is left.
inline void PumpAll() {
  kyr::afx::detail::EnsureBackend();
  for (int round = 0; round < 50; ++round) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    MSG probe;
    if (!PeekMessage(&probe, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD)) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      if (!PeekMessage(&probe, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD)) break;
    }
    while (PeekMessage(&probe, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD)) {
      if (probe.message == WM_QUIT) return;
      AfxPumpMessage();
    }
  }
  AfxFlushDestroyedWindows();
}

// Points the settings store at a fresh folder for the life of the object.
class ScratchConfig {
 public:
  ScratchConfig() {
    if (const char* old = std::getenv("KYR_CONFIG_DIR")) {
      saved_ = old;
      hadOld_ = true;
    }
    char pattern[] = "/tmp/kyr-afx-XXXXXX";
    dir_ = mkdtemp(pattern) ? pattern : "";
    setenv("KYR_CONFIG_DIR", dir_.c_str(), 1);
  }
  ~ScratchConfig() {
    if (hadOld_) {
      setenv("KYR_CONFIG_DIR", saved_.c_str(), 1);
    } else {
      unsetenv("KYR_CONFIG_DIR");
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
  std::string saved_;
  bool hadOld_ = false;
};

}  // namespace kyr::afx::testing
