// Temporary-file ownership of QORF storage infos.
#include "qorf/dset/QorfStorageInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/TempFolder.h"
#include "qorf/dset/Dset.h"

namespace fs = std::filesystem;

namespace uvo {
namespace {

class QorfStorageInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Another test may have taken the process's temp folder away: make it
    // again for this test and remove what was made afterwards.
    if (!gnGetTempFolder(m_temp)) {
      fs::path missing = fs::path(m_temp).parent_path();
      while (!fs::exists(missing.parent_path())) missing = missing.parent_path();
      m_made = missing;
      fs::create_directories(m_temp);
    }
    m_sub = fs::path(m_temp) / "dstore_sub";
    fs::create_directories(m_sub);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_sub, ec);
    for (const char* name : {"dstore_a.h5", "dstore_shared.h5"}) fs::remove(m_temp + name, ec);
    if (!m_made.empty()) fs::remove_all(m_made, ec);
  }
  static std::string Touch(const std::string& path) {
    std::ofstream(path) << "x";
    return path;
  }

  std::string m_temp;
  fs::path m_sub;
  fs::path m_made;
};

struct TempCase {
  const char* name;
  const char* where;  // "temp", "tempBackslash", "sub", "other", "none"
  bool temporary;
};

void PrintTo(const TempCase& row, std::ostream* os) { *os << row.name; }

class QorfStorageInfoPlaces : public QorfStorageInfoTest,
                              public ::testing::WithParamInterface<TempCase> {};

TEST_P(QorfStorageInfoPlaces, OnlyFilesDirectlyInTheTempFolderAreTemporaryAndDeleted) {
  const TempCase& c = GetParam();
  const std::string where = c.where;
  std::string file;
  if (where == "temp") file = Touch(m_temp + "dstore_a.h5");
  if (where == "sub") file = Touch((m_sub / "dstore_a.h5").string());
  if (where == "other") file = Touch((m_sub / "dstore_other.h5").string());
  std::string name = file;
  if (where == "tempBackslash") {
    file = Touch(m_temp + "dstore_a.h5");
    name = m_temp.substr(0, m_temp.size() - 1) + "\\dstore_a.h5";
  }
  auto dset = std::make_shared<Dset>();
  {
    QorfStorageInfo info(dset);
    info.SetFileName(name);
    if (where == "other") {
      // A folder that is not the temp folder, even below it.
      EXPECT_FALSE(dsIsInTempDirectory((m_sub / "x.h5").string()));
    }
    EXPECT_EQ(info.IsTemporary(), c.temporary);
  }
  if (!file.empty()) {
    EXPECT_EQ(fs::exists(file), !c.temporary) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(Places, QorfStorageInfoPlaces,
                         ::testing::Values(TempCase{"InTemp", "temp", true},
                                           TempCase{"InTempBackslash", "tempBackslash", true},
                                           TempCase{"BelowTemp", "sub", false},
                                           TempCase{"Elsewhere", "other", false},
                                           TempCase{"NoName", "none", false}),
                         [](const ::testing::TestParamInfo<TempCase>& info) {
                           return info.param.name;
                         });

TEST_F(QorfStorageInfoTest, SharedTempFileGoesOnlyWithItsLastUser) {
  const std::string file = Touch(m_temp + "dstore_shared.h5");
  auto first = std::make_unique<QorfStorageInfo>(std::make_shared<Dset>());
  auto second = std::make_unique<QorfStorageInfo>(std::make_shared<Dset>());
  first->SetFileName(file);
  second->SetFileName(file);
  first.reset();
  EXPECT_TRUE(fs::exists(file)) << "the other dataset's values were deleted";
  second.reset();
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace uvo
