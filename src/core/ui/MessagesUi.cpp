#include "core/ui/MessagesUi.h"

#include <QApplication>
#include <QWidget>

#include <optional>

#include "core/messages/CollectedOutput.h"
#include "core/messages/MessageBoxes.h"
#include "core/ui/NativeMessageBox.h"
#include "core/ui/OutputDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/win/WinUser.h"

namespace {

bool HaveToolkit() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// The parent of a toolkit dialog asked for with a native window or none.
// Without one, the toolkit's active window is taken. Native windows are
// widgets of their own here, so an active native window is the toolkit's
// active window as well; a given handle cannot be turned into its widget
// from outside the window layer, and such a dialog goes without a parent,
// centred on the screen.
QWidget* ParentFor(HWND parent) {
  if (parent == nullptr) return QApplication::activeWindow();
  return nullptr;
}

bool ShowMessageInToolkit(int type, const std::string& message, bool* showAgain, HWND parent) {
  if (!HaveToolkit()) return false;
  kyr::afx::RunOnGuiThread([&] {
    gnMessageWithOk(type, message, ParentFor(parent), showAgain);
    return IDOK;
  });
  return true;
}

std::optional<bool> ShowCollectedInToolkit(HWND parent, bool show) {
  if (!HaveToolkit()) return std::nullopt;
  return kyr::afx::RunOnGuiThread(
             [&] { return gnShowCollectedMessagesQt(ParentFor(parent), show) ? 1 : 0; }) != 0;
}

}  // namespace

void gnInstallMessageBoxUi() {
  gnMessageBoxFunction = &gnNativeMessageBox;
  gnSetToolkitMessageFunction(&ShowMessageInToolkit);
  gnSetToolkitCollectedFunction(&ShowCollectedInToolkit);
}
