#include "coords/base/ui/LdCDlgReprojectCurrent.h"

#include "coords/base/LaCoordinateSystem.h"
#include "coords/base/ui/CoordsIds.h"
#include "coords/base/ui/LdCDlgProjection.h"
#include "core/messages/MessageBoxes.h"

namespace uvo {

BEGIN_MESSAGE_MAP(LdCDlgReprojectCurrent, CDialogUDAK)
  ON_BN_CLICKED(IDC_UVO_REPROJECT_SET, OnSetClicked)
END_MESSAGE_MAP()

LdCDlgReprojectCurrent::LdCDlgReprojectCurrent(double xmin, double xmax, double ymin, double ymax,
                                               CWnd* parent)
    : CDialogUDAK("UVO_REPROJECT_CURRENT", parent),
      m_xmin(xmin),
      m_xmax(xmax),
      m_ymin(ymin),
      m_ymax(ymax),
      m_currentPage(std::make_unique<LdCDlgProjection>(this, false, true, true)),
      m_newPage(std::make_unique<LdCDlgProjection>(this, false, true, true)) {}

LdCDlgReprojectCurrent::~LdCDlgReprojectCurrent() = default;

BOOL LdCDlgReprojectCurrent::OnInitDialog() {
  const BOOL result = CDialogUDAK::OnInitDialog();
  SetWindowText(m_title.c_str());
  if (m_currentPage->CreateInPlace(IDC_UVO_REPROJECT_CURRENT_PLACE)) {
    m_currentPage->UpdateControls(true);
    m_currentPage->ShowWindow(SW_SHOW);
  }
  if (m_newPage->CreateInPlace(IDC_UVO_REPROJECT_NEW_PLACE)) m_newPage->ShowWindow(SW_SHOW);
  return result;
}

void LdCDlgReprojectCurrent::OnSetClicked() {
  m_currentPage->UpdateControls(IsDlgButtonChecked(IDC_UVO_REPROJECT_SET) != BST_CHECKED);
}

void LdCDlgReprojectCurrent::OnOK() {
  m_currentPage->Apply();
  m_newPage->Apply();
  // A conversion needs both systems projected, or neither.
  if (m_currentPage->m_CoordinateSystem->IsProjection() !=
      m_newPage->m_CoordinateSystem->IsProjection()) {
    gnShowMessage(2, "You cannot convert between local and global projections");
    return;
  }
  CDialogUDAK::OnOK();
}

}  // namespace uvo
