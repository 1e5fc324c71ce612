#pragma once
// A button control that shows a picture: owner-drawn, one bitmap aligned by
// the control's own button alignment style, drawn greyed while the control
// is disabled.

#include "platform/afx/CButton.h"
#include "platform/gdi/CImageList.h"

class CBitmap;
class CDC;

namespace uvo {

class CBitmapFrame : public CButton {
 public:
  CBitmapFrame() = default;

  // BS_LEFT / BS_RIGHT / BS_CENTER; returns the previous bits.
  virtual DWORD SetHorzAlign(DWORD bits);
  // BS_TOP / BS_BOTTOM / BS_VCENTER; returns the previous bits.
  virtual DWORD SetVertAlign(DWORD bits);
  // Image 0 the bitmap, image 1 its greyed copy; `transparent` pixels are
  // left alone and not drawn. `dc`: the device to make them for (null: the
  // control's).
  virtual void SetBitmap(CBitmap& bitmap, COLORREF transparent, CDC* dc = nullptr);
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  const CImageList& Images() const { return m_images; }
  // Where DrawItem puts an image of `image` size inside `item`, clipped to
  // it, by the alignment bits of `style`.
  static CRect PlaceImage(const RECT& item, SIZE image, DWORD style);

 protected:
  void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CImageList m_images;
};

}  // namespace uvo
