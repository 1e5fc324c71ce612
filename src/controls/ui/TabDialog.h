#pragma once
// A tab control on a dialog that hosts property pages as child dialogs, one
// per tab, so that an ordinary dialog can hold a tabbed area. The owning
// dialog (CDialogUDAK) validates, applies and cancels the pages through
// WM_UDAK_VALIDATETAB, WM_UDAK_APPLYTAB and WM_UDAK_CANCELTAB; Tab and
// Shift+Tab walk into, through and out of the current page.

#include <vector>

#include "controls/ui/DialogUDAK.h"
#include "platform/afx/CPropertyPage.h"
#include "platform/afx/CTabCtrl.h"
#include "platform/res/Resources.h"

namespace uvo {

class CTabDialogUDAK : public CTabCtrl, public TabPageFocus {
 public:
  // Where a page sits in the tab control, and how much smaller it is.
  static constexpr int kPageLeft = 10;
  static constexpr int kPageTop = 28;
  static constexpr int kPageWidthLess = 14;
  static constexpr int kPageHeightLess = 31;

  explicit CTabDialogUDAK(int initialPage = 0);
  ~CTabDialogUDAK() override;

  // Pages are added before the control subclasses its dialog item; not
  // owned.
  void AddPage(CPropertyPage* page);
  // Null outside 0..count-1.
  CPropertyPage* GetPage(int index) const;
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  // The page of the current tab; a current tab must exist.
  CPropertyPage* GetActivePage() const;
  // Changes the tab as a click would, asking the parent first; FALSE when
  // the index is out of range or current, or the change was refused.
  BOOL SetActivePage(int index);
  // Focus on the first (FALSE) or last (TRUE) tab stop of the current page;
  // FALSE when the page has none.
  BOOL FocusPageControl(BOOL last);
  bool FocusCurrentPage(bool last) override { return FocusPageControl(last ? TRUE : FALSE) != 0; }

  int PreviousPage() const { return m_previousPage; }
  int InitialPage() const { return m_initialPage; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void PreSubclassWindow() override;

  BOOL OnSelChanging(NMHDR* header, LRESULT* result);
  BOOL OnSelChange(NMHDR* header, LRESULT* result);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnValidateTab(WPARAM wParam, LPARAM lParam);
  LRESULT OnApplyTab(WPARAM wParam, LPARAM lParam);
  LRESULT OnCancelTab(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  LRESULT NotifyParent(UINT code);
  CWnd* PageTabStop(CPropertyPage* page, bool last) const;

  int m_previousPage = -1;
  int m_initialPage;
  std::vector<CPropertyPage*> m_pages;
  // The pages' templates as children of the control; rebuilt at each
  // subclassing.
  std::vector<kyr::res::DialogTemplate> m_templates;
  CRect m_lastRect{-1, -1, -1, -1};
};

}  // namespace uvo
