#pragma once
// Program-wide signals raised with the weights saved by inverse distance
// interpolation: the target index, then (1-based source point, weight) for
// each source point used.

#include <boost/signals2/signal.hpp>

namespace uvo {

boost::signals2::signal<void(int)>& interpIdwTargetSignal();
boost::signals2::signal<void(int, double)>& interpIdwWeightSignal();

}  // namespace uvo
