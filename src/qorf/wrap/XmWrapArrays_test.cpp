#include "qorf/wrap/XmWrapArrays.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include <numeric>

#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/detail/XmTestFile.h"

namespace {

using XmWrapArrays = uvo::xmtest::ScratchQorf;

hsize_t ChunkOf(hid_t file, const char* name) {
  const hid_t dset = H5Dopen2(file, name, H5P_DEFAULT);
  const hid_t props = H5Dget_create_plist(dset);
  hsize_t chunk = 0;
  H5Pget_chunk(props, 1, &chunk);
  H5Pclose(props);
  H5Dclose(dset);
  return chunk;
}

TEST_F(XmWrapArrays, WholeArraysRoundTrip) {
  const std::vector<double> d = {1.5, -2.25, 1e300};
  const std::vector<int> i = {7, -8, 9, 10};
  const std::vector<unsigned> u = {4000000000u, 1u};
  xfwWriteDoubleArray(m_file, "D", 3, d.data(), 5);
  xfwWriteIntArray(m_file, "I", 4, i.data(), -1);
  xfwWriteUIntArray(m_file, "U", 2, u.data(), 0);
  std::vector<double> dBack;
  std::vector<float> fBack;
  std::vector<int> iBack;
  EXPECT_EQ(xfwReadDoubleArray(m_file, "D", dBack), 1);
  EXPECT_EQ(dBack, d);
  EXPECT_EQ(xfwReadFloatArray(m_file, "D", fBack), 1);
  EXPECT_FLOAT_EQ(fBack[1], -2.25f);
  EXPECT_EQ(xfwReadIntArray(m_file, std::string("I"), iBack), 1);
  EXPECT_EQ(iBack, i);
  int len = 0;
  xfwGetDatasetLength(m_file, "I", len);
  EXPECT_EQ(len, 4);
  std::vector<int> exact(4);
  EXPECT_GE(xfwReadInts(m_file, "I", 4, exact.data()), 0);
  EXPECT_THROW(xfwReadInts(m_file, "I", 3, exact.data()), ziv::IZEzovOzadi);
  EXPECT_THROW(xfwReadDoubles(m_file, "I", 4, dBack.data()), ziv::IZEzovOzadi);
  EXPECT_THROW(xfwReadDoubleArray(m_file, "Missing", dBack), ziv::IZEzovOzadi);
  bool exists = false;
  xfwDoesDatasetExist(m_file, "D", exists);
  EXPECT_TRUE(exists);
  xfwDoesDatasetExist(m_file, "Missing", exists);
  EXPECT_FALSE(exists);
}

TEST_F(XmWrapArrays, DimensionsAndPortions) {
  std::vector<float> f(10);
  std::iota(f.begin(), f.end(), 0.0f);
  std::vector<int> ints(10);
  std::iota(ints.begin(), ints.end(), 100);
  xfwWriteDoubleArray(m_file, "D", 3, std::vector<double>{1, 2, 3}.data(), -1);
  xfwWriteIntArray(m_file, "I", 10, ints.data(), -1);
  std::vector<int> dims = {9, 9, 9};
  EXPECT_EQ(xfwGetDatasetDimensions(m_file, "I", dims), 1);
  EXPECT_EQ(dims, std::vector<int>{10});
  EXPECT_EQ(xfwGetDatasetDimensions(m_file, "Missing", dims), -1);

  int got[3] = {};
  EXPECT_GE(xfwReadIntPortion(m_file, "I", 7, 3, got), 0);
  EXPECT_EQ(got[0], 107);
  EXPECT_EQ(got[2], 109);
  double dgot[2] = {};
  EXPECT_GE(xfwReadDoublePortion(m_file, "D", 1, 2, dgot), 0);
  EXPECT_EQ(dgot[1], 3.0);
  float fgot[1] = {};
  EXPECT_GE(xfwReadFloatPortion(m_file, "D", 0, 1, fgot), 0);
  EXPECT_EQ(fgot[0], 1.0f);
  // Wrong class, missing dataset, selection past the end.
  EXPECT_EQ(xfwReadIntPortion(m_file, "D", 0, 1, got), uvo::XFW_BAD_DATASET);
  unsigned char bytes[2];
  EXPECT_EQ(xfwReadBytePortion(m_file, "I", 0, 1, bytes), uvo::XFW_BAD_DATASET);
  EXPECT_EQ(xfwReadIntPortion(m_file, "Missing", 0, 1, got), uvo::XFW_BAD_DATASET);
  EXPECT_EQ(xfwReadIntPortion(m_file, "I", 8, 3, got), uvo::XFW_INVALID_HYPERSLAB);

  // Two and three dimensions.
  const hsize_t d2[2] = {3, 4};
  std::vector<double> block(12);
  std::iota(block.begin(), block.end(), 0.0);
  hid_t space = H5Screate_simple(2, d2, nullptr);
  hid_t dset =
      H5Dcreate2(m_file, "M", H5T_NATIVE_DOUBLE, space, H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  H5Dwrite(dset, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, block.data());
  H5Dclose(dset);
  H5Sclose(space);
  double b2[4] = {};
  EXPECT_GE(xfwReadDoublePortion2D(m_file, "M", 1, 2, 2, 2, b2), 0);
  EXPECT_EQ(std::vector<double>(b2, b2 + 4), (std::vector<double>{6, 7, 10, 11}));
  float fb2[1];
  EXPECT_GE(xfwReadFloatPortion2D(m_file, "M", 2, 1, 3, 1, fb2), 0);
  EXPECT_EQ(fb2[0], 11.0f);
  EXPECT_EQ(xfwReadDoublePortion2D(m_file, "M", 2, 2, 0, 1, b2), -1);
  EXPECT_EQ(xfwReadIntPortion2D(m_file, "M", 0, 1, 0, 1, got), -1);
  EXPECT_EQ(xfwReadDoublePortion3D(m_file, "M", 0, 1, 0, 1, 0, 1, b2), -1);
  const hsize_t d3[3] = {2, 2, 3};
  space = H5Screate_simple(3, d3, nullptr);
  dset = H5Dcreate2(m_file, "C", H5T_NATIVE_DOUBLE, space, H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  H5Dwrite(dset, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, block.data());
  H5Dclose(dset);
  H5Sclose(space);
  EXPECT_GE(xfwReadDoublePortion3D(m_file, "C", 1, 1, 0, 2, 2, 1, b2), 0);
  EXPECT_EQ(b2[0], 8.0);
  EXPECT_EQ(b2[1], 11.0);
  EXPECT_GE(xfwReadFloatPortion3D(m_file, "C", 0, 1, 1, 1, 0, 1, fb2), 0);
  EXPECT_EQ(fb2[0], 3.0f);
}

TEST_F(XmWrapArrays, ExtendableDatasetsGrowUpToTheirMaximum) {
  int chunk = 500;
  const int maxSize = 100;
  EXPECT_GT(xfwCreateExtendableDataset(m_file, "B", H5T_NATIVE_UCHAR, &chunk, 1, &maxSize, 1, true),
            0);
  EXPECT_EQ(chunk, 100);  // lowered to the maximum in place
  std::vector<unsigned char> bytes(95, 7);
  EXPECT_GE(xfwWriteByteHyperslab(m_file, "B", 0, 10, bytes.data()), 0);
  int len = 0;
  xfwGetDatasetLength(m_file, "B", len);
  EXPECT_EQ(len, 10);
  EXPECT_EQ(xfwWriteByteHyperslab(m_file, "B", 10, 95, bytes.data()), uvo::XFW_BAD_DATASET);
  xfwGetDatasetLength(m_file, "B", len);
  EXPECT_EQ(len, 10);

  int ichunk = 4;
  EXPECT_GT(xfwCreateExtendableDataset(m_file, "I", H5T_NATIVE_INT, &ichunk, 1, nullptr, -1, true),
            0);
  const int a[3] = {1, 2, 3};
  EXPECT_GE(xfwWriteIntHyperslab(m_file, "I", 0, 3, a), 0);
  EXPECT_GE(xfwWriteIntHyperslab(m_file, "I", 5, 3, a), 0);
  std::vector<int> back;
  xfwReadIntArray(m_file, "I", back);
  EXPECT_EQ(back, (std::vector<int>{1, 2, 3, 0, 0, 1, 2, 3}));  // zero fill in the gap
  // Byte writer refuses wider integers; missing datasets fail.
  EXPECT_EQ(xfwWriteByteHyperslab(m_file, "I", 0, 1, bytes.data()), uvo::XFW_BAD_DATASET);
  EXPECT_EQ(xfwWriteIntHyperslab(m_file, "Missing", 0, 1, a), uvo::XFW_BAD_DATASET);
}

struct ArrayChunkCase {
  int n;
  int chunk;
};

void PrintTo(const ArrayChunkCase& row, std::ostream* os) { *os << row.n << " bytes"; }

class XmWrapByteArrayChunk : public uvo::xmtest::ScratchQorf,
                             public ::testing::WithParamInterface<ArrayChunkCase> {};

TEST_P(XmWrapByteArrayChunk, FollowsTheChunkRule) {
  const ArrayChunkCase c = GetParam();
  std::vector<unsigned char> bytes(static_cast<std::size_t>(c.n));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 31);
  EXPECT_GE(xfwWriteByteArray(m_file, "Bytes", c.n, bytes.data(), 1), 0);
  EXPECT_EQ(ChunkOf(m_file, "Bytes"), static_cast<hsize_t>(c.chunk));
  std::vector<unsigned char> back(bytes.size());
  EXPECT_GE(xfwReadBytePortion(m_file, "Bytes", 0, c.n, back.data()), 0);
  EXPECT_EQ(back, bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, XmWrapByteArrayChunk,
                         ::testing::Values(ArrayChunkCase{5, 5}, ArrayChunkCase{30, 10},
                                           ArrayChunkCase{5000, 50}, ArrayChunkCase{200000, 1000}),
                         [](const auto& info) { return "n" + std::to_string(info.param.n); });

}  // namespace
