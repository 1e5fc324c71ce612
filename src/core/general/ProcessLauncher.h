#pragma once
// Starting an outside program without waiting for it. The program gets its
// arguments as a list and is never run through a shell, so blanks, quotes
// and other special characters in paths reach it unchanged.

#include <functional>
#include <string>
#include <vector>

struct GnLaunchRequest {
  std::string program;                 // looked up on PATH when it has no "/"
  std::vector<std::string> arguments;  // after the program name
  std::string workingFolder;           // "" keeps the current folder
};

// A launcher answers the started process's id, or 0 when nothing was started.
using GnLauncher = std::function<long(const GnLaunchRequest&)>;

// Starts the request with the installed launcher, or with gnSpawnProcess when
// none is installed, and returns at once with the process id (0 when the
// program could not be started).
long gnLaunchProcess(const GnLaunchRequest& request);

// Installs the program-wide launcher (an empty one restores the built-in
// spawning) and returns the one installed before. The process service of the
// application and the tests install theirs here.
GnLauncher gnSetLauncher(GnLauncher launcher);

// The built-in launcher: spawns the program as a child process, not waiting
// for it; the child is reaped in the background when it ends.
long gnSpawnProcess(const GnLaunchRequest& request);
