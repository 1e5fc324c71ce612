#include "core/time/TimeRefConverter.h"

#include "core/time/GlobalTime.h"

namespace uvo {

TimeRefConverter::TimeRefConverter() {
  const auto global = gtGetGlobalTime();
  m_targetKind = global->GetReferenceType();
  m_reference = global->GetZeroTime();
}

void TimeRefConverter::Convert(TimeRef& time) const {
  if (time.GetType() == m_targetKind) return;
  if (m_targetKind == RT_RELATIVE) {
    time.SetRelative(time.GetAbsolute() - m_reference);
  } else {
    time.SetAbsolute(m_reference + time.GetRelative());
  }
}

std::vector<TimeRef>& TimeRefConverter::ConvertAll(std::vector<TimeRef>& times) const {
  for (TimeRef& time : times) Convert(time);
  return times;
}

}  // namespace uvo
