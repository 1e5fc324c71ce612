#pragma once
// The program's cursors by number, and the cursor of the main graphics window.
//
//   0 arrow, 1 text beam, 3 wait, 4 no entry (system cursors)
//   2 CROSSHAIR (279), 5 ZOOMIN (281), 6 ZOOMOUT (282), 7 PAN (284),
//   8 ROTATE (286), 9 KNIFE (no number), 10 PANUP (288), 11 PANDOWN (290),
//   12 TREEMULTI (292), 13 TREESINGLE (294): the program's cursor resources,
//   by name first, then by number
//   any other number: the program's cursor resource of that number (low 16 bits)

#include "platform/win/WinDef.h"  // HCURSOR

// The cursor of the number; the arrow whenever the cursor cannot be loaded,
// so never null.
HCURSOR guLoadCursor(int number);

// Loads the cursor, gives it to the main graphics window and makes it the
// current cursor.
void guSetGraphicsCursor(int number);
