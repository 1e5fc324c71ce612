#pragma once
// Activity masks of the searches and interpolators: one bit per point or
// triangle, set meaning active. Blocks of 32 bits. Callers that build or read
// a mask include <boost/dynamic_bitset.hpp>.

#include <boost/dynamic_bitset_fwd.hpp>

#include <cstdint>

namespace uvo {

using DynBitset = boost::dynamic_bitset<std::uint32_t>;

}  // namespace uvo
