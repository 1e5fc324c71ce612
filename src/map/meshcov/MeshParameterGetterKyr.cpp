#include "map/meshcov/MeshParameterGetterKyr.h"

#include "geom/interp/InterpBase.h"
#include "geom/records/FeatureRecords.h"
#include "map/meshcov/MeshingCoverages.h"
#include "map/meshcov/SizeInterpolators.h"
#include "meshing/feature/MeshParamsHook.h"

namespace uvo::feature::meshcov {

namespace {

// The properties of the coverage the object belongs to, or null.
CoverProperties* PropertiesFor(MeshingCoverages& coverages, coveragerec* given, coveragerec* own) {
  if (own && given && own != given) return nullptr;
  return coverages.Find(given ? given : own);
}

// Nodes and isolated points have ids; arc vertices do not.
bool HasPointId(const fpointrec* point) { return point && point->node && point->kind != 'v'; }

}  // namespace

MeshParameterGetterKyr::MeshParameterGetterKyr(MeshingCoverages& coverages)
    : m_coverages(coverages) {}

meshing::MeshNodeParameters* MeshParameterGetterKyr::NodeParameters(coveragerec* coverage,
                                                                    fpointrec* node) {
  if (!HasPointId(node)) return nullptr;
  CoverProperties* props = PropertiesFor(m_coverages, coverage, node->coverage);
  return props ? &props->Node(node->node->id).parameters : nullptr;
}

meshing::MeshArcParameters* MeshParameterGetterKyr::ArcParameters(coveragerec* coverage,
                                                                  farcrec* arc) {
  if (!arc) return nullptr;
  CoverProperties* props = PropertiesFor(m_coverages, coverage, arc->coverage);
  if (!props) return nullptr;
  meshing::MeshArcParameters& params = props->Arc(arc->id).parameters;
  params.sides[0].polygon = arc->SidePolygon1();
  params.sides[1].polygon = arc->SidePolygon2();
  return &params;
}

meshing::MeshPolyParameters* MeshParameterGetterKyr::PolyParameters(coveragerec* coverage,
                                                                    fpolyrec* polygon) {
  if (!polygon || polygon->id == 0) return nullptr;
  CoverProperties* props = PropertiesFor(m_coverages, coverage, polygon->coverage);
  return props ? &props->Polygon(polygon->id).parameters : nullptr;
}

meshing::MeshPointAttributes* MeshParameterGetterKyr::PointAttributes(coveragerec* coverage,
                                                                      fpointrec* point) {
  if (!HasPointId(point)) return nullptr;
  CoverProperties* props = PropertiesFor(m_coverages, coverage, point->coverage);
  if (!props) return nullptr;
  NodeAtts& atts = props->Node(point->node->id);
  atts.attributes.nodeOption = atts.parameters.nodeOption;
  return &atts.attributes;
}

meshing::MeshSizeOptions* MeshParameterGetterKyr::SizeOptions(coveragerec* coverage,
                                                              fpolyrec* polygon) {
  if (!polygon || polygon->id == 0) return nullptr;
  CoverProperties* props = PropertiesFor(m_coverages, coverage, polygon->coverage);
  return props ? &props->Polygon(polygon->id).size : nullptr;
}

BSHP<InterpBase> MeshParameterGetterKyr::SizeFunction(coveragerec* coverage, fpolyrec* polygon,
                                                      InterpolatorCache& cache) {
  meshing::MeshSizeOptions* options = SizeOptions(coverage, polygon);
  return options ? cache.Get(options->interpolation) : nullptr;
}

}  // namespace uvo::feature::meshcov
