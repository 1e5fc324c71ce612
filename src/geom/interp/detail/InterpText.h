#pragma once
// Text dump helpers of the interpolators: a list is its values separated by
// blanks, then "=", its name, a blank and a newline. Numbers are written so
// that they read back equal.

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "geom/primitives/Pt3.h"

namespace uvo::interp_text {

inline void WriteValue(std::ostringstream& a_os, double a_d) {
  a_os << std::setprecision(17) << a_d;
}

inline void WriteValue(std::ostringstream& a_os, float a_f) { a_os << std::setprecision(9) << a_f; }

inline void WriteValue(std::ostringstream& a_os, int a_i) { a_os << a_i; }

inline void WriteValue(std::ostringstream& a_os, const Pt3d& a_p) {
  WriteValue(a_os, a_p.x);
  a_os << ',';
  WriteValue(a_os, a_p.y);
  a_os << ',';
  WriteValue(a_os, a_p.z);
}

template <typename T>
void WriteList(std::ostringstream& a_os, const std::vector<T>& a_list, const char* a_name) {
  for (size_t i = 0; i < a_list.size(); ++i) {
    if (i) a_os << ' ';
    WriteValue(a_os, a_list[i]);
  }
  a_os << '=' << a_name << " \n";
}

// A value followed by its key, e.g. "3.5=truncMax ".
template <typename T>
void WriteKeyed(std::ostringstream& a_os, const T& a_value, const char* a_key) {
  WriteValue(a_os, a_value);
  a_os << '=' << a_key << ' ';
}

}  // namespace uvo::interp_text
