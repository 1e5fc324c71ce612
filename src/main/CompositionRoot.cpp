#include "main/CompositionRoot.h"

#include "controls/ui/Fonts.h"
#include "controls/ui/MessageDialogs.h"
#include "controls/ui/Services.h"
#include "controls/ui/Toolbars.h"
#include "controls/ui/time/DlgGlobalTimeSettings.h"
#include "core/base/Services.h"
#include "core/diag/UvLog.h"
#include "core/files/TempFolder.h"
#include "core/graphics/AppCallbacks.h"
#include "core/help/HelpInstall.h"
#include "core/shell/GraphicsServices.h"
#include "core/time/Callback.h"
#include "core/time/StartupInstallers.h"
#include "core/time/TimeSettingsStartup.h"
#include "core/ui/MessagesUi.h"
#include "core/ui/ShellUi.h"
#include "geom/Services.h"
#include "map/meshcov/MeshingCoverageServices.h"
#include "mesh2d/base/MeshEditing.h"
#include "meshing/CoreProgress.h"
#include "meshing/Services.h"
#include "platform/afx/CWnd.h"
#include "platform/gl/GlHost.h"
#include "qorf/wrap/XmWrapGroupFiles.h"
#include "tree/TreeIteratorTimeSources.h"

void kyrInstallCoreServices() {
  gnSetLogFileLocation();
  // Asked once here so that a base folder that cannot be written stops the
  // start-up with its message (the caller reports it), not the middle of
  // the first log record.
  gnGetTempFolder();
  gnRemoveStaleTempFolders();
  gnInstallMessageCallbacks();
  gnInstallKYRCallback();
  gtInitTimeSettings();
  // The settings store keeps its "Ini" groups of project files in QORF files.
  xfwInstallSettingsGroupFiles();
  // Meshing shows its progress in the core's progress display and reads
  // Escape there.
  static uvo::meshing::CoreProgress meshingProgress;
  kyr::InstallService(&uvo::meshing::Services::progress,
                      static_cast<uvo::meshing::ProgressService*>(&meshingProgress));
  // The element options (merge angle, relaxation) move with the settings.
  uvo::mesh2d::InstallElementOptionsIo();
  // Polygons of meshing coverages carry meshing parameters and size
  // options; without these getters nothing in the program is meshable.
  InstallMeshingCoverageServices();
  // Time sources walk the project tree and ask its items for their times.
  etInstallTreeTimeSources();
}

void kyrInstallUserInterfaceServices() {
  gnInstallMessageBoxUi();
  wgInstallShellUi();
  huInstallHelpHandler(0);
  gtInstallTimeSettingsDialog();
  // Dialog prompts go to the main frame's status line (nothing shows until
  // a frame publishes its handle); running out of memory is reported in a
  // message box after the graphics are flushed.
  kyr::InstallService(&uvo::controls::Services::statusMessages,
                      &uvo::controls::MainFrameStatusMessages());
  kyr::InstallService(&uvo::geom::Services::outOfMemory, &guOutOfMemoryReport());
  // OpenGL surfaces go into the client widget of the window they draw in.
  kyr::gl::SetHostResolver(&kyr::afx::ClientWidget);
  // The dialog base's shell steps: the default dialog font, the program's
  // instance handle and the release of the kept font copies (the graphics
  // core adds its colour-mode and palette steps when it exists).
  GuShellHooks shellHooks = guSetShellHooks({});
  gnFillShellFontHooks(shellHooks);
  guSetShellHooks(shellHooks);
  // The native windows' callbacks (tool images of the toolbars), installed
  // by gnStartWindowCallbacks below.
  GnStartupInstallers installers = gnSetStartupInstallers({});
  installers.windowCallbacks = &gnInstallWindowCallbacks;
  gnSetStartupInstallers(installers);
  // Last: the native windows and the graphics core hand over their callback
  // installers when they register above; the graphics core's does nothing
  // until it exists.
  gnStartGraphicsCallbacks();
  gnStartWindowCallbacks();
}
