#pragma once
// Text in QORF files: fixed-width and variable-length string datasets, and
// GUIDs stored as their text form. QStrings travel as Latin-1.

#include <H5Ipublic.h>  // hid_t: the wrappers pass HDF5 ids

#include <string>
#include <vector>

class QString;
namespace uvo {
class UvUuid;
}

// Reads a fixed-width or variable-length string dataset; the list is cleared
// first. -1 when a fixed-width dataset holds no strings or has zero width.
int xfwReadStringArray(hid_t group, const char* name, std::vector<std::string>& out);
int xfwReadStringArray(hid_t group, const std::string& name, std::vector<std::string>& out);
// 0 on success, -1 on failure.
int xfwReadVlenStringArray(hid_t group, const char* name, std::vector<std::string>& out);
// Strings start .. start + count - 1 of a variable-length string dataset;
// -4304 for a missing or not one-dimensional dataset, -4301 for a selection
// outside it.
int xfwReadStringPortion(hid_t group, const std::string& name, int start, int count,
                         std::vector<std::string>& out);
int xfwReadStringQList(hid_t group, const char* name, std::vector<QString>& out);
// Single-string datasets; guarded. -1 when the stored width is 0.
int xfwReadString(hid_t group, const std::string& name, std::string& out);
int xfwReadQString(hid_t group, const std::string& name, QString& out);

// Fixed-width string list: 1 on success, 0 for an empty list or on failure.
int xfwWriteStringList(hid_t group, const std::string& name, const std::vector<std::string>& list);
int xfwWriteStringQList(hid_t group, const std::string& name, const std::vector<QString>& list);
// 0 on success; -1 on failure, for an empty list or an empty name. maxSize -1:
// the list's size.
int xfwWriteVlenStringArray(hid_t group, const std::string& name,
                            const std::vector<std::string>& list, int maxSize = -1);
// One fixed-width string of width length + 1; guarded.
int xfwWriteString(hid_t group, const std::string& name, const std::string& text);
int xfwWriteQString(hid_t group, const std::string& name, const QString& text);
// count strings of `width` characters plus a null each; guarded.
int xfwWriteStrings(hid_t group, const char* name, int count, int width, const char* buffer);

// "GUID" first, then "Guid" (the name in "MULTI DATASETS" groups).
int xfwGuidExists(hid_t group, bool& exists);
int xfwReadGuidText(hid_t group, std::string& text);
int xfwReadGuid(hid_t group, uvo::UvUuid& guid);
int xfwWriteGuid(hid_t group, const uvo::UvUuid& guid);
int xfwReadGuidArray(hid_t group, const std::string& name, std::vector<uvo::UvUuid>& guids);
int xfwWriteGuidArray(hid_t group, const std::string& name, const std::vector<uvo::UvUuid>& guids);
