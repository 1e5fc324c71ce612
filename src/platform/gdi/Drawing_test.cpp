// Memory DC drawing: a reference picture, mix modes, block transfers with
// raster operations, DIB sections and their row padding.

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiQt.h"

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A memory DC over a colour bitmap, white unless told.
class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, width, height);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, fill);
  }
  ~MemoryCanvas() { dc.SelectObject(old); }
  QImage Image() const { return kyr::gdi::DcImage(dc.m_hDC); }
  // Random colours everywhere, so that a wrong pixel anywhere shows.
  void Noise(unsigned seed) {
    std::mt19937 random(seed);
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    for (int y = 0; y < bm.bmHeight; ++y) {
      for (int x = 0; x < bm.bmWidth; ++x) dc.SetPixelV(x, y, random() & 0xFFFFFF);
    }
  }

  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

// The picture of the reference image: styled lines, a hatched polygon,
// centred text and text cut with an ellipsis.
void DrawReferencePicture(CDC& dc) {
  struct Line {
    int style;
    int y;
  };
  const Line lines[] = {
      {PS_SOLID, 4}, {PS_DASH, 8}, {PS_DOT, 12}, {PS_DASHDOT, 16}, {PS_DASHDOTDOT, 20}};
  for (const Line& l : lines) {
    CPen pen(l.style, 1, RGB(0, 0, 160));
    CPen* old = dc.SelectObject(&pen);
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(4, l.y);
    dc.LineTo(116, l.y);
    dc.SelectObject(old);
  }
  CBrush hatch(HS_CROSS, RGB(200, 0, 0));
  CPen outline(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush* oldBrush = dc.SelectObject(&hatch);
  CPen* oldPen = dc.SelectObject(&outline);
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(RGB(255, 255, 200));
  const POINT triangle[] = {{8, 70}, {40, 28}, {72, 70}};
  dc.Polygon(triangle, 3);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);

  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  std::strcpy(lf.lfFaceName, "Arial");
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* oldFont = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 96, 0));
  CRect box(76, 28, 116, 48);
  dc.DrawText("Mid", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  CRect cut(76, 56, 116, 72);
  dc.DrawText("A long caption", &cut, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
  dc.SelectObject(oldFont);
}

std::string ReferencePath() { return std::string(KYR_TEST_DATA_DIR) + "/gdi/reference.png"; }

TEST(MemoryDc, PictureMatchesTheReferenceImage) {
  MemoryCanvas canvas(120, 80);
  DrawReferencePicture(canvas.dc);
  const QImage image = canvas.Image();
  if (const char* out = std::getenv("KYR_WRITE_GDI_REFERENCE")) {
    ASSERT_TRUE(image.save(QString::fromLocal8Bit(out)));
    GTEST_SKIP() << "reference written to " << out;
  }
  QImage reference(QString::fromStdString(ReferencePath()));
  ASSERT_FALSE(reference.isNull()) << ReferencePath();
  reference = reference.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(reference.size(), image.size());
  // Shapes must match exactly; text may differ by a few anti-aliased pixels
  // between font renderer versions.
  int differing = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb a = image.pixel(x, y);
      const QRgb b = reference.pixel(x, y);
      const int d = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                    std::abs(qBlue(a) - qBlue(b));
      if (d > 60) ++differing;
      if (x < 76 && d != 0) {
        ADD_FAILURE() << "shape pixel differs at " << x << "," << y;
        return;
      }
    }
  }
  EXPECT_LE(differing, 40) << "pixels differing from the reference";
}

