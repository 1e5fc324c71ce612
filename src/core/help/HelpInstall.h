#pragma once
// The program-wide help handler: which one answers the Help buttons, and
// how it is chosen. The main frame installs it when it starts and whenever
// the preferences are applied; the first help request on a machine installs
// the one of the stored "Help Option".

#include <functional>
#include <memory>
#include <string>

#include "core/help/HelpHandler.h"

namespace uvo {

// The help callback of the toolkit dialogs: passes a dialog's help key to
// huQtHelpHandler when one is installed.
class HuQDialogUvoCallback : public QDialogUvoCallback {
 public:
  void OnHelp(const std::string& helpKey) override;
};

}  // namespace uvo

// The handler of the native dialogs and property pages, and the handler of
// the toolkit dialogs. Both refer to the same handler after an installation;
// empty until the main frame installs one.
extern std::shared_ptr<uvo::HelpHandler> huDialogHelpHandler;
extern std::shared_ptr<uvo::HelpHandler> huQtHelpHandler;

// Profile values (section "Preferences") of the first help request.
inline constexpr const char* huHelpFirstTimeKey = "Help First Time";
inline constexpr const char* huHelpOptionKey = "Help Option";

// Makes the online handler (option not 0) or the help-folder handler
// (option 0) the handler of both references, releasing the one before, and
// registers a new HuQDialogUvoCallback as the toolkit dialogs' help callback.
void huInstallHelpHandler(int option);

// On the first help request of the machine ("Help First Time" missing or not
// 0): writes 0 to "Help First Time", reads "Help Option" (1 when missing),
// writes it back and installs its handler. Later calls change nothing.
void huHelpFirstTime();

// Registers the toolkit dialogs' help callback. The toolkit dialog base
// installs its own registrar; until then the callback is kept here.
using HuHelpCallbackRegistrar = std::function<void(std::shared_ptr<uvo::QDialogUvoCallback>)>;
HuHelpCallbackRegistrar huSetHelpCallbackRegistrar(HuHelpCallbackRegistrar registrar);
// The callback registered last while no registrar was installed.
std::shared_ptr<uvo::QDialogUvoCallback> huKeptHelpCallback();
