#include "core/time/GlobalTime.h"

#include "core/time/TimeRefConverter.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/signals2/signal.hpp>

namespace uvo {

struct GlobalTime::Private {
  ReferenceType_enum referenceType = RT_RELATIVE;
  TimeRef time;  // relative, zero duration
  TimeFormat format;
  boost::posix_time::ptime zeroTime{boost::gregorian::date(1950, 1, 1)};
  boost::signals2::signal<void()> formatChanged;
  boost::signals2::signal<void()> timeChanged;
  boost::signals2::signal<void(ReferenceType_enum, ReferenceType_enum)> referenceTypeChanged;
};

GlobalTime::GlobalTime() : d(std::make_unique<Private>()) {}

GlobalTime::~GlobalTime() = default;

ReferenceType_enum GlobalTime::GetReferenceType() const { return d->referenceType; }

void GlobalTime::SetReferenceType(ReferenceType_enum type) {
  if (type == d->referenceType) return;
  d->referenceType = type;
  d->referenceTypeChanged(type, type);
}

TimeRef GlobalTime::GetTime() const { return d->time; }

TimeRef GlobalTime::GetTime(ReferenceType_enum type) const {
  TimeRef time = d->time;
  if (time.GetType() != type) {
    TimeRefConverter converter;
    converter.SetTargetKind(type);
    converter.SetReference(d->zeroTime);
    converter.Convert(time);
  }
  return time;
}

void GlobalTime::SetTime(const TimeRef& time) {
  d->time = time;
  d->timeChanged();
}

TimeFormat GlobalTime::GetTimeFormat() const { return d->format; }

void GlobalTime::SetTimeFormat(const TimeFormat& format) {
  d->format = format;
  d->formatChanged();
}

boost::posix_time::ptime GlobalTime::GetZeroTime() const { return d->zeroTime; }

void GlobalTime::SetZeroTime(const boost::posix_time::ptime& zero) { d->zeroTime = zero; }

boost::signals2::connection GlobalTime::ConnectTimeFormatChanged(const ChangedSlot& slot) {
  return d->formatChanged.connect(slot);
}

boost::signals2::connection GlobalTime::ConnectTimeChanged(const ChangedSlot& slot) {
  return d->timeChanged.connect(slot);
}

boost::signals2::connection GlobalTime::ConnectReferenceTypeChanged(const ReferenceTypeSlot& slot) {
  return d->referenceTypeChanged.connect(slot);
}

}  // namespace uvo

std::shared_ptr<uvo::GlobalTime> gtGetGlobalTime() {
  static const std::shared_ptr<uvo::GlobalTime> instance = std::make_shared<uvo::GlobalTime>();
  return instance;
}

namespace {
// Made before main, so that no window ever finds it missing.
const bool kGlobalTimeMade = static_cast<bool>(gtGetGlobalTime());
}  // namespace

void gtInitTimeRefConverter(uvo::TimeRefConverter& converter) {
  const auto global = gtGetGlobalTime();
  converter.SetTargetKind(global->GetReferenceType());
  converter.SetReference(global->GetZeroTime());
}
