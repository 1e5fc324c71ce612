#include "map/meshcov/MeshingCoverageServices.h"

#include "map/meshcov/MeshParameterGetterKyr.h"
#include "map/meshcov/MeshingCoverages.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshParamsHook.h"

namespace uvo::feature::meshcov {

MeshingCoverages& ProgramMeshingCoverages() {
  static MeshingCoverages coverages;
  return coverages;
}

std::shared_ptr<MeshParameterGetterKyr> InstallMeshingCoverageServices(
    MeshingCoverages& coverages) {
  auto getter = std::make_shared<MeshParameterGetterKyr>(coverages);
  meshSetParameterGetter(getter);
  // The two hooks share the getter, so it lives as long as any of them.
  meshing::meshSetPointAttributesGetter([getter](coveragerec* coverage, fpointrec* point) {
    return getter->PointAttributes(coverage, point);
  });
  meshing::meshSetSizeOptionsGetter([getter](coveragerec* coverage, fpolyrec* polygon) {
    return getter->SizeOptions(coverage, polygon);
  });
  return getter;
}

}  // namespace uvo::feature::meshcov

void InstallMeshingCoverageServices() {
  uvo::feature::meshcov::InstallMeshingCoverageServices(
      uvo::feature::meshcov::ProgramMeshingCoverages());
}
