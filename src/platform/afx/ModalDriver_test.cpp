#include "platform/afx/ModalDriver.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/afx/ModalDriverTestApp.h"
#include "platform/win/WinUser.h"

namespace kyr::afx {
namespace {

// A dialog of plain widgets carrying control ids, run as a modal loop
// that announces itself to the driver.
class TestDialog : public QDialog {
 public:
  TestDialog() {
    setWindowTitle(QString::fromUtf8("Driven \xC2\xB0"));
    auto* layout = new QVBoxLayout(this);
    edit = Add<QLineEdit>(1001);
    check = Add<QCheckBox>(1002);
    check->setTristate(true);
    combo = Add<QComboBox>(1003);
    combo->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    list = Add<QListWidget>(1004);
    list->addItems({QStringLiteral("a"), QStringLiteral("b")});
    radio = Add<QRadioButton>(1005);
    ok = Add<QPushButton>(IDOK);
    cancel = Add<QPushButton>(IDCANCEL);
    disabled = Add<QPushButton>(1006);
    disabled->setEnabled(false);
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      layout->addWidget(w);
    connect(ok, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
    connect(edit, &QLineEdit::textEdited, this, [this] { ++edits; });
    connect(combo, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { activated = i; });
    connect(list, &QListWidget::clicked, this,
            [this](const QModelIndex& i) { clickedRow = i.row(); });
  }

  int Run() {
    QTimer::singleShot(0, this, [this] {
      auto context = MakeWidgetModalContext(this, "dialog", [this](int r) { done(r); });
      ModalDriver::ModalLoopStarted(*context);
    });
    return exec();
  }

  template <class W>
  W* Add(int id) {
    auto* w = new W(this);
    w->setProperty(kControlIdProperty, id);
    return w;
  }

  QLineEdit* edit;
  QCheckBox* check;
  QComboBox* combo;
  QListWidget* list;
  QRadioButton* radio;
  QPushButton* ok;
  QPushButton* cancel;
  QPushButton* disabled;
  int edits = 0;
  int activated = -1;
  int clickedRow = -1;
};

class ModalDriverTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureApplication(); }
};

TEST_F(ModalDriverTest, ScriptActsOnControlsAsAUserWould) {
  ModalDriver::Scope driver;
  TestDialog dlg;
  driver.Push([](ModalContext& box) {
    EXPECT_EQ(box.Kind(), "dialog");
    EXPECT_EQ(box.Caption(), "Driven \xB0");
    EXPECT_TRUE(box.SetText(1001, "12.5 \xB0"));
    EXPECT_EQ(box.GetText(1001), "12.5 \xB0");
    EXPECT_TRUE(box.SetCheck(1002, 1));
    EXPECT_EQ(box.GetCheck(1002), 1);
    EXPECT_TRUE(box.SetCheck(1002, 2));
    EXPECT_EQ(box.GetCheck(1002), 2);
    EXPECT_TRUE(box.ChooseItem(1003, 2));
    EXPECT_TRUE(box.ChooseItemText(1004, "b"));
    EXPECT_EQ(box.GetChosenItem(1004), 1);
    EXPECT_FALSE(box.ChooseItem(1003, 3));
    EXPECT_FALSE(box.ChooseItemText(1003, "four"));
    EXPECT_TRUE(box.SetCheck(1005, 1));
    EXPECT_FALSE(box.SetCheck(1005, 0));  // a click cannot clear a radio button
    EXPECT_EQ(box.GetCheck(IDOK), -1);
    EXPECT_FALSE(box.PressButton(1006));  // disabled
    EXPECT_FALSE(box.PressButton(4711));  // missing
    EXPECT_TRUE(box.IsOpen());
    EXPECT_TRUE(box.PressButton(IDOK));
    EXPECT_FALSE(box.IsOpen());
  });
  EXPECT_EQ(dlg.Run(), IDOK);
  EXPECT_EQ(dlg.edit->text(), QString::fromUtf8("12.5 \xC2\xB0"));
  EXPECT_GT(dlg.edits, 0);  // typed, not set
  EXPECT_EQ(dlg.check->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(dlg.activated, 2);
  EXPECT_EQ(dlg.clickedRow, 1);
  EXPECT_TRUE(dlg.radio->isChecked());
  EXPECT_TRUE(driver.Finish().empty());
}

TEST_F(ModalDriverTest, EscapeCancelsAndRunAnswersWhatTheLoopReturned) {
  ModalDriver::Scope driver;
  TestDialog dlg;
  const int result =
      ModalDriver::Run([&] { return dlg.Run(); }, [](ModalContext& box) { box.PressEscape(); });
  EXPECT_EQ(result, 0);  // QDialog::Rejected: Escape reached the dialog
  EXPECT_TRUE(driver.Finish().empty());
}

TEST_F(ModalDriverTest, LoopsWithoutScriptOrLeftOpenAreFailuresAndClosed) {
  ModalDriver::Scope driver;
  TestDialog first;
  EXPECT_EQ(first.Run(), IDCANCEL);  // no script
  TestDialog second;
  driver.Push([](ModalContext& box) { box.SetText(1001, "x"); });
  EXPECT_EQ(second.Run(), IDCANCEL);  // left open
  const std::vector<std::string> failures = driver.Finish();
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0], "unexpected dialog \"Driven \xB0\" with no script");
  EXPECT_EQ(failures[1], "script left dialog \"Driven \xB0\" open");
}

TEST_F(ModalDriverTest, FinishClosesWindowsLeftOpenAndDropsUnusedScripts) {
  ModalDriver::Scope driver;
  QWidget window;
  window.setWindowTitle(QStringLiteral("stray"));
  window.show();
  driver.Push([](ModalContext&) {});
  EXPECT_EQ(ModalDriver::OpenWindowCount(), 1);
  const std::vector<std::string> failures = driver.Finish();
  EXPECT_EQ(ModalDriver::OpenWindowCount(), 0);
  EXPECT_FALSE(window.isVisible());
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0], "window \"stray\" left open");
  EXPECT_EQ(failures[1], "1 script(s) never used");
}

TEST_F(ModalDriverTest, InactiveDriverLeavesLoopsAlone) {
  ASSERT_FALSE(ModalDriver::Active());
  TestDialog dlg;
  auto context = MakeWidgetModalContext(&dlg, "dialog", [&dlg](int r) { dlg.done(r); });
  EXPECT_FALSE(ModalDriver::ModalLoopStarted(*context));
}

}  // namespace
}  // namespace kyr::afx