TEST(MemoryDc, PictureHasTheDashesHatchAndTextWhereExpected) {
  MemoryCanvas canvas(120, 80);
  DrawReferencePicture(canvas.dc);
  CDC& dc = canvas.dc;
  const COLORREF ink = RGB(0, 0, 160);
  const COLORREF white = RGB(255, 255, 255);
  // Solid line: every pixel from the start, the last one left out.
  for (int x = 4; x < 116; ++x) ASSERT_EQ(dc.GetPixel(x, 4), ink) << x;
  EXPECT_EQ(dc.GetPixel(116, 4), white);
  // Dashes of 18 on, 6 off; dots of 3 on, 3 off.
  EXPECT_EQ(dc.GetPixel(4, 8), ink);
  EXPECT_EQ(dc.GetPixel(4 + 17, 8), ink);
  EXPECT_EQ(dc.GetPixel(4 + 18, 8), white);
  EXPECT_EQ(dc.GetPixel(4 + 23, 8), white);
  EXPECT_EQ(dc.GetPixel(4 + 24, 8), ink);
  EXPECT_EQ(dc.GetPixel(4 + 2, 12), ink);
  EXPECT_EQ(dc.GetPixel(4 + 3, 12), white);
  EXPECT_EQ(dc.GetPixel(4 + 6, 12), ink);
  // Hatch: red lines every 8 pixels on the opaque background colour inside
  // the triangle.
  int redRows = 0;
  int redColumn = -1;
  for (int y = 50; y < 66; ++y) {
    bool all = true;
    for (int x = 36; x < 44; ++x) all = all && dc.GetPixel(x, y) == RGB(200, 0, 0);
    if (all) ++redRows;
  }
  EXPECT_EQ(redRows, 2);
  for (int x = 36; x < 44; ++x) {
    if (dc.GetPixel(x, 53) == RGB(200, 0, 0) && dc.GetPixel(x, 54) == RGB(200, 0, 0)) redColumn = x;
  }
  ASSERT_GE(redColumn, 0);
  EXPECT_EQ(dc.GetPixel(redColumn + 8, 54), RGB(200, 0, 0));
  EXPECT_EQ(dc.GetPixel(redColumn + 4, 54), RGB(255, 255, 200));
  // Centred text: its ink's middle is near the box's middle.
  int minX = 1000;
  int maxX = -1;
  int minY = 1000;
  int maxY = -1;
  for (int y = 28; y < 48; ++y) {
    for (int x = 76; x < 116; ++x) {
      if (dc.GetPixel(x, y) != white) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
  }
  ASSERT_GE(maxX, 0) << "no text drawn";
  EXPECT_NEAR((minX + maxX) / 2.0, 96, 2.0);
  EXPECT_NEAR((minY + maxY) / 2.0, 38, 3.0);
  // The cut text stays inside its box.
  for (int y = 56; y < 72; ++y) EXPECT_EQ(dc.GetPixel(116, y), white);
}

// ---------------------------------------------------------------------------
// Mix modes
// ---------------------------------------------------------------------------
// The result of a mix mode from its definition: bit (P·2 + D) of mode - 1.
COLORREF MixOracle(int mode, COLORREF pen, COLORREF dest) {
  const unsigned code = static_cast<unsigned>(mode - 1);
  unsigned result = 0;
  for (unsigned i = 0; i < 4; ++i) {
    if (!((code >> i) & 1)) continue;
    const unsigned p = (i & 2) ? pen : ~pen;
    const unsigned d = (i & 1) ? dest : ~dest;
    result |= p & d;
  }
  return result & 0xFFFFFF;
}

TEST(MixModes, EveryModeCombinesPenAndDestinationAsDefined) {
  const COLORREF dest = RGB(0xC0, 0xA0, 0x50);
  const COLORREF penColor = RGB(0x30, 0x60, 0x90);
  // A few written out, against the oracle itself.
  EXPECT_EQ(MixOracle(R2_XORPEN, penColor, dest), RGB(0xF0, 0xC0, 0xC0));
  EXPECT_EQ(MixOracle(R2_NOT, penColor, dest), RGB(0x3F, 0x5F, 0xAF));
  EXPECT_EQ(MixOracle(R2_COPYPEN, penColor, dest), penColor);
  for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
    SCOPED_TRACE(mode);
    MemoryCanvas canvas(8, 3, dest);
    CPen pen(PS_SOLID, 1, penColor);
    canvas.dc.SelectObject(&pen);
    canvas.dc.SetROP2(mode);
    canvas.dc.MoveTo(0, 1);
    canvas.dc.LineTo(8, 1);
    EXPECT_EQ(canvas.dc.GetPixel(3, 1), MixOracle(mode, penColor, dest));
    EXPECT_EQ(canvas.dc.GetPixel(3, 0), dest) << "outside the line";
  }
}

struct RubberBandCase {
  const char* name;
  int mode;
  std::function<void(CDC&)> draw;
};

