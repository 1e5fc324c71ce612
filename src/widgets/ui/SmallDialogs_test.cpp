#include "widgets/ui/SmallDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "core/help/HelpHandler.h"
#include "core/shell/MainFrameHandle.h"
#include "platform/afx/CWnd.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "platform/win/WinUser.h"

namespace small_dialogs_test {

class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { kyr::afx::testing::EnsureApplication(); }
};
const ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Answers the next modal dialog, once it runs, with the given action.
template <typename Dialog>
void WhenModal(std::function<void(Dialog*)> answer) {
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no modal dialog of the expected class";
    answer(dialog);
  });
}

// Records the help keys the dialogs ask for.
struct HelpRecorder : uvo::QDialogUvoCallback {
  void OnHelp(const std::string& key) override { keys.push_back(key); }
  std::vector<std::string> keys;
};

class SmallDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previousHelp = uvo::QDialogUVO::GetCallback();
    uvo::QDialogUVO::SetCallback(m_help);
  }
  void TearDown() override {
    uvo::QDialogUVO::SetCallback(m_previousHelp);
    QApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
      EXPECT_FALSE(window->isVisible()) << "left open: " << window->objectName().toStdString();
    }
  }

  std::shared_ptr<HelpRecorder> m_help = std::make_shared<HelpRecorder>();
  std::shared_ptr<uvo::QDialogUvoCallback> m_previousHelp;
};

using qt::dialogs::QDlgGetDateTime;
using qt::dialogs::QDlgInfo;
using qt::dialogs::QDlgMessage;
using qt::dialogs::QDlgReport;
using qt::dialogs::QDlgXY;

