#pragma once
// The small services through which commands talk to the user: one-value
// prompts, a choice from a list or between two options, a long text to
// read, fixed error reports and a plain message box, a status-bar text that
// stays until its owner removes it, the hourglass scope and the busy
// suspension that lifts the busy count while a modal box is up.

#include <memory>
#include <string>
#include <vector>

#include <boost/signals2/connection.hpp>  // the hourglass scope holds one

#include "controls/ui/DialogUDAK.h"
#include "controls/ui/NumberEdits.h"  // the prompt's editors are members

namespace uvo {

// One value: a text (mode 0), a whole number (1) or a real number (2).
class CDlgAskMe : public CDialogUDAK {
 public:
  enum Mode : int { kText = 0, kInt = 1, kDouble = 2 };
  // Bit of precisionFlags: round the number to `precision` decimals (the
  // shown text is what is stored) instead of only showing that many.
  static constexpr int kRoundToPrecision = 4;

  explicit CDlgAskMe(CWnd* parent = nullptr);

  // Each copies the value in, runs the dialog and, on OK, copies the edited
  // value back and answers true. `cancelled` (may be null) tells whether
  // the user cancelled.
  bool AskForText(const std::string& caption, const std::string& prompt, std::string* value,
                  bool* cancelled);
  bool AskForInt(const std::string& caption, const std::string& prompt, int* value, int min,
                 int max, bool* cancelled);
  bool AskForDouble(const std::string& caption, const std::string& prompt, double* value,
                    double min, double max, int precision, bool* cancelled,
                    int precisionFlags = kRoundToPrecision);

  CEditUDAK textEdit;
  CEditUDAKFloat doubleEdit;
  CEditUDAKInt intEdit;
  std::string prompt;
  std::string text;
  std::string caption;
  int intValue = 0;
  double doubleValue = 0.0;
  int precision = 2;
  int precisionFlags = kRoundToPrecision;
  int mode = kText;
  // Whole numbers in integer mode.
  double minValue = -10000;
  double maxValue = 10000;
  bool hideCancel = false;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  bool Run(bool* cancelled);
};

// One entry of a list, in a drop-down list.
class CDlgComboBox : public CDialogUDAK {
 public:
  explicit CDlgComboBox(CWnd* parent = nullptr);

  // Opens with entry *choice selected (none when it is not in the list);
  // true on OK with *choice the selected index (-1 when none).
  bool ChooseFromList(const std::string& caption, const std::string& prompt,
                      const std::vector<std::string>& options, int* choice);

  CComboBoxUDAK combo;
  std::string caption;
  std::string prompt;
  std::vector<std::string> options;
  int selection = -1;
  // Makes the dialog a topmost window when it opens.
  bool topMost = false;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};

// One of two options; the question above them is optional.
class CDlgRadioGroup : public CDialogUDAK {
 public:
  explicit CDlgRadioGroup(CWnd* parent = nullptr);

  CRadioButtonUDAK firstRadio;
  CRadioButtonUDAK secondRadio;
  CStatic questionLabel;
  std::string caption;
  std::string option1;
  std::string option2;
  std::string question;
  int choice = 0;  // 0 first, 1 second
  bool hideCancel = false;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};

// A long text in a read-only box that grows with the dialog.
class CDlgShowText : public CDialogUDAK {
 public:
  CDlgShowText(std::string text, std::string caption, std::string label, CWnd* parent = nullptr);

  CEditUDAK textBox;
  std::string text;
  std::string caption;
  std::string label;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSizeChanged(int dx, int dy) override;
};

// A text in the main frame's status bar until Clear or the end of the
// holder.
class StatusBarText {
 public:
  StatusBarText() = default;
  ~StatusBarText();
  StatusBarText(const StatusBarText&) = delete;
  StatusBarText& operator=(const StatusBarText&) = delete;

  void Set(const std::string& text);
  // Removes the text this holder showed; nothing otherwise.
  void Clear();

  bool isSet = false;
};

namespace feedback {

class BusyScope;

// Marks a long operation as busy (the hourglass shows) from Start to Stop
// or the end of the scope. A second Start does not nest.
class HourglassScope {
 public:
  HourglassScope();
  ~HourglassScope();
  HourglassScope(const HourglassScope&) = delete;
  HourglassScope& operator=(const HourglassScope&) = delete;

  void Start();
  void Stop();
  bool IsStarted() const { return scope != nullptr; }

  std::unique_ptr<BusyScope> scope;
  boost::signals2::connection connection;
};

// Lifts the busy count while a modal box is up, so that the box takes input
// although a busy scope is open; the count comes back with Resume or the end
// of the guard, also when an exception passes. The busy scopes stay open.
class BusySuspend {
 public:
  BusySuspend() = default;
  ~BusySuspend();
  BusySuspend(const BusySuspend&) = delete;
  BusySuspend& operator=(const BusySuspend&) = delete;

  void Suspend();
  void Resume();

  bool active = false;
  int savedCount = 0;
};

}  // namespace feedback
}  // namespace uvo

// Value prompts: true on OK (the value written back), false on Cancel (the
// value untouched).
bool guPromptForText(const std::string& caption, const std::string& prompt, std::string& value,
                     bool& cancelled);
bool guPromptForText(const std::string& caption, const std::string& prompt, std::string& value,
                     bool* cancelled = nullptr);
// The text in a caller's buffer of `size` characters; a longer answer is cut
// to fit.
bool guPromptForText(const std::string& caption, const std::string& prompt, char* value, int size,
                     bool* cancelled = nullptr);
bool guPromptForDouble(double* value, int precision, double min, double max,
                       const std::string& caption, const std::string& prompt);
bool guPromptForDouble(double* value, int precision, double min, double max,
                       const std::string& caption, const std::string& prompt, bool* cancelled,
                       int precisionFlags = uvo::CDlgAskMe::kRoundToPrecision);
// The prompt comes before the caption here; the last argument is not used.
bool guPromptForInt(int* value, int min, int max, const char* prompt, const char* caption,
                    int unused = 0);

// A choice from a list: true on OK with *choice the selected index, -1
// when nothing is selected.
bool guChooseFromList(const std::string& caption, const std::string& prompt,
                      const std::vector<std::string>& options, int* choice);
bool guChooseFromList(const char* caption, const char* prompt, const std::vector<CString>& options,
                      int* choice);

// A choice between two options: true on OK with *choice 0 or 1. When the
// program runs unattended nothing is shown and the answer is true with
// *choice unchanged.
bool guChooseOneOfTwo(const std::string& caption, const std::string& option1,
                      const std::string& option2, int* choice, const char* question = nullptr,
                      bool hideCancel = false);

// A task-modal box with no owner and the application's name as caption; the
// busy count is lifted and the main window's redraws held while it is up.
// Answers the button id.
int guMessageBox(int unused, const std::string& text, UINT type);
// guMessageBox; *answer becomes 1 for OK or Yes, 0 for Cancel or No, and is
// unchanged for any other button.
void guAskQuestion(int unused, const char* text, UINT type, int* answer);

// Error reports through the program's message function.
void guReportOutOfMemory(const std::string& detail);
void guReportCannotOpenFile(const std::string& path);
void guReportFileNotFound(const std::string& path);
// The texts of the reports.
std::string guOutOfMemoryText(const std::string& detail);
std::string guCannotOpenFileText(const std::string& path);
std::string guFileNotFoundText(const std::string& path);

namespace uvo::geom {
class OutOfMemoryReport;
}

// guReportOutOfMemory as the geometry kernel's out-of-memory report.
uvo::geom::OutOfMemoryReport& guOutOfMemoryReport();