TEST(MixModes, RubberBandDrawnTwiceRestoresEveryPixel) {
  const POINT zigzag[] = {{3, 3}, {40, 30}, {10, 50}, {55, 8}, {3, 3}};
  const std::vector<RubberBandCase> cases = {
      {"xor rectangle", R2_XORPEN, [](CDC& dc) { dc.Rectangle(5, 6, 50, 40); }},
      {"not rectangle", R2_NOT, [](CDC& dc) { dc.Rectangle(5, 6, 50, 40); }},
      {"notxor rectangle", R2_NOTXORPEN, [](CDC& dc) { dc.Rectangle(1, 1, 3, 60); }},
      {"xor lines", R2_XORPEN, [&zigzag](CDC& dc) { dc.Polyline(zigzag, 5); }},
      {"xor ellipse", R2_XORPEN, [](CDC& dc) { dc.Ellipse(10, 10, 50, 44); }},
      {"focus rectangle", R2_COPYPEN,
       [](CDC& dc) {
         CRect r(4, 4, 41, 33);
         dc.DrawFocusRect(&r);
       }},
  };
  for (const RubberBandCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryCanvas canvas(64, 64);
    canvas.Noise(7);
    const QImage before = canvas.Image();
    CPen pen(PS_SOLID, 1, RGB(0x12, 0x34, 0x56));
    canvas.dc.SelectObject(&pen);
    canvas.dc.SelectStockObject(NULL_BRUSH);
    canvas.dc.SetROP2(c.mode);
    c.draw(canvas.dc);
    const QImage once = canvas.Image();
    c.draw(canvas.dc);
    const QImage twice = canvas.Image();
    EXPECT_NE(once, before) << "the band was not visible";
    EXPECT_EQ(twice, before);
  }
}

TEST(MixModes, XorRectangleFrameInvertsEachFramePixelOnce) {
  MemoryCanvas canvas(20, 20, RGB(0, 0, 0));
  canvas.dc.SelectStockObject(WHITE_PEN);
  canvas.dc.SelectStockObject(NULL_BRUSH);
  canvas.dc.SetROP2(R2_XORPEN);
  canvas.dc.Rectangle(2, 3, 12, 9);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool frame =
          (x >= 2 && x <= 11 && (y == 3 || y == 8)) || (y >= 3 && y <= 8 && (x == 2 || x == 11));
      ASSERT_EQ(canvas.dc.GetPixel(x, y), frame ? RGB(255, 255, 255) : RGB(0, 0, 0))
          << x << "," << y;
    }
  }
}

TEST(Lines, EachLineHasOnePixelPerStepFromItsStartToBeforeItsEnd) {
  const POINT ends[][2] = {{{3, 3}, {60, 3}},    {{60, 5}, {3, 5}},    {{3, 8}, {3, 60}},
                           {{5, 60}, {5, 8}},    {{8, 8}, {60, 60}},   {{60, 10}, {10, 60}},
                           {{12, 9}, {61, 30}},  {{61, 33}, {12, 40}}, {{20, 12}, {35, 61}},
                           {{40, 61}, {50, 12}}, {{30, 30}, {31, 33}}};
  for (const auto& e : ends) {
    SCOPED_TRACE(std::to_string(e[0].x) + "," + std::to_string(e[0].y) + " to " +
                 std::to_string(e[1].x) + "," + std::to_string(e[1].y));
    MemoryCanvas canvas(64, 64);
    canvas.dc.MoveTo(e[0]);
    canvas.dc.LineTo(e[1]);
    const double dx = e[1].x - e[0].x;
    const double dy = e[1].y - e[0].y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int steps = static_cast<int>(std::max(std::abs(dx), std::abs(dy)));
    int drawn = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (canvas.dc.GetPixel(x, y) != RGB(0, 0, 0)) continue;
        ++drawn;
        // Within half a pixel of the ideal line across its major axis.
        const double off = xMajor ? (y - (e[0].y + dy * (x - e[0].x) / dx))
                                  : (x - (e[0].x + dx * (y - e[0].y) / dy));
        EXPECT_LE(std::abs(off), 0.5 + 1e-9) << x << "," << y;
      }
    }
    EXPECT_EQ(drawn, steps);
    EXPECT_EQ(canvas.dc.GetPixel(e[0]), RGB(0, 0, 0)) << "the start is drawn";
    EXPECT_EQ(canvas.dc.GetPixel(e[1]), RGB(255, 255, 255)) << "the end is left out";
  }
}

