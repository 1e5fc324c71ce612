#include "core/settings/SettingsValues.h"

#include "core/settings/FontDescription.h"
#include "core/settings/detail/SettingsTestSupport.h"
#include "core/text/dioReadLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using settings::testing::SettingsTest;

namespace {

// Every typed operation on one variable of its type, as (write) -> result.
struct Io {
  std::function<int(bool write)> call;
  std::function<std::string()> value;  // the variable as text, for the check
};

struct Values {
  int i = 0;
  float f = 0;
  double d = 0;
  unsigned char flag = 0;
  bool b = false;
  unsigned char rgb[3] = {0, 0, 0};
  std::uint32_t ref = 0;
};

struct TypedCase {
  const char* name;
  std::function<void(Values&)> set;
  std::function<Io(Values&)> io;
  std::string text;
};

void PrintTo(const TypedCase& row, std::ostream* os) { *os << row.name; }

Io IntIo(Values& v) {
  return {[&v](bool w) { return stgIoInt("S", "k", &v.i, w, false); },
          [&v] { return std::to_string(v.i); }};
}
Io FloatIo(Values& v) {
  return {[&v](bool w) { return stgIoFloat("S", "k", &v.f, w, false); },
          [&v] { return std::to_string(v.f); }};
}
Io DoubleIo(Values& v) {
  return {[&v](bool w) { return stgIoDouble(std::string("S"), std::string("k"), &v.d, w, false); },
          [&v] { return std::to_string(v.d); }};
}
Io FlagIo(Values& v) {
  return {[&v](bool w) { return stgIoFlag("S", "k", &v.flag, w, false); },
          [&v] { return std::to_string(v.flag); }};
}
Io BoolIo(Values& v) {
  return {[&v](bool w) { return stgIoBool("S", "k", &v.b, w, false); },
          [&v] { return std::to_string(v.b); }};
}
std::string RgbText(const unsigned char* rgb) {
  return std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," + std::to_string(rgb[2]);
}
Io ColorIo(Values& v) {
  return {[&v](bool w) { return stgIoColor("S", "k", v.rgb, w, false); },
          [&v] { return RgbText(v.rgb); }};
}
Io ColorRefIo(Values& v) {
  return {[&v](bool w) { return stgIoColorRef("S", "k", &v.ref, w, false); },
          [&v] { return std::to_string(v.ref); }};
}

class TypedWriteTest : public SettingsTest, public ::testing::WithParamInterface<TypedCase> {};

// The text each type writes, and that reading it gives the value back.
TEST_P(TypedWriteTest, WritesItsTextAndReadsItBack) {
  Values written;
  GetParam().set(written);
  Io out = GetParam().io(written);
  ASSERT_EQ(out.call(true), 1);
  std::string text;
  ASSERT_TRUE(stgReadText("S", "k", text, false));
  EXPECT_EQ(text, GetParam().text);

  Values read;
  Io in = GetParam().io(read);
  ASSERT_EQ(in.call(false), 1);
  EXPECT_EQ(in.value(), out.value());
}

INSTANTIATE_TEST_SUITE_P(
    Types, TypedWriteTest,
    ::testing::Values(
        TypedCase{"IntNegative", [](Values& v) { v.i = -12; }, IntIo, "-12"},
        TypedCase{"IntLargest", [](Values& v) { v.i = 2147483647; }, IntIo, "2147483647"},
        TypedCase{"FloatShowsItsWidenedDigits", [](Values& v) { v.f = 0.1f; }, FloatIo,
                  "0.1000000014901"},
        TypedCase{"DoubleHalf", [](Values& v) { v.d = 2.5; }, DoubleIo, "2.5"},
        TypedCase{"DoubleWhole", [](Values& v) { v.d = 100; }, DoubleIo, "100.0"},
        TypedCase{"DoubleLargeInExponentForm", [](Values& v) { v.d = 1e12; }, DoubleIo, "1.0e+012"},
        TypedCase{"DoubleSmallInExponentForm", [](Values& v) { v.d = -0.000001; }, DoubleIo,
                  "-1.0e-006"},
        TypedCase{"FlagByte", [](Values& v) { v.flag = 1; }, FlagIo, "1"},
        TypedCase{"BoolTrue", [](Values& v) { v.b = true; }, BoolIo, "1"},
        TypedCase{"BoolFalse", [](Values& v) { v.b = false; }, BoolIo, "0"},
        TypedCase{"Color", [](Values& v) { v.rgb[0] = 255, v.rgb[1] = 0, v.rgb[2] = 44; }, ColorIo,
                  "255 0 44"},
        TypedCase{"ColorRefDropsTheHighByte", [](Values& v) { v.ref = 0x00C08040u; }, ColorRefIo,
                  "64 128 192"}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

struct ValueReadCase {
  const char* name;
  std::string stored;
  std::function<Io(Values&)> io;
  int result;
  std::string value;  // the variable afterwards, as Io::value gives it
};

void PrintTo(const ValueReadCase& row, std::ostream* os) { *os << row.name; }

class TypedReadTest : public SettingsTest, public ::testing::WithParamInterface<ValueReadCase> {};

TEST_P(TypedReadTest, ConvertsOrLeavesTheValueAlone) {
  stgWriteText("S", "k", GetParam().stored, false);
  Values v;
  v.i = 7;
  v.rgb[0] = 1, v.rgb[1] = 2, v.rgb[2] = 3;
  v.ref = 0xFF010203u;
  v.flag = 9;
  Io io = GetParam().io(v);
  EXPECT_EQ(io.call(false), GetParam().result);
  EXPECT_EQ(io.value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedReadTest,
    ::testing::Values(
        ValueReadCase{"IntLeadingBlanksAndTrailingLetters", "  42abc", IntIo, 1, "42"},
        ValueReadCase{"IntWithoutANumberFails", "abc", IntIo, 0, "7"},
        ValueReadCase{"IntBeyondRangeFails", "99999999999", IntIo, 0, "7"},
        ValueReadCase{"IntEmptyFails", "", IntIo, 0, "7"},
        ValueReadCase{"FlagAnyNonZeroIsOne", "255", FlagIo, 1, "1"},
        ValueReadCase{"FlagZero", "0", FlagIo, 1, "0"},
        ValueReadCase{"BoolNegativeIsTrue", "-3", BoolIo, 1, "1"},
        ValueReadCase{"DoubleInExponentForm", "1.0e+012", DoubleIo, 1, "1000000000000.000000"},
        ValueReadCase{"ColorKeepsLowBits", "300 0 -1", ColorIo, 1, "44,0,255"},
        ValueReadCase{"ColorNeedsThreeNumbers", "10 20", ColorIo, 0, "1,2,3"},
        ValueReadCase{"ColorCommasAreNotBlanks", "10,20,30", ColorIo, 0, "1,2,3"},
        ValueReadCase{"ColorRefClearsTheHighByteOnFailure", "10 20", ColorRefIo, 0,
                      std::to_string(0x010203u)},
        ValueReadCase{"ColorRefPacksRedLow", "1 2 3", ColorRefIo, 1, std::to_string(0x030201u)}),
    [](const ::testing::TestParamInfo<ValueReadCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(SettingsTest, MissingKeysFailAndLeaveValuesUnchanged) {
  stgWriteText("Other", "k", "1", false);
  int i = 5;
  double d = 1.5;
  std::string s = "keep";
  FontDescription font = FontDescription::StockSecond();
  EXPECT_EQ(stgIoInt("S", "k", &i, false, false), 0);
  EXPECT_EQ(stgIoDouble("S", "k", &d, false, false), 0);
  EXPECT_EQ(stgIoString("S", "k", &s), 0);
  EXPECT_EQ(stgIoFont("S", "k", &font, false, false), 0);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(s, "keep");
  EXPECT_EQ(font.kind, 2);
}

TEST_F(SettingsTest, StringsBeginningWithAQuoteLoseEveryQuote) {
  std::string quoted = "\"C:\\data\\a b.ini\"";
  std::string inner = "say \"hi\"";
  stgIoString("S", "quoted", &quoted, true, false);
  stgIoString("S", "inner", &inner, true, false);
  std::string value;
  EXPECT_EQ(stgIoString("S", "quoted", &value), 1);
  EXPECT_EQ(value, "C:\\data\\a b.ini");
  EXPECT_EQ(stgIoString(std::string("S"), std::string("inner"), &value, false, false), 1);
  EXPECT_EQ(value, "say \"hi\"");
}

TEST_F(SettingsTest, TypedValuesGoToTheProfileWhenAsked) {
  int level = 4;
  EXPECT_EQ(stgIoInt("Graphics", "Multisampling Level", &level, true, true), 1);
  EXPECT_EQ(stgWriteInt("Graphics", "Other", -3, true), 1);
  EXPECT_EQ((profile_.values[{"Graphics", "Multisampling Level"}]), "4");
  EXPECT_EQ((profile_.values[{"Graphics", "Other"}]), "-3");
  stgWriteText("Graphics", "Multisampling Level", "2", false);
  int read = 0;
  EXPECT_EQ(
      stgIoInt(std::string("Graphics"), std::string("Multisampling Level"), &read, false, true), 1);
  EXPECT_EQ(read, 4);
  EXPECT_EQ(stgIoInt("Graphics", "Multisampling Level", &read, false, false), 1);
  EXPECT_EQ(read, 2);
}

// Fonts ----------------------------------------------------------------------

FontDescription Arial() {
  const int rest[12] = {0, 0, 0, 700, 1, 0, 0, 0, 3, 2, 3, 18};
  return FontDescription::FromValues(-11, rest, "Times New Roman");
}

bool SameFont(const FontDescription& a, const FontDescription& b) {
  return a.kind == b.kind && std::memcmp(&a.record, &b.record, sizeof a.record) == 0;
}

TEST_F(SettingsTest, FontTextRoundTripsWithBlanksInTheFace) {
  FontDescription font = Arial();
  EXPECT_EQ(font.ToText(), "-11 0 0 0 700 1 0 0 0 3 2 3 18 \"Times New Roman\"");
  ASSERT_EQ(stgIoFont("Legend", "font", &font, true, false), 1);
  FontDescription back = FontDescription::StockFirst();
  ASSERT_EQ(stgIoFont("Legend", "font", &back, false, false), 1);
  EXPECT_TRUE(SameFont(back, font));
  EXPECT_STREQ(back.record.lfFaceName, "Times New Roman");
  EXPECT_EQ(FontDescription::StockSecond().ToText(), "2");
  EXPECT_EQ(FontDescription::StockFirst().ToText(), "1");
  EXPECT_EQ(FontDescription{}.ToText(), "1");
}

struct FontCase {
  const char* name;
  std::string text;
  bool result;
  int kind;  // of the font afterwards; 0: unchanged (a described font)
};

void PrintTo(const FontCase& row, std::ostream* os) { *os << row.name; }

class FontFromTextTest : public SettingsTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontFromTextTest, PicksStockOrDescribedFonts) {
  FontDescription font = Arial();
  EXPECT_EQ(stgFontFromText(GetParam().text, font), GetParam().result);
  if (GetParam().kind == 0) {
    EXPECT_TRUE(SameFont(font, Arial()));
  } else {
    EXPECT_EQ(font.kind, GetParam().kind);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FontFromTextTest,
    ::testing::Values(
        FontCase{"KindTwoAlone", "2", true, 2}, FontCase{"KindOneAlone", "1", true, 1},
        FontCase{"AnyOtherKindIsTheFirst", "7 text", true, 1},
        FontCase{"StopsAfterSevenIntegers", "3 0 0 0 400 0 0", false, 2},
        FontCase{"FaceWithoutCloseQuote", "-11 0 0 0 400 0 0 0 0 3 2 3 18 \"Arial", false, 2},
        FontCase{"NoFace", "-11 0 0 0 400 0 0 0 0 3 2 3 18", false, 2},
        FontCase{"NotANumberInside", "-11 0 x 0 400 0 0 0 0 3 2 3 18 Arial", false, 2},
        FontCase{"UnquotedFace", "-11 0 0 0 700 1 0 0 0 3 2 3 18 Arial", true, 3},
        FontCase{"NothingLeavesTheFont", "", false, 0},
        FontCase{"WordLeavesTheFont", "Arial", false, 0}),
    [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, FontReadingRestoresTheStrictSwitch) {
  FontDescription font;
  dioSetStrict(5);
  EXPECT_FALSE(stgFontFromText("3 1 2", font));
  EXPECT_EQ(dioSetStrict(1), 5);
  // A caller that reads strictly still gets false rather than an exception.
  EXPECT_FALSE(stgFontFromText("word", font));
  EXPECT_EQ(dioSetStrict(0), 1);
}

TEST_F(SettingsTest, UnavailableFaceGetsTheDefaultFontRecord) {
  // The check goes with the services of the fixture.
  FontDescription::SetFaceAvailableCheck([](const std::string& face) { return face == "Arial"; });
  FontDescription font;
  ASSERT_TRUE(stgFontFromText("-20 0 0 0 700 0 0 0 0 3 2 3 18 \"No Such Face\"", font));
  EXPECT_EQ(font.ToText(), "-11 0 0 0 400 0 0 0 0 3 2 3 18 \"Arial\"");
}

}  // namespace
