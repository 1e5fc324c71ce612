#pragma once
// The meshing coverage's answer to the meshing kernel's parameter getter:
// the records of the nodes, arcs and polygons of mesh generation coverages,
// and none for objects of any other coverage. Besides the kernel's three
// parameter records it gives a point's refine attributes, a polygon's size
// options and the interpolator of its size dataset.

#include <memory>

#include "geom/primitives/Bshp.h"
#include "meshing/feature/MeshParameterGetter.h"  // the base class

namespace uvo {
class InterpBase;
}
namespace uvo::meshing {
struct MeshPointAttributes;
struct MeshSizeOptions;
}  // namespace uvo::meshing

namespace uvo::feature::meshcov {

class MeshingCoverages;
class InterpolatorCache;

// Every operation answers null when the coverage is not a meshing coverage,
// the object is null or belongs to another coverage, or the object has no
// id of its own (an arc vertex, the universal polygon). A coverage given as
// null stands for the object's own coverage. Records are made with their
// defaults on first use and stay valid while the coverage keeps them.
class MeshParameterGetterKyr : public meshing::MeshParameterGetter {
 public:
  // Answers from the given table, which must outlive the getter.
  explicit MeshParameterGetterKyr(MeshingCoverages& coverages);

  meshing::MeshNodeParameters* NodeParameters(coveragerec* coverage, fpointrec* node) override;
  // The side records name the arc's two side polygons as they are now.
  meshing::MeshArcParameters* ArcParameters(coveragerec* coverage, farcrec* arc) override;
  meshing::MeshPolyParameters* PolyParameters(coveragerec* coverage, fpolyrec* polygon) override;

  // The refine attributes of a node or isolated point; the node option is
  // the one of NodeParameters.
  meshing::MeshPointAttributes* PointAttributes(coveragerec* coverage, fpointrec* point);
  // The size-function options of a polygon.
  meshing::MeshSizeOptions* SizeOptions(coveragerec* coverage, fpolyrec* polygon);
  // The interpolator of the polygon's size dataset, shared through the
  // run's cache by source name; null without size options or a live source.
  BSHP<InterpBase> SizeFunction(coveragerec* coverage, fpolyrec* polygon, InterpolatorCache& cache);

 private:
  MeshingCoverages& m_coverages;
};

}  // namespace uvo::feature::meshcov
