#include "core/ui/OutputDialog.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <exception>
#include <memory>

#include "core/diag/QuietMode.h"
#include "core/diag/UvLog.h"
#include "core/files/ProgramPaths.h"
#include "core/text/StringHelpers.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/ModalDriver.h"
#include "platform/win/Cp1252.h"
#include "platform/win/WinUser.h"

namespace {

constexpr const char* kBlanks = " \t\n\f\r\v";

QString ToQt(const std::string& text) { return QString::fromStdString(win::Cp1252ToUtf8(text)); }

std::shared_ptr<uvo::UvLog> Log() {
  try {
    return uvo::UvLog::Instance();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Under the modal driver the box answers like the native one: the message
// is control 0xFFFF, the check box 1234 and the button IDOK.
QWidget* ControlOf(QMessageBox& box, int id) {
  switch (id) {
    case kyr::afx::kMessageTextId:
      return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    case kyr::afx::kMessageCheckBoxId:
      return box.checkBox();
    case IDOK:
      return box.button(QMessageBox::Ok);
    default:
      return nullptr;
  }
}

}  // namespace

void gnShowOutputDialog(const std::string& mainText, const std::string& otherOutput, int type,
                        bool* showAgain, QWidget* parent) {
  if (uvo::IsQuiet()) return;
  const std::string text = stTrimCopy(mainText, kBlanks);
  std::string details = stTrimCopy(otherOutput, kBlanks);
  if (!details.empty()) details = "Other output encountered:\n" + details;

  QMessageBox box(parent);
  box.setWindowFlags(box.windowFlags() | Qt::WindowCloseButtonHint);
  switch (type) {
    case 0:
    case 3:
      box.setWindowTitle(QStringLiteral("Info\t\t\t\t\t"));
      box.setIcon(QMessageBox::Information);
      break;
    case 1:
      box.setWindowTitle(QStringLiteral("Warning\t\t\t\t\t"));
      box.setIcon(QMessageBox::Warning);
      break;
    default:
      box.setWindowTitle(QStringLiteral("Error\t\t\t\t\t"));
      box.setIcon(QMessageBox::Critical);
      break;
  }
  box.setTextFormat(Qt::PlainText);  // messages are never markup
  box.setText(ToQt(text));
  if (!details.empty()) box.setDetailedText(ToQt(details));
  box.setWindowIcon(QIcon(ToQt(":/icons/" + stToLowerCopy(gnGetProgramShortName()) + ".ico")));
  box.setStandardButtons(QMessageBox::Ok);
  if (showAgain != nullptr) {
    auto* check = new QCheckBox(QStringLiteral("Don't show again"));
    check->setChecked(!*showAgain);
    box.setCheckBox(check);
  }
  if (kyr::afx::ModalDriver::Active()) {
    QTimer::singleShot(0, &box, [&box] {
      auto context = kyr::afx::MakeWidgetModalContext(
          &box, "messagebox", [&box](int result) { box.done(result); },
          [&box](int id) { return ControlOf(box, id); });
      kyr::afx::ModalDriver::ModalLoopStarted(*context);
    });
  }
  box.exec();
  if (showAgain != nullptr && box.checkBox() != nullptr) *showAgain = !box.checkBox()->isChecked();
}

bool gnShowCollectedMessagesQt(QWidget* parent, bool show) {
  if (!show || uvo::IsQuiet()) return false;
  const std::shared_ptr<uvo::UvLog> log = Log();
  if (!log || log->CollectedCount() == 0) return false;
  const uvo::UvLog::Messages messages = log->TakeCollected();
  if (messages.empty()) return false;
  std::string other;
  for (std::size_t i = 1; i < messages.size(); ++i) other += "---" + messages[i].second + "\n\n";
  gnShowOutputDialog(messages.front().second, other, messages.front().first, nullptr, parent);
  return true;
}

void gnMessageWithOk(int type, const std::string& message, QWidget* parent, bool* showAgain) {
  const std::shared_ptr<uvo::UvLog> log = Log();
  const std::string other = log ? log->CollectedText() : std::string();
  gnShowOutputDialog(message, other, type, showAgain, parent);
  if (log) log->Log(__FILE__, __LINE__, uvlog::debug, "gnMessageWithOk(): " + message);
}
