// Number fields and table selections driven the way a user drives them:
// typed keys, Return, mouse selection in a table.

#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "platform/afx/ModalDriverTestApp.h"
#include "widgets/SelectionBounds.h"
#include "widgets/base/ui/QwDoubleLineEdit.h"

namespace numeric_entry_test {

class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { kyr::afx::testing::EnsureApplication(); }
};
const ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

struct TypingCase {
  const char* name;
  double bottom;
  double top;
  const char* keys;
  const char* shown;  // after Return
};

void PrintTo(const TypingCase& row, std::ostream* os) { *os << row.name; }

class TypedNumberTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypedNumberTest, TypingAndReturnLeaveTheStandardForm) {
  const TypingCase& c = GetParam();
  QLineEdit edit;
  uvo::QwDoubleLineEdit number(&edit, c.bottom, c.top);
  QTest::keyClicks(&edit, QString::fromLatin1(c.keys));
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(edit.text().toStdString(), c.shown);
}

constexpr double kBig = 1.7976931348623157e308;

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedNumberTest,
    ::testing::Values(TypingCase{"TrailingZerosDropped", -kBig, kBig, "2.50000", "2.5"},
                      TypingCase{"WholeNumberGetsADecimal", -kBig, kBig, "2", "2.0"},
                      // With bottom 0 the minus key is refused at once.
                      TypingCase{"MinusRefusedAtZeroBottom", 0.0, 100.0, "-1", "1.0"},
                      TypingCase{"MinusAllowedBelowZero", -100.0, 100.0, "-1", "-1.0"},
                      // The ninth decimal is refused.
                      TypingCase{"NinthDecimalRefused", -kBig, kBig, "0.123456789", "0.12345678"},
                      TypingCase{"SpaceRefused", -kBig, kBig, "1 5", "15.0"},
                      TypingCase{"ExponentForm", -kBig, kBig, "1.5e3", "1500.0"}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST(TableSelectionTest, SelectedRangeSpansTheClickedCells) {
  QStandardItemModel model(8, 5);
  QTableView table;
  table.setModel(&model);
  table.resize(600, 400);
  table.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));

  std::array<int, 4> bounds{-1, -1, -1, -1};
  EXPECT_FALSE(
      GetSelectedRange(table.selectionModel(), bounds[0], bounds[1], bounds[2], bounds[3]));

  auto centre = [&table, &model](int row, int column) {
    return table.visualRect(model.index(row, column)).center();
  };
  QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, centre(4, 3));
  QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(1, 2));
  QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(2, 4));
  ASSERT_TRUE(GetSelectedRange(table.selectionModel(), bounds[0], bounds[1], bounds[2], bounds[3]));
  EXPECT_EQ(bounds, (std::array<int, 4>{1, 4, 2, 4}));
  table.close();
  EXPECT_FALSE(table.isVisible());
}

}  // namespace numeric_entry_test
