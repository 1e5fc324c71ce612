#include "features/base/Services.h"

namespace uvo::feature {

namespace {

class SameUnits final : public DisplayUnits, public kyr::NeutralService {
 public:
  HorizontalUnitPair HorizontalUnits(const coveragerec*) override { return {}; }
};

}  // namespace

DisplayUnits& NeutralDisplayUnits() {
  static SameUnits service;
  return service;
}

}  // namespace uvo::feature
