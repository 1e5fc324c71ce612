#include "core/settings/DefaultsServices.h"

#include "core/Services.h"
#include "core/detail/InstalledServices.h"
#include "core/settings/Lighting.h"
#include "core/settings/SettingsStore.h"

#include <array>
#include <sstream>
#include <utility>

namespace settings {

namespace {

constexpr std::size_t kStepCount = static_cast<std::size_t>(DefaultsStep::Triangulation) + 1;

// The steps installed one by one. Installing a step installs a new table,
// so that restoring an earlier set of services restores its steps too.
class StepTable final : public uvo::core::DefaultsSteps {
 public:
  explicit StepTable(std::array<DefaultsStepIo, kStepCount> steps) : value(std::move(steps)) {}
  void Run(DefaultsStep step, int write) override {
    const DefaultsStepIo& io = value.at(static_cast<std::size_t>(step));
    if (io) io(write);
  }
  std::array<DefaultsStepIo, kStepCount> value;
};

class FunctionPalettes final : public uvo::core::PaletteFileService {
 public:
  explicit FunctionPalettes(PaletteFiles files) : value(std::move(files)) {}
  bool HasCurrentPalette() override { return value.hasCurrentPalette && value.hasCurrentPalette(); }
  void Save(const std::string& path) override {
    if (value.save) value.save(path);
  }
  void Load(const std::string& path, double rangeMin, double rangeMax) override {
    if (value.load) value.load(path, rangeMin, rangeMax);
  }
  PaletteFiles value;
};

LightingIoFunction& LightingSlot() {
  static LightingIoFunction slot = LightingTextIo;
  return slot;
}

uvo::Lighting& OwnLighting() {
  static uvo::Lighting lighting;
  return lighting;
}

std::uint32_t Pack(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
         (static_cast<std::uint32_t>(blue) << 16);
}

void DesktopSystemColor(std::uint32_t& color, int index) {
  switch (index) {
    case 6:  // window frame
      color = Pack(100, 100, 100);
      break;
    case 15:  // button face
      color = Pack(240, 240, 240);
      break;
    case 16:  // button shadow
      color = Pack(160, 160, 160);
      break;
    case 20:  // button highlight
      color = Pack(255, 255, 255);
      break;
    default:
      break;
  }
}

// Until the graphics core is installed the cycle still carries a lighting
// and the usual desktop colours.
class OwnGraphics final : public uvo::core::SettingsGraphics, public kyr::NeutralService {
 public:
  uvo::Lighting& ViewLighting() override { return OwnLighting(); }
  void ApplyLightScheme(const uvo::LightScheme&, bool) override {}
  void SystemColor(std::uint32_t& color, int index) override { DesktopSystemColor(color, index); }
  void ApplyBackgroundColor(std::uint32_t) override {}
};

// The graphics core's part as functions; a missing one keeps the default.
class FunctionGraphics final : public uvo::core::SettingsGraphics {
 public:
  explicit FunctionGraphics(GraphicsHooks hooks) : value(std::move(hooks)) {}
  uvo::Lighting& ViewLighting() override {
    return value.viewLighting ? value.viewLighting() : OwnLighting();
  }
  void ApplyLightScheme(const uvo::LightScheme& scheme, bool on) override {
    if (value.applyLightScheme) value.applyLightScheme(scheme, on);
  }
  void SystemColor(std::uint32_t& color, int index) override {
    if (value.systemColor) {
      value.systemColor(color, index);
    } else {
      DesktopSystemColor(color, index);
    }
  }
  void ApplyBackgroundColor(std::uint32_t color) override {
    if (value.applyBackgroundColor) value.applyBackgroundColor(color);
  }
  GraphicsHooks value;
};

std::uint32_t g_background = 0;

}  // namespace

DefaultsStepIo InstallDefaultsStep(DefaultsStep step, DefaultsStepIo io) {
  const std::size_t index = static_cast<std::size_t>(step);
  std::array<DefaultsStepIo, kStepCount> steps =
      uvo::core::detail::InstalledValue<StepTable>(&uvo::core::Services::defaultsSteps);
  DefaultsStepIo previous = std::exchange(steps.at(index), std::move(io));
  uvo::core::detail::InstallOwned<uvo::core::DefaultsSteps>(
      &uvo::core::Services::defaultsSteps, std::make_shared<StepTable>(std::move(steps)));
  return previous;
}

void RunDefaultsStep(DefaultsStep step, int write) {
  uvo::core::CoreServices().defaultsSteps->Run(step, write);
}

PaletteFiles InstallPaletteFiles(PaletteFiles files) {
  return uvo::core::detail::ExchangeValue<FunctionPalettes>(&uvo::core::Services::paletteFiles,
                                                            std::move(files), false);
}

LightingIoFunction InstallLightingIo(LightingIoFunction io) {
  if (!io) io = LightingTextIo;
  return std::exchange(LightingSlot(), std::move(io));
}

bool RunLightingIo(uvo::Lighting& lighting, bool read, const std::string& section) {
  return LightingSlot()(lighting, read, section);
}

bool LightingTextIo(uvo::Lighting& lighting, bool read, const std::string& section) {
  if (!read) return stgWriteText(section, "Lighting", uvo::WriteText(lighting), false);
  std::string text;
  if (!stgReadText(section, "Lighting", text, false)) return false;
  std::istringstream in(text);
  uvo::ReadText(lighting, in);
  return true;
}

GraphicsHooks InstallGraphicsHooks(GraphicsHooks hooks) {
  return uvo::core::detail::ExchangeValue<FunctionGraphics>(&uvo::core::Services::settingsGraphics,
                                                            std::move(hooks), false);
}

}  // namespace settings

namespace uvo::core {
SettingsGraphics* OwnSettingsGraphics() {
  static settings::OwnGraphics service;
  return &service;
}
}  // namespace uvo::core

std::uint32_t dspGetBackgroundColor() { return settings::g_background; }

void dspSetBackgroundColor(std::uint32_t color) { settings::g_background = color; }
