#include "core/graphics/DrawnExtents.h"

#include "core/Services.h"
#include "core/detail/InstalledServices.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

class FunctionDisplayLists final : public uvo::core::DisplayListSource {
 public:
  explicit FunctionDisplayLists(GrDisplayListSource source) : value(std::move(source)) {}
  bool DisplayLists(std::vector<uvo::graphics::DisplayListExtent>* lists) override {
    return value(lists);
  }
  GrDisplayListSource value;
};

class FunctionRenderers final : public uvo::core::RendererSource {
 public:
  explicit FunctionRenderers(GrRendererSource source) : value(std::move(source)) {}
  bool Renderers(const std::string& filter,
                 std::vector<uvo::graphics::RendererExtent>* answers) override {
    return value(filter, answers);
  }
  GrRendererSource value;
};

class FunctionPlaneWidget final : public uvo::core::PlaneWidgetSource {
 public:
  explicit FunctionPlaneWidget(GrPlaneWidgetSource source) : value(std::move(source)) {}
  bool PlaneBounds(GrCorner* first, GrCorner* second) override { return value(first, second); }
  GrPlaneWidgetSource value;
};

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

bool NotEmpty(const GrCorner& minimum, const GrCorner& maximum) { return maximum[0] >= minimum[0]; }

}  // namespace

GrDisplayListSource grSetDisplayListSource(GrDisplayListSource source) {
  const bool empty = !source;
  return uvo::core::detail::ExchangeValue<FunctionDisplayLists>(&uvo::core::Services::displayLists,
                                                                std::move(source), empty);
}

GrRendererSource grSetRendererSource(GrRendererSource source) {
  const bool empty = !source;
  return uvo::core::detail::ExchangeValue<FunctionRenderers>(&uvo::core::Services::renderers,
                                                             std::move(source), empty);
}

GrPlaneWidgetSource grSetPlaneWidgetSource(GrPlaneWidgetSource source) {
  const bool empty = !source;
  return uvo::core::detail::ExchangeValue<FunctionPlaneWidget>(&uvo::core::Services::planeWidget,
                                                               std::move(source), empty);
}

bool grRendererExtents(GrCorner& minimum, GrCorner& maximum, const std::string& filter) {
  std::vector<uvo::graphics::RendererExtent> answers;
  if (!uvo::core::CoreServices().renderers->Renderers(filter, &answers)) return false;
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
  if (!uvo::core::CoreServices().displayLists->DisplayLists(&lists)) return false;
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
  if (uvo::core::CoreServices().planeWidget->PlaneBounds(&first, &second)) {
    // The two corners of the plane's bounds, in either order.
    Widen(minimum, maximum, first, first);
    Widen(minimum, maximum, second, second);
  }
  return NotEmpty(minimum, maximum);
}
