#pragma once
// Large working arrays (point and triangle indexes, triangulations) are
// filled right after they are allocated, and the first touch of every small
// page of fresh memory costs a page fault, which on some systems costs more
// than filling the page. Asking for 2 MiB pages over such an array takes
// most of that cost away. It is advice only: where the system declines it,
// nothing changes but the speed.

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace uvo {

// Asks for large pages over the whole 2 MiB pages inside the range; ranges
// under 4 MiB are left alone. Only untouched pages profit, so call it before
// the array is written.
inline void gmAdviseLargePages(const void* a_data, std::size_t a_bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kPage = std::uintptr_t(1) << 21;
  if (!a_data || a_bytes < 2 * kPage) return;
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(a_data);
  const std::uintptr_t begin = (first + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t end = (first + a_bytes) & ~(kPage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)a_data;
  (void)a_bytes;
#endif
}

// Room for a_n items, the new room advised as above before anything is
// written to it (only the items already held are copied into it). Nothing
// when the vector has the room already.
template <class T>
void gmReserveLarge(std::vector<T>& a_v, std::size_t a_n) {
  if (a_v.capacity() >= a_n) return;
  a_v.reserve(a_n);
  gmAdviseLargePages(a_v.data(), a_v.capacity() * sizeof(T));
}

}  // namespace uvo
