// Fonts from LOGFONT, text metrics and DrawText's format flags.

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiQt.h"

#include <QFontInfo>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

LOGFONT Font(int height, const char* face, int weight = FW_NORMAL, bool italic = false) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

class TextCanvas {
 public:
  explicit TextCanvas(const LOGFONT& lf, int width = 200, int height = 60) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, width, height);
    oldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    font.CreateFontIndirect(&lf);
    oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
  }
  ~TextCanvas() {
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
  }
  // Bounding box of everything not white.
  CRect Ink() const {
    CRect box(10000, 10000, -1, -1);
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    for (int y = 0; y < bm.bmHeight; ++y) {
      for (int x = 0; x < bm.bmWidth; ++x) {
        if (dc.GetPixel(x, y) != RGB(255, 255, 255)) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
      }
    }
    return box;
  }
  CDC dc;
  CBitmap bitmap;
  CFont font;
  CBitmap* oldBitmap = nullptr;
  CFont* oldFont = nullptr;
};

TEST(Fonts, NegativeHeightIsTheCharacterHeightPositiveTheCellHeight) {
  for (const int height : {-11, -16, -24}) {
    SCOPED_TRACE(height);
    TextCanvas canvas(Font(height, "Arial"));
    TEXTMETRIC tm{};
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -height);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmInternalLeading, 0);
  }
  for (const int height : {12, 16, 30}) {
    SCOPED_TRACE(height);
    TextCanvas canvas(Font(height, "Arial"));
    TEXTMETRIC tm{};
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
    EXPECT_LE(tm.tmHeight, height);
    EXPECT_GE(tm.tmHeight, height - 1);
    EXPECT_LT(tm.tmHeight - tm.tmInternalLeading, height) << "smaller characters than cells";
  }
}

TEST(Fonts, LogFontChoosesWeightSlantAndFace) {
  struct Case {
    LOGFONT lf;
    bool bold;
    bool italic;
    bool fixed;
  };
  const Case cases[] = {
      {Font(-12, "Arial"), false, false, false},
      {Font(-12, "Arial", FW_BOLD), true, false, false},
      {Font(-12, "Times New Roman", FW_NORMAL, true), false, true, false},
      {Font(-12, "Courier New"), false, false, true},
      {Font(-12, "MS Sans Serif", FW_SEMIBOLD), true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lf.lfFaceName);
    const QFont font = kyr::gdi::FontFromLogFont(c.lf);
    const QFontInfo info(font);
    EXPECT_EQ(info.bold(), c.bold);
    EXPECT_EQ(info.italic(), c.italic);
    EXPECT_EQ(info.fixedPitch(), c.fixed);
    EXPECT_EQ(font.pixelSize(), 12);
  }
  // Arial is served by a face of the same metrics, not a fallback.
  EXPECT_EQ(QFontInfo(kyr::gdi::FontFromLogFont(Font(-12, "Arial"))).family(),
            QStringLiteral("Liberation Sans"));
  CFont font;
  LOGFONT in = Font(-13, "Arial", FW_BOLD);
  ASSERT_TRUE(font.CreateFontIndirect(&in));
  LOGFONT out{};
  ASSERT_EQ(font.GetLogFont(&out), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(out.lfHeight, -13);
  EXPECT_STREQ(out.lfFaceName, "Arial");
}

TEST(Fonts, PointFontsUseTheDeviceResolution) {
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, "Arial"));
  LOGFONT lf{};
  font.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -16) << "12 points at 96 pixels per inch";
}

