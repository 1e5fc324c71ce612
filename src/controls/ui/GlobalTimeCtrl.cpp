#include "controls/ui/GlobalTimeCtrl.h"

#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QFontMetrics>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "core/time/DateUtil.h"

namespace uvo {
namespace {

namespace pt = boost::posix_time;

pt::ptime FromSystemTime(const SYSTEMTIME& st) {
  try {
    return pt::ptime(boost::gregorian::date(st.wYear, st.wMonth, st.wDay),
                     pt::hours(st.wHour) + pt::minutes(st.wMinute) + pt::seconds(st.wSecond));
  } catch (const std::exception&) {
    return pt::ptime(pt::not_a_date_time);
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CGlobalTimeCtrl, CDateTimeCtrl)
  ON_NOTIFY_REFLECT(DTN_FORMAT, OnFormat)
  ON_NOTIFY_REFLECT(DTN_FORMATQUERY, OnFormatQuery)
END_MESSAGE_MAP()

CGlobalTimeCtrl::CGlobalTimeCtrl()
    : m_type(RT_ABSOLUTE),
      m_zeroTime(boost::posix_time::ptime(boost::gregorian::date(1900, 1, 1))) {}

CGlobalTimeCtrl::~CGlobalTimeCtrl() = default;

void CGlobalTimeCtrl::SetTimeRef(const TimeRef& time, const TimeFormat& format,
                                 const pt::ptime& zeroTime) {
  m_format = format;
  m_type = time.GetType();
  m_zeroTime = zeroTime;
  if (m_type == RT_RELATIVE) {
    SetFormat(format.GetRelativePattern().c_str());
    SetTime(duPtimeToOle(zeroTime + time.GetRelative()));
  } else {
    SetFormat(format.GetPattern(TimeFormat::PART_DATE_TIME).c_str());
    SetTime(duPtimeToOle(time.GetAbsolute()));
  }
}

TimeRef CGlobalTimeCtrl::GetTimeRef() const {
  COleDateTime shown;
  GetTime(shown);
  const pt::ptime value = duOleToPtime(shown);
  if (m_type == RT_RELATIVE) return TimeRef(value - m_zeroTime.Get());
  return TimeRef(value);
}

std::string CGlobalTimeCtrl::CallbackFieldText(const std::string& field,
                                               const pt::time_duration& duration) const {
  if (duration.is_special()) return m_format.FormatDuration(duration);
  const std::size_t count = field.size();
  if (count == 1) return std::to_string(duration.hours() / 24);
  if (count == 2) return std::to_string(duration.hours());
  return m_format.FormatDuration(duration);
}

int CGlobalTimeCtrl::CallbackFieldWidth(const std::string& field) {
  return field.size() <= 2 ? 6 : 16;
}

void CGlobalTimeCtrl::OnFormat(NMHDR* header, LRESULT* result) {
  auto* request = reinterpret_cast<NMDATETIMEFORMAT*>(header);
  const std::string field = request->pszFormat ? request->pszFormat : "";
  const std::string text = CallbackFieldText(field, FromSystemTime(request->st) - m_zeroTime.Get());
  std::snprintf(request->szDisplay, sizeof request->szDisplay, "%s", text.c_str());
  request->pszDisplay = request->szDisplay;
  *result = 0;
}

void CGlobalTimeCtrl::OnFormatQuery(NMHDR* header, LRESULT* result) {
  auto* query = reinterpret_cast<NMDATETIMEFORMATQUERY*>(header);
  const std::string field = query->pszFormat ? query->pszFormat : "";
  const QFontMetrics metrics(QApplication::font());
  query->szMax.cx = CallbackFieldWidth(field) * metrics.averageCharWidth();
  query->szMax.cy = metrics.height();
  *result = 0;
}

}  // namespace uvo
