#include "platform/win/Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteSurvivesBothConversions) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(win::Utf16ToCp1252(win::Cp1252ToUtf16(all)), all);
  EXPECT_EQ(win::Utf8ToCp1252(win::Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, MapsTheSpecialRangeAndReplacesTheRest) {
  EXPECT_EQ(win::Cp1252ToUtf16("\x80"), u"\u20AC");
  EXPECT_EQ(win::Cp1252ToUtf8("\xB0"), "\xC2\xB0");
  EXPECT_EQ(win::Cp1252ToUtf8("\x93x\x94"), "\xE2\x80\x9Cx\xE2\x80\x9D");
  EXPECT_EQ(win::Utf16ToCp1252(u"\u20AC\u4E2D"), "\x80?");
  EXPECT_EQ(win::Utf16ToCp1252(u"a\U0001F600b"), "a?b") << "a surrogate pair is one character";
  EXPECT_EQ(win::Utf8ToCp1252("a\xFF"
                              "b\xE2\x82"),
            "a?b??");
}

}  // namespace
