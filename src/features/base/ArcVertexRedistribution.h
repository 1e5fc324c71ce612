#pragma once
// Vertex redistribution of feature arcs: the vertices between an arc's two
// end nodes are replaced by a new set spaced along the arc's length, either
// by a segment count or by a target spacing (with an optional bias). The end
// nodes never move. Lengths are measured in x and y only; z is carried along
// and interpolated like x and y.

#include <optional>
#include <vector>

#include "core/objects/Pt3Fwd.h"  // point lists are passed by reference

namespace uvo {

class coveragerec;
struct farcrec;

// Multiplies `value` by the factor between two horizontal unit codes of the
// coordinate systems (1 US survey feet, 2 metres, 5 international feet,
// 11 inches, 15 centimetres), converted by the core's length units; 1 when
// either code is another one.
void feConvertHorizontalLength(int from, int to, double& value);

// The largest number of output points a redistribution may produce.
constexpr long long feMaxRedistributePoints = 178956970;

// Respaces the interior vertices of `arc`. With a spacing (display units,
// see uvo::feature::DisplayUnits in features/base/Services.h; it wins when
// both are given) the count follows from the arc length, else
// `segments` is used. `bias` is the ratio of the last segment's length to
// the first's. A closed arc gets at least 3 segments. False leaves the arc
// unchanged (fewer than 2 distinct points, coinciding neighbours of a
// vertex, no count and no spacing, too many segments). When the display
// and object units differ and one is code 3 or 4, a spacing is refused with
// a message in the program log and the arc is left alone; that counts as
// success.
bool feRedistributeArc(farcrec* arc, std::optional<int> segments, std::optional<double> spacing,
                       double bias = 1.0);

// The new point list of a polyline (consecutive duplicates already
// removed): n + 1 points from the first input point to the last, placed by
// arc length. False when the points cannot be distributed; `output` then
// holds nothing useful.
bool feDistributePolyline(const std::vector<Pt3d>& input, std::vector<Pt3d>& output,
                          std::optional<int> segments, std::optional<double> spacing,
                          double bias = 1.0);

// Fills output points 1 to n-1 at the biased arc-length positions along
// `input`, whose length is `totalLength`; the caller has sized `output` to
// n + 1 points and set points 0 and n. Nothing for n <= 1.
void feBiasedArcPoints(const std::vector<Pt3d>& input, int n, double totalLength, double bias,
                       std::vector<Pt3d>& output);

// Respaces an arc's vertices evenly into `segments` segments (pass the
// vertex count + 1 to keep the number of points).
bool feRedistributeArcVertices(farcrec* arc, int segments, double bias = 1.0);

}  // namespace uvo
