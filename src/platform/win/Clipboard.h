#pragma once
// The clipboard. Data set here belongs to the program until another program
// takes the clipboard; the text formats are also handed to the system
// clipboard through a ClipboardBackend that the class library installs.
// CF_TEXT is Windows-1252 with CR LF line ends, as the program's code
// expects; the system clipboard gets LF line ends.

#include "platform/win/WinBase.h"

#include <string>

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

}  // namespace win
