// Bitmaps, icons and cursors from the resources, and image lists.

#include "platform/gdi/CDC.h"
#include "platform/gdi/CImageList.h"
#include "platform/gdi/GdiQt.h"
#include "platform/gdi/TestGdiIds.h"
#include "platform/win/WinUser.h"

#include <QCursor>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

TEST(ResourceImages, BitmapsLoadByNumberAndName) {
  CBitmap byNumber;
  CBitmap byName;
  ASSERT_TRUE(byNumber.LoadBitmap(IDB_STRIP));
  ASSERT_TRUE(byName.LoadBitmap("stripbyname")) << "names ignore letter case";
  BITMAP bm{};
  byNumber.GetBitmap(&bm);
  EXPECT_EQ(bm.bmWidth, 48);
  EXPECT_EQ(bm.bmHeight, 16);
  EXPECT_EQ(byNumber.Image(), byName.Image());
  // The file's bottom-up rows arrive the right way up.
  EXPECT_EQ(byNumber.Image().pixel(8, 5), qRgb(255, 0, 0));
  EXPECT_EQ(byNumber.Image().pixel(0, 0), qRgb(255, 0, 255));
  EXPECT_EQ(byNumber.Image().pixel(32 + 7, 0), qRgb(0, 0, 255));
  CBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(9999));
}

TEST(ResourceImages, IconsLoadByNumberAndNameWithTheirMask) {
  HICON byNumber = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_DIAMOND));
  HICON byName = LoadIcon(nullptr, "DIAMONDICON");
  ASSERT_NE(byNumber, nullptr);
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(IDI_DIAMOND)), byNumber) << "shared";
  const QImage image = kyr::gdi::IconImage(byNumber);
  ASSERT_EQ(image.size(), QSize(16, 16));
  EXPECT_EQ(image, kyr::gdi::IconImage(byName));
  EXPECT_EQ(image.pixel(8, 8), qRgba(200, 100, 0, 255));
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "outside the diamond";
  // Drawn on a DC: the mask keeps the background.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, 20, 20);
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 20, 20, RGB(0, 0, 255));
  dc.DrawIcon(2, 2, byNumber);
  EXPECT_EQ(dc.GetPixel(10, 10), RGB(200, 100, 0));
  EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 255));
  dc.SelectObject(old);
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(4242)), nullptr);
  EXPECT_NE(LoadIcon(nullptr, IDI_WARNING), nullptr) << "standard icons";
}

TEST(ResourceImages, CursorsLoadWithTheirHotSpot) {
  struct Case {
    const char* name;
    LPCSTR key;
  };
  const Case cases[] = {{"number", MAKEINTRESOURCE(IDC_POINTER)}, {"name", "PointerCursor"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HCURSOR cursor = kyr::gdi::LoadResourceCursor(c.key);
    ASSERT_NE(cursor, nullptr);
    const QCursor q = kyr::gdi::CursorOf(cursor);
    EXPECT_EQ(q.shape(), Qt::BitmapCursor);
    EXPECT_EQ(q.hotSpot(), QPoint(3, 5));
    const QImage image = kyr::gdi::IconImage(cursor);
    EXPECT_EQ(qAlpha(image.pixel(0, 5)), 255);
    EXPECT_EQ(qAlpha(image.pixel(10, 2)), 0);
  }
  // The standard cursors answer their ids and map to toolkit shapes.
  EXPECT_EQ(kyr::gdi::LoadResourceCursor(IDC_SIZEWE),
            reinterpret_cast<HCURSOR>(const_cast<char*>(IDC_SIZEWE)));
  EXPECT_EQ(kyr::gdi::CursorOf(kyr::gdi::LoadResourceCursor(IDC_SIZEWE)).shape(),
            Qt::SizeHorCursor);
  EXPECT_EQ(kyr::gdi::CursorOf(kyr::gdi::LoadResourceCursor(IDC_IBEAM)).shape(), Qt::IBeamCursor);
  EXPECT_EQ(kyr::gdi::LoadResourceCursor("NOSUCHCURSOR"), nullptr);
  // LoadImage scales.
  HANDLE big = LoadImage(nullptr, MAKEINTRESOURCE(IDC_POINTER), IMAGE_CURSOR, 32, 32, 0);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(kyr::gdi::IconImage(static_cast<HICON>(big)).size(), QSize(32, 32));
  EXPECT_EQ(kyr::gdi::CursorOf(static_cast<HCURSOR>(big)).hotSpot(), QPoint(6, 10));
  DestroyCursor(static_cast<HCURSOR>(big));
}

class DrawTarget {
 public:
  DrawTarget() {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 40, 20);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 40, 20, RGB(255, 255, 255));
  }
  ~DrawTarget() { dc.SelectObject(old); }
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

