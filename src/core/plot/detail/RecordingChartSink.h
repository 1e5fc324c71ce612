#pragma once
// A chart that records every call, for the tests of the plot tables.

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "core/plot/PlotChart.h"

namespace uvo::testing {

class RecordingChartSink : public PlotChartSink {
 public:
  // One call: what, the property, the cell (-1 for whole properties), the
  // value and, for arrays, the item count and values.
  struct Call {
    std::string kind;  // "array", "real", "int-cell", "text", "int", "get", "options"
    int property = 0;
    int cell = -1;
    std::variant<std::monostate, double, std::int32_t, std::string> value;
    int count = 0;
    std::vector<double> items;
  };

  int SetArray(int property, const double* values, int count) override {
    Call call{"array", property, -1, {}, count, {}};
    if (values) call.items.assign(values, values + (count > 0 ? count : 1));
    return Record(std::move(call));
  }
  int SetRealCell(int property, int cell, double value) override {
    return Record({"real", property, cell, value, 0, {}});
  }
  int SetIntCell(int property, int cell, std::int32_t value) override {
    return Record({"int-cell", property, cell, value, 0, {}});
  }
  int SetTextCell(int property, int cell, const std::string& text) override {
    return Record({"text", property, cell, text, 0, {}});
  }
  int SetInt(int property, std::int32_t value) override {
    ints[property] = value;
    return Record({"int", property, -1, value, 0, {}});
  }
  std::int32_t GetInt(int property) override {
    Record({"get", property, -1, {}, 0, {}});
    const auto it = ints.find(property);
    return it == ints.end() ? 0 : it->second;
  }
  int ShowOptions() override { return Record({"options", 0, -1, {}, 0, {}}); }

  // The calls that touched the property, in order.
  std::vector<Call> CallsOf(int property) const {
    std::vector<Call> out;
    for (const auto& c : calls)
      if (c.property == property && c.kind != "options") out.push_back(c);
    return out;
  }
  // The last value set in each cell of the property ("real", "int-cell" or "text").
  template <class T>
  std::map<int, T> Cells(int property) const {
    std::map<int, T> out;
    for (const auto& c : calls)
      if (c.property == property && c.cell >= 0 && std::holds_alternative<T>(c.value))
        out[c.cell] = std::get<T>(c.value);
    return out;
  }

  std::vector<Call> calls;
  std::map<int, std::int32_t> ints;  // integer properties as set; GetInt reads them

 private:
  // Each call answers its own number (1, 2, ...), so a caller's result
  // shows which call it came from.
  int Record(Call call) {
    calls.push_back(std::move(call));
    return static_cast<int>(calls.size());
  }
};

}  // namespace uvo::testing
