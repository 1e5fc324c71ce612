#include "core/ui/QtTimeEdit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QString>
#include <QTest>
#include <QValidator>

#include <boost/date_time/posix_time/posix_time.hpp>  // durations printed on a mismatch

#include "core/time/TimeFormat.h"
#include "core/time/TimeRef.h"
#include "core/ui/QTimeValidator.h"
#include "platform/afx/ModalDriverTestApp.h"

namespace {

using boost::posix_time::hours;
using boost::posix_time::minutes;
using boost::posix_time::seconds;
using boost::posix_time::time_duration;

uvo::TimeFormat RelFormat(int format, int precision = -1) {
  uvo::TimeFormat result;
  result.SetRelTimeFormat(format, precision);
  return result;
}

class QtTimeEditTest : public ::testing::Test {
 protected:
  // A shown editor with the format and the text, cursor at `cursor`.
  void Prepare(int format, const char* text, int cursor) {
    edit_.SetTimeFormat(RelFormat(format));
    edit_.setText(QString::fromLatin1(text));
    edit_.show();
    edit_.setFocus();
    edit_.setCursorPosition(cursor);
  }
  std::string Text() const { return edit_.text().toStdString(); }

  // The application must exist before the editor.
  const bool app_ = (kyr::afx::testing::EnsureApplication(), true);
  uvo::QtTimeEdit edit_;
};

// --- GetTime -----------------------------------------------------------------

struct ReadCase {
  const char* name;
  int format;
  const char* text;
  time_duration expected;
};

void PrintTo(const ReadCase& row, std::ostream* os) { *os << row.name; }

class QtTimeEditReadTest : public QtTimeEditTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(QtTimeEditReadTest, TextGivesRelativeDuration) {
  const ReadCase& c = GetParam();
  edit_.SetTimeFormat(RelFormat(c.format));
  edit_.setText(QString::fromLatin1(c.text));
  const uvo::TimeRef time = edit_.GetTime();
  ASSERT_EQ(time.GetType(), uvo::RT_RELATIVE);
  EXPECT_EQ(time.GetRelative(), c.expected) << "text \"" << c.text << "\" format " << c.format;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QtTimeEditReadTest,
    ::testing::Values(
        ReadCase{"HoursMinutesSeconds", 1, "125:30:00", hours(125) + minutes(30)},
        ReadCase{"DaysClock", 0, "2 03:04:05", hours(51) + minutes(4) + seconds(5)},
        ReadCase{"DaysHoursMinutes", 2, "2 03:04", hours(51) + minutes(4)},
        ReadCase{"HoursMinutes", 3, "1000:07", hours(1000) + minutes(7)},
        ReadCase{"DaysWithoutBlank", 0, "5:06:07", hours(5) + minutes(6) + seconds(7)},
        ReadCase{"SecondsMissing", 1, "3:04", hours(3) + minutes(4)},
        ReadCase{"NegativeDays", 0, "-1 02:00:00", -hours(26)},
        ReadCase{"NegativeUnderOneHour", 3, "-0:30", -minutes(30)},
        ReadCase{"DecimalDays", 4, "0.25", hours(6)},
        ReadCase{"DecimalHours", 5, "1.5", minutes(90)},
        ReadCase{"DecimalMinutes", 6, "2.5", seconds(150)},
        ReadCase{"DecimalSeconds", 7, "3600", hours(1)},
        // An unfinished entry reads as the validator would repair it.
        ReadCase{"RepairedDigits", 0, "1234567", hours(24 + 23) + minutes(45) + seconds(67)},
        ReadCase{"RepairedHours", 3, "930", hours(9) + minutes(30)}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(QtTimeEditTest, UnreadableTextGivesTimeLastSet) {
  edit_.SetTimeFormat(RelFormat(1));
  edit_.SetTime(uvo::TimeRef(hours(7)));
  edit_.setText(QStringLiteral("7:x5"));
  EXPECT_EQ(edit_.GetTime().GetRelative(), hours(7));

  edit_.SetTimeFormat(RelFormat(5));
  edit_.setText(QStringLiteral("1.5.2"));
  EXPECT_EQ(edit_.GetTime().GetRelative(), hours(7));

  // An absolute time shown earlier is no relative answer: zero instead.
  edit_.SetTime(uvo::TimeRef(boost::posix_time::ptime(boost::gregorian::date(2000, 1, 1))));
  edit_.setText(QStringLiteral("abc"));
  const uvo::TimeRef time = edit_.GetTime();
  ASSERT_EQ(time.GetType(), uvo::RT_RELATIVE);
  EXPECT_EQ(time.GetRelative(), time_duration(0, 0, 0));
}

TEST_F(QtTimeEditTest, SetTimeShowsEachFormatAndReadsBack) {
  const time_duration durations[] = {hours(0), hours(125) + minutes(30),
                                     -(hours(26) + minutes(1) + seconds(2)), -minutes(30),
                                     hours(24 * 400) + seconds(59)};
  for (int format = 0; format <= 7; ++format) {
    edit_.SetTimeFormat(RelFormat(format));
    for (const time_duration& d : durations) {
      // Formats without seconds show whole minutes only.
      const time_duration shown = (format == 2 || format == 3) ? d - seconds(d.seconds()) : d;
      edit_.SetTime(uvo::TimeRef(d));
      EXPECT_EQ(Text(), RelFormat(format).FormatDuration(d)) << "format " << format;
      const time_duration back = edit_.GetTime().GetRelative();
      EXPECT_LE(std::abs((back - shown).total_milliseconds()), 1)
          << "format " << format << " text " << Text() << " gave " << back;
    }
  }
}

TEST_F(QtTimeEditTest, SetTimeFormatShowsStoredTimeAgain) {
  edit_.SetTime(uvo::TimeRef(hours(36)));
  EXPECT_EQ(Text(), "1 12:00:00");  // default format 0
  edit_.SetTimeFormat(RelFormat(5, 1));
  EXPECT_EQ(Text(), "36.0");
  edit_.SetTimeFormat(RelFormat(1));
  EXPECT_EQ(Text(), "36:00:00");
}

// --- validator ---------------------------------------------------------------

TEST_F(QtTimeEditTest, ValidatorFollowsFormat) {
  uvo::QtTimeEdit fresh;
  fresh.SetTimeFormat(RelFormat(5));
  EXPECT_EQ(fresh.validator(), nullptr);

  for (int format = 0; format <= 3; ++format) {
    edit_.SetTimeFormat(RelFormat(format));
    const auto* validator = dynamic_cast<const uvo::QTimeValidator*>(edit_.validator());
    ASSERT_NE(validator, nullptr) << "format " << format;
    EXPECT_EQ(validator->GetFormat(), format);
    EXPECT_EQ(validator->parent(), &edit_);
    EXPECT_EQ(validator->regExp().pattern(), uvo::QTimeValidator::Expression(format));
  }
  // Switching to a decimal format drops the clock validator.
  edit_.SetTimeFormat(RelFormat(7));
  EXPECT_EQ(edit_.validator(), nullptr);
  EXPECT_EQ(edit_.findChildren<uvo::QTimeValidator*>().size(), 0);
}

TEST(QTimeValidatorTest, ExpressionsAcceptTheirFormatOnly) {
  struct Case {
    int format;
    const char* text;
    QValidator::State state;
  };
  const Case cases[] = {
      {0, "12 03:04:05", QValidator::Acceptable}, {0, "03:04:05", QValidator::Invalid},
      {0, "12 03:0", QValidator::Intermediate},   {1, "125:30:00", QValidator::Acceptable},
      {1, "1 30:00", QValidator::Invalid},        {2, "0 09:30", QValidator::Acceptable},
      {2, "0 09:30:00", QValidator::Invalid},     {3, "9:30", QValidator::Acceptable},
      {3, "9:3a", QValidator::Invalid},
  };
  for (const Case& c : cases) {
    uvo::QTimeValidator validator(c.format, nullptr);
    QString text = QString::fromLatin1(c.text);
    int pos = 0;
    EXPECT_EQ(validator.validate(text, pos), c.state)
        << "format " << c.format << " text " << c.text;
  }
}

struct FixupCase {
  const char* name;
  int format;
  const char* input;
  const char* expected;
};

void PrintTo(const FixupCase& row, std::ostream* os) { *os << row.name; }

class QTimeValidatorFixupTest : public ::testing::TestWithParam<FixupCase> {};

TEST_P(QTimeValidatorFixupTest, RepairsEntry) {
  const FixupCase& c = GetParam();
  uvo::QTimeValidator validator(c.format, nullptr);
  QString text = QString::fromLatin1(c.input);
  validator.fixup(text);
  EXPECT_EQ(text.toStdString(), c.expected);
  int pos = 0;
  EXPECT_EQ(validator.validate(text, pos), QValidator::Acceptable);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, QTimeValidatorFixupTest,
    ::testing::Values(FixupCase{"SevenDigitsSurplusIsDays", 0, "1234567", "1 23:45:67"},
                      FixupCase{"NineAndFourZeros", 1, "90000", "09:00:00"},
                      FixupCase{"ShortTextGetsZeroDays", 2, "930", "0 09:30"},
                      FixupCase{"LongHoursStayInFirstField", 1, "1253000", "125:30:00"},
                      FixupCase{"LongHoursWithoutSeconds", 3, "12530", "125:30"},
                      FixupCase{"ColonsRemovedAndReplaced", 3, "1:2:3", "01:23"},
                      FixupCase{"DaysBeforeBlankKept", 0, "2 030405", "2 03:04:05"},
                      FixupCase{"SurplusDroppedWhenDaysGiven", 2, "3 1234567", "3 45:67"},
                      FixupCase{"SurplusReadWhenDaysZero", 0, "0 123456789", "123 45:67:89"},
                      FixupCase{"EmptyText", 0, "", "0 00:00:00"},
                      FixupCase{"EmptyHours", 3, "", "00:00"}),
    [](const ::testing::TestParamInfo<FixupCase>& info) { return std::string(info.param.name); });

// --- typing ------------------------------------------------------------------

TEST_F(QtTimeEditTest, DigitOverwritesFixedFields) {
  Prepare(1, "125:30:00", 4);  // on the first minute digit
  QTest::keyClick(&edit_, Qt::Key_4);
  EXPECT_EQ(Text(), "125:40:00");
  EXPECT_EQ(edit_.cursorPosition(), 5);
  QTest::keyClick(&edit_, Qt::Key_5);
  EXPECT_EQ(Text(), "125:45:00");
  // On the ":" the digit goes in, and the hours field grows.
  Prepare(1, "125:30:00", 3);
  QTest::keyClick(&edit_, Qt::Key_9);
  EXPECT_EQ(Text(), "1259:30:00");
  // Hours after the days field are fixed width too.
  Prepare(0, "1 02:03:04", 2);
  QTest::keyClick(&edit_, Qt::Key_7);
  EXPECT_EQ(Text(), "1 72:03:04");
}

TEST_F(QtTimeEditTest, DigitInsertsInFreeFields) {
  Prepare(0, "1 02:03:04", 0);  // days field
  QTest::keyClick(&edit_, Qt::Key_5);
  EXPECT_EQ(Text(), "51 02:03:04");
  Prepare(3, "12:34", 1);  // hours field
  QTest::keyClick(&edit_, Qt::Key_5);
  EXPECT_EQ(Text(), "152:34");
  // Without a ":" the hours formats have no fixed field.
  Prepare(3, "12", 0);
  QTest::keyClick(&edit_, Qt::Key_5);
  EXPECT_EQ(Text(), "512");
  // At the end of the text nothing is overwritten; the validator refuses.
  Prepare(3, "12:34", 5);
  QTest::keyClick(&edit_, Qt::Key_5);
  EXPECT_EQ(Text(), "12:34");
}

TEST_F(QtTimeEditTest, SelectionInFixedFieldOverwritesOneDigit) {
  Prepare(0, "1 02:03:04", 0);
  edit_.setSelection(5, 4);  // "03:0"
  QTest::keyClick(&edit_, Qt::Key_9);
  EXPECT_EQ(Text(), "1 02:93:04");
  EXPECT_FALSE(edit_.hasSelectedText());

  // A selection starting in the free field is replaced as usual.
  Prepare(3, "12:34", 0);
  edit_.setSelection(0, 2);
  QTest::keyClick(&edit_, Qt::Key_7);
  EXPECT_EQ(Text(), "7:34");

  // So is the whole text.
  Prepare(1, "125:30:00", 0);
  edit_.selectAll();
  QTest::keyClick(&edit_, Qt::Key_8);
  EXPECT_EQ(Text(), "8");
}

TEST_F(QtTimeEditTest, TypedDigitsAreRepairedOnEnter) {
  Prepare(0, "", 0);
  QTest::keyClicks(&edit_, "1234567");
  EXPECT_EQ(Text(), "1234567");
  QTest::keyClick(&edit_, Qt::Key_Return);
  EXPECT_EQ(Text(), "1 23:45:67");
  EXPECT_EQ(edit_.GetTime().GetRelative(), hours(47) + minutes(46) + seconds(7));

  Prepare(2, "", 0);
  QTest::keyClicks(&edit_, "930");
  QTest::keyClick(&edit_, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Text(), "0 09:30");
}

TEST_F(QtTimeEditTest, DecimalFormatAcceptsAnyText) {
  uvo::QtTimeEdit fresh;
  fresh.SetTimeFormat(RelFormat(5));
  fresh.setText(QString());
  fresh.show();
  fresh.setFocus();
  QTest::keyClicks(&fresh, "12:3x4");
  EXPECT_EQ(fresh.text().toStdString(), "12:3x4");
  fresh.setText(QStringLiteral("1.5"));
  fresh.setCursorPosition(0);
  QTest::keyClick(&fresh, Qt::Key_2);  // digits insert: no overwriting here
  EXPECT_EQ(fresh.text().toStdString(), "21.5");
}

}  // namespace
