#include "core/diag/DbgConsole.h"

#include "core/diag/DbgTrace.h"
#include "core/diag/detail/DbgState.h"

#include <atomic>
#include <cstdio>
#include <iostream>

namespace uvo::dbg {

namespace {

Switch g_consoleMarker;
std::atomic<bool> g_consoleOpened{false};

}  // namespace

namespace detail {

void ResetConsole() {
  g_consoleMarker.Reset();
  g_consoleOpened.store(false);
}

}  // namespace detail

}  // namespace uvo::dbg

void DbgOpenConsole() {
  using namespace uvo::dbg;
  if (!g_consoleMarker.On(kDebugChannelMarker)) return;
  if (g_consoleOpened.exchange(true)) return;
  // There is no console window to open: the process's standard streams are
  // the console. Unbuffered, so that every trace line shows as it is written.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  std::ios::sync_with_stdio(true);
  std::cout << std::unitbuf;
  std::cerr << std::unitbuf;
  std::clog << std::unitbuf;
}
