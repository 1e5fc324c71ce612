#pragma once
// The reprojection dialog: the current and the new projection of an object
// side by side, for a permanent conversion of the object's coordinates. The
// current projection is shown read-only until "Set" is ticked.

#include <memory>
#include <string>

#include "controls/ui/DialogUDAK.h"

namespace uvo {

class LdCDlgProjection;

class LdCDlgReprojectCurrent : public CDialogUDAK {
 public:
  // The object's extents, for the pages that offer a projection for them.
  LdCDlgReprojectCurrent(double xmin, double xmax, double ymin, double ymax,
                         CWnd* parent = nullptr);
  ~LdCDlgReprojectCurrent() override;

  // The window title; "Reproject Current" unless the owner replaces it.
  std::string m_title = "Reproject Current";

  // The owner copies the object's system into the current page's
  // m_CoordinateSystem and the target into the new page's before DoModal,
  // and reads both back after OK.
  LdCDlgProjection& CurrentPage() { return *m_currentPage; }
  LdCDlgProjection& NewPage() { return *m_newPage; }

  double GetXMin() const { return m_xmin; }
  double GetXMax() const { return m_xmax; }
  double GetYMin() const { return m_ymin; }
  double GetYMax() const { return m_ymax; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSetClicked();

  DECLARE_MESSAGE_MAP()

 private:
  double m_xmin;
  double m_xmax;
  double m_ymin;
  double m_ymax;
  std::unique_ptr<LdCDlgProjection> m_currentPage;
  std::unique_ptr<LdCDlgProjection> m_newPage;
};

}  // namespace uvo
