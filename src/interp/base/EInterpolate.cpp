#include "interp/base/EInterpolate.h"

#include <algorithm>

#include "geom/interp/InterpLinear.h"
#include "geom/records/ScatterRecords.h"

bool EInterpDataset::ValueRange(double& min, double& max) const {
  bool any = false;
  double lo = 0.0, hi = 0.0;
  for (const std::vector<double>& step : values) {
    for (double v : step) {
      if (!any) {
        lo = hi = v;
        any = true;
      } else {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    }
  }
  if (any) {
    min = lo;
    max = hi;
  }
  return any;
}

// The interpolator built over one state of the source. The source is
// identified by its addresses and sizes, so that a scatter set edited or
// replaced since the last query is seen and the interpolator rebuilt.
struct EInterpolate::Cache {
  const scatterrec* scatter = nullptr;
  const EInterpDataset* dataset = nullptr;
  int stepIndex = -1;
  std::int32_t vertexCount = -1;
  std::int32_t triangleCount = -1;
  BSHP<uvo::InterpLinear> interp;
  std::vector<double> values;  // per point of the interpolator
};

EInterpolate::EInterpolate(int kind) : m_kind(kind) {}

EInterpolate::EInterpolate(const EInterpolate& other)
    : m_kind(other.m_kind),
      m_scatter(other.m_scatter),
      m_dataset(other.m_dataset),
      m_step(other.m_step),
      m_extrapolation(other.m_extrapolation) {}

EInterpolate& EInterpolate::operator=(const EInterpolate& other) {
  if (this != &other) {
    m_kind = other.m_kind;
    m_scatter = other.m_scatter;
    m_dataset = other.m_dataset;
    m_step = other.m_step;
    m_extrapolation = other.m_extrapolation;
    m_cache.reset();
  }
  return *this;
}

EInterpolate::~EInterpolate() = default;

void EInterpolate::SetSource(const std::shared_ptr<scatterrec>& scatter,
                             const std::shared_ptr<EInterpDataset>& dataset) {
  m_scatter = scatter;
  m_dataset = dataset;
  m_cache.reset();
}

std::shared_ptr<scatterrec> EInterpolate::GetSourceScatter() const { return m_scatter.lock(); }

std::shared_ptr<EInterpDataset> EInterpolate::GetSourceDataset() const { return m_dataset.lock(); }

void EInterpolate::SetTimeStep(const EInterpTimeStep& step) {
  m_step = step;
  m_cache.reset();
}

void EInterpolate::GetTimeStep(EInterpTimeStep& step) const { step = m_step; }

void EInterpolate::SetExtrapolationValue(double value) { m_extrapolation = value; }

double EInterpolate::InterpolateAtPoint(const uvo::Pt3d& point) {
  std::shared_ptr<scatterrec> scatter = m_scatter.lock();
  std::shared_ptr<EInterpDataset> dataset = m_dataset.lock();
  if (!scatter || !dataset || m_step.index < 0 ||
      static_cast<std::size_t>(m_step.index) >= dataset->values.size()) {
    return m_extrapolation;
  }
  const std::vector<double>& stepValues = dataset->values[static_cast<std::size_t>(m_step.index)];

  if (!m_cache || m_cache->scatter != scatter.get() || m_cache->dataset != dataset.get() ||
      m_cache->stepIndex != m_step.index || m_cache->vertexCount != scatter->vertices.count ||
      m_cache->triangleCount != scatter->triangles.count) {
    auto cache = std::make_unique<Cache>();
    cache->scatter = scatter.get();
    cache->dataset = dataset.get();
    cache->stepIndex = m_step.index;
    cache->vertexCount = scatter->vertices.count;
    cache->triangleCount = scatter->triangles.count;

    // Vertex ids index the dataset; positions in the interpolator follow the
    // list, so map each vertex to its position.
    auto pts = std::make_shared<std::vector<uvo::Pt3d>>();
    auto tris = std::make_shared<std::vector<int>>();
    std::vector<const vertexrec*> order;
    for (const vertexrec* v = scatter->vertices.head; v; v = v->next) order.push_back(v);
    std::vector<float> scalars;
    for (std::size_t i = 0; i < order.size(); ++i) {
      const vertexrec* v = order[i];
      pts->push_back(uvo::Pt3d(v->x, v->y, v->z));
      double value = m_extrapolation;
      if (v->id >= 1 && static_cast<std::size_t>(v->id) <= stepValues.size())
        value = stepValues[static_cast<std::size_t>(v->id - 1)];
      cache->values.push_back(value);
      scalars.push_back(static_cast<float>(value));
    }
    auto position = [&order](const vertexrec* v) -> int {
      auto it = std::find(order.begin(), order.end(), v);
      return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    };
    for (const trianglerec* t = scatter->triangles.first; t; t = t->next) {
      int a = position(t->vertex[0]), b = position(t->vertex[1]), c = position(t->vertex[2]);
      if (a < 0 || b < 0 || c < 0) continue;
      tris->insert(tris->end(), {a, b, c});
    }
    if (!tris->empty()) {
      cache->interp = uvo::InterpLinear::New();
      cache->interp->SetPointsAndTriangles(pts, tris);
      cache->interp->SetScalars(scalars.data(), scalars.size());
    }
    m_cache = std::move(cache);
  }

  if (!m_cache->interp) return m_extrapolation;
  std::vector<int> idxs;
  std::vector<double> wts;
  if (!m_cache->interp->InterpolationWeights(uvo::Pt3d(point.x, point.y, 0.0), idxs, wts))
    return m_extrapolation;
  double sum = 0.0;
  for (std::size_t i = 0; i < idxs.size() && i < wts.size(); ++i)
    sum += wts[i] * m_cache->values[static_cast<std::size_t>(idxs[i])];
  return sum;
}
