// Dropped files: the HDROP block a window receives with WM_DROPFILES.

#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace {

struct DropBlock {
  std::vector<std::string> paths;
  POINT point{};
  bool inClient = false;
};

std::mutex g_dropMutex;

std::unordered_set<DropBlock*>& LiveDrops() {
  static auto* live = new std::unordered_set<DropBlock*>;
  return *live;
}

DropBlock* Find(HDROP drop) {
  auto* block = reinterpret_cast<DropBlock*>(drop);
  return LiveDrops().count(block) ? block : nullptr;
}

}  // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  const auto ex = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  const DWORD next = accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~WS_EX_ACCEPTFILES);
  if (next != ex) SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(next));
}

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
  std::lock_guard<std::mutex> lock(g_dropMutex);
  DropBlock* block = Find(drop);
  if (!block) return 0;
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(block->paths.size());
  if (index >= block->paths.size()) return 0;
  const std::string& path = block->paths[index];
  if (!buffer || size == 0) return static_cast<UINT>(path.size());
  const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
  std::memcpy(buffer, path.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
  std::lock_guard<std::mutex> lock(g_dropMutex);
  DropBlock* block = Find(drop);
  if (!block || !point) return FALSE;
  *point = block->point;
  return block->inClient ? TRUE : FALSE;
}

void DragFinish(HDROP drop) {
  std::lock_guard<std::mutex> lock(g_dropMutex);
  DropBlock* block = Find(drop);
  if (!block) return;
  LiveDrops().erase(block);
  delete block;
}

namespace win {

HDROP CreateDropFiles(const std::vector<std::string>& paths, POINT point, bool inClient) {
  auto* block = new DropBlock{paths, point, inClient};
  std::lock_guard<std::mutex> lock(g_dropMutex);
  LiveDrops().insert(block);
  return reinterpret_cast<HDROP>(block);
}

BOOL PostDropFiles(HWND hwnd, const std::vector<std::string>& paths, POINT clientPoint) {
  if (paths.empty()) return FALSE;
  // The drop goes to the nearest window (this one or an ancestor) that
  // accepts files, with the point in that window's client coordinates.
  POINT point = clientPoint;
  for (HWND target = hwnd; target; target = GetParent(target)) {
    if (static_cast<DWORD>(GetWindowLong(target, GWL_EXSTYLE)) & WS_EX_ACCEPTFILES) {
      if (target != hwnd) MapWindowPoints(hwnd, target, &point, 1);
      RECT client{};
      GetClientRect(target, &client);
      HDROP drop = CreateDropFiles(paths, point, PtInRect(&client, point) != FALSE);
      if (PostMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) return TRUE;
      DragFinish(drop);
      return FALSE;
    }
    if (!(static_cast<DWORD>(GetWindowLong(target, GWL_STYLE)) & WS_CHILD)) break;
  }
  return FALSE;
}

}  // namespace win
