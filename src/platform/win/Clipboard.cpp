#include "platform/win/Clipboard.h"

#include "platform/win/Cp1252.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct State {
  std::mutex mutex;
  bool open = false;
  std::thread::id openedBy;
  HWND owner = nullptr;
  bool changed = false;             // data set since the clipboard was opened
  std::map<UINT, HGLOBAL> formats;  // the program's own data
  HANDLE bitmap = nullptr;          // CF_BITMAP, owned by the clipboard
  std::u16string exported;          // system text as this program last set it
  bool ownsSystemText = false;
};

State& TheState() {
  static State state;
  return state;
}

std::atomic<win::ClipboardBackend*> g_backend{nullptr};
std::atomic<win::ClipboardImageSupport*> g_images{nullptr};

void FreeBitmap(State& s) {
  if (!s.bitmap) return;
  if (win::ClipboardImageSupport* images = g_images.load()) images->DeleteBitmap(s.bitmap);
  s.bitmap = nullptr;
}

void FreeAll(State& s) {
  for (auto& [format, memory] : s.formats) GlobalFree(memory);
  s.formats.clear();
  FreeBitmap(s);
}

HGLOBAL BlockOf(const void* bytes, std::size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return nullptr;
  std::memcpy(GlobalLock(memory), bytes, size);
  GlobalUnlock(memory);
  return memory;
}

std::string BlockText(HGLOBAL memory) {
  const auto* data = static_cast<const char*>(GlobalLock(memory));
  if (!data) return {};
  const SIZE_T size = GlobalSize(memory);
  std::string text(data, strnlen(data, size));
  GlobalUnlock(memory);
  return text;
}

std::u16string BlockText16(HGLOBAL memory) {
  const auto* data = static_cast<const char16_t*>(GlobalLock(memory));
  if (!data) return {};
  const SIZE_T count = GlobalSize(memory) / sizeof(char16_t);
  std::size_t n = 0;
  while (n < count && data[n] != 0) ++n;
  std::u16string text(data, n);
  GlobalUnlock(memory);
  return text;
}

template <typename S>
S ToCrLf(const S& text) {
  S out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
      out += static_cast<typename S::value_type>('\r');
    out += text[i];
  }
  return out;
}

std::u16string ToLf(const std::u16string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    out += text[i];
  }
  return out;
}

// The program's text as UTF-16, taken from whichever text format it set.
bool OwnText(State& s, std::u16string* text) {
  auto it = s.formats.find(CF_UNICODETEXT);
  if (it != s.formats.end()) {
    *text = BlockText16(it->second);
    return true;
  }
  for (UINT f : {CF_TEXT, CF_OEMTEXT}) {
    it = s.formats.find(f);
    if (it != s.formats.end()) {
      *text = win::Cp1252ToUtf16(BlockText(it->second));
      return true;
    }
  }
  return false;
}

bool IsTextFormat(UINT format) {
  return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT;
}

bool IsImageFormat(UINT format) { return format == CF_DIB || format == CF_BITMAP; }

std::vector<unsigned char> BlockBytes(HGLOBAL memory) {
  const auto* data = static_cast<const unsigned char*>(GlobalLock(memory));
  if (!data) return {};
  std::vector<unsigned char> bytes(data, data + GlobalSize(memory));
  GlobalUnlock(memory);
  return bytes;
}

// The program's image as a packed DIB, from whichever image format it set.
std::vector<unsigned char> OwnDib(State& s) {
  auto it = s.formats.find(CF_DIB);
  if (it != s.formats.end()) return BlockBytes(it->second);
  win::ClipboardImageSupport* images = g_images.load();
  if (s.bitmap && images) return images->DibOfBitmap(s.bitmap);
  return {};
}

bool HasOwnImage(const State& s) { return s.formats.count(CF_DIB) || s.bitmap; }

// Another program took the clipboard: the program's own data is stale.
void SyncWithSystem(State& s) {
  win::ClipboardBackend* backend = g_backend.load();
  if (!backend || !s.ownsSystemText) return;
  if (!backend->HasText() || ToLf(backend->Text()) != s.exported) {
    FreeAll(s);
    s.ownsSystemText = false;
    s.owner = nullptr;
  }
}

bool IsOpenHere(State& s) { return s.open && s.openedBy == std::this_thread::get_id(); }

}  // namespace

namespace win {
void InstallClipboardBackend(ClipboardBackend* backend) { g_backend.store(backend); }
void InstallClipboardImageSupport(ClipboardImageSupport* support) { g_images.store(support); }
}  // namespace win

