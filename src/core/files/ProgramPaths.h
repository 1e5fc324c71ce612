#pragma once
// The program's own path, folder and short name, the current folder, the
// user's documents folder and the write test of a folder. Folder texts use
// "/" and end with it; "\" is accepted wherever a path is taken.

#include <cstddef>
#include <string>

// The executable's full path ("" when the system cannot tell it).
std::string gnGetProgramPath();

// The program path up to and including its last separator; "" when it has
// none.
std::string gnGetProgramFolder();

// The folder of the running executable, as gnGetProgramFolder gives it.
std::string gnExecutableFolder();

// The first three characters of the executable's file name in upper case
// ("KYR" for kyr); worked out once per process.
std::string gnGetProgramShortName();

// The process's current folder with a trailing "/". Returns 0, or 1 when the
// folder cannot be read (the text is then left as it was).
int gnGetCurrentFolder(std::string& folder);
// The same into a caller's buffer of `size` bytes (cut to fit, always
// terminated); 1 also when the buffer is null or empty.
int gnGetCurrentFolder(char* buffer, std::size_t size);

// Makes the path the current folder; 0 on success, 1 on failure.
int gnSetCurrentFolder(const std::string& path);

// The user's documents folder (the desktop's XDG documents folder, else
// ~/Documents) with a trailing "/", made when missing. Returns 0; on failure
// 1 with the text emptied.
int gnGetMyDocumentsFolder(std::string& folder);

// True when a new file can be made in the folder: a file named by a
// pseudo-random number is created and deleted at once. An existing file is
// never opened. An empty folder text gives false.
bool gnCanWriteToFolder(const std::string& folder);
