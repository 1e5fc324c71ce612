#pragma once
// What the coordinate-system records need of the coordinate services above
// them, grouped in uvo::coords::Services. Each member points at a neutral
// default until the program installs the real implementation; the setter
// LaCoordinateSystem::SetOldConverter installs one as well.

#include "core/base/Services.h"  // kyr::NeutralService, kyr::Services

namespace uvo {

class LaCoordinateSystem;
struct LaOldCoordinateDescription;

namespace coords {

// Turns an old-style (version 1) description, as files store it, into a
// coordinate system. Neutral: only the units and the vertical datum are
// carried over; no projection is made.
class OldCoordinateConverter {
 public:
  virtual ~OldCoordinateConverter() = default;
  virtual LaCoordinateSystem Convert(const LaOldCoordinateDescription& old) = 0;
};

OldCoordinateConverter& NeutralOldCoordinateConverter();

struct Services {
  OldCoordinateConverter* oldConverter = &NeutralOldCoordinateConverter();
};

// The current set.
inline const Services& CurrentServices() { return kyr::Services<Services>(); }

}  // namespace coords
}  // namespace uvo
