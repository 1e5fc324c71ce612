#include "coords/base/ui/LdCDlgReprojectCurrent.h"

#include <string>
#include <vector>

#include <QWidget>

#include <gtest/gtest.h>

#include "coords/base/LaCoordinateSystem.h"
#include "coords/base/ui/CoordsIds.h"
#include "coords/base/ui/LdCDlgProjection.h"
#include "core/diag/UvLog.h"
#include "core/messages/MessageBoxes.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/ScratchConfig.h"

using kyr::afx::ModalContext;
using kyr::afx::ModalDriver;

namespace {

std::string ItemText(CWnd& page, int id) {
  CString text;
  page.GetDlgItemText(id, text);
  return text.GetString();
}

bool Enabled(CWnd& page, int id) {
  CWnd* control = page.GetDlgItem(id);
  return control && control->IsWindowEnabled();
}

int Chosen(CWnd& page, int id) {
  return static_cast<int>(page.SendDlgItemMessage(id, CB_GETCURSEL));
}

uvo::LaCoordinateSystem Projected(const std::string& wkt) {
  uvo::LaCoordinateSystem system;
  system.SetFromWkt(wkt);
  system.SetVerticalDatum(2);
  system.SetVerticalUnits(2);
  return system;
}

uvo::LaCoordinateSystem LocalIn(int units) {
  uvo::LaCoordinateSystem system;
  system.MakeLocal(units);
  system.SetVerticalUnits(units);
  return system;
}

// Message boxes answer by script and are recorded; the settings and the log
// go to a scratch folder.
class ReprojectDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureApplication();
    kyr::afx::testing::EnsureWindowBackend();
    const std::string log = config.Dir() + "/kyrlog.txt";
    uvo::UvLog::SetFileNameProvider([log] { return log; });
    savedBox = gnMessageBoxFunction;
    gnMessageBoxFunction = [this](HWND, std::string text, UINT) {
      boxes.push_back(text);
      return IDOK;
    };
  }
  void TearDown() override {
    gnMessageBoxFunction = savedBox;
    EXPECT_TRUE(driver.Finish().empty());
    EXPECT_EQ(ModalDriver::OpenWindowCount(), 0) << "no window is left open";
  }

  kyr::testing::ScratchConfig config;
  ModalDriver::Scope driver;
  GnMessageBoxFunction savedBox;
  std::vector<std::string> boxes;
};

