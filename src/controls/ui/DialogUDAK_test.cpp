#include "controls/ui/DialogUDAK.h"

#include <memory>
#include <string>

#include <QWidget>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <gtest/gtest.h>

#include "controls/ui/ControlsIds.h"
#include "controls/ui/ControlsUDAK.h"
#include "controls/ui/GlobalTimeCtrl.h"
#include "core/help/HelpInstall.h"
#include "core/time/GlobalTime.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/ScratchConfig.h"

using kyr::afx::ModalContext;
using kyr::afx::ModalDriver;
namespace pt = boost::posix_time;

namespace {

// The time settings template shown through the bare base.
class PlainDialog : public uvo::CDialogUDAK {
 public:
  PlainDialog() : CDialogUDAK("IDD_UVO_GLOBAL_TIME_SETTINGS") {}
  uvo::CEditUDAKInt precision;
  int value = 4;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialogUDAK::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UVO_TIME_PRECISION, precision);
    if (!pDX->m_bSaveAndValidate) {
      precision.SetRange(10, 1);
      gnEnableDlgItem(this, IDC_UVO_TIME_PRECISION);
      gnShowDlgItem(this, IDC_UVO_TIME_PRECISION, true);
    }
    DDX_TextUDAK(pDX, IDC_UVO_TIME_PRECISION, value);
  }
};

class RecordingHelp : public uvo::HelpHandler {
 public:
  bool ShowHelpByName(const std::string&) override { return false; }
  void ShowHelpForPage(uvo::HelpPropertyPage&) override {}
  void ShowHelpForDialog(uvo::HelpDialog& dialog) override {
    helpIds.push_back(dialog.GetHelpId());
    titles.push_back(dialog.GetTitleText());
  }
  std::vector<int> helpIds;
  std::vector<std::string> titles;
};

class DialogBase : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureWindowBackend();
    app.SetRegistryKey("UDAK\\KYR");
  }
  void TearDown() override {
    EXPECT_TRUE(driver.Finish().empty());
    EXPECT_EQ(ModalDriver::OpenWindowCount(), 0) << "no window is left open";
  }
  kyr::testing::ScratchConfig config;
  CWinApp app{"KYR controls test"};
  ModalDriver::Scope driver;
};

TEST_F(DialogBase, PositionIsSavedUnderTheTemplateNameAndRestored) {
  {
    PlainDialog dialog;
    driver.Push([](ModalContext& box) {
      box.Window()->move(140, 90);
      box.PressButton(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(static_cast<int>(app.GetProfileInt("DlgPos", "xPosIDD_UVO_GLOBAL_TIME_SETTINGS", 0)),
            140);
  EXPECT_EQ(static_cast<int>(app.GetProfileInt("DlgPos", "yPosIDD_UVO_GLOBAL_TIME_SETTINGS", 0)),
            90);
  EXPECT_GT(static_cast<int>(app.GetProfileInt("DlgPos", "xSizeIDD_UVO_GLOBAL_TIME_SETTINGS", 0)),
            0);

  PlainDialog again;
  QPoint shownAt;
  driver.Push([&shownAt](ModalContext& box) {
    shownAt = box.Window()->pos();
    box.PressButton(IDOK);
  });
  EXPECT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(shownAt, QPoint(140, 90));
}

TEST_F(DialogBase, IntegerEditExchangeClampsToItsRange) {
  struct Case {
    const char* typed;
    int expected;
  };
  const Case cases[] = {{"7", 7}, {" 3 ", 3}, {"25", 10}, {"-4", 1}, {"2.9", 2}, {"abc", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PlainDialog dialog;
    driver.Push([&c](ModalContext& box) {
      EXPECT_EQ(box.GetText(IDC_UVO_TIME_PRECISION), "4");
      EXPECT_TRUE(box.SetText(IDC_UVO_TIME_PRECISION, c.typed));
      box.PressButton(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.value, c.expected);
  }
}

TEST_F(DialogBase, HelpCommandAsksTheDialogHelpHandler) {
  huHelpFirstTime();  // the first request of this scratch profile is done
  auto saved = huDialogHelpHandler;
  auto savedQt = huQtHelpHandler;
  auto recorder = std::make_shared<RecordingHelp>();
  huDialogHelpHandler = recorder;
  PlainDialog dialog;
  driver.Push([&dialog](ModalContext& box) {
    dialog.SendMessage(WM_COMMAND, uvo::kDialogHelpCommand);
    box.PressButton(IDCANCEL);
  });
  dialog.DoModal();
  huDialogHelpHandler = saved;
  huQtHelpHandler = savedQt;
  ASSERT_EQ(recorder->helpIds.size(), 1u);
  EXPECT_EQ(recorder->helpIds[0], dialog.GetHelpId());
  EXPECT_EQ(recorder->titles[0], "Time Settings");
}

TEST(GlobalTimeCtrl, CallbackFieldsGiveDaysHoursOrTheFormattedDuration) {
  uvo::CGlobalTimeCtrl control;
  const pt::time_duration duration = pt::hours(10 * 24 + 20) + pt::minutes(30) + pt::seconds(40);
  EXPECT_EQ(control.CallbackFieldText("X", duration), "10");
  EXPECT_EQ(control.CallbackFieldText("XX", duration), "260");
  EXPECT_EQ(uvo::CGlobalTimeCtrl::CallbackFieldWidth("X"), 6);
  EXPECT_EQ(uvo::CGlobalTimeCtrl::CallbackFieldWidth("XX"), 6);
  EXPECT_EQ(uvo::CGlobalTimeCtrl::CallbackFieldWidth("XXX"), 16);
  EXPECT_EQ(uvo::CGlobalTimeCtrl::CallbackFieldWidth("XXXXXX"), 16);
}

}  // namespace
