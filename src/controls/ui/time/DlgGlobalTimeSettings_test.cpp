#include "controls/ui/time/DlgGlobalTimeSettings.h"
#include "core/text/UniqueNames.h"

#include <memory>
#include <string>

#include <QLocale>
#include <QWidget>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <gtest/gtest.h>

#include "controls/ui/ControlsIds.h"
#include "core/time/GlobalTime.h"
#include "core/time/TimeSettingsEditor.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/ScratchConfig.h"

using kyr::afx::ModalContext;
using kyr::afx::ModalDriver;
namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

namespace {

bool Shown(ModalContext& box, int id) {
  QWidget* control = box.Control(id);
  return control && !control->isHidden();
}

// Keeps the program-wide time as the test found it and counts the requests
// to refresh the time steps.
class TimeSettingsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureWindowBackend();
    QLocale::setDefault(QLocale::c());
    auto global = gtGetGlobalTime();
    savedType = global->GetReferenceType();
    savedFormat = global->GetTimeFormat();
    savedZero = global->GetZeroTime();
    savedRefresh = etSetRefreshTimeStepsHandler([this] { ++refreshes; });
  }
  void TearDown() override {
    EXPECT_TRUE(driver.Finish().empty());
    EXPECT_EQ(ModalDriver::OpenWindowCount(), 0) << "no window is left open";
    auto global = gtGetGlobalTime();
    global->SetReferenceType(savedType);
    global->SetTimeFormat(savedFormat);
    global->SetZeroTime(savedZero);
    etSetRefreshTimeStepsHandler(savedRefresh);
  }

  // Absolute display, mm/dd/yyyy and HH:mm:ss, zero time 1980-01-01.
  static void StartAbsolute() {
    auto global = gtGetGlobalTime();
    uvo::TimeFormat format;
    format.SetAbsDateTimeFormat(3, 4);
    format.SetRelTimeFormat(0, -1);
    global->SetTimeFormat(format);
    global->SetReferenceType(uvo::RT_ABSOLUTE);
    global->SetZeroTime(pt::ptime(gr::date(1980, 1, 1)));
  }

  ModalDriver::Scope driver;
  int refreshes = 0;
  uvo::ReferenceType_enum savedType = uvo::RT_RELATIVE;
  uvo::TimeFormat savedFormat;
  pt::ptime savedZero;
  EtRefreshTimeStepsHandler savedRefresh;
};

struct ControlPlace {
  int id;
  const char* text;  // nullptr: not checked
  int x, y, width, height;
};

