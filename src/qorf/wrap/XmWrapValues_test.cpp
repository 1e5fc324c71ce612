#include "qorf/wrap/XmWrapValues.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <memory>

#include "qorf/lib/QorfPrivate.h"
#include "qorf/wrap/XmWrapArrays.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/detail/XmTestFile.h"

namespace {

namespace pt = boost::posix_time;
using XmWrapValues = uvo::xmtest::ScratchQorf;

TEST(XmWrapDates, JulianDropsFractionsAndRoundTrips) {
  const pt::ptime when(boost::gregorian::date(2020, 2, 29),
                       pt::time_duration(12, 30, 45) + pt::milliseconds(900));
  const pt::ptime whole(boost::gregorian::date(2020, 2, 29), pt::time_duration(12, 30, 45));
  EXPECT_EQ(xfwReadJulianDate(when), xfwReadJulianDate(whole));
  // 2000-01-01 12:00 is Julian day 2451545.
  EXPECT_NEAR(xfwReadJulianDate(pt::ptime(boost::gregorian::date(2000, 1, 1), pt::hours(12))),
              2451545.0, 1e-9);
  pt::ptime back;
  xfwJulianToCalendar(back, xfwReadJulianDate(whole));
  EXPECT_EQ(back, whole);
}

TEST_F(XmWrapValues, PackedBooleansRoundTrip) {
  EXPECT_EQ(xfwWriteBoolArray(m_file, "Empty", {}, 0), 1);
  bool exists = true;
  xfwDoesDatasetExist(m_file, "Empty", exists);
  EXPECT_FALSE(exists);

  const std::vector<bool> nine = {true, false, true, true, false, false, false, true, true};
  EXPECT_GE(xfwWriteBoolArray(m_file, "Nine", nine, 1), 0);
  int len = 0;
  xfwGetDatasetLength(m_file, "Nine", len);
  EXPECT_EQ(len, 2);
  unsigned char raw[2];
  xfwReadBytePortion(m_file, "Nine", 0, 2, raw);
  EXPECT_EQ(raw[0], 0x8D);  // bit 0 is boolean 0
  EXPECT_EQ(raw[1], 0x01);
  std::vector<bool> back;
  EXPECT_EQ(xfwReadBoolArray(m_file, "Nine", back), 1);
  EXPECT_EQ(back, nine);

  // "Num bools" beyond the stored bytes leaves the rest false.
  const hid_t dset = H5Dopen2(m_file, "Nine", H5P_DEFAULT);
  const int twenty = 20;
  xfpWriteIntAttribute(dset, "Num bools", 1, &twenty);
  H5Dclose(dset);
  EXPECT_EQ(xfwReadBoolArray(m_file, "Nine", back), 1);
  ASSERT_EQ(back.size(), 20u);
  EXPECT_TRUE(back[8]);
  EXPECT_FALSE(back[16]);

  EXPECT_EQ(xfwReadBoolArray(m_file, "Missing", back), -1);
  // A byte dataset without "Num bools" is not a boolean array.
  const unsigned char b[1] = {1};
  xfwWriteByteArray(m_file, "Plain", 1, b, -1);
  EXPECT_EQ(xfwReadBoolArray(m_file, "Plain", back), -1);
}

TEST_F(XmWrapValues, BytesAsIntsAndBack) {
  const unsigned char bytes[4] = {0, 1, 200, 255};
  EXPECT_GE(xfwWriteBytesAsInts(m_file, "Ints", 4, bytes, -1), 0);
  std::vector<int> ints;
  xfwReadIntArray(m_file, "Ints", ints);
  EXPECT_EQ(ints, (std::vector<int>{0, 1, 200, 255}));
  char flags[4];
  EXPECT_GE(xfwReadIntsAsBools(m_file, "Ints", 4, flags), 0);
  EXPECT_EQ(std::string(flags, 4), std::string("\0\1\1\1", 4));
  EXPECT_THROW(xfwReadIntsAsBools(m_file, "Ints", 3, flags), ziv::IZEzovOzadi);

  xfwWriteByteArray(m_file, "Bytes", 4, bytes, 1);
  std::vector<unsigned char> back;
  EXPECT_EQ(xfwReadByteArray(m_file, "Bytes", back), 1);
  EXPECT_EQ(back, std::vector<unsigned char>(bytes, bytes + 4));
  EXPECT_EQ(xfwReadByteArray(m_file, "Ints", back), -1);
  EXPECT_EQ(xfwReadByteArray(m_file, "Missing", back), -1);
}

TEST_F(XmWrapValues, OpaqueBlobsRoundTripAndFailClosingTheGroup) {
  std::vector<unsigned char> blob(300);
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<unsigned char>(i % 251);
  const hid_t group = H5Gcreate2(m_file, "G", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  EXPECT_TRUE(xfwWriteOpaque(blob.data(), blob.size(), group, "Blob"));
  unsigned char* data = nullptr;
  std::size_t size = 0;
  ASSERT_TRUE(xfwReadOpaque(data, group, "Blob", &size));
  std::unique_ptr<unsigned char[]> owned(data);
  ASSERT_EQ(size, blob.size());
  EXPECT_EQ(std::vector<unsigned char>(data, data + size), blob);
  const hid_t dataset = H5Dopen2(group, "Blob", H5P_DEFAULT);
  const hid_t type = H5Dget_type(dataset);
  EXPECT_EQ(H5Tget_class(type), H5T_OPAQUE);
  EXPECT_EQ(H5Tget_size(type), 1u);
  H5Tclose(type);
  H5Dclose(dataset);
  // A missing size output fails the guard and leaves the group open.
  EXPECT_FALSE(xfwReadOpaque(data, group, "Blob", nullptr));
  EXPECT_GT(H5Iis_valid(group), 0);
  // A missing dataset closes the group given.
  EXPECT_FALSE(xfwReadOpaque(data, group, "Missing", &size));
  EXPECT_LE(H5Iis_valid(group), 0);
}

}  // namespace
