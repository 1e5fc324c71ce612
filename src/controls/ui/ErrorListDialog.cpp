#include "controls/ui/ErrorListDialog.h"

#include "controls/ui/ControlsIds.h"
#include "platform/afx/CListBox.h"

namespace uvo {

CDlgErrorList::CDlgErrorList(const std::stringstream& errors, CWnd* parent)
    : CDlgErrorList(errors.str(), parent) {}

CDlgErrorList::CDlgErrorList(const std::string& errors, CWnd* parent)
    : CDialog(IDD_ERROR_LIST, parent), m_errors(errors) {}

CDlgErrorList::~CDlgErrorList() = default;

BOOL CDlgErrorList::OnInitDialog() {
  CDialog::OnInitDialog();
  m_errors.clear();
  m_errors.seekg(0);
  std::string line;
  while (std::getline(m_errors, line)) {
    // Lines collected from a file may end in CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    SendDlgItemMessage(IDC_ERROR_LIST_ITEMS, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(line.c_str()));
  }
  return TRUE;
}

}  // namespace uvo
