#pragma once
// Abstract point transformation (translation, scaling, rotation, change of
// coordinate system). Implementations may throw; callers catch and log.

#include "geom/primitives/Pt3.h"  // points are transformed in place

namespace uvo {
namespace transformer {

class Points {
 public:
  virtual ~Points() = default;
  // Transforms one point in place and returns it.
  virtual Pt3d& Transform(Pt3d& p) = 0;
};

}  // namespace transformer
}  // namespace uvo
