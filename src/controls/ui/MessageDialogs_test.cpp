#include "controls/ui/MessageDialogs.h"

#include <QWidget>

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ui/Services.h"
#include "core/diag/QuietMode.h"
#include "core/feedback/BusyCount.h"
#include "core/feedback/BusyScope.h"
#include "core/messages/MessageBoxes.h"
#include "geom/Services.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/ProgressTestWindows.h"
#include "testing/ScratchConfig.h"

using kyr::afx::ModalContext;
using kyr::afx::ModalDriver;

namespace {

constexpr int kPrompt = 2195;
constexpr int kValue = 2066;
constexpr int kList = 4065;
constexpr int kFirst = 1001;
constexpr int kSecond = 1002;
constexpr int kQuestion = 1003;

QRect GeometryOf(const ModalContext& box, int id) {
  QWidget* w = box.Control(id);
  return w ? QRect(w->mapTo(box.Window(), QPoint(0, 0)), w->size()) : QRect();
}

bool IsShown(const ModalContext& box, int id) {
  QWidget* w = box.Control(id);
  return w != nullptr && w->isVisibleTo(box.Window());
}

class MessageDialogs : public ::testing::Test {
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

TEST_F(MessageDialogs, TextPromptWritesBackOnOkOnly) {
  const struct {
    int button;
    bool accepted;
    const char* result;
  } cases[] = {{IDOK, true, "new name"}, {IDCANCEL, false, "old name"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    std::string value = "old name";
    bool cancelled = !c.accepted;
    driver.Push([&c](ModalContext& box) {
      EXPECT_EQ(box.Caption(), "Rename");
      EXPECT_EQ(box.GetText(kPrompt), "New name:");
      EXPECT_EQ(box.GetText(kValue), "old name");
      EXPECT_TRUE(box.SetText(kValue, "new name"));
      box.PressButton(c.button);
    });
    EXPECT_EQ(guPromptForText("Rename", "New name:", value, cancelled), c.accepted);
    EXPECT_EQ(value, c.result);
    EXPECT_EQ(cancelled, !c.accepted);
  }
}

TEST_F(MessageDialogs, TextPromptIntoABufferIsCutToFit) {
  char buffer[8] = "abc";
  driver.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetText(kValue), "abc");
    box.SetText(kValue, "a much longer text");
    box.PressButton(IDOK);
  });
  EXPECT_TRUE(guPromptForText("Caption", "Prompt", buffer, static_cast<int>(sizeof buffer)));
  EXPECT_STREQ(buffer, "a much ");
}

TEST_F(MessageDialogs, PromptCanHideCancel) {
  uvo::CDlgAskMe dialog;
  dialog.hideCancel = true;
  std::string value = "x";
  driver.Push([](ModalContext& box) {
    EXPECT_FALSE(IsShown(box, IDCANCEL));
    EXPECT_TRUE(IsShown(box, IDOK));
    box.PressButton(IDOK);
  });
  EXPECT_TRUE(dialog.AskForText("Caption", "Prompt", &value, nullptr));
}

TEST_F(MessageDialogs, IntegerPromptClampsToItsRange) {
  const struct {
    const char* typed;
    int expected;
  } cases[] = {{"7", 7}, {"12", 10}, {"0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    int value = 3;
    driver.Push([&c](ModalContext& box) {
      // The prompt comes before the caption in this call.
      EXPECT_EQ(box.Caption(), "Count");
      EXPECT_EQ(box.GetText(kPrompt), "How many?");
      EXPECT_EQ(box.GetText(kValue), "3");
      box.SetText(kValue, c.typed);
      box.PressButton(IDOK);
    });
    EXPECT_TRUE(guPromptForInt(&value, 0, 10, "How many?", "Count"));
    EXPECT_EQ(value, c.expected);
  }
}

TEST_F(MessageDialogs, DoublePromptClampsAndRounds) {
  // The value is shown with the precision; the editor has the focus, so the
  // text shown is what comes back, with or without the rounding flag.
  const struct {
    double initial;
    const char* typed;  // null: not edited
    int flags;
    double expected;
  } cases[] = {{1.5, "12", 4, 10.0}, {2.375, nullptr, 4, 2.38}, {2.375, nullptr, 0, 2.38}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed ? c.typed : "-") + " flags " + std::to_string(c.flags));
    double value = c.initial;
    bool cancelled = true;
    driver.Push([&c](ModalContext& box) {
      if (c.typed) {
        box.SetText(kValue, c.typed);
      } else {
        EXPECT_EQ(box.GetText(kValue), "2.38");
      }
      box.PressButton(IDOK);
    });
    EXPECT_TRUE(
        guPromptForDouble(&value, 2, 0.0, 10.0, "Factor", "Scale by:", &cancelled, c.flags));
    EXPECT_DOUBLE_EQ(value, c.expected);
    EXPECT_FALSE(cancelled);
  }
  double untouched = 1.5;
  driver.Push([](ModalContext& box) {
    box.SetText(kValue, "4");
    box.PressButton(IDCANCEL);
  });
  EXPECT_FALSE(guPromptForDouble(&untouched, 2, 0.0, 10.0, "Factor", "Scale by:"));
  EXPECT_EQ(untouched, 1.5);
}

