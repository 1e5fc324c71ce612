// Window handles, window classes and the window tree.

#include "platform/win/WindowBackend.h"
#include "platform/win/detail/WinState.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>

namespace win::detail {
namespace {

std::string Lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Handles carry a slot index in the low 32 bits and the slot's generation in
// the high 32 bits, so a handle of a destroyed window never names the window
// that later takes its slot.
struct Table {
  std::vector<std::unique_ptr<WindowRecord>> records{1};  // slot 0 unused
  std::vector<std::uint32_t> generations{1};
  std::deque<std::uint32_t> freeSlots;  // reused oldest first
};

Table& TheTable() {
  static Table table;
  return table;
}

HWND MakeWindowHandle(std::uint32_t index, std::uint32_t generation) {
  const std::uint64_t value = (static_cast<std::uint64_t>(generation) << 32) | index;
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

bool SplitHandle(HWND hwnd, std::uint32_t* index, std::uint32_t* generation) {
  const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(hwnd));
  *index = static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
  *generation = static_cast<std::uint32_t>(value >> 32);
  return *index != 0;
}

struct ClassInfo {
  std::string name;
  WNDCLASSEX wc{};
  std::string menuName;
};

std::mutex& ClassMutex() {
  static std::mutex m;
  return m;
}

std::map<std::string, ClassInfo>& Classes() {
  static std::map<std::string, ClassInfo> classes;
  return classes;
}

std::atomic<WindowBackend*> g_backend{nullptr};

struct CreationHookSlot {
  CreationHook hook = nullptr;
  void* context = nullptr;
};
thread_local CreationHookSlot t_creationHook;

WindowBackend* Backend() { return g_backend.load(); }

bool IsTopLevelStyle(DWORD style) { return (style & WS_CHILD) == 0; }

void CollectSubtreeLocked(HWND hwnd, std::vector<HWND>* out) {
  WindowRecord* rec = FindRecordLocked(hwnd);
  if (!rec) return;
  out->push_back(hwnd);
  for (HWND child : rec->children) CollectSubtreeLocked(child, out);
}

}  // namespace

std::mutex& TableMutex() {
  static std::mutex m;
  return m;
}

WindowRecord* FindRecordLocked(HWND hwnd) {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  if (!SplitHandle(hwnd, &index, &generation)) return nullptr;
  Table& table = TheTable();
  if (index >= table.records.size()) return nullptr;
  if (table.generations[index] != generation) return nullptr;
  return table.records[index].get();
}

bool CopyRecord(HWND hwnd, WindowRecord* out) {
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(hwnd);
  if (!rec) return false;
  *out = *rec;
  return true;
}

namespace {

HWND AllocateLocked(std::unique_ptr<WindowRecord> record) {
  Table& table = TheTable();
  std::uint32_t index = 0;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.front();
    table.freeSlots.pop_front();
  } else {
    index = static_cast<std::uint32_t>(table.records.size());
    table.records.emplace_back();
    table.generations.push_back(0);
  }
  std::uint32_t& generation = table.generations[index];
  generation = (generation + 1) & 0x7FFFFFFFu;
  if (generation == 0) generation = 1;
  HWND hwnd = MakeWindowHandle(index, generation);
  record->hwnd = hwnd;
  table.records[index] = std::move(record);
  return hwnd;
}

void ReleaseLocked(HWND hwnd) {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  if (!SplitHandle(hwnd, &index, &generation)) return;
  Table& table = TheTable();
  if (index >= table.records.size() || table.generations[index] != generation) return;
  WindowRecord* rec = table.records[index].get();
  if (rec && rec->parent) {
    if (WindowRecord* parent = FindRecordLocked(rec->parent)) {
      auto& siblings = parent->children;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    }
  }
  table.records[index].reset();
  // A new generation at once: the old handle is invalid from here on.
  table.generations[index] = (generation + 1) & 0x7FFFFFFFu;
  table.freeSlots.push_back(index);
}

// Destroys a window and its subtree. Owned top-level windows go first.
BOOL DestroyTree(HWND hwnd, bool callBackend) {
  std::vector<HWND> owned;
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    WindowRecord* rec = FindRecordLocked(hwnd);
    if (!rec || rec->destroying) return FALSE;
    Table& table = TheTable();
    for (auto& slot : table.records) {
      if (slot && slot->owner == hwnd && !slot->destroying) owned.push_back(slot->hwnd);
    }
  }
  for (HWND w : owned) DestroyTree(w, callBackend);

