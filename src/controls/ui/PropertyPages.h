#pragma once
// Base of the program's property pages: the status-bar prompts, the label
// hook, the help hook and the canvas hooks of the dialog base, brought to
// pages. A page exchanges its data once, when the sheet is accepted: leaving
// a page neither validates nor saves it, and coming back to it keeps what the
// user typed.

#include <string>

#include "controls/ui/DialogUDAK.h"  // canvas messages and records
#include "core/help/HelpHandler.h"
#include "platform/afx/CPropertyPage.h"

namespace uvo {

class CPropertyPageUDAK : public CPropertyPage, public HelpPropertyPage, public CanvasHooks {
 public:
  // The size of the page record the sheet expects.
  static constexpr UINT kPageRecordSize = 52;

  explicit CPropertyPageUDAK(UINT templateId);
  // `dialogId` is the key of the page's prompts and help.
  CPropertyPageUDAK(LPCTSTR templateName, int dialogId);

  // The tab's caption; only while the page has no window.
  void SetCaption(const std::string& caption);
  const CString& GetCaption() const { return m_caption; }
  // Registers the status-bar prompt of a control of this page.
  void SetControlPrompt(int controlId, const std::string& text);
  // Moves a control by (dx, dy) and grows it by (dw, dh).
  void OffsetDlgItem(int controlId, int dx, int dy, int dw, int dh);

  virtual int GetDialogId();
  // The sheet's text, then a blank and the page's own text when it differs.
  virtual std::string GetTitle();
  virtual void OnHelp();
  virtual bool OnLabelText(int controlId, std::string& text);
  virtual void ShowControlPrompt(int controlId);
  // The canvas hooks come from CanvasHooks.

  // The help handler's view of the page.
  int GetHelpId() override { return GetDialogId(); }
  std::string GetHelpTitle() override { return GetTitle(); }

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;

  int LastPromptId() const { return m_lastPromptId; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void OnMouseMove(UINT flags, CPoint point);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

  int m_dialogId;
  int m_lastPromptId = -1;
  CString m_caption;
  std::string m_text;  // free for derived pages
};

}  // namespace uvo
