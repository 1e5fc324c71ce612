#include "core/plot/EPlotSeriesData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "core/plot/PlotChart.h"

namespace {

// Property numbers of the charting library, named by how the table uses them.
enum ChartProperty : int {
  kSeriesCount = 2115,
  kPointCount = 2120,
  kSeriesLabels = 2125,
  kPointLabels = 2130,
  kSeriesColors = 2190,
  kSeriesShown = 2624,  // cell 0 = -1 when a chart is emptied
  kXCells = 3013,
  kYCells = 3014,
  kNoDataGaps = 3016,
  kNoDataOn = 3018,
  kNoDataStyle = 3096,
  kNoDataWidth = 3097,
  kNoDataValue = 3098,
  kMissingX = 3268,
  kNoDataExtra = 3423,
  kMissingY = 3656,
};

// The fixed 20-colour palette's colour 15, the first colour of every series.
constexpr EPlotSeriesData::Color kFirstSeriesColor{0, 255, 51, 0};

constexpr double kMissingTolerance = 1e-6;

template <class Vector>
bool Inside(const Vector& v, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < v.size();
}

std::size_t Shape(int count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

bool IsMissing(double y) { return std::fabs(y - EPlotSeriesData::kMissing) <= kMissingTolerance; }

std::int32_t PackedColor(const EPlotSeriesData::Color& c) {
  const std::uint32_t packed = 0xFF000000u + c.blue * 65536u + c.green * 256u + c.red;
  return static_cast<std::int32_t>(packed);
}

}  // namespace

void EPlotSeriesData::Resize(int series, int points, int mode) {
  m_seriesCount = series;
  m_pointCount = points;
  m_dataMode = mode;

  const std::size_t s = Shape(series);
  const std::size_t p = Shape(points);
  m_seriesLabels.assign(s, " ");
  m_colors.assign(s, kFirstSeriesColor);
  m_y.assign(s, std::vector<double>(p, kMissing));
  if (mode == 0) {
    m_x.assign(s, std::vector<double>(p, kMissing));
    m_pointLabels.assign(s, std::vector<std::string>(p));
  } else if (mode == 1) {
    m_pointLabels.assign(1, std::vector<std::string>(p));
  }
}

void EPlotSeriesData::SetXY(int series, int point, double x, double y) {
  if (!Inside(m_x, series) || !Inside(m_x[series], point)) return;
  // A y row shorter than its x row (left from an earlier shape) takes nothing.
  if (!Inside(m_y, series) || !Inside(m_y[series], point)) return;
  m_x[series][point] = x;
  m_y[series][point] = y;
}

void EPlotSeriesData::SetY(int series, int point, double y) {
  if (Inside(m_y, series) && Inside(m_y[series], point)) m_y[series][point] = y;
}

double EPlotSeriesData::GetX(int series, int point) const {
  if (!Inside(m_x, series) || !Inside(m_x[series], point))
    throw std::out_of_range("EPlotSeriesData::GetX: no such point");
  return m_x[series][point];
}

void EPlotSeriesData::SetSeriesLabel(int series, const std::string& text) {
  if (Inside(m_seriesLabels, series)) m_seriesLabels[series] = text;
}

void EPlotSeriesData::SetPointLabel(int point, const std::string& text) {
  if (!m_pointLabels.empty() && Inside(m_pointLabels.front(), point))
    m_pointLabels.front()[point] = text;
}

void EPlotSeriesData::SetSeriesColor(int series, const Color& color) {
  if (Inside(m_colors, series)) m_colors[series] = color;
}

void EPlotSeriesData::SetNoDataValue(double value) { m_noDataValue = value; }

void EPlotSeriesData::RemoveNoDataPoints() {
  for (std::size_t s = 0; s < m_y.size(); ++s) {
    std::vector<double>& y = m_y[s];
    std::vector<double>* x = s < m_x.size() ? &m_x[s] : nullptr;
    std::size_t i = 0;
    while (i < y.size()) {
      if (!IsMissing(y[i])) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < y.size() && IsMissing(y[j])) ++j;

      // Erase [from, to); a run inside the row keeps its last point.
      const bool inside = i > 0 && j < y.size();
      const std::size_t from = i;
      const std::size_t to = inside ? j - 1 : j;
      y.erase(y.begin() + static_cast<std::ptrdiff_t>(from),
              y.begin() + static_cast<std::ptrdiff_t>(to));
      // The x row may be shorter than the y row: erase only what it holds.
      if (x && from < x->size()) {
        const std::size_t xTo = std::min(to, x->size());
        x->erase(x->begin() + static_cast<std::ptrdiff_t>(from),
                 x->begin() + static_cast<std::ptrdiff_t>(xTo));
      }
      i = inside ? from + 1 : from;
    }
  }

