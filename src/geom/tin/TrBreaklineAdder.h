#pragma once
// Forces breaklines into a TIN: each pair of consecutive point indices of a
// breakline becomes a TIN edge by swapping the diagonals of the triangles
// the segment crosses. No point is added. A segment that would leave the
// triangulated area through its boundary is left out with a warning in the
// program log.

#include <string>
#include <vector>

#include "geom/primitives/Bshp.h"

namespace uvo {

class Observer;
class TrTin;

class TrBreaklineAdder {
 public:
  static BSHP<TrBreaklineAdder> New();

  // Reports "Adding Breaklines", one step per segment; may be empty.
  virtual void SetObserver(BSHP<Observer> a_observer) = 0;
  // The TIN to change; throws std::runtime_error "Tin is null." for an
  // empty pointer. A negative tolerance asks for one derived from the TIN's
  // extent (1e-9 of its diagonal, at least 1e-9).
  virtual void UseTin(BSHP<TrTin> a_tin, double a_tol) = 0;
  // Throws std::runtime_error "No tin set in TrBreaklineAdder." without a
  // TIN, and "Void in breakline" when a segment runs into a hole.
  virtual void InsertBreakline(const std::vector<int>& a_line) = 0;
  virtual void InsertBreaklines(const std::vector<std::vector<int>>& a_lines) = 0;
  // The text of an error code: 0 the boundary message, others empty.
  virtual std::string MessageForError(int a_code) const = 0;

  virtual ~TrBreaklineAdder();
};

}  // namespace uvo
