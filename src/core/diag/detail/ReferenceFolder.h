#pragma once
// The climb behind uvo::ReferenceDataFolder, from a given folder.

#include <string>

namespace uvo::detail {

// Climbs from `start` (a folder) to the file-system root; returns the first
// existing start/.../files_uvong/Test/ made absolute, else the root's candidate.
// Throws what the file system throws.
std::string FindReferenceFolder(const std::string& start);

}  // namespace uvo::detail
