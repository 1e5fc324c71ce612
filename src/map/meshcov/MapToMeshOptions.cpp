#include "map/meshcov/MapToMeshOptions.h"

namespace uvo::feature::meshcov {

MapToMeshOptions& mcMapToMeshOptions() {
  static MapToMeshOptions options;
  return options;
}

}  // namespace uvo::feature::meshcov

bool mcMergeTrianglesAfterMeshing() {
  return uvo::feature::meshcov::mcMapToMeshOptions().mergeTriangles;
}

void mcSetMergeTrianglesAfterMeshing(bool merge) {
  uvo::feature::meshcov::mcMapToMeshOptions().mergeTriangles = merge;
}
