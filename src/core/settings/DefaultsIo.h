#pragma once
// Saving and loading all default settings of the program at once: the
// palettes (in "savedPalettes.pal" beside the settings file), the background
// colour, the lighting schemes and the defaults of every subsystem. The same
// cycle serves the program's settings file, settings files the user picks,
// and the group "Ini" of a project file. The settings store is empty when a
// cycle ends, in both directions.

#include <deque>
#include <memory>
#include <string>

namespace settings {

// A part of the program whose defaults are saved with all others.
class DefaultIoBase {
 public:
  virtual ~DefaultIoBase();
  // 1: write the defaults into the settings store; 0: read them from it.
  virtual void Io(int write) = 0;
};

using DefaultIoList = std::deque<std::shared_ptr<DefaultIoBase>>;

// The registered parts, in registration order; they stay for the life of the
// process.
DefaultIoList& DefaultIoRegistry();
void RegisterDefaultIo(std::shared_ptr<DefaultIoBase> io);
// Calls Io of every registered part in order with 1 (write) or 0 (read).
void CallDefaultIos(int write);

// The whole cycle. With `usePreparedStore` the caller has opened the target
// (writing) or loaded the store (reading); otherwise a non-empty `path` is
// the settings text file to write or read. False when that file could not
// be opened; every step still runs (reading then falls back to the
// profile). Coordinates are included only with `includeCoordinates`.
bool DefaultsIo(const std::string& path, bool write, bool usePreparedStore,
                bool includeCoordinates);

// Result codes of the file-open dispatch.
inline constexpr int kDefaultsRead = 703;
inline constexpr int kDefaultsNotRead = 704;

// Reads a settings file (coordinates included): 703 when it was read, 704
// when not.
int ReadDefaults(const std::string& path);
// Writes a settings file (coordinates included); false when it could not be
// opened.
bool WriteDefaults(const std::string& path);

// Loads the settings file when the path is not empty and reads only the
// display defaults of the defined models and the registered parts; then
// empties the store. False only when a non-empty path could not be read.
bool ReadRegisteredDefaults(const std::string& path);

// Replaces the schemes of the view's lighting by the eight built-in ones,
// sorted by name, and makes the first current. The on flag stays.
void MakeDefaultLightSchemes();

}  // namespace settings
