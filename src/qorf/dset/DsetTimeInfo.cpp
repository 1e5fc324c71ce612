#include "qorf/dset/DsetTimeInfo.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/time/Callback.h"
#include "core/time/DateUtil.h"
#include "core/time/GlobalTime.h"
#include "core/time/TimeStepSearch.h"

namespace pt = boost::posix_time;

namespace uvo {
namespace {

constexpr double kNoMin = static_cast<double>(std::numeric_limits<float>::max());

double Days(const pt::time_duration& d) { return duDurationToDays(d); }

// Duration from the program's zero time; falls back on the program-wide
// zero time when start-up has not installed the callback.
pt::time_duration SinceZero(const pt::ptime& time) {
  std::shared_ptr<Callback> callback;
  GetTimeCallback(callback);
  if (callback) return callback->TimeSinceZero(time);
  return time - gtGetGlobalTime()->GetZeroTime();
}

}  // namespace

TimeInfoBase::~TimeInfoBase() = default;

void TimeInfoBase::FindTimeIndex(const TimeRef& time, unsigned& index, bool& interpolate,
                                 unsigned& next, double& factor) const {
  pt::time_duration s;
  if (time.GetType() == RT_RELATIVE) {
    s = time.GetRelative();
    if (HasReferenceTime()) s -= SinceZero(GetReferenceTime());
  } else {
    s = HasReferenceTime() ? time.GetAbsolute() - GetReferenceTime()
                           : SinceZero(time.GetAbsolute());
  }

  const std::vector<TimeStepInfo> steps = GetTimeSteps();
  const auto found = tiLowerBoundTimeStep(
      steps.begin(), steps.end(), s, [](const TimeStepInfo& step) { return step.elapsed.Get(); });
  const auto p = static_cast<unsigned>(found - steps.begin());
  interpolate = false;
  if (p == 0) {
    index = 0;
    return;
  }
  if (p == steps.size()) {
    index = p - 1;
    return;
  }
  const unsigned i = p - 1;
  factor = Days(s - steps[i].elapsed.Get()) / Days(steps[p].elapsed.Get() - steps[i].elapsed.Get());
  if (std::fabs(factor) <= 1e-6) {
    index = i;
  } else if (std::fabs(factor - 1.0) <= 1e-6) {
    index = p;
  } else {
    index = i;
    next = p;
    interpolate = true;
  }
}

void TimeInfoBase::FindTimeRange(const TimeRef& from, const TimeRef& to, unsigned& first,
                                 unsigned& last) const {
  bool interpolate = false;
  unsigned next = 0;
  double factor = 0.0;
  FindTimeIndex(from, first, interpolate, next, factor);
  FindTimeIndex(to, last, interpolate, next, factor);
  if (interpolate) last = next;
}

struct DsetTimeInfo::Private {
  pt::ptime reference = duMakeOleEpoch();
  bool hasReference = false;
  unsigned current = 0;
  std::vector<TimeStepInfo> steps;

  unsigned Clamp(unsigned index) const {
    if (index < steps.size()) return index;
    return steps.empty() ? 0u : static_cast<unsigned>(steps.size() - 1);
  }
  const TimeStepInfo& At(unsigned index) const {
    if (index >= steps.size()) throw std::out_of_range("invalid vector<T> subscript");
    return steps[index];
  }
};

DsetTimeInfo::DsetTimeInfo() : d(std::make_unique<Private>()) {}
DsetTimeInfo::~DsetTimeInfo() = default;
DsetTimeInfo::DsetTimeInfo(const DsetTimeInfo& other) : d(std::make_unique<Private>(*other.d)) {}
DsetTimeInfo& DsetTimeInfo::operator=(const DsetTimeInfo& other) {
  if (this != &other) *d = *other.d;
  return *this;
}

void DsetTimeInfo::SetReferenceTime(const pt::ptime& reference) {
  d->reference = reference;
  d->hasReference = true;
}
pt::ptime DsetTimeInfo::GetReferenceTime() const { return d->reference; }
bool DsetTimeInfo::HasReferenceTime() const { return d->hasReference; }
void DsetTimeInfo::ClearReferenceTime() { d->hasReference = false; }
bool DsetTimeInfo::HasMultipleTimeSteps() const { return d->steps.size() > 1; }

unsigned DsetTimeInfo::GetCurrentIndex() {
  d->current = d->Clamp(d->current);
  return d->current;
}
void DsetTimeInfo::SetCurrentIndex(unsigned index) {
  d->current = index == 0 ? 0 : d->Clamp(index);
}

void DsetTimeInfo::SetTimeSteps(const std::vector<TimeStepInfo>& steps) { d->steps = steps; }
void DsetTimeInfo::AddTimeStep(const TimeStepInfo& step) { d->steps.push_back(step); }
unsigned DsetTimeInfo::NumTimeSteps() const { return static_cast<unsigned>(d->steps.size()); }
TimeStepInfo DsetTimeInfo::GetTimeStep(unsigned index) const { return d->At(index); }
TimeStepInfo DsetTimeInfo::GetTimeStepAt(unsigned index) const { return d->At(index); }
std::vector<TimeStepInfo> DsetTimeInfo::GetTimeSteps() const { return d->steps; }

TimeRef DsetTimeInfo::GetTimeRef(unsigned index) const {
  const TimeStepInfo& step = d->At(index);
  if (d->hasReference) return TimeRef(d->reference + step.elapsed.Get());
  return TimeRef(step.elapsed.Get());
}

void DsetTimeInfo::GetTimeRefs(std::vector<TimeRef>& times) const {
  times.clear();
  times.reserve(d->steps.size());
  for (unsigned i = 0; i < d->steps.size(); ++i) times.push_back(GetTimeRef(i));
}

void DsetTimeInfo::GetMinMax(unsigned index, double& min, double& max) const {
  if (d->steps.empty()) {
    min = kNoMin;
    max = -kNoMin;
  } else if (index < d->steps.size()) {
    min = d->steps[index].min;
    max = d->steps[index].max;
  }
}

void DsetTimeInfo::SetMinMax(unsigned index, double min, double max) {
  if (index >= d->steps.size()) return;
  d->steps[index].min = min;
  d->steps[index].max = max;
}

void DsetTimeInfo::GetOverallMinMax(double& min, double& max) const {
  min = kNoMin;
  max = -kNoMin;
  for (const TimeStepInfo& step : d->steps) {
    min = std::min(min, step.min);
    max = std::max(max, step.max);
  }
}

std::shared_ptr<Callback> GetTimeCallback(std::shared_ptr<Callback>& out,
                                          const std::shared_ptr<Callback>& install, bool reset) {
  // One holder for the whole program: the core services' slot.
  out = Callback::Instance(install, reset);
  return out;
}

}  // namespace uvo
