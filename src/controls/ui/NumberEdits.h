#pragma once
// Edit controls for numbers. CEditUDAK restores the text it had when it got
// the focus on Escape, commits on Enter, shows its whole text in a tool tip
// when the text does not fit and sends the hover notification.
// CEditUDAKFloat keeps a double clamped to a range, lets through only what
// can form a number (typed, pasted or set), shows the value with a given
// number of decimals (or automatically) and can mirror a linked partner;
// CEditUDAKInt does the same for an int. Numbers are read and written in
// the C locale whatever the user's locale. DDX_TextUDAK and companions move
// values between dialog members and these controls.

#include <climits>
#include <string>

#include "platform/afx/CEdit.h"

class CDataExchange;

namespace uvo {

class CToolTipUDAK;
struct LinkValue;

// The text rules of the number edits, without a window.
namespace number_edit {

// The 81 characters refused while typing into a number edit: the blank,
// the letters except e and E and the punctuation except + - .
const std::string& RejectedChars();
inline constexpr char kAcceptedFloatChars[] = "1234567890-+eE.";
inline constexpr char kAcceptedIntChars[] = "1234567890+-eE";

// The shape of a number, read left to right: a sign only first or right
// after the exponent letter, one point and not after the exponent letter,
// one exponent letter. Digits and other characters are not judged; an
// empty text passes.
bool HasNumberShape(const std::string& text);
// Every character is one of `accepted`.
bool OnlyChars(const std::string& text, const std::string& accepted);
// The text with [selStart, selEnd) replaced by `insert`.
std::string ReplaceSelection(const std::string& text, int selStart, int selEnd,
                             const std::string& insert);
// C "%lf" and "%d" reading (leading blanks, then the longest number prefix),
// always in the C locale; false when no number is read.
bool ScanDouble(const std::string& text, double& value);
bool ScanInt(const std::string& text, int& value);
// The program's number text: precision -1 automatic, n exactly n decimals;
// with `rounded` the value is first rounded to n decimals and trailing zeros
// are dropped.
std::string NumberText(double value, int precision, bool rounded = false);
// Text without leading blanks, tabs and line ends.
std::string TrimLeadingSpace(const std::string& text);

}  // namespace number_edit

class CEditUDAK : public CEdit {
 public:
  CEditUDAK();
  ~CEditUDAK() override;

  virtual void Show(bool show);
  // The program's number text of the value (precision -1: automatic).
  virtual void SetValue(double value, int precision);
  // The decimal digits of the value.
  virtual void SetValue(int value);

  BOOL PreTranslateMessage(MSG* pMsg) override;

  bool HasFocus() const { return m_hasFocus; }
  const std::string& FocusText() const { return m_focusText; }
  bool IsTipShown() const { return m_tooltip != nullptr; }
  std::string Text() const;

  static constexpr UINT_PTR kTipTimer = 1;
  static constexpr UINT kRestMs = 1000;
  static constexpr UINT kCheckMs = 500;

 protected:
  void OnSetFocus(CWnd* oldWnd);
  void OnKillFocus(CWnd* newWnd);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnMouseMove(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

  // The base focus handling, shared by the derived handlers.
  void BaseSetFocus(CWnd* oldWnd);
  void BaseKillFocus(CWnd* newWnd);
  void RemoveTip();

  CToolTipUDAK* m_tooltip = nullptr;
  std::string m_focusText;
  bool m_hasFocus = false;
};

class CEditUDAKFloat : public CEditUDAK {
 public:
  CEditUDAKFloat();

  // Clamps to the range (a NaN becomes the minimum), stores, takes the
  // precision when it is 0 or more and shows the value.
  void SetValue(double value, int precision) override;
  void SetValue(int value) override;
  // The range in either order; a stored value outside it is moved in.
  virtual void SetRange(double a, double b);
  virtual void SetRange(int a, int b);
  // Shows the stored value (rounding it first when a rounding is set).
  virtual void UpdateText();

  // While the user edits: the text read as a number and clamped (the stored
  // value when it holds none), the stored value unchanged. Otherwise the
  // stored value.
  double GetValue() const;
  void SetPrecision(int decimals);
  void SetRounding(int decimals);

  double GetMin() const { return m_min; }
  double GetMax() const { return m_max; }
  int GetPrecision() const { return m_precision; }
  int GetLinkId() const { return m_linkId; }

  std::string m_rejectChars;
  std::string m_acceptChars = number_edit::kAcceptedFloatChars;
  int m_precision = -1;
  int m_rounding = -1;
  double m_value = 0.0;
  double m_min = -1.7976931348623157e308;
  double m_max = 1.7976931348623157e308;
  int m_linkId = 0;

 protected:
  void OnChar(UINT key, UINT repeat, UINT flags);
  LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  void OnSetFocus(CWnd* oldWnd);
  void OnKillFocus(CWnd* newWnd);
  LRESULT OnLink(WPARAM wParam, LPARAM lParam);
  LRESULT OnLinkValue(WPARAM wParam, LPARAM lParam);
  BOOL OnChange();
  DECLARE_MESSAGE_MAP()

  // Reads the typed text into the stored value when leaving the field.
  virtual void CommitText();
  // A text set from outside (a spin button's buddy text, a helper) becomes
  // the stored value, clamped, so that the value follows what is shown.
  virtual void AdoptText(const std::string& text);
  // Sets the text of the stored value; not adopted back.
  void ShowText(const std::string& text);
  // Applies a partner's value.
  void ApplyLinkValue(const LinkValue& value);
  // Sends the own value to the linked partner.
  void PushToPartner();
  // The value read from a partner's text.
  virtual void SetValueFromText(const std::string& text);
  // The own value as a partner receives it.
  virtual LinkValue OwnLinkValue() const;
  // Shows the own value in a partner that is a plain edit.
  virtual void ShowInPlainPartner(CWnd* dialog, int id) const;

 private:
  bool m_showingValue = false;
};

class CEditUDAKInt : public CEditUDAKFloat {
 public:
  CEditUDAKInt();

  // Truncates toward zero; the precision is ignored.
  void SetValue(double value, int precision) override;
  void SetValue(int value) override;
  void SetRange(double a, double b) override;
  void SetRange(int a, int b) override;
  void UpdateText() override;

  // While the user edits: the text read as a whole number ("1e3" reads 1)
  // and clamped, else the stored value. Otherwise the stored value.
  int GetValue() const;
  int GetMin() const { return m_intMin; }
  int GetMax() const { return m_intMax; }
  int Clamp(int value) const;

  int m_intValue = 0;
  int m_intMin = INT_MIN;
  int m_intMax = INT_MAX;

 protected:
  void CommitText() override;
  void AdoptText(const std::string& text) override;
  void SetValueFromText(const std::string& text) override;
  LinkValue OwnLinkValue() const override;
  void ShowInPlainPartner(CWnd* dialog, int id) const override;
};

}  // namespace uvo

// Exchange of a double with a number edit (shown with `precision`
// decimals); with any other control, DDX_Text.
void DDX_TextUDAK(CDataExchange* pDX, int id, double& value, int precision);
// Exchange of an int with a number edit (a float edit's value is truncated
// toward zero); with any other control, DDX_Text.
void DDX_TextUDAK(CDataExchange* pDX, int id, int& value);
void DDX_TextUDAK(CDataExchange* pDX, int id, std::string& value);
// Check boxes: a bool from the check state; a byte keeps the state (2 for
// an indeterminate box).
void DDX_CheckBool(CDataExchange* pDX, int id, bool& value);
void DDX_CheckByte(CDataExchange* pDX, int id, BYTE& value);
