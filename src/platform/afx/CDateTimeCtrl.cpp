#include "platform/afx/CDateTimeCtrl.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("SysDateTimePick32", nullptr, style, rect, parent, id);
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& time) const {
  SYSTEMTIME st{};
  if (GetTime(&st) != GDT_VALID) {
    time.SetStatus(COleDateTime::null);
    return FALSE;
  }
  DATE date = 0.0;
  if (!SystemTimeToVariantTime(&st, &date)) {
    time.SetStatus(COleDateTime::invalid);
    return FALSE;
  }
  time = COleDateTime(date);
  return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& time) {
  SYSTEMTIME st{};
  if (time.GetStatus() != COleDateTime::valid || !VariantTimeToSystemTime(time.m_dt, &st)) {
    return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
  }
  return SetTime(&st);
}
