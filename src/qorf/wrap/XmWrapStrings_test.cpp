#include "qorf/wrap/XmWrapStrings.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include <QString>

#include "core/ids/UvUuid.h"
#include "qorf/lib/QorfDatasets.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/detail/XmTestFile.h"

namespace {

using XmWrapStrings = uvo::xmtest::ScratchQorf;

TEST_F(XmWrapStrings, FixedWidthListPadsToTheLongestAndReadsBack) {
  const std::vector<std::string> list = {"a", "abc"};
  ASSERT_EQ(xfwWriteStringList(m_file, "Names", list), 1);
  // Stored width 4: the short string is followed by its null and two spaces.
  const hid_t dset = H5Dopen2(m_file, "Names", H5P_DEFAULT);
  const hid_t type = H5Dget_type(dset);
  EXPECT_EQ(H5Tget_size(type), 4u);
  char raw[8];
  H5Dread(dset, type, H5S_ALL, H5S_ALL, H5P_DEFAULT, raw);
  EXPECT_EQ(std::string(raw, 8), std::string("a\0  abc\0", 8));
  H5Tclose(type);
  H5Dclose(dset);

  std::vector<std::string> back = {"stale"};
  EXPECT_GE(xfwReadStringArray(m_file, "Names", back), 0);
  EXPECT_EQ(back, list);
  std::vector<QString> qlist;
  EXPECT_GE(xfwReadStringQList(m_file, "Names", qlist), 0);
  ASSERT_EQ(qlist.size(), 2u);
  EXPECT_EQ(qlist[1], QString("abc"));
  EXPECT_EQ(xfwWriteStringQList(m_file, "QNames",
                                {QString::fromUtf8("\xC2\xB0"
                                                   "C"),
                                 QString("m")}),
            1);
  EXPECT_GE(xfwReadStringArray(m_file, "QNames", back), 0);
  EXPECT_EQ(back, (std::vector<std::string>{"\xB0"
                                            "C",
                                            "m"}));

  EXPECT_EQ(xfwWriteStringList(m_file, "Empty", {}), 0);
  bool exists = true;
  xfDatasetExists(m_file, "Empty", &exists);
  EXPECT_FALSE(exists);
}

TEST_F(XmWrapStrings, SingleStringsKeepLatin1Bytes) {
  const std::string degree = "12\xB0 N";
  EXPECT_GE(xfwWriteString(m_file, "Text", degree), 0);
  std::string back;
  EXPECT_GE(xfwReadString(m_file, "Text", back), 0);
  EXPECT_EQ(back, degree);
  QString q;
  EXPECT_GE(xfwReadQString(m_file, "Text", q), 0);
  EXPECT_EQ(q, QString::fromLatin1(degree.c_str()));
  EXPECT_GE(xfwWriteQString(m_file, "Q", QString::fromUtf8("\xC3\xA9t\xC3\xA9")), 0);
  EXPECT_GE(xfwReadString(m_file, "Q", back), 0);
  EXPECT_EQ(back, "\xE9t\xE9");
  // A list of two is not a single string.
  xfwWriteStringList(m_file, "Two", {"x", "y"});
  EXPECT_THROW(xfwReadString(m_file, "Two", back), ziv::IZEzovOzadi);
  EXPECT_THROW(xfwReadString(m_file, "Missing", back), ziv::IZEzovOzadi);
}

TEST_F(XmWrapStrings, VariableLengthArraysAndPortions) {
  const std::vector<std::string> list = {"one", "", "three", "four"};
  EXPECT_EQ(xfwWriteVlenStringArray(m_file, "V", list), 0);
  EXPECT_EQ(xfwWriteVlenStringArray(m_file, "E", {}), -1);
  EXPECT_EQ(xfwWriteVlenStringArray(m_file, "", list), -1);
  std::vector<std::string> back;
  EXPECT_EQ(xfwReadVlenStringArray(m_file, "V", back), 0);
  EXPECT_EQ(back, list);
  EXPECT_GE(xfwReadStringArray(m_file, "V", back), 0);  // detects the variable length
  EXPECT_EQ(back, list);
  EXPECT_EQ(xfwReadVlenStringArray(m_file, "Missing", back), -1);
  EXPECT_TRUE(back.empty());

  EXPECT_GE(xfwReadStringPortion(m_file, "V", 2, 2, back), 0);
  EXPECT_EQ(back, (std::vector<std::string>{"three", "four"}));
  EXPECT_EQ(xfwReadStringPortion(m_file, "V", 3, 2, back), uvo::XFW_INVALID_HYPERSLAB);
  EXPECT_EQ(xfwReadStringPortion(m_file, "Missing", 0, 1, back), uvo::XFW_BAD_DATASET);
}

TEST_F(XmWrapStrings, GuidsUnderEitherName) {
  uvo::UvUuid guid;
  guid.Generate();
  bool exists = true;
  EXPECT_EQ(xfwGuidExists(m_file, exists), 1);
  EXPECT_FALSE(exists);
  EXPECT_GE(xfwWriteGuid(m_file, guid), 0);
  uvo::UvUuid back = uvo::UvUuid::InvalidSentinel();
  EXPECT_GE(xfwReadGuid(m_file, back), 0);
  EXPECT_EQ(back, guid);
  EXPECT_TRUE(back.valid);

  // A "MULTI DATASETS" style group carries only "Guid".
  const hid_t group = H5Gcreate2(m_file, "Multi", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  xfwWriteString(group, "Guid", guid.ToString());
  EXPECT_EQ(xfwGuidExists(group, exists), 1);
  EXPECT_TRUE(exists);
  EXPECT_GE(xfwReadGuid(group, back), 0);
  EXPECT_EQ(back, guid);
  // Short text gives the invalid sentinel.
  xfwWriteString(group, "GUID", "1234");
  EXPECT_GE(xfwReadGuid(group, back), 0);
  EXPECT_EQ(back, uvo::UvUuid::InvalidSentinel());
  EXPECT_FALSE(back.valid);
  H5Gclose(group);

  std::vector<uvo::UvUuid> guids(3);
  for (auto& g : guids) g.Generate();
  EXPECT_EQ(xfwWriteGuidArray(m_file, "Guids", guids), 1);
  std::vector<uvo::UvUuid> guidsBack;
  EXPECT_GE(xfwReadGuidArray(m_file, "Guids", guidsBack), 0);
  EXPECT_EQ(guidsBack, guids);
}

}  // namespace
