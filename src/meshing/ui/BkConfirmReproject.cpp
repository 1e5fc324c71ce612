#include "meshing/ui/BkConfirmReproject.h"

#include "coords/base/LaCoordinateSystem.h"
#include "coords/base/ui/LdCDlgProjection.h"
#include "coords/base/ui/LdCDlgReprojectCurrent.h"
#include "core/messages/MessageBoxes.h"
#include "platform/afx/CWinApp.h"

int bkConfirmReproject(double xmin, double ymin, double xmax, double ymax,
                       uvo::LaCoordinateSystem& currentSystem, const BkReprojectTarget& object) {
  bool answer = false;
  gnMessageWithYesNo(
      1, "Reprojection can introduce round-off errors in the data. Do you wish to continue?",
      answer);
  if (!answer) return 2;

  uvo::LdCDlgReprojectCurrent dialog(xmin, xmax, ymin, ymax, AfxGetMainWnd());
  dialog.m_title = "Reproject Object";
  *dialog.CurrentPage().m_CoordinateSystem = currentSystem;
  *dialog.NewPage().m_CoordinateSystem = LaDisplayCoordSys();
  const int result = static_cast<int>(dialog.DoModal());
  if (result == IDOK) {
    if (object) object(*dialog.NewPage().m_CoordinateSystem);
    currentSystem = *dialog.CurrentPage().m_CoordinateSystem;
  }
  return result;
}
