#include "map/meshcov/SizeInterpolators.h"

#include <unordered_map>
#include <vector>

#include "core/text/NumberText.h"
#include "geom/interp/InterpLinear.h"
#include "geom/records/ScatterRecords.h"
#include "interp/base/EInterpolate.h"

namespace uvo::feature::meshcov {

namespace {

template <class T>
bool SameObject(const std::weak_ptr<T>& a, const std::shared_ptr<T>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

std::string SizeSourceName(const EInterpolate& options) {
  std::shared_ptr<scatterrec> scatter = options.GetSourceScatter();
  std::shared_ptr<EInterpDataset> dataset = options.GetSourceDataset();
  if (!scatter || !dataset) return std::string();
  EInterpTimeStep step;
  options.GetTimeStep(step);
  return dataset->name + ", time step " + std::to_string(step.index + 1) + ", outside " +
         stNumberText(options.GetExtrapolationValue(), -1, 15);
}

BSHP<InterpBase> MakeSizeInterpolator(const EInterpolate& options) {
  std::shared_ptr<scatterrec> scatter = options.GetSourceScatter();
  std::shared_ptr<EInterpDataset> dataset = options.GetSourceDataset();
  EInterpTimeStep step;
  options.GetTimeStep(step);
  if (!scatter || !dataset || step.index < 0 ||
      static_cast<std::size_t>(step.index) >= dataset->values.size()) {
    return nullptr;
  }
  const std::vector<double>& values = dataset->values[static_cast<std::size_t>(step.index)];
  const double outside = options.GetExtrapolationValue();

  // Dataset values are indexed by vertex id - 1; the interpolator's points
  // follow the vertex list.
  auto pts = std::make_shared<std::vector<Pt3d>>();
  auto scalars = std::make_shared<std::vector<float>>();
  std::unordered_map<const vertexrec*, int> position;
  for (const vertexrec* v = scatter->vertices.head; v; v = v->next) {
    position.emplace(v, static_cast<int>(pts->size()));
    pts->push_back(Pt3d(v->x, v->y, 0.0));
    const bool hasValue = v->id >= 1 && static_cast<std::size_t>(v->id) <= values.size();
    scalars->push_back(
        static_cast<float>(hasValue ? values[static_cast<std::size_t>(v->id - 1)] : outside));
  }
  auto tris = std::make_shared<std::vector<int>>();
  for (const trianglerec* t = scatter->triangles.first; t; t = t->next) {
    int corner[3];
    bool known = true;
    for (int k = 0; k < 3; ++k) {
      auto it = position.find(t->vertex[k]);
      known = known && it != position.end();
      corner[k] = known ? it->second : -1;
    }
    if (known) tris->insert(tris->end(), {corner[0], corner[1], corner[2]});
  }
  if (tris->empty()) return nullptr;

  BSHP<InterpLinear> interpolator = InterpLinear::New();
  interpolator->SetPointsAndTriangles(pts, tris);
  interpolator->SetScalars(scalars);
  interpolator->SetExtrapolationValue(outside);
  interpolator->SetLabel(SizeSourceName(options));
  return interpolator;
}

InterpolatorCache::InterpolatorCache() = default;
InterpolatorCache::~InterpolatorCache() = default;

BSHP<InterpBase> InterpolatorCache::Get(const EInterpolate& options) {
  // The name and the source objects first (nothing is read from the
  // dataset); the interpolator is built only for a source not seen before.
  const std::string name = SizeSourceName(options);
  if (name.empty()) return nullptr;
  std::shared_ptr<scatterrec> scatter = options.GetSourceScatter();
  std::shared_ptr<EInterpDataset> dataset = options.GetSourceDataset();
  EInterpTimeStep step;
  options.GetTimeStep(step);
  auto [first, last] = m_entries.equal_range(name);
  for (auto it = first; it != last; ++it) {
    const Entry& e = it->second;
    if (SameObject(e.scatter, scatter) && SameObject(e.dataset, dataset) && e.step == step.index &&
        e.outside == options.GetExtrapolationValue()) {
      return e.interpolator;
    }
  }
  BSHP<InterpBase> interpolator = MakeSizeInterpolator(options);
  if (!interpolator) return nullptr;
  Entry entry;
  entry.scatter = scatter;
  entry.dataset = dataset;
  entry.step = step.index;
  entry.outside = options.GetExtrapolationValue();
  entry.interpolator = interpolator;
  m_entries.emplace(name, std::move(entry));
  return interpolator;
}

}  // namespace uvo::feature::meshcov
