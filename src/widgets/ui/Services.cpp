#include "widgets/ui/Services.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace uvo::widgets {

namespace {

class NullFileTypeSniffer final : public FileTypeSniffer, public kyr::NeutralService {
 public:
  int CheckFileType(std::FILE*, const std::string&) override { return kUnknownFileType; }
};

class NullSnapPreviewInvalidator final : public SnapPreviewInvalidator, public kyr::NeutralService {
 public:
  void MarkSnapPreviewOutOfDate() override {}
};

// A shape as an inside test on cell centres; the outline is every inside
// cell with a 4-neighbour outside (or on the border of the grid).
std::vector<unsigned char> Shape(int n, const std::function<bool(double, double)>& inside) {
  std::vector<unsigned char> cells(static_cast<std::size_t>(n) * n, 0);
  auto in = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < n && y < n && inside(x + 0.5, y + 0.5);
  };
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      if (!in(x, y)) continue;
      const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
      cells[static_cast<std::size_t>(y) * n + x] = edge ? 1 : 2;
    }
  }
  return cells;
}

class BuiltInSymbolPatterns final : public PointSymbolPatterns, public kyr::NeutralService {
 public:
  std::vector<unsigned char> Pattern(int symbol) override {
    const int n = symbol == 10 ? 16 : 8;
    const double c = n / 2.0;
    switch (symbol) {
      case 0:
      case 1:
        return Shape(n, [](double, double) { return true; });
      case 2:
      case 3:
      case 10:
        return Shape(n, [c](double x, double y) { return std::hypot(x - c, y - c) <= c; });
      case 4:
      case 5:  // apex at the top, base on the bottom row
        return Shape(n, [c, n](double x, double y) { return std::abs(x - c) <= c * y / n; });
      case 6:
      case 7:
        return Shape(n, [c](double x, double y) { return std::abs(x - c) + std::abs(y - c) <= c; });
      case 8:  // strokes two cells wide through the middle
        return Shape(n, [c](double x, double y) {
          return std::abs(x - c) <= 1.0 || std::abs(y - c) <= 1.0;
        });
      case 9:
        return Shape(n, [](double x, double y) {
          return std::abs(x - y) <= 1.0 || std::abs(x + y - 8.0) <= 1.0;
        });
      default:
        return std::vector<unsigned char>(static_cast<std::size_t>(n) * n, 0);
    }
  }
};

}  // namespace

FileTypeSniffer& NeutralFileTypeSniffer() {
  static NullFileTypeSniffer sniffer;
  return sniffer;
}

SnapPreviewInvalidator& NeutralSnapPreviewInvalidator() {
  static NullSnapPreviewInvalidator invalidator;
  return invalidator;
}

PointSymbolPatterns& DefaultPointSymbolPatterns() {
  static BuiltInSymbolPatterns patterns;
  return patterns;
}

}  // namespace uvo::widgets
