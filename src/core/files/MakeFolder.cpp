#include "core/files/MakeFolder.h"

#include "core/base/PlatformPaths.h"

#include <sys/stat.h>
#include <cerrno>
#include <string>

int gnMakeFolder(const char* path) {
  const std::string folder = uvo::paths::MapWindowsPath(path ? path : "");
  int result;
  do {
    result = ::mkdir(folder.c_str(), 0777);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return gnFolderMade;
  const int error = errno;
  switch (error) {
    case EEXIST: {
      struct stat info {};
      if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return gnFolderExists;
      return ENOTDIR;
    }
    case EACCES:
    case EPERM:
      return gnFolderAccessDenied;
    case ENOSPC:
      return gnFolderDiskFull;
    case ENOENT:
      return gnFolderNoParent;
    default:
      return error;
  }
}
