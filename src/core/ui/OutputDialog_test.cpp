#include "core/ui/OutputDialog.h"

#include <gtest/gtest.h>

#include <QMessageBox>

#include "core/ui/detail/MessagesTestFixture.h"
#include "platform/afx/MessageBox.h"
#include "platform/win/WinUser.h"

namespace {

using kyr::afx::kMessageCheckBoxId;
using kyr::afx::kMessageTextId;
using kyr::afx::ModalContext;

// What a script saw of the dialog.
struct Seen {
  std::string title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  std::string text;
  std::string details;
  bool hasCheckBox = false;
};

class OutputDialogTest : public uvo::testing::MessagesUiTest {
 protected:
  // Queues a script that records the dialog and closes it with OK.
  void ExpectDialog(Seen& seen) {
    driver_.Push([&seen](ModalContext& box) {
      auto* dialog = qobject_cast<QMessageBox*>(box.Window());
      ASSERT_NE(dialog, nullptr);
      seen.title = box.Caption();
      seen.icon = dialog->icon();
      seen.text = box.GetText(kMessageTextId);
      seen.details = dialog->detailedText().toStdString();
      seen.hasCheckBox = box.HasControl(kMessageCheckBoxId);
      EXPECT_TRUE(box.PressButton(IDOK));
    });
  }

  void SetUp() override {
    MessagesUiTest::SetUp();
    log_ = uvo::UvLog::Instance();  // the test's own log
  }

  std::shared_ptr<uvo::UvLog> log_;
};

TEST_F(OutputDialogTest, FirstCollectedMessageLeadsAndTheOthersAreDetails) {
  log_->Log("r.cpp", 1, uvlog::warning, "A");
  log_->Log("r.cpp", 2, uvlog::error, "B");
  log_->Log("r.cpp", 3, uvlog::info, "C");
  Seen seen;
  ExpectDialog(seen);
  EXPECT_TRUE(gnShowCollectedMessages());
  EXPECT_EQ(seen.title, "Warning\t\t\t\t\t");
  EXPECT_EQ(seen.icon, QMessageBox::Warning);
  EXPECT_EQ(seen.text, "A");
  EXPECT_EQ(seen.details, "Other output encountered:\n---B\n\n---C");
  EXPECT_FALSE(seen.hasCheckBox);
  EXPECT_EQ(log_->CollectedCount(), 0u);
}

TEST_F(OutputDialogTest, OneMessageHasNoDetailsAndABlankOneAnEmptyText) {
  log_->Log("r.cpp", 1, uvlog::error, "Cannot open mesh.2dm");
  Seen one;
  ExpectDialog(one);
  EXPECT_TRUE(gnShowCollectedMessagesQt());
  EXPECT_EQ(one.text, "Cannot open mesh.2dm");
  EXPECT_EQ(one.details, "");

  log_->Log("r.cpp", 1, uvlog::info, " \n\t\n ");
  Seen blank;
  ExpectDialog(blank);
  EXPECT_TRUE(gnShowCollectedMessagesQt());
  EXPECT_EQ(blank.text, "");
  EXPECT_EQ(blank.title, "Info\t\t\t\t\t");
}

TEST_F(OutputDialogTest, QuietModeAndTheShowFlagKeepTheCollection) {
  log_->Log("r.cpp", 1, uvlog::warning, "A");
  uvo::QuietModeOn(1);
  EXPECT_FALSE(gnShowCollectedMessages());
  EXPECT_FALSE(gnShowCollectedMessagesQt());
  gnShowOutputDialog("main", "other", 2);  // no script: showing it would fail the test
  uvo::QuietModeOff();
  EXPECT_FALSE(gnShowCollectedMessages(nullptr, false));
  EXPECT_EQ(log_->CollectedCount(), 1u);
}

TEST_F(OutputDialogTest, EmptyCollectionShowsNothing) {
  EXPECT_FALSE(gnShowCollectedMessages());
  EXPECT_FALSE(gnShowCollectedMessagesQt());
}

TEST_F(OutputDialogTest, ShowAgainCheckBoxStartsUntickedAndTickingItClearsTheFlag) {
  driver_.Push([](ModalContext& box) {
    EXPECT_EQ(box.GetText(kMessageCheckBoxId), "Don't show again");
    EXPECT_EQ(box.GetCheck(kMessageCheckBoxId), 0);
    EXPECT_TRUE(box.SetCheck(kMessageCheckBoxId, 1));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  bool showAgain = true;
  gnShowOutputDialog("Projection differs.", "", 1, &showAgain);
  EXPECT_FALSE(showAgain);
}

// With the toolkit application, gnShowMessage shows its message with the
// output collected so far in the output dialog, and logs the message after.
TEST_F(OutputDialogTest, ShowMessageUsesTheOutputDialogWithTheCollectedOutput) {
  log_->Log("r.cpp", 1, uvlog::warning, "node 4 moved");
  Seen seen;
  ExpectDialog(seen);
  gnShowMessage(2, "  Import finished with problems.\t");
  EXPECT_EQ(seen.title, "Error\t\t\t\t\t");
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.text, "Import finished with problems.");
  EXPECT_EQ(seen.details, "Other output encountered:\n---node 4 moved");
  EXPECT_EQ(log_->CollectedCount(), 0u);
  EXPECT_EQ(LogTexts().back(), "gnMessageWithOk():   Import finished with problems.\t");
}

struct TypeCase {
  const char* name;
  int type;
  const char* title;
  QMessageBox::Icon icon;
};

void PrintTo(const TypeCase& row, std::ostream* os) { *os << row.name; }

class OutputDialogTypes : public OutputDialogTest,
                          public ::testing::WithParamInterface<TypeCase> {};

TEST_P(OutputDialogTypes, ChooseTitleAndIcon) {
  const TypeCase& c = GetParam();
  Seen seen;
  ExpectDialog(seen);
  gnShowOutputDialog("m", "", c.type);
  EXPECT_EQ(seen.title, c.title);
  EXPECT_EQ(seen.icon, c.icon);
}

INSTANTIATE_TEST_SUITE_P(
    Types, OutputDialogTypes,
    ::testing::Values(TypeCase{"Info", 0, "Info\t\t\t\t\t", QMessageBox::Information},
                      TypeCase{"Warning", 1, "Warning\t\t\t\t\t", QMessageBox::Warning},
                      TypeCase{"Error", 2, "Error\t\t\t\t\t", QMessageBox::Critical},
                      TypeCase{"Debug", 3, "Info\t\t\t\t\t", QMessageBox::Information},
                      TypeCase{"Unknown", 7, "Error\t\t\t\t\t", QMessageBox::Critical}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return info.param.name; });

}  // namespace
