#include "core/plot/EPlotSeriesData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/plot/detail/RecordingChartSink.h"

namespace {

using uvo::testing::RecordingChartSink;
using Rows = std::vector<std::vector<double>>;
constexpr double M = EPlotSeriesData::kMissing;

// The calls as short texts, so that a mismatch prints the whole sequence.
std::vector<std::string> Trace(const RecordingChartSink& chart) {
  std::vector<std::string> out;
  for (const auto& c : chart.calls) {
    std::ostringstream s;
    s << c.kind << ' ' << c.property;
    if (c.cell >= 0) s << '[' << c.cell << ']';
    if (const auto* d = std::get_if<double>(&c.value)) s << '=' << *d;
    if (const auto* i = std::get_if<std::int32_t>(&c.value)) s << '=' << *i;
    if (const auto* t = std::get_if<std::string>(&c.value)) s << "='" << *t << '\'';
    if (c.kind == "array") {
      s << " n=" << c.count;
      for (double v : c.items) s << ' ' << v;
    }
    out.push_back(s.str());
  }
  return out;
}

// ---- Resize -------------------------------------------------------------

TEST(EPlotSeriesDataResize, NewTableIsEmptyWithUnsetNoData) {
  EPlotSeriesData table;
  EXPECT_EQ(table.NoDataValue(), -9999999.0);
  EXPECT_EQ(table.SeriesCount(), 0);
  EXPECT_EQ(table.PointCount(), 0);
  EXPECT_TRUE(table.XValues().empty());
  EXPECT_TRUE(table.YValues().empty());
  EXPECT_TRUE(table.PointLabels().empty());
}

struct ResizeCase {
  std::string name;
  int mode;
  std::size_t xRows;  // after resizing a 2 x 3 mode-0 table to 3 x 4
  std::size_t pointLabelRows;
};

void PrintTo(const ResizeCase& row, std::ostream* os) { *os << row.name; }

class EPlotSeriesDataResizeMode : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(EPlotSeriesDataResizeMode, ShapesRowsByMode) {
  const ResizeCase& c = GetParam();
  EPlotSeriesData table;
  table.Resize(2, 3, 0);
  table.SetSeriesLabel(0, "old");
  table.Resize(3, 4, c.mode);

  EXPECT_EQ(table.SeriesCount(), 3);
  EXPECT_EQ(table.PointCount(), 4);
  EXPECT_EQ(table.DataMode(), c.mode);
  EXPECT_EQ(table.SeriesLabels(), std::vector<std::string>(3, " "));
  EXPECT_EQ(table.SeriesColors(),
            std::vector<EPlotSeriesData::Color>(3, EPlotSeriesData::Color{0, 255, 51, 0}));
  EXPECT_EQ(table.YValues(), Rows(3, std::vector<double>(4, M)));

