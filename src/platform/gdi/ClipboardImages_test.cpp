// Clipboard images: a bitmap set by the program comes back as a DIB and as
// a bitmap, and reaches the system clipboard; a system image comes in.

#include "platform/gdi/ClipboardImages.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiQt.h"
#include "platform/win/Clipboard.h"
#include "platform/win/WinBase.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstring>

#include <gtest/gtest.h>

namespace {

QImage Sample() {
  QImage image(5, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) image.setPixel(x, y, qRgb(x * 50, y * 100, 7));
  }
  return image;
}

class ClipboardImages : public ::testing::Test {
 protected:
  void SetUp() override { kyr::gdi::InstallClipboardImageSupport(); }
  void TearDown() override {
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    win::InstallClipboardImageSupport(nullptr);
  }
};

TEST_F(ClipboardImages, BitmapComesBackAsDibAndBitmap) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  ASSERT_NE(SetClipboardData(CF_BITMAP, kyr::gdi::BitmapFromImage(Sample())), nullptr);
  CloseClipboard();

  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  HGLOBAL dib = GetClipboardData(CF_DIB);
  ASSERT_NE(dib, nullptr);
  const auto* bytes = static_cast<const unsigned char*>(GlobalLock(dib));
  BITMAPINFOHEADER h{};
  std::memcpy(&h, bytes, sizeof h);
  EXPECT_EQ(h.biWidth, 5);
  EXPECT_EQ(h.biHeight, 3);
  EXPECT_EQ(h.biBitCount, 24);
  // Bottom-up rows of 16 bytes (15 + 1 padding): the top row is last.
  const unsigned char* top = bytes + sizeof h + 2 * 16;
  EXPECT_EQ(top[3 * 4 + 2], 200);  // red of pixel (4, 0)
  EXPECT_EQ(top[3 * 4 + 1], 0);
  EXPECT_EQ(top[3 * 4 + 0], 7);
  GlobalUnlock(dib);
  HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(kyr::gdi::ImageOf(bitmap), Sample());
  CloseClipboard();

  // The system clipboard got the image too.
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), Sample());
}

TEST_F(ClipboardImages, DibSetByTheProgramMakesABitmap) {
  QImage image = Sample();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // A 32-bit top-down DIB.
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 5;
  h.biHeight = -3;
  h.biPlanes = 1;
  h.biBitCount = 32;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof h + 5 * 3 * 4);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  std::memcpy(bytes, &h, sizeof h);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      unsigned char* p = bytes + sizeof h + (y * 5 + x) * 4;
      p[0] = static_cast<unsigned char>(qBlue(image.pixel(x, y)));
      p[1] = static_cast<unsigned char>(qGreen(image.pixel(x, y)));
      p[2] = static_cast<unsigned char>(qRed(image.pixel(x, y)));
      p[3] = 0;
    }
  }
  GlobalUnlock(block);
  ASSERT_NE(SetClipboardData(CF_DIB, block), nullptr);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(kyr::gdi::ImageOf(bitmap), image);
  CloseClipboard();
}

TEST_F(ClipboardImages, SystemImageComesIn) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  QGuiApplication::clipboard()->setImage(Sample());
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(kyr::gdi::ImageOf(bitmap), Sample());
  CloseClipboard();
  // Without the image support nothing converts.
  win::InstallClipboardImageSupport(nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  CloseClipboard();
}

}  // namespace
