#include "core/time/StartupInstallers.h"

#include <utility>

namespace {

GnStartupInstallers& Installers() {
  static GnStartupInstallers installers;
  return installers;
}

}  // namespace

GnStartupInstallers gnSetStartupInstallers(GnStartupInstallers installers) {
  return std::exchange(Installers(), std::move(installers));
}

void gnStartGraphicsCallbacks() {
  if (Installers().graphicsCallbacks) Installers().graphicsCallbacks();
}

void gnStartWindowCallbacks() {
  if (Installers().windowCallbacks) Installers().windowCallbacks();
}
