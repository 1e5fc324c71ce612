#pragma once
// The "Time Settings" dialog: the program-wide zero time, whether times are
// shown as dates or as durations, and the display format, with a live
// example.

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through
#include "core/base/ValueBox.h"      // holds them by value

#include "controls/ui/ControlsUDAK.h"
#include "controls/ui/DialogUDAK.h"
#include "controls/ui/GlobalTimeCtrl.h"
#include "platform/afx/CSpinButtonCtrl.h"

namespace uvo {

class CDlgGlobalTimeSettings : public CDialogUDAK {
 public:
  explicit CDlgGlobalTimeSettings(CWnd* parent = nullptr);
  ~CDlgGlobalTimeSettings() override;

  // What the example shows.
  static boost::posix_time::ptime ExampleTime();
  static boost::posix_time::time_duration ExampleDuration();

  int m_displayAs = 0;  // 0 absolute, 1 relative
  int m_dateFormat = 0;
  int m_relativeFormat = 0;
  int m_timeFormat = 0;
  kyr::ValueBox<boost::posix_time::ptime> m_zeroTime;
  bool m_specifyPrecision = false;
  int m_precision = 1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  void OnDisplayAsChanged();
  void OnDateFormatChanged();
  void OnTimeFormatChanged();
  void OnRelativeFormatChanged();
  void OnSpecifyPrecisionClicked();
  void OnPrecisionChanged();

  DECLARE_MESSAGE_MAP()

 private:
  bool IsRelativeMode() const;
  void ApplyDateRule();
  void ShowPrecisionControls();
  void UpdateExample();

  CComboBoxUDAK m_displayAsBox;
  CComboBoxUDAK m_relativeFormatBox;
  CComboBoxUDAK m_dateFormatBox;
  CComboBoxUDAK m_timeFormatBox;
  CToggleBoxUDAK m_specifyPrecisionBox;
  CEditUDAKInt m_precisionEdit;
  CSpinButtonCtrl m_precisionSpin;
  CGlobalTimeCtrl m_zeroTimeCtrl;
  bool m_ready = false;
};

}  // namespace uvo

// Runs the dialog over the program-wide time settings and, on OK, applies
// them; true on OK.
bool gtRunTimeSettingsDialog(CWnd* parent = nullptr);

// Makes the dialog the editor of gtEditTimeSettings (called at start-up).
void gtInstallTimeSettingsDialog();
