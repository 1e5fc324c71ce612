#include "meshing/feature/MeshParamsHook.h"

#include <utility>

#include "geom/records/FeatureRecords.h"

namespace uvo::meshing {

namespace {
MeshPointAttributesGetter& PointGetter() {
  static MeshPointAttributesGetter getter;
  return getter;
}
MeshSizeOptionsGetter& SizeGetter() {
  static MeshSizeOptionsGetter getter;
  return getter;
}
}  // namespace

void meshSetPointAttributesGetter(MeshPointAttributesGetter getter) {
  PointGetter() = std::move(getter);
}

void meshSetSizeOptionsGetter(MeshSizeOptionsGetter getter) { SizeGetter() = std::move(getter); }

MeshPointAttributes* meshPointAttributes(fpointrec* point) {
  if (!point || !PointGetter()) return nullptr;
  return PointGetter()(point->coverage, point);
}

MeshSizeOptions* meshPolySizeOptions(fpolyrec* polygon) {
  if (!polygon || !SizeGetter()) return nullptr;
  return SizeGetter()(polygon->coverage, polygon);
}

}  // namespace uvo::meshing
