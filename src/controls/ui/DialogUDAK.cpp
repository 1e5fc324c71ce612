#include "controls/ui/DialogUDAK.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QGuiApplication>
#include <QScreen>

#include <boost/functional/hash.hpp>

#include "core/help/HelpInstall.h"
#include "core/shell/DialogPositions.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/CWinApp.h"

namespace uvo {
namespace {

// The application's profile; without an application nothing is kept.
class AppPositionProfile : public DialogPositionProfile {
 public:
  int GetInt(const std::string& section, const std::string& key, int defaultValue) override {
    CWinApp* app = AfxGetApp();
    return app ? static_cast<int>(app->GetProfileInt(section.c_str(), key.c_str(), defaultValue))
               : defaultValue;
  }
  void WriteInt(const std::string& section, const std::string& key, int value) override {
    if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(section.c_str(), key.c_str(), value);
  }
};

DialogRect ToDialogRect(const RECT& r) {
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

DialogRect ToDialogRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

std::vector<DialogMonitor> Monitors() {
  std::vector<DialogMonitor> monitors;
  for (QScreen* screen : QGuiApplication::screens()) {
    monitors.push_back(
        {ToDialogRect(screen->geometry()), ToDialogRect(screen->availableGeometry())});
  }
  return monitors;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogUDAK, CDialog)
  ON_COMMAND(kDialogHelpCommand, OnHelp)
END_MESSAGE_MAP()

CDialogUDAK::CDialogUDAK() = default;

CDialogUDAK::CDialogUDAK(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_templateId(templateId) {}

CDialogUDAK::CDialogUDAK(LPCTSTR templateName, CWnd* parent)
    : CDialog(templateName, parent), m_templateName(templateName ? templateName : "") {}

CDialogUDAK::~CDialogUDAK() = default;

INT_PTR CDialogUDAK::DoModal() { return CDialog::DoModal(); }

int CDialogUDAK::GetHelpId() {
  if (m_templateName.empty()) return static_cast<int>(m_templateId);
  const std::size_t hash = boost::hash_range(m_templateName.begin(), m_templateName.end());
  const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(hash));
  // In 64 bits, so that the smallest 32-bit value has an absolute value too.
  return static_cast<int>(9999 + std::llabs(static_cast<long long>(low)));
}

std::string CDialogUDAK::GetTitleText() {
  CString text;
  GetWindowText(text);
  return text.GetString();
}

BOOL CDialogUDAK::OnInitDialog() {
  const BOOL result = CDialog::OnInitDialog();
  RestorePosition();
  return result;
}

void CDialogUDAK::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  if (pDX->m_bSaveAndValidate) return;
  const struct {
    int id;
    CButton* button;
  } standard[] = {
      {IDOK, &m_okButton}, {IDCANCEL, &m_cancelButton}, {kDialogHelpCommand, &m_helpButton}};
  for (const auto& entry : standard) {
    if (!entry.button->GetSafeHwnd() && GetDlgItem(entry.id))
      DDX_Control(pDX, entry.id, *entry.button);
  }
}

void CDialogUDAK::OnOK() {
  // Save before the window goes; a failed data exchange keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  SavePosition();
  EndDialog(IDOK);
}

void CDialogUDAK::OnCancel() {
  SavePosition();
  CDialog::OnCancel();
}

void CDialogUDAK::OnHelp() {
  huHelpFirstTime();
  if (huDialogHelpHandler) huDialogHelpHandler->ShowHelpForDialog(*this);
}

void CDialogUDAK::RestorePosition() {
  if (m_positionMode == 0 || !GetSafeHwnd()) return;
  CWnd* parent = m_pParentWnd ? m_pParentWnd : GetParent();
  RECT frameRect{};
  GetWindowRect(&frameRect);
  RECT clientRect{};
  GetClientRect(&clientRect);
  ClientToScreen(&clientRect);
  DialogPoint centre{};
  if (parent && parent->GetSafeHwnd()) {
    RECT p{};
    parent->GetWindowRect(&p);
    centre = DialogReferenceCentre(p.left, p.top, p.right, p.bottom);
  }
  AppPositionProfile profile;
  const auto keys = NativeDialogPositionKeys(m_templateName, static_cast<int>(m_templateId));
  const DialogRect frame = ToDialogRect(frameRect);
  const DialogRect client = ToDialogRect(clientRect);
  auto placed = RestoredDialogGeometry(profile, keys, frame, client, centre, Monitors());
  if (!placed) return;
  int width = placed->width + (frame.width - client.width);
  int height = placed->height + (frame.height - client.height);
  if (m_positionMode == 1) {
    width = frame.width;
    height = frame.height;
  }
  MoveWindow(placed->left - (client.left - frame.left), placed->top - (client.top - frame.top),
             width, height);
}

void CDialogUDAK::SavePosition() {
  if (m_positionMode == 0 || !GetSafeHwnd()) return;
  if (m_templateId == 0 && m_templateName.empty()) return;
  CWnd* parent = m_pParentWnd ? m_pParentWnd : GetParent();
  DialogPoint centre{};
  if (parent && parent->GetSafeHwnd()) {
    RECT p{};
    parent->GetWindowRect(&p);
    centre = DialogReferenceCentre(p.left, p.top, p.right, p.bottom);
  }
  RECT frameRect{};
  GetWindowRect(&frameRect);
  AppPositionProfile profile;
  SaveDialogPosition(profile,
                     NativeDialogPositionKeys(m_templateName, static_cast<int>(m_templateId)),
                     ToDialogRect(frameRect), centre);
}

}  // namespace uvo