  ASSERT_EQ(table.XValues().size(), c.xRows);
  for (const auto& row : table.XValues())
    EXPECT_EQ(row, std::vector<double>(c.mode == 0 ? 4 : 3, M));
  ASSERT_EQ(table.PointLabels().size(), c.pointLabelRows);
  for (const auto& row : table.PointLabels())
    EXPECT_EQ(row, std::vector<std::string>(c.mode == 0 || c.mode == 1 ? 4 : 3));
}

INSTANTIATE_TEST_SUITE_P(Modes, EPlotSeriesDataResizeMode,
                         ::testing::Values(ResizeCase{"OwnRowsPerSeries", 0, 3, 3},
                                           ResizeCase{"SharedLabelsXLeft", 1, 2, 1},
                                           ResizeCase{"NothingShaped", 7, 2, 2}),
                         [](const auto& info) { return info.param.name; });

TEST(EPlotSeriesDataResize, NegativeCountsShapeNothingAndPushCopiesNothing) {
  EPlotSeriesData table;
  table.Resize(-2, -5, 0);
  EXPECT_EQ(table.SeriesCount(), -2);
  EXPECT_TRUE(table.YValues().empty());
  EXPECT_TRUE(table.XValues().empty());

  RecordingChartSink chart;
  table.PushToChart(&chart);
  EXPECT_EQ(Trace(chart), std::vector<std::string>{"int 3018=0"});
}

// ---- Setters ------------------------------------------------------------

TEST(EPlotSeriesDataSetters, StoreInsideAndIgnoreOutside) {
  EPlotSeriesData table;
  table.Resize(2, 3, 0);

  table.SetXY(1, 2, 10.0, 20.0);
  table.SetY(0, 1, 5.0);
  table.SetSeriesLabel(1, "Stage");
  table.SetPointLabel(2, "P3");
  table.SetSeriesColor(0, {1, 2, 3, 4});
  EXPECT_EQ(table.GetX(1, 2), 10.0);
  EXPECT_EQ(table.YValues()[1][2], 20.0);
  EXPECT_EQ(table.YValues()[0][1], 5.0);
  EXPECT_EQ(table.SeriesLabels()[1], "Stage");
  EXPECT_EQ(table.PointLabels()[0][2], "P3");
  EXPECT_EQ(table.SeriesColors()[0], (EPlotSeriesData::Color{1, 2, 3, 4}));

  const EPlotSeriesData before = table;
  for (int bad : {-1, 2}) {  // series outside
    table.SetXY(bad, 0, 1.0, 1.0);
    table.SetY(bad, 0, 1.0);
    table.SetSeriesLabel(bad, "x");
    table.SetSeriesColor(bad, {9, 9, 9, 9});
  }
  for (int bad : {-1, 3}) {  // points outside
    table.SetXY(0, bad, 1.0, 1.0);
    table.SetY(0, bad, 1.0);
    table.SetPointLabel(bad, "x");
  }
  EXPECT_EQ(table.XValues(), before.XValues());
  EXPECT_EQ(table.YValues(), before.YValues());
  EXPECT_EQ(table.SeriesLabels(), before.SeriesLabels());
  EXPECT_EQ(table.PointLabels(), before.PointLabels());
  EXPECT_EQ(table.SeriesColors(), before.SeriesColors());

  EXPECT_THROW(table.GetX(2, 0), std::out_of_range);
  EXPECT_THROW(table.GetX(0, 3), std::out_of_range);
  EXPECT_THROW(table.GetX(-1, 0), std::out_of_range);
  EXPECT_THROW(table.GetX(0, -1), std::out_of_range);
}

TEST(EPlotSeriesDataSetters, SetXYNeedsAnXRow) {
  // Mode 1 leaves the x rows unshaped: a new table has none, so SetXY stores
  // nothing, not even y.
  EPlotSeriesData table;
  table.Resize(1, 2, 1);
  table.SetXY(0, 0, 1.0, 2.0);
  EXPECT_TRUE(table.XValues().empty());
  EXPECT_EQ(table.YValues()[0][0], M);
}

TEST(EPlotSeriesDataSetters, SetXYIgnoresPointBeyondShorterYRow) {
  // x rows kept from an earlier, longer shape must not let SetXY write past y.
  EPlotSeriesData table;
  table.Resize(1, 5, 0);
  table.Resize(1, 2, 1);
  table.SetXY(0, 4, 1.0, 2.0);
  EXPECT_EQ(table.XValues()[0][4], M);
  EXPECT_EQ(table.YValues()[0].size(), 2u);
}

// ---- RemoveNoDataPoints ------------------------------------------------

struct RemoveCase {
  std::string name;
  std::vector<double> y;
  std::vector<double> x;  // empty: the series has no x row
  std::vector<double> expectY;
  std::vector<double> expectX;
};

void PrintTo(const RemoveCase& row, std::ostream* os) { *os << row.name; }

class EPlotSeriesDataRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(EPlotSeriesDataRemove, RemovesRunsKeepingOneGapInside) {
  const RemoveCase& c = GetParam();
  EPlotSeriesData table;
  const int n = static_cast<int>(c.y.size());
  table.Resize(1, n, c.x.empty() ? 1 : 0);
  for (int p = 0; p < n; ++p) {
    if (c.x.empty())
      table.SetY(0, p, c.y[p]);
    else
      table.SetXY(0, p, c.x[p], c.y[p]);
  }
  table.RemoveNoDataPoints();

