#pragma once
// The three-dimensional box of everything the graphics windows draw: the
// display lists of the graphics device, the renderers of the unstructured-grid
// display and, when on, the cutting plane. A box is empty while its maximum x
// is below its minimum x.

#include <array>
#include <functional>
#include <string>
#include <vector>

using GrCorner = std::array<double, 3>;  // x, y, z

namespace uvo::graphics {

// One display list of the graphics device as the extents read it.
struct DisplayListExtent {
  std::string name;
  bool firstOption = false;   // the first boolean option given when recording began
  bool secondOption = false;  // the second
  GrCorner minimum{};
  GrCorner maximum{};
};

// One renderer's answer to a box query for a name filter.
struct RendererExtent {
  bool answered = false;
  GrCorner minimum{};
  GrCorner maximum{};
};

}  // namespace uvo::graphics

// Sources the drawing layers install; an empty source answers "none".
// False: there is no graphics device; otherwise its display lists in order.
using GrDisplayListSource = std::function<bool(std::vector<uvo::graphics::DisplayListExtent>*)>;
// False: the renderer collection does not exist; otherwise one answer per
// renderer, in order, for the filter.
using GrRendererSource =
    std::function<bool(const std::string& filter, std::vector<uvo::graphics::RendererExtent>*)>;
// True with the two corners of its bounds when the plane widget exists and is
// switched on.
using GrPlaneWidgetSource = std::function<bool(GrCorner* first, GrCorner* second)>;

// Each installer answers the source installed before.
GrDisplayListSource grSetDisplayListSource(GrDisplayListSource source);
GrRendererSource grSetRendererSource(GrRendererSource source);
GrPlaneWidgetSource grSetPlaneWidgetSource(GrPlaneWidgetSource source);

// All display lists and renderers, widened by a switched-on cutting plane;
// true when the box is not empty.
bool grDrawnExtents(GrCorner& minimum, GrCorner& maximum);
// The display lists recorded with both options set and the renderers, whose
// names contain `filter` (case-sensitive; empty: all); true when not empty.
bool grDisplayListExtents(GrCorner& minimum, GrCorner& maximum, const std::string& filter);
// The renderers that report a box for the filter; true when one did. The
// corners are left alone when none did.
bool grRendererExtents(GrCorner& minimum, GrCorner& maximum, const std::string& filter);
