#pragma once
// A table of plot series (curves) with their points, labels and colours,
// filled by a plot and pushed into a chart in one step.

#include <cstdint>
#include <string>
#include <vector>

class PlotChartSink;

class EPlotSeriesData {
 public:
  // A series colour as stored: red, green, blue and a fourth byte.
  struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t fourth = 0;
    bool operator==(const Color&) const = default;
  };

  // Value of a cell that has not been set; also the missing-point marker of
  // RemoveNoDataPoints and what the chart receives for a missing cell.
  static constexpr double kMissing = -9999.0;
  // The no-data value of a new table, meaning "not set": the chart then
  // gets no no-data properties.
  static constexpr double kNoDataNotSet = -9999999.0;

  EPlotSeriesData() = default;

  // Sets the counts and the data mode and reshapes the rows. Every series
  // gets the label " ", the fixed palette's colour 15 and a y row of
  // `points` missing values. Mode 0 also gives every series an x row and a
  // row of empty point labels; mode 1 gives one shared row of empty point
  // labels and leaves the x rows as they are; other modes leave both. A
  // negative count is kept as given and shapes nothing.
  void Resize(int series, int points, int mode);

  // Stores x and y when the series has an x row and a y row that both hold
  // the point; otherwise nothing.
  void SetXY(int series, int point, double x, double y);
  // Stores y when the series' y row holds the point; otherwise nothing.
  void SetY(int series, int point, double y);
  // Throws std::out_of_range when the point is not in the series' x row.
  double GetX(int series, int point) const;
  void SetSeriesLabel(int series, const std::string& text);
  // Sets the label in the first point-label row.
  void SetPointLabel(int point, const std::string& text);
  void SetSeriesColor(int series, const Color& color);
  void SetNoDataValue(double value);

  // Removes runs of missing y values (within 1e-6 of kMissing) with their
  // x values: a run at the start or the end of a row goes entirely, a run
  // inside keeps its last point so that the chart still shows a gap. The
  // point count becomes the length of the longest x row.
  void RemoveNoDataPoints();

  // Copies the table into the chart; returns the answer of the last
  // property call, 0 without a chart.
  int PushToChart(PlotChartSink* chart) const;

  double NoDataValue() const { return m_noDataValue; }
  int PointCount() const { return m_pointCount; }
  int SeriesCount() const { return m_seriesCount; }
  int DataMode() const { return m_dataMode; }
  const std::vector<std::vector<double>>& XValues() const { return m_x; }
  const std::vector<std::vector<double>>& YValues() const { return m_y; }
  const std::vector<std::string>& SeriesLabels() const { return m_seriesLabels; }
  const std::vector<std::vector<std::string>>& PointLabels() const { return m_pointLabels; }
  const std::vector<Color>& SeriesColors() const { return m_colors; }

 private:
  double m_noDataValue = kNoDataNotSet;
  std::int32_t m_pointCount = 0;
  std::int32_t m_seriesCount = 0;
  int m_dataMode = 0;
  std::vector<std::vector<double>> m_x;
  std::vector<std::vector<double>> m_y;
  std::vector<std::string> m_seriesLabels;
  std::vector<std::vector<std::string>> m_pointLabels;
  std::vector<Color> m_colors;
};
