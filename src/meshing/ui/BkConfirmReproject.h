#pragma once
// Confirmation before an object (grid, mesh, scatter set) is reprojected:
// a warning question, then the reprojection dialog with the object's current
// system as the source and the display system as the target.

#include <functional>

namespace uvo {
class LaCoordinateSystem;
}

// Takes the target system of a confirmed reprojection (the object records it
// as the system to reproject to).
using BkReprojectTarget = std::function<void(const uvo::LaCoordinateSystem& target)>;

// Returns 2 when the user answers No (nothing changes), otherwise the
// dialog's result: 1 for OK, after which `object` has been handed the chosen
// target and `currentSystem` holds the chosen source; on Cancel nothing
// changes. Callers reproject only when the result is 1.
int bkConfirmReproject(double xmin, double ymin, double xmax, double ymax,
                       uvo::LaCoordinateSystem& currentSystem, const BkReprojectTarget& object);
