#pragma once
// Device-independent bitmap layout: rows padded to 4 bytes, bottom-up unless
// the height is negative, pixels as B, G, R (, x) bytes or palette indices.

#include "platform/gdi/WinGdi.h"

#include <QImage>

#include <span>
#include <vector>

namespace kyr::gdi::detail {

// Bytes per row of a DIB.
constexpr int DibStride(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

// The palette of a bit count when none is given: black and white for 1 bit,
// the 16 classic colours for 4 bits, a grey ramp for 8 bits; empty above.
std::vector<RGBQUAD> DefaultPalette(int bitCount);

// Decodes DIB rows into `image` (Format_RGB32, width x height).
void DibToImage(const unsigned char* bits, int width, int height, int bitCount, bool topDown,
                int stride, const std::vector<RGBQUAD>& palette, QImage* image);
// Encodes `image` as DIB rows; palette images take the nearest entry.
void ImageToDib(const QImage& image, int bitCount, bool topDown, int stride,
                const std::vector<RGBQUAD>& palette, unsigned char* bits);

// A packed DIB (BITMAPINFOHEADER, colours, rows) as the clipboard's CF_DIB
// carries it, and back. The packed form written is 24 bits, bottom-up.
std::vector<unsigned char> PackDib(const QImage& image);
QImage UnpackDib(std::span<const unsigned char> packed);

// Decodes .bmp/.png/.ico/.cur bytes.
QImage DecodeBitmapBytes(std::span<const unsigned char> bytes);

}  // namespace kyr::gdi::detail