  std::size_t longest = 0;
  for (const auto& row : m_x) longest = std::max(longest, row.size());
  m_pointCount = static_cast<std::int32_t>(longest);
}

int EPlotSeriesData::PushToChart(PlotChartSink* chart) const {
  if (!chart) return 0;

  if (m_seriesCount == 0) {
    // Empties a chart that still shows series.
    if (chart->GetInt(kSeriesCount) != 0 && chart->GetInt(kPointCount) != 0) {
      chart->SetIntCell(kSeriesShown, 0, -1);
      chart->SetInt(kPointCount, 0);
      chart->SetInt(kSeriesCount, 0);
      chart->SetArray(kXCells, nullptr, 0);
      chart->SetArray(kYCells, nullptr, 0);
    }
  } else if (m_seriesCount > 0 && (!m_x.empty() || !m_pointLabels.empty()) && !m_y.empty()) {
    chart->SetInt(kPointCount, 0);
    chart->SetInt(kSeriesCount, 0);
    chart->SetArray(kXCells, nullptr, 0);
    chart->SetArray(kYCells, nullptr, 0);
    chart->SetInt(kSeriesCount, m_seriesCount);
    chart->SetInt(kPointCount, m_pointCount);
    const double missing = kMissing;
    chart->SetArray(kMissingY, &missing, 1);
    chart->SetArray(kMissingX, &missing, 1);

    int cell = 0;
    for (int s = 0; s < m_seriesCount; ++s) {
      if (Inside(m_colors, s))  // no colours: the chart keeps its own
        chart->SetIntCell(kSeriesColors, s, PackedColor(m_colors[s]));
      if (Inside(m_seriesLabels, s)) chart->SetTextCell(kSeriesLabels, s, m_seriesLabels[s]);

      const std::vector<double>* x = Inside(m_x, s) ? &m_x[s] : nullptr;
      const std::vector<std::string>* labels =
          Inside(m_pointLabels, s) ? &m_pointLabels[s] : nullptr;
      const std::vector<double>* y = Inside(m_y, s) ? &m_y[s] : nullptr;
      for (int p = 0; p < m_pointCount; ++p, ++cell) {
        chart->SetRealCell(kXCells, cell, x && Inside(*x, p) ? (*x)[p] : kMissing);
        if (labels && Inside(*labels, p)) chart->SetTextCell(kPointLabels, cell, (*labels)[p]);
        chart->SetRealCell(kYCells, cell, y && Inside(*y, p) ? (*y)[p] : kMissing);
      }
    }
  }

  if (m_noDataValue == kNoDataNotSet) return chart->SetInt(kNoDataOn, 0);
  chart->SetInt(kNoDataOn, 1);
  chart->SetInt(kNoDataStyle, 180);
  chart->SetInt(kNoDataWidth, 8);
  chart->SetArray(kNoDataValue, &m_noDataValue, 0);
  chart->SetInt(kNoDataExtra, 0);
  return chart->SetInt(kNoDataGaps, 1);
}
