#include <gtest/gtest.h>

#include "geom/records/FeatureRecords.h"
#include "geom/records/ScatterRecords.h"

namespace {

// A fresh arc's two side cells are free and already name the arc, and its
// node links name it too, so that loops and node arc lists can take them
// as they are.
TEST(GeomRecords, FreshArcCellsReferToTheArc) {
  const uvo::farcrec arc;
  for (const farcsiderec& side : arc.sides) {
    EXPECT_EQ(side.polygon, nullptr);
    EXPECT_EQ(side.arc, &arc);
    EXPECT_EQ(side.reversed, 255);
    EXPECT_EQ(side.next, nullptr);
  }
  for (const farclinkrec& link : arc.links) EXPECT_EQ(link.arc, &arc);
}

// The pools reset records to these values and the scatter code reads them
// (display byte 16, triangle id -1 until numbered, attribute -1, flag 1).
TEST(GeomRecords, FreshScatterRecords) {
  const vertexrec v;
  EXPECT_EQ(v.display, 16);
  EXPECT_EQ(v.triangles, nullptr);
  const trianglerec t;
  EXPECT_EQ(t.id, -1);
  EXPECT_EQ(t.attribute, -1);
  EXPECT_EQ(t.flag, 1);
}

}  // namespace
