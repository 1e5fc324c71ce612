#pragma once
// Holds a value of a type that the header only forward-declares, as the
// value's own bits, so that a class can keep a date-time or a duration by
// value without making every includer compile the date-time library. Only the
// code that reads, writes or default-constructs the value needs the full
// type, and the compiler says so where it is missing. The type must be
// trivially copyable and exactly as large as the box.

#include <bit>
#include <cstdint>
#include <type_traits>

namespace kyr {

template <class T>
class ValueBox {
 public:
  // The type's own default value.
  ValueBox() { Set(T()); }
  ValueBox(const T& value) { Set(value); }  // NOLINT: stands in for a T member
  ValueBox& operator=(const T& value) {
    Set(value);
    return *this;
  }

  operator T() const { return Get(); }  // NOLINT: stands in for a T member

  T Get() const {
    CheckType();
    return std::bit_cast<T>(m_bits);
  }
  void Set(const T& value) {
    CheckType();
    m_bits = std::bit_cast<std::uint64_t>(value);
  }

 private:
  static constexpr void CheckType() {
    static_assert(sizeof(T) == sizeof(std::uint64_t), "the value must fill the box exactly");
    static_assert(std::is_trivially_copyable_v<T>, "the value must be copyable as bits");
  }

  std::uint64_t m_bits = 0;
};

}  // namespace kyr
