#include "qorf/wrap/XmWrapFiles.h"

#include <gtest/gtest.h>
#include <hdf5.h>
#include <algorithm>
#include <fstream>

#include "core/ids/UvUuid.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/wrap/XmWrapArrays.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/XmWrapStrings.h"
#include "qorf/wrap/detail/XmTestFile.h"

namespace {

using XmWrapRegistry = uvo::xmtest::ScratchQorf;

bool IsOpen(hid_t id) { return H5Iis_valid(id) > 0; }

TEST_F(XmWrapRegistry, SameNameSharesOneIdUntilLastClose) {
  const std::string name = Path("t.h5");
  xfCloseFile(m_file);
  m_file = 0;
  hid_t a = 0, b = 0;
  ASSERT_GT(xfwOpenFile(name, a, false), 0);
  EXPECT_EQ(xfwOpenFile(name, b, false), 1);
  EXPECT_EQ(a, b);
  EXPECT_EQ(xfwCloseFile(a), 1);
  EXPECT_TRUE(IsOpen(a));
  EXPECT_GE(xfwCloseFile(a), 0);
  EXPECT_FALSE(IsOpen(a));
  // Closing an id that was never registered leaves it open.
  hid_t own = 0;
  ASSERT_GT(xfOpenFile(name.c_str(), &own, true), 0);
  EXPECT_EQ(xfwReleaseFile(own), 1);
  EXPECT_TRUE(IsOpen(own));
  xfCloseFile(own);
}

TEST_F(XmWrapRegistry, ReadWriteOpenIsNeverGivenAReadOnlyId) {
  const std::string name = Path("t.h5");
  xfCloseFile(m_file);
  m_file = 0;
  hid_t ro = 0, rw = 0, ro2 = 0;
  ASSERT_GT(xfwOpenFile(name, ro, true), 0);
  EXPECT_LT(xfwOpenFile(name, rw, false), 0);
  EXPECT_THROW(xfwCreateFile(name, rw, false), ziv::IZEzovOzadi);
  EXPECT_EQ(xfwOpenFile(name, ro2, true), 1);  // read-only users still share
  EXPECT_EQ(ro2, ro);
  EXPECT_EQ(xfwCloseFile(ro), 1);
  EXPECT_GE(xfwCloseFile(ro), 0);
  EXPECT_FALSE(IsOpen(ro));
}

TEST_F(XmWrapRegistry, CreateHonoursOverwriteForARegisteredName) {
  const std::string name = Path("c.h5");
  hid_t id = 0;
  ASSERT_GT(xfwCreateFile(name, id, false), 0);
  const int values[3] = {1, 2, 3};
  xfwWriteIntArray(id, "Kept", 3, values, -1);
  // Without overwrite the open file is shared and its contents stay.
  hid_t again = 0;
  EXPECT_EQ(xfwCreateFile(name, again, false), 1);
  EXPECT_EQ(again, id);
  bool exists = false;
  xfwDoesDatasetExist(again, "Kept", exists);
  EXPECT_TRUE(exists);
  // With overwrite the open file is not recreated under its users.
  hid_t fresh = 0;
  EXPECT_THROW(xfwCreateFile(name, fresh, true), ziv::IZEzovOzadi);
  xfwDoesDatasetExist(id, "Kept", exists);
  EXPECT_TRUE(exists);
  EXPECT_EQ(xfwCloseFile(id), 1);
  EXPECT_GE(xfwCloseFile(id), 0);
  // Once closed, overwrite recreates it empty.
  ASSERT_GT(xfwCreateFile(name, fresh, true), 0);
  xfwDoesDatasetExist(fresh, "Kept", exists);
  EXPECT_FALSE(exists);
  xfwCloseFile(fresh);
  // And without overwrite an existing file is refused.
  EXPECT_THROW(xfwCreateFile(name, fresh, false), ziv::IZEzovOzadi);
}

TEST_F(XmWrapRegistry, ForeignAndTruncatedFilesGiveLibraryCodes) {
  {
    std::ofstream text(Path("foreign.h5"));
    text << "not an HDF5 file\n";
  }
  hid_t id = 0;
  EXPECT_EQ(xfwOpenFile(Path("foreign.h5"), id, true), XF_NOT_HDF5_FILE);
  // A plain HDF5 file without the QORF file type.
  const hid_t plain = H5Fcreate(Path("plain.h5").c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT);
  H5Fclose(plain);
  EXPECT_EQ(xfwOpenFile(Path("plain.h5"), id, true), XF_NOT_QORF_FILE);
  // A QORF file cut short.
  xfCloseFile(m_file);
  m_file = 0;
  const auto size = std::filesystem::file_size(Path("t.h5"));
  std::filesystem::resize_file(Path("t.h5"), size / 2);
  EXPECT_LT(xfwOpenFile(Path("t.h5"), id, true), 0);
  uvo::QorfFile file;
  EXPECT_THROW(file.Open(Path("t.h5"), true), ziv::IZEzovOzadi);
}

using XmWrapGroups = uvo::xmtest::ScratchQorf;

TEST_F(XmWrapGroups, CreateOpenPathAndClose) {
  hid_t group = 0;
  ASSERT_GT(xfwCreateGenericGroupStr(m_file, "A/B", group), 0);
  std::string path;
  EXPECT_GE(xfwGetGroupPath(group, path, true), 0);
  EXPECT_EQ(path, "A/B");
  EXPECT_EQ(xfwCloseGroupAndReset(group), 0);
  EXPECT_EQ(group, 0);
  hid_t opened = 0;
  EXPECT_GT(xfwOpenGroup(m_file, "A/B", opened), 0);
  EXPECT_GT(xfwReopenGroup(opened, m_file, "A"), 0);
  EXPECT_GE(xfwGetGroupPath(opened, path, false), 0);
  EXPECT_EQ(path, "A");
  EXPECT_EQ(xfwCloseGroup(opened), 0);
  EXPECT_EQ(xfwCloseGroupIfOpen(0), 0);
  // The root has no path without its "/".
  hid_t root = H5Gopen2(m_file, "/", H5P_DEFAULT);
  EXPECT_LT(xfwGetGroupPath(root, path, false), 0);
  EXPECT_THROW(xfwGetGroupPath(root, path, true), ziv::IZEzovOzadi);
  H5Gclose(root);
  // An existing group of another type is not reused as "Generic".
  uvo::QorfGroup grid;
  grid.Create(m_file, "G", uvo::QorfGroup::GRID);
  ASSERT_TRUE(grid.IsOpen());
  EXPECT_THROW(xfwCreateGenericGroup(m_file, "G", group), ziv::IZEzovOzadi);
  EXPECT_THROW(xfwCloseGroup(-5), ziv::IZEzovOzadi);
}

TEST_F(XmWrapGroups, PathsOfTypeFollowTheSearchRule) {
  uvo::QorfGroup folder, scalar, multi, inner;
  folder.OpenOrCreate(m_file, "Folder", "Generic");
  scalar.OpenOrCreate(folder.GetId(), "Depth", "DATASET SCALAR");
  multi.OpenOrCreate(m_file, "Multi", "MULTI DATASETS");
  inner.OpenOrCreate(multi.GetId(), "Velocity", "DATASET SCALAR");
  std::vector<std::string> paths = {"stale"};
  xfwGetScalarDatasetPaths(m_file, paths);
  EXPECT_EQ(paths, std::vector<std::string>{"Folder/Depth"});
  xfwGetScalarDatasetPaths(m_file, paths, true);
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"Folder/Depth", "Multi/Velocity"}));
  xfwGetMultiDatasetPaths(m_file, paths);
  EXPECT_EQ(paths, std::vector<std::string>{"Multi"});
  xfwGetVectorDatasetPaths(m_file, paths);
  EXPECT_TRUE(paths.empty());
  uvo::QorfGroup grid;
  grid.Create(m_file, "Grid1", uvo::QorfGroup::GRID);
  int n = 0, width = 0;
  xfwGetGridPathsSize(m_file, n, width);
  ASSERT_EQ(n, 1);
  std::vector<char> table(static_cast<std::size_t>(n * width));
  xfwGetGridPaths(m_file, n, width, table.data());
  EXPECT_STREQ(table.data(), "Grid1");
  xfwGetMeshPathsSize(m_file, n, width);
  EXPECT_EQ(n, 0);
}

