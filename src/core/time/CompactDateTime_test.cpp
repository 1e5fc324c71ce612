#include "core/time/CompactDateTime.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/lexical_cast.hpp>

#include <gtest/gtest.h>

#include "core/diag/CustomMessageException.h"
#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "testing/TestScratch.h"

namespace pt = boost::posix_time;

namespace {

pt::ptime At(const char* text) { return pt::time_from_string(text); }

class CompactDateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uvo::UvLog::SetFileNameProvider([this] { return scratch_ / "debug.log"; });
    uvo::detail::ResetUvLogInstance();
  }
  void TearDown() override {
    uvo::detail::ResetUvLogInstance();
    uvo::UvLog::SetFileNameProvider(nullptr);
  }
  std::size_t LoggedErrors() {
    std::size_t n = 0;
    for (const auto& m : uvo::UvLog::Instance()->TakeCollected())
      n += m.first == uvlog::error ? 1 : 0;
    return n;
  }

  uvo::testing::ScratchFolder scratch_;
};

TEST_F(CompactDateTimeTest, ReadsTwelveAndFourteenDigits) {
  EXPECT_EQ(gtParseDateTime12("  200501311830 \t"), At("2005-01-31 18:30:00"));
  EXPECT_EQ(gtParseDateTime14(" 20050131183045\n"), At("2005-01-31 18:30:45"));
  // The hour 24 is midnight of the next day; a minute of 60 carries too.
  EXPECT_EQ(gtParseDateTime12("200501312400"), At("2005-02-01 00:00:00"));
  EXPECT_EQ(gtParseDateTime14("20050131235960"), At("2005-02-01 00:00:00"));
  EXPECT_EQ(LoggedErrors(), 0u);
}

TEST_F(CompactDateTimeTest, WrongLengthThrows) {
  for (const char* text : {"20050131183045", "2005013118", "", "   "}) {
    try {
      (void)gtParseDateTime12(text);
      FAIL() << text;
    } catch (const uvo::CustomMessageException& e) {
      EXPECT_STREQ(e.what(), "Date_time string incorrect size.");
    }
  }
  EXPECT_THROW((void)gtParseDateTime14("200501311830"), uvo::CustomMessageException);
}

TEST_F(CompactDateTimeTest, FieldsMustBeWholeNumbers) {
  EXPECT_THROW((void)gtParseDateTime12("2005013118:5"), boost::bad_lexical_cast);
  EXPECT_THROW((void)gtParseDateTime12("2005O1311830"), boost::bad_lexical_cast);
  EXPECT_THROW((void)gtParseDateTime14("2005013118 045"), boost::bad_lexical_cast);
  // A sign reads as part of the number.
  EXPECT_EQ(gtParseDateTime12("20050131+830"), At("2005-01-31 08:30:00"));
  EXPECT_EQ(LoggedErrors(), 0u);
}

TEST_F(CompactDateTimeTest, CalendarRefusalsGiveTheEarliestDateTime) {
  for (const char* text : {"200513311830", "2005-1311830", "200502301830", "139912311830"}) {
    EXPECT_EQ(gtParseDateTime12(text), At("1400-01-01 00:00:00")) << text;
    EXPECT_EQ(LoggedErrors(), 1u) << text;
  }
}

}  // namespace
