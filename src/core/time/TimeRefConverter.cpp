#include "core/time/TimeRefConverter.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "core/time/GlobalTime.h"

namespace uvo {

TimeRefConverter::TimeRefConverter() {
  const auto global = gtGetGlobalTime();
  m_targetKind = global->GetReferenceType();
  m_reference = global->GetZeroTime();
}

void TimeRefConverter::SetReference(const boost::posix_time::ptime& reference) {
  m_reference = reference;
}

boost::posix_time::ptime TimeRefConverter::GetReference() const { return m_reference; }

void TimeRefConverter::Convert(TimeRef& time) const {
  if (time.GetType() == m_targetKind) return;
  if (m_targetKind == RT_RELATIVE) {
    time.SetRelative(time.GetAbsolute() - m_reference.Get());
  } else {
    time.SetAbsolute(m_reference.Get() + time.GetRelative());
  }
}

std::vector<TimeRef>& TimeRefConverter::ConvertAll(std::vector<TimeRef>& times) const {
  for (TimeRef& time : times) Convert(time);
  return times;
}

}  // namespace uvo
