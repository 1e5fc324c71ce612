#include "core/graphics/CurrentDisplayList.h"

std::shared_ptr<uvo::DISPLIST> guCurrentDisplayList;
