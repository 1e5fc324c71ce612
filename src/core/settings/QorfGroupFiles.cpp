#include "core/settings/QorfGroupFiles.h"

#include "core/diag/UVexception.h"

#include <utility>

namespace settings {

QorfGroupFiles::~QorfGroupFiles() = default;

namespace {

// Stands in until the storage library is installed: no file opens.
class NoQorfFiles : public QorfGroupFiles {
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
  int WriteStringDataset(int, const std::string&, const std::vector<std::string>&) override { return 0; }
  void CloseGroup(int) override {}
  void CloseFile(int) override {}
};

std::shared_ptr<QorfGroupFiles>& Slot() {
  static std::shared_ptr<QorfGroupFiles> slot = std::make_shared<NoQorfFiles>();
  return slot;
}

}  // namespace

std::shared_ptr<QorfGroupFiles> QorfGroupFilesInstance() { return Slot(); }

std::shared_ptr<QorfGroupFiles> InstallQorfGroupFiles(std::shared_ptr<QorfGroupFiles> files) {
  if (!files) files = std::make_shared<NoQorfFiles>();
  return std::exchange(Slot(), std::move(files));
}

}  // namespace settings
