#pragma once
// The interpolation options object of the interpolation module, in the form
// the meshing kernel needs: a scalar dataset of a scatter set interpolated
// at single points (the paving size field). The source scatter set and its
// dataset are held by weak reference, so a deleted source reads as none.

#include <memory>
#include <string>
#include <vector>

#include "geom/primitives/Pt3.h"  // points are passed by value

struct scatterrec;

namespace uvo {
class InterpLinear;
}

// A scalar dataset of a scatter set: per time step one value per vertex,
// indexed by vertex id - 1.
struct EInterpDataset {
  std::string name;
  std::vector<double> times;                // one per time step
  std::vector<std::vector<double>> values;  // [time step][vertex id - 1]

  // Smallest and largest value over all time steps; false when there is no
  // value at all (min and max untouched).
  bool ValueRange(double& min, double& max) const;
};

// The time step an interpolation object reads from its dataset.
struct EInterpTimeStep {
  int index = 0;      // 0-based position in the dataset's time steps
  double time = 0.0;  // the step's time (0 for a steady dataset)
};

class EInterpolate {
 public:
  // Kind 3 is the paving size field; 2 is set before a point query.
  explicit EInterpolate(int kind = 0);
  EInterpolate(const EInterpolate& other);
  // Copies every option and the source references (not the cached
  // interpolator, which is rebuilt on the next query).
  EInterpolate& operator=(const EInterpolate& other);
  ~EInterpolate();

  int GetKind() const { return m_kind; }
  void SetKind(int kind) { m_kind = kind; }

  // The scatter set and its dataset to interpolate from.
  void SetSource(const std::shared_ptr<scatterrec>& scatter,
                 const std::shared_ptr<EInterpDataset>& dataset);
  // The source scatter set, or null when it has been deleted (or none set).
  std::shared_ptr<scatterrec> GetSourceScatter() const;
  // The source dataset, or null when it has been deleted (or none set).
  std::shared_ptr<EInterpDataset> GetSourceDataset() const;

  void SetTimeStep(const EInterpTimeStep& step);
  void GetTimeStep(EInterpTimeStep& step) const;

  // Value given outside the source's triangles and when the source is gone.
  void SetExtrapolationValue(double value);
  double GetExtrapolationValue() const { return m_extrapolation; }

  // Linear interpolation of the dataset (at the time step) over the source
  // scatter set's triangles at (x, y); the extrapolation value outside them
  // or when the source, the dataset or the time step is missing.
  double InterpolateAtPoint(const uvo::Pt3d& point);

 private:
  int m_kind = 0;
  std::weak_ptr<scatterrec> m_scatter;
  std::weak_ptr<EInterpDataset> m_dataset;
  EInterpTimeStep m_step;
  double m_extrapolation = 0.0;

  // Cached interpolator over the source; rebuilt when the source changes.
  struct Cache;
  std::unique_ptr<Cache> m_cache;
};
