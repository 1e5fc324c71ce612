#include "core/messages/MessageBoxes.h"

#include <QCoreApplication>

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "core/diag/QuietMode.h"
#include "core/diag/UvLog.h"
#include "core/graphics/AppCallbacks.h"
#include "core/messages/MessageBoxRegistry.h"
#include "platform/win/WinUser.h"

namespace {

// Button sets of the style (the icon flags come from WinUser.h).
constexpr UINT kButtonsOk = 0x0;
constexpr UINT kButtonsOkCancel = 0x1;
constexpr UINT kButtonsYesNoCancel = 0x3;
constexpr UINT kButtonsYesNo = 0x4;

constexpr const char* kDontShowAgain = "Don't show again";
constexpr const char* kDontAskAgain = "Don't ask again";

UINT IconOf(int type) {
  switch (type) {
    case 0:
      return MB_ICONASTERISK;  // information
    case 1:
      return MB_ICONQUESTION;
    case 2:
      return MB_ICONEXCLAMATION;  // warning
    case 3:
      return MB_ICONHAND;  // error
    default:
      return 0;
  }
}

// A failing log must not keep the user from seeing the box.
void LogDebug(int line, const std::string& text) {
  try {
    uvo::UvLog::Instance()->Log(__FILE__, line, uvlog::debug, text);
  } catch (const std::exception&) {
  }
}

std::string Text(const char* message) {
  return message == nullptr ? std::string() : std::string(message);
}

// The message scope of the installed callbacks, held while the box is up.
std::shared_ptr<uvo::general::MessageBeginEnd> BeginMessage() {
  const std::shared_ptr<uvo::general::Callbacks> callbacks = uvo::general::Callbacks::Instance();
  if (!callbacks) return nullptr;
  return callbacks->MessageBegin();
}

// The answer quiet mode gives in place of the user, when it is on. `popups`
// selects the switch the OK box tests; the questions test the auto-answer.
std::optional<int> QuietAnswer(bool popups, int line, const std::string& beforeText) {
  const uvo::QuietModeState& state = uvo::QuietState();
  const bool on = popups ? state.popupsSuppressed.load() : state.autoAnswer.load();
  if (!on) return std::nullopt;
  if (state.logAutoAnswered.load()) LogDebug(line, beforeText);
  return state.answer.load();
}

int ShowBox(const std::string& message, UINT style) {
  return gnMessageBoxFunction ? gnMessageBoxFunction(nullptr, message, style) : 0;
}

// Shows a box with a check box bound to the caller's flag when one is given.
int ShowBoxWithCheckBox(const std::string& message, UINT style, bool* flag, const char* checkText) {
  if (flag == nullptr) return ShowBox(message, style);
  bool workingCopy = *flag;
  int result = 0;
  {
    gnMessageCheckBoxRegistration registration(message, &workingCopy, checkText);
    result = ShowBox(message, style);
  }
  *flag = workingCopy;
  return result;
}

std::mutex& MessageToolkitMutex() {
  static std::mutex mutex;
  return mutex;
}

GnToolkitMessageFunction& MessageToolkitFunction() {
  static GnToolkitMessageFunction function;
  return function;
}

}  // namespace

GnMessageBoxFunction gnMessageBoxFunction = [](HWND, std::string, UINT) { return 0; };

void gnMessageWithOk(int type, const std::string& message, bool* showAgain) {
  const auto scope = BeginMessage();
  const std::string before = "gnMessageWithOk(): " + message;
  if (QuietAnswer(true, __LINE__, before)) return;
  LogDebug(__LINE__, before);
  ShowBoxWithCheckBox(message, kButtonsOk | IconOf(type), showAgain, kDontShowAgain);
}

void gnMessageWithOkText(int type, const char* message, bool* showAgain) {
  gnMessageWithOk(type, Text(message), showAgain);
}

void gnMessageWithOkCancel(int type, const char* message, bool* answer) {
  const auto scope = BeginMessage();
  const std::string text = Text(message);
  const std::string before = "gnMessageWithOkCancel(): " + text;
  if (const auto quiet = QuietAnswer(false, __LINE__, before)) {
    if (answer != nullptr) *answer = *quiet != 0;
    return;
  }
  LogDebug(__LINE__, before);
  const bool ok = ShowBox(text, kButtonsOkCancel | IconOf(type)) == IDOK;
  LogDebug(__LINE__, std::string("gnMessageWithOkCancel() response: ") + (ok ? "1" : "0"));
  if (answer != nullptr) *answer = ok;
}

