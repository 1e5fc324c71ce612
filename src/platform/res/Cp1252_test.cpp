#include "platform/res/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace kyr::res {
namespace {

TEST(Cp1252Codec, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string back;
  ASSERT_TRUE(Utf8ToCp1252(Cp1252ToUtf8(all), back));
  EXPECT_EQ(back, all);
}

TEST(Cp1252Codec, MapsTheCharactersOfTheProgramsTexts) {
  EXPECT_EQ(Cp1252ToUtf8("\xB0"), "\xC2\xB0");      // degree sign
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(Cp1252ToUtf8("\x96"), "\xE2\x80\x93");  // en dash
  std::string out;
  EXPECT_TRUE(
      Utf8ToCp1252("5 \xC2\xB0"
                   "C \xE2\x80\x94 ok",
                   out));
  EXPECT_EQ(out,
            "5 \xB0"
            "C \x97 ok");
}

TEST(Cp1252Codec, CharactersItCannotHoldBecomeQuestionMarks) {
  std::string out;
  EXPECT_FALSE(
      Utf8ToCp1252("a\xE2\x88\x9E"
                   "b",
                   out));  // infinity sign
  EXPECT_EQ(out, "a?b");
  EXPECT_FALSE(Utf8ToCp1252("x\xC3", out));  // cut short
  EXPECT_EQ(out, "x?");
  EXPECT_FALSE(Utf8ToCp1252("\xC0\xB0", out));  // overlong form
  EXPECT_EQ(out, "??");
}

}  // namespace
}  // namespace kyr::res
