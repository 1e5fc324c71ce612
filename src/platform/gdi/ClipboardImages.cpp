// The clipboard's image conversions over this layer's bitmaps, and the
// system clipboard's images over QClipboard.

#include "platform/gdi/ClipboardImages.h"

#include "platform/gdi/GdiQt.h"
#include "platform/gdi/detail/Dib.h"
#include "platform/win/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kyr::gdi {
namespace {

QClipboard* SystemClipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                      : nullptr;
}

class GdiClipboardImages : public win::ClipboardImageSupport {
 public:
  std::vector<unsigned char> DibOfBitmap(HANDLE bitmap) override {
    const QImage image = ImageOf(static_cast<HBITMAP>(bitmap));
    return image.isNull() ? std::vector<unsigned char>{} : detail::PackDib(image);
  }
  HANDLE BitmapOfDib(const unsigned char* dib, std::size_t size) override {
    const QImage image = detail::UnpackDib({dib, size});
    return image.isNull() ? nullptr : BitmapFromImage(image);
  }
  void DeleteBitmap(HANDLE bitmap) override { DeleteObject(bitmap); }
  bool SystemHasImage() override {
    QClipboard* clipboard = SystemClipboard();
    return clipboard && !clipboard->image().isNull();
  }
  std::vector<unsigned char> SystemImageDib() override {
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard) return {};
    const QImage image = clipboard->image();
    return image.isNull() ? std::vector<unsigned char>{} : detail::PackDib(image);
  }
  void SetSystemImageDib(const std::vector<unsigned char>& dib) override {
    QClipboard* clipboard = SystemClipboard();
    const QImage image = detail::UnpackDib(dib);
    if (clipboard && !image.isNull()) clipboard->setImage(image);
  }
};

}  // namespace

void InstallClipboardImageSupport() {
  static GdiClipboardImages support;
  win::InstallClipboardImageSupport(&support);
}

}  // namespace kyr::gdi
