// The meshing coverage's parameter getter: records of mesh generation
// coverages by id, none for other coverages, and the records carried over
// to a copied coverage.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geom/records/FeatureRecords.h"
#include "map/meshcov/CoverProperties.h"
#include "map/meshcov/MeshParameterGetterKyr.h"
#include "map/meshcov/MeshingCoverageServices.h"
#include "map/meshcov/MeshingCoverages.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshParamsHook.h"
#include "testing/MeshCoverageTestData.h"

namespace {

using uvo::coveragerec;
using uvo::farcrec;
using uvo::fpointrec;
using uvo::fpolyrec;
using uvo::Pt3d;
using namespace uvo::feature::meshcov;
namespace meshing = uvo::meshing;

// Installs a getter over the fixture's table for one test and puts the null
// getter and empty hooks back afterwards.
class ScopedInstall {
 public:
  explicit ScopedInstall(MeshingCoverages& coverages)
      : m_previous(meshSetParameterGetter(nullptr)),
        m_getter(InstallMeshingCoverageServices(coverages)) {}
  ~ScopedInstall() {
    meshSetParameterGetter(m_previous);
    meshing::meshSetPointAttributesGetter(nullptr);
    meshing::meshSetSizeOptionsGetter(nullptr);
  }
  MeshParameterGetterKyr& Getter() { return *m_getter; }

 private:
  std::shared_ptr<meshing::MeshParameterGetter> m_previous;
  std::shared_ptr<MeshParameterGetterKyr> m_getter;
};

class MeshCoverageGetter : public ::testing::Test {
 protected:
  MeshCoverageGetter() : m_install(m_table) {
    m_poly = test::AddRingPolygon(m_cov, 7, test::Rectangle(0, 0, 10, 10, 5));
    m_arc = m_cov.arcs.first;
    m_node = m_arc->firstNode;
    uvo::feNewFeaturePointRef(&m_cov, m_point, 'p', Pt3d(5, 5, 0));
    m_props = &m_table.Add(&m_cov);
  }

  MeshParameterGetterKyr& Getter() { return m_install.Getter(); }

  MeshingCoverages m_table;
  ScopedInstall m_install;
  coveragerec m_cov{"Mesh Generator"};
  fpolyrec* m_poly = nullptr;
  farcrec* m_arc = nullptr;
  fpointrec* m_node = nullptr;
  fpointrec* m_point = nullptr;
  CoverProperties* m_props = nullptr;
};

TEST_F(MeshCoverageGetter, NewObjectsGetTheDefaults) {
  for (fpointrec* p : {m_node, m_point}) {
    SCOPED_TRACE(p->kind);
    meshing::MeshPointAttributes* atts = Getter().PointAttributes(&m_cov, p);
    ASSERT_NE(atts, nullptr);
    EXPECT_DOUBLE_EQ(atts->refineSize, 10.0);
    EXPECT_FALSE(atts->refine);
    EXPECT_TRUE(atts->createNode);
    EXPECT_EQ(atts->nodeOption, meshing::nodeSplit);
    ASSERT_NE(Getter().NodeParameters(&m_cov, p), nullptr);
    EXPECT_EQ(Getter().NodeParameters(&m_cov, p)->nodeOption, meshing::nodeSplit);
  }
  meshing::MeshPolyParameters* poly = Getter().PolyParameters(&m_cov, m_poly);
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(poly->meshingType, 2);
  EXPECT_DOUBLE_EQ(poly->bias, 1.0);
  meshing::MeshSizeOptions* size = Getter().SizeOptions(&m_cov, m_poly);
  ASSERT_NE(size, nullptr);
  EXPECT_FALSE(size->limitSizes);
  EXPECT_EQ(size->interpolation.GetSourceDataset(), nullptr);
  meshing::MeshArcParameters* arc = Getter().ArcParameters(&m_cov, m_arc);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->pointCount, 0);
  for (const meshing::MeshArcSideParameters& side : arc->sides) {
    EXPECT_EQ(side.nodeOption[0], meshing::nodeSplit);
    EXPECT_EQ(side.nodeOption[1], meshing::nodeSplit);
  }
}

struct PolygonCase {
  const char* name;
  int meshingType;
  double bias;
  bool sizeSource;  // a size dataset named in the size options
  bool limit;
};

void PrintTo(const PolygonCase& row, std::ostream* os) { *os << row.name; }

class MeshCoveragePolygon : public MeshCoverageGetter,
                            public ::testing::WithParamInterface<PolygonCase> {};

