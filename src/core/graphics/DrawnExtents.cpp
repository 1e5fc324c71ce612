#include "core/graphics/DrawnExtents.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

GrDisplayListSource g_displayLists;
GrRendererSource g_renderers;
GrPlaneWidgetSource g_planeWidget;

void MakeEmpty(GrCorner& minimum, GrCorner& maximum) {
  const double big = std::numeric_limits<double>::max();
  minimum = {big, big, big};
  maximum = {-big, -big, -big};
}

void Widen(GrCorner& minimum, GrCorner& maximum, const GrCorner& low, const GrCorner& high) {
  for (std::size_t i = 0; i < 3; ++i) {
    minimum[i] = std::min(minimum[i], low[i]);
    maximum[i] = std::max(maximum[i], high[i]);
  }
}

bool NotEmpty(const GrCorner& minimum, const GrCorner& maximum) {
  return maximum[0] >= minimum[0];
}

}  // namespace

GrDisplayListSource grSetDisplayListSource(GrDisplayListSource source) {
  return std::exchange(g_displayLists, std::move(source));
}

GrRendererSource grSetRendererSource(GrRendererSource source) {
  return std::exchange(g_renderers, std::move(source));
}

GrPlaneWidgetSource grSetPlaneWidgetSource(GrPlaneWidgetSource source) {
  return std::exchange(g_planeWidget, std::move(source));
}

bool grRendererExtents(GrCorner& minimum, GrCorner& maximum, const std::string& filter) {
  std::vector<uvo::graphics::RendererExtent> answers;
  if (!g_renderers || !g_renderers(filter, &answers)) return false;
  bool any = false;
  for (const auto& answer : answers) {
    if (!answer.answered) continue;
    if (!any) MakeEmpty(minimum, maximum);
    any = true;
    Widen(minimum, maximum, answer.minimum, answer.maximum);
  }
  return any;
}

bool grDisplayListExtents(GrCorner& minimum, GrCorner& maximum, const std::string& filter) {
  MakeEmpty(minimum, maximum);
  std::vector<uvo::graphics::DisplayListExtent> lists;
  if (!g_displayLists || !g_displayLists(&lists)) return false;
  for (const auto& list : lists) {
    if (!list.firstOption || !list.secondOption) continue;
    if (!filter.empty() && list.name.find(filter) == std::string::npos) continue;
    Widen(minimum, maximum, list.minimum, list.maximum);
  }
  GrCorner low;
  GrCorner high;
  if (grRendererExtents(low, high, filter)) Widen(minimum, maximum, low, high);
  return NotEmpty(minimum, maximum);
}

bool grDrawnExtents(GrCorner& minimum, GrCorner& maximum) {
  grDisplayListExtents(minimum, maximum, std::string());
  GrCorner first;
  GrCorner second;
  if (g_planeWidget && g_planeWidget(&first, &second)) {
    // The two corners of the plane's bounds, in either order.
    Widen(minimum, maximum, first, first);
    Widen(minimum, maximum, second, second);
  }
  return NotEmpty(minimum, maximum);
}
