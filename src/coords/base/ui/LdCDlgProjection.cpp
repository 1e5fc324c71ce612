#include "coords/base/ui/LdCDlgProjection.h"

#include <array>
#include <cstdint>

#include "coords/base/LaCoordinateSystem.h"
#include "coords/base/ui/CoordsIds.h"
#include "platform/res/DialogLayout.h"
#include "platform/res/Resources.h"

namespace uvo {
namespace {

// List positions 0 to 4 are the file unit indices (codes 1, 5, 2, 11, 15).
constexpr std::array<const char*, 5> kUnitNames = {"Feet (U.S. Survey)", "Feet (International)",
                                                   "Meters", "Inches", "Centimeters"};
constexpr std::array<const char*, 3> kDatumNames = {"Local", "NGVD 29(US)", "NAVD 88(US)"};

// The controls that edit the system; the description is only shown.
constexpr std::array<int, 7> kEditingControls = {
    IDC_UVO_PROJ_LOCAL,         IDC_UVO_PROJ_UNITS_CHECK,    IDC_UVO_PROJ_HORIZONTAL_UNITS,
    IDC_UVO_PROJ_GLOBAL,        IDC_UVO_PROJ_SET_PROJECTION, IDC_UVO_PROJ_VERTICAL_DATUM,
    IDC_UVO_PROJ_VERTICAL_UNITS};

}  // namespace

LdCDlgProjection::LdCDlgProjection(CWnd* owner, bool inputPage, bool noProjectionAllowed,
                                   bool globalAllowed, const char* templateName)
    : m_CoordinateSystem(std::make_shared<LaCoordinateSystem>()),
      m_noProjectionAllowed(noProjectionAllowed),
      m_globalAllowed(globalAllowed),
      m_owner(owner),
      m_inputPage(inputPage),
      m_templateName(templateName) {}

LdCDlgProjection::~LdCDlgProjection() {
  if (m_hWnd) DestroyWindow();
}

bool LdCDlgProjection::CreateInPlace(int placeId, int offsetY) {
  const kyr::res::DialogTemplate* page = kyr::res::FindDialogTemplate(m_templateName);
  if (!page || !m_owner || !m_owner->GetSafeHwnd()) return false;
  CWnd* place = m_owner->GetDlgItem(placeId);
  if (!place) return false;
  RECT at{};
  place->GetWindowRect(&at);
  m_owner->ScreenToClient(&at);
  const kyr::res::PixelRect size = kyr::res::DuToPixels(kyr::res::DuRect{0, 0, page->cx, page->cy});
  // A child window of the owner's, so its controls move and show with it.
  if (!CreateEx(0, "#32770", nullptr, WS_CHILD | DS_CONTROL, at.left, at.top + offsetY, size.width,
                size.height, m_owner->GetSafeHwnd(), nullptr)) {
    return false;
  }
  for (const kyr::res::ControlTemplate& control : page->Controls()) {
    const kyr::res::PixelRect r = kyr::res::DuToPixels(control.rect);
    const HWND item = ::CreateWindowEx(
        control.exStyle, control.className, control.text, control.style, r.x, r.y, r.width,
        r.height, m_hWnd, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(control.id)), nullptr,
        nullptr);
    if (!item) {
      DestroyWindow();
      return false;
    }
  }
  // After the place in the window order, so the page is drawn over it.
  SetWindowPos(place, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowSystem();
  return true;
}

void LdCDlgProjection::ShowSystem() {
  const LaCoordinateSystem& system = *m_CoordinateSystem;
  for (int list : {IDC_UVO_PROJ_HORIZONTAL_UNITS, IDC_UVO_PROJ_VERTICAL_UNITS}) {
    for (const char* name : kUnitNames)
      SendDlgItemMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  for (const char* name : kDatumNames) {
    SendDlgItemMessage(IDC_UVO_PROJ_VERTICAL_DATUM, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(name));
  }
  SetDlgItemText(IDC_UVO_PROJ_LOCAL, "No projection");

  const bool global = system.IsProjection();
  CheckDlgButton(global ? IDC_UVO_PROJ_GLOBAL : IDC_UVO_PROJ_LOCAL, BST_CHECKED);
  // Until the map engine describes projections, the description of a
  // projection is its well-known text.
  SetDlgItemText(IDC_UVO_PROJ_DESCRIPTION, global ? system.GetWkt().c_str() : "Not Set");
  const int horizontal = laFileCodeFromUnitId(system.GetHorizontalUnits());
  if (!global && (m_unitsRequired || (system.IsLocal() && horizontal >= 0))) {
    CheckDlgButton(IDC_UVO_PROJ_UNITS_CHECK, BST_CHECKED);
  }
  if (m_unitsRequired) GetDlgItem(IDC_UVO_PROJ_UNITS_CHECK)->ShowWindow(SW_HIDE);
  SendDlgItemMessage(IDC_UVO_PROJ_HORIZONTAL_UNITS, CB_SETCURSEL, global ? -1 : horizontal);
  const int datum = global ? system.GetVerticalDatum() : 0;
  SendDlgItemMessage(IDC_UVO_PROJ_VERTICAL_DATUM, CB_SETCURSEL,
                     datum >= 0 && datum < static_cast<int>(kDatumNames.size()) ? datum : -1);
  SendDlgItemMessage(IDC_UVO_PROJ_VERTICAL_UNITS, CB_SETCURSEL,
                     laFileCodeFromUnitId(system.GetVerticalUnits()));
  UpdateControls(false);
}

void LdCDlgProjection::Apply() {
  // Nothing on this page edits the system.
}

void LdCDlgProjection::UpdateControls(bool disableAll) {
  if (!m_hWnd) return;
  for (int id : kEditingControls) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
  }
  if (CWnd* description = GetDlgItem(IDC_UVO_PROJ_DESCRIPTION))
    description->EnableWindow(!disableAll);
}

bool LdCDlgProjection::IsGlobalChecked() const {
  if (!m_hWnd) return m_CoordinateSystem->IsProjection();
  return IsDlgButtonChecked(IDC_UVO_PROJ_GLOBAL) == BST_CHECKED;
}

}  // namespace uvo
