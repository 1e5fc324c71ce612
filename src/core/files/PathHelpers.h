#pragma once
// Splitting a path into folder, file name and extension, without touching the
// file system. Both "\" and "/" count as separators; folder texts come back
// with "/" separators and end with "/".

#include <string>

// The path up to and including its last separator, or "" when it has none.
// Modes 0, 1 and 2 (which separator the old callers wanted) all give the
// "/" form; any other mode gives "".
std::string gnGetFolder(const std::string& path, int mode);

// The text after the last separator (the whole path when there is none).
std::string gnGetFileName(const std::string& path);

// The file name's text after its last ".", or "" when the name has no dot.
std::string gnGetExtension(const std::string& path);

// The file name with its last extension cut off ("a.b" for "C:\data\a.b.tif");
// a name without a dot is returned whole.
std::string gnGetFileNameNoExtension(const std::string& path);

// The folder followed by the file name without its extension.
std::string gnRemoveExtension(const std::string& path);

// True when both folders are the same text (letter case counts).
bool gnSameFolder(const std::string& first, const std::string& second);