TEST_F(TimeSettingsDialog, ControlsHaveTheirTextsAndPlaces) {
  StartAbsolute();
  uvo::CDlgGlobalTimeSettings dialog;
  driver.Push([&dialog](ModalContext& box) {
    EXPECT_EQ(box.Caption(), "Time Settings");
    const ControlPlace places[] = {
        {IDOK, "OK", 81, 140, 50, 14},
        {IDCANCEL, "Cancel", 139, 140, 50, 14},
        {1001, nullptr, 15, 18, 166, 15},
        {1002, "Display as:", 15, 61, 36, 8},
        {1003, nullptr, 55, 59, 126, 98},
        {1004, "Date Format:", 22, 81, 44, 8},
        {1006, nullptr, 70, 79, 111, 76},
        {1007, "Time Format:", 22, 101, 43, 8},
        {1008, "Specify Precision", 70, 99, 72, 12},
        {1009, nullptr, 143, 99, 15, 12},
        {1011, nullptr, 70, 99, 111, 92},
        {1012, "ex.", 48, 116, 12, 8},
        {1014, "Help...", 7, 140, 50, 14},
    };
    for (const ControlPlace& place : places) {
      SCOPED_TRACE(place.id);
      QWidget* control = box.Control(place.id);
      ASSERT_NE(control, nullptr);
      if (place.text) {
        EXPECT_EQ(box.GetText(place.id), place.text);
      }
      RECT expected{place.x, place.y, place.x + place.width, place.y + place.height};
      dialog.MapDialogRect(&expected);
      EXPECT_EQ(control->x(), expected.left);
      EXPECT_EQ(control->y(), expected.top);
      EXPECT_EQ(control->width(), expected.right - expected.left);
    }
    // The drop-down lists, in index order.
    ASSERT_TRUE(box.ChooseItemText(1003, "Relative Time"));
    EXPECT_EQ(box.GetChosenItem(1003), 1);
    ASSERT_TRUE(box.ChooseItemText(1005, "seconds"));
    EXPECT_EQ(box.GetChosenItem(1005), 7);
    ASSERT_TRUE(box.ChooseItemText(1003, "Absolute Date/Time"));
    ASSERT_TRUE(box.ChooseItemText(1006, "mmm dd, yyyy"));
    EXPECT_EQ(box.GetChosenItem(1006), 7);
    ASSERT_TRUE(box.ChooseItemText(1011, "hh:mm:ss am/pm"));
    EXPECT_EQ(box.GetChosenItem(1011), 3);
    box.PressButton(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(TimeSettingsDialog, OpensWithTheProgramWideSettingsAndTheirExample) {
  StartAbsolute();
  driver.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetChosenItem(1003), 0);
    EXPECT_EQ(box.GetChosenItem(1006), 3);
    EXPECT_EQ(box.GetChosenItem(1011), 4);
    EXPECT_EQ(box.GetText(1013), "05/25/2000 15:22:30");
    EXPECT_TRUE(Shown(box, 1006));
    EXPECT_TRUE(Shown(box, 1011));
    EXPECT_FALSE(Shown(box, 1005));
    EXPECT_FALSE(Shown(box, 1008));
    EXPECT_FALSE(Shown(box, 1009));
    EXPECT_FALSE(Shown(box, 1010));
    // The picker shows the zero time in the format in force.
    EXPECT_EQ(box.GetText(1001), "01/01/1980 00:00:00");
    box.PressButton(IDCANCEL);
  });
  EXPECT_FALSE(gtRunTimeSettingsDialog());
  EXPECT_EQ(refreshes, 0);
}

TEST_F(TimeSettingsDialog, RegionalSettingGoesWithBothListsAndLeavingItPicksTheFirstFormat) {
  StartAbsolute();
  driver.Push([](ModalContext& box) {
    ASSERT_TRUE(box.ChooseItem(1006, 0));
    EXPECT_EQ(box.GetChosenItem(1011), 0) << "regional date selects the regional time";
    ASSERT_TRUE(box.ChooseItem(1011, 2));
    EXPECT_EQ(box.GetChosenItem(1006), 1) << "a real time selects the first real date";
    EXPECT_EQ(box.GetText(1013), "05/25/00 15:22");
    ASSERT_TRUE(box.ChooseItem(1011, 0));
    EXPECT_EQ(box.GetChosenItem(1006), 0);
    ASSERT_TRUE(box.ChooseItem(1006, 5));
    EXPECT_EQ(box.GetChosenItem(1011), 1);
    EXPECT_EQ(box.GetText(1013), "25-May-00 3:22 PM");
    box.PressButton(IDCANCEL);
  });
  EXPECT_FALSE(gtRunTimeSettingsDialog());
}

TEST_F(TimeSettingsDialog, RelativeModeSwapsTheListsAndCancelKeepsOnlyTheReferenceType) {
  StartAbsolute();
  const uvo::TimeFormat before = gtGetGlobalTime()->GetTimeFormat();
  driver.Push([](ModalContext& box) {
    ASSERT_TRUE(box.ChooseItem(1003, 1));
    EXPECT_EQ(gtGetGlobalTime()->GetReferenceType(), uvo::RT_RELATIVE) << "set at once";
    EXPECT_EQ(box.GetText(1004), "Format:");
    EXPECT_TRUE(Shown(box, 1005));
    EXPECT_FALSE(Shown(box, 1006));
    EXPECT_FALSE(Shown(box, 1007));
    EXPECT_FALSE(Shown(box, 1011));
    EXPECT_EQ(box.GetText(1013), "10 20:30:40");
    ASSERT_TRUE(box.ChooseItem(1005, 1));
    EXPECT_EQ(box.GetText(1013), "260:30:40");
    EXPECT_FALSE(Shown(box, 1008));
    ASSERT_TRUE(box.ChooseItem(1003, 0));
    EXPECT_EQ(box.GetText(1004), "Date Format:");
    EXPECT_EQ(box.GetText(1013), "05/25/2000 15:22:30");
    ASSERT_TRUE(box.ChooseItem(1003, 1));
    box.PressButton(IDCANCEL);
  });
  EXPECT_FALSE(gtRunTimeSettingsDialog());
  auto global = gtGetGlobalTime();
  EXPECT_EQ(global->GetReferenceType(), uvo::RT_RELATIVE);
  EXPECT_EQ(global->GetTimeFormat().GetAbsDateFormat(), before.GetAbsDateFormat());
  EXPECT_EQ(global->GetTimeFormat().GetRelTimeFormat(), before.GetRelTimeFormat());
  EXPECT_EQ(global->GetZeroTime(), pt::ptime(gr::date(1980, 1, 1)));
  EXPECT_EQ(refreshes, 0);
}

// The precision controls belong to the decimal formats only.
class PrecisionControls : public TimeSettingsDialog, public ::testing::WithParamInterface<int> {};

TEST_P(PrecisionControls, ShowOnlyForDecimalFormats) {
  const int relative = GetParam();
  const bool decimal = relative >= 4;
  StartAbsolute();
  driver.Push([relative, decimal](ModalContext& box) {
    ASSERT_TRUE(box.ChooseItem(1003, 1));
    ASSERT_TRUE(box.ChooseItem(1005, relative));
    EXPECT_EQ(Shown(box, 1008), decimal);
    EXPECT_EQ(Shown(box, 1009), decimal);
    EXPECT_EQ(Shown(box, 1010), decimal);
    box.PressButton(IDCANCEL);
  });
  EXPECT_FALSE(gtRunTimeSettingsDialog());
}

INSTANTIATE_TEST_SUITE_P(RelativeFormats, PrecisionControls, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Format" + std::to_string(info.param);
                         });

