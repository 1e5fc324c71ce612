#include "platform/afx/CDataExchange.h"

#include "platform/afx/CDateTimeCtrl.h"
#include "platform/afx/CSliderCtrl.h"
#include "platform/afx/CWnd.h"
#include "platform/afx/MessageBox.h"
#include "platform/win/OleDate.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Texts the user sees when a value is refused.
constexpr const char* kEnterInteger = "Please enter an integer.";
constexpr const char* kEnterPositiveInteger = "Please enter a positive integer.";
constexpr const char* kEnterNumber = "Please enter a number.";

bool IsFieldBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string ControlText(HWND control) {
  const int length = GetWindowTextLength(control);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowText(control, text.data(), length + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

// A whole number with blanks around it and an optional sign; false for
// anything else or a value outside [low, high].
bool ParseInteger(const std::string& text, bool allowMinus, std::int64_t low, std::int64_t high,
                  std::int64_t* value) {
  std::size_t i = 0;
  while (i < text.size() && IsFieldBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-' && !allowMinus) return false;
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  std::uint64_t magnitude = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
    if (magnitude > (1ull << 40)) return false;
    ++i;
  }
  while (i < text.size() && IsFieldBlank(text[i])) ++i;
  if (i != text.size()) return false;
  const std::int64_t v =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (v < low || v > high) return false;
  *value = v;
  return true;
}

// A finite number in the C locale with blanks around it.
bool ParseReal(const std::string& text, double* value) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && IsFieldBlank(text[b])) ++b;
  while (e > b && IsFieldBlank(text[e - 1])) --e;
  if (b < e && text[b] == '+') ++b;
  if (b >= e) return false;
  double v = 0.0;
  const auto [end, error] = std::from_chars(text.data() + b, text.data() + e, v);
  if (error != std::errc() || end != text.data() + e || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

std::string RealText(double value, int digits) {
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

[[noreturn]] void Refuse(CDataExchange* pDX, const std::string& text) {
  AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
  pDX->Fail();
}

void IntegerText(CDataExchange* pDX, int id, std::int64_t& value, bool allowMinus, std::int64_t low,
                 std::int64_t high) {
  HWND control = pDX->PrepareEditCtrl(id);
  if (!control) return;
  if (!pDX->m_bSaveAndValidate) {
    SetWindowText(control, std::to_string(value).c_str());
    return;
  }
  std::int64_t parsed = 0;
  if (!ParseInteger(ControlText(control), allowMinus, low, high, &parsed)) {
    Refuse(pDX, allowMinus ? kEnterInteger : kEnterPositiveInteger);
  }
  value = parsed;
}

template <typename T>
void IntegerDdx(CDataExchange* pDX, int id, T& value) {
  std::int64_t wide = static_cast<std::int64_t>(value);
  IntegerText(pDX, id, wide, std::numeric_limits<T>::is_signed,
              static_cast<std::int64_t>(std::numeric_limits<T>::min()),
              static_cast<std::int64_t>(std::numeric_limits<T>::max()));
  value = static_cast<T>(wide);
}

template <typename T>
void RangeCheck(CDataExchange* pDX, T value, T low, T high, bool integer) {
  if (!pDX->m_bSaveAndValidate || (value >= low && value <= high)) return;
  std::string lowText;
  std::string highText;
  if (integer) {
    lowText = std::to_string(low);
    highText = std::to_string(high);
  } else {
    const int digits = sizeof(T) == sizeof(float) ? 6 : 15;
    lowText = RealText(static_cast<double>(low), digits);
    highText = RealText(static_cast<double>(high), digits);
  }
  Refuse(pDX, std::string(integer ? "Please enter an integer between "
                                  : "Please enter a number between ") +
                  lowText + " and " + highText + ".");
}

bool IsRadio(HWND control) {
  return (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

}  // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) {
  m_idLastControl = id;
  m_bEditLastControl = FALSE;
  return m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND control = PrepareCtrl(id);
  m_bEditLastControl = TRUE;
  return control;
}

void CDataExchange::Fail() {
  if (m_pDlgWnd && m_idLastControl) {
    if (HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
      ::SetFocus(control);
      if (m_bEditLastControl) ::SendMessage(control, EM_SETSEL, 0, -1);
    }
  }
  AfxThrowUserException();
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
  if (control.m_hWnd) return;
  if (HWND item = pDX->PrepareCtrl(id)) control.SubclassWindow(item);
}

void DDX_Text(CDataExchange* pDX, int id, int& value) { IntegerDdx(pDX, id, value); }
void DDX_Text(CDataExchange* pDX, int id, UINT& value) { IntegerDdx(pDX, id, value); }
void DDX_Text(CDataExchange* pDX, int id, long& value) { IntegerDdx(pDX, id, value); }
void DDX_Text(CDataExchange* pDX, int id, unsigned long& value) {
  // Wider than a 64-bit signed text can hold: limited to 32 bits, as DWORD.
  std::int64_t wide = static_cast<std::int64_t>(value & 0xFFFFFFFFul);
  IntegerText(pDX, id, wide, false, 0, 0xFFFFFFFFll);
  value = static_cast<unsigned long>(wide);
}
void DDX_Text(CDataExchange* pDX, int id, short& value) { IntegerDdx(pDX, id, value); }
void DDX_Text(CDataExchange* pDX, int id, BYTE& value) { IntegerDdx(pDX, id, value); }

void DDX_Text(CDataExchange* pDX, int id, double& value) {
  HWND control = pDX->PrepareEditCtrl(id);
  if (!control) return;
  if (!pDX->m_bSaveAndValidate) {
    SetWindowText(control, RealText(value, 15).c_str());
    return;
  }
  double parsed = 0.0;
  if (!ParseReal(ControlText(control), &parsed)) Refuse(pDX, kEnterNumber);
  value = parsed;
}

void DDX_Text(CDataExchange* pDX, int id, float& value) {
  HWND control = pDX->PrepareEditCtrl(id);
  if (!control) return;
  if (!pDX->m_bSaveAndValidate) {
    SetWindowText(control, RealText(static_cast<double>(value), 6).c_str());
    return;
  }
  double parsed = 0.0;
  if (!ParseReal(ControlText(control), &parsed) ||
      std::fabs(parsed) > static_cast<double>(std::numeric_limits<float>::max())) {
    Refuse(pDX, kEnterNumber);
  }
  value = static_cast<float>(parsed);
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
  HWND control = pDX->PrepareEditCtrl(id);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    value = ControlText(control);
  } else {
    SetWindowText(control, value);
  }
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
  HWND control = pDX->PrepareEditCtrl(id);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    value = ControlText(control);
  } else {
    SetWindowText(control, value.c_str());
  }
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
  HWND control = pDX->PrepareCtrl(id);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(SendMessage(control, BM_GETCHECK, 0, 0));
  } else {
    const int state = value < 0 || value > 2 ? 0 : value;
    SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(state), 0);
  }
}

