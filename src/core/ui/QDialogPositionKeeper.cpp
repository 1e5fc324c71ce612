#include "core/ui/QDialogPositionKeeper.h"

#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"
#include "platform/win/Cp1252.h"

namespace {

// The native application's profile.
class AppProfile : public uvo::DialogPositionProfile {
 public:
  explicit AppProfile(CWinApp& app) : app_(app) {}
  int GetInt(const std::string& section, const std::string& key, int defaultValue) override {
    return static_cast<int>(app_.GetProfileInt(section.c_str(), key.c_str(), defaultValue));
  }
  void WriteInt(const std::string& section, const std::string& key, int value) override {
    app_.WriteProfileInt(section.c_str(), key.c_str(), value);
  }

 private:
  CWinApp& app_;
};

uvo::DialogRect ToRect(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// The centre of the native main window; false without one.
bool MainWindowCentre(uvo::DialogPoint& centre) {
  CWinThread* thread = AfxGetThread();
  if (!thread) return false;
  CWnd* main = thread->GetMainWnd();
  if (!main || !main->GetSafeHwnd()) return false;
  CRect rect;
  main->GetWindowRect(rect);
  centre = uvo::DialogReferenceCentre(rect.left, rect.top, rect.right, rect.bottom);
  return true;
}

}  // namespace

namespace uvo {

struct QDialogPositionKeeper::Private {
  QPointer<QWidget> dialog;

  DialogPositionKeys Keys() const {
    return DialogPositionKeysFor(win::Utf8ToCp1252(dialog->objectName().toStdString()));
  }
};

QDialogPositionKeeper::QDialogPositionKeeper(QWidget* dialog) : d(std::make_unique<Private>()) {
  d->dialog = dialog;
}

QDialogPositionKeeper::~QDialogPositionKeeper() = default;

void QDialogPositionKeeper::PositionKeys(std::string& xPos, std::string& yPos, std::string& xSize,
                                         std::string& ySize) const {
  const DialogPositionKeys keys = d->dialog ? d->Keys() : DialogPositionKeysFor("");
  xPos = keys.xPos;
  yPos = keys.yPos;
  xSize = keys.xSize;
  ySize = keys.ySize;
}

int QDialogPositionKeeper::RestorePosition() {
  QWidget* dialog = d->dialog;
  CWinApp* app = AfxGetApp();
  DialogPoint centre;
  if (!dialog || !app || !MainWindowCentre(centre)) return 1;
  AppProfile profile(*app);
  const std::optional<DialogRect> client =
      RestoredDialogGeometry(profile, d->Keys(), ToRect(dialog->frameGeometry()),
                             ToRect(dialog->geometry()), centre, SystemDialogMonitors());
  if (client) dialog->setGeometry(client->left, client->top, client->width, client->height);
  return 1;
}

void QDialogPositionKeeper::SavePosition() {
  QWidget* dialog = d->dialog;
  CWinApp* app = AfxGetApp();
  DialogPoint centre;
  if (!dialog || !app || !MainWindowCentre(centre)) return;
  AppProfile profile(*app);
  SaveDialogPosition(profile, d->Keys(), ToRect(dialog->frameGeometry()), centre);
}

std::vector<DialogMonitor> SystemDialogMonitors() {
  std::vector<DialogMonitor> monitors;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return monitors;
  for (const QScreen* screen : QGuiApplication::screens()) {
    monitors.push_back({ToRect(screen->geometry()), ToRect(screen->availableGeometry())});
  }
  return monitors;
}

}  // namespace uvo

void KeepOnNearestWorkArea(int& left, int& top, int width, int height) {
  KeepOnNearestWorkArea(left, top, width, height, uvo::SystemDialogMonitors());
}
