#pragma once
// Splitting a command line text into the program and its arguments, so that
// a command line is started as an argument list and never handed to a shell.

#include <string>
#include <vector>

// Splits the text as a Windows program's runtime splits its command line:
// blanks and tabs separate arguments; double quotes group (and are removed);
// 2n backslashes before a quote give n backslashes and the quote groups,
// 2n+1 give n backslashes and a literal quote; other backslashes stay as
// they are (so "C:\models\run.exe" keeps its separators); "" inside a quoted
// part gives a literal quote. An empty or blank text gives no arguments.
std::vector<std::string> gnSplitCommandLine(const std::string& commandLine);
