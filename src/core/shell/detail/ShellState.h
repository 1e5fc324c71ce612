#pragma once
// Test access to the program-wide state of the shell utilities.

namespace uvo::detail {

// Empties the argument list, clears the shut-down flag and forgets the
// current main menu number and the cached module instance, as at start.
void ResetShellState();

// Empties the argument list only.
void ResetArguments();

}  // namespace uvo::detail
