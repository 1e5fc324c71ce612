#pragma once
// The disabled look of a picture: grey, then lightened, leaving the pixels
// of a transparent (mask) colour as they are.

#include "platform/gdi/CGdiObject.h"

class CDC;

namespace uvo::bitmaps {

// One pixel: grey g = (3 R + 6 G + B) / 10 mapped to 40 + g x 215 / 255,
// then lightened three times by 0.08 in HLS lightness.
COLORREF GreyedPixel(COLORREF color);
// Adds 0.08 to the HLS lightness of a colour (at most 1).
COLORREF Lightened(COLORREF color, double amount = 0.08);

// Makes `out` a copy of `source` (same size, compatible with `dc`) in its
// disabled look; pixels of `mask` are copied unchanged. False when the
// source has no size.
bool MakeGreyedCopy(CDC& dc, CBitmap& source, COLORREF mask, CBitmap& out);
// Makes `out` a plain copy of `source`, compatible with `dc`.
bool MakeCopy(CDC& dc, CBitmap& source, CBitmap& out);

}  // namespace uvo::bitmaps