void DDX_Radio(CDataExchange* pDX, int id, int& value) {
  HWND first = pDX->PrepareCtrl(id);
  if (!first) return;
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND control = first; control; control = GetWindow(control, GW_HWNDNEXT)) {
    if (control != first && (GetWindowLong(control, GWL_STYLE) & WS_GROUP)) break;
    if (!IsRadio(control)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      SendMessage(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
  HWND control = pDX->PrepareCtrl(id);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    index = static_cast<int>(SendMessage(control, CB_GETCURSEL, 0, 0));
  } else {
    SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value) {
  HWND control = pDX->PrepareCtrl(id);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    value = ControlText(control);
    return;
  }
  if (SendMessage(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                  reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
    SetWindowText(control, value);  // an editable box takes any text
  }
}

void DDX_CBStringExact(CDataExchange* pDX, int id, CString& value) {
  HWND control = pDX->PrepareCtrl(id);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    value = ControlText(control);
    return;
  }
  const LRESULT index = SendMessage(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(value.GetString()));
  if (index == CB_ERR) {
    SetWindowText(control, value);
  } else {
    SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index) {
  HWND control = pDX->PrepareCtrl(id);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    index = static_cast<int>(SendMessage(control, LB_GETCURSEL, 0, 0));
  } else {
    SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

namespace {

void ListString(CDataExchange* pDX, int id, CString& value, UINT findMessage) {
  HWND control = pDX->PrepareCtrl(id);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    const LRESULT index = SendMessage(control, LB_GETCURSEL, 0, 0);
    value.Empty();
    if (index != LB_ERR) {
      const auto length =
          static_cast<int>(SendMessage(control, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
      SendMessage(control, LB_GETTEXT, static_cast<WPARAM>(index),
                  reinterpret_cast<LPARAM>(value.GetBufferSetLength(length + 1)));
      value.ReleaseBuffer();
    }
    return;
  }
  const LRESULT index = SendMessage(control, findMessage, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(value.GetString()));
  SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(index == LB_ERR ? -1 : index), 0);
}

}  // namespace

void DDX_LBString(CDataExchange* pDX, int id, CString& value) {
  ListString(pDX, id, value, LB_FINDSTRING);
}

void DDX_LBStringExact(CDataExchange* pDX, int id, CString& value) {
  ListString(pDX, id, value, LB_FINDSTRINGEXACT);
}

void DDX_Slider(CDataExchange* pDX, int id, int& value) {
  HWND control = pDX->PrepareCtrl(id);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(SendMessage(control, TBM_GETPOS, 0, 0));
  } else {
    SendMessage(control, TBM_SETPOS, TRUE, value);
  }
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int id, COleDateTime& value) {
  HWND control = pDX->PrepareCtrl(id);
  if (!control) return;
  SYSTEMTIME st{};
  if (pDX->m_bSaveAndValidate) {
    if (SendMessage(control, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID) {
      value.SetStatus(COleDateTime::null);
      return;
    }
    DATE date = 0.0;
    if (SystemTimeToVariantTime(&st, &date)) {
      value = COleDateTime(date);
    } else {
      value.SetStatus(COleDateTime::invalid);
    }
    return;
  }
  if (value.GetStatus() != COleDateTime::valid || !VariantTimeToSystemTime(value.m_dt, &st)) {
    SendMessage(control, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    return;
  }
  SendMessage(control, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int id, CString& value) {
  HWND control = pDX->PrepareCtrl(id);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    value = ControlText(control);
  } else {
    SetWindowText(control, value);
  }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
  RangeCheck<long long>(pDX, value, minValue, maxValue, true);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minValue, UINT maxValue) {
  RangeCheck<long long>(pDX, value, minValue, maxValue, true);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minValue, long maxValue) {
  RangeCheck<long long>(pDX, value, minValue, maxValue, true);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minValue, short maxValue) {
  RangeCheck<long long>(pDX, value, minValue, maxValue, true);
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minValue, BYTE maxValue) {
  RangeCheck<long long>(pDX, value, minValue, maxValue, true);
}
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minValue, float maxValue) {
  RangeCheck<float>(pDX, value, minValue, maxValue, false);
}
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue) {
  RangeCheck<double>(pDX, value, minValue, maxValue, false);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars) {
  HWND control =
      pDX->m_pDlgWnd ? ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl) : nullptr;
  if (!pDX->m_bSaveAndValidate) {
    if (control) SendMessage(control, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    return;
  }
  if (value.GetLength() > maxChars) {
    Refuse(pDX, "Please enter no more than " + std::to_string(maxChars) + " characters.");
  }
}
