#include "core/settings/QorfGroupFiles.h"

#include "core/Services.h"
#include "core/detail/InstalledServices.h"
#include "core/diag/UVexception.h"

#include <utility>

namespace settings {

QorfGroupFiles::~QorfGroupFiles() = default;

namespace {

// Stands in until the storage library is installed: no file opens.
class NoQorfFiles final : public QorfGroupFiles, public kyr::NeutralService {
 public:
  int OpenFileByName(const std::string&, int& fileId, bool) override { return fileId = -1; }
  int CreateFileByName(const std::string&, int& fileId, bool) override { return fileId = -1; }
  int CreateGenericGroup(int, const std::string& name, int&) override {
    throw uvo::UVFileError("Cannot create group " + name + ": no QORF storage.");
  }
  int OpenGroup(int, const std::string&, int& groupId) override { return groupId = -1; }
  void DeleteLink(int, const std::string&) override {}
  void ReadStringDataset(int, const std::string& name, std::vector<std::string>&) override {
    throw uvo::UVFileError("Cannot read dataset " + name + ": no QORF storage.");
  }
  int WriteStringDataset(int, const std::string&, const std::vector<std::string>&) override {
    return 0;
  }
  void CloseGroup(int) override {}
  void CloseFile(int) override {}
};

// The neutral default as a shared pointer that does not own it.
std::shared_ptr<QorfGroupFiles> NoFilesShared() {
  return std::shared_ptr<QorfGroupFiles>(std::shared_ptr<QorfGroupFiles>(),
                                         uvo::core::NoQorfGroupFiles());
}

std::shared_ptr<QorfGroupFiles> Installed() {
  std::shared_ptr<QorfGroupFiles> files =
      uvo::core::detail::SharedMember(&uvo::core::Services::qorfGroupFiles);
  return files ? files : NoFilesShared();
}

}  // namespace

std::shared_ptr<QorfGroupFiles> QorfGroupFilesInstance() { return Installed(); }

std::shared_ptr<QorfGroupFiles> InstallQorfGroupFiles(std::shared_ptr<QorfGroupFiles> files) {
  std::shared_ptr<QorfGroupFiles> previous = Installed();
  uvo::core::detail::InstallOwned(&uvo::core::Services::qorfGroupFiles, std::move(files));
  return previous;
}

}  // namespace settings

namespace uvo::core {
settings::QorfGroupFiles* NoQorfGroupFiles() {
  static settings::NoQorfFiles service;
  return &service;
}
}  // namespace uvo::core
