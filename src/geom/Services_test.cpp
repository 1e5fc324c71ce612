#include "geom/Services.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/diag/UvLog.h"
// The program log of these tests goes to a scratch folder.
#include "geom/primitives/Pt3.h"
#include "geom/primitives/detail/GmTestLog.h"
#include "geom/records/FeatureRecords.h"
#include "geom/scatter/CharacteristicShape.h"

namespace {

TEST(GeomServices, EveryMemberStartsNeutral) {
  const uvo::geom::Services fresh;
  EXPECT_TRUE(kyr::IsNeutral(fresh.distance));
  EXPECT_TRUE(kyr::IsNeutral(fresh.selection));
  EXPECT_TRUE(kyr::IsNeutral(fresh.commands));
  EXPECT_TRUE(kyr::IsNeutral(fresh.scatterDisplay));
  EXPECT_TRUE(kyr::IsNeutral(fresh.boundaryDialog));
  EXPECT_TRUE(kyr::IsNeutral(fresh.coverageTree));
  EXPECT_TRUE(kyr::IsNeutral(fresh.outOfMemory));
}

TEST(GeomServices, NeutralDefaultsAnswerWithoutAProgram) {
  const uvo::geom::Services& s = uvo::geom::CurrentServices();
  ASSERT_TRUE(kyr::IsNeutral(s.distance));
  // Planar distance; z is ignored.
  EXPECT_DOUBLE_EQ(s.distance->MeasureDistance(uvo::Pt3d(0, 0, 5), uvo::Pt3d(3, 4, -5)), 5.0);
  characteristicShape::RemovalState state;
  EXPECT_FALSE(s.boundaryDialog->Run(state));  // Cancel

  // The tree keeps the name as given and nothing is refreshed.
  uvo::coveragerec coverage("Area");
  coverage.SetName("Paved");
  EXPECT_EQ(coverage.GetName(), "Paved");
  uvo::feSetActiveCoverage(&coverage, true);
  EXPECT_EQ(uvo::feActiveCoverage(), &coverage);
  uvo::feSetActiveCoverage(nullptr);
}

TEST(GeomServices, NeutralOutOfMemoryReportIsAnErrorInTheLog) {
  uvo::UvLog::Instance()->TakeCollected();
  uvo::geom::CurrentServices().outOfMemory->ReportOutOfMemory("Out of memory in feNewFeatureArc");
  const uvo::UvLog::Messages logged = uvo::UvLog::Instance()->TakeCollected();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].first, uvlog::error);
  EXPECT_EQ(logged[0].second, "Out of memory in feNewFeatureArc");
}

TEST(GeomServices, InstalledMemberIsUsedAndTheGuardPutsTheDefaultBack) {
  struct HalfDistance final : uvo::geom::DisplayDistance {
    double MeasureDistance(const uvo::Pt3d& a, const uvo::Pt3d& b) override {
      return 0.5 * (b.x - a.x);
    }
  } half;
  {
    kyr::ScopedService<uvo::geom::Services, uvo::geom::DisplayDistance> use(
        &uvo::geom::Services::distance, half);
    EXPECT_EQ(uvo::geom::CurrentServices().distance, &half);
  }
  EXPECT_TRUE(kyr::IsNeutral(uvo::geom::CurrentServices().distance));
}

}  // namespace
