#pragma once
// Date-time pickers ("SysDateTimePick32"). The format names fields with the
// usual letters (d dd ddd dddd M MM MMM MMMM y yy yyyy h hh H HH m mm s ss t
// tt, 'quoted text'); a run of X is a callback field whose text, size and
// keys the parent supplies through DTN_FORMAT, DTN_FORMATQUERY and
// DTN_WMKEYDOWN. Each change reaches the parent as DTN_DATETIMECHANGE.

#include "platform/afx/CWnd.h"
#include "platform/win/OleDate.h"

constexpr UINT DTM_FIRST = 0x1000;
constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1;
constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;
constexpr UINT DTM_GETRANGE = DTM_FIRST + 3;
constexpr UINT DTM_SETRANGE = DTM_FIRST + 4;
constexpr UINT DTM_SETFORMAT = DTM_FIRST + 5;
constexpr UINT DTM_SETMCCOLOR = DTM_FIRST + 6;
constexpr UINT DTM_GETMCCOLOR = DTM_FIRST + 7;
constexpr UINT DTM_GETMONTHCAL = DTM_FIRST + 8;
constexpr UINT DTM_SETMCFONT = DTM_FIRST + 9;
constexpr UINT DTM_GETMCFONT = DTM_FIRST + 10;

constexpr DWORD DTS_UPDOWN = 0x0001;
constexpr DWORD DTS_SHOWNONE = 0x0002;
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
constexpr DWORD DTS_SHORTDATECENTURYFORMAT = 0x000C;
constexpr DWORD DTS_TIMEFORMAT = 0x0009;
constexpr DWORD DTS_APPCANPARSE = 0x0010;
constexpr DWORD DTS_RIGHTALIGN = 0x0020;

constexpr LRESULT GDT_ERROR = -1;
constexpr LRESULT GDT_VALID = 0;
constexpr LRESULT GDT_NONE = 1;
constexpr DWORD GDTR_MIN = 0x0001;
constexpr DWORD GDTR_MAX = 0x0002;

constexpr UINT DTN_FIRST2 = static_cast<UINT>(-753);
constexpr UINT DTN_CLOSEUP = DTN_FIRST2;
constexpr UINT DTN_DROPDOWN = DTN_FIRST2 - 1;
constexpr UINT DTN_FORMATQUERY = DTN_FIRST2 - 2;
constexpr UINT DTN_FORMAT = DTN_FIRST2 - 3;
constexpr UINT DTN_WMKEYDOWN = DTN_FIRST2 - 4;
constexpr UINT DTN_USERSTRING = DTN_FIRST2 - 5;
constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST2 - 6;

struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;  // GDT_VALID or GDT_NONE
  SYSTEMTIME st;
};

struct NMDATETIMEFORMAT {
  NMHDR nmhdr;
  LPCSTR pszFormat;  // the callback field, e.g. "XXX"
  SYSTEMTIME st;
  LPCSTR pszDisplay;  // the text to show; points at szDisplay unless the parent changes it
  CHAR szDisplay[64];
};

// DTS_APPCANPARSE: the text the user typed into the picker (F2 or a letter
// starts typing, Enter ends it) for the parent to read; it sets `st` and
// `dwFlags` (GDT_VALID or GDT_NONE) to change the picker, or leaves
// `dwFlags` GDT_ERROR to keep it as it was.
struct NMDATETIMESTRING {
  NMHDR nmhdr;
  LPCSTR pszUserString;
  SYSTEMTIME st;
  DWORD dwFlags;
};

struct NMDATETIMEFORMATQUERY {
  NMHDR nmhdr;
  LPCSTR pszFormat;
  SIZE szMax;  // pixels the field needs
};

struct NMDATETIMEWMKEYDOWN {
  NMHDR nmhdr;
  int nVirtKey;
  LPCSTR pszFormat;
  SYSTEMTIME st;  // in: the time shown; out: the time to show
};

class CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)

 public:
  CDateTimeCtrl() = default;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // GDT_VALID with the time, or GDT_NONE for a picker showing none.
  DWORD GetTime(SYSTEMTIME* time) const {
    return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
  }
  BOOL SetTime(const SYSTEMTIME* time) {
    return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, time ? GDT_VALID : GDT_NONE,
                                         reinterpret_cast<LPARAM>(time)));
  }
  BOOL GetTime(COleDateTime& time) const;
  BOOL SetTime(const COleDateTime& time);
  BOOL SetFormat(LPCTSTR format) {
    return static_cast<BOOL>(SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(format)));
  }
  DWORD GetRange(SYSTEMTIME* minMax) const {
    return static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(minMax)));
  }
  BOOL SetRange(DWORD flags, const SYSTEMTIME* minMax) {
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(minMax)));
  }
  // The calendar shown under the picker while it is dropped down; none here.
  CWnd* GetMonthCalCtrl() const {
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL)));
  }
};
