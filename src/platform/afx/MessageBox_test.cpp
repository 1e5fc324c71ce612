#include "platform/afx/MessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QThread>

#include <atomic>
#include <thread>

#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "platform/res/Resources.h"

namespace kyr::afx {
namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureApplication(); }
  void TearDown() override {
    EXPECT_TRUE(driver_.Finish().empty());
    EXPECT_EQ(ModalDriver::OpenWindowCount(), 0);
  }
  ModalDriver::Scope driver_;
};

TEST_F(MessageBoxTest, CustomTextsAndCheckBoxAnsweredByTheDriver) {
  MessageBoxOptions options;
  options.buttonTexts = {"Save", "Discard", "Back"};
  options.checkBoxText = "Don't ask again";
  options.checked = false;
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.Kind(), "messagebox");
    EXPECT_EQ(box.Caption(), "KYR");
    EXPECT_EQ(box.GetText(kMessageTextId), "Keep 5\xB0?");
    EXPECT_EQ(box.GetText(IDYES), "Save");
    EXPECT_EQ(box.GetText(IDNO), "Discard");
    EXPECT_EQ(box.GetText(IDCANCEL), "Back");
    EXPECT_FALSE(box.HasControl(IDOK));
    EXPECT_EQ(box.GetText(kMessageCheckBoxId), "Don't ask again");
    EXPECT_EQ(box.GetCheck(kMessageCheckBoxId), 0);
    EXPECT_TRUE(box.SetCheck(kMessageCheckBoxId, 1));
    EXPECT_TRUE(box.PressButton(IDNO));
  });
  EXPECT_EQ(
      ShowMessageBox(nullptr, "Keep 5\xB0?", "KYR", MB_YESNOCANCEL | MB_ICONQUESTION, &options),
      IDNO);
  EXPECT_TRUE(options.checked);
}

TEST_F(MessageBoxTest, CheckBoxStartsTickedAndTwoCustomTextsLabelOkCancel) {
  MessageBoxOptions options;
  options.buttonTexts = {"Overwrite", "Skip"};
  options.checkBoxText = "Don't show again";
  options.checked = true;
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetCheck(kMessageCheckBoxId), 1);
    EXPECT_EQ(box.GetText(IDOK), "Overwrite");
    EXPECT_EQ(box.GetText(IDCANCEL), "Skip");
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  EXPECT_EQ(ShowMessageBox(nullptr, "x", "c", MB_OKCANCEL, &options), IDOK);
  EXPECT_TRUE(options.checked);
}

struct EscapeCase {
  const char* name;
  UINT style;
  int result;  // 0: Escape does nothing
};

void PrintTo(const EscapeCase& row, std::ostream* os) { *os << row.name; }

class MessageBoxEscape : public MessageBoxTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(MessageBoxEscape, AnswersAsThePlatformDoes) {
  const EscapeCase& c = GetParam();
  driver_.Push([c](ModalContext& box) {
    box.PressEscape();
    EXPECT_EQ(box.IsOpen(), c.result == 0);
    if (box.IsOpen()) {
      EXPECT_TRUE(box.PressButton(IDNO));
    }
  });
  EXPECT_EQ(ShowMessageBox(nullptr, "text", nullptr, c.style), c.result == 0 ? IDNO : c.result);
}

INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxEscape,
                         ::testing::Values(EscapeCase{"Ok", MB_OK, IDOK},
                                           EscapeCase{"OkCancel", MB_OKCANCEL, IDCANCEL},
                                           EscapeCase{"YesNoCancel", MB_YESNOCANCEL, IDCANCEL},
                                           EscapeCase{"YesNo", MB_YESNO, 0}),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(MessageBoxTest, DefaultButtonFollowsTheStyle) {
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.Caption(), "Error");  // no caption given
    auto* retry = qobject_cast<QPushButton*>(box.Control(IDRETRY));
    auto* abort = qobject_cast<QPushButton*>(box.Control(IDABORT));
    ASSERT_NE(retry, nullptr);
    ASSERT_NE(abort, nullptr);
    EXPECT_TRUE(retry->isDefault());
    EXPECT_FALSE(abort->isDefault());
    EXPECT_TRUE(box.PressButton(IDIGNORE));
  });
  EXPECT_EQ(ShowMessageBox(nullptr, "disk", nullptr, MB_ABORTRETRYIGNORE | MB_DEFBUTTON2),
            IDIGNORE);
}

TEST_F(MessageBoxTest, WorkerThreadBoxIsShownByTheGuiThread) {
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(QThread::currentThread(), QApplication::instance()->thread());
    box.PressButton(IDYES);
  });
  std::atomic<int> result{-1};
  std::thread worker([&] { result = ::MessageBox(nullptr, "from a worker", "w", MB_YESNO); });
  while (result == -1) QApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();
  EXPECT_EQ(result, IDYES);
}

TEST_F(MessageBoxTest, AfxMessageBoxUsesTheAppNameAndTheStringTable) {
  static const kyr::res::StringEntry kStrings[] = {{62001, "From the table"}};
  static const kyr::res::ResourceModule kModule = {"zz_messagebox_test",
                                                   nullptr,
                                                   0,
                                                   nullptr,
                                                   0,
                                                   nullptr,
                                                   0,
                                                   nullptr,
                                                   0,
                                                   nullptr,
                                                   0,
                                                   kStrings,
                                                   1};
  kyr::res::RegisterModule(kModule);
  const std::string appName = QCoreApplication::applicationName().toStdString();
  driver_.Push([appName](ModalContext& box) {
    EXPECT_EQ(box.Caption(), appName);
    EXPECT_EQ(box.GetText(kMessageTextId), "From the table");
    box.PressButton(IDOK);
  });
  EXPECT_EQ(AfxMessageBox(62001u), IDOK);
  driver_.Push([](ModalContext& box) { box.PressButton(IDNO); });
  EXPECT_EQ(AfxMessageBox("Sure?", MB_YESNO), IDNO);
}

}  // namespace
}  // namespace kyr::afx
