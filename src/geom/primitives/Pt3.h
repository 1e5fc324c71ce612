#pragma once
// Three-component point of the geometry kernel. Two-dimensional operations
// read x and y only; z travels along (elevation, or a value).

#include "core/objects/Pt3Fwd.h"  // keeps the forward declaration in step

namespace uvo {

template <typename T>
class Pt3 {
 public:
  T x{};
  T y{};
  T z{};

  constexpr Pt3() = default;
  constexpr Pt3(T a_x, T a_y, T a_z = T()) : x(a_x), y(a_y), z(a_z) {}
  template <typename U>
  constexpr explicit Pt3(const Pt3<U>& p)
      : x(static_cast<T>(p.x)), y(static_cast<T>(p.y)), z(static_cast<T>(p.z)) {}

  // Exact comparison of all three components; tolerance tests are gm*.
  constexpr bool operator==(const Pt3& p) const { return x == p.x && y == p.y && z == p.z; }
  constexpr bool operator!=(const Pt3& p) const { return !(*this == p); }

  constexpr Pt3 operator+(const Pt3& p) const { return Pt3(x + p.x, y + p.y, z + p.z); }
  constexpr Pt3 operator-(const Pt3& p) const { return Pt3(x - p.x, y - p.y, z - p.z); }
  constexpr Pt3 operator-() const { return Pt3(-x, -y, -z); }
  // Component by component.
  constexpr Pt3 operator*(const Pt3& p) const { return Pt3(x * p.x, y * p.y, z * p.z); }
  constexpr Pt3 operator*(T s) const { return Pt3(x * s, y * s, z * s); }
  constexpr Pt3 operator/(T s) const { return Pt3(x / s, y / s, z / s); }

  constexpr Pt3& operator+=(const Pt3& p) {
    x += p.x;
    y += p.y;
    z += p.z;
    return *this;
  }
  constexpr Pt3& operator-=(const Pt3& p) {
    x -= p.x;
    y -= p.y;
    z -= p.z;
    return *this;
  }
  constexpr Pt3& operator*=(T s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Pt3& operator/=(T s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }

  constexpr void Set(T a_x, T a_y, T a_z) {
    x = a_x;
    y = a_y;
    z = a_z;
  }
};

template <typename T>
constexpr Pt3<T> operator*(T s, const Pt3<T>& p) {
  return p * s;
}

using Pt3f = Pt3<float>;
using Pt3i = Pt3<int>;
// Pt3d comes from core/general/Pt3Fwd.h.

}  // namespace uvo
