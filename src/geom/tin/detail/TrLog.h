#pragma once
// Messages of the triangulation code to the program log. A log that cannot
// be opened must not turn a warning into a failure of the operation.

#include <string>

namespace uvo {

// Severity as the program log counts it: 1 warning, 2 error.
void trLog(const char* a_file, int a_line, int a_severity, const std::string& a_text);

}  // namespace uvo

#define TR_LOG(severity, text) ::uvo::trLog(__FILE__, __LINE__, (severity), (text))
