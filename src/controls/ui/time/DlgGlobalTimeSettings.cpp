#include "controls/ui/time/DlgGlobalTimeSettings.h"

#include <exception>
#include <string>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "controls/ui/ControlsIds.h"
#include "core/time/DateUtil.h"
#include "core/time/GlobalTime.h"
#include "core/time/TimeFormat.h"
#include "core/time/TimeRef.h"
#include "core/time/TimeSettingsEditor.h"
#include "platform/afx/CDataExchange.h"

namespace uvo {
namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

constexpr const char* kTemplateName = "IDD_UVO_GLOBAL_TIME_SETTINGS";

bool IsDecimalRelativeFormat(int format) { return format >= 4 && format <= 7; }

void Fill(CComboBox& box, const std::vector<std::string>& texts) {
  box.ResetContent();
  for (const std::string& text : texts) box.AddString(text.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgGlobalTimeSettings, CDialogUDAK)
  ON_CBN_SELCHANGE(IDC_UVO_TIME_DISPLAY_AS, OnDisplayAsChanged)
  ON_CBN_SELCHANGE(IDC_UVO_TIME_DATE_FORMAT, OnDateFormatChanged)
  ON_CBN_SELCHANGE(IDC_UVO_TIME_TIME_FORMAT, OnTimeFormatChanged)
  ON_CBN_SELCHANGE(IDC_UVO_TIME_REL_FORMAT, OnRelativeFormatChanged)
  ON_BN_CLICKED(IDC_UVO_TIME_SPECIFY_PRECISION, OnSpecifyPrecisionClicked)
  ON_EN_CHANGE(IDC_UVO_TIME_PRECISION, OnPrecisionChanged)
END_MESSAGE_MAP()

CDlgGlobalTimeSettings::CDlgGlobalTimeSettings(CWnd* parent)
    : CDialogUDAK(kTemplateName, parent),
      m_zeroTime(boost::posix_time::ptime(gr::date(1900, 1, 1))) {}

CDlgGlobalTimeSettings::~CDlgGlobalTimeSettings() = default;

pt::ptime CDlgGlobalTimeSettings::ExampleTime() {
  return pt::ptime(gr::date(2000, 5, 25), pt::hours(15) + pt::minutes(22) + pt::seconds(30));
}

pt::time_duration CDlgGlobalTimeSettings::ExampleDuration() {
  return pt::hours(10 * 24 + 20) + pt::minutes(30) + pt::seconds(40);
}

void CDlgGlobalTimeSettings::DoDataExchange(CDataExchange* pDX) {
  CDialogUDAK::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_UVO_TIME_ZERO, m_zeroTimeCtrl);
  DDX_Control(pDX, IDC_UVO_TIME_DISPLAY_AS, m_displayAsBox);
  DDX_Control(pDX, IDC_UVO_TIME_REL_FORMAT, m_relativeFormatBox);
  DDX_Control(pDX, IDC_UVO_TIME_DATE_FORMAT, m_dateFormatBox);
  DDX_Control(pDX, IDC_UVO_TIME_TIME_FORMAT, m_timeFormatBox);
  DDX_Control(pDX, IDC_UVO_TIME_SPECIFY_PRECISION, m_specifyPrecisionBox);
  DDX_Control(pDX, IDC_UVO_TIME_PRECISION, m_precisionEdit);
  DDX_Control(pDX, IDC_UVO_TIME_PRECISION_SPIN, m_precisionSpin);
  DDX_CBIndex(pDX, IDC_UVO_TIME_DISPLAY_AS, m_displayAs);
  DDX_TextUDAK(pDX, IDC_UVO_TIME_PRECISION, m_precision);
}

BOOL CDlgGlobalTimeSettings::OnInitDialog() {
  const BOOL result = CDialogUDAK::OnInitDialog();

  Fill(m_displayAsBox, {"Absolute Date/Time", "Relative Time"});
  const auto dateTexts = TimeFormat::AbsDateFormatTexts();
  const auto relativeTexts = TimeFormat::RelTimeFormatTexts();
  const auto timeTexts = TimeFormat::AbsTimeFormatTexts();
  Fill(m_dateFormatBox, dateTexts);
  Fill(m_relativeFormatBox, relativeTexts);
  Fill(m_timeFormatBox, timeTexts);

  if (m_dateFormat < 0 || m_dateFormat >= static_cast<int>(dateTexts.size())) m_dateFormat = 0;
  if (m_relativeFormat < 0 || m_relativeFormat >= static_cast<int>(relativeTexts.size()))
    m_relativeFormat = 0;
  if (m_dateFormat == 0) {
    m_timeFormat = 0;
  } else if (m_timeFormat <= 0 || m_timeFormat >= static_cast<int>(timeTexts.size())) {
    m_timeFormat = 1;
  }
  m_displayAsBox.SetCurSel(m_displayAs);
  m_dateFormatBox.SetCurSel(m_dateFormat);
  m_relativeFormatBox.SetCurSel(m_relativeFormat);
  m_timeFormatBox.SetCurSel(m_timeFormat);

  m_zeroTimeCtrl.SetTimeRef(TimeRef(m_zeroTime.Get()), gtGetGlobalTime()->GetTimeFormat(),
                            m_zeroTime);

  m_precisionSpin.SetBuddy(&m_precisionEdit);
  m_precisionSpin.SetRange(1, 10);
  m_precisionEdit.SetRange(1, 10);
  m_precisionEdit.SetValue(m_precision);
  m_specifyPrecisionBox.SetCheck(m_specifyPrecision ? BST_CHECKED : BST_UNCHECKED);

  m_ready = true;
  OnDisplayAsChanged();
  return result;
}

bool CDlgGlobalTimeSettings::IsRelativeMode() const { return m_displayAsBox.GetCurSel() == 1; }

void CDlgGlobalTimeSettings::OnDisplayAsChanged() {
  if (!m_ready) return;
  const bool relative = IsRelativeMode();
  // Takes effect at once, even when the dialog is cancelled later.
  gtGetGlobalTime()->SetReferenceType(relative ? RT_RELATIVE : RT_ABSOLUTE);
  if (relative) {
    SetDlgItemText(IDC_UVO_TIME_DATE_LABEL, "Format:");
    gnShowDlgItem(this, IDC_UVO_TIME_TIME_LABEL, false);
    gnShowDlgItem(this, IDC_UVO_TIME_TIME_FORMAT, false);
    gnShowDlgItem(this, IDC_UVO_TIME_DATE_FORMAT, false);
    gnShowDlgItem(this, IDC_UVO_TIME_REL_FORMAT, true);
    ShowPrecisionControls();
  } else {
    SetDlgItemText(IDC_UVO_TIME_DATE_LABEL, "Date Format:");
    SetDlgItemText(IDC_UVO_TIME_TIME_LABEL, "Time Format:");
    gnShowDlgItem(this, IDC_UVO_TIME_TIME_LABEL, true);
    gnShowDlgItem(this, IDC_UVO_TIME_TIME_FORMAT, true);
    gnShowDlgItem(this, IDC_UVO_TIME_DATE_FORMAT, true);
    gnShowDlgItem(this, IDC_UVO_TIME_REL_FORMAT, false);
    gnShowDlgItem(this, IDC_UVO_TIME_SPECIFY_PRECISION, false);
    gnShowDlgItem(this, IDC_UVO_TIME_PRECISION, false);
    gnShowDlgItem(this, IDC_UVO_TIME_PRECISION_SPIN, false);
    ApplyDateRule();
  }
  UpdateExample();
}

void CDlgGlobalTimeSettings::ApplyDateRule() {
  const int date = m_dateFormatBox.GetCurSel();
  const int time = m_timeFormatBox.GetCurSel();
  if (date == 0) {
    m_timeFormatBox.SetCurSel(0);
  } else if (date > 0 && time == 0) {
    m_timeFormatBox.SetCurSel(1);
  }
}

void CDlgGlobalTimeSettings::OnDateFormatChanged() {
  if (!m_ready) return;
  if (!IsRelativeMode()) ApplyDateRule();
  SetDlgItemText(IDC_UVO_TIME_TIME_LABEL, "Time Format:");
  UpdateExample();
}

void CDlgGlobalTimeSettings::OnTimeFormatChanged() {
  if (!m_ready) return;
  const int date = m_dateFormatBox.GetCurSel();
  const int time = m_timeFormatBox.GetCurSel();
  if (time == 0) {
    m_dateFormatBox.SetCurSel(0);
  } else if (time > 0 && date == 0) {
    m_dateFormatBox.SetCurSel(1);
  }
  UpdateExample();
}

void CDlgGlobalTimeSettings::ShowPrecisionControls() {
  const bool decimal = IsDecimalRelativeFormat(m_relativeFormatBox.GetCurSel());
  gnShowDlgItem(this, IDC_UVO_TIME_SPECIFY_PRECISION, decimal);
  gnShowDlgItem(this, IDC_UVO_TIME_PRECISION, decimal);
  gnShowDlgItem(this, IDC_UVO_TIME_PRECISION_SPIN, decimal);
  if (decimal) {
    const bool checked = m_specifyPrecisionBox.IsChecked();
    gnEnableDlgItem(this, IDC_UVO_TIME_PRECISION, checked);
    gnEnableDlgItem(this, IDC_UVO_TIME_PRECISION_SPIN, checked);
  }
}

void CDlgGlobalTimeSettings::OnRelativeFormatChanged() {
  if (!m_ready) return;
  ShowPrecisionControls();
  UpdateExample();
}

void CDlgGlobalTimeSettings::OnSpecifyPrecisionClicked() {
  if (!m_ready) return;
  const bool checked = m_specifyPrecisionBox.IsChecked();
  gnEnableDlgItem(this, IDC_UVO_TIME_PRECISION, checked);
  gnEnableDlgItem(this, IDC_UVO_TIME_PRECISION_SPIN, checked);
  UpdateExample();
}

void CDlgGlobalTimeSettings::OnPrecisionChanged() {
  if (!m_ready) return;
  UpdateExample();
}

void CDlgGlobalTimeSettings::UpdateExample() {
  TimeFormat format;
  std::string text;
  try {
    if (IsRelativeMode()) {
      const int relative = m_relativeFormatBox.GetCurSel();
      if (relative < 0) return;
      const bool precise = IsDecimalRelativeFormat(relative) && m_specifyPrecisionBox.IsChecked();
      format.SetRelTimeFormat(relative, precise ? m_precisionEdit.GetValue() : -1);
      text = format.FormatDuration(ExampleDuration());
    } else {
      format.SetAbsDateTimeFormat(m_dateFormatBox.GetCurSel(), m_timeFormatBox.GetCurSel());
      text = format.FormatTime(ExampleTime());
    }
  } catch (const std::exception&) {
    // A pair the rules above never leave (one list on the regional setting
    // only) has no example.
    text.clear();
  }
  SetDlgItemText(IDC_UVO_TIME_EXAMPLE, text.c_str());
}

void CDlgGlobalTimeSettings::OnOK() {
  m_dateFormat = m_dateFormatBox.GetCurSel();
  m_relativeFormat = m_relativeFormatBox.GetCurSel();
  m_timeFormat = m_timeFormatBox.GetCurSel();
  m_displayAs = m_displayAsBox.GetCurSel();
  COleDateTime shown;
  if (m_zeroTimeCtrl.GetTime(shown)) m_zeroTime = duOleToPtime(shown);
  m_specifyPrecision = m_specifyPrecisionBox.IsChecked();
  CDialogUDAK::OnOK();
}

}  // namespace uvo