// The records set through the coverage's attributes are the ones the
// meshing kernel reads, through the getter and through the installed hooks.
TEST_P(MeshCoveragePolygon, GetterAnswersTheCoverageRecords) {
  const PolygonCase& c = GetParam();
  test::ScatterSource source =
      test::MakeScatterSource(-5, -5, 15, 15, 5, "size", [](double x, double) { return x; });
  PolyAtts& atts = m_props->Polygon(m_poly->id);
  atts.parameters.meshingType = c.meshingType;
  atts.parameters.bias = c.bias;
  if (c.sizeSource) atts.size.interpolation.SetSource(source.scatter, source.dataset);
  atts.size.limitSizes = c.limit;
  atts.size.minSize = 0.5;
  atts.size.maxSize = 4.0;

  meshing::MeshPolyParameters* params = meshGetParameterGetter().PolyParameters(&m_cov, m_poly);
  ASSERT_EQ(params, &atts.parameters);
  EXPECT_EQ(params->meshingType, c.meshingType);
  EXPECT_DOUBLE_EQ(params->bias, c.bias);
  EXPECT_EQ(Getter().PolyParameters(nullptr, m_poly), params);

  meshing::MeshSizeOptions* size = meshing::meshPolySizeOptions(m_poly);
  ASSERT_EQ(size, &atts.size);
  EXPECT_EQ(size->limitSizes, c.limit);
  EXPECT_DOUBLE_EQ(size->minSize, 0.5);
  EXPECT_DOUBLE_EQ(size->maxSize, 4.0);
  EXPECT_EQ(size->interpolation.GetSourceDataset(), c.sizeSource ? source.dataset : nullptr);
  EXPECT_EQ(size->interpolation.GetSourceScatter(), c.sizeSource ? source.scatter : nullptr);

  // A change through the kernel's record is the coverage's.
  params->bias = 0.25;
  EXPECT_DOUBLE_EQ(m_props->FindPolygon(m_poly->id)->parameters.bias, 0.25);
}

