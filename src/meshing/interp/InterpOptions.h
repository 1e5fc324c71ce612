#pragma once
// The options with which a dataset is interpolated onto another geometry,
// as records of named values that write themselves as one line of text,
// read themselves back from it and list their values. Each record is its own
// group (named by its text key); copies get their own member list, so a copy
// writes its own values whatever becomes of its source.

#include "core/objects/MemberBase.h"
#include "core/objects/MemberGroup.h"
#include "interp/base/InterpEnums.h"  // member types and their readers

namespace uvo {

// Truncation of the interpolated values: group "Truncate0".
struct VInTruncateData : MemberGroup {
  VInTruncateData();
  VInTruncateData(const VInTruncateData& other);
  VInTruncateData& operator=(const VInTruncateData& other);

  MemberValue<bool> Truncate{false};
  MemberValue<InTruncateEnum> Option{IN_TRUNCATE_SPECIFIED_RANGE};
  MemberValue<double> Min{0.0};
  MemberValue<double> Max{0.0};

 private:
  void Register();
};

// Linear interpolation: group "Linear0".
struct VInInterpLinearData : MemberGroup {
  VInInterpLinearData();
  VInInterpLinearData(const VInInterpLinearData& other);
  VInInterpLinearData& operator=(const VInInterpLinearData& other);

  MemberValue<bool> CloughTocher{false};

 private:
  void Register();
};

// Inverse distance weighting: group "IDW0".
struct VInInterpInverseData : MemberGroup {
  VInInterpInverseData();
  VInInterpInverseData(const VInInterpInverseData& other);
  VInInterpInverseData& operator=(const VInInterpInverseData& other);

  MemberValue<InterpIdw::NodalFuncEnum> NodalFunction{InterpIdw::NodalConstant};
  MemberValue<bool> ConstantClassic{false};
  MemberValue<double> ConstantClassicWeight{2.0};  // exponent of the classic weights
  MemberValue<InCoeffPointsEnum> coeffPoints{IN_COEFF_NEAREST};
  MemberValue<int> coeffsNearestQty{16};
  MemberValue<bool> coeffsNearestQuad{false};
  MemberValue<InWeightPointsEnum> weightPoints{IN_WEIGHT_NEAREST};
  MemberValue<int> weightsNearestQty{16};
  MemberValue<bool> weightsNearestQuad{false};

 private:
  void Register();
};

// Natural neighbour interpolation: group "NN0".
struct VInInterpNaturalData : MemberGroup {
  VInInterpNaturalData();
  VInInterpNaturalData(const VInInterpNaturalData& other);
  VInInterpNaturalData& operator=(const VInInterpNaturalData& other);

  MemberValue<InNnNodalFuncEnum> nodalFunction{IN_NN_CONSTANT};
  MemberValue<InNnNodalPointsEnum> fromPoints{IN_NN_CLOSEST};
  MemberValue<int> fromClosestCount{64};

 private:
  void Register();
};

// Anisotropy and extrapolation: group "Advanced0".
struct VInInterpAdvancedData : MemberGroup {
  VInInterpAdvancedData();
  VInInterpAdvancedData(const VInInterpAdvancedData& other);
  VInInterpAdvancedData& operator=(const VInInterpAdvancedData& other);

  MemberValue<double> anisotropyHorizontal{1.0};
  MemberValue<double> anisotropyAsimuth{1.0};   // azimuth of the horizontal anisotropy
  MemberValue<double> anisotropyVertical{1.0};  // 1 / z magnification
  MemberValue<double> defaultExtrap{-999999.0};
  MemberValue<bool> defaultHidden{false};  // hidden objects get defaultExtrap

 private:
  void Register();
};

// All interpolation options: group "Interp0".
struct VInInterpData : MemberGroup {
  VInInterpData();
  VInInterpData(const VInInterpData& other);
  VInInterpData& operator=(const VInInterpData& other);

  MemberValue<InterpMethodEnum> Method{INTERP_METHOD_LINEAR};
  MemberValue<VInTruncateData> Truncate;
  MemberValue<VInInterpLinearData> Linear;
  MemberValue<VInInterpInverseData> IDW;
  MemberValue<VInInterpNaturalData> NN;
  MemberValue<VInInterpAdvancedData> Advanced;

 private:
  void Register();
};

}  // namespace uvo
