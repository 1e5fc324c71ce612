#include "core/messages/CollectedOutput.h"

#include <QCoreApplication>

#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include "core/diag/QuietMode.h"
#include "core/diag/UvLog.h"
#include "core/messages/MessageBoxes.h"

namespace {

std::mutex& ToolkitMutex() {
  static std::mutex mutex;
  return mutex;
}

GnToolkitCollectedFunction& ToolkitFunction() {
  static GnToolkitCollectedFunction function;
  return function;
}

}  // namespace

GnToolkitCollectedFunction gnSetToolkitCollectedFunction(GnToolkitCollectedFunction function) {
  std::lock_guard<std::mutex> lock(ToolkitMutex());
  return std::exchange(ToolkitFunction(), std::move(function));
}

bool gnShowCollectedMessages(HWND parent, bool show) {
  std::shared_ptr<uvo::UvLog> log;
  try {
    log = uvo::UvLog::Instance();
  } catch (const std::exception&) {
    return false;  // no log, nothing collected
  }
  if (log->CollectedCount() == 0 || uvo::IsQuiet()) return false;
  if (QCoreApplication::instance() != nullptr) {
    GnToolkitCollectedFunction toolkit;
    {
      std::lock_guard<std::mutex> lock(ToolkitMutex());
      toolkit = ToolkitFunction();
    }
    if (toolkit) {
      if (const std::optional<bool> shown = toolkit(parent, show)) return *shown;
    }
  }
  gnMessageWithOk(2, log->CollectedText());
  return true;
}
