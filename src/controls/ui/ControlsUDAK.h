#pragma once
// All in-house controls and dialog-item helpers at once, for dialogs that
// use several of them.

#include "controls/ui/BasicControls.h"
#include "controls/ui/DialogItems.h"
#include "controls/ui/NumberEdits.h"
