#pragma once
// Test support for the feature polygon meshing tests: a parameter getter
// that answers one polygon record for every polygon, and the resets of the
// work mesh and of every installable paving hook.

#include "geom/records/MeshRecords.h"
#include "meshing/feature/ArcRedistribution.h"
#include "meshing/feature/FeatureMeshPipeline.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshingServices.h"
#include "meshing/feature/PavingDriver.h"
#include "meshing/feature/PavingFronts.h"
#include "meshing/feature/PavingLoops.h"

namespace uvo::meshing::test {

// Answers the same polygon parameters for every polygon, none for nodes
// and arcs.
class FixedGetter : public MeshParameterGetter {
 public:
  MeshPolyParameters params;
  MeshNodeParameters* NodeParameters(coveragerec*, fpointrec*) override { return nullptr; }
  MeshArcParameters* ArcParameters(coveragerec*, farcrec*) override { return nullptr; }
  MeshPolyParameters* PolyParameters(coveragerec*, fpolyrec*) override { return &params; }
};

// Empties the meshing work mesh.
inline void ClearWorkMesh() {
  meshrec& mesh = meshGetWorkMesh();
  mesh.elements.Clear();
  mesh.nodes.Clear(true);
}

// Puts every paving hook back to its neutral default and clears the arc
// flags and touched nodes of the front steps.
inline void ResetPavingHooks() {
  myiPavingHooks() = PavingHooks();
  myiPavingDriverHooks() = PavingDriverHooks();
  myiPavingCoverageHooks() = PavingCoverageHooks();
  myiArcRedistributionHooks() = ArcRedistributionHooks();
  myiPavingFrontHooks().setArcVertices = nullptr;
  myiPavingFrontHooks().sampleSizes = nullptr;
  myiClearArcFlags();
  myiClearTouchedNodes();
  featureMeshPipelineHooks() = FeatureMeshPipelineHooks();
}

}  // namespace uvo::meshing::test
