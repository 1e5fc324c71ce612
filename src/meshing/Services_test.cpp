#include "meshing/Services.h"

#include <gtest/gtest.h>

#include <memory>

#include "geom/records/FeatureRecords.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshParamsHook.h"

namespace ms = uvo::meshing;

namespace {

TEST(MeshingServices, EveryDefaultIsNeutral) {
  const ms::Services fresh;
  EXPECT_TRUE(kyr::IsNeutral(fresh.display));
  EXPECT_TRUE(kyr::IsNeutral(fresh.progress));
  EXPECT_TRUE(kyr::IsNeutral(fresh.prompt));
  EXPECT_TRUE(kyr::IsNeutral(fresh.commands));
  EXPECT_TRUE(kyr::IsNeutral(fresh.view));
  EXPECT_TRUE(kyr::IsNeutral(fresh.generator));
  EXPECT_TRUE(kyr::IsNeutral(fresh.sizeSource));
  EXPECT_TRUE(kyr::IsNeutral(fresh.scatter));
  EXPECT_TRUE(kyr::IsNeutral(fresh.numbering));
  EXPECT_TRUE(kyr::IsNeutral(fresh.vertexState));
  EXPECT_TRUE(kyr::IsNeutral(fresh.parameters));
  EXPECT_TRUE(kyr::IsNeutral(fresh.pointAttributes));
  EXPECT_TRUE(kyr::IsNeutral(fresh.sizeOptions));
  EXPECT_FALSE(fresh.progress->CancelRequested());
  EXPECT_TRUE(fresh.generator->MarkedForMeshing(nullptr));
}

// The named setters install their getters as service members and an empty
// one puts the neutral default back.
TEST(MeshingServices, NamedSettersInstallAndRestore) {
  uvo::fpointrec point;
  uvo::fpolyrec polygon;
  ms::MeshPointAttributes attributes;
  ms::MeshSizeOptions options;
  ms::meshSetPointAttributesGetter(
      [&](uvo::coveragerec*, uvo::fpointrec* p) { return p == &point ? &attributes : nullptr; });
  ms::meshSetSizeOptionsGetter([&](uvo::coveragerec*, uvo::fpolyrec*) { return &options; });
  EXPECT_FALSE(kyr::IsNeutral(ms::CurrentServices().pointAttributes));
  EXPECT_EQ(ms::meshPointAttributes(&point), &attributes);
  EXPECT_EQ(ms::meshPointAttributes(nullptr), nullptr);
  EXPECT_EQ(ms::meshPolySizeOptions(&polygon), &options);
  ms::meshSetPointAttributesGetter(nullptr);
  ms::meshSetSizeOptionsGetter(nullptr);
  EXPECT_TRUE(kyr::IsNeutral(ms::CurrentServices().pointAttributes));
  EXPECT_EQ(ms::meshPointAttributes(&point), nullptr);
  EXPECT_EQ(ms::meshPolySizeOptions(&polygon), nullptr);

  auto getter = std::make_shared<ms::GetParametersNull>();
  const std::shared_ptr<ms::MeshParameterGetter> before = meshSetParameterGetter(getter);
  EXPECT_EQ(&meshGetParameterGetter(), getter.get());
  EXPECT_EQ(meshSetParameterGetter(before), getter);
  EXPECT_TRUE(kyr::IsNeutral(&meshGetParameterGetter()));
}

// A test's scoped fake replaces the installed member and gives it back.
TEST(MeshingServices, ScopedFakeComesOffAgain) {
  class Geographic : public ms::DisplayCoordinates {
   public:
    bool IsGeographic() override { return true; }
  } geographic;
  {
    kyr::ScopedService<ms::Services, ms::DisplayCoordinates> guard(&ms::Services::display,
                                                                   geographic);
    EXPECT_TRUE(ms::CurrentServices().display->IsGeographic());
  }
  EXPECT_FALSE(ms::CurrentServices().display->IsGeographic());
}

}  // namespace
