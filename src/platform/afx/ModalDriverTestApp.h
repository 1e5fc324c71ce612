#pragma once
// Test helper: the application object the dialog tests need, made once
// (offscreen unless a platform is set) when no test main made one.

#include <QApplication>
#include <QByteArray>

namespace kyr::afx::testing {

inline void EnsureApplication() {
  if (QApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "kyr_platform_afx_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the process
}

// Installs the window backend (event filter, standard window classes) once,
// for tests that send messages before any window of theirs exists. Needs the
// application object.
void EnsureWindowBackend();

}  // namespace kyr::afx::testing
