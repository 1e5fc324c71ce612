#pragma once
// Two-component point: pixel positions (Pt2<int>) and plane coordinates.
// Integer points are equal only when both coordinates are equal.

#include <type_traits>

namespace uvo {

template <typename T>
class Pt2 {
 public:
  T x{};
  T y{};

  constexpr Pt2() = default;
  constexpr Pt2(T a_x, T a_y) : x(a_x), y(a_y) {}
  template <typename U>
  constexpr explicit Pt2(const Pt2<U>& p) : x(static_cast<T>(p.x)), y(static_cast<T>(p.y)) {}

  constexpr bool operator==(const Pt2& p) const { return x == p.x && y == p.y; }
  constexpr bool operator!=(const Pt2& p) const { return !(*this == p); }

  constexpr Pt2 operator+(const Pt2& p) const { return Pt2(x + p.x, y + p.y); }
  constexpr Pt2 operator-(const Pt2& p) const { return Pt2(x - p.x, y - p.y); }
  constexpr Pt2 operator-() const { return Pt2(-x, -y); }
  constexpr Pt2 operator*(T s) const { return Pt2(x * s, y * s); }
  constexpr Pt2 operator/(T s) const { return Pt2(x / s, y / s); }
  // A point of doubles divided by an integer, or by an integer pair
  // (x by the first, y by the second).
  constexpr Pt2 operator/(int s) const requires(!std::is_same_v<T, int>) {
    return Pt2(x / s, y / s);
  }
  constexpr Pt2 operator/(const Pt2<int>& d) const requires(!std::is_same_v<T, int>) {
    return Pt2(x / d.x, y / d.y);
  }

  constexpr Pt2& operator+=(const Pt2& p) {
    x += p.x;
    y += p.y;
    return *this;
  }
  constexpr Pt2& operator-=(const Pt2& p) {
    x -= p.x;
    y -= p.y;
    return *this;
  }
};

using Pt2i = Pt2<int>;
using Pt2d = Pt2<double>;

}  // namespace uvo
