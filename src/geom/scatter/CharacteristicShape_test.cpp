#include "geom/scatter/CharacteristicShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/diag/CustomMessageException.h"
#include "geom/Services.h"
#include "testing/ProgressTestWindows.h"
// The program log of these tests goes to a scratch folder.
#include "geom/pip/detail/TinTestSupport.h"
#include "geom/primitives/Pt3.h"
#include "geom/primitives/detail/GmTestLog.h"
#include "geom/records/ScatterRecords.h"

namespace cs = characteristicShape;

namespace {

// A bay closed by a sliver: A(0,0) B(10,0) C(5,0.2) D(0,5) E(10,5).
// ABC: boundary edge AB (longest), ratio 10 / 0.2 = 50.
// CED: boundary edge ED (longest), ratio 10 / 4.8.
// ACD, CBE: their boundary edges DA and BE are their shortest edges.
struct Bay {
  scatterrec set;
  vertexrec *a, *b, *c, *d, *e;
  trianglerec *abc, *acd, *cbe, *ced;

  Bay() {
    a = V(0, 0);
    b = V(10, 0);
    c = V(5, 0.2);
    d = V(0, 5);
    e = V(10, 5);
    abc = T(a, b, c);
    acd = T(a, c, d);
    cbe = T(c, b, e);
    ced = T(c, e, d);
  }
  vertexrec* V(double x, double y) {
    vertexrec* v = nullptr;
    set.vertices.NewVertex(v);
    v->x = x;
    v->y = y;
    return v;
  }
  trianglerec* T(vertexrec* p, vertexrec* q, vertexrec* r) {
    trianglerec* t = nullptr;
    uvo::trisNewTriangle(&set.triangles, t);
    t->vertex[0] = p;
    t->vertex[1] = q;
    t->vertex[2] = r;
    uvo::trisLinkToVertices(t, false);
    return t;
  }
  bool Has(const trianglerec* t) const {
    for (const trianglerec* x = set.triangles.first; x; x = x->next)
      if (x == t) return true;
    return false;
  }
};

// The scatter module's triangle selection, kept in a list.
class RecordingSelection final : public uvo::geom::ScatterTriangleSelection {
 public:
  void AddTriangle(trianglerec* t) override {
    if (std::find(triangles.begin(), triangles.end(), t) == triangles.end()) triangles.push_back(t);
  }
  void Clear() override { triangles.clear(); }
  std::vector<trianglerec*> triangles;
};

class CountingCommandStates final : public uvo::geom::CommandStates {
 public:
  void RefreshCommandStates() override { ++refreshes; }
  int refreshes = 0;
};

class CountingScatterDisplay final : public uvo::geom::ScatterDisplay {
 public:
  void RebuildDisplay(scatterrec* set) override {
    ++rebuilds;
    last = set;
  }
  int rebuilds = 0;
  scatterrec* last = nullptr;
};

class FailingProjection final : public uvo::geom::DisplayDistance {
 public:
  double MeasureDistance(const uvo::Pt3d&, const uvo::Pt3d&) override {
    throw cs::ProjectionError("no datum");
  }
};

// The dialog runs the given steps in place of the user.
class ScriptedDialog final : public uvo::geom::BoundaryTrianglesDialog {
 public:
  explicit ScriptedDialog(std::function<bool(cs::RemovalState&)> script)
      : m_script(std::move(script)) {}
  bool Run(cs::RemovalState& state) override {
    ++runs;
    return m_script(state);
  }
  int runs = 0;

 private:
  std::function<bool(cs::RemovalState&)> m_script;
};

class CharacteristicShape : public ::testing::Test {
 protected:
  CharacteristicShape() { services_->selection = &selection_; }
  const std::vector<trianglerec*>& Selected() const { return selection_.triangles; }

