#pragma once
// The text editor that the plain grid cell lays over itself while it is
// edited. It ends on Enter, Tab, Escape (restoring the text), Up, Down,
// Page Up, Page Down, Left or Right at the ends of the text, and on losing
// the focus; its end goes to the grid as WM_NOTIFY GVN_ENDLABELEDIT with a
// GV_DISPINFO (the text, and in item.lParam the key that ended it). The
// object deletes itself once its window is gone.

#include "platform/afx/CEdit.h"

#include <string>

namespace uvo {

class CInPlaceEdit : public CEdit {
  DECLARE_DYNAMIC(CInPlaceEdit)

 public:
  // `key`: what started the edit; a printable character replaces the text.
  CInPlaceEdit(CWnd* parent, const CRect& rect, DWORD style, UINT id, int row, int col,
               const std::string& initialText, UINT key);

  // Ends the edit (once), sending the end notice to the grid.
  void EndEdit();
  // Closes the editor without telling the grid (the cell is going away).
  void Cancel();

 protected:
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT key, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* newWnd);
  UINT OnGetDlgCode();

 private:
  int m_nRow;
  int m_nColumn;
  std::string m_sInitText;
  UINT m_nLastChar = 0;
  bool m_bExitOnArrows;
  bool m_bEnded = false;
};

}  // namespace uvo
