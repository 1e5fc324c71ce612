#include "core/time/AvailTimes.h"

#include "core/time/TimeRefConverter.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace pt = boost::posix_time;

namespace uvo {

namespace {

// An exact sort key. The references' own ordering has a tolerance and treats
// not-a-date-time as unordered, which is no strict weak ordering; sorting by
// the exact value gives the same order wherever that ordering decides, and
// puts the special values at the ends.
std::pair<int, std::int64_t> SortKey(const TimeRef& time) {
  const bool absolute = time.GetType() == RT_ABSOLUTE;
  const pt::ptime date = absolute ? time.GetAbsolute() : pt::ptime();
  const pt::time_duration span = absolute ? pt::time_duration() : time.GetRelative();
  const bool nadt = absolute ? date.is_not_a_date_time() : span.is_not_a_date_time();
  if (nadt) return {3, 0};
  const bool negInf = absolute ? date.is_neg_infinity() : span.is_neg_infinity();
  if (negInf) return {0, 0};
  const bool posInf = absolute ? date.is_pos_infinity() : span.is_pos_infinity();
  if (posInf) return {2, 0};
  const std::int64_t ticks =
      absolute ? (date - pt::ptime(boost::gregorian::date(1899, 12, 30))).ticks() : span.ticks();
  return {1, ticks};
}

}  // namespace

AvailTimeSourcesIterator::~AvailTimeSourcesIterator() = default;

AvailTimes::AvailTimes() : m_zeroTime(pt::ptime(boost::gregorian::date(1950, 1, 1))) {}

AvailTimes::~AvailTimes() = default;

void AvailTimes::SetReferenceType(ReferenceType_enum type) { m_referenceType = type; }

void AvailTimes::SetZeroTime(const pt::ptime& zero) { m_zeroTime = zero; }

pt::ptime AvailTimes::GetZeroTime() const { return m_zeroTime; }

void AvailTimes::SetSource(std::shared_ptr<AvailTimeSourcesIterator> source) {
  m_source = std::move(source);
}

bool AvailTimes::Refresh(std::string& error) {
  m_times.clear();
  if (!m_source) {
    error =
        "Coding error: Time sources not setup correctly.(uvo::AvailTimes::Refresh)\n"
        "Coding error encountered.";
    return false;
  }
  std::vector<TimeRef> collection;
  std::vector<TimeRef> batch;
  for (m_source->First(); !m_source->IsDone(); m_source->Next()) {
    batch.clear();
    m_source->GetTimes(batch);
    collection.insert(collection.end(), batch.begin(), batch.end());
  }
  if (!collection.empty()) {
    TimeRefConverter converter;
    converter.SetTargetKind(m_referenceType);
    converter.SetReference(m_zeroTime);
    converter.ConvertAll(collection);
    std::stable_sort(collection.begin(), collection.end(),
                     [](const TimeRef& a, const TimeRef& b) { return SortKey(a) < SortKey(b); });
    collection.erase(std::unique(collection.begin(), collection.end()), collection.end());
  }
  m_times = std::move(collection);
  return true;
}

void AvailTimes::GetTimes(std::vector<TimeRef>& times) const { times = m_times; }

std::size_t AvailTimes::GetNumTimes() const { return m_times.size(); }

TimeRef AvailTimes::GetTime(std::size_t index) const { return m_times.at(index); }

}  // namespace uvo

std::shared_ptr<uvo::AvailTimes> gtGetAvailTimes() {
  static const std::shared_ptr<uvo::AvailTimes> instance = std::make_shared<uvo::AvailTimes>();
  return instance;
}

namespace {
// Made before main, like the program-wide time.
const bool kAvailTimesMade = static_cast<bool>(gtGetAvailTimes());
}  // namespace
