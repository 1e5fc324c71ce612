#include "core/help/HelpInstall.h"

#include <utility>

#include "core/help/HelpHandlerChm.h"
#include "core/help/HelpHandlerDialogKnown.h"
#include "core/help/HelpSite.h"
#include "core/settings/SettingsValues.h"

std::shared_ptr<uvo::HelpHandler> huDialogHelpHandler;
std::shared_ptr<uvo::HelpHandler> huQtHelpHandler;

namespace {

HuHelpCallbackRegistrar& Registrar() {
  static HuHelpCallbackRegistrar registrar;
  return registrar;
}

std::shared_ptr<uvo::QDialogUvoCallback>& KeptCallback() {
  static std::shared_ptr<uvo::QDialogUvoCallback> callback;
  return callback;
}

}  // namespace

namespace uvo {

void HuQDialogUvoCallback::OnHelp(const std::string& helpKey) {
  // Held for the call: the handler may install another one while it runs.
  const std::shared_ptr<HelpHandler> handler = huQtHelpHandler;
  if (handler) handler->ShowHelpByName(helpKey);
}

}  // namespace uvo

HuHelpCallbackRegistrar huSetHelpCallbackRegistrar(HuHelpCallbackRegistrar registrar) {
  return std::exchange(Registrar(), std::move(registrar));
}

std::shared_ptr<uvo::QDialogUvoCallback> huKeptHelpCallback() { return KeptCallback(); }

void huInstallHelpHandler(int option) {
  std::shared_ptr<uvo::HelpHandler> handler;
  if (option != 0) {
    handler = std::make_shared<uvo::HelpHandlerDialogKnown>();
  } else {
    handler = std::make_shared<uvo::HelpHandlerChm>();
  }
  huDialogHelpHandler = handler;
  huQtHelpHandler = handler;

  auto callback = std::make_shared<uvo::HuQDialogUvoCallback>();
  if (const HuHelpCallbackRegistrar registrar = Registrar()) {
    KeptCallback().reset();
    registrar(std::move(callback));
  } else {
    KeptCallback() = std::move(callback);
  }
}

void huHelpFirstTime() {
  int firstTime = 1;
  stgIoInt(huPreferencesSection, huHelpFirstTimeKey, &firstTime, false, true);
  if (firstTime == 0) return;
  int zero = 0;
  stgIoInt(huPreferencesSection, huHelpFirstTimeKey, &zero, true, true);
  int option = 1;
  stgIoInt(huPreferencesSection, huHelpOptionKey, &option, false, true);
  stgIoInt(huPreferencesSection, huHelpOptionKey, &option, true, true);
  huInstallHelpHandler(option);
}
