#pragma once
// Wires the paving steps to the working coverage: the coverage arcs and
// points the paving reads, the editing operations its fronts are made with,
// the front steps of the driver and the coverage services of the arc
// redistribution. Called once by whoever runs the paving (the program at
// start, tests and the meshing demonstration); later calls reinstall them.

void myiInstallPavingDefaults();
