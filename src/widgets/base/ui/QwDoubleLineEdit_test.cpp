#include "widgets/base/ui/QwDoubleLineEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

#include <gtest/gtest.h>

#include "platform/afx/ModalDriverTestApp.h"

namespace {

// The widgets need an application object however the tests are started.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { kyr::afx::testing::EnsureApplication(); }
};
const ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

struct ValidateCase {
  const char* name;
  double bottom;
  double top;
  const char* text;
  QValidator::State expected;
};

void PrintTo(const ValidateCase& row, std::ostream* os) { *os << row.name; }

class QvDoubleValidatorTest : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(QvDoubleValidatorTest, Validate) {
  const ValidateCase& c = GetParam();
  uvo::QvDoubleValidator validator(c.bottom, c.top, 8);
  QString text = QString::fromLatin1(c.text);
  int position = text.size();
  EXPECT_EQ(validator.validate(text, position), c.expected);
}

constexpr double kBig = 1.7976931348623157e308;

INSTANTIATE_TEST_SUITE_P(
    Cases, QvDoubleValidatorTest,
    ::testing::Values(
        ValidateCase{"Plain", -kBig, kBig, "12.5", QValidator::Acceptable},
        ValidateCase{"Blank", -kBig, kBig, "1 2", QValidator::Invalid},
        ValidateCase{"Empty", -kBig, kBig, "", QValidator::Intermediate},
        ValidateCase{"LoneMinus", -kBig, kBig, "-", QValidator::Intermediate},
        ValidateCase{"MinusPoint", -kBig, kBig, "-.", QValidator::Intermediate},
        ValidateCase{"NegativeWithZeroBottom", 0.0, 10.0, "-1", QValidator::Invalid},
        ValidateCase{"MinusWithZeroBottom", 0.0, 10.0, "-", QValidator::Invalid},
        ValidateCase{"EightDecimals", -kBig, kBig, "1.12345678", QValidator::Acceptable},
        ValidateCase{"NineDecimals", -kBig, kBig, "1.123456789", QValidator::Invalid},
        ValidateCase{"ExponentSkipsDecimals", -kBig, kBig, "1.123456789e3", QValidator::Acceptable},
        ValidateCase{"ExponentOutOfRange", 0.0, 10.0, "1.5e3", QValidator::Invalid},
        ValidateCase{"CommaReadsZeroInRange", -1.0, 1.0, "5,5", QValidator::Acceptable},
        ValidateCase{"CommaReadsZeroOutOfRange", 1.0, 10.0, "5,5", QValidator::Invalid},
        ValidateCase{"CommaTooManyDecimals", -1.0, 1.0, "0,123456789", QValidator::Invalid},
        ValidateCase{"AboveTop", 0.0, 10.0, "10.5", QValidator::Invalid},
        ValidateCase{"LargestDouble", -kBig, kBig, "-1.7976931348623157e308",
                     QValidator::Acceptable}),
    [](const ::testing::TestParamInfo<ValidateCase>& info) {
      return std::string(info.param.name);
    });

struct TextCase {
  const char* name;
  double value;
  const char* text;
};

void PrintTo(const TextCase& row, std::ostream* os) { *os << row.name; }

class QwDoubleTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(QwDoubleTextTest, SetValueShowsStandardFormAndReadsBackEqual) {
  QLineEdit edit;
  uvo::QwDoubleLineEdit number(&edit, -kBig, kBig);
  number.SetValue(GetParam().value);
  EXPECT_EQ(edit.text().toStdString(), GetParam().text);
  EXPECT_EQ(number.GetValue(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QwDoubleTextTest,
    ::testing::Values(TextCase{"Fraction", 2.5, "2.5"}, TextCase{"Whole", 2.0, "2.0"},
                      TextCase{"Extrapolation", -999999.0, "-999999.0"},
                      TextCase{"SevenDigits", 0.1234567, "0.1234567"},
                      TextCase{"LargeBound", 1234567.8, "1234567.8"}, TextCase{"Zero", 0.0, "0.0"},
                      TextCase{"Huge", 1e20, "1e+020"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(QwDoubleLineEditTest, EditingFinishedTidiesTheTextAndNonNumbersReadZero) {
  QLineEdit edit;
  uvo::QwDoubleLineEdit number(&edit, -kBig, kBig);
  ASSERT_NE(edit.validator(), nullptr);
  edit.setText(QStringLiteral("2.50000"));
  emit edit.editingFinished();
  EXPECT_EQ(edit.text(), QStringLiteral("2.5"));
  edit.setText(QStringLiteral("2"));
  emit edit.editingFinished();
  EXPECT_EQ(edit.text(), QStringLiteral("2.0"));
  edit.setText(QStringLiteral("-"));
  EXPECT_EQ(number.GetValue(), 0.0);
}

TEST(GetCheckedRadioIndexTest, CountsNestedButtonsInCreationOrder) {
  QGroupBox group;
  auto* first = new QRadioButton(&group);
  auto* check = new QCheckBox(&group);  // not a radio button: not counted
  auto* frame = new QWidget(&group);
  auto* nested = new QRadioButton(frame);
  auto* last = new QRadioButton(&group);
  (void)check;
  // Independent buttons, so that the test can clear each one again.
  for (QRadioButton* button : {first, nested, last}) button->setAutoExclusive(false);
  EXPECT_EQ(GetCheckedRadioIndex(&group), -1);
  first->setChecked(true);
  EXPECT_EQ(GetCheckedRadioIndex(&group), 0);
  first->setChecked(false);
  nested->setChecked(true);
  EXPECT_EQ(GetCheckedRadioIndex(&group), 1);
  nested->setChecked(false);
  last->setChecked(true);
  EXPECT_EQ(GetCheckedRadioIndex(&group), 2);
  EXPECT_EQ(GetCheckedRadioIndex(nullptr), -1);
}

}  // namespace
