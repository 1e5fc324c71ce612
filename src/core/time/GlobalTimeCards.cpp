#include "core/time/GlobalTimeCards.h"

#include "core/text/NumberText.h"
#include "core/text/StringHelpers.h"
#include "core/text/dioReadLine.h"
#include "core/time/DateUtil.h"
#include "core/time/GlobalTime.h"
#include "core/time/TimeFormat.h"
#include "core/time/TimeRef.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cmath>
#include <cstdint>
#include <optional>

namespace pt = boost::posix_time;

namespace {

constexpr double kCardMicrosecondsPerDay = 86400.0 * 1e6;
// Beyond this many days a value is no date the calendar holds, nor a span
// the program keeps.
constexpr double kMaxDays = 3615897.0;

std::optional<pt::time_duration> DaysToDuration(double days) {
  if (!std::isfinite(days) || std::fabs(days) > kMaxDays) return std::nullopt;
  return pt::microseconds(std::llround(days * kCardMicrosecondsPerDay));
}

// A continuous day count (1899-12-29 06:00 is -0.75) as a date-time within
// the calendar's years 1400 to 9999; the date-time arithmetic itself would
// run past them without complaint.
std::optional<pt::ptime> DaysToPtime(double days) {
  static const pt::ptime first(boost::gregorian::date(1400, 1, 1));
  static const pt::ptime last(boost::gregorian::date(9999, 12, 31),
                              pt::hours(24) - pt::microseconds(1));
  const auto offset = DaysToDuration(days);
  if (!offset) return std::nullopt;
  const pt::time_duration fromFirst = duMakeOleEpoch() - first;
  const pt::time_duration toLast = last - duMakeOleEpoch();
  if (*offset < -fromFirst || *offset > toLast) return std::nullopt;
  return duMakeOleEpoch() + *offset;
}

std::optional<double> ReadReal(std::string value) {
  std::string word;
  double number = 0.0;
  if (!dioReadWord(value, word) || !stToDouble(word, number) || !std::isfinite(number))
    return std::nullopt;
  return number;
}

std::optional<int> ReadCardInt(std::string value) {
  int number = 0;
  if (!dioReadInt(value, number)) return std::nullopt;
  return number;
}

// "%f", or more decimals when six would not give the same value back.
template <typename Value, typename Reader>
std::string DayText(double days, const Value& value, Reader read) {
  std::string text;
  for (int decimals = 6; decimals <= 12; ++decimals) {
    text = stFormatReal(days, 'f', decimals);
    if (!std::isfinite(days)) break;
    const auto back = ReadReal(text);
    const auto again = back ? read(*back) : decltype(read(0.0)){};
    if (again && *again == value) break;
  }
  return text;
}

std::string ZeroTimeText(const pt::ptime& zero) {
  return DayText(duPtimeToOleDays(zero), zero, DaysToPtime);
}

std::string TimeText(const uvo::TimeRef& time) {
  if (time.GetType() == uvo::RT_ABSOLUTE) return ZeroTimeText(time.GetAbsolute());
  const pt::time_duration span = time.GetRelative();
  return DayText(duDurationToDays(span), span, DaysToDuration);
}

bool Is(const uvo::GlobalTimeCard& card, const char* keyword) {
  return stEqualNoCase(card.keyword, keyword);
}

bool InTable(int value, std::size_t size) {
  return value >= 0 && static_cast<std::size_t>(value) < size;
}

uvo::ReferenceType_enum TypeOf(int value) {
  return value == 0 ? uvo::RT_ABSOLUTE : uvo::RT_RELATIVE;
}

}  // namespace

std::vector<uvo::GlobalTimeCard> gtWriteTimeCards(const uvo::GlobalTime& time) {
  std::vector<uvo::GlobalTimeCard> cards;
  cards.push_back({"ZERO_TIME", ZeroTimeText(time.GetZeroTime())});
  const uvo::ReferenceType_enum type = time.GetReferenceType();
  cards.push_back({"DISPLAY_REFTYPE", std::to_string(static_cast<int>(type))});
  const uvo::TimeFormat format = time.GetTimeFormat();
  if (type == uvo::RT_RELATIVE) {
    cards.push_back({"RELTIME_DISPLAY_FORMAT", std::to_string(format.GetRelTimeFormat())});
  } else {
    cards.push_back({"ABSDATE_DISPLAY_FORMAT", std::to_string(format.GetAbsDateFormat())});
    cards.push_back({"ABSTIME_DISPLAY_FORMAT", std::to_string(format.GetAbsTimeFormat())});
  }
  const uvo::TimeRef current = time.GetTime();
  cards.push_back({"TIMEREF_TYPE", std::to_string(static_cast<int>(current.GetType()))});
  cards.push_back(
      {current.GetType() == uvo::RT_RELATIVE ? "TIME_REL" : "TIME_ABS", TimeText(current)});
  return cards;
}

std::size_t gtReadTimeCard(const std::vector<uvo::GlobalTimeCard>& cards, std::size_t index,
                           uvo::GlobalTime& time) {
  if (index >= cards.size()) return 0;
  const uvo::GlobalTimeCard& card = cards[index];
  const std::size_t left = cards.size() - index - 1;  // commands after this one

  if (Is(card, "ZERO_TIME")) {
    if (const auto days = ReadReal(card.value)) {
      if (const auto zero = DaysToPtime(*days)) time.SetZeroTime(*zero);
    }
    return 1;
  }

  if (Is(card, "DISPLAY_REFTYPE")) {
    const auto typeValue = ReadCardInt(card.value);
    if (!typeValue) return 1;
    const uvo::ReferenceType_enum type = TypeOf(*typeValue);
    time.SetReferenceType(type);
    uvo::TimeFormat format = time.GetTimeFormat();
    if (type == uvo::RT_RELATIVE) {
      if (left < 1) return 1;
      const auto relative = ReadCardInt(cards[index + 1].value);
      if (relative && InTable(*relative, uvo::TimeFormat::RelTimeFormatTexts().size())) {
        format.SetRelTimeFormat(*relative, -1);
        time.SetTimeFormat(format);
      }
      return 2;
    }
    const std::size_t taken = left < 2 ? left : 2;
    if (taken == 2) {
      const auto date = ReadCardInt(cards[index + 1].value);
      const auto clock = ReadCardInt(cards[index + 2].value);
      if (date && clock && InTable(*date, uvo::TimeFormat::AbsDateFormatTexts().size()) &&
          InTable(*clock, uvo::TimeFormat::AbsTimeFormatTexts().size())) {
        try {
          format.SetAbsDateTimeFormat(*date, *clock);
          time.SetTimeFormat(format);
        } catch (const uvo::TimeFormat::InconsistentSettings&) {
          // Exactly one of the two regional: the format stays as it was.
        }
      }
    }
    return 1 + taken;
  }

  if (Is(card, "TIMEREF_TYPE")) {
    const auto typeValue = ReadCardInt(card.value);
    if (!typeValue) return 1;
    if (left < 1) return 1;
    if (const auto days = ReadReal(cards[index + 1].value)) {
      if (TypeOf(*typeValue) == uvo::RT_ABSOLUTE) {
        if (const auto date = DaysToPtime(*days)) time.SetTime(uvo::TimeRef(*date));
      } else if (const auto span = DaysToDuration(*days)) {
        time.SetTime(uvo::TimeRef(*span));
      }
    }
    return 2;
  }

  return 0;
}
