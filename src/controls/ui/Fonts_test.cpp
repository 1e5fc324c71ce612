#include "controls/ui/Fonts.h"

#include <cstring>

#include <gtest/gtest.h>

#include "core/shell/GraphicsServices.h"
#include "platform/afx/CString.h"

namespace {

LOGFONTA Arial(LONG height) {
  LOGFONTA font = gnDefaultLogFont(96);
  font.lfHeight = height;
  return font;
}

TEST(FontText, PredefinedKindsAndTheDefaultFont) {
  EXPECT_EQ(gnFontSpecToText(*gnFontNone()), "1");
  EXPECT_EQ(gnFontSpecToText(*gnFontKind1()), "1");
  EXPECT_EQ(gnFontSpecToText(*gnFontKind2()), "2");
  gnFontSpec spec;
  spec.SetFont(gnDefaultLogFont(96));
  EXPECT_EQ(gnFontSpecToText(spec), "-11 0 0 0 400 0 0 0 0 3 2 3 18 \"Arial\"");
  CString text;
  gnFontSpecToText(spec, text);
  EXPECT_EQ(text, CString("-11 0 0 0 400 0 0 0 0 3 2 3 18 \"Arial\""));
}

TEST(FontText, EveryFieldInItsPlaceAndBytesUnsigned) {
  LOGFONTA font{};
  font.lfHeight = -24;
  font.lfWidth = 5;
  font.lfEscapement = 900;
  font.lfOrientation = 450;
  font.lfWeight = 700;
  font.lfItalic = 1;
  font.lfUnderline = 1;
  font.lfStrikeOut = 1;
  font.lfCharSet = 255;
  font.lfOutPrecision = 4;
  font.lfClipPrecision = 5;
  font.lfQuality = 6;
  font.lfPitchAndFamily = 0x31;
  std::strcpy(font.lfFaceName, "Liberation Mono");
  gnFontSpec spec;
  spec.SetFont(font);
  EXPECT_EQ(gnFontSpecToText(spec), "-24 5 900 450 700 1 1 1 255 4 5 6 49 \"Liberation Mono\"");
  // A face that fills the whole field is not read past its end.
  std::memset(font.lfFaceName, 'F', sizeof font.lfFaceName);
  spec.SetFont(font);
  EXPECT_EQ(gnFontSpecToText(spec).substr(gnFontSpecToText(spec).find('"')),
            "\"" + std::string(LF_FACESIZE, 'F') + "\"");
}

TEST(DefaultFont, EightPointsAtTheDeviceResolution) {
  const struct {
    int dpi;
    LONG height;
  } cases[] = {{96, -11}, {72, -8}, {120, -13}, {144, -16}, {192, -21}};
  for (const auto& c : cases) {
    const LOGFONTA font = gnDefaultLogFont(c.dpi);
    EXPECT_EQ(font.lfHeight, c.height) << c.dpi;
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfOutPrecision, 3);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfQuality, 3);
    EXPECT_EQ(font.lfPitchAndFamily, 0x12);
    EXPECT_STREQ(font.lfFaceName, "Arial");
  }
}

TEST(DefaultFont, CopiesAreKeptUntilFreed) {
  gnFreeDefaultFontCopies();
  gnFontSpec out;
  gnDefaultFontSpec(out);
  EXPECT_TRUE(gnDefaultFontReady());
  EXPECT_TRUE(out.IsCustom());
  EXPECT_STREQ(out.font.lfFaceName, "Arial");
  EXPECT_LT(out.font.lfHeight, 0);
  for (int i = 0; i < 150; ++i) gnDefaultFontSpec(out);
  EXPECT_EQ(gnDefaultFontCopyCount(), 151u);
  gnFreeDefaultFontCopies();
  EXPECT_EQ(gnDefaultFontCopyCount(), 0u);
}

TEST(FontSpec, KindsAndSharedCopies) {
  gnFontSpec spec;
  EXPECT_EQ(spec.kind, 0);
  EXPECT_FALSE(spec.IsCustom());
  EXPECT_EQ(spec.font.lfHeight, 0);
  EXPECT_TRUE(gnFontKind1()->IsKind1());
  EXPECT_TRUE(gnFontKind2()->IsKind2());
  EXPECT_EQ(gnFontKind2(), gnFontKind2()) << "one shared record";
  EXPECT_EQ(gnFontKind2()->SharedLogFont()->lfHeight, 0);
  spec.SetFont(Arial(-20));
  const auto copy = spec.SharedLogFont();
  EXPECT_EQ(copy->lfHeight, -20);
  copy->lfHeight = -30;
  EXPECT_EQ(spec.font.lfHeight, -20) << "the copy is the caller's own";
}

