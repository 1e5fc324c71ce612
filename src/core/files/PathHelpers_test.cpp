#include "core/files/PathHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FolderCase {
  const char* name;
  std::string path;
  int mode;
  std::string expected;
};

void PrintTo(const FolderCase& row, std::ostream* os) { *os << row.name; }

class PathFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PathFolder, CutsAfterTheLastSeparatorOfEitherKind) {
  EXPECT_EQ(gnGetFolder(GetParam().path, GetParam().mode), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathFolder,
    ::testing::Values(FolderCase{"MixedMode0", "a/b\\c.txt", 0, "a/b/"},
                      FolderCase{"MixedMode1", "a/b\\c.txt", 1, "a/b/"},
                      FolderCase{"MixedMode2", "a/b\\c.txt", 2, "a/b/"},
                      FolderCase{"MixedMode3", "a/b\\c.txt", 3, ""},
                      FolderCase{"NegativeMode", "a/b\\c.txt", -1, ""},
                      FolderCase{"NoSeparatorMode0", "c.txt", 0, ""},
                      FolderCase{"NoSeparatorMode1", "c.txt", 1, ""},
                      FolderCase{"NoSeparatorMode2", "c.txt", 2, ""},
                      FolderCase{"Backslashes", "C:\\data\\x.tif", 0, "C:/data/"},
                      FolderCase{"ForwardSlashes", "/home/u/x.tif", 0, "/home/u/"},
                      FolderCase{"FolderOnly", "C:\\data\\", 0, "C:/data/"},
                      FolderCase{"Empty", "", 0, ""}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

TEST(PathParts, FileNameAndExtension) {
  EXPECT_EQ(gnGetFileName("C:\\data/a b.tif"), "a b.tif");
  EXPECT_EQ(gnGetFileName("/home/u\\x.2dm"), "x.2dm");
  EXPECT_EQ(gnGetFileName("plain"), "plain");
  EXPECT_EQ(gnGetFileName("C:\\data\\"), "");

  EXPECT_EQ(gnGetExtension("archive.tar.gz"), "gz");
  EXPECT_EQ(gnGetExtension("C:\\dir.2\\name"), "");
  EXPECT_EQ(gnGetExtension("/dir.2/name"), "");
  EXPECT_EQ(gnGetExtension("name."), "");
  EXPECT_EQ(gnGetExtension(".hidden"), "hidden");

  EXPECT_EQ(gnGetFileNameNoExtension("C:\\data\\a.b.tif"), "a.b");
  EXPECT_EQ(gnGetFileNameNoExtension("C:/docs/readme"), "readme");
  EXPECT_EQ(gnGetFileNameNoExtension("C:\\data\\"), "");
  EXPECT_EQ(gnGetFileNameNoExtension("C:\\dir.2\\name"), "name");
}

TEST(PathParts, RemoveExtensionKeepsTheFolder) {
  EXPECT_EQ(gnRemoveExtension("C:\\data\\a.b.tif"), "C:/data/a.b");
  EXPECT_EQ(gnRemoveExtension("/home/u/mesh.2dm"), "/home/u/mesh");
  EXPECT_EQ(gnRemoveExtension("mesh.2dm"), "mesh");
  EXPECT_EQ(gnRemoveExtension("C:\\dir.2\\name"), "C:/dir.2/name");
}

TEST(PathParts, SameFolderComparesFolderTexts) {
  EXPECT_TRUE(gnSameFolder("a\\b\\x.txt", "a/b/y.dat"));
  EXPECT_TRUE(gnSameFolder("x.txt", "y.txt"));
  EXPECT_FALSE(gnSameFolder("A/b/x.txt", "a/b/x.txt"));
  EXPECT_FALSE(gnSameFolder("a/b/x.txt", "a/x.txt"));
}

}  // namespace