  EXPECT_EQ(table.YValues()[0], c.expectY);
  if (c.x.empty()) {
    EXPECT_TRUE(table.XValues().empty());
    EXPECT_EQ(table.PointCount(), 0);
  } else {
    EXPECT_EQ(table.XValues()[0], c.expectX);
    EXPECT_EQ(table.PointCount(), static_cast<int>(c.expectX.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EPlotSeriesDataRemove,
    ::testing::Values(
        RemoveCase{"RunsAtStartInsideAndEnd",
                   {M, M, 3, M, M, 5, M},
                   {0, 1, 2, 3, 4, 5, 6},
                   {3, M, 5},
                   {2, 4, 5}},
        RemoveCase{"OnlyNoData", {M, M, M}, {0, 1, 2}, {}, {}},
        RemoveCase{"NoneMissing", {1, 2, 3}, {0, 1, 2}, {1, 2, 3}, {0, 1, 2}},
        RemoveCase{"SingleGapStays", {1, M, 2}, {0, 1, 2}, {1, M, 2}, {0, 1, 2}},
        RemoveCase{
            "LongInsideRunKeepsLast", {1, M, M, M, 2}, {0, 1, 2, 3, 4}, {1, M, 2}, {0, 3, 4}},
        RemoveCase{"WithinTolerance", {1, -9999.0000005, M, 2}, {0, 1, 2, 3}, {1, M, 2}, {0, 2, 3}},
        RemoveCase{"OutsideTolerance",
                   {1, -9999.00001, M, 2},
                   {0, 1, 2, 3},
                   {1, -9999.00001, M, 2},
                   {0, 1, 2, 3}},
        RemoveCase{"ToleranceRunRemovedAtEnd", {1, -9999.0000009, M}, {0, 1, 2}, {1}, {0}},
        RemoveCase{"NoXRow", {M, 4, M}, {}, {4}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(EPlotSeriesDataRemoveRows, PointCountIsLongestXRowAndLabelsStay) {
  EPlotSeriesData table;
  table.Resize(2, 4, 0);
  for (int p = 0; p < 4; ++p) table.SetXY(0, p, p, p == 0 ? M : p);   // drops one point
  for (int p = 0; p < 4; ++p) table.SetXY(1, p, p, p < 2 ? 1.0 : M);  // drops two
  table.SetPointLabel(3, "last");
  table.RemoveNoDataPoints();
  EXPECT_EQ(table.XValues()[0].size(), 3u);
  EXPECT_EQ(table.XValues()[1].size(), 2u);
  EXPECT_EQ(table.PointCount(), 3);
  EXPECT_EQ(table.PointLabels()[0].size(), 4u);
  EXPECT_EQ(table.PointLabels()[0][3], "last");
}

TEST(EPlotSeriesDataRemoveRows, XRowShorterThanYRowIsCutSafely) {
  // A mode-1 resize leaves an older, shorter x row beside a longer y row.
  EPlotSeriesData table;
  table.Resize(1, 2, 0);
  table.SetXY(0, 0, 10, 1);
  table.SetXY(0, 1, 11, 2);
  table.Resize(1, 5, 1);
  table.SetY(0, 0, 1);
  table.SetY(0, 4, 5);  // y = 1, M, M, M, 5
  table.RemoveNoDataPoints();
  EXPECT_EQ(table.YValues()[0], (std::vector<double>{1, M, 5}));
  EXPECT_EQ(table.XValues()[0], (std::vector<double>{10}));
  EXPECT_EQ(table.PointCount(), 1);
}

// ---- PushToChart --------------------------------------------------------

TEST(EPlotSeriesDataPush, WithoutChartReportsZero) {
  EPlotSeriesData table;
  table.Resize(1, 1, 0);
  EXPECT_EQ(table.PushToChart(nullptr), 0);
}

TEST(EPlotSeriesDataPush, CopiesTableInOrder) {
  EPlotSeriesData table;
  table.Resize(2, 2, 0);
  table.SetXY(0, 0, 1.5, 10);
  table.SetXY(0, 1, 2.5, 20);
  table.SetXY(1, 0, 3.5, 30);
  table.SetSeriesLabel(0, "A");
  table.SetSeriesColor(1, {10, 20, 30, 0});
  table.SetPointLabel(1, "t1");

  RecordingChartSink chart;
  const int result = table.PushToChart(&chart);
  const std::vector<std::string> expected = {"int 2120=0",
                                             "int 2115=0",
                                             "array 3013 n=0",
                                             "array 3014 n=0",
                                             "int 2115=2",
                                             "int 2120=2",
                                             "array 3656 n=1 -9999",
                                             "array 3268 n=1 -9999",
                                             "int-cell 2190[0]=-13369600",  // 0xFF33FF00
                                             "text 2125[0]='A'",
                                             "real 3013[0]=1.5",
                                             "text 2130[0]=''",
                                             "real 3014[0]=10",
                                             "real 3013[1]=2.5",
                                             "text 2130[1]='t1'",
                                             "real 3014[1]=20",
                                             "int-cell 2190[1]=-14806006",  // 0xFF1E140A
                                             "text 2125[1]=' '",
                                             "real 3013[2]=3.5",
                                             "text 2130[2]=''",
                                             "real 3014[2]=30",
                                             "real 3013[3]=-9999",
                                             "text 2130[3]=''",
                                             "real 3014[3]=-9999",
                                             "int 3018=0"};
  EXPECT_EQ(Trace(chart), expected);
  EXPECT_EQ(result, static_cast<int>(chart.calls.size()));
  EXPECT_EQ(static_cast<std::uint32_t>(chart.Cells<std::int32_t>(2190).at(0)), 0xFF33FF00u);
  EXPECT_EQ(static_cast<std::uint32_t>(chart.Cells<std::int32_t>(2190).at(1)), 0xFF1E140Au);
}

TEST(EPlotSeriesDataPush, SharedLabelsGoWithFirstSeriesOnly) {
  EPlotSeriesData table;
  table.Resize(3, 4, 1);
  for (int s = 0; s < 3; ++s)
    for (int p = 0; p < 4; ++p) table.SetY(s, p, s * 10 + p);
  for (int p = 0; p < 4; ++p) table.SetPointLabel(p, "L" + std::to_string(p));

  RecordingChartSink chart;
  table.PushToChart(&chart);

  const auto x = chart.Cells<double>(3013);
  ASSERT_EQ(x.size(), 12u);
  for (const auto& [cell, value] : x) EXPECT_EQ(value, M) << "cell " << cell;
  const auto y = chart.Cells<double>(3014);
  ASSERT_EQ(y.size(), 12u);
  for (int c = 0; c < 12; ++c) EXPECT_EQ(y.at(c), (c / 4) * 10 + c % 4) << "cell " << c;
  const auto labels = chart.Cells<std::string>(2130);
  EXPECT_EQ(labels, (std::map<int, std::string>{{0, "L0"}, {1, "L1"}, {2, "L2"}, {3, "L3"}}));
  EXPECT_EQ(chart.ints.at(2115), 3);
  EXPECT_EQ(chart.ints.at(2120), 4);
}

TEST(EPlotSeriesDataPush, NoDataValueSetsNoDataProperties) {
  EPlotSeriesData table;
  table.SetNoDataValue(-999.0);
  RecordingChartSink chart;
  const int result = table.PushToChart(&chart);
  // Series count 0 on an empty chart: only the probe of the series count.
  const std::vector<std::string> expected = {"get 2115",   "int 3018=1",          "int 3096=180",
                                             "int 3097=8", "array 3098 n=0 -999", "int 3423=0",
                                             "int 3016=1"};
  EXPECT_EQ(Trace(chart), expected);
  EXPECT_EQ(result, 7);
}

TEST(EPlotSeriesDataPush, EmptyTableEmptiesChartShowingSeries) {
  EPlotSeriesData table;
  RecordingChartSink chart;
  chart.ints[2115] = 2;
  chart.ints[2120] = 5;
  const int result = table.PushToChart(&chart);
  const std::vector<std::string> expected = {"get 2115",       "get 2120",   "int-cell 2624[0]=-1",
                                             "int 2120=0",     "int 2115=0", "array 3013 n=0",
                                             "array 3014 n=0", "int 3018=0"};
  EXPECT_EQ(Trace(chart), expected);
  EXPECT_EQ(result, 8);
}

TEST(EPlotSeriesDataPush, MissingRowsCopyNothing) {
  // Mode 2 shapes neither x rows nor point labels: nothing to copy.
  EPlotSeriesData table;
  table.Resize(2, 3, 2);
  RecordingChartSink chart;
  table.PushToChart(&chart);
  EXPECT_EQ(Trace(chart), std::vector<std::string>{"int 3018=0"});
}

}  // namespace
