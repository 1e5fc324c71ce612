#pragma once
// The existence test behind every diagnostic marker file.

#include <string>

// True when the file system reports an entry (file or folder) at `path`.
// A leading "c:\temp" names the diagnostics folder and either separator is
// accepted. A path that cannot be tested counts as absent. No cache.
bool gnFileExists(const std::string& path);
