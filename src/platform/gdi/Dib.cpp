// Conversions between DIB rows and toolkit images.

#include "platform/gdi/detail/Dib.h"

#include <cstring>
#include <limits>

namespace kyr::gdi::detail {

std::vector<RGBQUAD> DefaultPalette(int bitCount) {
  std::vector<RGBQUAD> p;
  if (bitCount == 1) {
    p = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  } else if (bitCount == 4) {
    static const BYTE kVga[16][3] = {
        {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
        {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
        {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    for (const auto& c : kVga) p.push_back({c[2], c[1], c[0], 0});
  } else if (bitCount == 8) {
    for (int i = 0; i < 256; ++i) {
      const BYTE v = static_cast<BYTE>(i);
      p.push_back({v, v, v, 0});
    }
  }
  return p;
}

namespace {

int Nearest(const std::vector<RGBQUAD>& palette, QRgb c) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (size_t i = 0; i < palette.size(); ++i) {
    const int dr = palette[i].rgbRed - qRed(c);
    const int dg = palette[i].rgbGreen - qGreen(c);
    const int db = palette[i].rgbBlue - qBlue(c);
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
      if (d == 0) break;
    }
  }
  return best;
}

}  // namespace

void DibToImage(const unsigned char* bits, int width, int height, int bitCount, bool topDown,
                int stride, const std::vector<RGBQUAD>& palette, QImage* image) {
  if (image->width() != width || image->height() != height ||
      image->format() != QImage::Format_RGB32) {
    *image = QImage(width, height, QImage::Format_RGB32);
  }
  const std::vector<RGBQUAD> pal = palette.empty() ? DefaultPalette(bitCount) : palette;
  auto entry = [&pal](int i) {
    if (i < 0 || i >= static_cast<int>(pal.size())) return qRgb(0, 0, 0);
    return qRgb(pal[static_cast<size_t>(i)].rgbRed, pal[static_cast<size_t>(i)].rgbGreen,
                pal[static_cast<size_t>(i)].rgbBlue);
  };
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = bits + static_cast<size_t>(topDown ? y : height - 1 - y) * stride;
    auto* out = reinterpret_cast<QRgb*>(image->scanLine(y));
    for (int x = 0; x < width; ++x) {
      switch (bitCount) {
        case 32:
          out[x] = qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
          break;
        case 24:
          out[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
          break;
        case 16: {
          const unsigned v = row[x * 2] | (row[x * 2 + 1] << 8);
          out[x] =
              qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
          break;
        }
        case 8:
          out[x] = entry(row[x]);
          break;
        case 4:
          out[x] = entry((x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4);
          break;
        case 1:
          out[x] = entry((row[x / 8] >> (7 - (x & 7))) & 1);
          break;
        default:
          out[x] = qRgb(0, 0, 0);
      }
    }
  }
}

void ImageToDib(const QImage& source, int bitCount, bool topDown, int stride,
                const std::vector<RGBQUAD>& palette, unsigned char* bits) {
  const QImage image =
      source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
          ? source
          : source.convertToFormat(QImage::Format_RGB32);
  const int width = image.width();
  const int height = image.height();
  const std::vector<RGBQUAD> pal = palette.empty() ? DefaultPalette(bitCount) : palette;
  for (int y = 0; y < height; ++y) {
    unsigned char* row = bits + static_cast<size_t>(topDown ? y : height - 1 - y) * stride;
    std::memset(row, 0, static_cast<size_t>(stride));
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb c = in[x];
      switch (bitCount) {
        case 32:
          row[x * 4] = static_cast<unsigned char>(qBlue(c));
          row[x * 4 + 1] = static_cast<unsigned char>(qGreen(c));
          row[x * 4 + 2] = static_cast<unsigned char>(qRed(c));
          row[x * 4 + 3] = 0;
          break;
        case 24:
          row[x * 3] = static_cast<unsigned char>(qBlue(c));
          row[x * 3 + 1] = static_cast<unsigned char>(qGreen(c));
          row[x * 3 + 2] = static_cast<unsigned char>(qRed(c));
          break;
        case 16: {
          const unsigned v = ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
          row[x * 2] = static_cast<unsigned char>(v & 0xFF);
          row[x * 2 + 1] = static_cast<unsigned char>(v >> 8);
          break;
        }
        case 8:
          row[x] = static_cast<unsigned char>(Nearest(pal, c));
          break;
        case 4:
          row[x / 2] |= static_cast<unsigned char>(Nearest(pal, c) << ((x & 1) ? 0 : 4));
          break;
        case 1:
          if (Nearest(pal, c)) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x & 7));
          break;
        default:
          break;
      }
    }
  }
}

std::vector<unsigned char> PackDib(const QImage& image) {
  const int width = image.width();
  const int height = image.height();
  const int stride = DibStride(width, 24);
  std::vector<unsigned char> packed(sizeof(BITMAPINFOHEADER) +
                                    static_cast<size_t>(stride) * static_cast<size_t>(height));
  BITMAPINFOHEADER h{};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  h.biSizeImage = static_cast<DWORD>(stride * height);
  h.biXPelsPerMeter = 3780;  // 96 dpi
  h.biYPelsPerMeter = 3780;
  std::memcpy(packed.data(), &h, sizeof h);
  ImageToDib(image, 24, false, stride, {}, packed.data() + sizeof h);
  return packed;
}

QImage UnpackDib(std::span<const unsigned char> packed) {
  if (packed.size() < sizeof(BITMAPINFOHEADER)) return QImage();
  BITMAPINFOHEADER h{};
  std::memcpy(&h, packed.data(), sizeof h);
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1) {
    return QImage();
  }
  const int bitCount = h.biBitCount;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
      bitCount != 32) {
    return QImage();
  }
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && bitCount == 32)) {
    return QImage();
  }
  size_t offset = h.biSize;
  if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER)) offset += 12;
  std::vector<RGBQUAD> palette;
  if (bitCount <= 8) {
    const size_t count = h.biClrUsed ? h.biClrUsed : (size_t{1} << bitCount);
    if (packed.size() < offset + count * sizeof(RGBQUAD)) return QImage();
    palette.resize(count);
    std::memcpy(palette.data(), packed.data() + offset, count * sizeof(RGBQUAD));
    offset += count * sizeof(RGBQUAD);
  }
  const int width = h.biWidth;
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  const int stride = DibStride(width, bitCount);
  if (packed.size() < offset + static_cast<size_t>(stride) * static_cast<size_t>(height)) {
    return QImage();
  }
  QImage image;
  DibToImage(packed.data() + offset, width, height, bitCount, h.biHeight < 0, stride, palette,
             &image);
  return image;
}

}  // namespace kyr::gdi::detail