TEST_F(TimeSettingsDialog, OkStoresTheRelativeFormatWithItsPrecisionAndRefreshesTheTimeSteps) {
  StartAbsolute();
  std::string unchecked;
  std::string checked;
  driver.Push([&](ModalContext& box) {
    ASSERT_TRUE(box.ChooseItem(1003, 1));
    ASSERT_TRUE(box.ChooseItem(1005, 5));
    EXPECT_FALSE(box.IsEnabled(1009));
    unchecked = box.GetText(1013);
    ASSERT_TRUE(box.SetCheck(1008, 1));
    EXPECT_TRUE(box.IsEnabled(1009));
    EXPECT_TRUE(box.IsEnabled(1010));
    ASSERT_TRUE(box.SetText(1009, "3"));
    checked = box.GetText(1013);
    box.PressButton(IDOK);
  });
  EXPECT_TRUE(gtRunTimeSettingsDialog());
  uvo::TimeFormat expected;
  expected.SetRelTimeFormat(5, -1);
  EXPECT_EQ(unchecked, expected.FormatDuration(uvo::CDlgGlobalTimeSettings::ExampleDuration()));
  expected.SetRelTimeFormat(5, 3);
  EXPECT_EQ(checked, expected.FormatDuration(uvo::CDlgGlobalTimeSettings::ExampleDuration()));

  auto global = gtGetGlobalTime();
  EXPECT_EQ(global->GetReferenceType(), uvo::RT_RELATIVE);
  EXPECT_EQ(global->GetTimeFormat().GetRelTimeFormat(), 5);
  EXPECT_EQ(global->GetTimeFormat().GetPrecision(), 3);
  EXPECT_EQ(global->GetTimeFormat().GetAbsDateFormat(), 3);
  EXPECT_EQ(global->GetTimeFormat().GetAbsTimeFormat(), 4);
  EXPECT_EQ(global->GetZeroTime(), pt::ptime(gr::date(1980, 1, 1)));
  EXPECT_EQ(refreshes, 1);

  // Reopened: the precision comes back checked; unchecking it stores -1.
  driver.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetChosenItem(1003), 1);
    EXPECT_EQ(box.GetCheck(1008), 1);
    EXPECT_EQ(box.GetText(1009), "3");
    ASSERT_TRUE(box.SetCheck(1008, 0));
    EXPECT_FALSE(box.IsEnabled(1009));
    box.PressButton(IDOK);
  });
  EXPECT_TRUE(gtRunTimeSettingsDialog());
  EXPECT_EQ(global->GetTimeFormat().GetPrecision(), -1);
  EXPECT_EQ(refreshes, 2);
}

