// The program's start-up, headless: the composition root installs every
// service that a built library can answer, and a polygon of a meshing
// coverage paves through those installed services, not through test fakes.

#include "main/CompositionRoot.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/ui/Services.h"
#include "controls/ui/Toolbars.h"
#include "core/Services.h"
#include "core/base/Services.h"
#include "core/settings/QorfGroupFiles.h"
#include "geom/Services.h"
#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"
#include "map/meshcov/CoverProperties.h"
#include "map/meshcov/MeshingCoverageServices.h"
#include "map/meshcov/MeshingCoverages.h"
#include "meshing/Services.h"
#include "meshing/feature/FeatureMeshPipeline.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshingServices.h"
#include "platform/afx/CWnd.h"
#include "platform/gl/GlHost.h"
#include "testing/MeshCoverageTestData.h"
#include "testing/TestMain.h"

namespace {

using uvo::Pt3d;
namespace meshcov = uvo::feature::meshcov;

class CompositionRoot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kyrInstallCoreServices();
    kyrInstallUserInterfaceServices();
  }
};

// Every member that a built library answers, by set. A member left at its
// neutral default here means the program lacks behaviour its libraries have.
TEST_F(CompositionRoot, InstallsEveryServiceABuiltLibraryProvides) {
  const auto& core = kyr::Services<uvo::core::Services>();
  EXPECT_FALSE(kyr::IsNeutral(core.qorfGroupFiles)) << "settings groups in QORF files";
  EXPECT_FALSE(kyr::IsNeutral(core.timeSettingsEditor)) << "time settings dialog";
  EXPECT_FALSE(kyr::IsNeutral(core.swapButtons));
  EXPECT_FALSE(kyr::IsNeutral(core.windowMessages));
  EXPECT_FALSE(kyr::IsNeutral(core.processStarter));
  EXPECT_FALSE(kyr::IsNeutral(core.defaultsSteps)) << "element options in the settings";
  EXPECT_FALSE(kyr::IsNeutral(core.timeSources)) << "time sources walk the project tree";
  EXPECT_FALSE(kyr::IsNeutral(core.windowCallbacksInstaller)) << "native window callbacks";
  EXPECT_FALSE(kyr::IsNeutral(core.shellSteps)) << "dialog font and instance steps";
  EXPECT_NE(uvo::mfc::SetCallbacks(nullptr), nullptr) << "the toolbars' image callbacks ran";

  const auto& meshing = kyr::Services<uvo::meshing::Services>();
  EXPECT_FALSE(kyr::IsNeutral(meshing.progress)) << "meshing progress and Escape";
  EXPECT_FALSE(kyr::IsNeutral(meshing.parameters)) << "meshing coverage parameters";
  EXPECT_FALSE(kyr::IsNeutral(meshing.pointAttributes)) << "meshing coverage point attributes";
  EXPECT_FALSE(kyr::IsNeutral(meshing.sizeOptions)) << "meshing coverage size options";
  EXPECT_EQ(dynamic_cast<uvo::meshing::GetParametersNull*>(&meshGetParameterGetter()), nullptr);

  EXPECT_FALSE(kyr::IsNeutral(kyr::Services<uvo::controls::Services>().statusMessages))
      << "dialog prompts in the main frame's status line";
  EXPECT_FALSE(kyr::IsNeutral(kyr::Services<uvo::geom::Services>().outOfMemory))
      << "out-of-memory message";

  // Graphics windows find the widget their OpenGL surface goes into.
  EXPECT_EQ(kyr::gl::GetHostResolver(), &kyr::afx::ClientWidget);
}

// A valid mesh: every element turns counter-clockwise with area, and the
// elements cover the polygon.
void ExpectValidCover(const meshrec& mesh, double area) {
  ASSERT_GT(mesh.elements.count, 0);
  double total = 0.0;
  for (const elementrec* e = mesh.elements.first; e; e = e->next) {
    const int n = uvo::elCornerCount(e);
    double a = 0.0;
    for (int k = 0; k < n; ++k) {
      const noderec* p = e->nodes[k];
      const noderec* q = e->nodes[(k + 1) % n];
      a += p->x * q->y - q->x * p->y;
    }
    EXPECT_GT(a / 2.0, 1e-9) << "element " << e->id;
    total += a / 2.0;
  }
  EXPECT_NEAR(total, area, 1e-6 * area);
}

TEST_F(CompositionRoot, MeshingCoveragePolygonsPaveThroughTheProgramsServices) {
  struct Case {
    const char* name;
    int meshingType;
  };
  for (const Case c : {Case{"paving", 2}, Case{"paving with a size dataset", 3}}) {
    SCOPED_TRACE(c.name);
    meshrec& mesh = meshGetWorkMesh();
    mesh.elements.Clear();
    mesh.nodes.Clear(true);
    uvo::coveragerec cov{"Mesh Generator"};
    uvo::feSetActiveCoverage(&cov);
    const std::vector<Pt3d> ring = meshcov::test::Rectangle(0, 0, 30, 20, 2.0);
    uvo::fpolyrec* poly = meshcov::test::AddRingPolygon(cov, 1, ring);
    meshcov::MeshingCoverages& coverages = meshcov::ProgramMeshingCoverages();
    meshcov::PolyAtts& atts = coverages.Add(&cov).Polygon(poly->id);
    atts.parameters.meshingType = c.meshingType;
    meshcov::test::ScatterSource source = meshcov::test::MakeScatterSource(
        -5, -5, 35, 25, 2.5, "size", [](double, double) { return 2.0; });
    if (c.meshingType == 3) atts.size.interpolation.SetSource(source.scatter, source.dataset);

    EXPECT_TRUE(myiMeshPolygon(poly, -1.0, 0, nullptr));
    ExpectValidCover(mesh, 30.0 * 20.0);
    EXPECT_GT(mesh.nodes.count, static_cast<int>(ring.size()) + 50) << "the interior was paved";

    myiResetPipeline();
    mesh.elements.Clear();
    mesh.nodes.Clear(true);
    uvo::feSetActiveCoverage(nullptr);
    coverages.Remove(&cov);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The program's folders (settings, temporary, diagnostics, the toolkit's
  // own settings) point into a scratch folder of this run, so that start-up
  // neither reads nor writes the user's files.
  kyr::testing::TestProcessScratch scratch(argv[0]);
  if (scratch.Root().empty()) return 2;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
