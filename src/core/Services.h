#pragma once
// The services the core library needs of higher subsystems, each a small
// interface, and the one set of them (uvo::core::Services). Every member
// points at a neutral default until the program's composition root or the
// setter named beside it installs an implementation; the core reads them
// through kyr::Services<uvo::core::Services>(). Tests swap members with
// kyr::ScopedService / kyr::ScopedServices.
//
// Interfaces that other libraries already implement (fonts, image capture,
// rubber bands, QORF group files, the drawing layer's callbacks) stay in
// their own headers and are only named here.

#include "core/base/Services.h"   // the mechanism
#include "platform/win/WinDef.h"  // HWND, HINSTANCE

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;
struct GnLaunchRequest;

namespace interp {
class DsetExtractor;
}

namespace settings {
class QorfGroupFiles;
enum class DefaultsStep : int;
}  // namespace settings

namespace uvo {
class ETreeItem;
class TimeRef;
class UvUuid;
class coveragerec;
class ProjectTreeIterator;
enum ActiveDatasetKind : int;
struct DatasetChoice;
struct ProfileDatasetEntry;
struct ProfilePoint;
class FontService;
class ImageCapture;
class HelpTableSource;
class Lighting;
struct LightScheme;
namespace graphics {
class RubberBandService;
struct DisplayListExtent;
struct RendererExtent;
}  // namespace graphics
namespace opengl {
class Callbacks;
}
}  // namespace uvo

