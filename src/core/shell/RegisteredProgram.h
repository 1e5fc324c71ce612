#pragma once
// The program the desktop registered for a file type, and its description.
// File types, their default programs and the programs' descriptions come
// from the desktop's shared MIME database and application entries (XDG):
// the file-type key is a file extension (".kmz", or "kmz") or a MIME type
// ("text/plain").

#include <cstddef>
#include <string>

// Size of the path buffer of wgFindRegisteredProgram.
inline constexpr std::size_t wgPathBufferSize = 1024;

// With a file-type key: empties `path`, finds the key's MIME type and the
// default application of that type, and puts its command into `path`, cut
// before its first placeholder argument ("%f", "%U", ...); returns 1 with
// `path` empty when any of these steps fails. Without a key, `path` holds
// the command line already. With `description`, the program's description
// (the application entry's name, trimmed as wgTrimFileDescription does) is
// written there, empty when none is found. Returns 0 otherwise.
int wgFindRegisteredProgram(std::string& path, const char* fileTypeKey, std::string* description);
// The buffer form: `path` holds wgPathBufferSize bytes; the description (or
// null) holds `descriptionSize` bytes. Texts are cut to fit.
int wgFindRegisteredProgram(char* path, const char* fileTypeKey, char* description,
                            std::size_t descriptionSize);

// Replaces the first occurrence of the pattern in the text, in place; the
// result is cut to 1,023 characters (callers give buffers of 1,024 bytes).
void wgReplaceFirst(char* text, const char* pattern, const char* replacement);

// The registered command's clean-up: each first occurrence of the spellings
// of %SystemRoot% becomes the system folder, then the nine doubled
// System32\System32 spellings become "System32", then the spellings of
// %WinDir% become the Windows folder (a replacement is skipped when its
// folder is empty); then, when a "%" remains, the command ends at the last
// blank before the first "%" (at that "%" when no blank comes before it).
std::string wgCleanRegisteredCommand(std::string command, const std::string& systemFolder,
                                     const std::string& windowsFolder);

// The program part of a command line: cut at the first " /" with the blanks
// before it removed; a leading double quote keeps only the text up to the
// next one.
std::string wgCommandProgram(const std::string& commandLine);

// Cuts a file description at the first occurrence of each of " application",
// " Application", " executable", " Executable", " version", " Version" and
// " MFC", in that order.
std::string wgTrimFileDescription(std::string description);
