#include "qorf/lib/QorfXSections.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include <cstring>
#include <string>
#include <vector>

#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfStatus.h"
#include "qorf/lib/detail/QorfGeoTestSupport.h"

namespace {

using qorf::testing::GroupTypeOf;
using qorf::testing::MemFileTest;
using qorf::testing::Storage;

// Packs strings at a_Width + 1 bytes each.
std::vector<char> Pack(const std::vector<std::string>& a_Strings, int a_Width) {
  std::vector<char> out(a_Strings.size() * static_cast<size_t>(a_Width + 1), '\0');
  for (size_t i = 0; i < a_Strings.size(); ++i) {
    std::memcpy(&out[i * static_cast<size_t>(a_Width + 1)], a_Strings[i].c_str(),
                a_Strings[i].size());
  }
  return out;
}

class QorfXSectionTest : public MemFileTest {
 protected:
  void SetUp() override {
    MemFileTest::SetUp();
    ASSERT_GT(xfCreateCrossSectionGroup(file_, "River/XSecs", &set_), 0);
    ASSERT_GE(xfSetNumberOfXSecs(set_, 3, -1), 0);
    ASSERT_GE(xfSetNumberOfLineProperties(set_, 2, -1), 0);
  }
  void TearDown() override {
    if (set_ >= 0) H5Gclose(set_);
    MemFileTest::TearDown();
  }
  hid_t set_ = -1;
};

TEST_F(QorfXSectionTest, LayoutOfSetAndNumberedGroups) {
  const std::vector<std::pair<std::string, std::string>> groups = {
      {"River/XSecs", "MESH"},
      {"River/XSecs/XSECS", "XSECSGroup"},
      {"River/XSecs/Profiles", "ProfilesGroup"},
      {"River/XSecs/CrossSectionGeometry", "GeomGroup"},
      {"River/XSecs/CrossSectionGeometry/CrossSectionGeometry0", "GeomGroup"},
      {"River/XSecs/CrossSectionGeometry/CrossSectionGeometry2", "GeomGroup"},
      {"River/XSecs/LineProperties/LineProperties2", "LineGroup"},
      {"River/XSecs/PointProperties/PointProperties2", "PointGroup"},
      {"River/XSecs/LineProperties/Material Enums0", "LineGroup"},
      {"River/XSecs/LineProperties/Material Enums1", "LineGroup"},
      {"River/XSecs/CrossSectionGeometry/CrossSectionGeometry3", "<missing>"},
      {"River/XSecs/LineProperties/Material Enums2", "<missing>"},
  };
  for (const auto& [path, type] : groups) EXPECT_EQ(GroupTypeOf(file_, path.c_str()), type) << path;
  int n = 0, m = 0;
  EXPECT_GE(xfGetNumberOfXSecs(set_, &n), 0);
  EXPECT_GE(xfGetNumberOfLineProperties(set_, &m), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(m, 2);
}

TEST_F(MemFileTest, CountsOfAnEmptySetStayUnread) {
  hid_t set = -1;
  ASSERT_GT(xfCreateCrossSectionGroup(file_, "XSecs", &set), 0);
  int n = -3, m = -3;
  EXPECT_GE(xfGetNumberOfXSecs(set, &n), 0);
  EXPECT_GE(xfGetNumberOfLineProperties(set, &m), 0);
  EXPECT_EQ(n, -3);
  EXPECT_EQ(m, -3);
  H5Gclose(set);
}

// Every field: written for entry 1 of its level, read back, and found at its stored path.
enum class FieldKind { Int, Double, String };
struct FieldCase {
  const char* name;
  XfXsField field;
  FieldKind kind;
  const char* path;  // below the set group
};

void PrintTo(const FieldCase& r, std::ostream* os) { *os << r.name; }

class QorfXSectionFieldTest : public QorfXSectionTest,
                              public ::testing::WithParamInterface<FieldCase> {};

TEST_P(QorfXSectionFieldTest, RoundTripsAtItsPlace) {
  const FieldCase& c = GetParam();
  const int number = 1;
  if (c.kind == FieldKind::Int) {
    const std::vector<int> values =
        c.field == XfXsField::EnumCount ? std::vector<int>{4} : std::vector<int>{4, 5, 6};
    const int count = static_cast<int>(values.size());
    ASSERT_GE(xfWriteXSecIntField(set_, c.field, number, count, values.data(), -1), 0);
    std::vector<int> read(8, 0);
    int n = 0;
    ASSERT_GE(xfReadXSecIntField(set_, c.field, number, &n, 8, read.data()), 0);
    read.resize(static_cast<size_t>(n));
    EXPECT_EQ(read, values);
  } else if (c.kind == FieldKind::Double) {
    const std::vector<double> values{0.5, -12.25, 1e300, 7.0};
    ASSERT_GE(xfWriteXSecDoubleField(set_, c.field, number, 4, values.data(), -1), 0);
    std::vector<double> read(8, 0.0);
    int n = 0;
    ASSERT_GE(xfReadXSecDoubleField(set_, c.field, number, &n, 8, read.data()), 0);
    read.resize(static_cast<size_t>(n));
    EXPECT_EQ(read, values);
  } else {
    const std::vector<std::string> values{"Upstream", "Bridge \xB0", ""};
    const std::vector<char> packed = Pack(values, 12);
    ASSERT_GE(xfWriteXSecStringField(set_, c.field, number, 3, 12, packed.data()), 0);
    int n = 0, width = 0;
    ASSERT_GE(xfGetXSecStringFieldSize(set_, c.field, number, &n, &width), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(width, 13);
    std::vector<char> read(64, 'x');
    n = 0;
    ASSERT_GE(xfReadXSecStringField(set_, c.field, number, &n, &width, 64, read.data()), 0);
    ASSERT_EQ(n, 3);
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(std::string(&read[static_cast<size_t>(i * width)]), values[i]);
  }
  EXPECT_TRUE(Storage(set_, c.path).exists) << c.path;
}

#define XS_CASE(NAME, FIELD, KIND, PATH) \
  FieldCase { #NAME, XfXsField::FIELD, FieldKind::KIND, PATH }

INSTANTIATE_TEST_SUITE_P(
    Fields, QorfXSectionFieldTest,
    ::testing::Values(
        XS_CASE(CsId, CsId, Int, "XSECS/CS ID"), XS_CASE(CsName, CsName, String, "XSECS/CS Name"),
        XS_CASE(ReachName, ReachName, String, "XSECS/Reach Name"),
        XS_CASE(TopoId, TopoId, String, "XSECS/Topo ID"),
        XS_CASE(Station, Station, Double, "XSECS/Station"), XS_CASE(Type, Type, Int, "XSECS/Type"),
        XS_CASE(PType, PType, Int, "XSECS/pType"),
        XS_CASE(CsdbLink, CsdbLink, Int, "XSECS/CSDBlink"),
        XS_CASE(Note, Note, String, "XSECS/Note"),
        XS_CASE(GeometryX, GeometryX, Double,
                "CrossSectionGeometry/CrossSectionGeometry1/Geometry X"),
        XS_CASE(GeometryY, GeometryY, Double,
                "CrossSectionGeometry/CrossSectionGeometry1/Geometry Y"),
        XS_CASE(GeometryD, GeometryD, Double,
                "CrossSectionGeometry/CrossSectionGeometry1/Geometry D"),
        XS_CASE(GeometryZ, GeometryZ, Double,
                "CrossSectionGeometry/CrossSectionGeometry1/Geometry Z"),
        XS_CASE(LinePropId, LinePropId, Int, "LineProperties/Line Prop. ID"),
        XS_CASE(LinePropName, LinePropName, String, "LineProperties/Line Prop. Name"),
        XS_CASE(LinePropDescription, LinePropDescription, String,
                "LineProperties/Line Prop. Description"),
        XS_CASE(LinePropCategory, LinePropCategory, Int, "LineProperties/Line Prop. Category"),
        XS_CASE(LinePropExclusive, LinePropExclusive, Int, "LineProperties/Line Prop. Exclusive"),
        XS_CASE(LinePropFDefault, LinePropFDefault, Double, "LineProperties/Line Prop. F-Default"),
        XS_CASE(LinePropFrom, LinePropFrom, Double,
                "LineProperties/LineProperties1/Line Prop. From"),
        XS_CASE(LinePropTo, LinePropTo, Double, "LineProperties/LineProperties1/Line Prop. To"),
        XS_CASE(LinePropFValue, LinePropFValue, Double,
                "LineProperties/LineProperties1/Line Prop. F-Value"),
        XS_CASE(LinePropType, LinePropType, Int, "LineProperties/LineProperties1/Line Prop. Type"),
        XS_CASE(LinePropIValue, LinePropIValue, Int,
                "LineProperties/LineProperties1/Line Prop. I-Value"),
        XS_CASE(EnumCount, EnumCount, Int, "LineProperties/Material Enums1/Number of Enums"),
        XS_CASE(EnumId, EnumId, Int, "LineProperties/Material Enums1/Line Prop. ID"),
        XS_CASE(EnumValue, EnumValue, Int, "LineProperties/Material Enums1/Line Prop. Enum"),
        XS_CASE(EnumName, EnumName, String, "LineProperties/Material Enums1/Line Prop. Name"),
        XS_CASE(PointPropId, PointPropId, Int, "PointProperties/Point Prop. ID"),
        XS_CASE(PointPropExclusive, PointPropExclusive, Int,
                "PointProperties/Point Prop. Exclusive"),
        XS_CASE(PointPropName, PointPropName, String, "PointProperties/Point Prop. Name"),
        XS_CASE(PointPropDesc, PointPropDesc, String, "PointProperties/Point Prop. Desc"),
        XS_CASE(PointPropMeasure, PointPropMeasure, Double,
                "PointProperties/PointProperties1/Point Prop. Measure"),
        XS_CASE(PointPropType, PointPropType, Int,
                "PointProperties/PointProperties1/Point Prop. Type"),
        XS_CASE(TopoName, TopoName, String, "Profiles/Topo Name"),
        XS_CASE(TopoDesc, TopoDesc, String, "Profiles/Topo Desc")),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST_F(QorfXSectionTest, AbsentFieldLeavesOutputsUntouched) {
  int n = 17, width = 9;
  std::vector<char> text(8, 'x');
  EXPECT_GE(xfReadXSecStringField(set_, XfXsField::Note, 0, &n, &width, 8, text.data()), 0);
  EXPECT_GE(xfGetXSecStringFieldSize(set_, XfXsField::Note, 0, &n, &width), 0);
  std::vector<double> values(4, 3.5);
  EXPECT_GE(xfReadXSecDoubleField(set_, XfXsField::GeometryZ, 2, &n, 4, values.data()), 0);
  EXPECT_EQ(n, 17);
  EXPECT_EQ(width, 9);
  EXPECT_EQ(text, std::vector<char>(8, 'x'));
  EXPECT_EQ(values, std::vector<double>(4, 3.5));
}

TEST_F(QorfXSectionTest, StringsAreStoredOneWiderThanGiven) {
  const std::vector<char> names = Pack({"XS-1", "XS-2", "XS-3"}, 20);
  ASSERT_GE(xfWriteXSecStringField(set_, XfXsField::CsName, 0, 3, 20, names.data()), 0);
  int n = 0, width = 0;
  ASSERT_GE(xfGetXSecStringFieldSize(set_, XfXsField::CsName, 0, &n, &width), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(width, 21);
  const auto s = Storage(set_, "XSECS/CS Name");
  EXPECT_TRUE(s.chunked);
  EXPECT_EQ(s.chunk, std::vector<hsize_t>{3});
  EXPECT_EQ(s.deflate, 9);
}

TEST_F(QorfXSectionTest, NumericFieldsFollowThePropertyChunkRule) {
  std::vector<double> stations(5000);
  for (size_t i = 0; i < stations.size(); ++i) stations[i] = 0.5 * static_cast<double>(i);
  ASSERT_GE(xfWriteXSecDoubleField(set_, XfXsField::Station, 0, 5000, stations.data(), 5), 0);
  const auto s = Storage(set_, "XSECS/Station");
  EXPECT_TRUE(s.chunked);
  EXPECT_EQ(s.chunk, std::vector<hsize_t>{50});
  EXPECT_EQ(s.deflate, 5);
  EXPECT_EQ(s.typeSize, 8u);
  EXPECT_EQ(s.order, H5T_ORDER_LE);
}

TEST_F(QorfXSectionTest, Refusals) {
  const double x[2] = {1, 2};
  const int ints[2] = {1, 2};
  // A cross section past the count has no subgroup to write into.
  EXPECT_LT(xfWriteXSecDoubleField(set_, XfXsField::GeometryX, 5, 2, x, -1), 0);
  int n = 0;
  double out[2];
  EXPECT_LT(xfReadXSecDoubleField(set_, XfXsField::GeometryX, 5, &n, 2, out), 0);
  // A field written or read with another kind than its own.
  EXPECT_EQ(xfWriteXSecIntField(set_, XfXsField::Station, 0, 2, ints, -1), XF_INVALID_TYPE_CLASS);
  EXPECT_EQ(xfWriteXSecDoubleField(set_, XfXsField::CsName, 0, 2, x, -1), XF_INVALID_TYPE_CLASS);
  EXPECT_EQ(xfReadXSecIntField(set_, XfXsField::GeometryX, 0, &n, 2, &n), XF_INVALID_TYPE_CLASS);
  // "Number of Enums" holds exactly one value.
  EXPECT_EQ(xfWriteXSecIntField(set_, XfXsField::EnumCount, 0, 2, ints, -1), XF_INVALID_DIMENSION);
  // A stored field larger than the caller's buffer is not read.
  ASSERT_GE(xfWriteXSecIntField(set_, XfXsField::CsId, 0, 2, ints, -1), 0);
  n = 0;
  int small[1] = {-4};
  EXPECT_EQ(xfReadXSecIntField(set_, XfXsField::CsId, 0, &n, 1, small), XF_INVALID_DIMENSION);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(small[0], -4);
  const std::vector<char> names = Pack({"a", "b"}, 4);
  ASSERT_GE(xfWriteXSecStringField(set_, XfXsField::TopoId, 0, 2, 4, names.data()), 0);
  int width = 0;
  std::vector<char> text(9, 'x');
  EXPECT_EQ(xfReadXSecStringField(set_, XfXsField::TopoId, 0, &n, &width, 9, text.data()),
            XF_INVALID_DIMENSION);
  EXPECT_EQ(text, std::vector<char>(9, 'x'));
  // A field stored with the wrong class is reported, not taken as absent.
  const hid_t xsecs = H5Gopen2(set_, "XSECS", H5P_DEFAULT);
  ASSERT_GE(xfWriteDoubleArrayProperty(xsecs, "Type", 2, x, -1), 0);
  H5Gclose(xsecs);
  n = -1;
  EXPECT_EQ(xfReadXSecIntField(set_, XfXsField::Type, 0, &n, 2, small), XF_INVALID_TYPE_CLASS);
  EXPECT_EQ(n, -1);
}

}  // namespace
