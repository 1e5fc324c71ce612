#include "core/objects/UvoObject.h"

namespace uvo {

// Out of line so that the classes' virtual tables live in one place.
UvoObject::~UvoObject() = default;
ESpatialObject2D::~ESpatialObject2D() = default;

}  // namespace uvo
