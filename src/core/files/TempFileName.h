#pragma once
// New names for temporary files.

#include <string>

// A new path in `folder` (the program temporary folder when empty) whose
// base name is a new GUID and whose extension is `extension` (given without
// the dot). The file is not created. Throws as gnGetTempFolder() when the
// program temporary folder can be neither written nor made.
std::string gnTempFileName(const std::string& extension, const std::string& folder = std::string());
