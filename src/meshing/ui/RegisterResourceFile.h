#pragma once
// Registration of the program's compiled toolkit resource files.

#include <string>

// Registers the compiled resource file of that name in the folder of the
// program's executable. A failure is not reported.
void RegisterResourceFile(const std::string& fileName);
