#pragma once
// Test access to the progress display's process-wide state.

namespace uvo::detail {

// Forgets the control and every open begin, as at start-up.
void ResetProgressDisplay();
// Begin events not yet matched by end events.
int ProgressDisplayDepth();

}  // namespace uvo::detail