  RecordingSelection selection_;
  kyr::ScopedServices<uvo::geom::Services> services_;
};

TEST_F(CharacteristicShape, SurveyFindsRatiosAndChangesNothing) {
  Bay bay;
  cs::RemovalState state;
  state.tin = &bay.set;
  uvo::testing::ProgressWindows progress;
  cs::csSurvey(state);
  // The survey is a progress stage of its own, ended when it returns.
  const std::vector<std::string> events = progress.Take();
  EXPECT_NE(std::find_if(events.begin(), events.end(),
                         [](const std::string& e) {
                           return e.rfind("status1: Finding boundary edges...", 0) == 0;
                         }),
            events.end());
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "clear");
  ASSERT_EQ(state.candidates.size(), 2u);
  EXPECT_DOUBLE_EQ(state.largestRatio, 50.0);
  EXPECT_DOUBLE_EQ(state.smallestSlider, 1.0);
  for (const cs::Candidate& c : state.candidates) {
    EXPECT_TRUE(c.triangle == bay.abc || c.triangle == bay.ced);
    EXPECT_DOUBLE_EQ(c.key, 10.0);
  }
  EXPECT_EQ(bay.set.triangles.count, 4);
  for (const trianglerec* t = bay.set.triangles.first; t; t = t->next) EXPECT_EQ(t->mark, 0);
}

struct PeelCase {
  const char* name;
  int action;
  double ratio;
  bool result;
  std::vector<int> peeled;  // 0 abc, 1 acd, 2 cbe, 3 ced
};

void PrintTo(const PeelCase& row, std::ostream* os) { *os << row.name; }

class CharacteristicShapePeel : public CharacteristicShape,
                                public ::testing::WithParamInterface<PeelCase> {};

