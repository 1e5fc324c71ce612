#include "interp/base/InterpEnums.h"

#include "core/objects/MemberBase.h"  // C-locale integer reading of the option records

#include <istream>
#include <stdexcept>
#include <string>

namespace uvo {

namespace {

template <class E>
std::istream& ReadEnum(std::istream& is, E& value, int largest, const char* name) {
  int number = 0;
  if (!detail::ReadMemberNumber(is, number)) return is;
  // Compared unsigned, so negative numbers are out of range too.
  if (static_cast<unsigned>(number) > static_cast<unsigned>(largest))
    throw std::out_of_range(std::string("Invalid value for type ") + name);
  value = static_cast<E>(number);
  return is;
}

}  // namespace

std::istream& inReadEnum(std::istream& is, InterpMethodEnum& value) {
  return ReadEnum(is, value, INTERP_METHOD_NATURAL, "InterpMethodEnum");
}

std::istream& inReadEnum(std::istream& is, InTruncateEnum& value) {
  return ReadEnum(is, value, IN_TRUNCATE_SPECIFIED_RANGE, "InTruncateEnum");
}

std::istream& inReadEnum(std::istream& is, InterpIdw::NodalFuncEnum& value) {
  return ReadEnum(is, value, InterpIdw::NodalQuadratic, "InterpIdw::NodalFuncEnum");
}

std::istream& inReadEnum(std::istream& is, InCoeffPointsEnum& value) {
  return ReadEnum(is, value, IN_COEFF_ALL, "InCoeffPointsEnum");
}

std::istream& inReadEnum(std::istream& is, InWeightPointsEnum& value) {
  return ReadEnum(is, value, IN_WEIGHT_ALL, "InWeightPointsEnum");
}

std::istream& inReadEnum(std::istream& is, InNnNodalFuncEnum& value) {
  return ReadEnum(is, value, IN_NN_QUADRATIC, "InNnNodalFuncEnum");
}

std::istream& inReadEnum(std::istream& is, InNnNodalPointsEnum& value) {
  return ReadEnum(is, value, IN_NN_ALL, "InNnNodalPointsEnum");
}

}  // namespace uvo
