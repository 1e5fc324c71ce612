#include "qorf/dset/DatasetTimeList.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/time/DateUtil.h"
#include "core/time/GlobalTime.h"
#include "core/time/TimeFormat.h"
#include "core/time/TimeRefConverter.h"
#include "qorf/Services.h"

namespace pt = boost::posix_time;

namespace {

constexpr double kRangeTolerance = 0.000001;

float ToFloat(double value) {
  // A double beyond the float range (the empty range's limits) becomes an
  // infinity instead of an undefined conversion.
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

uvo::TimeRef ToKind(uvo::TimeRef time, uvo::ReferenceType_enum kind) {
  uvo::TimeRefConverter converter;
  converter.SetTargetKind(kind);
  converter.SetReference(gtGetGlobalTime()->GetZeroTime());
  converter.Convert(time);
  return time;
}

// Tick count for ordering; special values sit at the ends.
std::int64_t Ticks(const pt::time_duration& d) {
  if (d.is_neg_infinity()) return std::numeric_limits<std::int64_t>::min();
  if (d.is_pos_infinity()) return std::numeric_limits<std::int64_t>::max();
  if (d.is_not_a_date_time()) return std::numeric_limits<std::int64_t>::max() - 1;
  return d.ticks();
}

std::int64_t Ticks(const pt::ptime& t) {
  if (t.is_neg_infinity()) return std::numeric_limits<std::int64_t>::min();
  if (t.is_pos_infinity()) return std::numeric_limits<std::int64_t>::max();
  if (t.is_not_a_date_time()) return std::numeric_limits<std::int64_t>::max() - 1;
  return (t - duMakeOleEpoch()).ticks();
}

template <class T>
void SortUnique(std::vector<T>& values) {
  std::stable_sort(values.begin(), values.end(),
                   [](const T& a, const T& b) { return Ticks(a) < Ticks(b); });
  values.erase(std::unique(values.begin(), values.end(),
                           [](const T& a, const T& b) {
                             return !a.is_special() && !b.is_special() && Ticks(a) == Ticks(b);
                           }),
               values.end());
}

}  // namespace

// ---- DatasetTime -----------------------------------------------------------------------

DatasetTime::DatasetTime()
    : m_self(this, [](DatasetTime*) {}),
      m_time(pt::time_duration(0, 0, 0)),
      m_min(std::numeric_limits<double>::max()),
      m_max(-std::numeric_limits<double>::max()) {}

DatasetTime::~DatasetTime() = default;

pt::time_duration DatasetTime::GetTime() const { return m_time; }

void DatasetTime::SetTime(const pt::time_duration& time) { m_time = time; }

void DatasetTime::SetMinMax(double minimum, double maximum) {
  m_min = minimum;
  m_max = maximum;
}

void DatasetTime::ExtendRange(double value) {
  m_min = std::min(m_min, value);
  m_max = std::max(m_max, value);
}

bool DatasetTime::GetMinMax(double& minimum, double& maximum) const {
  minimum = m_min;
  maximum = m_max;
  return m_max - m_min > kRangeTolerance || std::fabs(m_max - m_min) <= kRangeTolerance;
}

bool DatasetTime::GetMinMax(float& minimum, float& maximum) const {
  double lo = 0.0;
  double hi = 0.0;
  const bool valid = GetMinMax(lo, hi);
  minimum = ToFloat(lo);
  maximum = ToFloat(hi);
  return valid;
}

void DatasetTime::CopyValues(const DatasetTime& other) {
  m_filePosition = other.m_filePosition;
  m_time = other.m_time;
  m_min = other.m_min;
  m_max = other.m_max;
}

// ---- DatasetTimeList -------------------------------------------------------------------

const char* DatasetTimeList::UnknownTimeUnit::what() const noexcept { return "Unknown time unit"; }

DatasetTimeList::DatasetTimeList() = default;

DatasetTimeList::~DatasetTimeList() { Clear(); }

int DatasetTimeList::Count() const {
  int n = 0;
  for (const DatasetTime* s = m_first; s; s = s->m_next) ++n;
  return n;
}

DatasetTime* DatasetTimeList::GetStep(int index) const {
  if (index < 0) return nullptr;
  DatasetTime* s = m_first;
  for (int i = 0; s && i < index; ++i) s = s->m_next;
  return s;
}

int DatasetTimeList::IndexOf(const DatasetTime* step) const {
  int i = 0;
  for (const DatasetTime* s = m_first; s; s = s->m_next, ++i) {
    if (s == step) return i;
  }
  return -1;
}

DatasetTime* DatasetTimeList::AppendNew() {
  auto* step = new DatasetTime();
  if (!m_first) {
    m_first = step;
  } else {
    DatasetTime* last = m_first;
    while (last->m_next) last = last->m_next;
    last->m_next = step;
  }
  return step;
}

void DatasetTimeList::Clear() {
  DatasetTime* s = m_first;
  m_first = nullptr;
  while (s) {
    DatasetTime* next = s->m_next;
    s->m_self.reset();
    delete s;
    s = next;
  }
}

void DatasetTimeList::GetTimes(std::vector<pt::time_duration>& times) const {
  times.clear();
  for (const DatasetTime* s = m_first; s; s = s->m_next) times.push_back(s->m_time);
}

void DatasetTimeList::SetReferenceTime(const pt::ptime& reference) { m_reference = reference; }
pt::ptime DatasetTimeList::GetReferenceTime() const { return m_reference; }
void DatasetTimeList::ResetReferenceTime() { m_reference = pt::ptime(); }
void DatasetTimeList::CopyReferenceTime(const DatasetTimeList& other) {
  m_reference = other.m_reference;
}
bool DatasetTimeList::HasReferenceTime() const { return !m_reference.Get().is_special(); }

uvo::TimeRef DatasetTimeList::StepTimeRef(const DatasetTime& step) const {
  if (HasReferenceTime()) return uvo::TimeRef(m_reference.Get() + step.GetTime());
  return uvo::TimeRef(step.GetTime());
}

uvo::TimeRef DatasetTimeList::StepGlobalTime(const DatasetTime& step,
                                             uvo::ReferenceType_enum kind) const {
  return ToKind(StepTimeRef(step), kind);
}

uvo::TimeRef DatasetTimeList::StepGlobalTimeDefault(const DatasetTime& step) const {
  return StepGlobalTime(step, gtGetGlobalTime()->GetReferenceType());
}

std::string DatasetTimeList::StepTimeText(const DatasetTime& step) const {
  return gtGetGlobalTime()->GetTimeFormat().FormatString(StepGlobalTimeDefault(step));
}

void DatasetTimeList::GetTimeRefs(std::vector<uvo::TimeRef>& times) const {
  times.clear();
  for (const DatasetTime* s = m_first; s; s = s->m_next) times.push_back(StepTimeRef(*s));
}

void DatasetTimeList::GetGlobalTimes(std::vector<uvo::TimeRef>& times) const {
  times.clear();
  for (const DatasetTime* s = m_first; s; s = s->m_next) times.push_back(StepGlobalTimeDefault(*s));
}

DatasetTime* DatasetTimeList::FindNearest(const uvo::TimeRef& time) const {
  if (!m_first) return nullptr;
  const uvo::ReferenceType_enum kind = time.GetType();
  const uvo::TimeRef firstTime = StepGlobalTime(*m_first, kind);
  if (time < firstTime) return m_first;

  DatasetTime* previous = nullptr;
  uvo::TimeRef previousTime;
  DatasetTime* step = m_first;
  uvo::TimeRef stepTime = firstTime;
  while (step && stepTime < time) {
    previous = step;
    previousTime = stepTime;
    step = step->m_next;
    if (step) stepTime = StepGlobalTime(*step, kind);
  }
  if (!step) return previous;
  if (!previous) return step;
  // The earlier step wins a tie.
  return (stepTime - time) < (time - previousTime) ? step : previous;
}

DatasetTime* DatasetTimeList::FindAtOrBefore(const uvo::TimeRef& time) const {
  DatasetTime* step = m_first;
  if (!step) return nullptr;
  const uvo::ReferenceType_enum kind = time.GetType();
  while (step->m_next && !(StepGlobalTime(*step->m_next, kind) > time)) step = step->m_next;
  return step;
}

void dsUnionOfTimes(const std::vector<const DatasetTimeList*>& lists,
                    std::vector<uvo::TimeRef>& out, bool clear) {
  if (clear) out.clear();
  const uvo::ReferenceType_enum kind = gtGetGlobalTime()->GetReferenceType();
  // Times already in `out` take part in the union in the same kind.
  for (uvo::TimeRef& t : out) t = ToKind(t, kind);
  for (const DatasetTimeList* list : lists) {
    if (!list) continue;
    for (const DatasetTime* s = list->GetFirst(); s; s = s->GetNext()) {
      out.push_back(list->StepGlobalTime(*s, kind));
    }
  }
  if (kind == uvo::RT_RELATIVE) {
    std::vector<pt::time_duration> durations;
    durations.reserve(out.size());
    for (const uvo::TimeRef& t : out) durations.push_back(t.GetRelative());
    SortUnique(durations);
    out.clear();
    for (const auto& d : durations) out.emplace_back(d);
  } else {
    std::vector<pt::ptime> times;
    times.reserve(out.size());
    for (const uvo::TimeRef& t : out) times.push_back(t.GetAbsolute());
    SortUnique(times);
    out.clear();
    for (const auto& t : times) out.emplace_back(t);
  }
}

// ---- DatasetTimeUnit -------------------------------------------------------------------

DatasetTimeUnit::DatasetTimeUnit(int code) {
  switch (code) {
    case 0:
      m_days = 1.0 / 86400.0;
      break;
    case 1:
      m_days = 1.0 / 1440.0;
      break;
    case 2:
      m_days = 1.0 / 24.0;
      break;
    case 3:
      m_days = 1.0;
      break;
    default:
      throw DatasetTimeList::UnknownTimeUnit();
  }
}

pt::time_duration DatasetTimeUnit::ToDuration(double value) const {
  const double days = value * m_days;
  if (!(std::fabs(days) <= 3615897.0)) return pt::time_duration(pt::not_a_date_time);
  // Whole days as hours; the fraction to the nearest microsecond, so that
  // 36 hours is exactly a day and a half.
  const double whole = std::trunc(days);
  const auto micro = static_cast<std::int64_t>(std::llround((days - whole) * 86400.0e6));
  return pt::hours(static_cast<std::int64_t>(whole) * 24) + pt::microseconds(micro);
}

double DatasetTimeUnit::ToValue(const pt::time_duration& duration) const {
  return duDurationToDays(duration) / m_days;
}

// ---- DatasetTimeUnitsPrompt ------------------------------------------------------------

DatasetTimeUnitsPrompt::DatasetTimeUnitsPrompt()
    : m_referenceTime(gtGetGlobalTime()->GetZeroTime()) {}

pt::ptime DatasetTimeUnitsPrompt::GetReferenceTime() const { return m_referenceTime; }

void DatasetTimeUnitsPrompt::Ask() {
  if (!m_ask) return;
  m_ask = false;
  DatasetTimeInfoDlgParams params;
  params.useReferenceTime = m_useReferenceTime;
  params.referenceTime = m_referenceTime.Get();
  params.offerUnits = true;
  params.unit = m_unit;
  if (!qorf::CurrentServices().timeInfoDialog->Run(params)) return;
  if (params.offerUnits) m_unit = params.unit;
  m_useReferenceTime = params.useReferenceTime;
  m_referenceTime = params.referenceTime.Get();
}
