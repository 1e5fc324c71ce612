#pragma once
// Whether a file can really be read, not only found.

#include <string>

// True when the file opens for reading and at least one byte can be read
// from it (an empty file or a folder gives false). Either separator works.
bool fuFileIsReadable(const std::string& path);
