#include "controls/ui/MessageDialogs.h"

#include <algorithm>
#include <cstring>

#include "controls/ui/DialogItems.h"
#include "controls/ui/Services.h"
#include "core/diag/QuietMode.h"
#include "core/feedback/BusyCount.h"
#include "core/feedback/BusyScope.h"
#include "core/graphics/RefreshPauser.h"
#include "core/messages/MessageBoxes.h"
#include "core/messages/StatusText.h"
#include "geom/Services.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/MessageBox.h"

namespace uvo {
namespace {

// Template ids and controls of the dialogs (DialogBase.krc).
constexpr UINT kAskMeTemplate = 107;
constexpr UINT kChooseTemplate = 459;
constexpr const char* kRadioTemplate = "IDD_STANDARD_RADIO";
constexpr UINT kShowTextTemplate = 4302;
constexpr int kPromptGroup = 2195;
constexpr int kValueEdit = 2066;
constexpr int kChoiceList = 4065;
constexpr int kFirstRadio = 1001;
constexpr int kSecondRadio = 1002;
constexpr int kQuestion = 1003;
constexpr int kShownText = 3887;
constexpr int kShownLabel = 8029;

}  // namespace

// --- one value ---

CDlgAskMe::CDlgAskMe(CWnd* parent) : CDialogUDAK(kAskMeTemplate, parent) {}

bool CDlgAskMe::Run(bool* cancelled) {
  const bool accepted = DoModal() == IDOK;
  if (cancelled != nullptr) *cancelled = !accepted;
  return accepted;
}

bool CDlgAskMe::AskForText(const std::string& caption_, const std::string& prompt_,
                           std::string* value, bool* cancelled) {
  mode = kText;
  caption = caption_;
  prompt = prompt_;
  text = value ? *value : std::string();
  if (!Run(cancelled)) return false;
  if (value) *value = text;
  return true;
}

bool CDlgAskMe::AskForInt(const std::string& caption_, const std::string& prompt_, int* value,
                          int min, int max, bool* cancelled) {
  mode = kInt;
  caption = caption_;
  prompt = prompt_;
  intValue = value ? *value : 0;
  minValue = min;
  maxValue = max;
  if (!Run(cancelled)) return false;
  if (value) *value = intValue;
  return true;
}

bool CDlgAskMe::AskForDouble(const std::string& caption_, const std::string& prompt_, double* value,
                             double min, double max, int precision_, bool* cancelled,
                             int precisionFlags_) {
  mode = kDouble;
  caption = caption_;
  prompt = prompt_;
  doubleValue = value ? *value : 0.0;
  minValue = min;
  maxValue = max;
  precision = precision_;
  precisionFlags = precisionFlags_;
  if (!Run(cancelled)) return false;
  if (value) *value = doubleValue;
  return true;
}

void CDlgAskMe::DoDataExchange(CDataExchange* pDX) {
  CDialogUDAK::DoDataExchange(pDX);
  DDX_Text(pDX, kPromptGroup, prompt);
  switch (mode) {
    case kInt:
      if (!intEdit.GetSafeHwnd()) {
        DDX_Control(pDX, kValueEdit, intEdit);
        intEdit.SetRange(static_cast<int>(minValue), static_cast<int>(maxValue));
      }
      DDX_TextUDAK(pDX, kValueEdit, intValue);
      break;
    case kDouble:
      if (!doubleEdit.GetSafeHwnd()) {
        DDX_Control(pDX, kValueEdit, doubleEdit);
        doubleEdit.SetRange(minValue, maxValue);
        if (precisionFlags & kRoundToPrecision) {
          doubleEdit.SetRounding(precision);
        } else {
          doubleEdit.SetPrecision(precision);
        }
      }
      DDX_TextUDAK(pDX, kValueEdit, doubleValue, -1);
      break;
    default:
      if (!textEdit.GetSafeHwnd()) DDX_Control(pDX, kValueEdit, textEdit);
      DDX_TextUDAK(pDX, kValueEdit, text);
      break;
  }
}

BOOL CDlgAskMe::OnInitDialog() {
  CDialogUDAK::OnInitDialog();
  if (CWnd* edit = GetDlgItem(kValueEdit)) {
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SendMessage(EM_SCROLLCARET);
  }
  if (hideCancel) gnShowDlgItem(this, IDCANCEL, false);
  SetWindowText(caption.c_str());
  return FALSE;  // the focus is set
}

// --- a choice from a list ---

CDlgComboBox::CDlgComboBox(CWnd* parent) : CDialogUDAK(kChooseTemplate, parent) {}

bool CDlgComboBox::ChooseFromList(const std::string& caption_, const std::string& prompt_,
                                  const std::vector<std::string>& options_, int* choice) {
  caption = caption_;
  prompt = prompt_;
  options = options_;
  selection = choice ? *choice : -1;
  if (DoModal() != IDOK) return false;
  if (choice) *choice = selection;
  return true;
}

void CDlgComboBox::DoDataExchange(CDataExchange* pDX) {
  CDialogUDAK::DoDataExchange(pDX);
  DDX_Text(pDX, kPromptGroup, prompt);
  if (!combo.GetSafeHwnd()) DDX_Control(pDX, kChoiceList, combo);
}

BOOL CDlgComboBox::OnInitDialog() {
  const BOOL result = CDialogUDAK::OnInitDialog();
  if (topMost) SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowText(caption.c_str());
  for (const std::string& option : options) combo.AddString(option);
  // An index outside the list selects nothing.
  combo.SetCurSel(selection);
  return result;
}

void CDlgComboBox::OnOK() {
  selection = combo.GetCurSel();
  CDialogUDAK::OnOK();
}

// --- one of two ---

CDlgRadioGroup::CDlgRadioGroup(CWnd* parent) : CDialogUDAK(kRadioTemplate, parent) {}

void CDlgRadioGroup::DoDataExchange(CDataExchange* pDX) {
  CDialogUDAK::DoDataExchange(pDX);
  if (!firstRadio.GetSafeHwnd()) {
    DDX_Control(pDX, kFirstRadio, firstRadio);
    DDX_Control(pDX, kSecondRadio, secondRadio);
    DDX_Control(pDX, kQuestion, questionLabel);
  }
  DDX_Radio(pDX, kFirstRadio, choice);
}

BOOL CDlgRadioGroup::OnInitDialog() {
  const BOOL result = CDialogUDAK::OnInitDialog();
  SetWindowText(caption.c_str());
  SetDlgItemText(kFirstRadio, option1.c_str());
  SetDlgItemText(kSecondRadio, option2.c_str());
  SetDlgItemText(kQuestion, question.c_str());
  if (question.empty()) {
    // Without a question the dialog closes up over the label's place.
    CRect label;
    questionLabel.GetWindowRect(&label);
    const int h = label.Height();
    questionLabel.ShowWindow(SW_HIDE);
    for (int id : {kFirstRadio, kSecondRadio, static_cast<int>(IDOK), static_cast<int>(IDCANCEL)})
      gnOffsetDlgItem(this, id, 0, -h, 0, 0);
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - h,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (hideCancel) {
    CRect ok;
    CRect cancel;
    GetDlgItem(IDOK)->GetWindowRect(&ok);
    GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
    gnOffsetDlgItem(this, IDOK, cancel.right - ok.right, 0, 0, 0);
    gnShowDlgItem(this, IDCANCEL, false);
  }
  return result;
}

// --- a long text ---

CDlgShowText::CDlgShowText(std::string text_, std::string caption_, std::string label_,
                           CWnd* parent)
    : CDialogUDAK(kShowTextTemplate, parent),
      text(std::move(text_)),
      caption(std::move(caption_)),
      label(std::move(label_)) {}

void CDlgShowText::DoDataExchange(CDataExchange* pDX) {
  CDialogUDAK::DoDataExchange(pDX);
  if (!textBox.GetSafeHwnd()) DDX_Control(pDX, kShownText, textBox);
}

BOOL CDlgShowText::OnInitDialog() {
  CDialogUDAK::OnInitDialog();
  SetDlgItemText(kShownText, text.c_str());
  SetWindowText(caption.c_str());
  SetDlgItemText(kShownLabel, label.c_str());
  return TRUE;
}

void CDlgShowText::OnSizeChanged(int dx, int dy) {
  OffsetControl(GetDlgItem(kShownText), 0, 0, dx, dy);
  OffsetControl(GetDlgItem(IDOK), dx, dy, 0, 0);
  OffsetControl(GetDlgItem(kDialogHelpCommand), 0, dy, 0, 0);
  Invalidate(TRUE);
}

// --- status text ---

StatusBarText::~StatusBarText() { Clear(); }

void StatusBarText::Set(const std::string& text) {
  gnSetStatusText(text, 1, 0);
  isSet = true;
}

void StatusBarText::Clear() {
  if (!isSet) return;
  gnClearStatusText();
  isSet = false;
}

// --- busy state ---

namespace feedback {

HourglassScope::HourglassScope() = default;

HourglassScope::~HourglassScope() { Stop(); }

void HourglassScope::Start() {
  if (scope) return;
  scope = std::make_unique<BusyScope>(false, false, fbGetBusySignal());
}

void HourglassScope::Stop() {
  if (connection.connected()) connection.disconnect();
  scope.reset();
}

BusySuspend::~BusySuspend() { Resume(); }

void BusySuspend::Suspend() {
  if (active) return;
  savedCount = fbBusyCount;
  if (fbBusyCount > 0) fbBusyCount = 0;
  active = true;
}

void BusySuspend::Resume() {
  if (!active) return;
  for (int i = 0; i < savedCount; ++i) ++fbBusyCount;
  active = false;
}

}  // namespace feedback
}  // namespace uvo

// --- free functions ---

bool guPromptForText(const std::string& caption, const std::string& prompt, std::string& value,
                     bool& cancelled) {
  uvo::CDlgAskMe dialog;
  return dialog.AskForText(caption, prompt, &value, &cancelled);
}

bool guPromptForText(const std::string& caption, const std::string& prompt, std::string& value,
                     bool* cancelled) {
  uvo::CDlgAskMe dialog;
  return dialog.AskForText(caption, prompt, &value, cancelled);
}

bool guPromptForText(const std::string& caption, const std::string& prompt, char* value, int size,
                     bool* cancelled) {
  std::string text = value ? value : "";
  uvo::CDlgAskMe dialog;
  if (!dialog.AskForText(caption, prompt, &text, cancelled)) return false;
  if (value != nullptr && size > 0) {
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(value, text.data(), n);
    value[n] = '\0';
  }
  return true;
}

bool guPromptForDouble(double* value, int precision, double min, double max,
                       const std::string& caption, const std::string& prompt) {
  return guPromptForDouble(value, precision, min, max, caption, prompt, nullptr);
}

bool guPromptForDouble(double* value, int precision, double min, double max,
                       const std::string& caption, const std::string& prompt, bool* cancelled,
                       int precisionFlags) {
  uvo::CDlgAskMe dialog;
  return dialog.AskForDouble(caption, prompt, value, min, max, precision, cancelled,
                             precisionFlags);
}

bool guPromptForInt(int* value, int min, int max, const char* prompt, const char* caption, int) {
  uvo::CDlgAskMe dialog;
  return dialog.AskForInt(caption ? caption : "", prompt ? prompt : "", value, min, max, nullptr);
}

bool guChooseFromList(const std::string& caption, const std::string& prompt,
                      const std::vector<std::string>& options, int* choice) {
  uvo::CDlgComboBox dialog;
  return dialog.ChooseFromList(caption, prompt, options, choice);
}

bool guChooseFromList(const char* caption, const char* prompt, const std::vector<CString>& options,
                      int* choice) {
  std::vector<std::string> texts;
  texts.reserve(options.size());
  for (const CString& option : options) texts.emplace_back(option.GetString());
  return guChooseFromList(std::string(caption ? caption : ""), std::string(prompt ? prompt : ""),
                          texts, choice);
}

bool guChooseOneOfTwo(const std::string& caption, const std::string& option1,
                      const std::string& option2, int* choice, const char* question,
                      bool hideCancel) {
  if (uvo::IsQuiet()) return true;
  uvo::CDlgRadioGroup dialog;
  dialog.caption = caption;
  dialog.option1 = option1;
  dialog.option2 = option2;
  dialog.question = question ? question : "";
  dialog.hideCancel = hideCancel;
  dialog.choice = (choice && *choice == 1) ? 1 : 0;
  if (dialog.DoModal() != IDOK) return false;
  if (choice) *choice = dialog.choice;
  return true;
}

int guMessageBox(int, const std::string& text, UINT type) {
  uvo::feedback::BusySuspend suspend;
  suspend.Suspend();
  uvo::EGraphicsWindowRefreshPauser pauser;
  pauser.Pause();
  return ::MessageBox(nullptr, text.c_str(), AfxGetAppName(), type | MB_TASKMODAL);
}

void guAskQuestion(int kind, const char* text, UINT type, int* answer) {
  const int button = guMessageBox(kind, text ? text : "", type);
  if (answer == nullptr) return;
  if (button == IDOK || button == IDYES) {
    *answer = 1;
  } else if (button == IDCANCEL || button == IDNO) {
    *answer = 0;
  }
}

namespace {

// Everything after the last separator, either kind.
std::string FileNameOfPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string guOutOfMemoryText(const std::string& detail) {
  return "This machine does not have enough memory to continue "
         "this operation.  Save your data and exit. (" +
         detail + ")";
}

std::string guCannotOpenFileText(const std::string& path) {
  return "ERROR:  Could not open file: '" + FileNameOfPath(path) + "'";
}

std::string guFileNotFoundText(const std::string& path) {
  return "ERROR:  File not found: '" + FileNameOfPath(path) + "'";
}

void guReportOutOfMemory(const std::string& detail) {
  auto* flush = kyr::Services<uvo::controls::Services>().graphicsFlush;
  for (int round = 0; round < 2; ++round) {
    ::MessageBeep(0);
    flush->FlushDrawing();
  }
  gnShowMessage(2, guOutOfMemoryText(detail));
}

void guReportCannotOpenFile(const std::string& path) {
  gnShowMessage(2, guCannotOpenFileText(path));
}

void guReportFileNotFound(const std::string& path) { gnShowMessage(2, guFileNotFoundText(path)); }

namespace {

class DialogOutOfMemoryReport final : public uvo::geom::OutOfMemoryReport {
 public:
  void ReportOutOfMemory(const std::string& operation) override { guReportOutOfMemory(operation); }
};

}  // namespace

uvo::geom::OutOfMemoryReport& guOutOfMemoryReport() {
  static DialogOutOfMemoryReport report;
  return report;
}