  std::vector<HWND> subtree;
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    CollectSubtreeLocked(hwnd, &subtree);
    for (HWND w : subtree) {
      if (WindowRecord* rec = FindRecordLocked(w)) rec->destroying = true;
    }
  }
  for (HWND w : subtree) ForgetFocusAndCapture(w);

  // WM_DESTROY top-down, WM_NCDESTROY bottom-up.
  std::function<void(HWND)> destroyMessages = [&](HWND w) {
    WindowRecord rec;
    if (!CopyRecord(w, &rec)) return;
    CallProcedure(rec.proc, w, WM_DESTROY, 0, 0);
    WindowRecord after;
    if (!CopyRecord(w, &after)) return;
    for (HWND child : after.children) destroyMessages(child);
    WindowRecord last;
    if (!CopyRecord(w, &last)) return;
    CallProcedure(last.proc, w, WM_NCDESTROY, 0, 0);
  };
  destroyMessages(hwnd);

  WindowRecord top;
  const bool exists = CopyRecord(hwnd, &top);
  for (HWND w : subtree) KillWindowTimers(exists ? top.threadId : GetCurrentThreadId(), w);
  if (callBackend && exists) {
    if (win::WindowBackend* backend = Backend()) backend->DestroyNative(hwnd);
  }
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    // Children first so that parents still exist while their lists are edited.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) ReleaseLocked(*it);
  }
  return TRUE;
}

void SendSizeAndMove(HWND hwnd, const RECT& oldRect, const RECT& newRect, bool force) {
  WindowRecord rec;
  if (!CopyRecord(hwnd, &rec)) return;
  const bool moved = force || oldRect.left != newRect.left || oldRect.top != newRect.top;
  const bool sized = force || (oldRect.right - oldRect.left) != (newRect.right - newRect.left) ||
                     (oldRect.bottom - oldRect.top) != (newRect.bottom - newRect.top);
  if (sized) {
    RECT client{};
    GetClientRect(hwnd, &client);
    CallProcedure(
        rec.proc, hwnd, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<unsigned>(client.right), static_cast<unsigned>(client.bottom)));
  }
  if (moved) {
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    if (!IsTopLevelStyle(rec.style)) ScreenToClient(GetParent(hwnd), &origin);
    CallProcedure(rec.proc, hwnd, WM_MOVE, 0,
                  MAKELPARAM(static_cast<unsigned>(origin.x) & 0xFFFF,
                             static_cast<unsigned>(origin.y) & 0xFFFF));
  }
}

bool SetRectInternal(HWND hwnd, const RECT& rect, bool toBackend) {
  if (!OnWindowThread(hwnd)) {
    return RunOnWindowThread(hwnd, [hwnd, rect, toBackend] {
             return static_cast<LRESULT>(SetRectInternal(hwnd, rect, toBackend));
           }) != 0;
  }
  RECT old{};
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    WindowRecord* rec = FindRecordLocked(hwnd);
    if (!rec) return false;
    old = rec->rect;
    rec->rect = rect;
  }
  if (toBackend) {
    if (win::WindowBackend* backend = Backend()) backend->SetNativeRect(hwnd, rect);
  }
  SendSizeAndMove(hwnd, old, rect, false);
  return true;
}

void SetStyleBits(HWND hwnd, DWORD set, DWORD clear, bool toBackend) {
  DWORD oldStyle = 0;
  DWORD newStyle = 0;
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    WindowRecord* rec = FindRecordLocked(hwnd);
    if (!rec) return;
    oldStyle = rec->style;
    rec->style = (rec->style & ~clear) | set;
    newStyle = rec->style;
  }
  if (toBackend && oldStyle != newStyle) {
    if (win::WindowBackend* backend = Backend()) backend->StyleChanged(hwnd, oldStyle, newStyle);
  }
}

}  // namespace
}  // namespace win::detail

using namespace win::detail;

namespace win {

void InstallWindowBackend(WindowBackend* backend) { g_backend.store(backend); }
WindowBackend* GetWindowBackend() { return g_backend.load(); }

void SetNativeObject(HWND hwnd, void* object) {
  std::lock_guard<std::mutex> lock(TableMutex());
  if (WindowRecord* rec = FindRecordLocked(hwnd)) rec->native = object;
}

void* GetNativeObject(HWND hwnd) {
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(hwnd);
  return rec ? rec->native : nullptr;
}

void SetCreationHook(CreationHook hook, void* context) {
  t_creationHook.hook = hook;
  t_creationHook.context = context;
}

void DestroyWindowFromNative(HWND hwnd) { DestroyTree(hwnd, false); }

void NotifyRectChanged(HWND hwnd, const RECT& rect) { SetRectInternal(hwnd, rect, false); }

void NotifyVisibilityChanged(HWND hwnd, bool visible) {
  SetStyleBits(hwnd, visible ? WS_VISIBLE : 0, visible ? 0 : WS_VISIBLE, false);
}

}  // namespace win

