#pragma once
// The charting side of the plots: the interface through which plot tables
// reach a chart, the standard plot colours and the chart options command.
// The charts layer implements the interface for its chart windows.

#include <cstdint>
#include <functional>
#include <string>

// One chart, addressed by the charting library's property numbers. Every call
// returns the library's answer for it (non-zero on success); the meaning of
// each property number belongs to the charting library.
class PlotChartSink {
 public:
  virtual ~PlotChartSink() = default;

  // Sets an array property from `count` values; a null pointer with count 0
  // clears the array. A scalar real property is set with count 0 and a
  // pointer to its value.
  virtual int SetArray(int property, const double* values, int count) = 0;
  // Sets one cell of an array property.
  virtual int SetRealCell(int property, int cell, double value) = 0;
  virtual int SetIntCell(int property, int cell, std::int32_t value) = 0;
  virtual int SetTextCell(int property, int cell, const std::string& text) = 0;
  // Sets and reads an integer property.
  virtual int SetInt(int property, std::int32_t value) = 0;
  virtual std::int32_t GetInt(int property) = 0;
  // Shows the library's own options for the chart.
  virtual int ShowOptions() = 0;
};

// Packed colour of standard plot colour `number` (1 to 14), alpha 255 in the
// byte order alpha, blue, green, red from the most significant byte; 0 for
// any other number.
std::uint32_t pltStandardColor(int number);

// Answers the chart of the active plot window, or null when there is none.
// The main frame installs it; an empty function restores the default, which
// answers null.
using PlotCurrentChartQuery = std::function<PlotChartSink*()>;
void pltSetCurrentChartQuery(PlotCurrentChartQuery query);

// Shows the options of the current chart; does nothing when there is none.
void pltChartOptions();
