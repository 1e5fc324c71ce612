#pragma once
// Dialog data exchange: DoDataExchange moves values between a dialog's
// members and its controls, to the controls (UpdateData(FALSE)) or back with
// validation (UpdateData(TRUE)). A value that does not read or is out of
// range is reported in a message box, the control gets the focus, and
// CUserException ends the exchange (UpdateData answers FALSE).
//
// Numbers are written and read in the C locale: DDX_Text of a double shows
// up to 15 significant digits ("%.15g"), of a float 6.

#include "platform/afx/CException.h"
#include "platform/afx/CString.h"
#include "platform/win/WinUser.h"

#include <string>

class CWnd;
class COleDateTime;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;

  // The control of an id (null when the dialog has none); it becomes the one
  // a failure puts the focus on.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Focuses the last prepared control (an edit gets its text selected) and
  // throws CUserException.
  [[noreturn]] void Fail();
};

void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
void DDX_Text(CDataExchange* pDX, int id, long& value);
void DDX_Text(CDataExchange* pDX, int id, unsigned long& value);
void DDX_Text(CDataExchange* pDX, int id, short& value);
void DDX_Text(CDataExchange* pDX, int id, BYTE& value);
void DDX_Text(CDataExchange* pDX, int id, float& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);

// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int id, int& value);
// `id` is the first radio button of its group (WS_GROUP); value is the index
// of the checked button in the group, -1 for none.
void DDX_Radio(CDataExchange* pDX, int id, int& value);
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
void DDX_CBString(CDataExchange* pDX, int id, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int id, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int id, int& index);
void DDX_LBString(CDataExchange* pDX, int id, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int id, CString& value);
void DDX_Slider(CDataExchange* pDX, int id, int& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int id, COleDateTime& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int id, CString& value);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minValue, UINT maxValue);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minValue, long maxValue);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minValue, short maxValue);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minValue, BYTE maxValue);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minValue, float maxValue);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);