INSTANTIATE_TEST_SUITE_P(Types, MeshCoveragePolygon,
                         ::testing::Values(PolygonCase{"Paving", 2, 0.7, false, false},
                                           PolygonCase{"ScalarPaving", 3, 1.0, true, false},
                                           PolygonCase{"ScalarPavingLimited", 3, 0.3, true, true},
                                           PolygonCase{"ScalarPavingNoSource", 3, 0.5, false,
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshCoverageGetter, PointAttributesThroughTheInstalledHook) {
  NodeAtts& atts = m_props->Node(m_point->node->id);
  atts.attributes.refine = true;
  atts.attributes.refineSize = 2.5;
  atts.attributes.createNode = false;
  atts.SetNodeOption(meshing::nodeMerge);
  meshing::MeshPointAttributes* got = meshing::meshPointAttributes(m_point);
  ASSERT_EQ(got, &atts.attributes);
  EXPECT_TRUE(got->refine);
  EXPECT_DOUBLE_EQ(got->refineSize, 2.5);
  EXPECT_FALSE(got->createNode);
  EXPECT_EQ(got->nodeOption, meshing::nodeMerge);
  // The node's own record is another object: the node at the arc end.
  EXPECT_NE(meshing::meshPointAttributes(m_node), got);
}

// Patch meshing writes the node option into the node record; the point
// attributes show the same option.
TEST_F(MeshCoverageGetter, NodeOptionIsOneValue) {
  meshGetParameterGetter().NodeParameters(&m_cov, m_node)->nodeOption = meshing::nodeDegenerateEdge;
  EXPECT_EQ(Getter().PointAttributes(&m_cov, m_node)->nodeOption, meshing::nodeDegenerateEdge);
}

// The kernel's copy of node options between nodes and the polygon's side of
// its arcs works on the coverage's records.
TEST_F(MeshCoverageGetter, NodeOptionsSyncWithTheArcSide) {
  meshing::MeshArcParameters* arc = Getter().ArcParameters(&m_cov, m_arc);
  ASSERT_NE(arc, nullptr);
  int sideOfPoly = -1;
  for (int s = 0; s < 2; ++s)
    if (arc->sides[s].polygon == m_poly) sideOfPoly = s;
  ASSERT_GE(sideOfPoly, 0) << "the arc's side records name its polygon";

  m_props->Node(m_node->node->id).SetNodeOption(meshing::nodeMerge);
  meshSyncNodeOptions(m_poly, true);
  EXPECT_EQ(arc->sides[sideOfPoly].nodeOption[0], meshing::nodeMerge);
  EXPECT_EQ(arc->sides[sideOfPoly].nodeOption[1], meshing::nodeMerge);

  arc->sides[sideOfPoly].nodeOption[1] = meshing::nodeDegenerateEdge;
  meshSyncNodeOptions(m_poly, false);
  EXPECT_EQ(m_props->FindNode(m_node->node->id)->parameters.nodeOption,
            meshing::nodeDegenerateEdge);
  // One arc, its node degenerate: two patch sides.
  EXPECT_EQ(meshPatchSideCount(m_poly), 2);
}

TEST_F(MeshCoverageGetter, OtherCoveragesAndObjectsWithoutIdAnswerNull) {
  // Same ids as the meshing coverage, but not a meshing coverage.
  coveragerec other("Area Property");
  fpolyrec* poly = test::AddRingPolygon(other, m_poly->id, test::Rectangle(0, 0, 10, 10, 5));
  farcrec* arc = other.arcs.first;
  fpointrec* node = arc->firstNode;
  ASSERT_EQ(node->node->id, m_node->node->id);

  MeshParameterGetterKyr& g = Getter();
  EXPECT_EQ(g.NodeParameters(&other, node), nullptr);
  EXPECT_EQ(g.PointAttributes(&other, node), nullptr);
  EXPECT_EQ(g.ArcParameters(&other, arc), nullptr);
  EXPECT_EQ(g.PolyParameters(&other, poly), nullptr);
  EXPECT_EQ(g.SizeOptions(&other, poly), nullptr);
  EXPECT_EQ(meshing::meshPointAttributes(node), nullptr);
  EXPECT_EQ(meshing::meshPolySizeOptions(poly), nullptr);

  // An object asked for under a coverage it does not belong to.
  EXPECT_EQ(g.PolyParameters(&m_cov, poly), nullptr);
  EXPECT_EQ(g.NodeParameters(&m_cov, node), nullptr);
  // Null objects, arc vertices and the universal polygon.
  EXPECT_EQ(g.NodeParameters(&m_cov, nullptr), nullptr);
  EXPECT_EQ(g.ArcParameters(&m_cov, nullptr), nullptr);
  EXPECT_EQ(g.PolyParameters(&m_cov, nullptr), nullptr);
  ASSERT_NE(m_arc->vertices, nullptr);
  EXPECT_EQ(g.NodeParameters(&m_cov, m_arc->vertices->vertex), nullptr);
  EXPECT_EQ(g.PointAttributes(&m_cov, m_arc->vertices->vertex), nullptr);
  fpolyrec universal;
  universal.coverage = &m_cov;
  EXPECT_EQ(g.PolyParameters(&m_cov, &universal), nullptr);

  // A coverage removed from the table stops answering.
  m_table.Remove(&m_cov);
  EXPECT_EQ(g.PolyParameters(&m_cov, m_poly), nullptr);
  EXPECT_EQ(meshGetParameterGetter().NodeParameters(&m_cov, m_node), nullptr);
}

TEST_F(MeshCoverageGetter, RecordsSurviveCopyingTheCoverage) {
  test::ScatterSource source =
      test::MakeScatterSource(-5, -5, 15, 15, 5, "size", [](double, double) { return 1.0; });
  PolyAtts& poly = m_props->Polygon(m_poly->id);
  poly.parameters.meshingType = 3;
  poly.parameters.bias = 0.4;
  poly.size.interpolation.SetSource(source.scatter, source.dataset);
  poly.size.limitSizes = true;
  poly.size.maxSize = 3.0;
  m_props->Node(m_node->node->id).attributes.refineSize = 1.5;
  m_props->Node(m_point->node->id).attributes.refine = true;
  m_props->Arc(m_arc->id).parameters.pointCount = 9;

  std::unique_ptr<coveragerec> copy = CopyMeshingCoverage(m_table, &m_cov);
  ASSERT_TRUE(copy);
  ASSERT_NE(m_table.Find(copy.get()), nullptr);
  fpolyrec* cpoly = copy->polygons.first;
  farcrec* carc = copy->arcs.first;
  fpointrec* cnode = carc->firstNode;
  fpointrec* cpoint = copy->points.first;
  ASSERT_TRUE(cpoly && carc && cnode && cpoint);

  MeshParameterGetterKyr& g = Getter();
  meshing::MeshPolyParameters* cp = g.PolyParameters(copy.get(), cpoly);
  ASSERT_NE(cp, nullptr);
  EXPECT_NE(cp, &poly.parameters);
  EXPECT_EQ(cp->meshingType, 3);
  EXPECT_DOUBLE_EQ(cp->bias, 0.4);
  meshing::MeshSizeOptions* cs = meshing::meshPolySizeOptions(cpoly);
  ASSERT_NE(cs, nullptr);
  EXPECT_EQ(cs->interpolation.GetSourceDataset(), source.dataset);
  EXPECT_TRUE(cs->limitSizes);
  EXPECT_DOUBLE_EQ(cs->maxSize, 3.0);
  EXPECT_DOUBLE_EQ(g.PointAttributes(copy.get(), cnode)->refineSize, 1.5);
  EXPECT_TRUE(g.PointAttributes(copy.get(), cpoint)->refine);
  meshing::MeshArcParameters* ca = g.ArcParameters(copy.get(), carc);
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(ca->pointCount, 9);
  // The copy's side records name the copy's polygon, never the original's.
  bool namesCopy = false;
  for (const meshing::MeshArcSideParameters& side : ca->sides) {
    EXPECT_NE(side.polygon, m_poly);
    namesCopy = namesCopy || side.polygon == cpoly;
  }
  EXPECT_TRUE(namesCopy);

  // The two coverages' records are independent.
  cp->meshingType = 1;
  g.PointAttributes(copy.get(), cnode)->refineSize = 8.0;
  EXPECT_EQ(poly.parameters.meshingType, 3);
  EXPECT_DOUBLE_EQ(g.PointAttributes(&m_cov, m_node)->refineSize, 1.5);

  // A copy made by the feature geometry alone is not a meshing coverage
  // until its attributes are copied.
  std::unique_ptr<coveragerec> plain = uvo::feCopyCoverage(&m_cov);
  EXPECT_EQ(g.PolyParameters(plain.get(), plain->polygons.first), nullptr);
  ASSERT_NE(m_table.CopyAttributes(&m_cov, plain.get()), nullptr);
  EXPECT_EQ(g.PolyParameters(plain.get(), plain->polygons.first)->meshingType, 3);
  m_table.Remove(plain.get());
  m_table.Remove(copy.get());
}

// Attributes follow ids: a record whose object is gone is dropped, and an
// id given again starts from the defaults.
TEST_F(MeshCoverageGetter, PruneDropsRecordsOfDeletedObjects) {
  m_props->Node(m_point->node->id).attributes.refine = true;
  m_props->Polygon(m_poly->id).parameters.meshingType = 0;
  m_props->Arc(m_arc->id).parameters.pointCount = 4;
  const int pointId = m_point->node->id;
  ASSERT_TRUE(uvo::feRemovePoint(&m_cov, m_point));
  m_point = nullptr;
  m_props->Prune(m_cov);
  EXPECT_EQ(m_props->FindNode(pointId), nullptr);
  EXPECT_NE(m_props->FindPolygon(m_poly->id), nullptr);
  EXPECT_NE(m_props->FindArc(m_arc->id), nullptr);
  EXPECT_FALSE(m_props->Node(pointId).attributes.refine);
}

TEST(MeshingCoverages, AddKeepsAndCopyReplaces) {
  MeshingCoverages table;
  coveragerec a("A"), b("B");
  EXPECT_EQ(table.Find(&a), nullptr);
  EXPECT_EQ(table.Find(nullptr), nullptr);
  CoverProperties& pa = table.Add(&a);
  pa.Polygon(1).parameters.meshingType = 4;
  EXPECT_EQ(&table.Add(&a), &pa);
  EXPECT_EQ(table.Find(&a)->FindPolygon(1)->parameters.meshingType, 4);

  table.Add(&b).Polygon(1).parameters.meshingType = 1;
  CoverProperties* pb = table.CopyAttributes(&a, &b);
  ASSERT_NE(pb, nullptr);
  EXPECT_NE(pb, &pa);
  EXPECT_EQ(pb->FindPolygon(1)->parameters.meshingType, 4);
  EXPECT_EQ(table.CopyAttributes(&a, &a), &pa);

  coveragerec c("C");
  EXPECT_EQ(table.CopyAttributes(&c, &a), nullptr);
  EXPECT_EQ(table.Find(&a), &pa);
  EXPECT_EQ(table.Count(), 2u);
}

}  // namespace