TEST_F(MessageDialogs, ChooseFromListStoresTheSelectedIndex) {
  const std::vector<std::string> options{"Linear", "Quadratic", "Cubic"};
  const struct {
    const char* name;
    int initial;
    int shown;  // the entry selected when the list opens
    int pick;   // -1: leave as it is
    int button;
    bool accepted;
    int result;
  } cases[] = {
      {"kept", 1, 1, -1, IDOK, true, 1},          {"out of the list", 5, -1, -1, IDOK, true, -1},
      {"negative", -3, -1, -1, IDOK, true, -1},   {"picked", 0, 0, 2, IDOK, true, 2},
      {"cancelled", 1, 1, 0, IDCANCEL, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int choice = c.initial;
    driver.Push([&c](ModalContext& box) {
      EXPECT_EQ(box.Caption(), "Order");
      EXPECT_EQ(box.GetText(kPrompt), "Element order:");
      EXPECT_EQ(box.GetChosenItem(kList), c.shown);
      if (c.pick >= 0) {
        EXPECT_TRUE(box.ChooseItem(kList, c.pick));
      }
      box.PressButton(c.button);
    });
    EXPECT_EQ(guChooseFromList("Order", "Element order:", options, &choice), c.accepted);
    EXPECT_EQ(choice, c.result);
  }
}

TEST_F(MessageDialogs, ChooseFromListTakesCStrings) {
  const std::vector<CString> options{CString("One"), CString("Two")};
  int choice = 0;
  driver.Push([](ModalContext& box) {
    EXPECT_TRUE(box.ChooseItemText(kList, "Two"));
    box.PressButton(IDOK);
  });
  EXPECT_TRUE(guChooseFromList("Caption", "Prompt", options, &choice));
  EXPECT_EQ(choice, 1);
}

TEST_F(MessageDialogs, ChooseOneOfTwoAnswersTheRadioChosen) {
  const struct {
    int initial;
    int radio;
    int button;
    bool accepted;
    int result;
  } cases[] = {{0, kSecond, IDOK, true, 1},
               {1, kFirst, IDOK, true, 0},
               {1, 0, IDOK, true, 1},
               {0, kSecond, IDCANCEL, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.initial) + " " + std::to_string(c.radio));
    int choice = c.initial;
    driver.Push([&c](ModalContext& box) {
      EXPECT_EQ(box.Caption(), "Merge");
      EXPECT_EQ(box.GetText(kFirst), "Keep both");
      EXPECT_EQ(box.GetText(kSecond), "Keep one");
      EXPECT_EQ(box.GetText(kQuestion), "What now?");
      EXPECT_EQ(box.GetCheck(c.initial == 0 ? kFirst : kSecond), 1);
      if (c.radio != 0) {
        EXPECT_TRUE(box.SetCheck(c.radio, 1));
      }
      box.PressButton(c.button);
    });
    EXPECT_EQ(guChooseOneOfTwo("Merge", "Keep both", "Keep one", &choice, "What now?"), c.accepted);
    EXPECT_EQ(choice, c.result);
  }
}

TEST_F(MessageDialogs, ChooseOneOfTwoWithoutQuestionClosesUpOverTheLabel) {
  QRect withLabel, label, withoutLabel;
  QSize sizeWith, sizeWithout;
  bool labelShown = true;
  for (const char* question : {"Which?", ""}) {
    int choice = 0;
    driver.Push([&, question](ModalContext& box) {
      if (*question) {
        withLabel = GeometryOf(box, kFirst);
        label = GeometryOf(box, kQuestion);
        sizeWith = box.Window()->size();
      } else {
        withoutLabel = GeometryOf(box, kFirst);
        labelShown = IsShown(box, kQuestion);
        sizeWithout = box.Window()->size();
      }
      box.PressButton(IDOK);
    });
    EXPECT_TRUE(guChooseOneOfTwo("Caption", "A", "B", &choice, question));
  }
  EXPECT_FALSE(labelShown);
  EXPECT_EQ(withoutLabel.top(), withLabel.top() - label.height());
  EXPECT_EQ(sizeWithout.height(), sizeWith.height() - label.height());
}

