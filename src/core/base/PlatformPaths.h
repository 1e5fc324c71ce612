#pragma once
// The one place where the program's Windows-style locations become Linux
// folders. Folder texts returned here always end with "/".

#include <string>

namespace uvo::paths {

// Folder of diagnostic marker files and trace files (the old "c:\temp"):
// $KYR_DIAG_DIR when set and not empty, else the system temporary folder
// ($TMPDIR, else /tmp).
std::string DiagnosticsFolder();

// The user's home folder without a trailing "/": $HOME when set and not
// empty, else the account's home folder from the user database; "" when
// neither is known.
std::string HomeFolder();

// Folder of the INI store that stands in for the registry and the profile:
// $KYR_CONFIG_DIR when set and not empty, else $XDG_CONFIG_HOME/kyr/, else
// HomeFolder()/.config/kyr/ (/tmp/.config/kyr/ without a home folder). Not
// created here.
std::string ConfigFolder();

// Full path of the INI store, ConfigFolder() + "kyr.ini".
std::string IniStorePath();

// The program's preferences folder, where its settings text files live (the
// settings file of the same name "kyr.ini", saved palettes, plot defaults):
// ConfigFolder() + "preferences/". Kept apart from the INI store so that
// saving the settings file never writes over the registry store.
std::string PreferencesFolder();

// Full path of the running executable ("" when it cannot be read).
std::string ExecutablePath();

// Folder of the running executable, with its trailing "/".
std::string ExecutableFolder();

// Turns "\" into "/" so that paths written either way work.
std::string ToForwardSlashes(const std::string& path);

// Maps a path as the program's texts write it: a leading "c:\temp" (any
// letter case, either separator) becomes DiagnosticsFolder(); everything
// else only has its separators turned into "/".
std::string MapWindowsPath(const std::string& path);

// Ensures a folder text ends with "/" (an empty text stays empty).
std::string WithTrailingSeparator(const std::string& folder);

}  // namespace uvo::paths