TEST_F(SmallDialogsTest, AskXYShowsSixDigitsAndReturnsWhatOkReads) {
  double x = 1234567.891;
  double y = -2.5;
  QString shownX;
  QString shownTitle;
  WhenModal<QDlgXY>([&](QDlgXY* dialog) {
    shownX = dialog->m_edtX->text();
    shownTitle = dialog->windowTitle();
    dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_TRUE(qt::dialogs::AskXY(x, y));
  EXPECT_EQ(shownX, QStringLiteral("1.23457e+06"));
  EXPECT_EQ(shownTitle, QStringLiteral("Specify Location"));
  EXPECT_EQ(x, 1234570.0);
  EXPECT_EQ(y, -2.5);

  // Cancel leaves both values, even after editing.
  x = 7.25;
  y = 8.5;
  WhenModal<QDlgXY>([](QDlgXY* dialog) {
    dialog->m_edtX->setText(QStringLiteral("99"));
    dialog->buttonBox->button(QDialogButtonBox::Cancel)->click();
  });
  EXPECT_FALSE(qt::dialogs::AskXY(x, y));
  EXPECT_EQ(x, 7.25);
  EXPECT_EQ(y, 8.5);

  // A lone minus sign passes the validator and reads 0 at OK.
  WhenModal<QDlgXY>([](QDlgXY* dialog) {
    dialog->m_edtX->setText(QStringLiteral("-"));
    dialog->m_edtY->setText(QStringLiteral("1e-3"));
    dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_TRUE(qt::dialogs::AskXY(x, y));
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.001);
}

TEST_F(SmallDialogsTest, XYFieldsAcceptOnlyNumbers) {
  QDlgXY dialog(1.0, 2.0);
  struct {
    const char* text;
    QValidator::State state;
  } const cases[] = {{"-12.5", QValidator::Acceptable},
                     {"1.123456789012345", QValidator::Acceptable},
                     {"1.1234567890123456", QValidator::Invalid},
                     {"1 2", QValidator::Invalid},
                     {"-", QValidator::Intermediate},
                     {"2.5e300", QValidator::Acceptable}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (QLineEdit* edit : {dialog.m_edtX, dialog.m_edtY}) {
      ASSERT_NE(edit->validator(), nullptr);
      QString text = QString::fromLatin1(c.text);
      int position = text.size();
      EXPECT_EQ(edit->validator()->validate(text, position), c.state);
    }
  }
}

TEST_F(SmallDialogsTest, DateTimeDialogDropsPartsOfASecondAtOk) {
  const auto given = boost::posix_time::time_from_string("2010-01-15 22:30:45.678");
  QDlgGetDateTime dialog(QStringLiteral("Reference"), QStringLiteral("Start of the run"), given,
                         "ref_time");
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Reference"));
  EXPECT_EQ(dialog.m_grpPrompt->title(), QStringLiteral("Start of the run"));
  EXPECT_EQ(dialog.m_datDateTime->dateTime(),
            QDateTime(QDate(2010, 1, 15), QTime(22, 30, 45), Qt::LocalTime));

  // Cancel keeps the given value.
  WhenModal<QDlgGetDateTime>(
      [](QDlgGetDateTime* d) { d->buttonBox->button(QDialogButtonBox::Cancel)->click(); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_EQ(dialog.GetDateTime(), given);

  WhenModal<QDlgGetDateTime>([](QDlgGetDateTime* d) {
    d->m_datDateTime->setDateTime(QDateTime(QDate(2011, 3, 4), QTime(5, 6, 7, 890), Qt::LocalTime));
    d->buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetDateTime(), boost::posix_time::time_from_string("2011-03-04 05:06:07"));

  // OK without editing gives the shown value: the given one in whole seconds.
  QDlgGetDateTime unchanged(QStringLiteral("T"), QStringLiteral("P"), given, "");
  WhenModal<QDlgGetDateTime>(
      [](QDlgGetDateTime* d) { d->buttonBox->button(QDialogButtonBox::Ok)->click(); });
  EXPECT_EQ(unchanged.exec(), QDialog::Accepted);
  EXPECT_EQ(unchanged.GetDateTime(), boost::posix_time::time_from_string("2010-01-15 22:30:45"));
}

TEST_F(SmallDialogsTest, HelpButtonsAskForTheHelpIdOrTheClassName) {
  const auto when = boost::posix_time::time_from_string("2010-01-15 00:00:00");
  QDlgGetDateTime withId(QStringLiteral("T"), QStringLiteral("P"), when, "ref_time");
  withId.pushButton->click();
  QDlgGetDateTime withoutId(QStringLiteral("T"), QStringLiteral("P"), when, "");
  withoutId.pushButton->click();
  QDlgReport report(QStringLiteral("R"), QStringLiteral("<p>x</p>"), "", true);
  report.m_btnHelp->click();
  EXPECT_EQ(m_help->keys, (std::vector<std::string>{"ref_time", "QDlgGetDateTime", "QDlgReport"}));
}

TEST_F(SmallDialogsTest, MessageDialogShowsTheTextAndClosesWithOk) {
  QString shownText;
  QString shownTitle;
  WhenModal<QDlgMessage>([&](QDlgMessage* dialog) {
    shownText = dialog->m_txtMessage->text();
    shownTitle = dialog->windowTitle();
    dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  qt::dialogs::ShowMessageDialog(QStringLiteral("Done"), QStringLiteral("3 files written."));
  EXPECT_EQ(shownText, QStringLiteral("3 files written."));
  EXPECT_EQ(shownTitle, QStringLiteral("Done"));

  QWidget owner;
  QWidget* shownParent = nullptr;
  WhenModal<QDlgMessage>([&](QDlgMessage* dialog) {
    shownParent = dialog->parentWidget();
    dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  qt::dialogs::ShowMessageDialog(QStringLiteral("T"), QStringLiteral("M"), &owner);
  EXPECT_EQ(shownParent, &owner);
}

TEST_F(SmallDialogsTest, MessageWithoutParentStandsOverTheMainFrame) {
  kyr::afx::testing::EnsureWindowBackend();
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &::DefWindowProc;
    wc.lpszClassName = "KyrMessageFrameStandIn";
    return ::RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  HWND frame = ::CreateWindowEx(0, "KyrMessageFrameStandIn", "", WS_OVERLAPPED, 0, 0, 100, 50,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(frame, nullptr);
  QWidget* frameWidget = kyr::afx::ClientWidget(frame);
  ASSERT_NE(frameWidget, nullptr);
  wgSetMainFrameHandle(frame);

  QWidget* shownParent = nullptr;
  WhenModal<QDlgMessage>([&](QDlgMessage* dialog) {
    shownParent = dialog->parentWidget();
    dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  qt::dialogs::ShowMessageDialog(QStringLiteral("T"), QStringLiteral("M"));
  wgSetMainFrameHandle(nullptr);
  ::DestroyWindow(frame);
  EXPECT_EQ(shownParent, frameWidget->window());
}

TEST_F(SmallDialogsTest, InfoDialogShowsOneReadOnlyRowPerLabel) {
  struct {
    const char* name;
    QStringList labels;
    QStringList values;
  } const cases[] = {
      {"FewerValues", {"Nodes", "Elements", "Area"}, {"120", "200"}},
      {"MoreValues", {"Nodes", "Elements"}, {"120", "200", "9"}},
      {"NoValues", {"Nodes"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDlgInfo dialog(QStringLiteral("Mesh"), c.labels, c.values);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Mesh"));
    ASSERT_EQ(dialog.m_tblInfo->rowCount(), c.labels.size());
    EXPECT_EQ(dialog.m_tblInfo->columnCount(), 1);
    EXPECT_TRUE(dialog.m_tblInfo->horizontalHeader()->isHidden());
    EXPECT_TRUE(dialog.m_tblInfo->horizontalHeader()->stretchLastSection());
    for (int row = 0; row < c.labels.size(); ++row) {
      EXPECT_EQ(dialog.m_tblInfo->verticalHeaderItem(row)->text(), c.labels[row]);
      QTableWidgetItem* item = dialog.m_tblInfo->item(row, 0);
      if (row < c.values.size()) {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), c.values[row]);
        EXPECT_EQ(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      } else {
        EXPECT_EQ(item, nullptr);
      }
    }
  }

  QDlgInfo dialog(QStringLiteral("Mesh"), {"A"}, {"1"});
  WhenModal<QDlgInfo>([](QDlgInfo* d) { d->buttonBox->button(QDialogButtonBox::Ok)->click(); });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST_F(SmallDialogsTest, ReportClosesWithOkAndTheFrameGivesCancel) {
  QDlgReport report(QStringLiteral("Model check"), QStringLiteral("<h1>Result</h1><p>clean</p>"),
                    "check", false);
  EXPECT_EQ(report.windowTitle(), QStringLiteral("Model check"));
  EXPECT_TRUE(report.m_txtBrowser->toPlainText().contains(QStringLiteral("clean")));
  EXPECT_EQ(report.GetHelpId(), "check");

  bool helpVisible = true;
  bool closeVisible = false;
  WhenModal<QDlgReport>([&](QDlgReport* d) {
    helpVisible = d->m_btnHelp->isVisible();
    closeVisible = d->m_btnClose->isVisible();
    d->m_btnClose->click();
  });
  EXPECT_EQ(report.exec(), QDialog::Accepted);
  EXPECT_FALSE(helpVisible);
  EXPECT_TRUE(closeVisible);

  WhenModal<QDlgReport>([](QDlgReport* d) { d->close(); });
  EXPECT_EQ(report.exec(), QDialog::Rejected);

  QDlgReport withHelp(QStringLiteral("R"), QString(), "", true);
  WhenModal<QDlgReport>([&](QDlgReport* d) {
    helpVisible = d->m_btnHelp->isVisible();
    d->m_btnClose->click();
  });
  EXPECT_EQ(withHelp.exec(), QDialog::Accepted);
  EXPECT_TRUE(helpVisible);
}

TEST_F(SmallDialogsTest, ExtendableFileDialogPutsWidgetsBeforeItsButtons) {
  qt::dialogs::QDlgExtendableFileDialog dialog(nullptr, QStringLiteral("Open"), QString(),
                                               QStringLiteral("All files (*)"));
  auto* a = new QLabel(QStringLiteral("A"));
  auto* b = new QLabel(QStringLiteral("B"));
  dialog.AddWidgets({a, b});
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));

  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  auto* layout = buttons->findChild<QBoxLayout*>();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->indexOf(a), 0);
  EXPECT_EQ(layout->indexOf(b), 1);
  // The dialog's own buttons all stand after them.
  const QList<QAbstractButton*> own = buttons->buttons();
  ASSERT_FALSE(own.isEmpty());
  for (QAbstractButton* button : own) EXPECT_GT(layout->indexOf(button), 1);

  QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

}  // namespace small_dialogs_test
