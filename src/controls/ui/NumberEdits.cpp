#include "controls/ui/NumberEdits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "controls/ui/BasicControls.h"
#include "controls/ui/DialogItems.h"
#include "controls/ui/ToolTips.h"
#include "core/text/NumberText.h"
#include "platform/afx/CDataExchange.h"
#include "platform/gdi/CDC.h"
#include "platform/win/Clipboard.h"
#include "platform/win/WinBase.h"

namespace {

// Toward zero, saturating; a NaN gives the smallest int.
int DoubleToInt(double value) {
  if (std::isnan(value)) return INT_MIN;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

namespace uvo {

namespace number_edit {

const std::string& RejectedChars() {
  static const std::string chars = [] {
    std::string s = " ";
    for (char c = 'a'; c <= 'z'; ++c) {
      if (c != 'e') s += c;
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
      if (c != 'E') s += c;
    }
    // The slash is listed twice, as it always was.
    s += "`~!@#$%^&*()_=[]\\;',//{}|:\"<>?";
    return s;
  }();
  return chars;
}

bool HasNumberShape(const std::string& text) {
  std::size_t exponent = std::string::npos;
  bool point = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' || c == '-') {
      if (i != 0 && (exponent == std::string::npos || i != exponent + 1)) return false;
    } else if (c == '.') {
      if (point || exponent != std::string::npos) return false;
      point = true;
    } else if (c == 'e' || c == 'E') {
      if (exponent != std::string::npos) return false;
      exponent = i;
    }
  }
  return true;
}

bool OnlyChars(const std::string& text, const std::string& accepted) {
  return text.find_first_not_of(accepted) == std::string::npos;
}

std::string ReplaceSelection(const std::string& text, int selStart, int selEnd,
                             const std::string& insert) {
  const auto size = static_cast<int>(text.size());
  int start = std::clamp(std::min(selStart, selEnd), 0, size);
  int end = std::clamp(std::max(selStart, selEnd), 0, size);
  return text.substr(0, static_cast<std::size_t>(start)) + insert +
         text.substr(static_cast<std::size_t>(end));
}

namespace {

const char* SkipBlanks(const char* p, const char* end) {
  while (p < end &&
         (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')) {
    ++p;
  }
  return p;
}

// What C reading gives for a number beyond the doubles: the largest for a
// huge one, zero for a tiny one.
double OutOfRange(const char* begin, const char* end) {
  const char* exponent = std::find_if(begin, end, [](char c) { return c == 'e' || c == 'E'; });
  if (exponent != end) {
    return (exponent + 1 < end && exponent[1] == '-') ? 0.0
                                                      : std::numeric_limits<double>::infinity();
  }
  const bool wholeIsZero =
      std::all_of(begin, std::find(begin, end, '.'), [](char c) { return c == '0'; });
  return wholeIsZero ? 0.0 : std::numeric_limits<double>::infinity();
}

}  // namespace

bool ScanDouble(const std::string& text, double& value) {
  const char* p = SkipBlanks(text.data(), text.data() + text.size());
  const char* end = text.data() + text.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // Only decimal digits, a point and an exponent: never a locale's comma,
  // and no "inf" or "nan" words.
  if (p == end || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.')) return false;
  double number = 0.0;
  const auto result = std::from_chars(p, end, number, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument) return false;
  if (result.ec == std::errc::result_out_of_range) number = OutOfRange(p, result.ptr);
  value = negative ? -number : number;
  return true;
}

bool ScanInt(const std::string& text, int& value) {
  const char* p = SkipBlanks(text.data(), text.data() + text.size());
  const char* end = text.data() + text.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  if (p == end || !std::isdigit(static_cast<unsigned char>(*p))) return false;
  long long number = 0;
  for (; p < end && std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    number = std::min<long long>(number * 10 + (*p - '0'), 1LL << 40);
  }
  if (negative) number = -number;
  value = static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
  return true;
}

std::string NumberText(double value, int precision, bool rounded) {
  std::string text = stNumberText(value, precision, 15, rounded ? stLimitDecimals : 0);
  if (text == "-0.0" ||
      (text.size() > 1 && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)) {
    text.erase(0, 1);
  }
  return text;
}

std::string TrimLeadingSpace(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\n\f\r\v");
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace number_edit

namespace {

// Last mouse position seen over any number edit: only decides whether the
// tool tip wait starts again.
int g_lastMouseX = -1;
int g_lastMouseY = -1;

bool KeyDown(int key) { return ::GetKeyState(key) < 0; }

double ClampDouble(double x, double low, double high) {
  // A NaN fails both tests of the lower bound and becomes the minimum.
  if (!(x >= low)) return low;
  if (x > high) return high;
  return x;
}

int TextWidth(CWnd& wnd, const std::string& text) {
  CClientDC dc(&wnd);
  HFONT font = wnd.GetFont();
  HGDIOBJ old = font != nullptr ? dc.SelectObject(font) : nullptr;
  const int width = dc.GetTextExtent(text).cx;
  if (old != nullptr) dc.SelectObject(old);
  return width;
}

}  // namespace

// ----- CEditUDAK --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditUDAK, CEdit)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CEditUDAK::CEditUDAK() {
  g_lastMouseX = -1;
  g_lastMouseY = -1;
}

CEditUDAK::~CEditUDAK() { RemoveTip(); }

void CEditUDAK::Show(bool show) { ShowWindow(show ? SW_SHOW : SW_HIDE); }

void CEditUDAK::SetValue(double value, int precision) {
  SetWindowText(number_edit::NumberText(value, precision).c_str());
}

void CEditUDAK::SetValue(int value) { SetWindowText(std::to_string(value).c_str()); }

std::string CEditUDAK::Text() const {
  if (m_hWnd == nullptr) return {};
  CString text;
  GetWindowText(text);
  return text.GetString();
}

void CEditUDAK::BaseSetFocus(CWnd* /*oldWnd*/) {
  m_focusText = Text();
  Default();
  if (KeyDown(VK_TAB)) SetSel(0, static_cast<int>(m_focusText.size()));
  m_hasFocus = true;
}

void CEditUDAK::BaseKillFocus(CWnd* /*newWnd*/) {
  if (KeyDown(VK_ESCAPE)) SetWindowText(m_focusText.c_str());
  m_hasFocus = false;
  Default();
}

void CEditUDAK::OnSetFocus(CWnd* oldWnd) { BaseSetFocus(oldWnd); }
void CEditUDAK::OnKillFocus(CWnd* newWnd) { BaseKillFocus(newWnd); }

void CEditUDAK::OnKeyDown(UINT key, UINT /*repeat*/, UINT /*flags*/) {
  if (key == VK_ESCAPE && Text() != m_focusText) {
    SetWindowText(m_focusText.c_str());
    return;
  }
  Default();
}

BOOL CEditUDAK::PreTranslateMessage(MSG* pMsg) {
  if (pMsg == nullptr || pMsg->message != WM_KEYDOWN) return CEdit::PreTranslateMessage(pMsg);
  switch (pMsg->wParam) {
    case VK_TAB:
      return CEdit::PreTranslateMessage(pMsg);
    case VK_RETURN:
      // Leaving the field commits what was typed before the default button
      // acts on it.
      if ((GetStyle() & ES_MULTILINE) == 0 && GetFocus() == this && GetParent() != nullptr) {
        GetParent()->SetFocus();
      }
      return CEdit::PreTranslateMessage(pMsg);
    case VK_ESCAPE:
      if (Text() != m_focusText) {
        // The first Escape undoes the typing; only a second one reaches the
        // dialog.
        ::TranslateMessage(pMsg);
        ::DispatchMessage(pMsg);
        return TRUE;
      }
      return CEdit::PreTranslateMessage(pMsg);
    default:
      // Every other key belongs to the field, never to dialog navigation.
      ::TranslateMessage(pMsg);
      ::DispatchMessage(pMsg);
      return TRUE;
  }
}

void CEditUDAK::OnMouseMove(UINT /*flags*/, CPoint point) {
  gnNotifyMouseOver(this);
  if (IsWindowEnabled()) {
    CRect window;
    GetWindowRect(&window);
    if (window.Width() < TextWidth(*this, Text())) {
      if (point.x != g_lastMouseX || point.y != g_lastMouseY) {
        KillTimer(kTipTimer);
        RemoveTip();
        SetTimer(kTipTimer, kRestMs);
      }
      g_lastMouseX = point.x;
      g_lastMouseY = point.y;
    }
  }
  Default();
}

void CEditUDAK::OnTimer(UINT_PTR id) {
  if (id != kTipTimer) return;
  KillTimer(kTipTimer);
  CPoint cursor;
  ::GetCursorPos(&cursor);
  CRect window;
  GetWindowRect(&window);
  if (!window.PtInRect(cursor)) {
    RemoveTip();
    return;
  }
  if (m_tooltip == nullptr) {
    auto* tip = new CToolTipUDAK;
    if (!tip->Create(this)) {
      delete tip;
      return;
    }
    m_tooltip = tip;
    CPoint client = cursor;
    ScreenToClient(&client);
    m_tooltip->ShowText(number_edit::TrimLeadingSpace(Text()), client,
                        CFont::FromHandle(GetFont()));
  }
  SetTimer(kTipTimer, kCheckMs);
}

void CEditUDAK::OnDestroy() {
  KillTimer(kTipTimer);
  RemoveTip();
  Default();
}

void CEditUDAK::RemoveTip() {
  if (m_tooltip == nullptr) return;
  if (m_tooltip->m_hWnd != nullptr) {
    m_tooltip->ShowWindow(SW_HIDE);
    m_tooltip->DestroyWindow();
  }
  delete m_tooltip;
  m_tooltip = nullptr;
}

// ----- CEditUDAKFloat ---------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditUDAKFloat, CEditUDAK)
  ON_WM_CHAR()
  ON_MESSAGE(WM_PASTE, OnPaste)
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_MESSAGE(WM_UDAK_LINK, OnLink)
  ON_MESSAGE(WM_UDAK_LINKVALUE, OnLinkValue)
  ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

CEditUDAKFloat::CEditUDAKFloat() : m_rejectChars(number_edit::RejectedChars()) {}

void CEditUDAKFloat::SetValue(double value, int precision) {
  m_value = ClampDouble(value, m_min, m_max);
  if (precision >= 0) m_precision = precision;
  UpdateText();
}

void CEditUDAKFloat::SetValue(int value) { SetValue(static_cast<double>(value), m_precision); }

void CEditUDAKFloat::SetRange(double a, double b) {
  m_min = std::min(a, b);
  m_max = std::max(a, b);
  if (m_value < m_min) {
    m_value = m_min;
    UpdateText();
  } else if (m_value > m_max) {
    m_value = m_max;
    UpdateText();
  }
}

void CEditUDAKFloat::SetRange(int a, int b) {
  SetRange(static_cast<double>(a), static_cast<double>(b));
}

void CEditUDAKFloat::UpdateText() {
  std::string text;
  if (m_rounding < 0) {
    text = number_edit::NumberText(m_value, m_precision);
  } else {
    // The value becomes what is shown.
    text = number_edit::NumberText(m_value, m_rounding, true);
    double shown = 0.0;
    if (number_edit::ScanDouble(text, shown)) m_value = shown;
  }
  ShowText(text);
}

void CEditUDAKFloat::ShowText(const std::string& text) {
  if (m_hWnd == nullptr) return;
  m_showingValue = true;
  SetWindowText(text.c_str());
  m_showingValue = false;
}

void CEditUDAKFloat::AdoptText(const std::string& text) {
  double shown = 0.0;
  if (number_edit::ScanDouble(text, shown)) m_value = ClampDouble(shown, m_min, m_max);
}

double CEditUDAKFloat::GetValue() const {
  if (!m_hasFocus) return m_value;
  // Text that holds no number gives the stored value, as for the int edit:
  // a field being cleared is not a zero.
  double typed = 0.0;
  if (!number_edit::ScanDouble(Text(), typed)) return m_value;
  return ClampDouble(typed, m_min, m_max);
}

void CEditUDAKFloat::SetPrecision(int decimals) {
  m_precision = decimals;
  UpdateText();
}

void CEditUDAKFloat::SetRounding(int decimals) {
  m_rounding = decimals;
  UpdateText();
}

void CEditUDAKFloat::OnChar(UINT key, UINT /*repeat*/, UINT /*flags*/) {
  const char c = static_cast<char>(key & 0xFF);
  if (c != '\0' && m_rejectChars.find(c) != std::string::npos) return;
  // Signs, the point and the exponent letter only where a number can have
  // them.
  if (c != '\0' && std::strchr("+-.eE", c) != nullptr) {
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (!number_edit::HasNumberShape(
            number_edit::ReplaceSelection(Text(), start, end, std::string(1, c)))) {
      return;
    }
  }
  Default();
}

LRESULT CEditUDAKFloat::OnPaste(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  std::string pasted;
  if (!::OpenClipboard(m_hWnd)) return 0;
  if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
    if (const auto* text = static_cast<const char*>(::GlobalLock(data))) {
      pasted = text;
      ::GlobalUnlock(data);
    }
  } else {
    ::CloseClipboard();
    return 0;
  }
  ::CloseClipboard();
  int start = 0;
  int end = 0;
  GetSel(start, end);
  if (!number_edit::OnlyChars(pasted, m_acceptChars) ||
      !number_edit::HasNumberShape(number_edit::ReplaceSelection(Text(), start, end, pasted))) {
    return 0;
  }
  return Default();
}

LRESULT CEditUDAKFloat::OnSetText(WPARAM /*wParam*/, LPARAM lParam) {
  const char* raw = reinterpret_cast<const char*>(lParam);
  const std::string text = raw != nullptr ? raw : "";
  if (text == Text()) return TRUE;
  if (!number_edit::OnlyChars(text, m_acceptChars) || !number_edit::HasNumberShape(text)) {
    return FALSE;
  }
  const LRESULT result = Default();
  if (!m_showingValue && !m_hasFocus) AdoptText(text);
  return result;
}

void CEditUDAKFloat::OnSetFocus(CWnd* oldWnd) {
  BaseSetFocus(oldWnd);
  UpdateText();
  const std::string shown = Text();
  if (KeyDown(VK_TAB)) SetSel(0, static_cast<int>(shown.size()));
  m_focusText = shown;
}

void CEditUDAKFloat::CommitText() {
  const std::string text = Text();
  if (KeyDown(VK_ESCAPE) || text == m_focusText) return;
  double typed = 0.0;
  if (number_edit::ScanDouble(text, typed)) m_value = typed;
  m_value = ClampDouble(m_value, m_min, m_max);
}

void CEditUDAKFloat::OnKillFocus(CWnd* newWnd) {
  CommitText();
  BaseKillFocus(newWnd);
  UpdateText();
}

LRESULT CEditUDAKFloat::OnLink(WPARAM wParam, LPARAM /*lParam*/) {
  m_linkId = static_cast<int>(wParam);
  PushToPartner();
  return 0;
}

LRESULT CEditUDAKFloat::OnLinkValue(WPARAM wParam, LPARAM /*lParam*/) {
  const auto* value = reinterpret_cast<const LinkValue*>(wParam);
  if (value == nullptr) return 0;
  // Our own change events must not send the value straight back.
  const int link = m_linkId;
  m_linkId = 0;
  ApplyLinkValue(*value);
  m_linkId = link;
  return 0;
}

BOOL CEditUDAKFloat::OnChange() {
  PushToPartner();
  return FALSE;  // the dialog gets EN_CHANGE too
}

void CEditUDAKFloat::ApplyLinkValue(const LinkValue& value) {
  switch (value.kind) {
    case LinkValue::kInt:
      SetValue(value.intValue);
      break;
    case LinkValue::kDouble:
      SetValue(value.doubleValue, value.precision);
      break;
    case LinkValue::kText:
      SetValueFromText(value.text != nullptr ? value.text : "");
      break;
    default:
      break;
  }
}

void CEditUDAKFloat::SetValueFromText(const std::string& text) {
  double number = 0.0;
  number_edit::ScanDouble(text, number);
  SetValue(number, -1);
}

LinkValue CEditUDAKFloat::OwnLinkValue() const {
  return LinkValue::Double(GetValue(), m_precision);
}

void CEditUDAKFloat::ShowInPlainPartner(CWnd* dialog, int id) const {
  gnSetDlgItemDouble(dialog, id, GetValue(), m_precision);
}

void CEditUDAKFloat::PushToPartner() {
  CWnd* parent = GetParent();
  if (m_linkId <= 0 || parent == nullptr) return;
  CWnd* partner = parent->GetDlgItem(m_linkId);
  if (partner == nullptr) return;
  if (CWnd* object = CWnd::FromHandlePermanent(partner->m_hWnd)) {
    LinkValue record = OwnLinkValue();
    object->SendMessage(WM_UDAK_LINKVALUE, reinterpret_cast<WPARAM>(&record));
  } else {
    ShowInPlainPartner(parent, m_linkId);
  }
}

// ----- CEditUDAKInt -----------------------------------------------------------

CEditUDAKInt::CEditUDAKInt() {
  m_rejectChars += '.';
  m_acceptChars = number_edit::kAcceptedIntChars;
}

int CEditUDAKInt::Clamp(int value) const { return std::clamp(value, m_intMin, m_intMax); }

void CEditUDAKInt::SetValue(double value, int /*precision*/) {
  SetValue(std::isnan(value) ? m_intMin : DoubleToInt(value));
}

void CEditUDAKInt::SetValue(int value) {
  m_intValue = Clamp(value);
  UpdateText();
}

void CEditUDAKInt::SetRange(double a, double b) { SetRange(DoubleToInt(a), DoubleToInt(b)); }

void CEditUDAKInt::SetRange(int a, int b) {
  m_intMin = std::min(a, b);
  m_intMax = std::max(a, b);
  if (m_intValue < m_intMin) {
    m_intValue = m_intMin;
    UpdateText();
  } else if (m_intValue > m_intMax) {
    m_intValue = m_intMax;
    UpdateText();
  }
}

void CEditUDAKInt::UpdateText() { ShowText(std::to_string(m_intValue)); }

void CEditUDAKInt::AdoptText(const std::string& text) {
  int shown = 0;
  if (number_edit::ScanInt(text, shown)) m_intValue = Clamp(shown);
}

int CEditUDAKInt::GetValue() const {
  if (!m_hasFocus) return m_intValue;
  int typed = 0;
  if (!number_edit::ScanInt(Text(), typed)) return m_intValue;
  return Clamp(typed);
}

void CEditUDAKInt::CommitText() {
  const std::string text = Text();
  if (KeyDown(VK_ESCAPE) || text == m_focusText) return;
  int typed = 0;
  if (number_edit::ScanInt(text, typed)) m_intValue = typed;
  m_intValue = Clamp(m_intValue);
}

void CEditUDAKInt::SetValueFromText(const std::string& text) {
  int number = 0;
  number_edit::ScanInt(text, number);
  SetValue(number);
}

LinkValue CEditUDAKInt::OwnLinkValue() const { return LinkValue::Int(GetValue()); }

void CEditUDAKInt::ShowInPlainPartner(CWnd* dialog, int id) const {
  gnSetDlgItemInt(dialog, id, GetValue());
}

}  // namespace uvo

// ----- data exchange ----------------------------------------------------------

namespace {

uvo::CEditUDAKFloat* NumberEdit(CDataExchange* pDX, int id) {
  CWnd* item = pDX->m_pDlgWnd != nullptr ? pDX->m_pDlgWnd->GetDlgItem(id) : nullptr;
  if (item == nullptr) return nullptr;
  return dynamic_cast<uvo::CEditUDAKFloat*>(CWnd::FromHandlePermanent(item->m_hWnd));
}

}  // namespace

void DDX_TextUDAK(CDataExchange* pDX, int id, double& value, int precision) {
  uvo::CEditUDAKFloat* edit = NumberEdit(pDX, id);
  if (edit == nullptr) {
    DDX_Text(pDX, id, value);
    return;
  }
  pDX->PrepareEditCtrl(id);
  if (!pDX->m_bSaveAndValidate) {
    edit->SetValue(value, precision);
  } else if (auto* intEdit = dynamic_cast<uvo::CEditUDAKInt*>(edit)) {
    value = static_cast<double>(intEdit->GetValue());
  } else {
    value = edit->GetValue();
  }
}

void DDX_TextUDAK(CDataExchange* pDX, int id, int& value) {
  uvo::CEditUDAKFloat* edit = NumberEdit(pDX, id);
  if (edit == nullptr) {
    DDX_Text(pDX, id, value);
    return;
  }
  pDX->PrepareEditCtrl(id);
  if (!pDX->m_bSaveAndValidate) {
    edit->SetValue(value);
  } else if (auto* intEdit = dynamic_cast<uvo::CEditUDAKInt*>(edit)) {
    value = intEdit->GetValue();
  } else {
    value = DoubleToInt(edit->GetValue());
  }
}

void DDX_TextUDAK(CDataExchange* pDX, int id, std::string& value) { DDX_Text(pDX, id, value); }

void DDX_CheckBool(CDataExchange* pDX, int id, bool& value) {
  int state = value ? 1 : 0;
  DDX_Check(pDX, id, state);
  if (pDX->m_bSaveAndValidate) value = state != 0;
}

void DDX_CheckByte(CDataExchange* pDX, int id, BYTE& value) {
  int state = value != 0 ? 1 : 0;
  DDX_Check(pDX, id, state);
  if (pDX->m_bSaveAndValidate) value = static_cast<BYTE>(state & 0xFF);
}
