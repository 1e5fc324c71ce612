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

// Starts the request with the process starter of the core's services and
// returns at once with the process id (0 when the program could not be
// started). The starter is the program's own launcher (gnLaunchProcess of
// core/process/LaunchProcess.h: run priority, no wait, the handle kept in
// the program's slot) unless another is installed.
long gnLaunchRequest(const GnLaunchRequest& request);

// Installs a launcher in place of the program's own (an empty one puts the
// program's own back) and returns the one installed this way before.
GnLauncher gnSetLauncher(GnLauncher launcher);