TEST(Lines, ClippedAndOffsetLinesKeepTheirPixels) {
  // A line through a clip rectangle and a viewport origin draws exactly the
  // pixels of the unclipped line that fall inside.
  MemoryCanvas whole(64, 64);
  whole.dc.MoveTo(2, 50);
  whole.dc.LineTo(61, 7);
  MemoryCanvas clipped(64, 64);
  clipped.dc.SetViewportOrg(10, 5);
  clipped.dc.IntersectClipRect(10, 10, 40, 40);  // device 20..50 x 15..45
  clipped.dc.MoveTo(-8, 45);
  clipped.dc.LineTo(51, 2);
  const QImage expected = whole.Image();
  const QImage actual = clipped.Image();
  int inside = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool inClip = x >= 20 && x < 50 && y >= 15 && y < 45;
      const QRgb want = inClip ? expected.pixel(x, y) : qRgb(255, 255, 255);
      ASSERT_EQ(actual.pixel(x, y), want) << x << "," << y;
      inside += inClip && want == qRgb(0, 0, 0);
    }
  }
  EXPECT_GT(inside, 20);
}

TEST(Lines, ScaledMappingsMoveOnlyTheEndPoints) {
  // Cosmetic lines stay one pixel wide; their ends are mapped.
  MemoryCanvas canvas(64, 64);
  canvas.dc.SetMapMode(MM_ANISOTROPIC);
  canvas.dc.SetWindowExt(10, 10);
  canvas.dc.SetViewportExt(40, -40);
  canvas.dc.SetViewportOrg(2, 60);
  canvas.dc.MoveTo(0, 0);
  canvas.dc.LineTo(10, 0);  // device (2, 60) to (42, 60)
  canvas.dc.MoveTo(0, 10);
  canvas.dc.LineTo(0, 1);  // device (2, 20) to (2, 56)
  EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(0, 0, 0)) << "logical (0,0) is device (2,60)";
  const QImage image = canvas.Image();
  EXPECT_EQ(image.pixel(2, 60), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(41, 60), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(42, 60), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(20, 59), qRgb(255, 255, 255)) << "one pixel wide";
  EXPECT_EQ(image.pixel(2, 20), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(2, 55), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(2, 56), qRgb(255, 255, 255));
}

TEST(Lines, OpaqueStyledLinesFillTheGapsWithTheBackground) {
  MemoryCanvas canvas(30, 3);
  CPen pen(PS_DOT, 1, RGB(0, 0, 0));
  canvas.dc.SelectObject(&pen);
  canvas.dc.SetBkMode(OPAQUE);
  canvas.dc.SetBkColor(RGB(255, 0, 0));
  canvas.dc.MoveTo(0, 1);
  canvas.dc.LineTo(30, 1);
  EXPECT_EQ(canvas.dc.GetPixel(0, 1), RGB(0, 0, 0));
  EXPECT_EQ(canvas.dc.GetPixel(3, 1), RGB(255, 0, 0));
  EXPECT_EQ(canvas.dc.GetPixel(6, 1), RGB(0, 0, 0));
  EXPECT_EQ(canvas.dc.GetPixel(6, 0), RGB(255, 255, 255));
}

// ---------------------------------------------------------------------------
// Block transfers
// ---------------------------------------------------------------------------
struct RopCase {
  const char* name;
  DWORD rop;
  std::function<unsigned(unsigned s, unsigned d, unsigned p)> expect;
};

