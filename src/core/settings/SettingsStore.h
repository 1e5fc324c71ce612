#pragma once
// The program's settings store: named text values grouped in sections, one
// store per process. It is filled from and written to a settings text file
// or the group "Ini" of a QORF project file; each value operation may instead
// ask for the application's profile in the registry. The store gives values
// no meaning of its own. User-interface thread only: there is no lock.
//
// Settings text file, one item per line:
//   [Section]        header; leading '[' and trailing ']' are removed
//   key=value        entry; split at the first '='
//   (empty line)     ends the entries of the section
// Written sections and keys are in byte order; each section ends with an
// empty line. Keys hold no '=' and no line end and do not begin with '[';
// values hold no line end; section names do not begin with '[' or end with
// ']'. The store does not check: such texts do not read back as written.

#include <cstdio>
#include <string>
#include <vector>

struct SettingsEntry {
  std::string key;
  std::string value;
};

struct SettingsSection {
  std::string name;
  std::vector<SettingsEntry> entries;  // sorted by key, keys unique
};

// The value that stands for an empty value in the "Ini" group, so that an
// entry cannot be taken for a section row.
inline constexpr const char* stgEmptyValuePlaceholder = "12D651B9-9B68-4a7a-B370-2739DD6751E9";

// Store and files ----------------------------------------------------------

// Removes every section; with `reserve`, makes room for 150.
void stgClear(bool reserve);

// Loads the store from a settings text file. False, with the store
// untouched, for an empty path or a file that cannot be opened.
bool stgReadTextFile(const std::string& path);

// Writes the sections of the store in the settings text form.
void stgWriteTextFile(std::FILE* file);

// Makes the file the output target. The values are written on stgClose to a
// temporary file beside it that then replaces it, so a failed save never
// destroys the old file. Null when the file cannot be written.
std::FILE* stgOpenTextFileForWrite(const std::string& path);

// Makes the group "Ini" of a QORF file the output target: the open file
// `fileId` when it is not 0 (it stays open after stgClose), else the file at
// the path, opened for reading and writing or created when it cannot be
// opened (stgClose closes it). Existing "Names" and "Values" in the group are
// removed. False when the file can be neither opened nor created. A group
// that cannot be created throws uvo::UVFileError; the file then stays the
// target until stgClose.
bool stgOpenGroupForWrite(const std::string& path, int fileId);

// Writes the store to the output target and closes it; nothing without a
// target. The store keeps its sections.
void stgClose();

// Loads the store from the group "Ini" of an open QORF file; a negative id
// opens the file at the settings path read-only for the call. False only
// when that file cannot be opened (a missing group leaves the store as it
// was and still gives true).
bool stgReadGroup(int fileId);

// Rebuilds the store from the lists "Names" and "Values" of the group. False,
// with the store unchanged, when there is no group name, the group cannot be
// opened, a list cannot be read or the lists differ in length.
bool stgReadGroupData(int fileId, const std::string& groupName);

// The store as rows: per section (name, empty value), then per entry (key,
// value) with an empty value stored as the placeholder.
void stgToLists(std::vector<std::string>& names, std::vector<std::string>& values, bool clearFirst);
// Empties the store and rebuilds it from rows of that form; rows before the
// first section row are dropped.
void stgFromLists(const std::vector<std::string>& names, const std::vector<std::string>& values);

// The program's settings file; the folder is the path up to and including
// its last separator ("/" form).
void stgSetIniPath(const std::string& path);
std::string stgGetIniPath();
std::string stgGetIniFolder();

// Sections and entries -----------------------------------------------------

// With an output target open: finds or creates the section and makes it
// current, true. Otherwise true for an empty store; for a non-empty store
// true when the section exists (it becomes current), false when missing.
bool stgSelectSection(const std::string& name);

// Index of the section, or -1 when missing and not created.
int stgFindSection(const std::string& name, bool create);

// The entry of the section at `sectionIndex`, or null (also for an index
// outside the store). The section becomes the current one. The pointer is
// valid until the store next changes.
SettingsEntry* stgFindEntry(int sectionIndex, const std::string& key, bool create);

// The entry for section and key, or null; always null for an empty store.
SettingsEntry* stgLookup(const std::string& section, const std::string& key, bool create);

// Text values ----------------------------------------------------------------

// The value from the store when `useRegistry` is false and the store holds a
// section (false when the entry is missing); otherwise from the profile.
bool stgReadText(const std::string& section, const std::string& key, std::string& value,
                 bool useRegistry);

// Stores the value in the profile (its result) or in the store (true).
bool stgWriteText(const std::string& section, const std::string& key, const std::string& value,
                  bool useRegistry);