TEST_F(MessageDialogs, ChooseOneOfTwoCanHideCancel) {
  QRect ok, cancel, movedOk;
  bool cancelShown = true;
  for (const bool hide : {false, true}) {
    int choice = 0;
    driver.Push([&, hide](ModalContext& box) {
      if (hide) {
        movedOk = GeometryOf(box, IDOK);
        cancelShown = IsShown(box, IDCANCEL);
      } else {
        ok = GeometryOf(box, IDOK);
        cancel = GeometryOf(box, IDCANCEL);
      }
      box.PressButton(IDOK);
    });
    EXPECT_TRUE(guChooseOneOfTwo("Caption", "A", "B", &choice, "Which?", hide));
  }
  EXPECT_FALSE(cancelShown);
  EXPECT_EQ(movedOk.right(), cancel.right()) << "OK takes Cancel's place";
  EXPECT_EQ(movedOk.top(), ok.top());
}

TEST_F(MessageDialogs, ChooseOneOfTwoShowsNothingWhenUnattended) {
  uvo::QuietModeOn(0);
  int choice = 1;
  const bool answer = guChooseOneOfTwo("Caption", "A", "B", &choice, "Which?");
  uvo::QuietModeOff();
  EXPECT_TRUE(answer);
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(ModalDriver::Pending(), 0u);
}

