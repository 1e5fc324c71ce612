#include "core/diag/DbgTrace.h"

#include "core/base/PlatformPaths.h"
#include "core/diag/FileExists.h"
#include "core/diag/detail/DbgState.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <mutex>

namespace uvo::dbg {

namespace {

// Switches of the context and the writer, each tested once per process.
Switch g_contextThreadId;
Switch g_contextNoLineNumber;
Switch g_writeDebugAny;
Switch g_writeLogAny;
Switch g_writeDebug;
Switch g_writeLog;
Switch g_writeThreadFiles;

std::atomic<std::size_t> g_widestContext{0};
std::atomic<bool> g_firstWrite{true};  // guarded by the output lock once set up

std::mutex& OutputLock() {
  static std::mutex lock;
  return lock;
}

std::string ThreadIdText() { return std::to_string(static_cast<long long>(::gettid())); }

void WriteTraceFile(const std::string& line) {
  std::string name = paths::DiagnosticsFolder() + "DebugLog";
  if (g_writeThreadFiles.On(kThreadFilesMarker)) name += "_" + ThreadIdText();
  name += ".txt";
  const bool truncate = g_firstWrite.exchange(false, std::memory_order_relaxed);
  // Cleared whether or not the file opens: only the run's first write truncates.
  std::ofstream file(name, truncate ? std::ios::out | std::ios::trunc | std::ios::binary
                                    : std::ios::out | std::ios::app | std::ios::binary);
  if (file.is_open()) file << line;
}

}  // namespace

std::string MarkerPath(std::string_view name) {
  std::string path = paths::DiagnosticsFolder();
  path += name;
  path += ".dbg";
  return path;
}

bool Switch::Decide(const char* marker) noexcept {
  bool on = false;
  try {
    on = marker != nullptr && gnFileExists(MarkerPath(marker));
  } catch (...) {
    on = false;  // a marker that cannot be tested counts as absent
  }
  state_.store(on ? kOn : kOff, std::memory_order_relaxed);
  return on;
}

std::string QualifiedName(std::string_view signature) {
  std::string_view text = signature;
  const std::size_t with = text.find(" [with ");
  if (with != std::string_view::npos) text = text.substr(0, with);
  // A lambda's text ends in its own "<lambda(...)>" and has no return type.
  if (!text.empty() && text.back() == '>') return std::string(text);

  const std::size_t close = text.rfind(')');
  if (close == std::string_view::npos) return std::string(text);
  std::size_t open = std::string_view::npos;
  int depth = 0;
  for (std::size_t i = close + 1; i-- > 0;) {
    if (text[i] == ')') {
      ++depth;
    } else if (text[i] == '(' && --depth == 0) {
      open = i;
      break;
    }
  }
  if (open == std::string_view::npos) return std::string(text);
  const std::string_view head = text.substr(0, open);

  // The name starts after the last blank outside template brackets; an
  // operator's own symbols ("operator<", "operator()") take no part.
  std::size_t scanEnd = head.size();
  const std::size_t op = head.rfind("operator");
  if (op != std::string_view::npos && (op == 0 || head[op - 1] == ':' || head[op - 1] == ' ')) {
    scanEnd = op;
  }
  int angle = 0;
  std::size_t start = 0;
  for (std::size_t i = scanEnd; i-- > 0;) {
    const char c = head[i];
    if (c == '>') {
      ++angle;
    } else if (c == '<') {
      --angle;
    } else if (c == ' ' && angle == 0) {
      start = i + 1;
      break;
    }
  }
  return std::string(head.substr(start));
}

namespace detail {

void ResetWriter() {
  for (Switch* s : {&g_contextThreadId, &g_contextNoLineNumber, &g_writeDebugAny, &g_writeLogAny,
                    &g_writeDebug, &g_writeLog, &g_writeThreadFiles}) {
    s->Reset();
  }
  g_widestContext.store(0, std::memory_order_relaxed);
  g_firstWrite.store(true, std::memory_order_relaxed);
}

}  // namespace detail

}  // namespace uvo::dbg

std::string DbgContext(const std::string& file, int line, const std::string& function,
                       const std::string& label) {
  using namespace uvo::dbg;
  std::string thread;
  if (g_contextThreadId.On(kThreadIdMarker)) thread = ThreadIdText() + " ";
  if (g_contextNoLineNumber.On(kNoLineNumberMarker)) line = 0;

  std::string context;
  context.reserve(file.size() + function.size() + label.size() + thread.size() + 24);
  context += ' ';
  context += file;
  context += '(';
  context += std::to_string(line);
  context += "): ";
  context += function;
  context += "()";
  context += thread;
  context += label;
  return context;
}

void DbgWrite(const std::string& context, const std::string& value) {
  using namespace uvo::dbg;
  try {
    if (!g_writeDebugAny.On(kDebugChannelMarker) && !g_writeLogAny.On(kLogChannelMarker)) return;

    // Starts at the first context's length; later shorter contexts are padded.
    std::size_t widest = g_widestContext.load(std::memory_order_relaxed);
    while (context.size() > widest && !g_widestContext.compare_exchange_weak(
                                          widest, context.size(), std::memory_order_relaxed)) {
    }
    if (context.size() > widest) widest = context.size();

    std::string line;
    line.reserve(widest + value.size() + 4);
    line += context;
    line += " = ";
    line.append(widest - context.size(), ' ');
    line += value;
    line += '\n';

    std::lock_guard<std::mutex> lock(OutputLock());
    if (g_writeDebug.On(kDebugChannelMarker)) {
      // Standard error stands in for the debugger's output.
      std::fputs(line.c_str(), stderr);
      std::fflush(stderr);
      std::fputs(line.c_str(), stdout);
      std::fflush(stdout);
    }
    if (g_writeLog.On(kLogChannelMarker)) WriteTraceFile(line);
  } catch (...) {
    // The trace never disturbs the traced program.
  }
}
