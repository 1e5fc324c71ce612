#include "core/settings/DefaultsIo.h"

#include "core/Services.h"
#include "core/settings/DefaultsServices.h"
#include "core/settings/Lighting.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/SettingsValues.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace settings {

DefaultIoBase::~DefaultIoBase() = default;

namespace {

constexpr const char* kSavedPalettesFile = "savedPalettes.pal";
constexpr const char* kNoPalettes = "none";
constexpr double kNoRange = -999.0;
constexpr int kButtonFaceColor = 15;

// Opens the file and reads from it: a missing file, a folder or a file that
// cannot be read gives false.
uvo::core::SettingsGraphics& Graphics() { return *uvo::core::CoreServices().settingsGraphics; }

bool FileIsReadable(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fgetc(file);
  const bool readable = std::ferror(file) == 0;
  std::fclose(file);
  return readable;
}

// The store is empty when a cycle ends, however it ends.
class ClearStoreOnExit {
 public:
  ClearStoreOnExit() = default;
  ~ClearStoreOnExit() { stgClear(false); }
  ClearStoreOnExit(const ClearStoreOnExit&) = delete;
  ClearStoreOnExit& operator=(const ClearStoreOnExit&) = delete;
};

void PalettesIo(bool write) {
  uvo::core::PaletteFileService& palettes = *uvo::core::CoreServices().paletteFiles;
  std::string name = kNoPalettes;
  if (write && palettes.HasCurrentPalette()) {
    name = stgGetIniFolder() + kSavedPalettesFile;
    palettes.Save(name);
  }
  stgSelectSection("Palettes");
  stgIoString("Palettes", "name", &name, write, false);
  if (!write && name != kNoPalettes && FileIsReadable(name))
    palettes.Load(name, kNoRange, kNoRange);
}

std::uint32_t BackgroundIo(bool write) {
  stgSelectSection("Miscellaneous");
  std::uint32_t color = dspGetBackgroundColor();
  // A file without the colour leaves the button face, not the old colour.
  if (!write) Graphics().SystemColor(color, kButtonFaceColor);
  unsigned char rgb[3] = {static_cast<unsigned char>(color & 0xFF),
                          static_cast<unsigned char>((color >> 8) & 0xFF),
                          static_cast<unsigned char>((color >> 16) & 0xFF)};
  stgIoColor("Miscellaneous", "backgroundcolor", rgb, write, false);
  color = (color & 0xFF000000u) | static_cast<std::uint32_t>(rgb[0]) |
          (static_cast<std::uint32_t>(rgb[1]) << 8) | (static_cast<std::uint32_t>(rgb[2]) << 16);
  dspSetBackgroundColor(color);
  return color;
}

void LightingIo(bool write) {
  uvo::Lighting& lighting = Graphics().ViewLighting();
  const bool found = RunLightingIo(lighting, !write, "Lighting");
  if (!write && !found) MakeDefaultLightSchemes();
  if (!lighting.schemes.empty())
    Graphics().ApplyLightScheme(lighting.GetCurrentScheme(), lighting.on);
}

void Run(DefaultsStep step, bool write) { RunDefaultsStep(step, write ? 1 : 0); }

uvo::Light MadeLight(double x, double y, double z, double diffuse) {
  uvo::Light light;
  light.on = true;
  light.SetDirection(x, y, z);
  light.ambient = 0.0;
  light.diffuse = diffuse;
  light.specular = 0.0;
  return light;
}

}  // namespace

DefaultIoList& DefaultIoRegistry() {
  static DefaultIoList registry;
  return registry;
}

void RegisterDefaultIo(std::shared_ptr<DefaultIoBase> io) {
  if (io) DefaultIoRegistry().push_back(std::move(io));
}

void CallDefaultIos(int write) {
  for (const auto& io : DefaultIoRegistry()) io->Io(write ? 1 : 0);
}

