#include "core/settings/DefaultsServices.h"

#include "core/settings/Lighting.h"
#include "core/settings/SettingsStore.h"

#include <array>
#include <sstream>
#include <utility>

namespace settings {

namespace {

constexpr std::size_t kStepCount = static_cast<std::size_t>(DefaultsStep::Triangulation) + 1;

std::array<DefaultsStepIo, kStepCount>& Steps() {
  static std::array<DefaultsStepIo, kStepCount> steps;
  return steps;
}

PaletteFiles NoPalettes() {
  return PaletteFiles{[] { return false; }, [](const std::string&) {},
                      [](const std::string&, double, double) {}};
}

PaletteFiles& PaletteSlot() {
  static PaletteFiles slot = NoPalettes();
  return slot;
}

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

GraphicsHooks DefaultGraphics() {
  return GraphicsHooks{OwnLighting, [](const uvo::LightScheme&, bool) {}, DesktopSystemColor,
                       [](std::uint32_t) {}};
}

GraphicsHooks& GraphicsSlot() {
  static GraphicsHooks slot = DefaultGraphics();
  return slot;
}

std::uint32_t g_background = 0;

}  // namespace

DefaultsStepIo InstallDefaultsStep(DefaultsStep step, DefaultsStepIo io) {
  return std::exchange(Steps().at(static_cast<std::size_t>(step)), std::move(io));
}

void RunDefaultsStep(DefaultsStep step, int write) {
  const DefaultsStepIo& io = Steps().at(static_cast<std::size_t>(step));
  if (io) io(write);
}

PaletteFiles InstallPaletteFiles(PaletteFiles files) {
  const PaletteFiles none = NoPalettes();
  if (!files.hasCurrentPalette) files.hasCurrentPalette = none.hasCurrentPalette;
  if (!files.save) files.save = none.save;
  if (!files.load) files.load = none.load;
  return std::exchange(PaletteSlot(), std::move(files));
}

const PaletteFiles& Palettes() { return PaletteSlot(); }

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
  const GraphicsHooks defaults = DefaultGraphics();
  if (!hooks.viewLighting) hooks.viewLighting = defaults.viewLighting;
  if (!hooks.applyLightScheme) hooks.applyLightScheme = defaults.applyLightScheme;
  if (!hooks.systemColor) hooks.systemColor = defaults.systemColor;
  if (!hooks.applyBackgroundColor) hooks.applyBackgroundColor = defaults.applyBackgroundColor;
  return std::exchange(GraphicsSlot(), std::move(hooks));
}

const GraphicsHooks& Graphics() { return GraphicsSlot(); }

}  // namespace settings

std::uint32_t dspGetBackgroundColor() { return settings::g_background; }

void dspSetBackgroundColor(std::uint32_t color) { settings::g_background = color; }
