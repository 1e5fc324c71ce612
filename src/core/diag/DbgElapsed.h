#pragma once
// Elapsed time between trace points, and the text type of trace values.

#include <string>
#include <string_view>
#include <type_traits>

namespace uvo::dbg {

std::string SignedText(long long value);
std::string UnsignedText(unsigned long long value);
std::string RealText(double value);  // shortest text that reads back the same
std::string PointerText(const void* value);

// The text of one part of a traced expression.
template <class T>
std::string ValueText(const T& value) {
  using D = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    return value ? std::string(value) : std::string();
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<D, bool>) {
    return value ? "1" : "0";
  } else if constexpr (std::is_same_v<D, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_enum_v<D>) {
    return ValueText(static_cast<std::underlying_type_t<D>>(value));
  } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
    return SignedText(value);
  } else if constexpr (std::is_integral_v<D>) {
    return UnsignedText(value);
  } else if constexpr (std::is_floating_point_v<D>) {
    return RealText(static_cast<double>(value));
  } else if constexpr (std::is_pointer_v<D>) {
    return PointerText(static_cast<const void*>(value));
  } else {
    static_assert(std::is_pointer_v<D>, "no trace text for this type");
    return std::string();
  }
}

}  // namespace uvo::dbg

// Text of a trace value. Parts joined with "^" are written one after the
// other, each further part preceded by "^" and no blanks:
// DbgElapsed() ^ "step" ^ 3 gives "00:00:00.000012^step^3".
class DbgText : public std::string {
 public:
  DbgText() = default;
  explicit DbgText(std::string text) : std::string(std::move(text)) {}

  template <class T>
  friend DbgText operator^(DbgText lhs, const T& rhs) {
    lhs += '^';
    lhs += uvo::dbg::ValueText(rhs);
    return lhs;
  }
};

// Time since the previous call anywhere in the process, in the form
// "HH:MM:SS" with ".ffffff" only when the fraction is not zero and a
// leading "-" for a negative span (the clock was set back); the first call
// of the process gives "not-a-date-time". The reference is taken again after
// the text is formed, so formatting counts in neither interval.
DbgText DbgElapsed();
