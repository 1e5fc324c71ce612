#include "core/settings/Lighting.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string SchemeText(const std::string& name) {
  std::string text = "\"" + name + "\" 1 0.4 1 0 0 1 0.4 0.4 0.4 ";
  for (int i = 0; i < 7; ++i) text += "0 0 0 1 0 0.4 0.4 ";
  return text + " ";
}

uvo::Lighting Read(const std::string& text, uvo::Lighting lighting = uvo::Lighting()) {
  std::istringstream in(text);
  uvo::ReadText(lighting, in);
  return lighting;
}

TEST(LightingText, DefaultLightingWritesItsTwoSchemes) {
  const std::string expected =
      "0 0 2 " + SchemeText("Lighting scheme 0") + SchemeText("Lighting scheme 1") + " ";
  EXPECT_EQ(uvo::WriteText(uvo::Lighting()), expected);
}

TEST(LightingText, WrittenLightingReadsBackTheSame) {
  uvo::Lighting lighting;
  lighting.on = true;
  lighting.schemes.resize(3);
  lighting.schemes[2].name = "Low sun";
  lighting.schemes[2].smooth = false;
  lighting.schemes[2].shininess = 0.95;
  lighting.schemes[2].lights[3].on = true;
  lighting.schemes[2].lights[3].SetDirection(0, -1, 0.8);
  lighting.schemes[2].lights[3].specular = 0.2;
  lighting.SetCurrentIndex(2);
  const std::string text = uvo::WriteText(lighting);

  uvo::Lighting back = Read(text);
  EXPECT_EQ(uvo::WriteText(back), text);
  EXPECT_TRUE(back.on);
  ASSERT_EQ(back.schemes.size(), 3u);
  EXPECT_EQ(back.GetCurrentScheme().name, "Low sun");
  EXPECT_NEAR(back.schemes[2].lights[3].y, -0.780869, 1e-6);
}

TEST(LightingText, CurrentIndexBeyondTheSchemesIsLoweredOnUse) {
  uvo::Lighting lighting = Read("1 5 2 " + SchemeText("a b") + SchemeText("c d") + " ");
  EXPECT_EQ(lighting.StoredIndex(), 5u);
  EXPECT_EQ(lighting.GetCurrentIndex(), 1u);
  EXPECT_EQ(lighting.StoredIndex(), 1u);
  lighting.SetCurrentIndex(9);
  EXPECT_EQ(lighting.StoredIndex(), 1u);
  lighting.schemes.clear();
  EXPECT_EQ(lighting.GetCurrentIndex(), 0u);
  EXPECT_THROW(lighting.GetCurrentScheme(), std::out_of_range);
}

TEST(LightingText, CountAboveHundredChangesNothing) {
  uvo::Lighting before;
  before.on = true;
  before.schemes[0].name = "mine";
  const uvo::Lighting after = Read("0 0 101 " + SchemeText("x y"), before);
  EXPECT_EQ(uvo::WriteText(after), uvo::WriteText(before));
  EXPECT_EQ(uvo::WriteText(Read("nonsense", before)), uvo::WriteText(before));
}

TEST(LightingText, WithoutACountSchemesAreReadUntilANameWithoutBlanks) {
  const uvo::Lighting negative =
      Read("1 0 -3 " + SchemeText("with blank") + SchemeText("also blank") + SchemeText("Plain") +
           SchemeText("never read"));
  ASSERT_EQ(negative.schemes.size(), 2u);
  EXPECT_EQ(negative.schemes[1].name, "also blank");

  const uvo::Lighting missing = Read("1 0 " + SchemeText("one blank"));
  ASSERT_EQ(missing.schemes.size(), 1u);
  EXPECT_TRUE(missing.on);
}

TEST(LightingText, NameWithAQuoteDoesNotReadBack) {
  uvo::Lighting lighting;
  lighting.schemes.resize(1);
  lighting.schemes[0].name = "a\"b";
  const uvo::Lighting back = Read(uvo::WriteText(lighting));
  EXPECT_TRUE(back.schemes.empty());
}

TEST(Light, DirectionIsNormalisedAndTinyVectorsVanish) {
  uvo::Light light;
  light.SetDirection(1, 0, 3);
  EXPECT_NEAR(light.x, 0.316228, 1e-6);
  EXPECT_NEAR(light.z, 0.948683, 1e-6);
  light.SetDirection(1e-10, 0, 0);
  EXPECT_EQ(light.x, 0.0);
  EXPECT_EQ(light.y, 0.0);
  EXPECT_EQ(light.z, 0.0);
}

}  // namespace
