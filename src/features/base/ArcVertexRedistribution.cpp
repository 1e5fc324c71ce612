#include "features/base/ArcVertexRedistribution.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <string>

#include "core/diag/UvLog.h"
#include "core/feedback/BusyScope.h"
#include "core/units/Converter.h"
#include "core/units/StandardConverters.h"
#include "core/units/UnitKinds.h"
#include "features/base/Services.h"
#include "geom/primitives/Pt3.h"
#include "geom/records/FeatureRecords.h"

namespace uvo {

namespace {

const char* const kUnitsMismatchText =
    "Unable to redistribute vertices on the arc.\n\nCheck that the horizontal units of the "
    "display projection and object projection match.";
const char* const kTooManySegmentsText =
    "The current redistribution parameters can not be used because the maximum number of "
    "segments was exceded.";

void logError(int line, const std::string& text) {
  UvLog::Instance()->Log(__FILE__, line, uvlog::error, text);
}

double distanceXY(const Pt3d& a, const Pt3d& b) { return std::hypot(b.x - a.x, b.y - a.y); }

double polylineLength(const std::vector<Pt3d>& pts) {
  double length = 0.0;
  for (std::size_t i = 1; i < pts.size(); ++i) length += distanceXY(pts[i - 1], pts[i]);
  return length;
}

// The tangents a curve through the points would use are undefined where the
// two neighbours of a point coincide (or the two points of a two-point
// polyline do); such a polyline is refused whether or not a curve is drawn,
// so that the result never depends on that choice.
bool tangentsDefined(const std::vector<Pt3d>& pts) {
  if (pts.size() == 2) return distanceXY(pts[0], pts[1]) != 0.0;
  for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
    if (distanceXY(pts[i - 1], pts[i + 1]) == 0.0) return false;
  }
  return true;
}

// Horizontal unit codes of the US survey foot and inch. The core's length
// units know only the international foot and inch, so these two are sized
// here, exactly (1200/3937 m and 100/3937 m): survey coordinates must not
// drift by 2 in a million.
constexpr int kSurveyFoot = 1;
constexpr int kSurveyInch = 11;

double surveyMeters(int horizontalUnits) {
  if (horizontalUnits == kSurveyFoot) return 1200.0 / 3937.0;
  if (horizontalUnits == kSurveyInch) return 100.0 / 3937.0;
  return 0.0;
}

// The core's length unit of a horizontal unit code; LENGTH_UNKNOWN for a
// code that is not a length. The survey units answer the international ones,
// which feConvertHorizontalLength corrects.
int lengthUnitOf(int horizontalUnits) {
  switch (horizontalUnits) {
    case 1:
      return units::LENGTH_FT;
    case 2:
      return units::LENGTH_M;
    case 5:
      return units::LENGTH_INTL_FT;
    case 11:
      return units::LENGTH_IN;
    case 15:
      return units::LENGTH_CM;
    default:
      return units::LENGTH_UNKNOWN;
  }
}

// Rewrites the arc's vertex list with output points 1 to m-1 (m = number of
// output points - 1): existing vertex records are reused in order, missing
// ones are added after the last, surplus ones deleted. New vertices are made
// before anything is changed, so a failed allocation leaves the arc as it was.
bool writeBack(farcrec* arc, const std::vector<Pt3d>& out) {
  const std::size_t needed = out.size() >= 3 ? out.size() - 2 : 0;
  std::vector<fvertexrec*> cells;
  for (fvertexrec* v = arc->vertices; v; v = v->next) {
    if (v->vertex) cells.push_back(v);
  }
  coveragerec* coverage = arc->coverage;
  if (needed != cells.size() && !coverage) return false;

  std::vector<fvertexrec*> added;
  fvertexrec* after = cells.empty() ? nullptr : cells.back();
  for (std::size_t i = cells.size(); i < needed; ++i) {
    const Pt3d& pt = out[i + 1];
    fpointrec* p = feInsertVertex(coverage, arc, after, pt, false);
    if (!p) {
      for (fvertexrec* cell : added) feRemovePoint(coverage, cell->vertex, arc, cell);
      return false;
    }
    p->z = pt.z;
    added.push_back(after);
  }

  const std::size_t reused = std::min(needed, cells.size());
  for (std::size_t i = 0; i < reused; ++i) {
    fpointrec* p = cells[i]->vertex;
    const Pt3d& pt = out[i + 1];
    p->x = pt.x;
    p->y = pt.y;
    p->z = pt.z;
  }
  for (std::size_t i = reused; i < cells.size(); ++i) {
    feRemovePoint(coverage, cells[i]->vertex, arc, cells[i]);
  }
  return true;
}

}  // namespace

void feConvertHorizontalLength(int from, int to, double& value) {
  const int a = lengthUnitOf(from);
  const int b = lengthUnitOf(to);
  if (a == units::LENGTH_UNKNOWN || b == units::LENGTH_UNKNOWN) return;
  const auto converter = units::GetConverter(units::UNIT_KIND_LENGTH);
  if (!converter) return;
  const double fromSurvey = surveyMeters(from);
  const double toSurvey = surveyMeters(to);
  if (fromSurvey == 0.0 && toSurvey == 0.0) {
    value = converter->Convert(value, a, b);
    return;
  }
  const double meters =
      fromSurvey != 0.0 ? value * fromSurvey : converter->Convert(value, a, units::LENGTH_M);
  value = toSurvey != 0.0 ? meters / toSurvey : converter->Convert(meters, units::LENGTH_M, b);
}