TEST_F(TimeSettingsDialog, PrecisionTextIsClampedToOneToTen) {
  StartAbsolute();
  driver.Push([](ModalContext& box) {
    ASSERT_TRUE(box.ChooseItem(1003, 1));
    ASSERT_TRUE(box.ChooseItem(1005, 7));
    ASSERT_TRUE(box.SetCheck(1008, 1));
    ASSERT_TRUE(box.SetText(1009, "25"));
    uvo::TimeFormat expected;
    expected.SetRelTimeFormat(7, 10);
    EXPECT_EQ(box.GetText(1013),
              expected.FormatDuration(uvo::CDlgGlobalTimeSettings::ExampleDuration()));
    box.PressButton(IDOK);
  });
  EXPECT_TRUE(gtRunTimeSettingsDialog());
  EXPECT_EQ(gtGetGlobalTime()->GetTimeFormat().GetPrecision(), 10);
}

TEST_F(TimeSettingsDialog, OkWithAbsoluteFormatsStoresThemAndTheZeroTime) {
  StartAbsolute();
  gtInstallTimeSettingsDialog();
  driver.Push([](ModalContext& box) {
    ASSERT_TRUE(box.ChooseItem(1006, 6));
    ASSERT_TRUE(box.ChooseItem(1011, 2));
    EXPECT_EQ(box.GetText(1013), "25-May-2000 15:22");
    box.PressButton(IDOK);
  });
  EXPECT_TRUE(gtEditTimeSettings());
  gtSetTimeSettingsEditor({});
  auto global = gtGetGlobalTime();
  EXPECT_EQ(global->GetReferenceType(), uvo::RT_ABSOLUTE);
  EXPECT_EQ(global->GetTimeFormat().GetAbsDateFormat(), 6);
  EXPECT_EQ(global->GetTimeFormat().GetAbsTimeFormat(), 2);
  EXPECT_EQ(global->GetTimeFormat().GetPrecision(), -1);
  EXPECT_EQ(global->GetZeroTime(), pt::ptime(gr::date(1980, 1, 1)))
      << "the picker's value comes back whole";
  EXPECT_EQ(refreshes, 1);
}

TEST(DialogUDAKHelpId, NamedTemplateUsesTheNameHash) {
  uvo::CDlgGlobalTimeSettings dialog;
  const std::string name = "IDD_UVO_GLOBAL_TIME_SETTINGS";
  EXPECT_EQ(dialog.GetHelpId(), gnIdFromName(-1, name));
  EXPECT_GE(dialog.GetHelpId(), 9999);
  uvo::CDialogUDAK numbered(130u);
  EXPECT_EQ(numbered.GetHelpId(), 130);
}

}  // namespace
