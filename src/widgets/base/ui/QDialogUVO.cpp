#include "widgets/base/ui/QDialogUVO.h"

#include <QFile>
#include <QIcon>
#include <QMetaObject>
#include <QShowEvent>

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/diag/UvLog.h"
#include "core/files/ProgramPaths.h"
#include "core/help/HelpHandler.h"
#include "core/help/HelpInstall.h"
#include "core/ui/QDialogPositionKeeper.h"
#include "platform/win/WinUser.h"

namespace uvo {

class QDialogUVO::Impl {
 public:
  explicit Impl(QDialogUVO* dialog) : m_dialog(dialog), m_keeper(dialog) {}

  void GetPositionKeys(std::string& xPos, std::string& yPos, std::string& xSize,
                       std::string& ySize) const {
    m_keeper.PositionKeys(xPos, yPos, xSize, ySize);
  }
  bool RestorePosition() { return m_keeper.RestorePosition() != 0; }
  void SavePosition() { m_keeper.SavePosition(); }

 private:
  QDialogUVO* m_dialog;  // not owned
  QDialogPositionKeeper m_keeper;
};

namespace {

std::shared_ptr<QDialogUvoCallback>& HelpCallback() {
  static std::shared_ptr<QDialogUvoCallback> callback;
  return callback;
}

// The help module may install its callback before any toolkit dialog exists;
// the first use here takes that one over and routes later ones to us.
void EnsureHelpRegistrar() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  if (!HelpCallback()) HelpCallback() = huKeptHelpCallback();
  huSetHelpCallbackRegistrar([](std::shared_ptr<QDialogUvoCallback> callback) {
    QDialogUVO::SetCallback(std::move(callback));
  });
}

QIcon ProgramIcon() {
  const QString path = QString::fromStdString(DialogIconPath());
  if (!QFile::exists(path)) return QIcon();
  return QIcon(path);
}

}  // namespace

QDialogUVO::QDialogUVO(QWidget* parent) : QDialog(parent), m_impl(std::make_shared<Impl>(this)) {
  setWindowModality(Qt::ApplicationModal);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  const QIcon icon = ProgramIcon();
  if (!icon.isNull()) setWindowIcon(icon);
  EnsureHelpRegistrar();
}

QDialogUVO::~QDialogUVO() {
  m_impl->SavePosition();
  m_impl.reset();
}

void QDialogUVO::SetHelpId(const std::string& helpId) { m_helpId = helpId; }

void QDialogUVO::CenterOnWindow(HWND window) {
  RECT rect{};
  if (!window || !GetWindowRect(window, &rect)) return;
  move((rect.left + rect.right - width()) / 2, (rect.top + rect.bottom - height()) / 2);
}

void QDialogUVO::SetCallback(std::shared_ptr<QDialogUvoCallback> callback) {
  EnsureHelpRegistrar();
  HelpCallback() = std::move(callback);
}

std::shared_ptr<QDialogUvoCallback> QDialogUVO::GetCallback() {
  EnsureHelpRegistrar();
  return HelpCallback();
}

int QDialogUVO::RequestHelp() {
  // Held for the call: the help module may replace the callback meanwhile.
  const std::shared_ptr<QDialogUvoCallback> callback = GetCallback();
  if (!callback) return 0;
  const std::string key = m_helpId.empty() ? GetDialogClassName(this) : m_helpId;
  callback->OnHelp(key);
  return 1;
}

void QDialogUVO::HelpRequested() { RequestHelp(); }

void QDialogUVO::PositionKeys(std::string& xPos, std::string& yPos, std::string& xSize,
                              std::string& ySize) const {
  m_impl->GetPositionKeys(xPos, yPos, xSize, ySize);
}

int QDialogUVO::RestorePosition() { return m_impl->RestorePosition() ? 1 : 0; }

void QDialogUVO::SavePosition() { m_impl->SavePosition(); }

void QDialogUVO::showEvent(QShowEvent* event) {
  m_impl->RestorePosition();
  QDialog::showEvent(event);
}

}  // namespace uvo

std::string GetDialogClassName(const QDialog* dialog) {
  if (!dialog) {
    uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error,
                                "XM_ENSURE_TRUE(a_dlg, \"\") failed");
    return std::string();
  }
  const std::string name = dialog->metaObject()->className();
  const std::size_t colon = name.rfind(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

std::string DialogIconPath() {
  std::string abbreviation = gnGetProgramShortName();
  std::transform(abbreviation.begin(), abbreviation.end(), abbreviation.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ":/icons/" + abbreviation + ".ico";
}

void FitToMonitorWorkArea(int& left, int& top, int width, int height) {
  KeepOnNearestWorkArea(left, top, width, height);
}