void feBiasedArcPoints(const std::vector<Pt3d>& input, int n, double totalLength, double bias,
                       std::vector<Pt3d>& output) {
  if (n <= 1 || input.size() < 2 || output.size() < static_cast<std::size_t>(n) + 1) return;
  // A bias of 0 would put every new point on the end node; it is treated
  // like a negative one.
  const double x = bias > 1.0 ? 1.0 / bias : (bias <= 0.0 ? 0.01 : bias);
  const double r = std::pow(10.0, std::log10(x) / (n - 1));
  double e = 0.0;
  double rp = 1.0;
  for (int i = 0; i < n; ++i) {
    e += rp;
    rp *= r;
  }

  std::vector<double> q(static_cast<std::size_t>(n) + 1, 0.0);
  rp = 1.0;
  for (int i = 1; i < n; ++i) {
    q[i] = q[i - 1] + rp / e;
    rp *= r;
  }
  q[n] = 1.0;
  if (bias > 1.0) {
    // Mirrored, the last segment is `bias` times the first.
    for (int i = 0; i <= n - i; ++i) {
      const double lo = q[i];
      const double hi = q[n - i];
      q[i] = 1.0 - hi;
      q[n - i] = 1.0 - lo;
    }
  }

  int j = 1;
  double t = 0.0;
  for (std::size_t i = 1; i < input.size() && j < n; ++i) {
    const Pt3d& a = input[i - 1];
    const Pt3d& b = input[i];
    const double s = distanceXY(a, b);
    while (j < n && q[j] * totalLength <= t + s) {
      const double f = s > 0.0 ? (q[j] * totalLength - t) / s : 0.0;
      output[j] = a + (b - a) * f;
      ++j;
    }
    t += s;
  }
  // Rounding may leave the last targets a hair beyond the summed length;
  // they belong at the end, never at an unset position.
  for (; j < n; ++j) output[j] = input.back();
}

bool feDistributePolyline(const std::vector<Pt3d>& input, std::vector<Pt3d>& output,
                          std::optional<int> segments, std::optional<double> spacing, double bias) {
  output.clear();
  if (input.size() < 2) return false;
  if (!tangentsDefined(input)) return false;
  const double length = polylineLength(input);
  const bool closed = input.front() == input.back();

  long long n = 0;
  if (spacing) {
    const double h = *spacing;
    // A spacing that is not a positive number gives no count.
    if (!(h > 0.0) || !std::isfinite(h)) return false;
    if (closed && 2.5 * h > length) {
      n = 3;
    } else {
      const double count = length / h + 0.5;
      if (!(count < static_cast<double>(feMaxRedistributePoints))) {
        logError(__LINE__, kTooManySegmentsText);
        return false;
      }
      n = static_cast<long long>(count);
    }
  } else if (segments) {
    n = *segments;
    if (closed && n < 3) n = 3;
    if (n < 0) return false;
  } else {
    return false;
  }

  if (n + 1 > feMaxRedistributePoints) {
    logError(__LINE__, kTooManySegmentsText);
    return false;
  }
  try {
    output.assign(static_cast<std::size_t>(n) + 1, Pt3d());
  } catch (const std::bad_alloc&) {
    output.clear();
    logError(__LINE__, kTooManySegmentsText);
    return false;
  }
  output.front() = input.front();
  output.back() = input.back();
  feBiasedArcPoints(input, static_cast<int>(n), length, bias, output);
  return true;
}

bool feRedistributeArc(farcrec* arc, std::optional<int> segments, std::optional<double> spacing,
                       double bias) {
  if (!arc) return false;
  feedback::BusyScope busy(false, false, fbGetBusySignal());

  if (spacing) {
    const auto [display, object] =
        feature::CurrentServices().displayUnits->HorizontalUnits(arc->coverage);
    if (display != object) {
      if (display == 3 || display == 4 || object == 3 || object == 4) {
        logError(__LINE__, kUnitsMismatchText);
        return true;
      }
      double h = *spacing;
      feConvertHorizontalLength(display, object, h);
      spacing = h;
    }
  }

  std::vector<Pt3d> pts;
  feGetArcPoints(arc, pts);
  std::vector<Pt3d> distinct;
  distinct.reserve(pts.size());
  for (const Pt3d& p : pts) {
    if (distinct.empty() || distinct.back() != p) distinct.push_back(p);
  }

  std::vector<Pt3d> out;
  if (!feDistributePolyline(distinct, out, segments, spacing, bias)) return false;
  return writeBack(arc, out);
}

bool feRedistributeArcVertices(farcrec* arc, int segments, double bias) {
  return feRedistributeArc(arc, segments, std::nullopt, bias);
}

}  // namespace uvo
