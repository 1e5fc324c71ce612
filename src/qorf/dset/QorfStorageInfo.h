#pragma once
// Storage info of datasets whose values live in a QORF file. A file in the
// program temporary folder is deleted when the last storage info that names
// it goes (several datasets may share one file).

#include <memory>
#include <string>

#include "qorf/dset/StorageInfoBase.h"  // base class

namespace uvo {

class QorfFile;
class QorfGroup;
class QorfQuerier;

class QorfStorageInfo : public StorageInfoBase {
 public:
  explicit QorfStorageInfo(const std::shared_ptr<Dset>& dset);
  ~QorfStorageInfo() override;

  void SetFileName(const std::string& fileName);
  void SetGroupPath(const std::string& groupPath);
  // For files that exist only in memory: queriers read from these.
  void KeepOpen(const std::shared_ptr<QorfFile>& file, const std::shared_ptr<QorfGroup>& group);

  // The folder part of the file name (up to the last "/" or "\") is exactly
  // the program temporary folder; files in folders below it do not count.
  bool IsTemporary() const override;
  std::shared_ptr<QuerierBase> CreateQuerier() override;
  // The same querier with its own type.
  std::shared_ptr<QorfQuerier> CreateQorfQuerier();
  virtual const std::string& GetFileName() const;
  const std::string& GetGroupPath() const;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

// True when the folder part of the path is exactly the program temporary
// folder (either separator accepted).
bool dsIsInTempDirectory(const std::string& path);

}  // namespace uvo
