#include "core/units/Converter.h"

#include <cstddef>

namespace uvo::units {

double Converter::Convert(double value, int from, int to) const {
  if (from == to) return value;
  return DoConvert(value, from, to);
}

LinearConverter::LinearConverter() : m_table(1) {}

void LinearConverter::SetSize(int unit, double size) {
  if (unit < 0) return;
  if (m_table.empty()) m_table.emplace_back();
  std::vector<double>& sizes = m_table.front();
  const auto pos = static_cast<std::size_t>(unit);
  if (sizes.size() <= pos) sizes.resize(pos + 1, 1.0);
  sizes[pos] = size;
}

void LinearConverter::BuildTable() {
  const std::vector<double> s = m_table.front();
  const std::size_t n = s.size();
  m_table.assign(n, s);
  for (std::size_t i = 0; i < n; ++i) m_table[i][i] = 1.0;
  for (std::size_t j = 1; j < n; ++j)
    for (std::size_t i = j + 1; i < n; ++i) m_table[j][i] = s[i] / s[j];
  // The lower triangle is the reciprocal of the upper entry, not a fresh
  // quotient, so a unit pair converts back with exactly inverse factors.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) m_table[j][i] = 1.0 / m_table[i][j];
}

double LinearConverter::DoConvert(double value, int from, int to) const {
  const std::size_t n = m_table.size();
  if (from < 0 || to < 0 || static_cast<std::size_t>(from) >= n ||
      static_cast<std::size_t>(to) >= n)
    return value;
  return value * m_table[static_cast<std::size_t>(to)][static_cast<std::size_t>(from)];
}

}  // namespace uvo::units
