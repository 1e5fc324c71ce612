#include "controls/ui/Sliders.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "controls/ui/BasicControls.h"
#include "controls/ui/DialogItems.h"
#include "controls/ui/NumberEdits.h"

namespace uvo {

namespace {

double PowerOfTen(int exponent) { return std::pow(10.0, exponent); }

// Positions are ints; values beyond them saturate rather than wrap.
int ToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

// ----- CSliderCtrlUDAK --------------------------------------------------------

BEGIN_MESSAGE_MAP(CSliderCtrlUDAK, CSliderCtrl)
  ON_MESSAGE(WM_UDAK_LINK, OnLink)
  ON_MESSAGE(WM_UDAK_LINKVALUE, OnLinkValue)
  ON_WM_HSCROLL_REFLECT()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

LRESULT CSliderCtrlUDAK::OnLink(WPARAM wParam, LPARAM /*lParam*/) {
  m_linkId = static_cast<int>(wParam);
  PushToPartner(true);
  return 0;
}

LRESULT CSliderCtrlUDAK::OnLinkValue(WPARAM wParam, LPARAM /*lParam*/) {
  const auto* value = reinterpret_cast<const LinkValue*>(wParam);
  if (value == nullptr) return 0;
  // Setting our position must not echo the value back.
  const int link = m_linkId;
  m_linkId = 0;
  ApplyLinkValue(*value);
  m_linkId = link;
  return 0;
}

void CSliderCtrlUDAK::HScroll(UINT /*code*/, UINT /*pos*/) { PushToPartner(true); }

void CSliderCtrlUDAK::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {
  gnNotifyMouseOver(this);
  Default();
}

void CSliderCtrlUDAK::PushToPartner(bool requireLink) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  if (requireLink && m_linkId <= 0) return;
  CWnd* partner = parent->GetDlgItem(m_linkId);
  if (partner == nullptr) return;
  const int position = GetPos();
  if (CWnd* object = CWnd::FromHandlePermanent(partner->m_hWnd)) {
    LinkValue record = LinkValue::Int(position);
    object->SendMessage(WM_UDAK_LINKVALUE, reinterpret_cast<WPARAM>(&record));
  } else {
    gnSetDlgItemInt(parent, m_linkId, position);
  }
}

void CSliderCtrlUDAK::ApplyLinkValue(const LinkValue& value) {
  int position = 0;
  switch (value.kind) {
    case LinkValue::kInt:
      position = value.intValue;
      break;
    case LinkValue::kDouble:
      position = ToInt(value.doubleValue);
      break;
    case LinkValue::kText: {
      number_edit::ScanInt(value.text != nullptr ? value.text : "", position);
      break;
    }
    default:
      return;
  }
  SendMessage(TBM_SETPOS, TRUE, position);
}

// ----- CSliderCtrlUDAKFloat ---------------------------------------------------

CSliderCtrlUDAKFloat::CSliderCtrlUDAKFloat() = default;

CSliderCtrlUDAKFloat::~CSliderCtrlUDAKFloat() = default;

double CSliderCtrlUDAKFloat::Scale() const { return PowerOfTen(m_precision); }

int CSliderCtrlUDAKFloat::ToPosition(double value) const { return ToInt(value * Scale()); }

void CSliderCtrlUDAKFloat::SetRange(double min, double max, BOOL redraw) {
  m_min = std::min(min, max);
  m_max = std::max(min, max);
  if (m_hWnd != nullptr) CSliderCtrl::SetRange(ToPosition(m_min), ToPosition(m_max), redraw);
}

void CSliderCtrlUDAKFloat::SetValue(double value) {
  m_value = value;
  if (m_hWnd != nullptr) SendMessage(TBM_SETPOS, TRUE, ToPosition(value));
}

double CSliderCtrlUDAKFloat::SetLineSize(double step) {
  const int previous = CSliderCtrl::SetLineSize(ToPosition(step));
  return previous / Scale();
}

double CSliderCtrlUDAKFloat::SetPageSize(double step) {
  const int previous = CSliderCtrl::SetPageSize(ToPosition(step));
  return previous / Scale();
}

void CSliderCtrlUDAKFloat::SetPrecision(int precision) {
  const double oldScale = Scale();
  double line = 0.0;
  double page = 0.0;
  int selectionStart = 0;
  if (m_hWnd != nullptr) {
    line = GetLineSize() / oldScale;
    page = GetPageSize() / oldScale;
    int selectionEnd = 0;
    GetSelection(selectionStart, selectionEnd);
  }
  const int oldPrecision = m_precision;
  m_precision = precision;
  if (m_min > m_max) std::swap(m_min, m_max);
  if (m_hWnd == nullptr) return;
  CSliderCtrl::SetRange(ToPosition(m_min), ToPosition(m_max), FALSE);
  CSliderCtrl::SetLineSize(ToPosition(line));
  CSliderCtrl::SetPageSize(ToPosition(page));
  if (selectionStart >= 0) {
    const int start = ToInt(selectionStart * PowerOfTen(precision - oldPrecision));
    SetSelection(start, start);
  }
  SendMessage(TBM_SETPOS, TRUE, ToPosition(m_value));
}

void CSliderCtrlUDAKFloat::PreSubclassWindow() {
  CSliderCtrlUDAK::PreSubclassWindow();
  // The trackbar's own tip shows the position while the thumb moves.
  ModifyStyle(0, TBS_TOOLTIPS);
  SetTipSide(TBTS_RIGHT);
}

void CSliderCtrlUDAKFloat::PushToPartner(bool requireLink) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  if (requireLink && m_linkId <= 0) return;
  CWnd* partner = parent->GetDlgItem(m_linkId);
  if (partner == nullptr) return;
  const double value = GetPos() / Scale();
  if (CWnd* object = CWnd::FromHandlePermanent(partner->m_hWnd)) {
    LinkValue record = LinkValue::Double(value, m_precision);
    object->SendMessage(WM_UDAK_LINKVALUE, reinterpret_cast<WPARAM>(&record));
  } else {
    gnSetDlgItemDouble(parent, m_linkId, value, m_precision);
  }
}

void CSliderCtrlUDAKFloat::ApplyLinkValue(const LinkValue& value) {
  switch (value.kind) {
    case LinkValue::kInt:
      m_value = value.intValue;
      break;
    case LinkValue::kDouble:
      if (value.precision != -1 && value.precision != m_precision) SetPrecision(value.precision);
      m_value = value.doubleValue;
      break;
    case LinkValue::kText:
      m_value = 0.0;
      number_edit::ScanDouble(value.text != nullptr ? value.text : "", m_value);
      break;
    default:
      Invalidate();
      return;
  }
  SendMessage(TBM_SETPOS, TRUE, ToPosition(m_value));
  Invalidate();
}

}  // namespace uvo
