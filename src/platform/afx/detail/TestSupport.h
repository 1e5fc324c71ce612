#pragma once
// Helper of the window tests: a pump that works off everything waiting.

#include "platform/afx/CWinApp.h"
#include "platform/afx/detail/Backend.h"

#include <QCoreApplication>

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

}  // namespace kyr::afx::testing