// ---------------------------------------------------------------------------
// Classes
// ---------------------------------------------------------------------------

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc) {
    return 0;
  }
  static std::atomic<ATOM> nextAtom{0xC000};
  std::lock_guard<std::mutex> lock(ClassMutex());
  const std::string key = Lower(wc->lpszClassName);
  if (Classes().count(key)) return 0;
  ClassInfo info;
  info.name = wc->lpszClassName;
  info.wc = *wc;
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) info.menuName = wc->lpszMenuName;
  info.wc.lpszClassName = nullptr;
  info.wc.lpszMenuName = nullptr;
  Classes()[key] = info;
  return nextAtom++;
}

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) return 0;
  WNDCLASSEX ex{};
  ex.cbSize = sizeof(ex);
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return RegisterClassEx(&ex);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  if (!className || IS_INTRESOURCE(className)) return FALSE;
  std::lock_guard<std::mutex> lock(ClassMutex());
  return Classes().erase(Lower(className)) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc) {
  if (!className || IS_INTRESOURCE(className)) return FALSE;
  std::lock_guard<std::mutex> lock(ClassMutex());
  auto it = Classes().find(Lower(className));
  if (it == Classes().end()) return FALSE;
  if (wc) {
    const WNDCLASSEX& ex = it->second.wc;
    wc->style = ex.style;
    wc->lpfnWndProc = ex.lpfnWndProc;
    wc->cbClsExtra = ex.cbClsExtra;
    wc->cbWndExtra = ex.cbWndExtra;
    wc->hInstance = ex.hInstance;
    wc->hIcon = ex.hIcon;
    wc->hCursor = ex.hCursor;
    wc->hbrBackground = ex.hbrBackground;
    wc->lpszMenuName = nullptr;
    wc->lpszClassName = className;
  }
  return TRUE;
}

