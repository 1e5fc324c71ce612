#pragma once
// The interpolators of the size function of scalar paving: the size
// dataset of a scatter set at one time step, interpolated linearly over the
// scatter set's triangles. A meshing run keeps one InterpolatorCache, so
// that the polygons that name the same source share one interpolator and
// its triangle search is built once.

#include <map>
#include <memory>
#include <string>

#include "geom/primitives/Bshp.h"

class EInterpolate;
struct EInterpDataset;
struct scatterrec;

namespace uvo {
class InterpBase;
}

namespace uvo::feature::meshcov {

// The source name of interpolation options: the dataset's name, its time
// step (1-based) and the value given outside the triangles, for example
// "size, time step 1, outside 0.0". Empty when the options name no live
// scatter set and dataset.
std::string SizeSourceName(const EInterpolate& options);

// A linear interpolator of the options' dataset at their time step over
// the source scatter set's triangles, labelled with the source name; the
// options' extrapolation value outside the triangles and at vertices
// without a value. Null when the source is gone, the time step does not
// exist or the scatter set has no triangles.
BSHP<InterpBase> MakeSizeInterpolator(const EInterpolate& options);

// Interpolators of one meshing run, by source name. Two sources that happen
// to share a name (two scatter sets each with a dataset "size") keep their
// own interpolators.
class InterpolatorCache {
 public:
  InterpolatorCache();
  ~InterpolatorCache();
  InterpolatorCache(const InterpolatorCache&) = delete;
  InterpolatorCache& operator=(const InterpolatorCache&) = delete;

  // The cached interpolator of the options' source, built on first use;
  // null when MakeSizeInterpolator gives none (nothing is cached then).
  BSHP<InterpBase> Get(const EInterpolate& options);

  std::size_t Count() const { return m_entries.size(); }

 private:
  // A source is the same when it is the same scatter set and dataset
  // objects read at the same step with the same outside value.
  struct Entry {
    std::weak_ptr<scatterrec> scatter;
    std::weak_ptr<EInterpDataset> dataset;
    int step = 0;
    double outside = 0.0;
    BSHP<InterpBase> interpolator;
  };
  std::multimap<std::string, Entry> m_entries;
};

}  // namespace uvo::feature::meshcov
