#pragma once
// Cleaning of a coverage's geometry: merging feature points that lie on top
// of each other, repairing arcs that start and end on one node, splitting
// arcs where they cross (each other or themselves) and removing short
// dangling arcs. Tolerances and lengths are absolute, in the coverage's
// horizontal units, and measured in x and y only. A null coverage means the
// working one (feActiveCoverage).

namespace uvo {

class coveragerec;

// Runs the chosen steps in a fixed order: snap points (feRemoveDuplicatePoints
// with the snap tolerance), intersect arcs (feFixLoopArcs, then
// feIntersectArcs with the intersect tolerance), remove dangling arcs
// (feRemoveDanglingArcs), then intersect selected arcs (feIntersectSelectedArcs).
// Snapping the selected points onto a picked point needs the graphics window
// and is done by its command, so `snapSelected` is not acted on here.
void feCleanCoverage(bool snapPoints, double snapTolerance, bool intersectArcs, bool removeDangling,
                     double minimumLength, bool snapSelected, bool intersectSelected,
                     coveragerec* coverage, double intersectTolerance);

// The intersect step on its own: arcs that cross or touch within the
// tolerance are split at the crossings, which become nodes shared by the
// pieces. Answers the number of meetings mended.
int feCleanCoverage(coveragerec* coverage, double tolerance);

// Merges every node or vertex into an earlier one that lies strictly within
// the tolerance in x and in y, and every isolated point into an earlier
// point; then removes duplicate arcs. Answers the number of points removed.
int feRemoveDuplicatePoints(double tolerance, coveragerec* coverage);

// Arcs from a node back to itself: without vertices they are deleted (with
// the node when no other arc uses it); with one vertex they become one
// straight arc between the node and the former vertex; with more vertices
// they stay. Answers the number of arcs changed.
int feFixLoopArcs(coveragerec* coverage);

// Splits arcs where they cross or run along each other within the
// tolerance. Answers the number of meetings mended.
int feIntersectArcs(coveragerec* coverage, double tolerance);

// The same for the selected arcs only, with the global tolerance.
int feIntersectSelectedArcs(coveragerec* coverage);

// Deletes, in one pass over the arc list, each arc shorter than the minimum
// length that has an end node used by no other arc or that starts and ends
// on one node, with its end nodes that no other arc uses. Answers the number
// of arcs deleted.
int feRemoveDanglingArcs(double minimumLength, coveragerec* coverage);

}  // namespace uvo
