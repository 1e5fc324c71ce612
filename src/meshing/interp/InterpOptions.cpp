#include "meshing/interp/InterpOptions.h"

namespace uvo {

// Copies start a group of their own and register their own members: sharing
// the source's group would write the source's values, or dangle once the
// source is gone. Assignment copies values only and keeps the own group.

VInTruncateData::VInTruncateData() : MemberGroup("Truncate0") { Register(); }

VInTruncateData::VInTruncateData(const VInTruncateData& other)
    : MemberGroup(other.Name()),
      Truncate(other.Truncate),
      Option(other.Option),
      Min(other.Min),
      Max(other.Max) {
  Register();
}

VInTruncateData& VInTruncateData::operator=(const VInTruncateData& other) {
  Truncate = other.Truncate;
  Option = other.Option;
  Min = other.Min;
  Max = other.Max;
  return *this;
}

void VInTruncateData::Register() {
  AddMember(Truncate, "Truncate");
  AddMember(Option, "Option");
  AddMember(Min, "Min");
  AddMember(Max, "Max");
}

VInInterpLinearData::VInInterpLinearData() : MemberGroup("Linear0") { Register(); }

VInInterpLinearData::VInInterpLinearData(const VInInterpLinearData& other)
    : MemberGroup(other.Name()), CloughTocher(other.CloughTocher) {
  Register();
}

VInInterpLinearData& VInInterpLinearData::operator=(const VInInterpLinearData& other) {
  CloughTocher = other.CloughTocher;
  return *this;
}

void VInInterpLinearData::Register() { AddMember(CloughTocher, "CloughTocher"); }

VInInterpInverseData::VInInterpInverseData() : MemberGroup("IDW0") { Register(); }

VInInterpInverseData::VInInterpInverseData(const VInInterpInverseData& other)
    : MemberGroup(other.Name()),
      NodalFunction(other.NodalFunction),
      ConstantClassic(other.ConstantClassic),
      ConstantClassicWeight(other.ConstantClassicWeight),
      coeffPoints(other.coeffPoints),
      coeffsNearestQty(other.coeffsNearestQty),
      coeffsNearestQuad(other.coeffsNearestQuad),
      weightPoints(other.weightPoints),
      weightsNearestQty(other.weightsNearestQty),
      weightsNearestQuad(other.weightsNearestQuad) {
  Register();
}

VInInterpInverseData& VInInterpInverseData::operator=(const VInInterpInverseData& other) {
  NodalFunction = other.NodalFunction;
  ConstantClassic = other.ConstantClassic;
  ConstantClassicWeight = other.ConstantClassicWeight;
  coeffPoints = other.coeffPoints;
  coeffsNearestQty = other.coeffsNearestQty;
  coeffsNearestQuad = other.coeffsNearestQuad;
  weightPoints = other.weightPoints;
  weightsNearestQty = other.weightsNearestQty;
  weightsNearestQuad = other.weightsNearestQuad;
  return *this;
}

void VInInterpInverseData::Register() {
  AddMember(NodalFunction, "NodalFunction");
  AddMember(ConstantClassic, "ConstantClassic");
  AddMember(ConstantClassicWeight, "ConstantClassicWeight");
  AddMember(coeffPoints, "coeffPoints");
  AddMember(coeffsNearestQty, "coeffsNearestQty");
  AddMember(coeffsNearestQuad, "coeffsNearestQuad");
  AddMember(weightPoints, "weightPoints");
  AddMember(weightsNearestQty, "weightsNearestQty");
  AddMember(weightsNearestQuad, "weightsNearestQuad");
}

VInInterpNaturalData::VInInterpNaturalData() : MemberGroup("NN0") { Register(); }

VInInterpNaturalData::VInInterpNaturalData(const VInInterpNaturalData& other)
    : MemberGroup(other.Name()),
      nodalFunction(other.nodalFunction),
      fromPoints(other.fromPoints),
      fromClosestCount(other.fromClosestCount) {
  Register();
}

VInInterpNaturalData& VInInterpNaturalData::operator=(const VInInterpNaturalData& other) {
  nodalFunction = other.nodalFunction;
  fromPoints = other.fromPoints;
  fromClosestCount = other.fromClosestCount;
  return *this;
}

void VInInterpNaturalData::Register() {
  AddMember(nodalFunction, "nodalFunction");
  AddMember(fromPoints, "fromPoints");
  AddMember(fromClosestCount, "fromClosestCount");
}

VInInterpAdvancedData::VInInterpAdvancedData() : MemberGroup("Advanced0") { Register(); }

VInInterpAdvancedData::VInInterpAdvancedData(const VInInterpAdvancedData& other)
    : MemberGroup(other.Name()),
      anisotropyHorizontal(other.anisotropyHorizontal),
      anisotropyAsimuth(other.anisotropyAsimuth),
      anisotropyVertical(other.anisotropyVertical),
      defaultExtrap(other.defaultExtrap),
      defaultHidden(other.defaultHidden) {
  Register();
}

VInInterpAdvancedData& VInInterpAdvancedData::operator=(const VInInterpAdvancedData& other) {
  anisotropyHorizontal = other.anisotropyHorizontal;
  anisotropyAsimuth = other.anisotropyAsimuth;
  anisotropyVertical = other.anisotropyVertical;
  defaultExtrap = other.defaultExtrap;
  defaultHidden = other.defaultHidden;
  return *this;
}

void VInInterpAdvancedData::Register() {
  AddMember(anisotropyHorizontal, "anisotropyHorizontal");
  AddMember(anisotropyAsimuth, "anisotropyAsimuth");
  AddMember(anisotropyVertical, "anisotropyVertical");
  AddMember(defaultExtrap, "defaultExtrap");
  AddMember(defaultHidden, "defaultHidden");
}

VInInterpData::VInInterpData() : MemberGroup("Interp0") { Register(); }

VInInterpData::VInInterpData(const VInInterpData& other)
    : MemberGroup(other.Name()),
      Method(other.Method),
      Truncate(other.Truncate),
      Linear(other.Linear),
      IDW(other.IDW),
      NN(other.NN),
      Advanced(other.Advanced) {
  Register();
}

VInInterpData& VInInterpData::operator=(const VInInterpData& other) {
  Method = other.Method;
  Truncate = other.Truncate;
  Linear = other.Linear;
  IDW = other.IDW;
  NN = other.NN;
  Advanced = other.Advanced;
  return *this;
}

void VInInterpData::Register() {
  AddMember(Method, "Method");
  AddMember(Truncate, "Truncate");
  AddMember(Linear, "Linear");
  AddMember(IDW, "IDW");
  AddMember(NN, "NN");
  AddMember(Advanced, "Advanced");
}

}  // namespace uvo
