#include "controls/ui/BitmapFrame.h"

#include <algorithm>

#include "controls/ui/GreyBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/WinGdi.h"

namespace uvo {

namespace {

constexpr DWORD kHorzBits = 0x300;  // BS_LEFT, BS_RIGHT, BS_CENTER
constexpr DWORD kVertBits = 0xC00;  // BS_TOP, BS_BOTTOM, BS_VCENTER

}  // namespace

BEGIN_MESSAGE_MAP(CBitmapFrame, CButton)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CBitmapFrame::OnMouseMove(UINT /*flags*/, CPoint /*point*/) { Default(); }

DWORD CBitmapFrame::SetHorzAlign(DWORD bits) {
  const DWORD style = GetStyle();
  ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>((style & ~kHorzBits) | (bits & kHorzBits)));
  Invalidate();
  return style & kHorzBits;
}

DWORD CBitmapFrame::SetVertAlign(DWORD bits) {
  const DWORD style = GetStyle();
  ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>((style & ~kVertBits) | (bits & kVertBits)));
  Invalidate();
  return style & kVertBits;
}

void CBitmapFrame::SetBitmap(CBitmap& bitmap, COLORREF transparent, CDC* dc) {
  BITMAP info{};
  if (bitmap.GetSafeHandle() == nullptr || bitmap.GetBitmap(&info) == 0) return;
  CClientDC own(m_hWnd != nullptr ? this : nullptr);
  CDC& device = dc != nullptr ? *dc : own;
  m_images.DeleteImageList();
  CBitmap copy;
  CBitmap grey;
  bitmaps::MakeCopy(device, bitmap, copy);
  bitmaps::MakeGreyedCopy(device, bitmap, transparent, grey);
  m_images.Create(info.bmWidth, info.bmHeight, ILC_MASK | ILC_COLORDDB, 2, 0);
  m_images.Add(&copy, transparent);
  m_images.Add(&grey, transparent);
  if (m_hWnd != nullptr) {
    ModifyStyle(0x000F, BS_OWNERDRAW);
    Invalidate();
  }
}

CRect CBitmapFrame::PlaceImage(const RECT& item, SIZE image, DWORD style) {
  const CRect room(item);
  const int w = std::min<int>(room.Width(), image.cx);
  const int h = std::min<int>(room.Height(), image.cy);
  int x = room.left + room.Width() / 2 - w / 2;
  switch (style & kHorzBits) {
    case BS_RIGHT:
      x = room.right - w;
      break;
    case BS_LEFT:
      x = room.left;
      break;
    default:
      break;
  }
  int y = room.top + room.Height() / 2 - h / 2;
  switch (style & kVertBits) {
    case BS_BOTTOM:
      y = room.bottom - h;
      break;
    case BS_TOP:
      y = room.top;
      break;
    default:
      break;
  }
  return CRect(x, y, x + w, y + h);
}

void CBitmapFrame::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (draw == nullptr || !IsWindowVisible()) return;
  if (m_images.GetSafeHandle() == nullptr || m_images.GetImageCount() == 0) return;
  const CRect place = PlaceImage(draw->rcItem, m_images.ImageSize(), GetStyle());
  const int index = (draw->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0 ? 1 : 0;
  m_images.DrawEx(CDC::FromHandle(draw->hDC), index, place.TopLeft(), place.Size(), CLR_DEFAULT,
                  CLR_DEFAULT, ILD_NORMAL);
}

}  // namespace uvo
