#pragma once

#include "core/units/Converter.h"  // the base of every kind below

// The linear unit kinds. Each only supplies the sizes of its units in the
// kind's base unit; see UnitKinds.h for the unit values.

namespace uvo::units {

class AngleConverter : public LinearConverter {
 public:
  AngleConverter();
};

class AreaConverter : public LinearConverter {
 public:
  AreaConverter();
};

class ConcUnitlessConverter : public LinearConverter {
 public:
  ConcUnitlessConverter();
};

class MassPerVolumeConverter : public LinearConverter {
 public:
  MassPerVolumeConverter();
};

class FlowRateConverter : public LinearConverter {
 public:
  FlowRateConverter();
};

class LengthConverter : public LinearConverter {
 public:
  LengthConverter();
};

class MassConverter : public LinearConverter {
 public:
  MassConverter();
};

class MeteorologicConverter : public LinearConverter {
 public:
  MeteorologicConverter();
};

class RevolutionsConverter : public LinearConverter {
 public:
  RevolutionsConverter();
};

class StressConverter : public LinearConverter {
 public:
  StressConverter();
};

class TimeConverter : public LinearConverter {
 public:
  TimeConverter();
};

class UnitFlowRateConverter : public LinearConverter {
 public:
  UnitFlowRateConverter();
};

class VelocityConverter : public LinearConverter {
 public:
  VelocityConverter();
};

class ViscosityConverter : public LinearConverter {
 public:
  ViscosityConverter();
};

class VolumeConverter : public LinearConverter {
 public:
  VolumeConverter();
};

// Units by number: 0 newton, 1 kilonewton, 2 pound-force.
class ForceConverter : public LinearConverter {
 public:
  ForceConverter();
};

// Units by number: 0 and 1 (a thousand times unit 0).
class ForceVolumeConverter : public LinearConverter {
 public:
  ForceVolumeConverter();
};

// Units by number: 0 and 1.
class WeirConverter : public LinearConverter {
 public:
  WeirConverter();
};

}  // namespace uvo::units
