#include "controls/ui/DlgPosKeeper.h"

#include "controls/ui/DialogItems.h"
#include "core/shell/DialogPositions.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"
#include "platform/win/WindowBackend.h"

namespace uvo {
namespace {

// The centre that positions are relative to: the parent (for a popup its
// owner), else the main window, else the work area of the primary screen.
DialogPoint ReferenceCentre(CWnd* window) {
  CWnd* parent = window->GetParent();
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr) parent = AfxGetMainWnd();
  RECT r{};
  if (parent != nullptr && parent->GetSafeHwnd() != nullptr && parent != window) {
    parent->GetWindowRect(&r);
  } else {
    r = ::win::WorkAreaNear(POINT{0, 0});
  }
  return DialogReferenceCentre(r.left, r.top, r.right, r.bottom);
}

}  // namespace

void DlgPosKeeper::MakeKeys(std::string& xKey, std::string& yKey, std::string& widthKey,
                            std::string& heightKey) const {
  const std::string key = index >= 1 ? std::to_string(index) : name;
  xKey = "xPos" + key;
  yKey = "yPos" + key;
  widthKey = "xSize" + key;
  heightKey = "ySize" + key;
}

bool DlgPosKeeper::IsActive() const {
  if (mode == kKeepNothing) return false;
  if (index < 1 && name.empty()) return false;
  return window != nullptr && window->GetSafeHwnd() != nullptr;
}

bool DlgPosKeeper::Restore() {
  CWinApp* app = AfxGetApp();
  if (!IsActive() || app == nullptr) return true;
  std::string xKey, yKey, wKey, hKey;
  MakeKeys(xKey, yKey, wKey, hKey);
  int x = static_cast<int>(app->GetProfileInt(kDialogPositionSection, xKey.c_str(), 0));
  int y = static_cast<int>(app->GetProfileInt(kDialogPositionSection, yKey.c_str(), 0));
  RECT rect{};
  window->GetWindowRect(&rect);
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  const DialogPoint centre = ReferenceCentre(window);
  if (x != 0 || y != 0) {
    x += centre.x;
    y += centre.y;
    if (mode == kKeepPositionAndSize) {
      width = static_cast<int>(app->GetProfileInt(kDialogPositionSection, wKey.c_str(), width));
      height = static_cast<int>(app->GetProfileInt(kDialogPositionSection, hKey.c_str(), height));
    }
  } else {
    x = centre.x - width / 2;
    y = centre.y - height / 2;
  }
  window->SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  gnKeepOnMonitor(window);
  return true;
}

void DlgPosKeeper::Save() {
  CWinApp* app = AfxGetApp();
  if (!IsActive() || app == nullptr) return;
  std::string xKey, yKey, wKey, hKey;
  MakeKeys(xKey, yKey, wKey, hKey);
  RECT rect{};
  window->GetWindowRect(&rect);
  const DialogPoint centre = ReferenceCentre(window);
  app->WriteProfileInt(kDialogPositionSection, xKey.c_str(), rect.left - centre.x);
  app->WriteProfileInt(kDialogPositionSection, yKey.c_str(), rect.top - centre.y);
  if (mode == kKeepPositionAndSize) {
    app->WriteProfileInt(kDialogPositionSection, wKey.c_str(), rect.right - rect.left);
    app->WriteProfileInt(kDialogPositionSection, hKey.c_str(), rect.bottom - rect.top);
  }
}

}  // namespace uvo