// ---------------------------------------------------------------------------
// Creation and destruction
// ---------------------------------------------------------------------------

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    LPVOID param) {
  if (!className || IS_INTRESOURCE(className)) return nullptr;
  ClassInfo cls;
  {
    std::lock_guard<std::mutex> lock(ClassMutex());
    auto it = Classes().find(Lower(className));
    if (it == Classes().end()) return nullptr;
    cls = it->second;
  }
  const bool child = (style & WS_CHILD) != 0;
  if (child && !IsWindow(parent)) return nullptr;
  if (parent && !IsWindow(parent)) return nullptr;

  if (x == CW_USEDEFAULT) {
    x = child ? 0 : 100;
    y = child ? 0 : 100;
  }
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : 640;
    height = child ? 0 : 480;
  }

  auto record = std::make_unique<WindowRecord>();
  record->className = cls.name;
  record->proc = cls.wc.lpfnWndProc;
  record->style = style;
  record->exStyle = exStyle;
  record->instance = instance;
  record->threadId = GetCurrentThreadId();
  record->rect = RECT{x, y, x + width, y + height};
  if (child) {
    record->parent = parent;
    record->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menuOrId));
  } else {
    record->menu = menuOrId;
    // The owner of a top-level window is the top-level window of the parent given.
    record->owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
  }
  HWND hwnd = nullptr;
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    hwnd = AllocateLocked(std::move(record));
    if (child) {
      if (WindowRecord* p = FindRecordLocked(parent)) p->children.push_back(hwnd);
    }
  }
  CurrentQueue();  // a window's thread always has a queue

  CREATESTRUCT cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menuOrId;
  cs.hwndParent = parent;
  cs.cx = width;
  cs.cy = height;
  cs.x = x;
  cs.y = y;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  if (win::WindowBackend* backend = Backend()) {
    if (!backend->CreateNative(hwnd, cs)) {
      std::lock_guard<std::mutex> lock(TableMutex());
      ReleaseLocked(hwnd);
      return nullptr;
    }
  }
  if (t_creationHook.hook) {
    CreationHookSlot slot = t_creationHook;
    t_creationHook = CreationHookSlot{};  // one window per hook
    slot.hook(hwnd, cs, slot.context);
  }

  WindowRecord rec;
  if (!CopyRecord(hwnd, &rec)) return nullptr;
  if (!CallProcedure(rec.proc, hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyTree(hwnd, true);
    return nullptr;
  }
  if (!CopyRecord(hwnd, &rec)) return nullptr;
  if (CallProcedure(rec.proc, hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyTree(hwnd, true);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;
  RECT r{};
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    if (WindowRecord* live = FindRecordLocked(hwnd)) r = live->rect;
  }
  SendSizeAndMove(hwnd, r, r, true);
  if ((style & WS_VISIBLE) && IsWindow(hwnd)) {
    if (win::WindowBackend* backend = Backend()) backend->ShowNative(hwnd, SW_SHOW);
  }
  return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  if (!OnWindowThread(hwnd)) {
    return static_cast<BOOL>(
        RunOnWindowThread(hwnd, [hwnd] { return static_cast<LRESULT>(DestroyWindow(hwnd)); }));
  }
  return DestroyTree(hwnd, true);
}

BOOL IsWindow(HWND hwnd) {
  std::lock_guard<std::mutex> lock(TableMutex());
  return FindRecordLocked(hwnd) != nullptr ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// Procedures
// ---------------------------------------------------------------------------

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return CallProcedure(proc, hwnd, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hwnd)) return 0;
  if (win::WindowBackend* backend = Backend()) {
    LRESULT result = 0;
    if (backend->DefaultProcessing(hwnd, message, wParam, lParam, &result)) return result;
  }
  switch (message) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
        std::lock_guard<std::mutex> lock(TableMutex());
        if (WindowRecord* rec = FindRecordLocked(hwnd)) rec->text = cs->lpszName;
      }
      return TRUE;
    }
    case WM_SETTEXT: {
      std::lock_guard<std::mutex> lock(TableMutex());
      WindowRecord* rec = FindRecordLocked(hwnd);
      if (!rec) return FALSE;
      const char* text = reinterpret_cast<const char*>(lParam);
      rec->text = text ? text : "";
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0) return 0;
      std::lock_guard<std::mutex> lock(TableMutex());
      WindowRecord* rec = FindRecordLocked(hwnd);
      if (!rec) {
        buffer[0] = '\0';
        return 0;
      }
      const std::size_t n = std::min<std::size_t>(rec->text.size(), wParam - 1);
      std::memcpy(buffer, rec->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard<std::mutex> lock(TableMutex());
      WindowRecord* rec = FindRecordLocked(hwnd);
      return rec ? static_cast<LRESULT>(rec->text.size()) : 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_NCHITTEST:
      return 1;  // client area
    case WM_MOUSEACTIVATE:
      return 1;  // activate
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL: {
      // A child passes these on to its parent.
      WindowRecord rec;
      if (CopyRecord(hwnd, &rec) && (rec.style & WS_CHILD) && rec.parent) {
        return SendMessage(rec.parent, message, wParam, lParam);
      }
      return 0;
    }
    default:
      return 0;
  }
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(hwnd);
  if (!rec) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(rec->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(rec->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(rec->owner);
    case GWLP_ID:
      return rec->id;
    case GWLP_USERDATA:
      return rec->userData;
    case GWL_STYLE:
      return static_cast<LONG_PTR>(rec->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(rec->exStyle);
    default:
      if (index >= 0) {
        auto it = rec->extra.find(index);
        return it == rec->extra.end() ? 0 : it->second;
      }
      return 0;
  }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  if ((index == GWL_STYLE || index == GWL_EXSTYLE) && !OnWindowThread(hwnd)) {
    return RunOnWindowThread(hwnd, [=] { return SetWindowLongPtr(hwnd, index, value); });
  }
  LONG_PTR old = 0;
  DWORD oldStyle = 0;
  bool styleChanged = false;
  bool exStyleChanged = false;
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    WindowRecord* rec = FindRecordLocked(hwnd);
    if (!rec) return 0;
    switch (index) {
      case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(rec->proc);
        if (value) rec->proc = reinterpret_cast<WNDPROC>(value);
        return old;
      case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(rec->instance);
        rec->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
      case GWLP_HWNDPARENT:
        old = reinterpret_cast<LONG_PTR>(rec->owner);
        rec->owner = reinterpret_cast<HWND>(value);
        return old;
      case GWLP_ID:
        old = rec->id;
        rec->id = static_cast<int>(value);
        return old;
      case GWLP_USERDATA:
        old = rec->userData;
        rec->userData = value;
        return old;
      case GWL_STYLE:
        old = static_cast<LONG_PTR>(rec->style);
        oldStyle = rec->style;
        rec->style = static_cast<DWORD>(value);
        styleChanged = oldStyle != rec->style;
        break;
      case GWL_EXSTYLE:
        old = static_cast<LONG_PTR>(rec->exStyle);
        rec->exStyle = static_cast<DWORD>(value);
        exStyleChanged = static_cast<DWORD>(old) != rec->exStyle;
        break;
      default:
        if (index < 0) return 0;
        old = rec->extra[index];
        rec->extra[index] = value;
        return old;
    }
  }
  if (styleChanged) {
    if (win::WindowBackend* backend = Backend()) {
      backend->StyleChanged(hwnd, oldStyle, static_cast<DWORD>(value));
    }
  }
  if (styleChanged || exStyleChanged) {
    SendMessage(hwnd, WM_STYLECHANGED,
                static_cast<WPARAM>(index == GWL_STYLE ? GWL_STYLE : GWL_EXSTYLE), 0);
  }
  return old;
}

