#include "widgets/ui/QTableCheckBox.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "widgets/ui/WidgetsTestSupport.h"

namespace {

class TableCheckBoxTest : public uvo::widgets::testing::WidgetsTest {};

TEST_F(TableCheckBoxTest, EveryToggleReportsTheRowWhateverTheNewState) {
  for (const int row : {3, 0, -7}) {
    SCOPED_TRACE(row);
    qt::controls::CheckBoxWithSignal box(row);
    EXPECT_EQ(box.parent(), nullptr);
    QSignalSpy spy(&box, &qt::controls::CheckBoxWithSignal::OnCheckSignal);
    box.setChecked(true);
    box.setChecked(false);
    box.setTristate(true);
    box.setCheckState(Qt::PartiallyChecked);
    box.click();  // as the user does
    ASSERT_EQ(spy.count(), 4);
    for (const QList<QVariant>& args : spy) EXPECT_EQ(args.at(0).toInt(), row);
  }
}

TEST_F(TableCheckBoxTest, SettingTheSameStateReportsNothing) {
  qt::controls::CheckBoxWithSignal box(5);
  QSignalSpy spy(&box, &qt::controls::CheckBoxWithSignal::OnCheckSignal);
  box.setChecked(false);
  EXPECT_EQ(spy.count(), 0);
}

}  // namespace
