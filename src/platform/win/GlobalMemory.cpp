#include "platform/win/WinBase.h"

#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

struct Block {
  SIZE_T size = 0;
  int locks = 0;
  unsigned char* data = nullptr;
};

// Known blocks, so that a stray handle is refused instead of read.
std::mutex g_mutex;
std::unordered_map<void*, Block> g_blocks;

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  auto* data = new (std::nothrow) unsigned char[bytes ? bytes : 1];
  if (!data) return nullptr;
  if (flags & GMEM_ZEROINIT) std::memset(data, 0, bytes ? bytes : 1);
  std::lock_guard<std::mutex> lock(g_mutex);
  g_blocks[data] = Block{bytes, 0, data};
  return data;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  if (!memory) return nullptr;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_blocks.find(memory);
  if (it == g_blocks.end()) return memory;
  delete[] it->second.data;
  g_blocks.erase(it);
  return nullptr;
}

LPVOID GlobalLock(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_blocks.find(memory);
  if (it == g_blocks.end()) return nullptr;
  ++it->second.locks;
  return it->second.data;
}

BOOL GlobalUnlock(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_blocks.find(memory);
  if (it == g_blocks.end() || it->second.locks == 0) return FALSE;
  --it->second.locks;
  return it->second.locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_blocks.find(memory);
  return it == g_blocks.end() ? 0 : it->second.size;
}
