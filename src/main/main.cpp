// The kyr executable. Until the application shell is in place it runs the
// start-up steps of the core services that exist, opens the main window and
// waits for the user to close it.

#include "core/diag/UvLog.h"
#include "core/general/AppCallbacks.h"
#include "core/general/ProductVersion.h"
#include "core/general/TempFolder.h"
#include "core/help/HelpInstall.h"
#include "core/process/LaunchProcess.h"
#include "core/time/Callback.h"
#include "core/time/TimeSettingsStartup.h"
#include "core/ui/MessagesUi.h"
#include "core/ui/ShellUi.h"
#include "controls/ui/time/DlgGlobalTimeSettings.h"
#include "mesh2d/base/MeshEditing.h"
#include "meshing/feature/PavingDefaults.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

// The core services' start-up, in the order the main frame runs it.
void StartCoreServices() {
  gnSetLogFileLocation();
  try {
    // Asked once here so that a base folder that cannot be written is
    // reported at start-up, not in the middle of the first log record.
    gnGetTempFolder();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kyr: %s\n", e.what());
  }
  gnRemoveStaleTempFolders();
  gnInstallProcessLauncher();
  gnInstallMessageCallbacks();
  gnInstallKYRCallback();
  gtInitTimeSettings();
  // Paving works on the active map coverage.
  myiInstallPavingDefaults();
  // The element options (merge angle, relaxation) move with the settings.
  uvo::mesh2d::InstallElementOptionsIo();
}

// What needs the toolkit application.
void StartUserInterfaceServices() {
  gnInstallMessageBoxUi();
  wgInstallShellUi();
  huInstallHelpHandler(0);
  gtInstallTimeSettingsDialog();
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      const uvo::ProductVersion version(uvo::ProductVersion::kProductNumber);
      std::printf("KYR %s\n", version.ToString(true).c_str());
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("KYR");
  StartCoreServices();
  StartUserInterfaceServices();

  QMainWindow window;
  window.setWindowTitle("KYR");
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
