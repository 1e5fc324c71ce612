#include "core/plot/PlotChart.h"

#include <array>
#include <utility>

namespace {

PlotCurrentChartQuery& CurrentChartQuery() {
  static PlotCurrentChartQuery query;
  return query;
}

}  // namespace

std::uint32_t pltStandardColor(int number) {
  static constexpr std::array<std::uint32_t, 14> kColors = {
      0xff008000u, 0xff800000u, 0xff000080u, 0xff800080u, 0xff008080u, 0xff808080u, 0xff00ff00u,
      0xff0000ffu, 0xffff00ffu, 0xff00ffffu, 0xffffff00u, 0xffff0000u, 0xff00ffffu, 0xffc0c0c0u};
  if (number < 1 || number > static_cast<int>(kColors.size())) return 0;
  return kColors[static_cast<std::size_t>(number - 1)];
}

void pltSetCurrentChartQuery(PlotCurrentChartQuery query) {
  CurrentChartQuery() = std::move(query);
}

void pltChartOptions() {
  const auto& query = CurrentChartQuery();
  if (!query) return;
  if (PlotChartSink* chart = query()) chart->ShowOptions();
}
