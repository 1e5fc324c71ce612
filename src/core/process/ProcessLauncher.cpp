#include "core/process/ProcessLauncher.h"

#include "core/Services.h"
#include "core/detail/InstalledServices.h"

#include <utility>

namespace {

class FunctionStarter final : public uvo::core::ProcessStarter {
 public:
  explicit FunctionStarter(GnLauncher launcher) : value(std::move(launcher)) {}
  long Start(const GnLaunchRequest& request) override { return value(request); }
  GnLauncher value;
};

}  // namespace

long gnLaunchRequest(const GnLaunchRequest& request) {
  return uvo::core::CoreServices().processStarter->Start(request);
}

GnLauncher gnSetLauncher(GnLauncher launcher) {
  const bool empty = !launcher;
  return uvo::core::detail::ExchangeValue<FunctionStarter>(&uvo::core::Services::processStarter,
                                                           std::move(launcher), empty);
}
