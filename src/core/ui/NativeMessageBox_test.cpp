#include "core/ui/NativeMessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <atomic>
#include <optional>
#include <thread>

#include "core/feedback/BusyCount.h"
#include "core/graphics/Redraw.h"
#include "core/ui/detail/MessagesTestFixture.h"
#include "platform/afx/MessageBox.h"
#include "platform/win/WinUser.h"
#include "testing/TestGraphicsWindow.h"

namespace {

using kyr::afx::kMessageCheckBoxId;
using kyr::afx::kMessageTextId;
using kyr::afx::ModalContext;

class NativeMessageBoxTest : public uvo::testing::MessagesUiTest {};

TEST_F(NativeMessageBoxTest, EscapeOnYesNoCancelAnswersMinusOneAndLogsTheCancelId) {
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.Caption(), QApplication::applicationName().toStdString());
    EXPECT_EQ(box.GetText(kMessageTextId), "Save changes to mesh 5\xB0?");
    EXPECT_FALSE(box.HasControl(kMessageCheckBoxId));
    box.PressEscape();
  });
  EXPECT_EQ(gnMessageWithYesNoCancel(1, "Save changes to mesh 5\xB0?"), -1);
  EXPECT_EQ(LogTexts(),
            (std::vector<std::string>{"gnMessageWithYesNoCancel(): Save changes to mesh 5\xB0?",
                                      "gnMessageWithYesNoCancel() response: 2"}));
}

TEST_F(NativeMessageBoxTest, AskAgainBoxTickedAndAnsweredNo) {
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetText(kMessageCheckBoxId), "Don't ask again");
    EXPECT_EQ(box.GetCheck(kMessageCheckBoxId), 0);
    EXPECT_TRUE(box.SetCheck(kMessageCheckBoxId, 1));
    EXPECT_TRUE(box.PressButton(IDNO));
  });
  bool answer = true;
  bool askAgain = true;
  gnMessageWithYesNo(1, "Delete the selected nodes?", &answer, &askAgain);
  EXPECT_FALSE(answer);
  EXPECT_FALSE(askAgain);
  EXPECT_EQ(LogTexts(),
            (std::vector<std::string>{"gnMessageWithYesNo(): Delete the selected nodes?",
                                      "gnMessageWithYesNo() response: 0"}));
}

TEST_F(NativeMessageBoxTest, ShowAgainFalseStartsTickedAndUntickingItShowsAgain) {
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetText(kMessageCheckBoxId), "Don't show again");
    EXPECT_EQ(box.GetCheck(kMessageCheckBoxId), 1);
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  bool showAgain = false;
  gnMessageWithOk(0, "Done.", &showAgain);
  EXPECT_FALSE(showAgain);

  driver_.Push([](ModalContext& box) {
    EXPECT_TRUE(box.SetCheck(kMessageCheckBoxId, 0));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  gnMessageWithOk(0, "Done.", &showAgain);
  EXPECT_TRUE(showAgain);
}

struct CustomCase {
  const char* name;
  int button;
  int result;
};

void PrintTo(const CustomCase& row, std::ostream* os) { *os << row.name; }

class NativeCustomBox : public NativeMessageBoxTest,
                        public ::testing::WithParamInterface<CustomCase> {};

TEST_P(NativeCustomBox, LabelsTheButtonsAndAnswersByPosition) {
  const CustomCase c = GetParam();
  driver_.Push([c](ModalContext& box) {
    EXPECT_EQ(box.GetText(IDYES), "Overwrite");
    EXPECT_EQ(box.GetText(IDNO), "Rename");
    EXPECT_EQ(box.GetText(IDCANCEL), "Skip");
    auto* first = qobject_cast<QPushButton*>(box.Control(IDYES));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isDefault());
    EXPECT_TRUE(box.PressButton(c.button));
  });
  EXPECT_EQ(gnMessageWithCustom(1, "mesh.2dm exists.", "Overwrite", "Rename", "Skip"), c.result);
  EXPECT_EQ(LogTexts().back(), "gnMessageWithCustom() response: " + std::to_string(c.result));
}

INSTANTIATE_TEST_SUITE_P(Buttons, NativeCustomBox,
                         ::testing::Values(CustomCase{"First", IDYES, 1},
                                           CustomCase{"Second", IDNO, 0},
                                           CustomCase{"Third", IDCANCEL, -1}),
                         [](const ::testing::TestParamInfo<CustomCase>& info) {
                           return info.param.name;
                         });

TEST_F(NativeMessageBoxTest, TwoCustomTextsLabelOkAndCancel) {
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetText(IDOK), "Continue");
    EXPECT_EQ(box.GetText(IDCANCEL), "Stop");
    box.PressEscape();
  });
  EXPECT_EQ(gnMessageWithCustom(2, "Low memory.", "Continue", "Stop"), 0);
}

TEST_F(NativeMessageBoxTest, QuietModeShowsNothing) {
  uvo::QuietModeOn(1);
  bool answer = false;
  gnMessageWithOkCancel(2, "Overwrite?", &answer);  // no script: a box would be a failure
  EXPECT_TRUE(answer);
  gnShowMessage(2, "Failed.");  // the output dialog skips itself
  // The toolkit form records the message after its (skipped) dialog.
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"gnMessageWithOk(): Failed."});
}

// While the box is up the busy count is set aside, and redraws asked for are
// held back until it closes; then exactly one follows.
TEST_F(NativeMessageBoxTest, BusyCountIsSetAsideAndARedrawAskedForMeanwhileFollowsTheBox) {
  using uvo::graphics::test::PumpAll;
  PumpAll();
  std::optional<uvo::graphics::test::TestGraphicsWindow> window;
  window.emplace();
  fbBusyCount = 2;
  int busyInBox = -1;
  bool pausedInBox = false;
  driver_.Push([&](ModalContext& box) {
    busyInBox = fbBusyCount;
    pausedInBox = window->IsRefreshPaused();
    guRequestRedraw();
    guRequestRedraw();
    QApplication::processEvents();
    box.PressButton(IDOK);
  });
  gnMessageWithOk(0, "Mesh built.");
  EXPECT_EQ(busyInBox, 0);
  EXPECT_TRUE(pausedInBox);
  EXPECT_EQ(fbBusyCount, 2);
  EXPECT_EQ(window->redraws, 0);
  PumpAll();
  EXPECT_EQ(window->redraws, 1);
  EXPECT_FALSE(window->IsRefreshPaused());
  fbBusyCount = 0;
  window.reset();
  PumpAll();
}

TEST_F(NativeMessageBoxTest, AWorkerThreadWaitsForTheBoxOnTheUserInterfaceThread) {
  std::thread::id boxThread;
  driver_.Push([&](ModalContext& box) {
    boxThread = std::this_thread::get_id();
    box.PressButton(IDOK);
  });
  std::atomic<bool> done{false};
  bool answer = false;
  std::thread worker([&] {
    gnMessageWithOkCancel(1, "Continue the run?", &answer);
    done = true;
  });
  while (!done) QApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();
  EXPECT_TRUE(answer);
  EXPECT_EQ(boxThread, std::this_thread::get_id());
}

}  // namespace
