#pragma once
// The temporary folder of the general preferences, as the preferences reader
// takes it from the profile and hands it to the temporary folder service.

#include <string>

// Profile section and value names of the temporary folder preference.
inline constexpr const char* prGeneralSection = "General_Preferences";
inline constexpr const char* prTempSpecifiedKey = "Temp_Directory_Specified";
inline constexpr const char* prTempFolderKey = "User_Defined_Temp_Directory";

// Reads "Temp_Directory_Specified" and "User_Defined_Temp_Directory" from
// "General_Preferences". When the flag is off or missing, or the folder text
// is missing, the folder becomes the environment's temporary folder and the
// flag off; the flag is written back. When the folder differs from the
// environment's (letter case ignored) the stale folders of ended runs are
// swept. The folder is written back and becomes the user temp folder
// setting. Returns the folder.
std::string prLoadTempFolderPreference();