TEST_P(CharacteristicShapePeel, PeelsFromTheOutside) {
  const PeelCase& c = GetParam();
  Bay bay;
  const trianglerec* all[4] = {bay.abc, bay.acd, bay.cbe, bay.ced};
  EXPECT_EQ(cs::csProcessBoundaryTriangles(&bay.set, c.action, c.ratio), c.result);
  std::vector<int> peeled;
  for (int i = 0; i < 4; ++i) {
    const bool gone = c.action == 0 ? !bay.Has(all[i])
                                    : std::count(Selected().begin(), Selected().end(), all[i]) == 1;
    if (gone) peeled.push_back(i);
  }
  EXPECT_EQ(peeled, c.peeled);
  if (c.action == 0)
    EXPECT_EQ(bay.set.triangles.count, 4 - static_cast<int>(c.peeled.size()));
  else
    EXPECT_EQ(bay.set.triangles.count, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacteristicShapePeel,
                         ::testing::Values(PeelCase{"AllBelowThreshold", 0, 60.0, true, {}},
                                           PeelCase{"DeleteSliverOnly", 0, 10.0, true, {0}},
                                           PeelCase{"SelectSliverOnly", 1, 10.0, true, {0}},
                                           PeelCase{"DeleteBothLongEdges", 0, 2.0, true, {0, 3}},
                                           PeelCase{"SelectBothLongEdges", 1, 2.0, true, {0, 3}},
                                           PeelCase{"RatioBelowMinimum", 0, 0.005, false, {}}),
                         [](const ::testing::TestParamInfo<PeelCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(CharacteristicShape, IsolatedTriangleGoesWithoutRatioTestUnlessAVertexIsWeak) {
  piptest::GridTin tin(4, 4);
  // A triangle of the middle square: (1,1) (2,1) (2,2).
  trianglerec* t = nullptr;
  int ca = 0, nc = 0;
  ASSERT_TRUE(cs::tinTriangleWithEdge(tin.At(1, 1), tin.At(2, 1), t, ca, nc));
  EXPECT_EQ(t->vertex[ca], tin.At(1, 1));
  EXPECT_EQ(t->vertex[nc], tin.At(2, 1));
  cs::RemovalState state;
  state.tin = &tin.set;
  state.threshold = 1e300;
  EXPECT_FALSE(cs::csEvaluateTriangle(state, t, false));  // no boundary edge
  for (int k = 0; k < 3; ++k) {
    trianglerec* nb = nullptr;
    ASSERT_TRUE(cs::tinTriangleWithEdge(t->vertex[(k + 1) % 3], t->vertex[k], nb, ca, nc));
    nb->mark = 1;
  }
  EXPECT_TRUE(cs::csEvaluateTriangle(state, t, false));
  // Once a corner has no other live triangle the triangle stays.
  for (trianglelinkrec* l = tin.At(2, 2)->triangles; l; l = l->next)
    if (l->owner != t) l->owner->mark = 1;
  EXPECT_FALSE(cs::csEvaluateTriangle(state, t, false));
  EXPECT_FALSE(cs::tinTriangleWithEdge(tin.At(0, 0), tin.At(3, 3), t, ca, nc));
  EXPECT_EQ(t, nullptr);
}

TEST_F(CharacteristicShape, NullTriangleThrows) {
  cs::RemovalState state;
  try {
    cs::csEvaluateTriangle(state, nullptr, false);
    FAIL() << "no exception";
  } catch (const uvo::CustomMessageException& e) {
    EXPECT_STREQ(e.what(), "Null Tri");
  }
  EXPECT_FALSE(cs::csProcessBoundaryTriangles(nullptr, 0, 5.0));
}

TEST_F(CharacteristicShape, MenuCommandRunsTheDialogWhenThereAreCandidates) {
  ScriptedDialog dialog([this](cs::RemovalState& s) {
    EXPECT_DOUBLE_EQ(s.largestRatio, 50.0);
    cs::csPreview(s, 10.0);
    EXPECT_EQ(Selected().size(), 1u);
    cs::csApply(s, false, 10.0);  // OK with "Delete"
    return true;
  });
  CountingScatterDisplay display;
  services_->boundaryDialog = &dialog;
  services_->scatterDisplay = &display;
  Bay bay;
  EXPECT_TRUE(cs::csProcessBoundaryTriangles(&bay.set, 1, std::nullopt));
  EXPECT_EQ(dialog.runs, 1);
  EXPECT_GE(display.rebuilds, 1);
  EXPECT_EQ(display.last, &bay.set);
  EXPECT_FALSE(bay.Has(bay.abc));
  EXPECT_TRUE(Selected().empty());  // the survey of OK cleared the preview

  // A lone triangle has nothing removable: no dialog.
  scatterrec lone;
  vertexrec* v[3];
  for (int i = 0; i < 3; ++i) {
    lone.vertices.NewVertex(v[i]);
    v[i]->x = i == 1;
    v[i]->y = i == 2;
  }
  trianglerec* t = nullptr;
  uvo::trisNewTriangle(&lone.triangles, t);
  for (int i = 0; i < 3; ++i) t->vertex[i] = v[i];
  uvo::trisLinkToVertices(t, false);
  EXPECT_FALSE(cs::csProcessBoundaryTriangles(&lone, 1, std::nullopt));
  EXPECT_EQ(dialog.runs, 1);
}

TEST_F(CharacteristicShape, WithoutDialogTheMenuCommandIsCancelled) {
  ASSERT_TRUE(kyr::IsNeutral(uvo::geom::CurrentServices().boundaryDialog));
  CountingScatterDisplay display;
  services_->scatterDisplay = &display;
  Bay bay;
  EXPECT_FALSE(cs::csProcessBoundaryTriangles(&bay.set, 1, std::nullopt));
  EXPECT_EQ(display.rebuilds, 0);
  EXPECT_EQ(bay.set.triangles.count, 4);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(CharacteristicShape, ProjectionErrorOnOkIsReportedAndCancelClears) {
  Bay bay;
  cs::RemovalState state;
  state.tin = &bay.set;
  cs::csPreview(state, 2.0);
  EXPECT_EQ(Selected().size(), 2u);
  cs::csCancel(state);
  EXPECT_TRUE(Selected().empty());

  CountingCommandStates commands;
  FailingProjection projection;
  kyr::ScopedService<uvo::geom::Services, uvo::geom::CommandStates> useCommands(
      &uvo::geom::Services::commands, commands);
  kyr::ScopedService<uvo::geom::Services, uvo::geom::DisplayDistance> useProjection(
      &uvo::geom::Services::distance, projection);
  EXPECT_NO_THROW(cs::csApply(state, false, 2.0));
  EXPECT_EQ(commands.refreshes, 1);
  EXPECT_EQ(bay.set.triangles.count, 4);
}

}  // namespace
