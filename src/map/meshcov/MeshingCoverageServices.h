#pragma once
// Start-up installation of what the meshing coverage gives the meshing
// kernel: its parameter getter, the refine attributes of points and the
// size options of polygons, all answered from the program's meshing
// coverages.

#include <memory>

namespace uvo::feature::meshcov {

class MeshingCoverages;
class MeshParameterGetterKyr;

// The program's meshing coverages (every mesh generation coverage of the
// project, with its attributes).
MeshingCoverages& ProgramMeshingCoverages();

// Installs a getter over `coverages` (which must outlive it) through
// meshSetParameterGetter, meshSetPointAttributesGetter and
// meshSetSizeOptionsGetter; answers the getter installed.
std::shared_ptr<MeshParameterGetterKyr> InstallMeshingCoverageServices(MeshingCoverages& coverages);

}  // namespace uvo::feature::meshcov

// Installs the meshing coverage's getters over the program's meshing
// coverages; the composition root calls it once at start-up.
void InstallMeshingCoverageServices();