bool gtRunTimeSettingsDialog(CWnd* parent) {
  auto global = gtGetGlobalTime();
  uvo::CDlgGlobalTimeSettings dialog(parent);
  const uvo::TimeFormat current = global->GetTimeFormat();
  dialog.m_displayAs = global->GetReferenceType() == uvo::RT_RELATIVE ? 1 : 0;
  dialog.m_dateFormat = current.GetAbsDateFormat();
  dialog.m_timeFormat = current.GetAbsTimeFormat();
  dialog.m_relativeFormat = current.GetRelTimeFormat();
  dialog.m_zeroTime = global->GetZeroTime();
  if (uvo::IsDecimalRelativeFormat(current.GetRelTimeFormat()) && current.GetPrecision() != -1) {
    dialog.m_specifyPrecision = true;
    dialog.m_precision = current.GetPrecision();
  }
  if (dialog.DoModal() != IDOK) return false;

  global->SetReferenceType(dialog.m_displayAs == 1 ? uvo::RT_RELATIVE : uvo::RT_ABSOLUTE);
  uvo::TimeFormat format = global->GetTimeFormat();
  format.SetAbsDateTimeFormat(dialog.m_dateFormat, dialog.m_timeFormat);
  const bool precise =
      uvo::IsDecimalRelativeFormat(dialog.m_relativeFormat) && dialog.m_specifyPrecision;
  format.SetRelTimeFormat(dialog.m_relativeFormat, precise ? dialog.m_precision : -1);
  global->SetZeroTime(dialog.m_zeroTime);
  global->SetTimeFormat(format);
  etRefreshTimeSteps();
  return true;
}

void gtInstallTimeSettingsDialog() {
  gtSetTimeSettingsEditor([] { return gtRunTimeSettingsDialog(nullptr); });
}