LONG GetWindowLong(HWND hwnd, int index) {
  return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  LONG_PTR wide = value;
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    wide = static_cast<LONG_PTR>(static_cast<DWORD>(value));
  }
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, wide));
}

int GetClassName(HWND hwnd, LPSTR buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  WindowRecord rec;
  if (!CopyRecord(hwnd, &rec)) {
    buffer[0] = '\0';
    return 0;
  }
  const int n = std::min<int>(static_cast<int>(rec.className.size()), maxCount - 1);
  std::memcpy(buffer, rec.className.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  WindowRecord rec;
  if (!CopyRecord(hwnd, &rec)) return 0;
  if (processId) *processId = 1;
  return rec.threadId;
}

// ---------------------------------------------------------------------------
// Tree
// ---------------------------------------------------------------------------

HWND GetParent(HWND hwnd) {
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(hwnd);
  if (!rec) return nullptr;
  if (rec->style & WS_CHILD) return rec->parent;
  if (rec->style & WS_POPUP) return rec->owner;
  return nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
  if (newParent && !IsWindow(newParent)) return nullptr;
  if (!OnWindowThread(child)) {
    return reinterpret_cast<HWND>(RunOnWindowThread(
        child, [=] { return reinterpret_cast<LRESULT>(SetParent(child, newParent)); }));
  }
  HWND old = nullptr;
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    WindowRecord* rec = FindRecordLocked(child);
    if (!rec) return nullptr;
    old = rec->parent;
    if (old) {
      if (WindowRecord* p = FindRecordLocked(old)) {
        p->children.erase(std::remove(p->children.begin(), p->children.end(), child),
                          p->children.end());
      }
    }
    rec->parent = newParent;
    if (newParent) {
      if (WindowRecord* p = FindRecordLocked(newParent)) p->children.push_back(child);
    }
  }
  if (win::WindowBackend* backend = Backend()) backend->SetNativeParent(child, newParent);
  return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(hwnd);
  if (!rec) return nullptr;
  switch (flags) {
    case GA_PARENT:
      return rec->parent;
    case GA_ROOT: {
      while (rec->parent) {
        WindowRecord* p = FindRecordLocked(rec->parent);
        if (!p) break;
        rec = p;
      }
      return rec->hwnd;
    }
    case GA_ROOTOWNER: {
      for (;;) {
        while (rec->parent) {
          WindowRecord* p = FindRecordLocked(rec->parent);
          if (!p) break;
          rec = p;
        }
        if (!rec->owner) break;
        WindowRecord* o = FindRecordLocked(rec->owner);
        if (!o) break;
        rec = o;
      }
      return rec->hwnd;
    }
    default:
      return nullptr;
  }
}

HWND GetWindow(HWND hwnd, UINT relation) {
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(hwnd);
  if (!rec) return nullptr;
  if (relation == GW_CHILD) return rec->children.empty() ? nullptr : rec->children.front();
  if (relation == GW_OWNER) return rec->owner;
  if (!rec->parent) return nullptr;  // top-level siblings are not ordered here
  WindowRecord* parent = FindRecordLocked(rec->parent);
  if (!parent) return nullptr;
  const auto& siblings = parent->children;
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  if (it == siblings.end()) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return (it + 1) == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return it == siblings.begin() ? nullptr : *(it - 1);
    default:
      return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) { return hwnd ? GetWindow(hwnd, GW_CHILD) : nullptr; }

