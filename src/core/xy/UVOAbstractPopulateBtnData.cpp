#include "core/xy/UVOAbstractPopulateBtnData.h"

namespace uvo {

UVOAbstractPopulateBtnData::~UVOAbstractPopulateBtnData() = default;

}  // namespace uvo