TEST_F(ReprojectDialog, ShowsBothSystemsWithTheCurrentOneLockedUntilSetIsTicked) {
  uvo::LdCDlgReprojectCurrent dialog(1.0, 2.0, 3.0, 4.0);
  *dialog.CurrentPage().m_CoordinateSystem = Projected("PROJCS[\"UTM 15\"]");
  *dialog.NewPage().m_CoordinateSystem = LocalIn(2);
  driver.Push([&dialog](ModalContext& box) {
    EXPECT_EQ(box.Caption(), "Reproject Current");
    EXPECT_EQ(box.GetText(IDC_UVO_REPROJECT_SET), "Set");
    EXPECT_EQ(box.GetText(uvo::kDialogHelpCommand), "Help...");
    uvo::LdCDlgProjection& current = dialog.CurrentPage();
    uvo::LdCDlgProjection& target = dialog.NewPage();
    ASSERT_TRUE(current.GetSafeHwnd() && target.GetSafeHwnd());
    EXPECT_TRUE(current.IsWindowVisible());
    EXPECT_TRUE(target.IsWindowVisible());

    // Each page sits at the top-left corner of its place.
    for (auto [page, place] : {std::pair{&current, IDC_UVO_REPROJECT_CURRENT_PLACE},
                               std::pair{&target, IDC_UVO_REPROJECT_NEW_PLACE}}) {
      RECT placeRect{};
      RECT pageRect{};
      dialog.GetDlgItem(place)->GetWindowRect(&placeRect);
      page->GetWindowRect(&pageRect);
      EXPECT_EQ(pageRect.left, placeRect.left) << place;
      EXPECT_EQ(pageRect.top, placeRect.top) << place;
    }

    EXPECT_EQ(ItemText(current, IDC_UVO_PROJ_LOCAL), "No projection");
    EXPECT_TRUE(current.IsGlobalChecked());
    EXPECT_EQ(ItemText(current, IDC_UVO_PROJ_DESCRIPTION), "PROJCS[\"UTM 15\"]");
    EXPECT_EQ(Chosen(current, IDC_UVO_PROJ_VERTICAL_DATUM), 2);  // NAVD 88
    EXPECT_EQ(Chosen(current, IDC_UVO_PROJ_VERTICAL_UNITS), 2);  // meters
    EXPECT_FALSE(target.IsGlobalChecked());
    EXPECT_EQ(target.IsDlgButtonChecked(IDC_UVO_PROJ_UNITS_CHECK), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(ItemText(target, IDC_UVO_PROJ_DESCRIPTION), "Not Set");
    EXPECT_EQ(Chosen(target, IDC_UVO_PROJ_HORIZONTAL_UNITS), 2);  // meters
    EXPECT_EQ(Chosen(target, IDC_UVO_PROJ_VERTICAL_DATUM), 0);    // local

    EXPECT_FALSE(Enabled(current, IDC_UVO_PROJ_DESCRIPTION));
    EXPECT_TRUE(Enabled(target, IDC_UVO_PROJ_DESCRIPTION));
    ASSERT_TRUE(box.SetCheck(IDC_UVO_REPROJECT_SET, 1));
    EXPECT_TRUE(Enabled(current, IDC_UVO_PROJ_DESCRIPTION));
    ASSERT_TRUE(box.SetCheck(IDC_UVO_REPROJECT_SET, 0));
    EXPECT_FALSE(Enabled(current, IDC_UVO_PROJ_DESCRIPTION));
    box.PressButton(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(boxes.empty());
}

struct OkCase {
  const char* name;
  bool currentProjected;
  bool newProjected;
  bool accepted;  // false: the error is shown and the dialog stays open
};

void PrintTo(const OkCase& row, std::ostream* os) { *os << row.name; }

class ReprojectDialogOk : public ReprojectDialog, public ::testing::WithParamInterface<OkCase> {};

TEST_P(ReprojectDialogOk, AcceptsOnlyWhenBothOrNeitherAreProjected) {
  const OkCase& c = GetParam();
  const uvo::LaCoordinateSystem source =
      c.currentProjected ? Projected("GEOGCS[\"a\"]") : LocalIn(1);
  const uvo::LaCoordinateSystem target = c.newProjected ? Projected("GEOGCS[\"b\"]") : LocalIn(5);
  uvo::LdCDlgReprojectCurrent dialog(0.0, 1.0, 0.0, 1.0);
  dialog.m_title = "Reproject Object";
  *dialog.CurrentPage().m_CoordinateSystem = source;
  *dialog.NewPage().m_CoordinateSystem = target;
  driver.Push([&](ModalContext& box) {
    EXPECT_EQ(box.Caption(), "Reproject Object");
    box.PressButton(IDOK);
    EXPECT_EQ(box.IsOpen(), !c.accepted);
    if (box.IsOpen()) box.PressButton(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), c.accepted ? IDOK : IDCANCEL);
  const std::vector<std::string> expected =
      c.accepted
          ? std::vector<std::string>{}
          : std::vector<std::string>{"You cannot convert between local and global projections"};
  EXPECT_EQ(boxes, expected);
  // The systems come back as they went in.
  EXPECT_EQ(*dialog.CurrentPage().m_CoordinateSystem, source);
  EXPECT_EQ(*dialog.NewPage().m_CoordinateSystem, target);
}

INSTANTIATE_TEST_SUITE_P(Systems, ReprojectDialogOk,
                         ::testing::Values(OkCase{"BothLocal", false, false, true},
                                           OkCase{"BothProjected", true, true, true},
                                           OkCase{"LocalToProjected", false, true, false},
                                           OkCase{"ProjectedToLocal", true, false, false}),
                         [](const ::testing::TestParamInfo<OkCase>& info) {
                           return info.param.name;
                         });

}  // namespace