HWND GetDesktopWindow() { return nullptr; }

BOOL IsChild(HWND parent, HWND hwnd) {
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(hwnd);
  while (rec && (rec->style & WS_CHILD) && rec->parent) {
    if (rec->parent == parent) return TRUE;
    rec = FindRecordLocked(rec->parent);
  }
  return FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  std::vector<HWND> all;
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    WindowRecord* rec = FindRecordLocked(parent);
    if (!rec) return FALSE;
    for (HWND child : rec->children) CollectSubtreeLocked(child, &all);
  }
  for (HWND w : all) {
    if (!IsWindow(w)) continue;
    if (!proc(w, lParam)) break;
  }
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(dialog);
  if (!rec) return nullptr;
  for (HWND child : rec->children) {
    WindowRecord* c = FindRecordLocked(child);
    if (c && c->id == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(hwnd);
  return rec ? rec->id : 0;
}

namespace {

bool UsableLocked(const WindowRecord& rec) {
  return (rec.style & WS_VISIBLE) && !(rec.style & WS_DISABLED);
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* dlg = FindRecordLocked(dialog);
  if (!dlg || dlg->children.empty()) return nullptr;
  const auto& kids = dlg->children;
  const int n = static_cast<int>(kids.size());
  int start = previous ? n : -1;
  auto it = std::find(kids.begin(), kids.end(), control);
  if (it != kids.end()) start = static_cast<int>(it - kids.begin());
  const int step = previous ? -1 : 1;
  for (int k = 1; k <= n; ++k) {
    const int i = ((start + step * k) % n + n) % n;
    WindowRecord* c = FindRecordLocked(kids[static_cast<std::size_t>(i)]);
    if (c && (c->style & WS_TABSTOP) && UsableLocked(*c)) return c->hwnd;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* dlg = FindRecordLocked(dialog);
  if (!dlg) return nullptr;
  const auto& kids = dlg->children;
  auto it = std::find(kids.begin(), kids.end(), control);
  if (it == kids.end()) return nullptr;
  // The group runs from the last WS_GROUP window at or before the control up
  // to the next WS_GROUP window.
  std::size_t first = static_cast<std::size_t>(it - kids.begin());
  while (first > 0) {
    WindowRecord* c = FindRecordLocked(kids[first]);
    if (c && (c->style & WS_GROUP)) break;
    --first;
  }
  std::size_t last = first;
  while (last + 1 < kids.size()) {
    WindowRecord* c = FindRecordLocked(kids[last + 1]);
    if (c && (c->style & WS_GROUP)) break;
    ++last;
  }
  const int count = static_cast<int>(last - first + 1);
  const int pos = static_cast<int>(static_cast<std::size_t>(it - kids.begin()) - first);
  const int step = previous ? -1 : 1;
  for (int k = 1; k <= count; ++k) {
    const int i = ((pos + step * k) % count + count) % count;
    WindowRecord* c = FindRecordLocked(kids[first + static_cast<std::size_t>(i)]);
    if (c && UsableLocked(*c)) return c->hwnd;
  }
  return control;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
  if (!name) return FALSE;
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(hwnd);
  if (!rec) return FALSE;
  rec->props[Lower(name)] = data;
  return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
  if (!name) return nullptr;
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(hwnd);
  if (!rec) return nullptr;
  auto it = rec->props.find(Lower(name));
  return it == rec->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  if (!name) return nullptr;
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(hwnd);
  if (!rec) return nullptr;
  auto it = rec->props.find(Lower(name));
  if (it == rec->props.end()) return nullptr;
  HANDLE data = it->second;
  rec->props.erase(it);
  return data;
}

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!IsWindow(hwnd)) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE
                                                                                      : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  buffer[0] = '\0';
  if (!IsWindow(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                      reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int maxCount) {
  if (buffer && maxCount > 0) buffer[0] = '\0';
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(GetWindowText(item, buffer, maxCount)) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  const std::string text =
      isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemText(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  const int length = GetWindowTextLength(item);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowText(item, text.data(), length + 1);
  text.resize(std::strlen(text.c_str()));
  // Leading and trailing blanks are allowed, nothing else.
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (isSigned && i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0;
  std::uint64_t value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    if (value > 0xFFFFFFFFull) return 0;
    ++i;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return 0;
  if (isSigned) {
    const std::int64_t signedValue =
        negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    if (signedValue < INT32_MIN || signedValue > INT32_MAX) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(static_cast<int>(signedValue));
  }
  if (translated) *translated = TRUE;
  return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessage(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) {
    if (HWND item = GetDlgItem(dialog, id)) {
      SendMessage(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  return TRUE;
}

// ---------------------------------------------------------------------------
// State and geometry
// ---------------------------------------------------------------------------

BOOL ShowWindow(HWND hwnd, int command) {
  // Windows change on their own thread, whoever asks.
  if (!OnWindowThread(hwnd)) {
    return static_cast<BOOL>(RunOnWindowThread(
        hwnd, [hwnd, command] { return static_cast<LRESULT>(ShowWindow(hwnd, command)); }));
  }
  WindowRecord rec;
  if (!CopyRecord(hwnd, &rec)) return FALSE;
  const BOOL wasVisible = (rec.style & WS_VISIBLE) ? TRUE : FALSE;
  const bool show = command != SW_HIDE;
  if (show != static_cast<bool>(wasVisible)) {
    CallProcedure(rec.proc, hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  }
  SetStyleBits(hwnd, show ? WS_VISIBLE : 0, show ? 0 : WS_VISIBLE, false);
  if (command == SW_SHOWMAXIMIZED) SetStyleBits(hwnd, WS_MAXIMIZE, WS_MINIMIZE, false);
  if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE) {
    SetStyleBits(hwnd, WS_MINIMIZE, WS_MAXIMIZE, false);
  }
  if (command == SW_RESTORE || command == SW_SHOWNORMAL) {
    SetStyleBits(hwnd, 0, WS_MINIMIZE | WS_MAXIMIZE, false);
  }
  if (win::WindowBackend* backend = Backend()) backend->ShowNative(hwnd, command);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(hwnd);
  if (!rec) return FALSE;
  while (rec) {
    if (!(rec->style & WS_VISIBLE)) return FALSE;
    if (!(rec->style & WS_CHILD) || !rec->parent) break;
    rec = FindRecordLocked(rec->parent);
  }
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  if (!OnWindowThread(hwnd)) {
    return static_cast<BOOL>(RunOnWindowThread(
        hwnd, [hwnd, enable] { return static_cast<LRESULT>(EnableWindow(hwnd, enable)); }));
  }
  WindowRecord rec;
  if (!CopyRecord(hwnd, &rec)) return FALSE;
  const BOOL wasDisabled = (rec.style & WS_DISABLED) ? TRUE : FALSE;
  if (static_cast<bool>(enable) == static_cast<bool>(wasDisabled)) {
    SetStyleBits(hwnd, enable ? 0 : WS_DISABLED, enable ? WS_DISABLED : 0, true);
    if (!enable) {
      // A disabled window cannot keep the focus.
      HWND focus = GetFocus();
      if (focus == hwnd || IsChild(hwnd, focus)) SetFocus(nullptr);
    }
    CallProcedure(rec.proc, hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard<std::mutex> lock(TableMutex());
  WindowRecord* rec = FindRecordLocked(hwnd);
  return rec && !(rec->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_MINIMIZE) ? TRUE : FALSE; }

BOOL IsZoomed(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_MAXIMIZE) ? TRUE : FALSE; }

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  if (!SetRectInternal(hwnd, RECT{x, y, x + width, y + height}, true)) return FALSE;
  if (repaint) InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WindowRecord rec;
  if (!CopyRecord(hwnd, &rec)) return FALSE;
  RECT r = rec.rect;
  if (!(flags & SWP_NOMOVE)) {
    const LONG w = r.right - r.left;
    const LONG h = r.bottom - r.top;
    r.left = x;
    r.top = y;
    r.right = x + w;
    r.bottom = y + h;
  }
  if (!(flags & SWP_NOSIZE)) {
    r.right = r.left + cx;
    r.bottom = r.top + cy;
  }
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
    SetRectInternal(hwnd, r, true);
  }
  if (!(flags & SWP_NOZORDER)) {
    {
      std::lock_guard<std::mutex> lock(TableMutex());
      WindowRecord* live = FindRecordLocked(hwnd);
      WindowRecord* parent = live ? FindRecordLocked(live->parent) : nullptr;
      if (parent) {
        auto& kids = parent->children;
        kids.erase(std::remove(kids.begin(), kids.end(), hwnd), kids.end());
        if (insertAfter == HWND_BOTTOM) {
          kids.push_back(hwnd);
        } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST ||
                   insertAfter == HWND_NOTOPMOST) {
          kids.insert(kids.begin(), hwnd);
        } else {
          auto after = std::find(kids.begin(), kids.end(), insertAfter);
          kids.insert(after == kids.end() ? kids.end() : after + 1, hwnd);
        }
      }
    }
    if (win::WindowBackend* backend = Backend()) {
      backend->SetNativeZOrder(hwnd, insertAfter);
    }
  }
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  if (flags & SWP_FRAMECHANGED) InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  WindowRecord rec;
  if (!CopyRecord(hwnd, &rec)) return FALSE;
  *rect = rec.rect;
  if ((rec.style & WS_CHILD) && rec.parent) {
    POINT origin{0, 0};
    ClientToScreen(rec.parent, &origin);
    OffsetRect(rect, origin.x, origin.y);
  }
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  WindowRecord rec;
  if (!CopyRecord(hwnd, &rec)) return FALSE;
  if (win::WindowBackend* backend = Backend()) {
    if (backend->GetNativeClientRect(hwnd, rect)) return TRUE;
  }
  *rect = RECT{0, 0, rec.rect.right - rec.rect.left, rec.rect.bottom - rec.rect.top};
  return TRUE;
}

namespace {

bool ClientOrigin(HWND hwnd, POINT* origin) {
  if (win::WindowBackend* backend = Backend()) {
    if (backend->GetClientOrigin(hwnd, origin)) return true;
  }
  WindowRecord rec;
  if (!CopyRecord(hwnd, &rec)) return false;
  POINT p{rec.rect.left, rec.rect.top};
  if ((rec.style & WS_CHILD) && rec.parent) {
    POINT parentOrigin{0, 0};
    if (!ClientOrigin(rec.parent, &parentOrigin)) return false;
    p.x += parentOrigin.x;
    p.y += parentOrigin.y;
  }
  *origin = p;
  return true;
}

}  // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!point) return FALSE;
  POINT origin{0, 0};
  if (!ClientOrigin(hwnd, &origin)) return FALSE;
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!point) return FALSE;
  POINT origin{0, 0};
  if (!ClientOrigin(hwnd, &origin)) return FALSE;
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0};
  POINT b{0, 0};
  if (from) ClientOrigin(from, &a);
  if (to) ClientOrigin(to, &b);
  const LONG dx = a.x - b.x;
  const LONG dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(static_cast<unsigned>(dx) & 0xFFFF, static_cast<unsigned>(dy) & 0xFFFF);
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!IsWindow(hwnd)) return FALSE;
  if (!OnWindowThread(hwnd)) {
    const bool whole = rect == nullptr;
    const RECT copy = rect ? *rect : RECT{};
    return static_cast<BOOL>(RunOnWindowThread(hwnd, [=] {
      return static_cast<LRESULT>(InvalidateRect(hwnd, whole ? nullptr : &copy, erase));
    }));
  }
  if (win::WindowBackend* backend = Backend()) backend->Invalidate(hwnd, rect, erase != FALSE);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  if (!OnWindowThread(hwnd)) {
    return static_cast<BOOL>(
        RunOnWindowThread(hwnd, [hwnd] { return static_cast<LRESULT>(UpdateWindow(hwnd)); }));
  }
  if (win::WindowBackend* backend = Backend()) backend->Update(hwnd);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
  if (!IsWindow(hwnd)) return FALSE;
  if (flags & (RDW_INVALIDATE | RDW_ERASE | RDW_FRAME))
    InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
  if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
  return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

HWND WindowFromPoint(POINT point) {
  if (win::WindowBackend* backend = Backend()) return backend->WindowAtPoint(point);
  return nullptr;
}

// ---------------------------------------------------------------------------
// Rectangles
// ---------------------------------------------------------------------------

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL IsRectEmpty(const RECT* rect) {
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL PtInRect(const RECT* rect, POINT p) {
  return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (r.left >= r.right || r.top >= r.bottom) {
    *out = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *out = r;
  return TRUE;
}

BOOL UnionRect(LPRECT out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  if (IsRectEmpty(a)) {
    *out = *b;
  } else if (IsRectEmpty(b)) {
    *out = *a;
  } else {
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return IsRectEmpty(out) ? FALSE : TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}

BOOL CopyRect(LPRECT out, const RECT* in) {
  if (!out || !in) return FALSE;
  *out = *in;
  return TRUE;
}
