#include "platform/afx/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

#include "platform/afx/ModalDriver.h"
#include "platform/afx/detail/QtText.h"
#include "platform/res/Resources.h"
#include "platform/win/Cp1252.h"

namespace kyr::afx {

namespace {

using detail::ToQt;

std::atomic<OwnerResolver> gOwnerResolver{nullptr};

struct ButtonDef {
  int id;
  const char* text;
};

std::vector<ButtonDef> ButtonsOf(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    case MB_CANCELTRYCONTINUE:
      return {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "&Try Again"}, {IDCONTINUE, "&Continue"}};
    default:
      return {{IDOK, "OK"}};
  }
}

// The box. Its result is the id of the button that closed it.
class MessageBoxDialog final : public QDialog {
 public:
  MessageBoxDialog(QWidget* owner, const std::string& text, const char* caption, UINT style,
                   const MessageBoxOptions* options)
      : QDialog(owner) {
    setWindowTitle(caption == nullptr ? QStringLiteral("Error") : ToQt(caption));
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body);

    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    switch (style & MB_ICONMASK) {
      case MB_ICONERROR:
        icon = QStyle::SP_MessageBoxCritical;
        break;
      case MB_ICONQUESTION:
        icon = QStyle::SP_MessageBoxQuestion;
        break;
      case MB_ICONWARNING:
        icon = QStyle::SP_MessageBoxWarning;
        break;
      case MB_ICONINFORMATION:
        icon = QStyle::SP_MessageBoxInformation;
        break;
      default:
        break;
    }
    if (icon != QStyle::SP_CustomBase) {
      auto* iconLabel = new QLabel(this);
      const int size = QWidget::style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
      iconLabel->setPixmap(QWidget::style()->standardIcon(icon, nullptr, this).pixmap(size, size));
      iconLabel->setAlignment(Qt::AlignTop);
      body->addWidget(iconLabel);
    }
    auto* message = new QLabel(ToQt(text), this);
    message->setTextFormat(Qt::PlainText);  // a message is never markup
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message->setProperty(kControlIdProperty, kMessageTextId);
    body->addWidget(message, 1);

    if (options != nullptr && !options->checkBoxText.empty()) {
      checkBox_ = new QCheckBox(ToQt(options->checkBoxText), this);
      checkBox_->setChecked(options->checked);
      checkBox_->setProperty(kControlIdProperty, kMessageCheckBoxId);
      outer->addWidget(checkBox_);
    }

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    outer->addLayout(row);
    const std::vector<ButtonDef> defs = ButtonsOf(style);
    const auto defIndex = static_cast<std::size_t>((style & MB_DEFMASK) >> 8);
    bool hasCancel = false;
    for (std::size_t i = 0; i < defs.size(); ++i) {
      std::string label = defs[i].text;
      if (options != nullptr && i < options->buttonTexts.size() &&
          !options->buttonTexts[i].empty()) {
        label = options->buttonTexts[i];
      }
      auto* button = new QPushButton(ToQt(label), this);
      button->setProperty(kControlIdProperty, defs[i].id);
      const int id = defs[i].id;
      connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
      row->addWidget(button);
      // The first button is the default unless the style names another.
      if (i == (defIndex < defs.size() ? defIndex : 0)) {
        button->setDefault(true);
        button->setFocus(Qt::OtherFocusReason);
      } else {
        button->setAutoDefault(false);
      }
      hasCancel = hasCancel || id == IDCANCEL;
    }
    escapeId_ = hasCancel ? IDCANCEL : (defs.size() == 1 ? defs[0].id : 0);
    if (escapeId_ == 0) setWindowFlag(Qt::WindowCloseButtonHint, false);
    setModal(true);
  }

  bool Checked() const { return checkBox_ != nullptr && checkBox_->isChecked(); }

  // Escape and the close button come here.
  void reject() override {
    if (escapeId_ != 0) done(escapeId_);
  }

 private:
  QCheckBox* checkBox_ = nullptr;
  int escapeId_ = 0;
};

int ShowOnThisThread(QWidget* owner, const std::string& text, const char* caption, UINT style,
                     MessageBoxOptions* options) {
  MessageBoxDialog box(owner, text, caption, style, options);
  if (ModalDriver::Active()) {
    QTimer::singleShot(0, &box, [&box] {
      auto context =
          MakeWidgetModalContext(&box, "messagebox", [&box](int result) { box.done(result); });
      ModalDriver::ModalLoopStarted(*context);
    });
  }
  const int result = box.exec();
  if (options != nullptr && !options->checkBoxText.empty()) options->checked = box.Checked();
  return result;
}

}  // namespace

int RunOnGuiThread(const std::function<int()>& show) {
  QCoreApplication* app = QCoreApplication::instance();
  if (qobject_cast<QApplication*>(app) == nullptr) return 0;
  if (QThread::currentThread() == app->thread()) return show();
  int result = 0;
  QMetaObject::invokeMethod(
      app, [&] { result = show(); }, Qt::BlockingQueuedConnection);
  return result;
}

int ShowMessageBox(QWidget* owner, const std::string& text, const char* caption, UINT style,
                   MessageBoxOptions* options) {
  const std::string captionText = caption == nullptr ? std::string() : std::string(caption);
  const char* captionArg = caption == nullptr ? nullptr : captionText.c_str();
  return RunOnGuiThread([&] { return ShowOnThisThread(owner, text, captionArg, style, options); });
}

void SetOwnerResolver(OwnerResolver resolver) { gOwnerResolver.store(resolver); }

}  // namespace kyr::afx

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
  const kyr::afx::OwnerResolver resolver = kyr::afx::gOwnerResolver.load();
  QWidget* ownerWidget = (owner != nullptr && resolver != nullptr) ? resolver(owner) : nullptr;
  return kyr::afx::ShowMessageBox(ownerWidget, text == nullptr ? "" : text, caption, type);
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT helpId) {
  (void)helpId;  // context help of boxes is not offered
  if ((type & MB_ICONMASK) == 0) {
    switch (type & MB_TYPEMASK) {
      case MB_OK:
      case MB_OKCANCEL:
        type |= MB_ICONEXCLAMATION;
        break;
      case MB_YESNO:
      case MB_YESNOCANCEL:
        type |= MB_ICONQUESTION;
        break;
      default:
        break;
    }
  }
  const std::string appName = win::Utf8ToCp1252(QCoreApplication::applicationName().toStdString());
  return kyr::afx::ShowMessageBox(nullptr, text == nullptr ? "" : text, appName.c_str(), type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
  std::string text;
  kyr::res::LoadString(static_cast<int>(promptId), text);
  return AfxMessageBox(text.c_str(), type, helpId);
}
