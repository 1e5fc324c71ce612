#pragma once
// Test access to the process-wide state of the temporary folder.

namespace uvo::detail {

// Forgets the remembered base folder and the user setting, as at start.
void ResetTempFolderState();

}  // namespace uvo::detail
