#include "core/ui/NativeMessageBox.h"

#include <QCoreApplication>

#include "core/feedback/BusyCount.h"
#include "core/graphics/RefreshPauser.h"
#include "core/messages/MessageBoxRegistry.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/MessageBox.h"
#include "platform/win/Cp1252.h"

namespace {

std::string ApplicationName() {
  const char* name = AfxGetAppName();
  if (name != nullptr && *name != '\0') return name;
  return win::Utf8ToCp1252(QCoreApplication::applicationName().toStdString());
}

int ShowOnThisThread(const std::string& text, UINT style) {
  // Commands refused while busy must work inside the box.
  const int savedBusy = fbBusyCount;
  fbBusyCount = 0;
  int result = 0;
  {
    uvo::EGraphicsWindowRefreshPauser pauser;
    pauser.Pause();
    kyr::afx::MessageBoxOptions options;
    gnMessageCheckBox* checkBox = gnFindMessageCheckBox(text);
    if (checkBox != nullptr && checkBox->flag != nullptr) {
      options.checkBoxText = checkBox->text;
      options.checked = !*checkBox->flag;
    }
    if (const gnMessageButtonTexts* buttons = gnFindMessageButtonTexts(text)) {
      for (int i = 0; i < buttons->count && i < 3; ++i)
        options.buttonTexts.push_back(buttons->texts[i]);
    }
    const std::string caption = ApplicationName();
    result =
        kyr::afx::ShowMessageBox(nullptr, text, caption.c_str(), style | MB_TASKMODAL, &options);
    if (result != 0 && checkBox != nullptr && checkBox->flag != nullptr)
      *checkBox->flag = !options.checked;
  }
  fbBusyCount += savedBusy;
  return result;
}

}  // namespace

int gnNativeMessageBox(HWND owner, std::string text, UINT style) {
  (void)owner;  // boxes have no owner window
  return kyr::afx::RunOnGuiThread([&] { return ShowOnThisThread(text, style); });
}
