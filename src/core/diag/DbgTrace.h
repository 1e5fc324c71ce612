#pragma once
// Trace points switched on by marker files in the diagnostics folder.
//
// A trace point writes one line "<context> = <value>" when its topic marker
// exists; its switch is decided the first time the point is reached and kept
// for the whole run, so a disabled point costs one test of a cached flag and
// evaluates nothing. Where a line goes is decided by the channel markers:
// "debug_uvo_debug" (standard error as the debugger output, and standard
// output) and "debug_uvo_log" (the trace file DebugLog.txt).
//
//   DbgTraceEntry(uvo::dbg::kTraceMarker);               // entry of a function
//   DbgTrace(uvo::dbg::kTraceMarker, DbgElapsed() ^ " LoadFrame");
//   DbgTrace(m_shader_supported);                        // value dump, no topic
//
// An expression with a comma outside parentheses must be put in parentheses.

#include "core/diag/DbgElapsed.h"  // the standard trace value starts with it

#include <atomic>
#include <string>
#include <string_view>

namespace uvo::dbg {

// Marker names; the marker file is DiagnosticsFolder() + name + ".dbg".
// Topics:
inline constexpr char kTraceMarker[] = "debug_uvo_trace";
inline constexpr char kDmiMarker[] = "debug_uvo_dmi";
inline constexpr char kContourColorsMarker[] = "debug_uvo_contour_colors";
// Channels and the form of the lines:
inline constexpr char kDebugChannelMarker[] = "debug_uvo_debug";
inline constexpr char kLogChannelMarker[] = "debug_uvo_log";
inline constexpr char kNoLineNumberMarker[] = "debug_uvo_debug_nolinenum";
inline constexpr char kThreadIdMarker[] = "debug_uvo_protect_debug_threadid";
inline constexpr char kThreadFilesMarker[] = "debug_uvo_debug_thread_files";

// Full path of the marker file of `name`.
std::string MarkerPath(std::string_view name);

// One place's cached marker test. Constant-initialised, so a static Switch
// needs no guard; the marker is tested on the first call only.
class Switch {
 public:
  constexpr Switch() noexcept = default;

  bool On(const char* marker) noexcept {
    const signed char state = state_.load(std::memory_order_relaxed);
    if (state == kOff) return false;
    if (state == kOn) return true;
    return Decide(marker);
  }

  // Makes the next On test the marker again (the start of a run, for tests).
  void Reset() noexcept { state_.store(kUntested, std::memory_order_relaxed); }

 private:
  static constexpr signed char kUntested = 0;
  static constexpr signed char kOff = 1;
  static constexpr signed char kOn = 2;
  bool Decide(const char* marker) noexcept;
  std::atomic<signed char> state_{kUntested};
};

// The qualified function name ("uvo::CMdiApp::InitInstance") out of the
// compiler's full signature text (__PRETTY_FUNCTION__).
std::string QualifiedName(std::string_view signature);

}  // namespace uvo::dbg

// " file(line): function()" + thread id and " " when that switch is on +
// label. The line is written as 0 under the no-line-number switch.
std::string DbgContext(const std::string& file, int line, const std::string& function,
                       const std::string& label);

// Writes "context = value\n" to the channels that are on, the value pushed
// right so that values line up with the widest context written so far.
// Reports no failure.
void DbgWrite(const std::string& context, const std::string& value);

#define KYR_DBG_WRITE_(label, expr)                                                            \
  ::DbgWrite(                                                                                  \
      ::DbgContext(__FILE__, __LINE__, ::uvo::dbg::QualifiedName(__PRETTY_FUNCTION__), label), \
      ::uvo::dbg::ValueText(expr))

#define KYR_DBG_TRACE_IF_(marker, expr)            \
  do {                                             \
    static ::uvo::dbg::Switch kyr_dbg_switch_;     \
    if (kyr_dbg_switch_.On(marker)) [[unlikely]] { \
      KYR_DBG_WRITE_(#expr, expr);                 \
    }                                              \
  } while (false)

#define KYR_DBG_DUMP_(expr)      \
  do {                           \
    KYR_DBG_WRITE_(#expr, expr); \
  } while (false)

#define KYR_DBG_PICK_(a, b, name, ...) name

// DbgTrace(marker, expression): a trace point of the marker's topic.
// DbgTrace(expression): a value dump, written whenever a channel is on.
#define DbgTrace(...) KYR_DBG_PICK_(__VA_ARGS__, KYR_DBG_TRACE_IF_, KYR_DBG_DUMP_, )(__VA_ARGS__)

// The entry trace of a function: value elapsed time "^" qualified name,
// label "DbgElapsed() ^ __FUNCTION__".
#define DbgTraceEntry(marker)                                                        \
  do {                                                                               \
    static ::uvo::dbg::Switch kyr_dbg_switch_;                                       \
    if (kyr_dbg_switch_.On(marker)) [[unlikely]] {                                   \
      KYR_DBG_WRITE_("DbgElapsed() ^ __FUNCTION__",                                  \
                     DbgElapsed() ^ ::uvo::dbg::QualifiedName(__PRETTY_FUNCTION__)); \
    }                                                                                \
  } while (false)