bool DefaultsIo(const std::string& path, bool write, bool usePreparedStore,
                bool includeCoordinates) {
  ClearStoreOnExit clearOnExit;
  bool result = true;
  if (usePreparedStore) {
    if (write) stgClear(true);
  } else if (!path.empty()) {
    result = write ? stgOpenTextFileForWrite(path) != nullptr : stgReadTextFile(path);
  }

  PalettesIo(write);
  const std::uint32_t background = BackgroundIo(write);

  Run(DefaultsStep::DisplayOptions, write);
  Run(DefaultsStep::Contours, write);
  Run(DefaultsStep::DatasetContours, write);
  Run(DefaultsStep::FiniteDifferenceGrid, write);

  LightingIo(write);

  if (includeCoordinates) Run(DefaultsStep::Coordinates, write);

  Run(DefaultsStep::Plots, write);
  Run(DefaultsStep::Steering, write);
  Run(DefaultsStep::ModelDisplay, write);

  CallDefaultIos(write ? 1 : 0);

  if (write) Run(DefaultsStep::AutoSave, write);
  Run(DefaultsStep::Materials, write);
  Run(DefaultsStep::ElementOptions, write);
  Run(DefaultsStep::NodeOptions, write);
  Run(DefaultsStep::CustomColors, write);
  Run(DefaultsStep::EditWindow, write);
  Run(DefaultsStep::GenericModel, write);
  Run(DefaultsStep::Scatter, write);
  Run(DefaultsStep::Triangulation, write);
  if (write) {
    stgClose();
  } else {
    Graphics().ApplyBackgroundColor(background);
  }
  return result;
}

int ReadDefaults(const std::string& path) {
  return DefaultsIo(path, false, false, true) ? kDefaultsRead : kDefaultsNotRead;
}

bool WriteDefaults(const std::string& path) { return DefaultsIo(path, true, false, true); }

bool ReadRegisteredDefaults(const std::string& path) {
  ClearStoreOnExit clearOnExit;
  const bool result = path.empty() || stgReadTextFile(path);
  Run(DefaultsStep::ModelDisplay, false);
  CallDefaultIos(0);
  return result;
}

void MakeDefaultLightSchemes() {
  uvo::Lighting& lighting = Graphics().ViewLighting();
  lighting.schemes.clear();

  const uvo::Light a = MadeLight(0, -1, 0.8, 0.4);
  const uvo::Light b = MadeLight(1, 0, 0.8, 0.4);
  const uvo::Light c = MadeLight(1, 0, 3, 0.2);
  const uvo::Light d = MadeLight(0, 1, 3, 0.2);
  const uvo::Light o = MadeLight(0, 0, 1, 0.1);

  // One working scheme changed step by step, a copy appended after each.
  uvo::LightScheme scheme;
  auto append = [&](const char* name) {
    scheme.name = name;
    lighting.schemes.push_back(scheme);
  };
  scheme.smooth = true;
  scheme.shininess = 0.95;
  scheme.lights[0] = a;
  scheme.lights[1] = c;
  scheme.lights[0].ambient = 0.1;
  scheme.lights[0].specular = 0.2;
  append("S_E_Spec_Smooth_Shiny");
  scheme.smooth = false;
  append("S_E_Spec_Shiny");
  scheme.smooth = true;
  scheme.shininess = 0.15;
  append("S_E_Spec_Smooth_Dull");
  scheme.lights[2] = o;
  scheme.shininess = 1.0;
  scheme.lights[0].ambient = 0.1;
  append("S_E_O_Spec_Smooth_Shiny");
  scheme.smooth = true;
  scheme.shininess = 0.95;
  scheme.lights[0] = b;
  scheme.lights[1] = d;
  scheme.lights[2].on = false;
  scheme.lights[0].ambient = 0.1;
  scheme.lights[0].specular = 0.2;
  append("E_N_Spec_Smooth_Shiny");
  scheme.smooth = false;
  append("E_N_Spec_Shiny");
  scheme.smooth = true;
  scheme.shininess = 0.15;
  append("E_N_Spec_Smooth_Dull");
  scheme.lights[2] = o;
  scheme.shininess = 1.0;
  scheme.lights[0].ambient = 0.1;
  append("E_N_O_Spec_Smooth_Shiny");

  std::sort(lighting.schemes.begin(), lighting.schemes.end());
  lighting.SetCurrentIndex(0);
}

}  // namespace settings
