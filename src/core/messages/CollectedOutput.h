#pragma once
// Showing the output collected in the program log at the end of an
// operation: one dialog however many problems the operation met. Showing
// empties the collection.

#include <functional>
#include <optional>

#include "platform/win/WinDef.h"  // HWND

// Shows the collection when there is something to show and quiet mode is
// off; answers true when it showed a dialog. With the toolkit application
// the collected output dialog is used (which the show flag can skip);
// otherwise the collection goes into a warning OK box.
bool gnShowCollectedMessages(HWND parent = nullptr, bool show = true);

// The toolkit form, installed by the user interface: answers whether it
// showed the dialog, or nothing when there is no toolkit application.
using GnToolkitCollectedFunction = std::function<std::optional<bool>(HWND parent, bool show)>;
// Installs `function` (empty: none) and answers the one installed before.
GnToolkitCollectedFunction gnSetToolkitCollectedFunction(GnToolkitCollectedFunction function);