TEST_F(MessageDialogs, ShowTextFillsItsBoxAndGrowsIt) {
  uvo::CDlgShowText dialog("first line\r\nsecond line", "Output", "Model output:");
  driver.Push([&dialog](ModalContext& box) {
    EXPECT_EQ(box.Caption(), "Output");
    EXPECT_EQ(box.GetText(8029), "Model output:");
    EXPECT_NE(box.GetText(3887).find("second line"), std::string::npos);
    const QRect text = GeometryOf(box, 3887);
    const QRect ok = GeometryOf(box, IDOK);
    CRect window;
    dialog.GetWindowRect(&window);
    dialog.SetWindowPos(nullptr, 0, 0, window.Width() + 40, window.Height() + 30,
                        SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(GeometryOf(box, 3887).size(), text.size() + QSize(40, 30));
    EXPECT_EQ(GeometryOf(box, IDOK).topLeft(), ok.topLeft() + QPoint(40, 30));
    EXPECT_EQ(GeometryOf(box, IDOK).size(), ok.size());
    box.PressButton(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(MessageDialogs, StatusBarTextStaysUntilItsHolderClearsIt) {
  uvo::testing::ProgressWindows windows;
  {
    uvo::StatusBarText text;
    text.Clear();
    EXPECT_TRUE(windows.Take().empty()) << "nothing to clear";
    text.Set("Reading mesh...");
    EXPECT_TRUE(text.isSet);
    EXPECT_EQ(windows.Take(), std::vector<std::string>{"status1: Reading mesh..."});
    text.Clear();
    text.Clear();
    EXPECT_EQ(windows.Take(), std::vector<std::string>{"clear"});
    text.Set("Writing mesh...");
    windows.Take();
  }
  EXPECT_EQ(windows.Take(), std::vector<std::string>{"clear"}) << "the holder's end clears";
}

TEST_F(MessageDialogs, StatusBarTextWithoutStatusWindowGoesNowhere) {
  uvo::StatusBarText text;
  text.Set("Nobody sees this");
  text.Clear();
  EXPECT_FALSE(text.isSet);
}

TEST_F(MessageDialogs, HourglassScopeRaisesTheBusyCountOnce) {
  const int before = fbBusyCount;
  {
    uvo::feedback::HourglassScope scope;
    EXPECT_EQ(fbBusyCount, before);
    scope.Start();
    scope.Start();
    EXPECT_EQ(fbBusyCount, before + 1);
    EXPECT_TRUE(scope.IsStarted());
    scope.Stop();
    EXPECT_EQ(fbBusyCount, before);
    scope.Stop();
    EXPECT_EQ(fbBusyCount, before);
    scope.Start();
    EXPECT_EQ(fbBusyCount, before + 1);
  }
  EXPECT_EQ(fbBusyCount, before) << "the end of the scope stops it";
}

TEST_F(MessageDialogs, MessageBoxTakesInputWhileBusyAndTheBusyStateComesBack) {
  const int before = fbBusyCount;
  uvo::feedback::BusyScope busy(false, false, fbGetBusySignal());
  ASSERT_EQ(fbBusyCount, before + 1);
  int countWhileUp = -1;
  driver.Push([&](ModalContext& box) {
    countWhileUp = fbBusyCount;
    EXPECT_EQ(box.Kind(), "messagebox");
    EXPECT_EQ(box.Caption(), "KYR controls test");
    box.PressButton(IDOK);
  });
  EXPECT_EQ(guMessageBox(0, "Done.", MB_OK), IDOK);
  EXPECT_EQ(countWhileUp, 0);
  EXPECT_EQ(fbBusyCount, before + 1);
}

TEST_F(MessageDialogs, BusySuspensionEndsWhenAnExceptionPasses) {
  const int before = fbBusyCount;
  uvo::feedback::BusyScope outer(false, false, fbGetBusySignal());
  uvo::feedback::BusyScope inner(false, false, fbGetBusySignal());
  try {
    uvo::feedback::BusySuspend suspend;
    suspend.Suspend();
    suspend.Suspend();  // once only
    EXPECT_EQ(suspend.savedCount, before + 2);
    EXPECT_EQ(fbBusyCount, 0);
    throw std::runtime_error("handler failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(fbBusyCount, before + 2);

  uvo::feedback::BusySuspend explicitResume;
  explicitResume.Suspend();
  explicitResume.Resume();
  explicitResume.Resume();
  EXPECT_EQ(fbBusyCount, before + 2);
  EXPECT_FALSE(explicitResume.active);
}

TEST_F(MessageDialogs, AskQuestionMapsTheButtonToAnAnswer) {
  const struct {
    UINT type;
    int button;
    int answer;
  } cases[] = {{MB_YESNO, IDYES, 1},
               {MB_YESNO, IDNO, 0},
               {MB_OKCANCEL, IDOK, 1},
               {MB_OKCANCEL, IDCANCEL, 0},
               {MB_ABORTRETRYIGNORE, IDRETRY, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    int answer = 7;
    driver.Push([&c](ModalContext& box) {
      EXPECT_EQ(box.GetText(0xFFFF), "Go on?");
      EXPECT_TRUE(box.PressButton(c.button));
    });
    guAskQuestion(0, "Go on?", c.type, &answer);
    EXPECT_EQ(answer, c.answer);
  }
}

TEST(MessageReports, TextsNameOnlyTheFile) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {{"c:/data/run/mesh.2dm", "mesh.2dm"},
               {"c:\\data\\mesh.2dm", "mesh.2dm"},
               {"/home/user/sub\\mixed/x.h5", "x.h5"},
               {"plain.txt", "plain.txt"},
               {"folder/", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(guCannotOpenFileText(c.path),
              std::string("ERROR:  Could not open file: '") + c.name + "'");
    EXPECT_EQ(guFileNotFoundText(c.path), std::string("ERROR:  File not found: '") + c.name + "'");
  }
  EXPECT_EQ(guOutOfMemoryText("giAddField"),
            "This machine does not have enough memory to continue this operation.  Save your "
            "data and exit. (giAddField)");
}

class CountingFlush : public uvo::controls::GraphicsFlush {
 public:
  void FlushDrawing() override { ++count; }
  int count = 0;
};

TEST(MessageReports, ReportsGoToTheMessageFunctionAsErrors) {
  CountingFlush flush;
  kyr::ScopedService<uvo::controls::Services, uvo::controls::GraphicsFlush> guard(
      &uvo::controls::Services::graphicsFlush, flush);
  std::vector<std::pair<int, std::string>> shown;
  auto saved =
      gnSetToolkitMessageFunction([&shown](int type, const std::string& text, bool*, HWND) {
        shown.emplace_back(type, text);
        return true;
      });
  guOutOfMemoryReport().ReportOutOfMemory("giAddField");
  guReportCannotOpenFile("c:/a/b.dat");
  guReportFileNotFound("d.dat");
  gnSetToolkitMessageFunction(saved);
  EXPECT_EQ(flush.count, 2) << "drawing is finished twice, once per beep";
  const std::vector<std::pair<int, std::string>> expected{
      {2, guOutOfMemoryText("giAddField")},
      {2, "ERROR:  Could not open file: 'b.dat'"},
      {2, "ERROR:  File not found: 'd.dat'"}};
  EXPECT_EQ(shown, expected);
}

}  // namespace
