#pragma once
// What the feature operations of this library need of the subsystems above
// it, grouped in uvo::feature::Services. Each member points at a neutral
// default until the program installs the real implementation; calls into
// the library itself or below it (the geometry kernel, the core's unit
// conversion) are plain calls.

#include "core/base/Services.h"  // kyr::NeutralService, kyr::Services

namespace uvo {

class coveragerec;

namespace feature {

// Horizontal unit codes of the coordinate services (1 US survey feet,
// 2 metres, 5 international feet, 11 inches, 15 centimetres).
struct HorizontalUnitPair {
  int display = 0;  // of the display coordinate system
  int object = 0;   // of the coverage's coordinate system
};

// The coordinate systems a spacing given in display units is measured in.
// Neutral: the same code for both, so spacings are used as given.
class DisplayUnits {
 public:
  virtual ~DisplayUnits() = default;
  virtual HorizontalUnitPair HorizontalUnits(const coveragerec* coverage) = 0;
};

DisplayUnits& NeutralDisplayUnits();

struct Services {
  DisplayUnits* displayUnits = &NeutralDisplayUnits();
};

// The current set.
inline const Services& CurrentServices() { return kyr::Services<Services>(); }

}  // namespace feature
}  // namespace uvo
