#include "core/diag/DbgElapsed.h"

#include "core/diag/detail/DbgState.h"

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

#include <boost/date_time/posix_time/posix_time.hpp>

namespace uvo::dbg {

namespace {

// Microseconds of the local wall clock at the previous call; kNoReference
// before the first call. Shared by every thread and every trace point.
constexpr std::int64_t kNoReference = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> g_reference{kNoReference};

std::int64_t LocalMicroseconds() {
  static const boost::posix_time::ptime kEpoch(boost::gregorian::date(1970, 1, 1));
  return (boost::posix_time::microsec_clock::local_time() - kEpoch).total_microseconds();
}

template <class T>
std::string ToChars(T value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string SignedText(long long value) { return ToChars(value); }
std::string UnsignedText(unsigned long long value) { return ToChars(value); }
std::string RealText(double value) { return ToChars(value); }

std::string PointerText(const void* value) {
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "%p", value);
  return buffer;
}

namespace detail {

void ResetElapsed() { g_reference.store(kNoReference, std::memory_order_relaxed); }

}  // namespace detail

}  // namespace uvo::dbg

DbgText DbgElapsed() {
  using uvo::dbg::g_reference;
  using uvo::dbg::kNoReference;
  const std::int64_t now = uvo::dbg::LocalMicroseconds();
  const std::int64_t previous = g_reference.load(std::memory_order_relaxed);
  DbgText text;
  if (previous == kNoReference) {
    text.assign("not-a-date-time");
  } else {
    text.assign(
        boost::posix_time::to_simple_string(boost::posix_time::microseconds(now - previous)));
  }
  g_reference.store(uvo::dbg::LocalMicroseconds(), std::memory_order_relaxed);
  return text;
}
