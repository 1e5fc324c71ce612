#include "meshing/interp/InterpOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using uvo::VInInterpData;

namespace {

const std::string kDefaultText =
    " Interp0 0  Truncate0 0 1 0 0  Linear0 0  IDW0 0 0 2 0 16 0 0 16 0"
    "  NN0 0 1 64  Advanced0 1 1 1 -999999 0";

std::string Text(const uvo::MemberGroup& record) {
  std::ostringstream os;
  record.WriteGroup(os);
  return os.str();
}

void ReadText(uvo::MemberGroup& record, const std::string& text) {
  std::istringstream is(text);
  record.ReadGroup(is);
}

// Every value away from its default.
void SetOtherValues(VInInterpData& d) {
  d.Method.Value() = uvo::INTERP_METHOD_NATURAL;
  auto& t = d.Truncate.Value();
  t.Truncate.Value() = true;
  t.Option.Value() = uvo::IN_TRUNCATE_DATASET_MINMAX;
  t.Min.Value() = -3.5;
  t.Max.Value() = 1234567.8;
  d.Linear.Value().CloughTocher.Value() = true;
  auto& i = d.IDW.Value();
  i.NodalFunction.Value() = uvo::InterpIdw::NodalQuadratic;
  i.ConstantClassic.Value() = true;
  i.ConstantClassicWeight.Value() = 3.25;
  i.coeffPoints.Value() = uvo::IN_COEFF_ALL;
  i.coeffsNearestQty.Value() = 8;
  i.coeffsNearestQuad.Value() = true;
  i.weightPoints.Value() = uvo::IN_WEIGHT_ALL;
  i.weightsNearestQty.Value() = 12;
  i.weightsNearestQuad.Value() = true;
  auto& n = d.NN.Value();
  n.nodalFunction.Value() = uvo::IN_NN_GRADIENT_PLANE;
  n.fromPoints.Value() = uvo::IN_NN_ALL;
  n.fromClosestCount.Value() = 100;
  auto& a = d.Advanced.Value();
  a.anisotropyHorizontal.Value() = 2.5;
  a.anisotropyAsimuth.Value() = 45;
  a.anisotropyVertical.Value() = 0.001;
  a.defaultExtrap.Value() = -1e10;
  a.defaultHidden.Value() = true;
}

const std::string kOtherText =
    " Interp0 2  Truncate0 1 0 -3.5 1234567.8  Linear0 1"
    "  IDW0 2 1 3.25 1 8 1 1 12 1  NN0 1 2 100"
    "  Advanced0 2.5 45 0.001 -1e+10 1";

}  // namespace

TEST(InterpOptions, DefaultRecordWritesTheDefaultText) {
  EXPECT_EQ(Text(VInInterpData()), kDefaultText);
}

TEST(InterpOptions, ReadingTextsRestoresEveryValue) {
  VInInterpData changed;
  SetOtherValues(changed);
  EXPECT_EQ(Text(changed), kOtherText);

  VInInterpData record;
  ReadText(record, kOtherText);
  EXPECT_EQ(Text(record), kOtherText);
  EXPECT_EQ(record.Truncate.Value().Max.Value(), 1234567.8);
  EXPECT_EQ(record.IDW.Value().NodalFunction.Value(), uvo::InterpIdw::NodalQuadratic);

  ReadText(record, kDefaultText);
  EXPECT_EQ(Text(record), kDefaultText);
  EXPECT_EQ(record.Method.Value(), uvo::INTERP_METHOD_LINEAR);
  EXPECT_EQ(record.Advanced.Value().defaultExtrap.Value(), -999999.0);
}

TEST(InterpOptions, RealsReadBackEqual) {
  for (const double value : {0.1234567, 1234567.8, 0.1, 1.0 / 3.0, -2.5e-300, 1e21}) {
    VInInterpData source;
    source.Truncate.Value().Min.Value() = value;
    VInInterpData target;
    ReadText(target, Text(source));
    EXPECT_EQ(target.Truncate.Value().Min.Value(), value) << Text(source);
  }
  VInInterpData record;
  record.Truncate.Value().Min.Value() = 0.1234567;
  EXPECT_EQ(Text(record.Truncate.Value()), " Truncate0 0 1 0.1234567 0");
}

TEST(InterpOptions, WrongGroupNameThrowsAndChangesNothing) {
  VInInterpData record;
  SetOtherValues(record);
  const std::string bad = " Interp1 0" + kDefaultText.substr(std::string(" Interp0 0").size());
  std::istringstream is(bad);
  try {
    record.ReadGroup(is);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Error: Expected Interp0 not Interp1");
  }
  EXPECT_EQ(Text(record), kOtherText);
}

namespace {

struct EnumRangeCase {
  const char* label;
  std::string text;
  std::string message;
};

void PrintTo(const EnumRangeCase& row, std::ostream* os) { *os << row.label; }

class InterpOptionsEnumRange : public ::testing::TestWithParam<EnumRangeCase> {};

}  // namespace

