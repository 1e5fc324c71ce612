#pragma once
// Test access to the program log's process-wide state.

namespace uvo::detail {

// Drops the process-wide log so that the next UvLog::Instance makes a new
// one (with the provider installed then). The old log closes its file once
// its last holder lets it go.
void ResetUvLogInstance();

}  // namespace uvo::detail