BOOL OpenClipboard(HWND owner) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.open && s.openedBy != std::this_thread::get_id()) return FALSE;
  s.open = true;
  s.openedBy = std::this_thread::get_id();
  s.changed = false;
  SyncWithSystem(s);
  if (owner) s.owner = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!IsOpenHere(s)) return FALSE;
  s.open = false;
  if (s.changed) {
    std::u16string text;
    if (OwnText(s, &text)) {
      s.exported = ToLf(text);
      s.ownsSystemText = true;
      if (win::ClipboardBackend* backend = g_backend.load()) backend->SetText(s.exported);
    }
    // The system clipboard keeps one kind of data from us: an image set
    // together with text wins.
    if (HasOwnImage(s)) {
      if (win::ClipboardImageSupport* images = g_images.load()) {
        const std::vector<unsigned char> dib = OwnDib(s);
        if (!dib.empty()) images->SetSystemImageDib(dib);
      }
    }
  }
  s.changed = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!IsOpenHere(s)) return FALSE;
  FreeAll(s);
  s.ownsSystemText = false;
  s.changed = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!IsOpenHere(s) || !memory || format == 0) return nullptr;
  if (format == CF_BITMAP) {
    if (s.bitmap != memory) FreeBitmap(s);
    s.bitmap = memory;
    s.changed = true;
    return memory;
  }
  auto it = s.formats.find(format);
  if (it != s.formats.end() && it->second != memory) GlobalFree(it->second);
  s.formats[format] = memory;
  s.changed = true;
  return memory;
}

HANDLE GetClipboardData(UINT format) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!IsOpenHere(s)) return nullptr;
  if (format == CF_BITMAP && s.bitmap) return s.bitmap;
  auto it = s.formats.find(format);
  if (it != s.formats.end()) return it->second;
  if (IsImageFormat(format)) {
    // An image format the program did not set: made from the other one, or
    // from the system clipboard's image.
    win::ClipboardImageSupport* images = g_images.load();
    if (!images) return nullptr;
    std::vector<unsigned char> dib = OwnDib(s);
    if (dib.empty() && !HasOwnImage(s) && images->SystemHasImage()) dib = images->SystemImageDib();
    if (dib.empty()) return nullptr;
    if (format == CF_DIB) {
      HGLOBAL memory = BlockOf(dib.data(), dib.size());
      if (memory) s.formats[CF_DIB] = memory;
      return memory;
    }
    s.bitmap = images->BitmapOfDib(dib.data(), dib.size());
    return s.bitmap;
  }
  if (!IsTextFormat(format)) return nullptr;
  // A text format the program did not set: made from the other text format,
  // or from the system clipboard.
  std::u16string text;
  if (!OwnText(s, &text)) {
    win::ClipboardBackend* backend = g_backend.load();
    if (!backend || !backend->HasText()) return nullptr;
    text = ToCrLf(backend->Text());
  }
  HGLOBAL memory = nullptr;
  if (format == CF_UNICODETEXT) {
    memory = BlockOf(text.c_str(), (text.size() + 1) * sizeof(char16_t));
  } else {
    const std::string bytes = win::Utf16ToCp1252(text);
    memory = BlockOf(bytes.c_str(), bytes.size() + 1);
  }
  if (memory) s.formats[format] = memory;
  return memory;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  SyncWithSystem(s);
  if (s.formats.count(format)) return TRUE;
  if (IsImageFormat(format)) {
    if (format == CF_BITMAP && s.bitmap) return TRUE;
    win::ClipboardImageSupport* images = g_images.load();
    if (!images) return FALSE;
    if (HasOwnImage(s)) return TRUE;
    return images->SystemHasImage() ? TRUE : FALSE;
  }
  if (!IsTextFormat(format)) return FALSE;
  std::u16string text;
  if (OwnText(s, &text)) return TRUE;
  win::ClipboardBackend* backend = g_backend.load();
  return backend && backend->HasText() ? TRUE : FALSE;
}

UINT RegisterClipboardFormat(LPCSTR name) {
  if (!name || !*name) return 0;
  static std::mutex mutex;
  static std::map<std::string, UINT> names;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = names.find(name);
  if (it != names.end()) return it->second;
  const UINT id = 0xC000 + static_cast<UINT>(names.size());
  names[name] = id;
  return id;
}

int CountClipboardFormats() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  SyncWithSystem(s);
  return static_cast<int>(s.formats.size()) + (s.bitmap && !s.formats.count(CF_BITMAP) ? 1 : 0);
}

UINT EnumClipboardFormats(UINT format) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!IsOpenHere(s)) return 0;
  std::vector<UINT> all;
  for (const auto& [f, memory] : s.formats) all.push_back(f);
  if (s.bitmap) all.push_back(CF_BITMAP);
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  auto it = format == 0 ? all.begin() : std::upper_bound(all.begin(), all.end(), format);
  return it == all.end() ? 0 : *it;
}

HWND GetClipboardOwner() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.owner;
}