void gnMessageWithOkCancel(int type, const char* message, bool& answer) {
  bool local = answer;
  gnMessageWithOkCancel(type, message, &local);
  answer = local;
}

void gnMessageWithYesNo(int type, const char* message, bool* answer, bool* askAgain) {
  const auto scope = BeginMessage();
  const std::string text = Text(message);
  const std::string before = "gnMessageWithYesNo(): " + text;
  if (const auto quiet = QuietAnswer(false, __LINE__, before)) {
    if (answer != nullptr) *answer = *quiet != 0;
    return;
  }
  LogDebug(__LINE__, before);
  const bool yes =
      ShowBoxWithCheckBox(text, kButtonsYesNo | IconOf(type), askAgain, kDontAskAgain) == IDYES;
  LogDebug(__LINE__, std::string("gnMessageWithYesNo() response: ") + (yes ? "1" : "0"));
  if (answer != nullptr) *answer = yes;
}

void gnMessageWithYesNo(int type, const char* message, bool& answer, bool* askAgain) {
  bool local = answer;
  gnMessageWithYesNo(type, message, &local, askAgain);
  answer = local;
}

int gnMessageWithYesNoCancel(int type, std::string message) {
  const auto scope = BeginMessage();
  const std::string before = "gnMessageWithYesNoCancel(): " + message;
  if (const auto quiet = QuietAnswer(false, __LINE__, before)) return *quiet;
  LogDebug(__LINE__, before);
  const int id = ShowBox(message, kButtonsYesNoCancel | IconOf(type));
  LogDebug(__LINE__, "gnMessageWithYesNoCancel() response: " + std::to_string(id));
  return id == IDYES ? 1 : (id == IDNO ? 0 : -1);
}

int gnMessageWithCustom(int type, const char* message, const char* first, const char* second,
                        const char* third) {
  const auto scope = BeginMessage();
  const std::string text = Text(message);
  // A null third text would make the two-button form; keep three buttons.
  const gnMessageButtonTextsRegistration texts(text, first, second, third == nullptr ? "" : third);
  const std::string before = "gnMessageWithCustom(): " + text;
  if (const auto quiet = QuietAnswer(false, __LINE__, before)) return *quiet;
  LogDebug(__LINE__, before);
  const int id = ShowBox(text, kButtonsYesNoCancel | IconOf(type));
  const int result = id == IDYES ? 1 : (id == IDNO ? 0 : -1);
  LogDebug(__LINE__, "gnMessageWithCustom() response: " + std::to_string(result));
  return result;
}

int gnMessageWithCustom(int type, const char* message, const char* first, const char* second) {
  const auto scope = BeginMessage();
  const std::string text = Text(message);
  const gnMessageButtonTextsRegistration texts(text, first, second, nullptr);
  const std::string before = "gnMessageWithCustom(): " + text;
  if (const auto quiet = QuietAnswer(false, __LINE__, before)) return *quiet;
  LogDebug(__LINE__, before);
  const int result = ShowBox(text, kButtonsOkCancel | IconOf(type)) == IDOK ? 1 : 0;
  LogDebug(__LINE__, "gnMessageWithCustom() response: " + std::to_string(result));
  return result;
}

GnToolkitMessageFunction gnSetToolkitMessageFunction(GnToolkitMessageFunction function) {
  std::lock_guard<std::mutex> lock(MessageToolkitMutex());
  return std::exchange(MessageToolkitFunction(), std::move(function));
}

void gnShowMessage(int type, const std::string& message, bool* showAgain, HWND parent) {
  if (QCoreApplication::instance() != nullptr) {
    GnToolkitMessageFunction toolkit;
    {
      std::lock_guard<std::mutex> lock(MessageToolkitMutex());
      toolkit = MessageToolkitFunction();
    }
    if (toolkit && toolkit(type, message, showAgain, parent)) return;
  }
  std::string text = message;
  const std::shared_ptr<uvo::UvLog> log = [] {
    try {
      return uvo::UvLog::Instance();
    } catch (const std::exception&) {
      return std::shared_ptr<uvo::UvLog>();
    }
  }();
  if (log && log->CollectedCount() > 0)
    text += "\nOther Output Encountered:\n" + log->CollectedText();
  int boxType = 2;  // warning, also for unknown types
  if (type == 0) boxType = 0;
  if (type == 2) boxType = 3;
  gnMessageWithOk(boxType, text, showAgain);
}
