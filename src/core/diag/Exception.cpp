#include "core/diag/Exception.h"

namespace uvo::exceptions {

namespace {
// The frame lines differ in their number of "=" (7 + 9 and 6 + 6); readers of
// old reports match them as they stand.
const char* const kOpenFrame = "=======EXCEPTION=========\n";
const char* const kCloseFrame = "======END EXCEPTION======\n";
}  // namespace

Exception::Exception(const std::string& message)
    : std::runtime_error(message), m_report(std::string(kOpenFrame) + message + "\n") {}

Exception::~Exception() = default;

void Exception::AddLine(const std::string& text) {
  m_report += text;
  m_report += '\n';
}

std::string Exception::Report() const { return m_report + kCloseFrame; }

}  // namespace uvo::exceptions