namespace uvo::core {

// One start-up step of a higher subsystem (installing its callback objects).
class StartupInstaller {
 public:
  virtual ~StartupInstaller();
  virtual void Install() = 0;
};

// The time settings window of the widget library.
class TimeSettingsEditor {
 public:
  virtual ~TimeSettingsEditor();
  // True when the user accepted the settings.
  virtual bool Edit() = 0;
};

// The time-step window: rebuilds its list of times.
class TimeStepsRefresher {
 public:
  virtual ~TimeStepsRefresher();
  virtual void RefreshTimeSteps() = 0;
};

// What the available-time sources need of the project explorer and the
// application shell. Neutral: no tree, no times, module 0, nothing active.
class ProjectTimeSources {
 public:
  virtual ~ProjectTimeSources();
  virtual std::unique_ptr<ProjectTreeIterator> MakeTreeIterator() = 0;
  virtual bool HasTimes(ETreeItem* item) = 0;
  virtual void GetTimes(ETreeItem* item, std::vector<TimeRef>& times) = 0;
  virtual int ModuleNumber(ETreeItem* item) = 0;
  virtual int CurrentModule() = 0;
  virtual ETreeItem* ActiveCoverage() = 0;
  virtual ETreeItem* ActiveDataItem() = 0;
  virtual ETreeItem* ActiveDatasetItem(int module, ActiveDatasetKind kind) = 0;
  virtual int DatasetNumTimeSteps(ETreeItem* dataset) = 0;
  virtual void DatasetTimes(ETreeItem* dataset, std::vector<TimeRef>& times) = 0;
};

// What the ground-profile source of the populate buttons needs (see
// core/xy/PopulateSourceHooks.h for the meaning and neutral value of each).
class ProfilePopulateSources {
 public:
  virtual ~ProfilePopulateSources();
  virtual std::optional<DatasetChoice> ChooseDataset(QWidget* parent, ETreeItem* current) = 0;
  virtual std::string ItemName(ETreeItem* item) = 0;
  virtual int CurrentCoverageId() = 0;
  virtual std::array<int, 2> CurrentSelection() = 0;
  virtual bool CoverageInfoById(int coverageId, std::array<std::string, 4>& texts) = 0;
  virtual coveragerec* FindCoverageByUuid(const UvUuid& uuid) = 0;
  virtual std::shared_ptr<interp::DsetExtractor> MakeExtractor(ETreeItem* dataset) = 0;
  virtual std::vector<std::vector<ProfilePoint>> ComputeObsProfile(
      coveragerec* coverage, const std::vector<int>& arcIds, const std::vector<TimeRef>& timeSteps,
      const std::vector<ProfileDatasetEntry>& datasets) = 0;
  virtual bool DisplayIsGeographic() = 0;
  virtual int DisplayHorizontalUnits() = 0;
  virtual int DisplayVerticalUnits() = 0;
};

// Start-up and close steps of the graphics core and the dialog base that the
// shell utilities run. Neutral: each does nothing, no instance handle.
class ShellGraphicsSteps {
 public:
  virtual ~ShellGraphicsSteps();
  virtual void SetupColorMode() = 0;
  virtual void DefaultDialogFont() = 0;
  virtual HINSTANCE ModuleInstance() = 0;
  virtual void ReleasePalette() = 0;
  virtual void FreeSavedFonts() = 0;
};

// The display lists of the graphics device; false: there is no device.
class DisplayListSource {
 public:
  virtual ~DisplayListSource();
  virtual bool DisplayLists(std::vector<graphics::DisplayListExtent>* lists) = 0;
};

// The renderers of the grid display; false: no renderer collection.
class RendererSource {
 public:
  virtual ~RendererSource();
  virtual bool Renderers(const std::string& filter,
                         std::vector<graphics::RendererExtent>* answers) = 0;
};

// The cutting plane; true with its corners when it exists and is on.
class PlaneWidgetSource {
 public:
  virtual ~PlaneWidgetSource();
  virtual bool PlaneBounds(std::array<double, 3>* first, std::array<double, 3>* second) = 0;
};

// The graphics window the interactive tools work in.
class ActiveGraphicsWindowQuery {
 public:
  virtual ~ActiveGraphicsWindowQuery();
  virtual HWND ActiveGraphicsWindow() = 0;
};

// Whether the user swapped the logical mouse buttons.
class SwapButtonsQuery {
 public:
  virtual ~SwapButtonsQuery();
  virtual bool ButtonsSwapped() = 0;
};

// Sends a message to a native window (the folder browser's callback).
class WindowMessageSender {
 public:
  virtual ~WindowMessageSender();
  virtual std::intptr_t Send(void* window, unsigned int message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
};

// A version text of an outside kit (graphics layer, CAD kit). Neutral: "".
class KitVersionText {
 public:
  virtual ~KitVersionText();
  virtual std::string VersionText() = 0;
};

// A version number of an outside kit in hundredths (mapping SDK). Neutral: 0.
class KitVersionNumber {
 public:
  virtual ~KitVersionNumber();
  virtual int VersionNumber() = 0;
};

// The text dialog of the user interface. Neutral: the text goes to the
// program log as a debug record.
class TextDialog {
 public:
  virtual ~TextDialog();
  virtual void Show(const std::string& text, const std::string& heading,
                    const std::string& title) = 0;
};

// The font catalogue: whether a face is an available font. Neutral: every
// face is.
class FontFaceCatalogue {
 public:
  virtual ~FontFaceCatalogue();
  virtual bool IsFaceAvailable(const std::string& faceName) = 0;
};

// The program's colour palettes and their palette file. Neutral: no current
// palette, saving and loading do nothing.
class PaletteFileService {
 public:
  virtual ~PaletteFileService();
  virtual bool HasCurrentPalette() = 0;
  virtual void Save(const std::string& path) = 0;
  virtual void Load(const std::string& path, double rangeMin, double rangeMax) = 0;
};

// The graphics core's part of the default-settings cycle (see
// core/settings/DefaultsServices.h). Neutral: a lighting and a background
// colour kept here and the usual desktop colours.
class SettingsGraphics {
 public:
  virtual ~SettingsGraphics();
  virtual Lighting& ViewLighting() = 0;
  virtual void ApplyLightScheme(const LightScheme& scheme, bool on) = 0;
  virtual void SystemColor(std::uint32_t& color, int index) = 0;
  virtual void ApplyBackgroundColor(std::uint32_t color) = 0;
};

// The steps of the default-settings cycle owned by other subsystems, each
// called with the write flag. Neutral: every step reads and writes nothing.
class DefaultsSteps {
 public:
  virtual ~DefaultsSteps();
  virtual void Run(settings::DefaultsStep step, int write) = 0;
};

// Opens the address of the online dialog help table (null: cannot be
// opened). Neutral: nothing opens, so dialogs are searched for by title.
class HelpTableFetch {
 public:
  virtual ~HelpTableFetch();
  virtual std::unique_ptr<HelpTableSource> Open(const std::string& url) = 0;
};

// Starts an outside program from an argument list without waiting; the
// process id, 0 when nothing was started. The default is the core's own
// launcher (core/process/LaunchProcess.h); tests put recorders in its place.
class ProcessStarter {
 public:
  virtual ~ProcessStarter();
  virtual long Start(const GnLaunchRequest& request) = 0;
};

// Neutral defaults; the swap-buttons query, the window message sender and the
// process starter default to the real job (native layer, the core's launcher).
StartupInstaller* NoStartupInstaller();
TimeSettingsEditor* NoTimeSettingsEditor();
TimeStepsRefresher* NoTimeStepsRefresher();
ProjectTimeSources* NoProjectTimeSources();
ProfilePopulateSources* NoProfilePopulateSources();
ShellGraphicsSteps* NoShellGraphicsSteps();
FontService* NoFontService();
ImageCapture* NoImageCapture();
DisplayListSource* NoDisplayListSource();
RendererSource* NoRendererSource();
PlaneWidgetSource* NoPlaneWidgetSource();
graphics::RubberBandService* NoRubberBands();
ActiveGraphicsWindowQuery* MainGraphicsWindowQuery();
SwapButtonsQuery* SystemSwapButtonsQuery();
WindowMessageSender* NativeWindowMessageSender();
KitVersionText* NoKitVersionText();
KitVersionNumber* NoKitVersionNumber();
TextDialog* LogTextDialog();
settings::QorfGroupFiles* NoQorfGroupFiles();
FontFaceCatalogue* AnyFontFace();
PaletteFileService* NoPaletteFiles();
SettingsGraphics* OwnSettingsGraphics();
DefaultsSteps* NoDefaultsSteps();
HelpTableFetch* NoHelpTableFetch();
ProcessStarter* CoreProcessStarter();
opengl::Callbacks* NoOpenGlCallbacks();

struct Services {
  StartupInstaller* graphicsCallbacksInstaller = NoStartupInstaller();  // gnSetStartupInstallers
  StartupInstaller* windowCallbacksInstaller = NoStartupInstaller();    // gnSetStartupInstallers
  opengl::Callbacks* openglCallbacks = NoOpenGlCallbacks();         // opengl::Callbacks::Instance
  TimeSettingsEditor* timeSettingsEditor = NoTimeSettingsEditor();  // gtSetTimeSettingsEditor
  TimeStepsRefresher* timeStepsRefresher = NoTimeStepsRefresher();  // etSetRefreshTimeStepsHandler
  ProjectTimeSources* timeSources = NoProjectTimeSources();         // InstallTimeSourceHooks
  ProfilePopulateSources* populateSources =
      NoProfilePopulateSources();                              // xyInstallPopulateSourceHooks
  ShellGraphicsSteps* shellSteps = NoShellGraphicsSteps();     // guSetShellHooks
  FontService* fontService = NoFontService();                  // guSetFontService
  ImageCapture* imageCapture = NoImageCapture();               // guSetImageCapture
  DisplayListSource* displayLists = NoDisplayListSource();     // grSetDisplayListSource
  RendererSource* renderers = NoRendererSource();              // grSetRendererSource
  PlaneWidgetSource* planeWidget = NoPlaneWidgetSource();      // grSetPlaneWidgetSource
  graphics::RubberBandService* rubberBands = NoRubberBands();  // guSetRubberBands
  ActiveGraphicsWindowQuery* activeGraphicsWindow =
      MainGraphicsWindowQuery();                             // guSetActiveGraphicsWindowQuery
  SwapButtonsQuery* swapButtons = SystemSwapButtonsQuery();  // gnSetSwapButtonsQuery
  WindowMessageSender* windowMessages = NativeWindowMessageSender();  // gnSetWindowMessageSender
  KitVersionText* graphicsVersion = NoKitVersionText();           // wgSetGraphicsVersionProvider
  KitVersionNumber* mappingSdkVersion = NoKitVersionNumber();     // wgSetMappingSdkVersionProvider
  KitVersionText* cadKitVersion = NoKitVersionText();             // wgSetCadKitVersionProvider
  TextDialog* textDialog = LogTextDialog();                       // gnSetTextDialogShower
  settings::QorfGroupFiles* qorfGroupFiles = NoQorfGroupFiles();  // settings::InstallQorfGroupFiles
  FontFaceCatalogue* fontFaces = AnyFontFace();         // FontDescription::SetFaceAvailableCheck
  PaletteFileService* paletteFiles = NoPaletteFiles();  // settings::InstallPaletteFiles
  SettingsGraphics* settingsGraphics = OwnSettingsGraphics();  // settings::InstallGraphicsHooks
  DefaultsSteps* defaultsSteps = NoDefaultsSteps();            // settings::InstallDefaultsStep
  HelpTableFetch* helpTable = NoHelpTableFetch();              // huSetDialogHelpTableFetcher
  ProcessStarter* processStarter = CoreProcessStarter();       // gnSetLauncher
};

// The current set.
inline const Services& CoreServices() { return kyr::Services<Services>(); }

}  // namespace uvo::core