TEST(Text, ExtentGrowsWithTheTextAndMatchesCalcRect) {
  TextCanvas canvas(Font(-14, "Arial"));
  const CSize one = canvas.dc.GetTextExtent("Wide");
  const CSize two = canvas.dc.GetTextExtent("WideWide");
  EXPECT_GT(one.cx, 10);
  EXPECT_EQ(two.cx, 2 * one.cx);
  TEXTMETRIC tm{};
  canvas.dc.GetTextMetrics(&tm);
  EXPECT_EQ(one.cy, tm.tmHeight);
  CRect calc(10, 5, 11, 6);
  const int height = canvas.dc.DrawText("Wide", &calc, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(height, tm.tmHeight);
  EXPECT_EQ(calc, CRect(10, 5, 10 + one.cx, 5 + tm.tmHeight));
  EXPECT_EQ(canvas.Ink().right, -1) << "DT_CALCRECT draws nothing";
}

TEST(Text, CalcRectWithWordBreaksKeepsTheWidthAndCountsLines) {
  TextCanvas canvas(Font(-14, "Arial"));
  TEXTMETRIC tm{};
  canvas.dc.GetTextMetrics(&tm);
  const int word = canvas.dc.GetTextExtent("alpha beta").cx;
  CRect r(0, 0, word + 4, 0);
  const int height =
      canvas.dc.DrawText("alpha beta alpha beta alpha beta", &r, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(height, 3 * tm.tmHeight);
  EXPECT_EQ(r.Height(), 3 * tm.tmHeight);
  EXPECT_EQ(r.Width(), word + 4);
  CRect lines(0, 0, 1000, 0);
  EXPECT_EQ(canvas.dc.DrawText("one\ntwo\r\nthree", &lines, DT_CALCRECT), 3 * tm.tmHeight);
  EXPECT_EQ(lines.Width(), canvas.dc.GetTextExtent("three").cx);
}

struct AlignCase {
  const char* name;
  UINT format;
  bool right;    // ink at the right edge (else left, unless centred)
  bool centred;  // ink centred across
  bool bottom;   // ink at the bottom (else top, unless vcentred)
  bool vcentred;
};

TEST(Text, AlignmentFlagsPlaceTheInk) {
  const AlignCase cases[] = {
      {"left top", DT_LEFT | DT_TOP | DT_SINGLELINE, false, false, false, false},
      {"right", DT_RIGHT | DT_SINGLELINE, true, false, false, false},
      {"centre", DT_CENTER | DT_VCENTER | DT_SINGLELINE, false, true, false, true},
      {"bottom", DT_BOTTOM | DT_SINGLELINE, false, false, true, false},
  };
  const CRect box(20, 4, 180, 56);
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextCanvas canvas(Font(-14, "Arial"));
    CRect r = box;
    canvas.dc.DrawText("Hig", &r, c.format);
    const CRect ink = canvas.Ink();
    ASSERT_GE(ink.right, 0);
    if (c.centred) {
      EXPECT_NEAR(ink.CenterPoint().x, box.CenterPoint().x, 2);
    } else if (c.right) {
      EXPECT_NEAR(ink.right, box.right, 2);
    } else {
      EXPECT_NEAR(ink.left, box.left, 2);
    }
    if (c.vcentred) {
      EXPECT_NEAR(ink.CenterPoint().y, box.CenterPoint().y, 3);
    } else if (c.bottom) {
      EXPECT_NEAR(ink.bottom, box.bottom, 5);
      EXPECT_GT(ink.top, box.top + 20);
    } else {
      EXPECT_LT(ink.top, box.top + 6);
    }
  }
}

TEST(Text, EndEllipsisCutsTheTextToTheWidth) {
  TextCanvas canvas(Font(-14, "Arial"));
  char text[64] = "A caption much too long for the box";
  const int width = canvas.dc.GetTextExtent("A caption").cx;
  CRect r(0, 0, width, 20);
  DrawTextEx(canvas.dc.m_hDC, text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING,
             nullptr);
  const std::string cut(text);
  ASSERT_GE(cut.size(), 3u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_EQ(
      std::string("A caption much too long for the box").rfind(cut.substr(0, cut.size() - 3), 0),
      0u);
  EXPECT_LE(canvas.dc.GetTextExtent(cut).cx, width);
  EXPECT_LE(canvas.Ink().right, width);
  // Text that fits stays as it is.
  char fits[16] = "Short";
  CRect wide(0, 0, 150, 20);
  DrawTextEx(canvas.dc.m_hDC, fits, -1, &wide, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING,
             nullptr);
  EXPECT_STREQ(fits, "Short");
}

TEST(Text, PathEllipsisKeepsTheFileName) {
  TextCanvas canvas(Font(-14, "Arial"));
  char path[96] = "C:\\projects\\coastal\\models\\run.cfg";
  const int width = canvas.dc.GetTextExtent("C:\\pro...\\run.cfg").cx;
  CRect r(0, 0, width, 20);
  DrawTextEx(canvas.dc.m_hDC, path, -1, &r, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING,
             nullptr);
  const std::string cut(path);
  EXPECT_NE(cut.find("..."), std::string::npos);
  EXPECT_EQ(cut.substr(cut.size() - 8), "\\run.cfg");
}

TEST(Text, PrefixesUnderlineUnlessSwitchedOff) {
  TextCanvas prefixed(Font(-16, "Arial"));
  CRect calc(0, 0, 0, 0);
  prefixed.dc.DrawText("&File", &calc, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(calc.Width(), prefixed.dc.GetTextExtent("File").cx);
  CRect calcNoPrefix(0, 0, 0, 0);
  prefixed.dc.DrawText("&File", &calcNoPrefix, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(calcNoPrefix.Width(), prefixed.dc.GetTextExtent("&File").cx);
  CRect amp(0, 0, 0, 0);
  prefixed.dc.DrawText("A&&B", &amp, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(amp.Width(), prefixed.dc.GetTextExtent("A&B").cx);

  // The underline: a row below the baseline under the first letter only.
  TEXTMETRIC tm{};
  prefixed.dc.GetTextMetrics(&tm);
  CRect r(0, 0, 200, 40);
  prefixed.dc.DrawText("&File", &r, DT_SINGLELINE);
  const CRect withLine = prefixed.Ink();
  TextCanvas plain(Font(-16, "Arial"));
  CRect r2(0, 0, 200, 40);
  plain.dc.DrawText("&File", &r2, DT_SINGLELINE | DT_HIDEPREFIX);
  EXPECT_GT(withLine.bottom, plain.Ink().bottom) << "underline below the letters";
  const int fWidth = prefixed.dc.GetTextExtent("F").cx;
  const int underlineRow = withLine.bottom - 1;
  EXPECT_NE(prefixed.dc.GetPixel(fWidth / 2, underlineRow), RGB(255, 255, 255));
  EXPECT_EQ(prefixed.dc.GetPixel(fWidth + 8, underlineRow), RGB(255, 255, 255));
}

TEST(Text, OpaqueBackgroundFillsTheTextCell) {
  TextCanvas canvas(Font(-14, "Arial"));
  canvas.dc.SetBkMode(OPAQUE);
  canvas.dc.SetBkColor(RGB(0, 255, 0));
  canvas.dc.TextOut(10, 10, std::string("ab"));
  const CSize size = canvas.dc.GetTextExtent("ab");
  EXPECT_EQ(canvas.dc.GetPixel(10, 10), RGB(0, 255, 0));
  EXPECT_EQ(canvas.dc.GetPixel(10 + size.cx - 1, 10 + size.cy - 1), RGB(0, 255, 0));
  EXPECT_EQ(canvas.dc.GetPixel(10 + size.cx, 10), RGB(255, 255, 255));
  EXPECT_EQ(canvas.dc.GetPixel(9, 10), RGB(255, 255, 255));
}

TEST(Text, AlignmentToTheBaselineAndRight) {
  TextCanvas canvas(Font(-14, "Arial"));
  TEXTMETRIC tm{};
  canvas.dc.GetTextMetrics(&tm);
  canvas.dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
  canvas.dc.TextOut(100, 40, std::string("Hx"));
  const CRect ink = canvas.Ink();
  EXPECT_NEAR(ink.right, 100, 2);
  EXPECT_NEAR(ink.bottom, 40, 1) << "letters without descenders end at the baseline";
}

}  // namespace
