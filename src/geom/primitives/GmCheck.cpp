#include "geom/primitives/GmCheck.h"

#include <stdexcept>
#include <string>

#include "core/diag/UvLog.h"

namespace uvo {

void gmLogFailedCheck(const char* file, int line, const char* condition) {
  try {
    UvLog::Instance()->Log(file ? file : "", line, uvlog::debug,
                           std::string(condition ? condition : "") + " failed");
  } catch (...) {
    // A log that cannot be made must not turn a checked precondition into a
    // crash of the caller.
  }
}

void gmThrowFailedCheck(const char* file, int line, const char* condition, const char* text) {
  gmLogFailedCheck(file, line, condition);
  throw std::runtime_error(text ? text : "");
}

}  // namespace uvo
