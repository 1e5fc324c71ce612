#include "core/files/FileIsReadable.h"

#include "core/base/PlatformPaths.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

bool fuFileIsReadable(const std::string& path) {
  if (path.empty()) return false;
  const std::string mapped = uvo::paths::MapWindowsPath(path);
  const int fd = ::open(mapped.c_str(),
                        O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a pipe without writer must not hang
  if (fd < 0) return false;
  char byte = 0;
  ssize_t got = 0;
  do {
    got = ::read(fd, &byte, 1);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  return got == 1;
}
