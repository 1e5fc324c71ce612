#pragma once
// Closed point loops as they travel between the paver, the offsetter, the
// cleaner, the loop merger and the redistributor. The region to be meshed
// lies to the right of the direction of travel: outer boundaries and islands
// run clockwise, holes counter-clockwise.

#include <cstdint>
#include <vector>

#include "geom/primitives/Pt3.h"  // points are held by value

namespace uvo {

// Loop types, stored as 32-bit signed integers beside the loops.
enum MeLoopType : std::int32_t {
  OUTER_LOOP = 0,   // clockwise boundary of a region to mesh, from an outer boundary
  HOLE_LOOP = 1,    // counter-clockwise boundary of a hole
  ISLAND_LOOP = 2,  // clockwise region to mesh that arose inside grown holes
};

class MePolyOffsetterOutput {
 public:
  std::vector<Pt3d> m_pts;
  // Indices into m_pts; the first index is not repeated at the end. Loops
  // may share points where the producer says so.
  std::vector<std::vector<std::uint32_t>> m_loops;
  // One type per loop, in the order of m_loops.
  std::vector<std::int32_t> m_loopTypes;
};

}  // namespace uvo
