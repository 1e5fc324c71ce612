#pragma once
// The program's temporary folder: one folder per running process,
// base + short name + "_" + process id + "/" (for example /tmp/KYR_4711/),
// below a base folder that must be writable. The base is the user's setting
// (general preferences, "-tmp") or else the TEMP folder of the environment;
// when it is not writable the user is asked, in a loop, for one that is.

#include <cstddef>
#include <functional>
#include <string>

// The setting's text while no folder is set.
inline constexpr const char* gnTempFolderNotDefined = "__NOT_DEFINED__";

// With a value, stores it as the user temp folder setting (at most 199
// characters are kept); returns the setting.
std::string gnUserTempFolder(const char* newValue = nullptr);

// Stores the folder as the user temp folder setting.
void gnSetUserTempFolder(const std::string& folder);

// The folder of the environment's TEMP, else TMPDIR, else /tmp/, with a
// trailing "/".
std::string gnEnvironmentTempFolder();

// Finds a writable base folder (see the file comment), remembers it for the
// process and returns it with a trailing "/". Asks the user through the
// prompts below when the folder in hand cannot be written.
bool gnGetBaseTempFolder(std::string& folder);

// The program temporary folder, made when missing. True when it is writable
// or could be made; the folder text is given back in every case.
bool gnGetTempFolder(std::string& folder);
// The program temporary folder; throws uvo::CustomMessageException naming
// the folder when it can be neither written nor made.
std::string gnGetTempFolder();
// The same into a caller's buffer of `size` bytes (cut to fit, always
// terminated); returns true, throws as the text form.
bool gnGetTempFolder(char* buffer, std::size_t size);

// True when the path's folder begins with the whole program temporary folder
// (letter case counts): files in it and in folders below it. Throws as
// gnGetTempFolder().
bool gnIsInTempFolder(const std::string& path);

// Makes each run's program log the file debug.log in the program temporary
// folder. The first start-up step of the main frame. While the log asks for
// its file name nothing is shown or logged (the log is not there yet), so a
// base folder that cannot be written is asked for only by a later call;
// start-up calls gnGetTempFolder once after this to have it asked early.
void gnSetLogFileLocation();

// Deletes, silently and with all their contents, the folders base + short
// name + "_<number>" whose process has ended; folders of running processes
// and names that do not end in a number are left alone, and so is anything
// that is not a real folder (a link is never followed).
void gnRemoveStaleTempFolders();

// What the base folder search shows the user. The user-interface layer
// installs the real dialogs; until then a message is written to the program
// log as a warning and the folder browser answers "cancelled", so the search
// ends at once with the folder last tried.
struct GnTempFolderPrompts {
  // (text, title): an error message box.
  std::function<void(const std::string& text, const std::string& title)> showError;
  // (title, folder in and out): the folder browser starting at the folder;
  // true with the chosen folder, false when cancelled.
  std::function<bool(const std::string& title, std::string& folder)> browseForFolder;
};

// Installs the prompts (a missing function means the default) and returns
// the ones installed before.
GnTempFolderPrompts gnSetTempFolderPrompts(GnTempFolderPrompts prompts);
