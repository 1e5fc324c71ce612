#pragma once
// The clipboard. Data set here belongs to the program until another program
// takes the clipboard; the text formats are also handed to the system
// clipboard through a ClipboardBackend that the class library installs.
// CF_TEXT is Windows-1252 with CR LF line ends, as the program's code
// expects; the system clipboard gets LF line ends.
// Images: CF_DIB is a memory block holding a packed device-independent
// bitmap (BITMAPINFOHEADER, colours, rows); CF_BITMAP a bitmap handle, which
// the clipboard owns once set. Each is made from the other on request, and
// images reach the system clipboard, through the ClipboardImageSupport that
// the drawing layer installs.

#include "platform/win/WinBase.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_HDROP = 15;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// The clipboard owns the memory block from here on.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// The block stays the clipboard's; valid until the clipboard changes.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
UINT RegisterClipboardFormat(LPCSTR name);
int CountClipboardFormats();
UINT EnumClipboardFormats(UINT format);
HWND GetClipboardOwner();

namespace win {

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  virtual bool HasText() = 0;
  virtual std::u16string Text() = 0;
  virtual void SetText(const std::u16string& text) = 0;
};

void InstallClipboardBackend(ClipboardBackend* backend);

// Bitmap handles and the system clipboard's images, for the clipboard.
// Packed DIBs travel as their bytes.
class ClipboardImageSupport {
 public:
  virtual ~ClipboardImageSupport() = default;
  // The packed DIB of a bitmap handle; empty when it is no bitmap.
  virtual std::vector<unsigned char> DibOfBitmap(HANDLE bitmap) = 0;
  // A new bitmap handle of a packed DIB; null when the bytes are no DIB.
  virtual HANDLE BitmapOfDib(const unsigned char* dib, std::size_t size) = 0;
  virtual void DeleteBitmap(HANDLE bitmap) = 0;
  virtual bool SystemHasImage() = 0;
  virtual std::vector<unsigned char> SystemImageDib() = 0;
  virtual void SetSystemImageDib(const std::vector<unsigned char>& dib) = 0;
};

// Installed once at start-up (null removes it); without it CF_BITMAP and
// CF_DIB are kept as set and never converted.
void InstallClipboardImageSupport(ClipboardImageSupport* support);

}  // namespace win
