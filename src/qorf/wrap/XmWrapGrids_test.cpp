#include "qorf/wrap/XmWrapGrids.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfGrids.h"
#include "qorf/lib/QorfMeshes.h"
#include "qorf/wrap/XmWrapArrays.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/XmWrapFiles.h"
#include "qorf/wrap/detail/XmTestFile.h"

namespace {

using XmWrapGrids = uvo::xmtest::ScratchQorf;

TEST_F(XmWrapGrids, IntArray2DAndXYArraysRoundTrip) {
  uvo::XmIntArray2D a{2, 3, {1, 2, 3, 4, 5, 6}};
  EXPECT_GE(xfwWriteIntArray2D(m_file, "A", a, 4), 0);
  uvo::XmIntArray2D back;
  EXPECT_EQ(xfwReadIntArray2D(m_file, "A", back), 1);
  EXPECT_EQ(back.rows, 2);
  EXPECT_EQ(back.cols, 3);
  EXPECT_EQ(back.values, a.values);

  const std::vector<uvo::XmPt2d> pts = {{1.0, 2.0}, {-3.5, 4.25}, {5.0, 6.0}};
  EXPECT_GE(xfwWriteXYArray(m_file, "XY", pts, -1), 0);
  std::vector<uvo::XmPt2d> ptsBack;
  EXPECT_EQ(xfwReadXYArray(m_file, "XY", ptsBack), 1);
  EXPECT_EQ(ptsBack, pts);

  try {
    xfwReadXYArray(m_file, "A", ptsBack);  // 2 x 3
    FAIL() << "no exception";
  } catch (const zaz::AZEdovuDozer& e) {
    EXPECT_STREQ(e.what(), "Invalid dataset.");
  }
  xfwWriteIntArray(m_file, "Flat", 2, std::vector<int>{1, 2}.data(), -1);
  EXPECT_THROW(xfwReadIntArray2D(m_file, "Flat", back), zaz::AZEdovuDozer);
  try {
    xfwReadIntArray2D(m_file, "XY", back);  // float class
    FAIL() << "no exception";
  } catch (const zaz::AZEdovuDozer& e) {
    EXPECT_STREQ(e.what(), "Error reading dataset.");
  }
}

// A sibling "Indices" moves whole rows: row k lands in the row its entry names; -1 and
// entries outside the array are skipped, and rows nobody fills stay zero points.
TEST_F(XmWrapGrids, XYArrayRowsPlacedByIndices) {
  const hid_t group = H5Gcreate2(m_file, "Sparse", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  ASSERT_GE(group, 0);
  const std::vector<uvo::XmPt2d> stored = {{1.0, 10.0}, {2.0, 20.0}, {3.0, 30.0}, {4.0, 40.0}};
  EXPECT_GE(xfwWriteXYArray(group, "XY", stored, 4), 0);
  const int where[4] = {2, -1, 0, 7};
  EXPECT_GE(xfwWriteIntArray(group, "Indices", 4, where, -1), 0);
  std::vector<uvo::XmPt2d> back;
  EXPECT_EQ(xfwReadXYArray(group, "XY", back), 1);
  EXPECT_EQ(back, (std::vector<uvo::XmPt2d>{{3.0, 30.0}, {0.0, 0.0}, {1.0, 10.0}, {0.0, 0.0}}));

  // One entry per value instead of per row does not describe the rows.
  const hid_t wrong = H5Gcreate2(m_file, "Wrong", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  ASSERT_GE(wrong, 0);
  EXPECT_GE(xfwWriteXYArray(wrong, "XY", stored, -1), 0);
  const int perValue[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  EXPECT_GE(xfwWriteIntArray(wrong, "Indices", 8, perValue, -1), 0);
  try {
    xfwReadXYArray(wrong, "XY", back);
    ADD_FAILURE() << "no exception";
  } catch (const zaz::AZEdovuDozer& e) {
    EXPECT_STREQ(e.what(), "Error reading dataset.");
  }
  H5Gclose(wrong);
  H5Gclose(group);
}

TEST_F(XmWrapGrids, PointListsRoundTrip) {
  const std::vector<std::vector<uvo::XmPt2d>> lists = {{{0, 0}, {1, 1}}, {}, {{2, 3}}};
  EXPECT_TRUE(xfwWriteXYLists(lists, m_file, "Lines"));
  std::vector<std::vector<uvo::XmPt2d>> back;
  EXPECT_TRUE(xfwReadXYLists(back, m_file, "Lines"));
  EXPECT_EQ(back, lists);
  EXPECT_FALSE(xfwReadXYLists(back, m_file, "Missing"));
  EXPECT_FALSE(xfwWriteXYLists(lists, m_file, "Lines"));  // exists already
  const hid_t xy = xfwCreateXYType();
  EXPECT_EQ(H5Tget_size(xy), 16u);
  EXPECT_EQ(H5Tget_member_offset(xy, static_cast<unsigned>(H5Tget_member_index(xy, "y"))), 8u);
  H5Tclose(xy);
}

TEST_F(XmWrapGrids, GridAttributes) {
  uvo::QorfGroup grid;
  grid.Create(m_file, "Grid", uvo::QorfGroup::GRID);
  const hid_t g = grid.GetId();
  bool exists = true;
  xfwBearingExists(g, exists);
  EXPECT_FALSE(exists);
  xfwWriteBearing(g, 30.5);
  xfwBearingExists(g, exists);
  EXPECT_TRUE(exists);
  double bearing = 0;
  xfwReadBearing(g, bearing);
  EXPECT_EQ(bearing, 30.5);
  xfwWriteOrigin(g, 1, 2, 3);
  double x = 0, y = 0, z = 0;
  xfwOriginExists(g, exists);
  EXPECT_TRUE(exists);
  xfwReadOrigin(g, x, y, z);
  EXPECT_EQ(z, 3.0);
  int v = 0;
  xfwWriteCompOrigin(g, 2);
  xfwReadCompOrigin(g, v);
  EXPECT_EQ(v, 2);
  xfwCompOriginExists(g, exists);
  EXPECT_TRUE(exists);
  xfwWriteDirection(g, 1);
  xfwReadDirection(g, v);
  EXPECT_EQ(v, 1);
  xfwDirectionExists(g, exists);
  EXPECT_TRUE(exists);
  xfwWriteOrientation(g, 1);
  xfwReadOrientation(g, v);
  EXPECT_EQ(v, 1);
  EXPECT_THROW(xfwWriteOrientation(g, 2), ziv::IZEzovOzadi);
  xfwWriteNumDimensions(g, 2);
  xfwReadNumDimensions(g, v);
  EXPECT_EQ(v, 2);
  EXPECT_THROW(xfwWriteNumDimensions(g, 4), ziv::IZEzovOzadi);
  EXPECT_GE(xfwWriteGridType(g, 3), 0);
  EXPECT_THROW(xfwWriteGridType(g, 4), ziv::IZEzovOzadi);
  xfwWriteNumI(g, 3);
  xfwWriteNumJ(g, 2);
  int ni = 0, nj = 0;
  xfwReadNumI(g, ni);
  xfwReadNumJ(g, nj);
  EXPECT_EQ(ni * 10 + nj, 32);
  const double ci[3] = {0, 1, 3};
  const double cj[2] = {5, 6};
  xfwWriteCoordsI(g, 3, ci);
  xfwWriteCoordsJ(g, 2, cj);
  double ciBack[3] = {}, cjBack[2] = {};
  xfwReadCoordsI(g, 3, ciBack);
  xfwReadCoordsJ(g, 2, cjBack);
  EXPECT_EQ(ciBack[2], 3.0);
  EXPECT_EQ(cjBack[1], 6.0);
}

TEST_F(XmWrapGrids, MeshWritersCheckCounts) {
  hid_t mesh = 0;
  ASSERT_GT(xfwCreateMeshGroup(m_file, "Mesh", mesh), 0);
  xfwWriteNumElements(mesh, 2);
  EXPECT_GE(xfwWriteElementTypes(mesh, 2, std::vector<int>{1, 1}.data(), -1), 0);
  EXPECT_THROW(xfwWriteElementTypes(mesh, 3, std::vector<int>{1, 1, 1}.data(), -1),
               ziv::IZEzovOzadi);
  EXPECT_GE(xfwWriteElementNodeIds(mesh, 2, 3, std::vector<int>{1, 2, 3, 2, 3, 4}.data(), -1), 0);
  xfwWriteNumNodes(mesh, 4);
  const double xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1}, zs[4] = {5, 5, 5, 5};
  EXPECT_GE(xfwWriteNodeXLocations(mesh, 4, xs, -1), 0);
  EXPECT_GE(xfwWriteNodeYLocations(mesh, 4, ys), 0);
  EXPECT_GE(xfwWriteNodeZLocations(mesh, 4, zs), 0);
  EXPECT_THROW(xfwWriteNodeYLocations(mesh, 3, ys), ziv::IZEzovOzadi);
  int n = 0;
  xfGetNumberOfNodes(mesh, &n);
  EXPECT_EQ(n, 4);
  std::vector<double> back(4);
  ASSERT_GE(xfReadYNodeLocations(mesh, 4, back.data()), 0);
  EXPECT_EQ(back, std::vector<double>(ys, ys + 4));
  xfwCloseGroup(mesh);
}

}  // namespace
