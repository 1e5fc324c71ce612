#include "qorf/lib/QorfMeshes.h"

#include <gtest/gtest.h>
#include <hdf5.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfStatus.h"
#include "qorf/lib/detail/QorfGeoTestSupport.h"

namespace {

using qorf::testing::GroupTypeOf;
using qorf::testing::MemFileTest;
using qorf::testing::Storage;
using qorf::testing::StorageInfo;

// Node i at (i, 2i, -i/2); element e of alternating triangles (5) and quads (9), with
// unused trailing node numbers set to 0.
struct MeshData {
  int p = 0;
  int e = 0;
  std::vector<double> x, y, z;
  std::vector<int> types, ids;
  explicit MeshData(int a_Nodes) : p(a_Nodes), e(a_Nodes) {
    for (int i = 0; i < p; ++i) {
      x.push_back(i);
      y.push_back(2.0 * i);
      z.push_back(-0.5 * i);
    }
    for (int k = 0; k < e; ++k) {
      const bool quad = k % 2 == 1;
      types.push_back(quad ? 9 : 5);
      for (int j = 0; j < 4; ++j) ids.push_back(quad || j < 3 ? (k + j) % p + 1 : 0);
    }
  }
};

int WriteMesh(hid_t a_Mesh, const MeshData& a_Data, int a_Compression) {
  int s = xfSetNumberOfNodes(a_Mesh, a_Data.p);
  if (s >= 0) s = xfSetNumberOfElements(a_Mesh, a_Data.e);
  if (s >= 0) s = xfWriteXNodeLocations(a_Mesh, a_Data.p, a_Data.x.data(), a_Compression);
  if (s >= 0) s = xfWriteYNodeLocations(a_Mesh, a_Data.p, a_Data.y.data());
  if (s >= 0) s = xfWriteZNodeLocations(a_Mesh, a_Data.p, a_Data.z.data());
  if (s >= 0) s = xfWriteElemTypes(a_Mesh, a_Data.e, a_Data.types.data(), a_Compression);
  if (s >= 0) s = xfWriteElemNodeIds(a_Mesh, a_Data.e, 4, a_Data.ids.data(), a_Compression);
  return s;
}

class QorfMeshTest : public MemFileTest {
 protected:
  void SetUp() override {
    MemFileTest::SetUp();
    ASSERT_GT(xfCreateMeshGroup(file_, "Geometry/Mesh", &mesh_), 0);
  }
  void TearDown() override {
    if (mesh_ >= 0) H5Gclose(mesh_);
    MemFileTest::TearDown();
  }
  hid_t mesh_ = -1;
};

TEST_F(QorfMeshTest, CreatesTypedGroupsAndRejectsAnotherType) {
  EXPECT_EQ(GroupTypeOf(file_, "Geometry/Mesh"), "MESH");
  EXPECT_EQ(GroupTypeOf(file_, "Geometry/Mesh/Nodes"), "NodeGroup");
  EXPECT_EQ(GroupTypeOf(file_, "Geometry/Mesh/Elements"), "ElemGroup");

  hid_t grid = -1;
  ASSERT_GT(xfCreateGridGroup(file_, "Grid", &grid), 0);
  H5Gclose(grid);
  hid_t other = 7;
  EXPECT_EQ(xfCreateMeshGroup(file_, "Grid", &other), -1);
  EXPECT_EQ(other, -1);
  EXPECT_EQ(H5Fget_obj_count(file_, H5F_OBJ_GROUP | H5F_OBJ_LOCAL), 1);  // only mesh_
}

// Round trip plus the storage of each mesh dataset under the 1000-row chunk rule.
struct MeshChunkCase {
  const char* name;
  int rows;
  int compression;
  bool chunked;
  hsize_t chunkRows;
};

void PrintTo(const MeshChunkCase& r, std::ostream* os) { *os << r.name; }

class QorfMeshChunkTest : public QorfMeshTest,
                          public ::testing::WithParamInterface<MeshChunkCase> {};

TEST_P(QorfMeshChunkTest, WritesReadsBackAndStoresByChunkRule) {
  const MeshChunkCase& c = GetParam();
  const MeshData data(c.rows);
  ASSERT_GE(WriteMesh(mesh_, data, c.compression), 0);

  int p = 0, e = 0, m = 0;
  ASSERT_GE(xfGetNumberOfNodes(mesh_, &p), 0);
  ASSERT_GE(xfGetNumberOfElements(mesh_, &e), 0);
  ASSERT_GE(xfGetMaxNodesInElem(mesh_, &m), 0);
  EXPECT_EQ(p, c.rows);
  EXPECT_EQ(e, c.rows);
  EXPECT_EQ(m, 4);
  std::vector<double> x(p), y(p), z(p);
  ASSERT_GE(xfReadXNodeLocations(mesh_, p, x.data()), 0);
  ASSERT_GE(xfReadYNodeLocations(mesh_, p, y.data()), 0);
  ASSERT_GE(xfReadZNodeLocations(mesh_, p, z.data()), 0);
  EXPECT_EQ(x, data.x);
  EXPECT_EQ(y, data.y);
  EXPECT_EQ(z, data.z);
  std::vector<int> types(e), ids(static_cast<size_t>(e) * 4);
  ASSERT_GE(xfReadElemTypes(mesh_, e, types.data()), 0);
  ASSERT_GE(xfReadElemNodeIds(mesh_, e, 4, ids.data()), 0);
  EXPECT_EQ(types, data.types);
  EXPECT_EQ(ids, data.ids);
  bool same = true;
  ASSERT_GE(xfAreAllElemsSameType(mesh_, &same), 0);
  EXPECT_FALSE(same);

  const hsize_t rows = static_cast<hsize_t>(c.rows);
  const struct {
    const char* path;
    std::vector<hsize_t> dims;
    std::vector<hsize_t> chunk;
    H5T_class_t cls;
    size_t size;
  } expected[] = {
      {"Nodes/NodeLocs", {rows, 3}, {c.chunkRows, 3}, H5T_FLOAT, 8},
      {"Elements/Types", {rows}, {c.chunkRows}, H5T_INTEGER, 4},
      {"Elements/Nodeids", {rows, 4}, {c.chunkRows, 4}, H5T_INTEGER, 4},
  };
  for (const auto& x2 : expected) {
    SCOPED_TRACE(x2.path);
    const StorageInfo s = Storage(mesh_, x2.path);
    ASSERT_TRUE(s.exists);
    EXPECT_EQ(s.dims, x2.dims);
    EXPECT_EQ(s.maxDims, x2.dims);
    EXPECT_EQ(s.typeClass, x2.cls);
    EXPECT_EQ(s.typeSize, x2.size);
    EXPECT_EQ(s.order, H5T_ORDER_LE);
    EXPECT_EQ(s.chunked, c.chunked);
    if (c.chunked) {
      EXPECT_EQ(s.chunk, x2.chunk);
      EXPECT_EQ(s.deflate, c.compression);
    } else {
      EXPECT_EQ(s.deflate, -1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rule, QorfMeshChunkTest,
    ::testing::Values(MeshChunkCase{"Small_Level6_Contiguous", 30, 6, false, 0},
                      MeshChunkCase{"Rows49_Level1_Contiguous", 49, 1, false, 0},
                      MeshChunkCase{"Rows50_Level1_OneChunk", 50, 1, true, 50},
                      MeshChunkCase{"Small_Level0_Chunked", 30, 0, true, 30},
                      MeshChunkCase{"Uncompressed_Contiguous", 600, -1, false, 0},
                      MeshChunkCase{"Rows600_OneChunk", 600, 6, true, 600},
                      MeshChunkCase{"Rows5000_Chunks1000", 5000, 6, true, 1000}),
    [](const ::testing::TestParamInfo<MeshChunkCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(QorfMeshTest, SingleTypeStandsForEveryElement) {
  ASSERT_GE(xfSetNumberOfElements(mesh_, 4), 0);
  ASSERT_GE(xfSetAllElemsSameType(mesh_, 7), 0);
  bool same = false;
  ASSERT_GE(xfAreAllElemsSameType(mesh_, &same), 0);
  EXPECT_TRUE(same);
  std::vector<int> types(4, 0);
  ASSERT_GE(xfReadElemTypes(mesh_, 4, types.data()), 0);
  EXPECT_EQ(types, std::vector<int>(4, 7));
  int single = 0;
  ASSERT_GE(xfReadElemTypesSingleValue(mesh_, &single), 0);
  EXPECT_EQ(single, 7);
  const StorageInfo s = Storage(mesh_, "Elements/Types");
  EXPECT_EQ(s.dims, std::vector<hsize_t>{1});
  EXPECT_FALSE(s.chunked);
}

TEST_F(QorfMeshTest, CountsOverwriteAndEmptyNodeIdsWriteNothing) {
  ASSERT_GE(xfSetNumberOfElements(mesh_, 3), 0);
  ASSERT_GE(xfSetNumberOfElements(mesh_, 0), 0);
  int e = -1;
  ASSERT_GE(xfGetNumberOfElements(mesh_, &e), 0);
  EXPECT_EQ(e, 0);
  EXPECT_GE(xfWriteElemNodeIds(mesh_, 0, 3, nullptr, -1), 0);
  EXPECT_FALSE(Storage(mesh_, "Elements/Nodeids").exists);
  EXPECT_GE(xfReadElemNodeIds(mesh_, 0, 3, nullptr), 0);
}

// Each case prepares a mesh of 5 nodes and 5 elements and makes one failing call.
struct MeshErrorCase {
  const char* name;
  int expected;
  int (*call)(hid_t mesh);
};

void PrintTo(const MeshErrorCase& r, std::ostream* os) { *os << r.name; }

class QorfMeshErrorTest : public QorfMeshTest,
                          public ::testing::WithParamInterface<MeshErrorCase> {};

TEST_P(QorfMeshErrorTest, ReturnsCode) {
  ASSERT_GE(WriteMesh(mesh_, MeshData(5), -1), 0);
  EXPECT_EQ(GetParam().call(mesh_), GetParam().expected);
}

const MeshData kFive(5);
const MeshData kSix(6);
std::vector<double> g_out(16);
std::vector<int> g_ints(64);

INSTANTIATE_TEST_SUITE_P(
    Codes, QorfMeshErrorTest,
    ::testing::Values(
        MeshErrorCase{"TypesCountDiffers", XF_MESH_NUM_ELEMS_MISMATCH,
                      [](hid_t m) { return xfWriteElemTypes(m, 6, kSix.types.data(), -1); }},
        MeshErrorCase{"NodeIdsCountDiffers", XF_MESH_NUM_ELEMS_MISMATCH,
                      [](hid_t m) { return xfWriteElemNodeIds(m, 6, 4, kSix.ids.data(), -1); }},
        MeshErrorCase{"XCountDiffers", XF_MESH_NUM_NODES_MISMATCH,
                      [](hid_t m) { return xfWriteXNodeLocations(m, 6, kSix.x.data(), -1); }},
        MeshErrorCase{"ZCountDiffers", XF_MESH_NUM_NODES_MISMATCH,
                      [](hid_t m) { return xfWriteZNodeLocations(m, 4, kFive.z.data()); }},
        MeshErrorCase{"ReadYOneShort", XF_MESH_DATASET_INVALID,
                      [](hid_t m) { return xfReadYNodeLocations(m, 4, g_out.data()); }},
        MeshErrorCase{"ReadTypesOtherCount", XF_MESH_DATASET_INVALID,
                      [](hid_t m) { return xfReadElemTypes(m, 3, g_ints.data()); }},
        MeshErrorCase{"SingleTypeOfMany", XF_MESH_DATASET_INVALID,
                      [](hid_t m) { return xfReadElemTypesSingleValue(m, g_ints.data()); }},
        MeshErrorCase{"NodeIdsOtherWidth", XF_MESH_DATASET_INVALID,
                      [](hid_t m) { return xfReadElemNodeIds(m, 5, 3, g_ints.data()); }},
        MeshErrorCase{"MissingNodeLocs", XF_MESH_DATASET_INVALID,
                      [](hid_t m) {
                        H5Ldelete(m, "Nodes/NodeLocs", H5P_DEFAULT);
                        return xfReadXNodeLocations(m, 5, g_out.data());
                      }},
        // A foreign file's "NodeLocs" of another rank is refused, not read past.
        MeshErrorCase{"NodeLocsRankThree", XF_MESH_DATASET_INVALID,
                      [](hid_t m) {
                        H5Ldelete(m, "Nodes/NodeLocs", H5P_DEFAULT);
                        const hsize_t dims[3] = {5, 3, 1};
                        hid_t space = H5Screate_simple(3, dims, nullptr);
                        hid_t d = H5Dcreate2(m, "Nodes/NodeLocs", H5T_IEEE_F64LE, space,
                                             H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
                        H5Dclose(d);
                        H5Sclose(space);
                        return xfReadXNodeLocations(m, 5, g_out.data());
                      }},
        MeshErrorCase{"MissingNodeIds", XF_MESH_DATASET_INVALID,
                      [](hid_t m) {
                        H5Ldelete(m, "Elements/Nodeids", H5P_DEFAULT);
                        int max = 0;
                        return xfGetMaxNodesInElem(m, &max);
                      }},
        MeshErrorCase{"ReaderOnRelabelledGroup", XF_NOT_MESH_GROUP,
                      [](hid_t m) {
                        H5Adelete(m, "Grouptype");
                        int p = 0;
                        return xfGetNumberOfNodes(m, &p);
                      }}),
    [](const ::testing::TestParamInfo<MeshErrorCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(QorfMeshTest, ReadersRefuseAGridGroup) {
  hid_t grid = -1;
  ASSERT_GT(xfCreateGridGroup(file_, "Grid", &grid), 0);
  int n = 0;
  double v[1];
  bool flag = false;
  EXPECT_EQ(xfGetNumberOfNodes(grid, &n), XF_NOT_MESH_GROUP);
  EXPECT_EQ(xfGetNumberOfElements(grid, &n), XF_NOT_MESH_GROUP);
  EXPECT_EQ(xfAreAllElemsSameType(grid, &flag), XF_NOT_MESH_GROUP);
  EXPECT_EQ(xfReadXNodeLocations(grid, 1, v), XF_NOT_MESH_GROUP);
  EXPECT_EQ(xfReadElemNodeIds(grid, 1, 1, &n), XF_NOT_MESH_GROUP);
  H5Gclose(grid);
}

TEST_F(QorfMeshTest, FailedWriteKeepsWhatWasWritten) {
  const MeshData data(5);
  ASSERT_GE(xfSetNumberOfNodes(mesh_, 5), 0);
  ASSERT_GE(xfWriteXNodeLocations(mesh_, 5, data.x.data(), -1), 0);
  EXPECT_EQ(xfWriteYNodeLocations(mesh_, 6, kSix.y.data()), XF_MESH_NUM_NODES_MISMATCH);
  std::vector<double> x(5);
  ASSERT_GE(xfReadXNodeLocations(mesh_, 5, x.data()), 0);
  EXPECT_EQ(x, data.x);
}

TEST_F(QorfMeshTest, PropertyGroupsAreCreatedOnceThenOpened) {
  for (auto create : {&xfCreateMeshNodePropertyGroup, &xfCreateMeshElementPropertyGroup}) {
    hid_t first = -1, second = -1;
    ASSERT_GT(create(mesh_, &first), 0);
    const int value = 3;
    ASSERT_GE(xfWriteIntArrayProperty(first, "Material", 1, &value, -1), 0);
    H5Gclose(first);
    ASSERT_GT(create(mesh_, &second), 0);
    int read = 0;
    EXPECT_GE(xfReadIntArrayProperty(second, "Material", 1, &read), 0);
    EXPECT_EQ(read, 3);
    H5Gclose(second);
  }
  EXPECT_EQ(GroupTypeOf(mesh_, "Nodes/PROPERTIES"), "PROPERTIES");
  EXPECT_EQ(GroupTypeOf(mesh_, "Elements/PROPERTIES"), "PROPERTIES");
}

TEST_F(MemFileTest, MeshSurvivesCloseAndReopenOnDisk) {
  // The in-memory fixture covers layout; this one checks the file on disk reads back.
  std::string dir = ::testing::TempDir() + "kyr_qorf_mesh_XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/mesh.h5";
  const MeshData data(120);
  {
    hid_t file = -1, mesh = -1;
    ASSERT_GT(xfCreateFile(path.c_str(), &file, false), 0);
    ASSERT_GT(xfCreateMeshGroup(file, "Mesh", &mesh), 0);
    ASSERT_GE(WriteMesh(mesh, data, 4), 0);
    H5Gclose(mesh);
    xfCloseFile(file);
  }
  hid_t file = -1, mesh = -1;
  ASSERT_GT(xfOpenFile(path.c_str(), &file, true), 0);
  ASSERT_GT(xfOpenNamedGroup(file, "Mesh", &mesh), 0);
  std::vector<double> z(120);
  std::vector<int> ids(480);
  EXPECT_GE(xfReadZNodeLocations(mesh, 120, z.data()), 0);
  EXPECT_GE(xfReadElemNodeIds(mesh, 120, 4, ids.data()), 0);
  EXPECT_EQ(z, data.z);
  EXPECT_EQ(ids, data.ids);
  H5Gclose(mesh);
  xfCloseFile(file);
  std::remove(path.c_str());
  ::rmdir(dir.c_str());
}

}  // namespace