TEST_P(InterpOptionsEnumRange, ThrowsOutOfRangeAndKeepsWhatWasReadBefore) {
  VInInterpData record;
  std::istringstream is(GetParam().text);
  try {
    record.ReadGroup(is);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
  // Every row but the method's sets Method 1 and Truncate 1 before its bad value.
  if (GetParam().message != "Invalid value for type InterpMethodEnum") {
    EXPECT_EQ(record.Method.Value(), uvo::INTERP_METHOD_IDW);
    EXPECT_TRUE(record.Truncate.Value().Truncate.Value());
  } else {
    EXPECT_EQ(Text(record), kDefaultText);
  }
  // The member after the bad value keeps its default.
  EXPECT_EQ(record.Advanced.Value().defaultExtrap.Value(), -999999.0);
}

INSTANTIATE_TEST_SUITE_P(
    Enums, InterpOptionsEnumRange,
    ::testing::Values(
        EnumRangeCase{"Method", " Interp0 3  Truncate0 1 1 0 0",
                      "Invalid value for type InterpMethodEnum"},
        EnumRangeCase{"MethodNegative", " Interp0 -1  Truncate0 1 1 0 0",
                      "Invalid value for type InterpMethodEnum"},
        EnumRangeCase{"TruncateOption", " Interp0 1  Truncate0 1 2 0 0",
                      "Invalid value for type InTruncateEnum"},
        EnumRangeCase{"NodalFunction",
                      " Interp0 1  Truncate0 1 1 0 0  Linear0 1  IDW0 3 0 2 0 16 0 0 16 0",
                      "Invalid value for type InterpIdw::NodalFuncEnum"},
        EnumRangeCase{"CoeffPoints",
                      " Interp0 1  Truncate0 1 1 0 0  Linear0 1  IDW0 0 0 2 2 16 0 0 16 0",
                      "Invalid value for type InCoeffPointsEnum"},
        EnumRangeCase{"WeightPoints",
                      " Interp0 1  Truncate0 1 1 0 0  Linear0 1  IDW0 0 0 2 0 16 0 2 16 0",
                      "Invalid value for type InWeightPointsEnum"},
        EnumRangeCase{
            "NnNodalFunction",
            " Interp0 1  Truncate0 1 1 0 0  Linear0 1  IDW0 0 0 2 0 16 0 0 16 0  NN0 3 1 64",
            "Invalid value for type InNnNodalFuncEnum"},
        EnumRangeCase{
            "NnFromPoints",
            " Interp0 1  Truncate0 1 1 0 0  Linear0 1  IDW0 0 0 2 0 16 0 0 16 0  NN0 0 3 64",
            "Invalid value for type InNnNodalPointsEnum"}),
    [](const ::testing::TestParamInfo<EnumRangeCase>& info) {
      return std::string(info.param.label);
    });

TEST(InterpOptions, CopiesWriteTheirOwnValues) {
  auto source = std::make_unique<VInInterpData>();
  SetOtherValues(*source);
  VInInterpData copy(*source);
  VInInterpData assigned;
  assigned = *source;
  uvo::VInTruncateData truncateCopy(source->Truncate.Value());

  source->Truncate.Value().Min.Value() = 99;
  EXPECT_EQ(Text(copy), kOtherText);
  EXPECT_EQ(Text(assigned), kOtherText);
  source.reset();
  EXPECT_EQ(Text(copy), kOtherText);
  EXPECT_EQ(Text(assigned), kOtherText);
  EXPECT_EQ(Text(truncateCopy), " Truncate0 1 0 -3.5 1234567.8");

  // Reading into a copy fills the copy's own members.
  ReadText(copy, kDefaultText);
  EXPECT_EQ(copy.Truncate.Value().Max.Value(), 0.0);
  EXPECT_EQ(Text(assigned), kOtherText);
  std::vector<std::string> lines;
  copy.Linear.Value().AppendGroupText("", lines);
  EXPECT_EQ(lines, std::vector<std::string>{"Linear0.CloughTocher: 0;"});
}

TEST(InterpOptions, ValueListingUsesGroupNamesAsPath) {
  VInInterpData record;
  record.Truncate.Value().Max.Value() = 1234567.8;
  std::vector<std::string> lines;
  record.AppendGroupText("A", lines);
  const std::vector<std::string> expected = {
      "A.Interp0.Method: 0;",
      "A.Interp0.Truncate0.Truncate: 0;",
      "A.Interp0.Truncate0.Option: 1;",
      "A.Interp0.Truncate0.Min: 0;",
      "A.Interp0.Truncate0.Max: 1234567.8;",
      "A.Interp0.Linear0.CloughTocher: 0;",
      "A.Interp0.IDW0.NodalFunction: 0;",
      "A.Interp0.IDW0.ConstantClassic: 0;",
      "A.Interp0.IDW0.ConstantClassicWeight: 2;",
      "A.Interp0.IDW0.coeffPoints: 0;",
      "A.Interp0.IDW0.coeffsNearestQty: 16;",
      "A.Interp0.IDW0.coeffsNearestQuad: 0;",
      "A.Interp0.IDW0.weightPoints: 0;",
      "A.Interp0.IDW0.weightsNearestQty: 16;",
      "A.Interp0.IDW0.weightsNearestQuad: 0;",
      "A.Interp0.NN0.nodalFunction: 0;",
      "A.Interp0.NN0.fromPoints: 1;",
      "A.Interp0.NN0.fromClosestCount: 64;",
      "A.Interp0.Advanced0.anisotropyHorizontal: 1;",
      "A.Interp0.Advanced0.anisotropyAsimuth: 1;",
      "A.Interp0.Advanced0.anisotropyVertical: 1;",
      "A.Interp0.Advanced0.defaultExtrap: -999999;",
      "A.Interp0.Advanced0.defaultHidden: 0;",
  };
  EXPECT_EQ(lines, expected);

  lines.clear();
  record.Advanced.Value().AppendGroupText("", lines);
  EXPECT_EQ(lines.front(), "Advanced0.anisotropyHorizontal: 1;");
}
