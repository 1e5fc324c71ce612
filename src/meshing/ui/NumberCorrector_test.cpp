#include "meshing/ui/NumberCorrector.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDoubleValidator>
#include <QFocusEvent>
#include <QIntValidator>
#include <QLineEdit>

#include <ostream>
#include <string>

#include "platform/afx/ModalDriverTestApp.h"

namespace {

struct CorrectionCase {
  const char* name;
  double bottom;
  double top;
  const char* text;
  const char* expected;  // nullptr: the text is left alone
};
void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.name; }

class NumberCorrectorCases : public ::testing::TestWithParam<CorrectionCase> {
 protected:
  void SetUp() override { kyr::afx::testing::EnsureApplication(); }
};

TEST_P(NumberCorrectorCases, FocusOutCorrectsUnacceptableText) {
  const CorrectionCase& c = GetParam();
  QLineEdit edit;
  auto* validator = new QDoubleValidator(c.bottom, c.top, 10, &edit);
  validator->setLocale(QLocale::c());
  edit.setValidator(validator);
  NumberCorrector corrector;
  edit.installEventFilter(&corrector);
  int corrections = 0;
  QObject::connect(&corrector, &NumberCorrector::TextCorrected, [&corrections] { ++corrections; });

  edit.setText(QString::fromLatin1(c.text));
  edit.setModified(false);
  QFocusEvent focusOut(QEvent::FocusOut);
  QCoreApplication::sendEvent(&edit, &focusOut);

  if (c.expected == nullptr) {
    EXPECT_EQ(edit.text().toStdString(), c.text);
    EXPECT_EQ(corrections, 0);
    EXPECT_FALSE(edit.isModified());
  } else {
    EXPECT_EQ(edit.text().toStdString(), c.expected);
    EXPECT_EQ(corrections, 1);
    EXPECT_TRUE(edit.isModified());
    QString corrected = edit.text();
    int pos = 0;
    EXPECT_EQ(validator->validate(corrected, pos), QValidator::Acceptable);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Range, NumberCorrectorCases,
    ::testing::Values(
        CorrectionCase{"BelowGivesBottom", 0, 10, "-5", "0"},
        CorrectionCase{"AboveGivesTop", 0, 10, "15", "10"},
        CorrectionCase{"NoNumberGivesBottom", 0, 10, "-", "0"},
        CorrectionCase{"EmptyGivesBottom", 0, 10, "", "0"},
        CorrectionCase{"AcceptableLeftAlone", 0, 10, "5", nullptr},
        CorrectionCase{"TooManyDecimalsIsRounded", 0, 10, "3.123456789012", "3.123456789"},
        CorrectionCase{"RoundingKeepsSign", -10, 10, "-2.00000000004", "-2"},
        CorrectionCase{"JustAboveTopWithinToleranceGivesTop", 0, 10, "10.00000001", "10"},
        CorrectionCase{"JustBelowBottomWithinToleranceGivesBottom", 0, 10, "-0.0000001", "0"},
        CorrectionCase{"NegativeRangeAboveGivesTop", -5, -1, "0", "-1"},
        CorrectionCase{"FractionalLimitsKeepTenDigits", 0.125, 2.5, "7", "2.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberCorrector, CloseEventCorrectsToo) {
  kyr::afx::testing::EnsureApplication();
  QLineEdit edit;
  edit.setValidator(new QDoubleValidator(0, 10, 10, &edit));
  NumberCorrector corrector;
  edit.installEventFilter(&corrector);
  edit.setText("99");
  QCloseEvent close;
  QCoreApplication::sendEvent(&edit, &close);
  EXPECT_EQ(edit.text(), "10");
  // Other events are not looked at.
  edit.setText("99");
  QEvent show(QEvent::Show);
  QCoreApplication::sendEvent(&edit, &show);
  EXPECT_EQ(edit.text(), "99");
}

TEST(NumberCorrector, EditsWithoutADoubleValidatorAreNeverChanged) {
  kyr::afx::testing::EnsureApplication();
  NumberCorrector corrector;
  QLineEdit integerEdit;
  integerEdit.setValidator(new QIntValidator(0, 10, &integerEdit));
  QLineEdit plainEdit;
  for (QLineEdit* edit : {&integerEdit, &plainEdit}) {
    edit->installEventFilter(&corrector);
    edit->setText("-5");
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(edit, &focusOut);
    EXPECT_EQ(edit->text(), "-5");
    EXPECT_FALSE(edit->isModified());
  }
}

}  // namespace
