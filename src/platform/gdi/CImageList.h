#pragma once
// Image lists: images of one size kept side by side, drawn with their masks,
// for tree, list and tab controls, tool bars and drag images.

#include "platform/gdi/CDC.h"
#include "platform/gdi/WinGdi.h"

#include <memory>

class QIcon;
class QPixmap;
class QImage;

KYR_DECLARE_HANDLE(HIMAGELIST);

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_MASK = 0x0010;
constexpr UINT ILD_IMAGE = 0x0020;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_BLEND = ILD_BLEND50;
constexpr UINT ILD_OVERLAYMASK = 0x0F00;
constexpr UINT INDEXTOOVERLAYMASK(UINT i) { return i << 8; }

struct IMAGEINFO {
  HBITMAP hbmImage;
  HBITMAP hbmMask;
  int Unused1;
  int Unused2;
  RECT rcImage;
};

class CImageList {
 public:
  CImageList();
  ~CImageList();
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = nullptr;

  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // From a bitmap resource cut into images `cx` wide; pixels of `mask`
  // colour become transparent (CLR_NONE: none).
  BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  BOOL Create(LPCSTR bitmapName, int cx, int grow, COLORREF mask);
  BOOL Create(CImageList* source);
  BOOL DeleteImageList();
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }  // NOLINT
  static CImageList* FromHandle(HIMAGELIST list);

  int GetImageCount() const;
  BOOL GetImageInfo(int index, IMAGEINFO* info) const;
  BOOL SetImageCount(UINT count);
  // Answers the index of the first image added, or -1. A bitmap wider than
  // one image adds as many images as fit.
  int Add(CBitmap* bitmap, CBitmap* mask);
  int Add(CBitmap* bitmap, COLORREF mask);
  int Add(HICON icon);
  BOOL Replace(int index, CBitmap* bitmap, CBitmap* mask);
  int Replace(int index, HICON icon);
  BOOL Remove(int index);  // -1 removes all
  BOOL Copy(int dest, int source, UINT flags = 0);
  HICON ExtractIcon(int index);
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  BOOL SetOverlayImage(int image, int overlay);
  BOOL Draw(CDC* dc, int index, POINT point, UINT style);
  BOOL DrawEx(CDC* dc, int index, POINT point, SIZE size, COLORREF bk, COLORREF fg, UINT style);

  // Dragging: a drag image shown over a window while the mouse moves.
  BOOL BeginDrag(int index, CPoint hotSpot);
  static void EndDrag();
  static BOOL DragEnter(HWND lock, CPoint point);
  static BOOL DragLeave(HWND lock);
  static BOOL DragMove(CPoint point);
  static BOOL DragShowNolock(BOOL show);
  // The image list of the drag in progress (null: none).
  static CImageList* GetDragImage(LPPOINT point, LPPOINT hotSpot);

  // For the toolkit side: the image with its transparency.
  QPixmap Pixmap(int index) const;
  QIcon Icon(int index) const;
  QImage Image(int index) const;
  SIZE ImageSize() const;

 private:
  bool owned_ = true;
};

namespace kyr::gdi {
// The drag image's state, for the window layer that shows it.
struct DragImageState {
  bool active = false;
  bool visible = false;
  HWND lock = nullptr;
  POINT position{};  // of the image's top-left, in the lock window's client coordinates
  int index = -1;
  HIMAGELIST list = nullptr;
};
DragImageState CurrentDragImage();
}  // namespace kyr::gdi
