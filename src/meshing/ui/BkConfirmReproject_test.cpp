#include "meshing/ui/BkConfirmReproject.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coords/base/LaCoordinateSystem.h"
#include "coords/base/ui/CoordsIds.h"
#include "coords/base/ui/LdCDlgProjection.h"
#include "coords/base/ui/LdCDlgReprojectCurrent.h"
#include "core/diag/UvLog.h"
#include "core/messages/MessageBoxes.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/ScratchConfig.h"

using kyr::afx::ModalContext;
using kyr::afx::ModalDriver;

namespace {

// Button set and icon bits of a message box style.
constexpr UINT kButtonsMask = 0x0F;
constexpr UINT kYesNo = 0x04;
constexpr UINT kIconMask = 0xF0;

constexpr const char* kQuestion =
    "Reprojection can introduce round-off errors in the data. Do you wish to continue?";

// The reprojection dialog that is up.
uvo::LdCDlgReprojectCurrent* OpenDialog() {
  HWND window = ::GetActiveWindow();
  if (!window) window = ::GetAncestor(::GetFocus(), GA_ROOT);
  return dynamic_cast<uvo::LdCDlgReprojectCurrent*>(CWnd::FromHandlePermanent(window));
}

std::string DescriptionOf(uvo::LdCDlgProjection& page) {
  CString text;
  page.GetDlgItemText(IDC_UVO_PROJ_DESCRIPTION, text);
  return text.GetString();
}

struct PromptCase {
  const char* name;
  int questionAnswer;  // native id the user chooses in the question box
  int dialogButton;    // 0: no dialog expected
  int result;
};

void PrintTo(const PromptCase& row, std::ostream* os) { *os << row.name; }

// The question answers by script; the object is a recorder; the display
// system is a projection, the object's system another one.
class ConfirmReproject : public ::testing::TestWithParam<PromptCase> {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureApplication();
    kyr::afx::testing::EnsureWindowBackend();
    const std::string log = config.Dir() + "/kyrlog.txt";
    uvo::UvLog::SetFileNameProvider([log] { return log; });
    savedBox = gnMessageBoxFunction;
    gnMessageBoxFunction = [this](HWND, std::string text, UINT style) {
      questions.push_back(text);
      styles.push_back(style);
      return GetParam().questionAnswer;
    };
    savedDisplay = LaDisplayCoordSys();
    LaDisplayCoordSys().SetFromWkt("PROJCS[\"display\"]");
    current.SetFromWkt("PROJCS[\"object\"]");
    current.SetVerticalDatum(1);
  }
  void TearDown() override {
    gnMessageBoxFunction = savedBox;
    LaDisplayCoordSys() = savedDisplay;
    EXPECT_TRUE(driver.Finish().empty());
    EXPECT_EQ(ModalDriver::OpenWindowCount(), 0) << "no window is left open";
  }

  kyr::testing::ScratchConfig config;
  ModalDriver::Scope driver;
  GnMessageBoxFunction savedBox;
  uvo::LaCoordinateSystem savedDisplay;
  uvo::LaCoordinateSystem current;
  std::vector<std::string> questions;
  std::vector<UINT> styles;
};

TEST_P(ConfirmReproject, AsksThenHandsTheChosenSystemsOverOnlyOnOk) {
  const PromptCase& c = GetParam();
  const uvo::LaCoordinateSystem before = current;
  uvo::LaCoordinateSystem chosenSource = current;
  chosenSource.SetVerticalDatum(2);
  uvo::LaCoordinateSystem chosenTarget;
  chosenTarget.SetFromWkt("PROJCS[\"chosen\"]");
  bool dialogShown = false;
  if (c.dialogButton != 0) {
    driver.Push([&](ModalContext& box) {
      dialogShown = true;
      EXPECT_EQ(box.Caption(), "Reproject Object");
      uvo::LdCDlgReprojectCurrent* dialog = OpenDialog();
      ASSERT_NE(dialog, nullptr);
      // xmin, ymin, xmax, ymax as given.
      EXPECT_EQ(dialog->GetXMin(), -10.0);
      EXPECT_EQ(dialog->GetYMin(), -20.0);
      EXPECT_EQ(dialog->GetXMax(), 30.0);
      EXPECT_EQ(dialog->GetYMax(), 40.0);
      EXPECT_EQ(DescriptionOf(dialog->CurrentPage()), "PROJCS[\"object\"]");
      EXPECT_EQ(DescriptionOf(dialog->NewPage()), "PROJCS[\"display\"]");
      // What the user chose on the pages.
      *dialog->CurrentPage().m_CoordinateSystem = chosenSource;
      *dialog->NewPage().m_CoordinateSystem = chosenTarget;
      box.PressButton(c.dialogButton);
    });
  }
  std::vector<uvo::LaCoordinateSystem> handed;
  const int result = bkConfirmReproject(
      -10.0, -20.0, 30.0, 40.0, current,
      [&handed](const uvo::LaCoordinateSystem& target) { handed.push_back(target); });

  EXPECT_EQ(result, c.result);
  EXPECT_EQ(questions, std::vector<std::string>{kQuestion});
  ASSERT_EQ(styles.size(), 1u);
  EXPECT_EQ(styles[0] & kButtonsMask, kYesNo);
  EXPECT_EQ(styles[0] & kIconMask, MB_ICONQUESTION);
  EXPECT_EQ(dialogShown, c.dialogButton != 0);
  if (c.result == IDOK) {
    EXPECT_EQ(current, chosenSource);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], chosenTarget);
  } else {
    EXPECT_EQ(current, before);
    EXPECT_TRUE(handed.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmReproject,
                         ::testing::Values(PromptCase{"No", IDNO, 0, 2},
                                           PromptCase{"YesThenOk", IDYES, IDOK, IDOK},
                                           PromptCase{"YesThenCancel", IDYES, IDCANCEL, IDCANCEL}),
                         [](const ::testing::TestParamInfo<PromptCase>& info) {
                           return info.param.name;
                         });

}  // namespace
