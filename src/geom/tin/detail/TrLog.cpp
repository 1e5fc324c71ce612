#include "geom/tin/detail/TrLog.h"

#include "core/diag/UvLog.h"

namespace uvo {

void trLog(const char* a_file, int a_line, int a_severity, const std::string& a_text) {
  try {
    UvLog::Instance()->Log(a_file ? a_file : "", a_line,
                           static_cast<uvlog::MessageTypeEnum>(a_severity), a_text);
  } catch (...) {
    // Reporting is best effort; the caller's result stands.
  }
}

}  // namespace uvo
