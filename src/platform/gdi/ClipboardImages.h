#pragma once
// Clipboard images (CF_DIB, CF_BITMAP) through this layer's bitmaps and the
// toolkit's clipboard.

namespace kyr::gdi {

// Installs the image support of the clipboard (win::InstallClipboardImageSupport);
// called once at start-up by whoever installs the window backends.
void InstallClipboardImageSupport();

}  // namespace kyr::gdi
