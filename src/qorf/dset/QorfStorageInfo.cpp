#include "qorf/dset/QorfStorageInfo.h"

#include <cstdio>
#include <map>

#include "core/diag/CustomMessageException.h"
#include "core/files/TempFolder.h"
#include "qorf/dset/Dset.h"
#include "qorf/dset/QorfQuerier.h"
#include "qorf/wrap/XmWrapFiles.h"

namespace uvo {

StorageInfoBase::StorageInfoBase(const std::shared_ptr<Dset>& dset) : m_dset(dset) {}

StorageInfoBase::~StorageInfoBase() = default;

bool dsIsInTempDirectory(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return false;
  std::string folder = path.substr(0, slash + 1);
  for (char& c : folder) {
    if (c == '\\') c = '/';
  }
  try {
    return folder == gnGetTempFolder();
  } catch (const std::exception&) {
    return false;  // no temporary folder: nothing of ours can lie in it
  }
}

namespace {

// Paths may come with either separator; the file on disk has one name.
std::string WithSlashes(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// Storage infos naming each temporary file: several datasets written into
// one file share it, and the file goes only with the last of them.
std::map<std::string, int>& TempUsers() {
  static std::map<std::string, int> users;
  return users;
}

void AddTempUser(const std::string& file) {
  if (!file.empty() && dsIsInTempDirectory(file)) ++TempUsers()[WithSlashes(file)];
}

void ReleaseTempUser(const std::string& file) {
  auto& users = TempUsers();
  const std::string key = WithSlashes(file);
  auto it = users.find(key);
  if (it == users.end()) return;
  if (--it->second > 0) return;
  users.erase(it);
  std::remove(key.c_str());  // a failed deletion leaves the file; nothing to report
}

}  // namespace

struct QorfStorageInfo::Private {
  std::weak_ptr<Dset> dset;
  std::string fileName;
  std::string groupPath;
  bool keepOpen = false;
  std::shared_ptr<QorfFile> file;
  std::shared_ptr<QorfGroup> group;
};

QorfStorageInfo::QorfStorageInfo(const std::shared_ptr<Dset>& dset)
    : StorageInfoBase(dset), d(std::make_unique<Private>()) {
  d->dset = dset;
}

QorfStorageInfo::~QorfStorageInfo() {
  ReleaseTempUser(d->fileName);
  d->group.reset();
  d->file.reset();
}

void QorfStorageInfo::SetFileName(const std::string& fileName) {
  if (fileName == d->fileName) return;
  ReleaseTempUser(d->fileName);
  d->fileName = fileName;
  AddTempUser(d->fileName);
}

void QorfStorageInfo::SetGroupPath(const std::string& groupPath) { d->groupPath = groupPath; }

void QorfStorageInfo::KeepOpen(const std::shared_ptr<QorfFile>& file,
                               const std::shared_ptr<QorfGroup>& group) {
  d->file = file;
  d->group = group;
  d->keepOpen = true;
}

bool QorfStorageInfo::IsTemporary() const { return dsIsInTempDirectory(d->fileName); }

std::shared_ptr<QuerierBase> QorfStorageInfo::CreateQuerier() { return CreateQorfQuerier(); }

std::shared_ptr<QorfQuerier> QorfStorageInfo::CreateQorfQuerier() {
  auto querier = std::make_shared<QorfQuerier>(d->dset.lock());
  querier->SetFileName(d->fileName);
  querier->SetGroupPath(d->groupPath);
  if (d->keepOpen) querier->KeepOpen(d->file, d->group);
  return querier;
}

const std::string& QorfStorageInfo::GetFileName() const { return d->fileName; }

const std::string& QorfStorageInfo::GetGroupPath() const { return d->groupPath; }

}  // namespace uvo