TEST(BlockTransfer, RasterOperationsCombineSourceDestinationAndPattern) {
  const COLORREF src = RGB(0x0F, 0x33, 0xAA);
  const COLORREF dst = RGB(0xF0, 0x35, 0x5C);
  const COLORREF pat = RGB(0x66, 0x99, 0x01);
  const std::vector<RopCase> cases = {
      {"SRCCOPY", SRCCOPY, [](unsigned s, unsigned, unsigned) { return s; }},
      {"SRCPAINT", SRCPAINT, [](unsigned s, unsigned d, unsigned) { return s | d; }},
      {"SRCAND", SRCAND, [](unsigned s, unsigned d, unsigned) { return s & d; }},
      {"SRCINVERT", SRCINVERT, [](unsigned s, unsigned d, unsigned) { return s ^ d; }},
      {"SRCERASE", SRCERASE, [](unsigned s, unsigned d, unsigned) { return s & ~d; }},
      {"NOTSRCCOPY", NOTSRCCOPY, [](unsigned s, unsigned, unsigned) { return ~s; }},
      {"NOTSRCERASE", NOTSRCERASE, [](unsigned s, unsigned d, unsigned) { return ~(s | d); }},
      {"MERGECOPY", MERGECOPY, [](unsigned s, unsigned, unsigned p) { return s & p; }},
      {"MERGEPAINT", MERGEPAINT, [](unsigned s, unsigned d, unsigned) { return ~s | d; }},
      {"PATCOPY", PATCOPY, [](unsigned, unsigned, unsigned p) { return p; }},
      {"PATINVERT", PATINVERT, [](unsigned, unsigned d, unsigned p) { return p ^ d; }},
      {"PATPAINT", PATPAINT, [](unsigned s, unsigned d, unsigned p) { return p | ~s | d; }},
      {"DSTINVERT", DSTINVERT, [](unsigned, unsigned d, unsigned) { return ~d; }},
      {"BLACKNESS", BLACKNESS, [](unsigned, unsigned, unsigned) { return 0u; }},
      {"WHITENESS", WHITENESS, [](unsigned, unsigned, unsigned) { return 0xFFFFFFu; }},
  };
  for (const RopCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryCanvas source(6, 6, src);
    MemoryCanvas dest(10, 10, dst);
    CBrush brush(pat);
    dest.dc.SelectObject(&brush);
    ASSERT_TRUE(dest.dc.BitBlt(2, 2, 4, 4, &source.dc, 1, 1, c.rop));
    EXPECT_EQ(dest.dc.GetPixel(3, 3), c.expect(src, dst, pat) & 0xFFFFFF);
    EXPECT_EQ(dest.dc.GetPixel(1, 3), dst) << "left of the block";
    EXPECT_EQ(dest.dc.GetPixel(6, 3), dst) << "right of the block";
  }
}

