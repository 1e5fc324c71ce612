#include "core/plot/PlotChart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/plot/detail/RecordingChartSink.h"

namespace {

struct ColorCase {
  int number;
  std::uint32_t packed;
  std::string name;
};

void PrintTo(const ColorCase& row, std::ostream* os) { *os << row.name; }

class PlotStandardColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(PlotStandardColor, PacksAlphaBlueGreenRed) {
  EXPECT_EQ(pltStandardColor(GetParam().number), GetParam().packed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlotStandardColor,
    ::testing::Values(ColorCase{1, 0xff008000u, "Green"}, ColorCase{2, 0xff800000u, "Navy"},
                      ColorCase{3, 0xff000080u, "Maroon"}, ColorCase{4, 0xff800080u, "Purple"},
                      ColorCase{5, 0xff008080u, "Olive"}, ColorCase{6, 0xff808080u, "Grey"},
                      ColorCase{7, 0xff00ff00u, "Lime"}, ColorCase{8, 0xff0000ffu, "Red"},
                      ColorCase{9, 0xffff00ffu, "Magenta"}, ColorCase{10, 0xff00ffffu, "Yellow"},
                      ColorCase{11, 0xffffff00u, "Cyan"}, ColorCase{12, 0xffff0000u, "Blue"},
                      ColorCase{13, 0xff00ffffu, "YellowAgain"},
                      ColorCase{14, 0xffc0c0c0u, "Silver"}, ColorCase{0, 0u, "Zero"},
                      ColorCase{15, 0u, "Fifteen"}, ColorCase{-1, 0u, "Negative"}),
    [](const auto& info) { return info.param.name; });

class PlotChartOptions : public ::testing::Test {
 protected:
  void TearDown() override { pltSetCurrentChartQuery({}); }
};

TEST_F(PlotChartOptions, ShowsOptionsOfCurrentChartOnly) {
  pltChartOptions();  // no query installed: nothing happens

  uvo::testing::RecordingChartSink chart;
  PlotChartSink* current = nullptr;
  int asked = 0;
  pltSetCurrentChartQuery([&] {
    ++asked;
    return current;
  });
  pltChartOptions();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(chart.calls.empty());

  current = &chart;
  pltChartOptions();
  ASSERT_EQ(chart.calls.size(), 1u);
  EXPECT_EQ(chart.calls[0].kind, "options");

  pltSetCurrentChartQuery({});
  pltChartOptions();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(chart.calls.size(), 1u);
}

}  // namespace