std::string GroupType(hid_t parent, const char* path) {
  std::string text;
  const hid_t group = H5Gopen2(parent, path, H5P_DEFAULT);
  if (group < 0) return "<missing>";
  char* type = xfpReadGroupType(group);
  if (type) text = type;
  free(type);
  H5Gclose(group);
  return text;
}

TEST_F(XmWrapGroups, TypedGroupKinds) {
  uvo::QorfGroup mesh, xsec, sim, multi;
  mesh.Create(m_file, "Mesh", uvo::QorfGroup::MESH);
  xsec.Create(m_file, "XS", uvo::QorfGroup::XSEC_MESH);
  sim.Create(m_file, "Sim", uvo::QorfGroup::MATERIAL_SIMULATION);
  uvo::UvUuid guid;
  guid.Generate();
  multi.CreateMultiDatasets(m_file, "Multi", guid);
  EXPECT_EQ(GroupType(m_file, "Mesh"), "MESH");
  EXPECT_EQ(GroupType(m_file, "Mesh/Nodes"), "NodeGroup");
  EXPECT_EQ(GroupType(m_file, "Mesh/Elements"), "ElemGroup");
  EXPECT_EQ(GroupType(m_file, "XS"), "MESH");
  EXPECT_EQ(GroupType(m_file, "XS/Profiles"), "ProfilesGroup");
  EXPECT_EQ(GroupType(m_file, "Sim"), "Material Simulation");
  EXPECT_EQ(GroupType(m_file, "Multi"), "MULTI DATASETS");
  EXPECT_EQ(multi.GetPath(), "Multi");
  uvo::UvUuid back;
  xfwReadGuid(multi.GetId(), back);
  EXPECT_EQ(back, guid);
  hid_t props = 0;
  EXPECT_GT(xfwOpenOrCreateElementPropertyGroup(mesh.GetId(), props), 0);
  EXPECT_EQ(GroupType(m_file, "Mesh/Elements/PROPERTIES"), "PROPERTIES");
  xfwCloseGroup(props);
  EXPECT_LT(xfwOpenOrCreateElementPropertyGroup(sim.GetId(), props), 0);
}

