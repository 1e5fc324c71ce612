#pragma once
// What the default-settings cycle needs of other subsystems. Each subsystem
// installs its part at start-up; until it does, its step reads and writes
// nothing, and the graphics hooks keep a lighting and a background colour of
// their own so that the cycle still carries them.

#include <cstdint>
#include <functional>
#include <string>

namespace uvo {
class Lighting;
struct LightScheme;
}  // namespace uvo

namespace settings {

// Steps of the cycle owned by other subsystems, each called with the write
// flag (1 write into the settings store, 0 read from it).
enum class DefaultsStep : int {
  DisplayOptions,        // display option defaults
  Contours,              // contour display defaults
  DatasetContours,       // dataset contour defaults
  FiniteDifferenceGrid,  // finite-difference grid creation defaults
  Coordinates,           // coordinate-system defaults
  Plots,                 // plot defaults (acts only when reading)
  Steering,              // steering defaults
  ModelDisplay,          // display defaults of the defined models
  AutoSave,              // auto-save settings (called only when writing)
  Materials,             // reading resets the material colours first
  ElementOptions,        // section "ElemOpts"
  NodeOptions,           // sections "Nodes" and "NodeInterp"
  CustomColors,          // section "CustomColors"
  EditWindow,            // the "Edit Window" bar (messages 1569 read, 1570 write)
  GenericModel,          // section "GEN2DM"
  Scatter,               // section "Scatter"
  Triangulation,         // triangulation options
};

using DefaultsStepIo = std::function<void(int write)>;

// Installs a step into the defaults steps of the core's services (an empty
// function removes it); returns the one before.
DefaultsStepIo InstallDefaultsStep(DefaultsStep step, DefaultsStepIo io);
// Runs the installed step; nothing when none is installed.
void RunDefaultsStep(DefaultsStep step, int write);

// The program's colour palettes and their palette file.
struct PaletteFiles {
  std::function<bool()> hasCurrentPalette;
  std::function<void(const std::string& path)> save;  // every palette
  std::function<void(const std::string& path, double rangeMin, double rangeMax)> load;
};
// Installs the palette functions as the palette service of the core's
// services (a missing one does nothing, or answers "no current palette");
// returns the ones installed this way before.
PaletteFiles InstallPaletteFiles(PaletteFiles files);

// Reads or writes the lighting as the text value "Lighting" of the section;
// the result of the store's text operation (false when the value is
// missing). The default keeps the lighting in its text form.
using LightingIoFunction =
    std::function<bool(uvo::Lighting& lighting, bool read, const std::string& section)>;
LightingIoFunction InstallLightingIo(LightingIoFunction io);
bool RunLightingIo(uvo::Lighting& lighting, bool read, const std::string& section);
// The default lighting step.
bool LightingTextIo(uvo::Lighting& lighting, bool read, const std::string& section);

// The graphics core's part.
struct GraphicsHooks {
  // The view's lighting. Default: one lighting kept here.
  std::function<uvo::Lighting&()> viewLighting;
  // Makes the scheme and the on flag the lighting used for drawing.
  std::function<void(const uvo::LightScheme& scheme, bool on)> applyLightScheme;
  // For the system colour indexes 6, 15, 16 and 20 replaces red, green and
  // blue of the packed colour and clears its fourth byte; other indexes leave
  // it. Default: the usual desktop colours (button face 240, 240, 240).
  std::function<void(std::uint32_t& color, int index)> systemColor;
  // Gives the main graphics window the background colour.
  std::function<void(std::uint32_t color)> applyBackgroundColor;
};
// Installs the hooks as the settings graphics of the core's services (a
// missing one keeps its default); returns the ones installed this way before.
GraphicsHooks InstallGraphicsHooks(GraphicsHooks hooks);

}  // namespace settings

// The program-wide background colour of the graphics windows, packed with
// red in the low byte; 0 until first set.
std::uint32_t dspGetBackgroundColor();
void dspSetBackgroundColor(std::uint32_t color);
