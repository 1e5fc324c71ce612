#include "core/time/StartupInstallers.h"

#include "core/Services.h"
#include "core/detail/InstalledServices.h"

#include <utility>

namespace {

class FunctionInstaller final : public uvo::core::StartupInstaller {
 public:
  explicit FunctionInstaller(std::function<void()> function) : value(std::move(function)) {}
  void Install() override { value(); }
  std::function<void()> value;
};

std::function<void()> Exchange(uvo::core::StartupInstaller* uvo::core::Services::*member,
                               std::function<void()> installer) {
  const bool empty = !installer;
  return uvo::core::detail::ExchangeValue<FunctionInstaller>(member, std::move(installer), empty);
}

}  // namespace

GnStartupInstallers gnSetStartupInstallers(GnStartupInstallers installers) {
  GnStartupInstallers previous;
  previous.graphicsCallbacks = Exchange(&uvo::core::Services::graphicsCallbacksInstaller,
                                        std::move(installers.graphicsCallbacks));
  previous.windowCallbacks = Exchange(&uvo::core::Services::windowCallbacksInstaller,
                                      std::move(installers.windowCallbacks));
  return previous;
}

void gnStartGraphicsCallbacks() { uvo::core::CoreServices().graphicsCallbacksInstaller->Install(); }

void gnStartWindowCallbacks() { uvo::core::CoreServices().windowCallbacksInstaller->Install(); }
