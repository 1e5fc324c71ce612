#include "core/xy/PopulateSourceHooks.h"

#include <utility>

namespace uvo {

namespace {

PopulateSourceHooks& Installed() {
  static PopulateSourceHooks hooks;
  return hooks;
}

}  // namespace

PopulateSourceHooks xyInstallPopulateSourceHooks(PopulateSourceHooks hooks) {
  return std::exchange(Installed(), std::move(hooks));
}

const PopulateSourceHooks& xyPopulateSourceHooks() { return Installed(); }

}  // namespace uvo
