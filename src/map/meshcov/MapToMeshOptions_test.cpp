#include <gtest/gtest.h>

#include "map/meshcov/MapToMeshOptions.h"

// Off until the map-to-mesh options turn it on; keeps the last value stored.
TEST(MapToMeshOptions, MergeTrianglesKeepsTheStoredCheckState) {
  EXPECT_FALSE(mcMergeTrianglesAfterMeshing());
  mcSetMergeTrianglesAfterMeshing(true);
  EXPECT_TRUE(mcMergeTrianglesAfterMeshing());
  EXPECT_TRUE(uvo::feature::meshcov::mcMapToMeshOptions().mergeTriangles);
  mcSetMergeTrianglesAfterMeshing(false);
  EXPECT_FALSE(mcMergeTrianglesAfterMeshing());
}
