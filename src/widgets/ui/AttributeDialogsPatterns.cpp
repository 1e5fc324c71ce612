// The fixed fill patterns of the texture chooser, described as a rule per
// pixel and packed once into 32 x 32 one-bit rows.
#include <array>
#include <cmath>
#include <cstdlib>

#include "widgets/ui/AttributeDialogs.h"

namespace {

using Rule = bool (*)(int x, int y);

int Mod(int value, int m) { return ((value % m) + m) % m; }

// In order: 1 diamonds, 2 grid, 3 falling diagonals, 4 rising diagonals,
// 5 vertical lines, 6 staggered crosses, 7 pebbles, 8 line pairs, 9 bricks,
// 10 strokes, 11 blobs, 12 dots, 13 triangles, 14 mixed shapes, 15 lines and
// dots, 16 lines and diagonals, 17 weave, 18 plus signs, 19 dashes,
// 20 solid and dashed lines, 21 nearly solid, 22 chevrons, 23 empty.
constexpr std::array<Rule, kTextureCount - 1> kRules = {
    [](int x, int y) { return std::abs(x % 8 - 4) + std::abs(y % 8 - 4) == 3; },
    [](int x, int y) { return x % 8 == 0 || y % 8 == 0; },
    [](int x, int y) { return Mod(x - y, 8) == 0; },
    [](int x, int y) { return Mod(x + y, 8) == 0; },
    [](int x, int) { return x % 8 == 0; },
    [](int x, int y) {
      const int sx = (x + (y / 8 % 2) * 4) % 8, sy = y % 8;
      return sx <= 2 && sy <= 2 && (sx == sy || sx + sy == 2);
    },
    [](int x, int y) {
      const int sx = (x + (y / 8 % 2) * 4) % 8, sy = y % 8;
      return std::lround(std::hypot(sx - 3.5, (sy - 3.5) * 1.3)) == 3;
    },
    [](int, int y) { return y % 8 == 0 || y % 8 == 2; },
    [](int x, int y) { return y % 8 == 0 || x % 16 == (y / 8 % 2) * 8; },
    [](int x, int y) { return y % 8 == (x / 8 * 3 + y / 8 * 5) % 8 && x % 8 < 3; },
    [](int x, int y) {
      return std::sin(x * 0.5) + std::cos(y * 0.6) + std::sin((x + y) * 0.3) > 1.2;
    },
    [](int x, int y) { return (x * 7 + y * 13) % 29 == 0; },
    [](int x, int y) {
      const int lx = x % 8, ly = y % 8;
      return ly >= 1 && ly <= 4 && std::abs(lx - 3) <= ly - 1;
    },
    [](int x, int y) {
      const int lx = x % 8, ly = y % 8;
      switch ((x / 8 + y / 8) % 3) {
        case 0:  // small square
          return lx >= 1 && lx <= 4 && ly >= 1 && ly <= 4 &&
                 (lx == 1 || lx == 4 || ly == 1 || ly == 4);
        case 1:  // dot
          return (lx == 3 || lx == 4) && (ly == 3 || ly == 4);
        default:  // plus
          return (lx == 3 && ly >= 1 && ly <= 5) || (ly == 3 && lx >= 1 && lx <= 5);
      }
    },
    [](int x, int y) { return y % 8 == 0 || (y % 8 == 4 && x % 4 == 0); },
    [](int x, int y) { return y % 8 == 0 || (y % 8 >= 2 && y % 8 <= 5 && Mod(x - y, 8) == 0); },
    [](int x, int y) { return (x / 4 + y / 4) % 2 == 0 ? y % 2 == 0 : x % 2 == 0; },
    [](int x, int y) {
      const int lx = x % 8, ly = y % 8;
      return (lx == 2 && ly <= 4) || (ly == 2 && lx <= 4);
    },
    [](int x, int y) { return y % 8 == 0 && x % 8 < 5; },
    [](int x, int y) { return y % 8 == 0 || (y % 8 == 4 && x % 8 < 5); },
    [](int, int y) { return y % 8 != 0; },
    [](int x, int y) {
      const int lx = x % 8, ly = y % 8;
      return lx <= 6 && ly == 1 + std::abs(lx - 3);
    },
    [](int, int) { return false; },
};

using Pattern = std::array<unsigned char, kTextureBytes>;

const std::array<Pattern, kTextureCount - 1>& Patterns() {
  static const std::array<Pattern, kTextureCount - 1> patterns = [] {
    std::array<Pattern, kTextureCount - 1> all{};
    for (std::size_t i = 0; i < kRules.size(); ++i) {
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          if (kRules[i](x, y)) all[i][static_cast<std::size_t>(y * 4 + x / 8)] |= 0x80u >> (x % 8);
        }
      }
    }
    return all;
  }();
  return patterns;
}

}  // namespace

TextureList MakeTextureList() {
  TextureList list{nullptr};
  for (const Pattern& pattern : Patterns()) list.push_back(pattern.data());
  return list;
}
