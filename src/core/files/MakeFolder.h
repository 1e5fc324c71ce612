#pragma once
// Making one output folder with a result that callers can tell apart.

// Result codes of gnMakeFolder; any other failure returns its errno value.
enum GnMakeFolderResult : int {
  gnFolderMade = 0,
  gnFolderExists = 1,  // already there (callers count 0 and 1 as success)
  gnFolderAccessDenied = 2,
  gnFolderDiskFull = 3,
  gnFolderNoParent = 4,
};

// Makes that one folder; parents are not made. "\" and "/" both separate,
// and a leading "c:\temp" is the diagnostics folder. A file (not a folder)
// of that name is a failure (ENOTDIR), not "already there"; a refusal by the
// system (EPERM) counts as access denied. A null path is an empty one.
int gnMakeFolder(const char* path);