TEST(ImageList, MaskColourBecomesTransparent) {
  CImageList list;
  ASSERT_TRUE(list.Create(IDB_STRIP, 16, 4, kMagenta));
  ASSERT_EQ(list.GetImageCount(), 3);
  EXPECT_EQ(list.ImageSize().cx, 16);
  DrawTarget target;
  ASSERT_TRUE(list.Draw(&target.dc, 0, CPoint(2, 2), ILD_TRANSPARENT));
  EXPECT_EQ(target.dc.GetPixel(2 + 8, 2 + 8), RGB(255, 0, 0));
  EXPECT_EQ(target.dc.GetPixel(2 + 1, 2 + 1), RGB(255, 255, 255)) << "mask colour left out";
  ASSERT_TRUE(list.Draw(&target.dc, 2, CPoint(20, 2), ILD_NORMAL));
  EXPECT_EQ(target.dc.GetPixel(20 + 7, 2 + 1), RGB(0, 0, 255));
  EXPECT_EQ(target.dc.GetPixel(20 + 1, 2 + 1), RGB(255, 255, 255));
  EXPECT_FALSE(list.Draw(&target.dc, 3, CPoint(0, 0), ILD_NORMAL)) << "no such image";
  // The source bitmap keeps its mask colour.
  CBitmap strip;
  strip.LoadBitmap(IDB_STRIP);
  EXPECT_EQ(strip.Image().pixel(1, 1), qRgb(255, 0, 255));
  // The toolkit sees the transparency.
  EXPECT_EQ(qAlpha(list.Image(0).pixel(1, 1)), 0);
  EXPECT_TRUE(list.Pixmap(1).hasAlphaChannel());
  EXPECT_FALSE(list.Icon(1).isNull());
}

TEST(ImageList, BackgroundColourFillsUnlessTransparent) {
  CImageList list;
  ASSERT_TRUE(list.Create(IDB_STRIP, 16, 4, kMagenta));
  list.SetBkColor(RGB(0, 128, 0));
  DrawTarget target;
  list.Draw(&target.dc, 0, CPoint(0, 0), ILD_NORMAL);
  EXPECT_EQ(target.dc.GetPixel(1, 1), RGB(0, 128, 0));
  list.Draw(&target.dc, 0, CPoint(20, 0), ILD_TRANSPARENT);
  EXPECT_EQ(target.dc.GetPixel(21, 1), RGB(255, 255, 255));
}

TEST(ImageList, AddReplaceRemoveAndMasks) {
  CImageList list;
  ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 4));
  CBitmap strip;
  ASSERT_TRUE(strip.LoadBitmap(IDB_STRIP));
  EXPECT_EQ(list.Add(&strip, kMagenta), 0);
  EXPECT_EQ(list.GetImageCount(), 3);
  // An explicit mask: white is transparent.
  CBitmap image;
  CBitmap mask;
  const unsigned char black[32] = {};
  unsigned char white[32];
  std::fill(std::begin(white), std::end(white), 0xFF);
  image.CreateBitmap(16, 16, 1, 1, black);
  mask.CreateBitmap(16, 16, 1, 1, white);
  EXPECT_EQ(list.Add(&image, &mask), 3);
  EXPECT_EQ(qAlpha(list.Image(3).pixel(5, 5)), 0);
  EXPECT_EQ(list.Add(LoadIcon(nullptr, MAKEINTRESOURCE(IDI_DIAMOND))), 4);
  EXPECT_EQ(list.Image(4).pixel(8, 8), qRgba(200, 100, 0, 255));
  EXPECT_TRUE(list.Remove(0));
  EXPECT_EQ(list.GetImageCount(), 4);
  EXPECT_EQ(list.Image(0).pixel(8, 8), qRgb(0, 160, 0)) << "the others moved up";
  EXPECT_TRUE(list.Replace(0, &strip, nullptr));
  EXPECT_EQ(list.Image(0).pixel(8, 8), qRgb(255, 0, 0));
  EXPECT_TRUE(list.Remove(-1));
  EXPECT_EQ(list.GetImageCount(), 0);
}

TEST(ImageList, HandlesAndDragImage) {
  CImageList list;
  ASSERT_TRUE(list.Create(IDB_STRIP, 16, 4, kMagenta));
  HIMAGELIST handle = list.GetSafeHandle();
  CImageList* wrapper = CImageList::FromHandle(handle);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->GetImageCount(), 3);
  EXPECT_EQ(CImageList::FromHandle(handle), wrapper);
  ASSERT_TRUE(list.BeginDrag(1, CPoint(4, 4)));
  EXPECT_TRUE(CImageList::DragEnter(nullptr, CPoint(100, 100)));
  EXPECT_TRUE(CImageList::DragMove(CPoint(120, 110)));
  const kyr::gdi::DragImageState state = kyr::gdi::CurrentDragImage();
  EXPECT_TRUE(state.active);
  EXPECT_TRUE(state.visible);
  EXPECT_EQ(state.index, 1);
  EXPECT_EQ(state.position.x, 116);
  EXPECT_EQ(state.position.y, 106);
  CImageList::DragLeave(nullptr);
  CImageList::EndDrag();
  EXPECT_FALSE(kyr::gdi::CurrentDragImage().active);
  list.DeleteImageList();
  EXPECT_EQ(CImageList::FromHandle(handle), nullptr);
}

}  // namespace
