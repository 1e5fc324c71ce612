#include "controls/ui/GreyBitmap.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/CDC.h"

namespace uvo::bitmaps {

namespace {

double HueToChannel(double m1, double m2, double hue) {
  if (hue < 0.0) hue += 1.0;
  if (hue > 1.0) hue -= 1.0;
  if (hue * 6.0 < 1.0) return m1 + (m2 - m1) * hue * 6.0;
  if (hue * 2.0 < 1.0) return m2;
  if (hue * 3.0 < 2.0) return m1 + (m2 - m1) * (2.0 / 3.0 - hue) * 6.0;
  return m1;
}

BYTE ToByte(double channel) {
  return static_cast<BYTE>(std::clamp(std::lround(channel * 255.0), 0L, 255L));
}

}  // namespace

COLORREF Lightened(COLORREF color, double amount) {
  const double r = GetRValue(color) / 255.0;
  const double g = GetGValue(color) / 255.0;
  const double b = GetBValue(color) / 255.0;
  const double high = std::max({r, g, b});
  const double low = std::min({r, g, b});
  double lightness = (high + low) / 2.0;
  double hue = 0.0;
  double saturation = 0.0;
  if (high != low) {
    const double delta = high - low;
    saturation = lightness <= 0.5 ? delta / (high + low) : delta / (2.0 - high - low);
    if (high == r) {
      hue = (g - b) / delta;
    } else if (high == g) {
      hue = 2.0 + (b - r) / delta;
    } else {
      hue = 4.0 + (r - g) / delta;
    }
    hue /= 6.0;
    if (hue < 0.0) hue += 1.0;
  }
  lightness = std::min(lightness + amount, 1.0);
  if (saturation == 0.0) {
    const BYTE v = ToByte(lightness);
    return RGB(v, v, v);
  }
  const double m2 = lightness <= 0.5 ? lightness * (1.0 + saturation)
                                     : lightness + saturation - lightness * saturation;
  const double m1 = 2.0 * lightness - m2;
  return RGB(ToByte(HueToChannel(m1, m2, hue + 1.0 / 3.0)), ToByte(HueToChannel(m1, m2, hue)),
             ToByte(HueToChannel(m1, m2, hue - 1.0 / 3.0)));
}

COLORREF GreyedPixel(COLORREF color) {
  const int grey = (3 * GetRValue(color) + 6 * GetGValue(color) + GetBValue(color)) / 10;
  const auto mapped = static_cast<BYTE>(40 + grey * 215 / 255);
  COLORREF result = RGB(mapped, mapped, mapped);
  for (int i = 0; i < 3; ++i) result = Lightened(result);
  return result;
}

namespace {

bool Copy(CDC& dc, CBitmap& source, CBitmap& out, bool grey, COLORREF mask) {
  BITMAP info{};
  if (source.GetSafeHandle() == nullptr || source.GetBitmap(&info) == 0 || info.bmWidth <= 0 ||
      info.bmHeight <= 0) {
    return false;
  }
  out.DeleteObject();
  out.CreateCompatibleBitmap(&dc, info.bmWidth, info.bmHeight);
  CDC from;
  CDC to;
  from.CreateCompatibleDC(&dc);
  to.CreateCompatibleDC(&dc);
  CBitmap* oldFrom = from.SelectObject(&source);
  CBitmap* oldTo = to.SelectObject(&out);
  to.BitBlt(0, 0, info.bmWidth, info.bmHeight, &from, 0, 0, SRCCOPY);
  if (grey) {
    for (int y = 0; y < info.bmHeight; ++y) {
      for (int x = 0; x < info.bmWidth; ++x) {
        const COLORREF pixel = to.GetPixel(x, y) & 0xFFFFFF;
        if (pixel != (mask & 0xFFFFFF)) to.SetPixelV(x, y, GreyedPixel(pixel));
      }
    }
  }
  from.SelectObject(oldFrom);
  to.SelectObject(oldTo);
  return true;
}

}  // namespace

bool MakeGreyedCopy(CDC& dc, CBitmap& source, COLORREF mask, CBitmap& out) {
  return Copy(dc, source, out, true, mask);
}

bool MakeCopy(CDC& dc, CBitmap& source, CBitmap& out) { return Copy(dc, source, out, false, 0); }

}  // namespace uvo::bitmaps