TEST(BlockTransfer, StretchScalesAndMirrors) {
  MemoryCanvas source(2, 1);
  source.dc.SetPixelV(0, 0, RGB(255, 0, 0));
  source.dc.SetPixelV(1, 0, RGB(0, 0, 255));
  MemoryCanvas dest(8, 4);
  ASSERT_TRUE(dest.dc.StretchBlt(0, 0, 8, 4, &source.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(dest.dc.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dest.dc.GetPixel(3, 3), RGB(255, 0, 0));
  EXPECT_EQ(dest.dc.GetPixel(4, 0), RGB(0, 0, 255));
  // A negative width mirrors.
  ASSERT_TRUE(dest.dc.StretchBlt(7, 0, -8, 4, &source.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(dest.dc.GetPixel(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(dest.dc.GetPixel(7, 0), RGB(255, 0, 0));
}

TEST(BlockTransfer, MonochromeSourceTakesTheTextAndBackgroundColours) {
  const unsigned char rows[] = {0x80, 0x00};  // 1 pixel set, 16-bit rows
  CBitmap mono;
  ASSERT_TRUE(mono.CreateBitmap(2, 1, 1, 1, rows));
  CDC monoDc;
  monoDc.CreateCompatibleDC(nullptr);
  CBitmap* old = monoDc.SelectObject(&mono);
  MemoryCanvas dest(2, 1);
  dest.dc.SetTextColor(RGB(10, 20, 30));
  dest.dc.SetBkColor(RGB(200, 210, 220));
  ASSERT_TRUE(dest.dc.BitBlt(0, 0, 2, 1, &monoDc, 0, 0, SRCCOPY));
  EXPECT_EQ(dest.dc.GetPixel(0, 0), RGB(200, 210, 220)) << "1 bits: background";
  EXPECT_EQ(dest.dc.GetPixel(1, 0), RGB(10, 20, 30)) << "0 bits: text";
  monoDc.SelectObject(old);
}

TEST(BlockTransfer, ClippingLimitsTheBlock) {
  MemoryCanvas source(10, 10, RGB(0, 0, 0));
  MemoryCanvas dest(10, 10);
  dest.dc.IntersectClipRect(0, 0, 5, 10);
  dest.dc.BitBlt(0, 0, 10, 10, &source.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(dest.dc.GetPixel(4, 4), RGB(0, 0, 0));
  dest.dc.SelectClipRgn(nullptr);
  EXPECT_EQ(dest.dc.GetPixel(5, 4), RGB(255, 255, 255));
}

// ---------------------------------------------------------------------------
// DIB sections
// ---------------------------------------------------------------------------
struct DibCase {
  int width;
  int bitCount;
  int stride;  // bytes per row, padded to 4
};

TEST(DibSection, RowsArePaddedToFourBytes) {
  const DibCase cases[] = {{1, 1, 4},  {33, 1, 8},  {3, 4, 4},  {9, 4, 8},   {3, 8, 4},
                           {5, 8, 8},  {1, 24, 4},  {2, 24, 8}, {3, 24, 12}, {5, 24, 16},
                           {1, 32, 4}, {3, 32, 12}, {7, 16, 16}};
  for (const DibCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " px at " + std::to_string(c.bitCount) + " bits");
    std::vector<unsigned char> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = c.width;
    bi->bmiHeader.biHeight = 3;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = static_cast<WORD>(c.bitCount);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(GetObject(dib, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmWidthBytes, c.stride);
    EXPECT_EQ(ds.dsBmih.biSizeImage, static_cast<DWORD>(c.stride * 3));
    DeleteObject(dib);
  }
}

TEST(DibSection, DrawingShowsInTheMemoryBottomUpAndTopDown) {
  for (const bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 3;  // 9 bytes of pixels, 3 of padding
    bi.bmiHeader.biHeight = topDown ? -4 : 4;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    auto* bytes = static_cast<unsigned char*>(bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    SetPixel(dc, 2, 0, RGB(0x11, 0x22, 0x33));  // top row, last pixel
    const int row = topDown ? 0 : 3;
    const unsigned char* pixel = bytes + row * 12 + 2 * 3;
    EXPECT_EQ(pixel[0], 0x33);  // blue first
    EXPECT_EQ(pixel[1], 0x22);
    EXPECT_EQ(pixel[2], 0x11);
    // Memory written by the caller shows in the DC.
    const int otherRow = topDown ? 3 : 0;  // the bottom row
    bytes[otherRow * 12 + 0] = 0xFF;       // blue of pixel (0, 3)
    EXPECT_EQ(GetPixel(dc, 0, 3), RGB(0, 0, 0xFF));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
  }
}

TEST(DibSection, GetDIBitsReportsTheHeaderAndPaddedRows) {
  MemoryCanvas canvas(3, 2, RGB(1, 2, 3));
  canvas.dc.SetPixelV(0, 0, RGB(0xA0, 0xB0, 0xC0));
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  ASSERT_NE(GetDIBits(canvas.dc.m_hDC, canvas.bitmap, 0, 2, nullptr, &bi, DIB_RGB_COLORS), 0);
  EXPECT_EQ(bi.bmiHeader.biWidth, 3);
  EXPECT_EQ(bi.bmiHeader.biHeight, 2);
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<unsigned char> rows(24, 0xEE);
  ASSERT_EQ(GetDIBits(canvas.dc.m_hDC, canvas.bitmap, 0, 2, rows.data(), &bi, DIB_RGB_COLORS), 2);
  EXPECT_EQ(bi.bmiHeader.biSizeImage, 24u);
  // Bottom-up: the top row comes second.
  EXPECT_EQ(rows[12], 0xC0);
  EXPECT_EQ(rows[13], 0xB0);
  EXPECT_EQ(rows[14], 0xA0);
  EXPECT_EQ(rows[0], 3);
  EXPECT_EQ(rows[9], 0) << "padding";
  EXPECT_EQ(rows[11], 0) << "padding";
}

// ---------------------------------------------------------------------------
// Objects and state
// ---------------------------------------------------------------------------
TEST(GdiObjects, StockAndSelectedObjectsAreNotDeleted) {
  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN)));
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_FALSE(DeleteObject(bitmap)) << "selected into a DC";
  // A bitmap is in one DC at a time.
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, bitmap), nullptr);
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap)) << "already gone";
  DeleteDC(other);
  DeleteDC(dc);
}

TEST(GdiObjects, DcPenAndBrushTakeTheDcColours) {
  MemoryCanvas canvas(10, 10);
  canvas.dc.SelectObject(GetStockObject(DC_PEN));
  canvas.dc.SelectObject(GetStockObject(DC_BRUSH));
  SetDCPenColor(canvas.dc.m_hDC, RGB(255, 0, 0));
  SetDCBrushColor(canvas.dc.m_hDC, RGB(0, 0, 255));
  canvas.dc.Rectangle(0, 0, 10, 10);
  EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(canvas.dc.GetPixel(5, 5), RGB(0, 0, 255));
  canvas.dc.MoveTo(0, 5);
  SetDCPenColor(canvas.dc.m_hDC, RGB(0, 255, 0));
  canvas.dc.LineTo(10, 5);
  EXPECT_EQ(canvas.dc.GetPixel(5, 5), RGB(0, 255, 0));
}

TEST(GdiObjects, SaveAndRestoreBringBackAttributesAndObjects) {
  MemoryCanvas canvas(4, 4);
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  const int saved = canvas.dc.SaveDC();
  canvas.dc.SelectObject(&red);
  canvas.dc.SetTextColor(RGB(1, 2, 3));
  canvas.dc.SetROP2(R2_XORPEN);
  canvas.dc.SetViewportOrg(5, 5);
  ASSERT_TRUE(canvas.dc.RestoreDC(saved));
  EXPECT_EQ(canvas.dc.GetTextColor(), RGB(0, 0, 0));
  EXPECT_EQ(canvas.dc.GetROP2(), R2_COPYPEN);
  EXPECT_EQ(canvas.dc.GetViewportOrg(), CPoint(0, 0));
  EXPECT_EQ(canvas.dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));
}

