#pragma once
// The map-to-mesh options that outlive one conversion: the options dialog
// stores them on OK and they keep their values while the program runs.

namespace uvo::feature::meshcov {

struct MapToMeshOptions {
  // "Merge triangles after meshing": paving merges the triangles of each
  // relaxation pass into quadrilaterals. Off until the user turns it on.
  bool mergeTriangles = false;
};

// The program's options.
MapToMeshOptions& mcMapToMeshOptions();

}  // namespace uvo::feature::meshcov

// True when "Merge triangles after meshing" is checked.
bool mcMergeTrianglesAfterMeshing();
// Stores the check state of "Merge triangles after meshing" (the options
// dialog on OK; off for coverage types whose meshes stay triangular).
void mcSetMergeTrianglesAfterMeshing(bool merge);
