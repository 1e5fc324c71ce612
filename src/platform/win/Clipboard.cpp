#include "platform/win/Clipboard.h"

#include "platform/win/Cp1252.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace {

struct State {
  std::mutex mutex;
  bool open = false;
  std::thread::id openedBy;
  HWND owner = nullptr;
  bool changed = false;             // data set since the clipboard was opened
  std::map<UINT, HGLOBAL> formats;  // the program's own data
  std::u16string exported;          // system text as this program last set it
  bool ownsSystemText = false;
};

State& TheState() {
  static State state;
  return state;
}

std::atomic<win::ClipboardBackend*> g_backend{nullptr};

void FreeAll(State& s) {
  for (auto& [format, memory] : s.formats) GlobalFree(memory);
  s.formats.clear();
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
  auto it = s.formats.find(format);
  if (it != s.formats.end()) return it->second;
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
  return static_cast<int>(s.formats.size());
}

UINT EnumClipboardFormats(UINT format) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!IsOpenHere(s)) return 0;
  auto it = format == 0 ? s.formats.begin() : s.formats.upper_bound(format);
  return it == s.formats.end() ? 0 : it->first;
}

HWND GetClipboardOwner() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.owner;
}