TEST(GdiObjects, OriginsAndMappingModesMoveTheDrawing) {
  MemoryCanvas canvas(20, 20);
  canvas.dc.SetViewportOrg(10, 10);
  canvas.dc.SetPixelV(1, 2, RGB(0, 255, 0));
  EXPECT_EQ(canvas.dc.GetPixel(1, 2), RGB(0, 255, 0));
  canvas.dc.SetViewportOrg(0, 0);
  EXPECT_EQ(canvas.dc.GetPixel(11, 12), RGB(0, 255, 0));
  canvas.dc.SetMapMode(MM_ANISOTROPIC);
  canvas.dc.SetWindowExt(10, 10);
  canvas.dc.SetViewportExt(20, -20);
  canvas.dc.SetViewportOrg(0, 19);
  CPoint p(5, 5);
  canvas.dc.LPtoDP(&p);
  EXPECT_EQ(p, CPoint(10, 9));
}

TEST(GdiObjects, RegionsCombineAndClip) {
  CRgn a;
  CRgn b;
  CRgn c;
  a.CreateRectRgn(0, 0, 10, 10);
  b.CreateRectRgn(5, 5, 15, 15);
  c.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(c.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
  CRect box;
  c.GetRgnBox(&box);
  EXPECT_EQ(box, CRect(5, 5, 10, 10));
  EXPECT_EQ(c.CombineRgn(&a, &b, RGN_XOR), COMPLEXREGION);
  EXPECT_FALSE(c.PtInRegion(7, 7));
  EXPECT_TRUE(c.PtInRegion(2, 2));
  EXPECT_FALSE(c.PtInRegion(10, 2)) << "right edge excluded";
  MemoryCanvas canvas(20, 20);
  canvas.dc.SelectClipRgn(&c);
  CRect all(0, 0, 20, 20);
  CBrush black(RGB(0, 0, 0));
  canvas.dc.FillRect(&all, &black);
  EXPECT_EQ(canvas.dc.GetPixel(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(canvas.dc.GetPixel(7, 7), CLR_INVALID) << "outside the clip";
  canvas.dc.SelectClipRgn(nullptr);
  EXPECT_EQ(canvas.dc.GetPixel(7, 7), RGB(255, 255, 255));
}

TEST(GdiObjects, EdgesUseTheSystemColours) {
  MemoryCanvas canvas(10, 10);
  CRect r(0, 0, 10, 10);
  canvas.dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  EXPECT_EQ(r, CRect(2, 2, 8, 8));
  EXPECT_EQ(canvas.dc.GetPixel(0, 0), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(canvas.dc.GetPixel(9, 9), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(canvas.dc.GetPixel(1, 1), GetSysColor(COLOR_3DDKSHADOW));
  canvas.dc.Draw3dRect(0, 0, 10, 10, RGB(1, 1, 1), RGB(2, 2, 2));
  EXPECT_EQ(canvas.dc.GetPixel(0, 9 - 1), RGB(1, 1, 1));
  EXPECT_EQ(canvas.dc.GetPixel(9, 0), RGB(2, 2, 2));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_NE(GetSysColorBrush(COLOR_BTNFACE), nullptr);
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
}

}  // namespace
