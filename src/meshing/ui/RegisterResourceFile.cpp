#include "meshing/ui/RegisterResourceFile.h"

#include <QResource>
#include <QString>

#include "core/base/PlatformPaths.h"

void RegisterResourceFile(const std::string& fileName) {
  // The path is kept in its own letter case: file names are case-sensitive here.
  const std::string path = uvo::paths::ExecutableFolder() + fileName;
  QResource::registerResource(QString::fromLocal8Bit(path.c_str()));
}
