#include "core/Services.h"

namespace uvo::core {

StartupInstaller::~StartupInstaller() = default;
TimeSettingsEditor::~TimeSettingsEditor() = default;
TimeStepsRefresher::~TimeStepsRefresher() = default;
ProjectTimeSources::~ProjectTimeSources() = default;
ProfilePopulateSources::~ProfilePopulateSources() = default;
ShellGraphicsSteps::~ShellGraphicsSteps() = default;
DisplayListSource::~DisplayListSource() = default;
RendererSource::~RendererSource() = default;
PlaneWidgetSource::~PlaneWidgetSource() = default;
ActiveGraphicsWindowQuery::~ActiveGraphicsWindowQuery() = default;
SwapButtonsQuery::~SwapButtonsQuery() = default;
WindowMessageSender::~WindowMessageSender() = default;
KitVersionText::~KitVersionText() = default;
KitVersionNumber::~KitVersionNumber() = default;
TextDialog::~TextDialog() = default;
FontFaceCatalogue::~FontFaceCatalogue() = default;
PaletteFileService::~PaletteFileService() = default;
SettingsGraphics::~SettingsGraphics() = default;
DefaultsSteps::~DefaultsSteps() = default;
HelpTableFetch::~HelpTableFetch() = default;
ProcessStarter::~ProcessStarter() = default;

namespace {

class NeutralStartupInstaller final : public StartupInstaller, public kyr::NeutralService {
 public:
  void Install() override {}
};

class NeutralTimeSettingsEditor final : public TimeSettingsEditor, public kyr::NeutralService {
 public:
  bool Edit() override { return false; }
};

class NeutralTimeStepsRefresher final : public TimeStepsRefresher, public kyr::NeutralService {
 public:
  void RefreshTimeSteps() override {}
};

class NeutralShellGraphicsSteps final : public ShellGraphicsSteps, public kyr::NeutralService {
 public:
  void SetupColorMode() override {}
  void DefaultDialogFont() override {}
  HINSTANCE ModuleInstance() override { return nullptr; }
  void ReleasePalette() override {}
  void FreeSavedFonts() override {}
};

class NeutralDisplayListSource final : public DisplayListSource, public kyr::NeutralService {
 public:
  bool DisplayLists(std::vector<graphics::DisplayListExtent>*) override { return false; }
};

class NeutralRendererSource final : public RendererSource, public kyr::NeutralService {
 public:
  bool Renderers(const std::string&, std::vector<graphics::RendererExtent>*) override {
    return false;
  }
};

class NeutralPlaneWidgetSource final : public PlaneWidgetSource, public kyr::NeutralService {
 public:
  bool PlaneBounds(std::array<double, 3>*, std::array<double, 3>*) override { return false; }
};

class NeutralKitVersionText final : public KitVersionText, public kyr::NeutralService {
 public:
  std::string VersionText() override { return std::string(); }
};

class NeutralKitVersionNumber final : public KitVersionNumber, public kyr::NeutralService {
 public:
  int VersionNumber() override { return 0; }
};

class NeutralFontFaceCatalogue final : public FontFaceCatalogue, public kyr::NeutralService {
 public:
  bool IsFaceAvailable(const std::string&) override { return true; }
};

class NeutralPaletteFiles final : public PaletteFileService, public kyr::NeutralService {
 public:
  bool HasCurrentPalette() override { return false; }
  void Save(const std::string&) override {}
  void Load(const std::string&, double, double) override {}
};

class NeutralDefaultsSteps final : public DefaultsSteps, public kyr::NeutralService {
 public:
  void Run(settings::DefaultsStep, int) override {}
};

}  // namespace

StartupInstaller* NoStartupInstaller() {
  static NeutralStartupInstaller service;
  return &service;
}

TimeSettingsEditor* NoTimeSettingsEditor() {
  static NeutralTimeSettingsEditor service;
  return &service;
}

TimeStepsRefresher* NoTimeStepsRefresher() {
  static NeutralTimeStepsRefresher service;
  return &service;
}

ShellGraphicsSteps* NoShellGraphicsSteps() {
  static NeutralShellGraphicsSteps service;
  return &service;
}

DisplayListSource* NoDisplayListSource() {
  static NeutralDisplayListSource service;
  return &service;
}

RendererSource* NoRendererSource() {
  static NeutralRendererSource service;
  return &service;
}

PlaneWidgetSource* NoPlaneWidgetSource() {
  static NeutralPlaneWidgetSource service;
  return &service;
}

KitVersionText* NoKitVersionText() {
  static NeutralKitVersionText service;
  return &service;
}

KitVersionNumber* NoKitVersionNumber() {
  static NeutralKitVersionNumber service;
  return &service;
}

FontFaceCatalogue* AnyFontFace() {
  static NeutralFontFaceCatalogue service;
  return &service;
}

PaletteFileService* NoPaletteFiles() {
  static NeutralPaletteFiles service;
  return &service;
}

DefaultsSteps* NoDefaultsSteps() {
  static NeutralDefaultsSteps service;
  return &service;
}

}  // namespace uvo::core