TEST_F(XmWrapGroups, OwnersAndPropertyGroups) {
  uvo::QorfGroup group;
  EXPECT_FALSE(group.IsOpen());
  EXPECT_LT(group.OpenPropertyGroup(m_file), 0);
  group.OpenOrCreatePropertyGroup(m_file);
  EXPECT_TRUE(group.IsOpen());
  group.Close();
  EXPECT_FALSE(group.IsOpen());
  hid_t props = 0;
  EXPECT_GT(xfwOpenPropertyGroup(m_file, props), 0);
  xfwCloseGroup(props);
  uvo::QorfGroup missing;
  EXPECT_THROW(missing.Open(m_file, "Nope"), ziv::IZEzovOzadi);
  EXPECT_THROW(missing.Create(m_file, "", uvo::QorfGroup::GENERIC), ziv::IZEzovOzadi);

  uvo::QorfGroupIds ids(0);
  EXPECT_EQ(ids.Size(), 1u);
  ids.At(0) = 7;
  EXPECT_EQ(ids.At(5), 7);
  ids.At(0) = 0;
}

TEST_F(XmWrapGroups, QorfFileOnDiskAndInMemory) {
  uvo::QorfFile memory;
  memory.Create(Path("mem.h5"), true, true);
  EXPECT_TRUE(memory.IsInMemory());
  const hid_t id = memory.GetId();
  EXPECT_GT(id, 0);
  memory.Open(Path("t.h5"), true);  // ignored in memory
  EXPECT_EQ(memory.GetId(), id);
  memory.Close();
  EXPECT_EQ(memory.GetId(), 0);
  EXPECT_FALSE(std::filesystem::exists(Path("mem.h5")));

  uvo::QorfFile disk;
  disk.Create(Path("d.h5"), false, false);
  EXPECT_EQ(disk.GetPath(), Path("d.h5"));
  disk.Close();
  EXPECT_THROW(disk.Create(Path("d.h5"), false, false), ziv::IZEzovOzadi);
  disk.Open(Path("d.h5"), true);
  EXPECT_GT(disk.GetId(), 0);

  uvo::QorfFileId plain;
  EXPECT_GT(plain.Create(Path("p.h5"), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT), 0);
  plain.Close();
  EXPECT_EQ(plain.Id(), 0);
}

}  // namespace
