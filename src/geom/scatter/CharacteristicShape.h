#pragma once
// Peeling long, thin triangles off the boundary of a scatter set's
// triangulation, from the outside inwards, so that the boundary follows the
// characteristic shape of the data. A triangle qualifies by the aspect ratio
// of its boundary edges: edge length over the opposite corner's distance
// from the edge's line. Distances, the triangle selection, the display and
// the dialog are services of higher subsystems (geom/Services.h).

#include <deque>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_set>

struct scatterrec;
struct trianglerec;
struct vertexrec;

namespace characteristicShape {

// Thrown by the display distance measurement when a projection fails.
class ProjectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RemovalState;

struct Candidate {
  double key = 0.0;  // display length of the triangle's boundary edge
  trianglerec* triangle = nullptr;
};

// One run of the command.
struct RemovalState {
  int action = 1;                                               // 1 select, 0 delete
  double largestRatio = std::numeric_limits<double>::lowest();  // capped at 1e7
  double smallestSlider = 1.0;
  double threshold = std::numeric_limits<double>::lowest();
  bool surveying = false;
  scatterrec* tin = nullptr;
  std::deque<Candidate> candidates;
  std::unordered_set<const trianglerec*> listed;  // triangles in `candidates`
  bool needsSort = false;
};

// The triangle around `a` that has `b` as the corner after `a` (the triangle
// on the left of a -> b), with the corners of a and of b. False and null
// otherwise.
bool tinTriangleWithEdge(vertexrec* a, vertexrec* b, trianglerec*& triangle, int& cornerA,
                         int& nextCorner);

// Whether the triangle qualifies for peeling; with `removal`, a qualifying
// triangle is marked removed and its qualifying neighbours join the
// candidates. Throws uvo::CustomMessageException "Null Tri" for no triangle.
bool csEvaluateTriangle(RemovalState& state, trianglerec* triangle, bool removal);
// Clears the selection and the removal marks, then lists the boundary
// triangles that could be peeled (longest boundary edge first) and the
// ratio range.
void csSurvey(RemovalState& state);
// Peels the candidates in order, deleting or selecting each that still
// qualifies.
void csRemovalLoop(RemovalState& state);

// The command. Without a scatter set nothing happens (false). With a ratio:
// false below 0.01, else the triangles at or above it are peeled with the
// action and true returned. Without one (the menu command, action select):
// the dialog runs when any boundary edge could be removed ("No boundary
// edges can be removed." otherwise); true after OK.
bool csProcessBoundaryTriangles(scatterrec* set, int action, std::optional<double> ratio);

// The dialog's buttons. Preview: select at the threshold. OK: select or
// delete at the threshold; a projection error is reported and the dialog
// still closes. Cancel: empties the selection.
void csPreview(RemovalState& state, double threshold);
void csApply(RemovalState& state, bool select, double threshold);
void csCancel(RemovalState& state);

}  // namespace characteristicShape
