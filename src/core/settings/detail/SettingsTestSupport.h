#pragma once
// Test support for the settings store: an in-memory QORF file system, an
// in-memory profile, and a fixture that gives every test an empty store, a
// log and files of its own in a scratch folder.

#include "core/Services.h"
#include "core/diag/UVexception.h"
#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/QorfGroupFiles.h"
#include "core/settings/SettingsStore.h"
#include "testing/TestScratch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace settings::testing {

// QORF files as maps: file name -> group name -> dataset name -> rows.
class FakeQorf : public QorfGroupFiles {
 public:
  using Rows = std::vector<std::string>;
  using Group = std::map<std::string, Rows>;
  using File = std::map<std::string, Group>;

  std::map<std::string, File> files;
  bool failGroupCreation = false;

  int OpenFileByName(const std::string& name, int& fileId, bool) override {
    if (!files.count(name)) return fileId = -1;
    return fileId = Open(name);
  }
  int CreateFileByName(const std::string& name, int& fileId, bool overwrite) override {
    if (files.count(name) && !overwrite) return fileId = -1;
    files[name] = File{};
    return fileId = Open(name);
  }
  int CreateGenericGroup(int parentId, const std::string& name, int& groupId) override {
    if (failGroupCreation || !openFiles_.count(parentId))
      throw uvo::UVFileError("cannot create " + name);
    files[openFiles_[parentId]][name];
    groupId = next_++;
    openGroups_[groupId] = {parentId, name};
    return groupId;
  }
  int OpenGroup(int parentId, const std::string& path, int& groupId) override {
    if (!openFiles_.count(parentId) || !files[openFiles_[parentId]].count(path))
      return groupId = -1;
    groupId = next_++;
    openGroups_[groupId] = {parentId, path};
    return groupId;
  }
  void DeleteLink(int groupId, const std::string& name) override { GroupOf(groupId).erase(name); }
  void ReadStringDataset(int groupId, const std::string& name, Rows& texts) override {
    Group& group = GroupOf(groupId);
    if (!group.count(name)) throw uvo::UVFileError("no dataset " + name);
    texts = group[name];
  }
  int WriteStringDataset(int groupId, const std::string& name, const Rows& texts) override {
    if (texts.empty()) return 0;
    GroupOf(groupId)[name] = texts;
    return 1;
  }
  void CloseGroup(int groupId) override {
    if (!openGroups_.erase(groupId)) throw uvo::UVFileError("group not open");
  }
  void CloseFile(int fileId) override {
    if (!openFiles_.erase(fileId)) throw uvo::UVFileError("file not open");
  }

  std::size_t OpenCount() const { return openFiles_.size() + openGroups_.size(); }

 private:
  int Open(const std::string& name) {
    const int id = next_++;
    openFiles_[id] = name;
    return id;
  }
  Group& GroupOf(int groupId) {
    if (!openGroups_.count(groupId)) throw uvo::UVFileError("group not open");
    const auto& [fileId, name] = openGroups_[groupId];
    return files[openFiles_.at(fileId)][name];
  }

  int next_ = 100;
  std::map<int, std::string> openFiles_;
  std::map<int, std::pair<int, std::string>> openGroups_;
};

// The profile as a map of (section, key) to text.
struct FakeProfile {
  std::map<std::pair<std::string, std::string>, std::string> values;

  ProfileAccess Access() {
    return ProfileAccess{
        [this](const std::string& section, const std::string& key, const std::string& fallback) {
          auto it = values.find({section, key});
          return it == values.end() ? fallback : it->second;
        },
        [this](const std::string& section, const std::string& key, const std::string& value) {
          values[{section, key}] = value;
          return true;
        }};
  }
};

// The store's whole content in the settings text form.
inline std::string StoreText() {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* memory = ::open_memstream(&buffer, &size);
  stgWriteTextFile(memory);
  std::fclose(memory);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uvo::UvLog::SetFileNameProvider([this] { return scratch_ / "debug.log"; });
    uvo::detail::ResetUvLogInstance();
    qorf_ = std::make_shared<FakeQorf>();
    InstallQorfGroupFiles(qorf_);
    previousProfile_ = InstallProfileAccess(profile_.Access());
    stgClear(false);
    stgSetIniPath(scratch_ / "kyr.ini");
  }
  void TearDown() override {
    // Leaves no target behind for the next test.
    stgOpenTextFileForWrite("");
    stgClear(false);
    stgSetIniPath("");
    InstallProfileAccess(previousProfile_);
    uvo::detail::ResetUvLogInstance();
    uvo::UvLog::SetFileNameProvider(nullptr);
  }

  std::string LogText() const { return uvo::testing::ReadFile(scratch_ / "debug.log"); }

  // The QORF storage of each test goes with it.
  kyr::ScopedServices<uvo::core::Services> services_;
  uvo::testing::ScratchFolder scratch_;
  std::shared_ptr<FakeQorf> qorf_;
  FakeProfile profile_;

 private:
  ProfileAccess previousProfile_;
};

}  // namespace settings::testing