TEST(FontRegistry, FieldsThatCountAndFieldsThatDoNot) {
  gnFontSpec base;
  base.SetFont(Arial(-17));
  const gnFontHandle first = gnRegisterFont(base);
  ASSERT_GE(first.index, 0);
  EXPECT_FALSE(first.fetched);
  using Change = void (*)(LOGFONTA&);
  const struct {
    const char* what;
    Change change;
    bool same;
  } cases[] = {
      {"underline", [](LOGFONTA& f) { f.lfUnderline = 1; }, true},
      {"escapement", [](LOGFONTA& f) { f.lfEscapement = 900; }, true},
      {"character set", [](LOGFONTA& f) { f.lfCharSet = 2; }, true},
      {"clip precision", [](LOGFONTA& f) { f.lfClipPrecision = 0; }, true},
      {"pitch and family", [](LOGFONTA& f) { f.lfPitchAndFamily = 0x22; }, true},
      {"height", [](LOGFONTA& f) { f.lfHeight = -18; }, false},
      {"width", [](LOGFONTA& f) { f.lfWidth = 3; }, false},
      {"orientation", [](LOGFONTA& f) { f.lfOrientation = 10; }, false},
      {"weight", [](LOGFONTA& f) { f.lfWeight = 700; }, false},
      {"italic", [](LOGFONTA& f) { f.lfItalic = 1; }, false},
      {"strike-out", [](LOGFONTA& f) { f.lfStrikeOut = 1; }, false},
      {"output precision", [](LOGFONTA& f) { f.lfOutPrecision = 1; }, false},
      {"quality", [](LOGFONTA& f) { f.lfQuality = 0; }, false},
      {"face", [](LOGFONTA& f) { std::strcpy(f.lfFaceName, "Courier New"); }, false},
  };
  for (const auto& c : cases) {
    gnFontSpec other;
    other.SetFont(base.font);
    c.change(other.font);
    EXPECT_EQ(gnFontsEqual(base, other), c.same) << c.what;
    const std::size_t before = gnRegisteredFontCount();
    const gnFontHandle handle = gnRegisterFont(other);
    if (c.same) {
      EXPECT_EQ(handle.index, first.index) << c.what;
      EXPECT_EQ(gnRegisteredFontCount(), before) << c.what;
    } else {
      EXPECT_NE(handle.index, first.index) << c.what;
      EXPECT_EQ(gnRegisterFont(other).index, handle.index) << c.what << ": registered once";
    }
  }
  gnFontSpec kind2;
  kind2.kind = 2;
  EXPECT_FALSE(gnFontsEqual(base, kind2));
  EXPECT_TRUE(gnFontsEqual(kind2, *gnFontKind2()));
}

TEST(FontRegistry, FetchingMarksTheHandle) {
  gnFontSpec spec;
  spec.SetFont(Arial(-37));
  gnFontHandle handle = gnRegisterFont(spec);
  LOGFONTA out{};
  ASSERT_TRUE(gnRegisteredFont(handle, out));
  EXPECT_TRUE(handle.fetched);
  EXPECT_EQ(out.lfHeight, -37);
  gnFontHandle none;
  LOGFONTA untouched{};
  untouched.lfHeight = 99;
  EXPECT_FALSE(gnRegisteredFont(none, untouched));
  EXPECT_FALSE(none.fetched);
  EXPECT_EQ(untouched.lfHeight, 99);
}

TEST(FontCatalogue, InstalledFacesStylesAndUnknownFaces) {
  const struct {
    const char* description;
    bool available;
  } cases[] = {
      {"Arial", true},  // served by its metric-compatible substitute
      {"Arial Bold", true},
      {"Arial Italic", true},
      {"Arial Bold Italic", true},
      {"Liberation Sans", true},
      {"Kyr Unknown Face 42", false},
      {"Kyr Unknown Face 42 Bold", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(gnFontCatalogueHas(c.description), c.available) << c.description;
}

TEST(MakeFontSpec, KnownFacesKeepTheirValuesUnknownFacesGiveTheDefault) {
  gnFontHandle known = gnMakeFontSpec(-15, 0, 0, 0, 700, 1, 1, 0, 0, 3, 2, 3, 0x22, "Arial");
  LOGFONTA font{};
  ASSERT_TRUE(gnRegisteredFont(known, font));
  EXPECT_EQ(font.lfHeight, -15);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(font.lfUnderline, 1);
  EXPECT_EQ(font.lfPitchAndFamily, 0x22);
  EXPECT_STREQ(font.lfFaceName, "Arial");

  gnInitDefaultFont();
  gnFontSpec fallback;
  gnDefaultFontSpec(fallback);
  gnFontHandle unknown =
      gnMakeFontSpec(-40, 2, 0, 0, 700, 1, 0, 1, 0, 3, 2, 3, 0x22, "Kyr Unknown Face 42");
  ASSERT_TRUE(gnRegisteredFont(unknown, font));
  EXPECT_EQ(font.lfHeight, fallback.font.lfHeight) << "the given values are dropped";
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfStrikeOut, 0);
  EXPECT_STREQ(font.lfFaceName, "Arial");

  // A long face name fits the 32-byte field with its terminator.
  const std::string longFace(40, 'Z');
  gnFontHandle cut = gnMakeFontSpec(-15, 0, 0, 0, 400, 0, 0, 0, 0, 3, 2, 3, 0x22, longFace);
  ASSERT_TRUE(gnRegisteredFont(cut, font));
  EXPECT_LT(std::strlen(font.lfFaceName), static_cast<std::size_t>(LF_FACESIZE));
}

TEST(ShellFontHooks, TheStepsThisLayerOwns) {
  GuShellHooks hooks;
  bool colourMode = false;
  hooks.setupColorMode = [&] { colourMode = true; };
  gnFillShellFontHooks(hooks);
  ASSERT_TRUE(hooks.defaultDialogFont);
  ASSERT_TRUE(hooks.moduleInstance);
  ASSERT_TRUE(hooks.freeSavedFonts);
  hooks.setupColorMode();
  EXPECT_TRUE(colourMode) << "other steps stay";
  hooks.defaultDialogFont();
  EXPECT_TRUE(gnDefaultFontReady());
  gnFontSpec copy;
  gnDefaultFontSpec(copy);
  EXPECT_GT(gnDefaultFontCopyCount(), 0u);
  hooks.freeSavedFonts();
  EXPECT_EQ(gnDefaultFontCopyCount(), 0u);
}

}  // namespace
