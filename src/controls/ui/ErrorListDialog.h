#pragma once
// A small modal dialog that lists the errors an operation collected, one
// per line of the caller's text, sorted alphabetically by its list box.

#include <sstream>
#include <string>

#include "platform/afx/CDialog.h"

namespace uvo {

class CDlgErrorList : public CDialog {
 public:
  // Copies the whole text of the stream (or the text).
  CDlgErrorList(const std::stringstream& errors, CWnd* parent = nullptr);
  CDlgErrorList(const std::string& errors, CWnd* parent = nullptr);
  ~CDlgErrorList() override;

 protected:
  // Adds every non-empty line to the list.
  BOOL OnInitDialog() override;

 private:
  std::stringstream m_errors;
};

}  // namespace uvo
