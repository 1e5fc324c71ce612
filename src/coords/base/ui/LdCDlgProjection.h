#pragma once
// The projection page: a child page that shows one coordinate system (its
// horizontal kind, units and description, its vertical datum and units) in
// a place of its owning dialog. The owner copies the system into
// m_CoordinateSystem before creating the page and reads it back after Apply.
// This page shows the system only; the editing of it (projection selector,
// unit and datum choices) belongs to the full projection page, so Apply
// hands the system back as it came in.

#include <memory>

#include "platform/afx/CWnd.h"

namespace uvo {

class LaCoordinateSystem;

class LdCDlgProjection : public CWnd {
 public:
  // `owner` is the dialog that hosts the page; the template is always
  // "UVO_PROJECTION".
  LdCDlgProjection(CWnd* owner, bool inputPage, bool noProjectionAllowed, bool globalAllowed,
                   const char* templateName = "UVO_PROJECTION");
  ~LdCDlgProjection() override;

  // Creates the page inside the owner with its top-left corner at the
  // top-left corner of the owner's control `placeId`, moved by `offsetY`
  // pixels, and fills it from m_CoordinateSystem. False when the owner has no
  // such control or the template is missing.
  bool CreateInPlace(int placeId, int offsetY = 0);

  // Writes the page's choices into m_CoordinateSystem.
  void Apply();
  // Enables the page's controls as far as they apply, or disables them all.
  void UpdateControls(bool disableAll);
  // Whether the Global projection radio is checked; before the page exists,
  // whether the system has a projection.
  bool IsGlobalChecked() const;
  bool IsInputPage() const { return m_inputPage; }

  std::shared_ptr<LaCoordinateSystem> m_CoordinateSystem;
  bool m_unitsRequired = false;
  bool m_noProjectionAllowed = false;
  bool m_globalAllowed = false;

 private:
  void ShowSystem();

  CWnd* m_owner = nullptr;
  bool m_inputPage = false;
  const char* m_templateName = nullptr;
};

}  // namespace uvo
