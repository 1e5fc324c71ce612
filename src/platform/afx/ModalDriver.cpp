#include "platform/afx/ModalDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "platform/afx/detail/QtText.h"
#include "platform/win/Cp1252.h"
#include "platform/win/WinUser.h"

namespace kyr::afx {

namespace {

using detail::FromQt;
using detail::ToQt;

struct DriverState {
  std::mutex mutex;
  int scopes = 0;
  std::deque<ModalDriver::Script> scripts;
  std::vector<std::string> failures;
};

DriverState& State() {
  static DriverState state;
  return state;
}

void AddFailure(const std::string& text) {
  DriverState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.failures.push_back(text);
}

bool IsOpenTopLevel(const QWidget* w) {
  return w->isWindow() && w->isVisible() && w->windowType() != Qt::Desktop;
}

class WidgetModalContext final : public ModalContext {
 public:
  WidgetModalContext(QWidget* window, std::string kind, std::function<void(int)> endModal,
                     std::function<QWidget*(int)> findControl, std::function<bool()> isOpen)
      : window_(window),
        kind_(std::move(kind)),
        endModal_(std::move(endModal)),
        findControl_(std::move(findControl)),
        isOpen_(std::move(isOpen)) {}

  std::string Kind() const override { return kind_; }
  std::string Caption() const override {
    return window_ ? FromQt(window_->windowTitle()) : std::string();
  }
  bool HasControl(int id) const override { return Control(id) != nullptr; }
  bool IsEnabled(int id) const override {
    const QWidget* w = Control(id);
    return w != nullptr && w->isEnabled();
  }

  QWidget* Control(int id) const override {
    if (!window_) return nullptr;
    if (findControl_) return findControl_(id);
    const auto children = window_->findChildren<QWidget*>();
    for (QWidget* w : children) {
      const QVariant v = w->property(kControlIdProperty);
      if (v.isValid() && v.toInt() == id) return w;
    }
    return nullptr;
  }

  std::string GetText(int id) const override {
    QWidget* w = Control(id);
    if (w == nullptr) return {};
    if (auto* e = qobject_cast<QLineEdit*>(w)) return FromQt(e->text());
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return FromQt(e->toPlainText());
    if (auto* e = qobject_cast<QTextEdit*>(w)) return FromQt(e->toPlainText());
    if (auto* c = qobject_cast<QComboBox*>(w)) return FromQt(c->currentText());
    if (auto* l = qobject_cast<QLabel*>(w)) return FromQt(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return FromQt(b->text());
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return FromQt(s->text());
    const QVariant v = w->property("text");
    return v.isValid() ? FromQt(v.toString()) : std::string();
  }

  // Types as a user would: the edit signals fire as for typing.
  bool SetText(int id, const std::string& text) override {
    QWidget* w = Control(id);
    if (w == nullptr || !w->isEnabled()) return false;
    const QString q = ToQt(text);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (e->isReadOnly()) return false;
      // A user types into the active window, with the focus in the box.
      if (window_ && !window_->isActiveWindow()) QApplication::setActiveWindow(window_);
      e->setFocus(Qt::OtherFocusReason);
      e->selectAll();
      if (q.isEmpty()) {
        e->del();
      } else {
        e->insert(q);
      }
      return e->text() == q;
    }
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
      if (e->isReadOnly()) return false;
      e->setPlainText(q);
      return true;
    }
    if (auto* e = qobject_cast<QTextEdit*>(w)) {
      if (e->isReadOnly()) return false;
      e->setPlainText(q);
      return true;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      if (c->isEditable() && c->lineEdit() != nullptr) {
        c->lineEdit()->selectAll();
        c->lineEdit()->insert(q);
        return true;
      }
      return ChooseItemText(id, text);
    }
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
      auto* e = s->findChild<QLineEdit*>();
      if (e == nullptr || s->isReadOnly()) return false;
      e->selectAll();
      e->insert(q);
      s->interpretText();
      return true;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
      l->setText(q);
      return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      b->setText(q);
      return true;
    }
    return w->setProperty("text", q);
  }

  int GetCheck(int id) const override {
    auto* b = qobject_cast<QAbstractButton*>(Control(id));
    if (b == nullptr || !b->isCheckable()) return -1;
    if (auto* c = qobject_cast<QCheckBox*>(b))
      return c->checkState() == Qt::PartiallyChecked ? 2 : (c->isChecked() ? 1 : 0);
    return b->isChecked() ? 1 : 0;
  }

  bool SetCheck(int id, int state) override {
    auto* b = qobject_cast<QAbstractButton*>(Control(id));
    if (b == nullptr || !b->isCheckable() || !b->isEnabled()) return false;
    // A click cycles the box; three clicks reach every state it has.
    for (int i = 0; i < 3 && GetCheck(id) != state; ++i) {
      if (qobject_cast<QRadioButton*>(b) != nullptr && b->isChecked())
        break;  // a click cannot clear a radio button
      b->click();
    }
    return GetCheck(id) == state;
  }

  bool ChooseItem(int id, int index) override {
    QWidget* w = Control(id);
    if (w == nullptr || !w->isEnabled()) return false;
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      if (index < 0 || index >= c->count()) return false;
      c->setCurrentIndex(index);
      const QString text = c->itemText(index);
      Q_EMIT c->activated(index);
      Q_EMIT c->textActivated(text);
      // The text overload of activated is obsolete but still connected to.
      if (c->metaObject()->indexOfSignal("activated(QString)") >= 0) {
        QMetaObject::invokeMethod(c, "activated", Qt::DirectConnection, Q_ARG(QString, text));
      }
      return true;
    }
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
      if (v->model() == nullptr || index < 0 || index >= v->model()->rowCount(v->rootIndex()))
        return false;
      const QModelIndex item = v->model()->index(index, 0, v->rootIndex());
      v->setCurrentIndex(item);
      Q_EMIT v->clicked(item);
      return true;
    }
    return false;
  }

  bool ChooseItemText(int id, const std::string& text) override {
    QWidget* w = Control(id);
    const QString q = ToQt(text);
    if (auto* c = qobject_cast<QComboBox*>(w))
      return ChooseItem(id, c->findText(q, Qt::MatchExactly));
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
      if (v->model() == nullptr) return false;
      for (int row = 0; row < v->model()->rowCount(v->rootIndex()); ++row) {
        if (v->model()->index(row, 0, v->rootIndex()).data().toString() == q)
          return ChooseItem(id, row);
      }
    }
    return false;
  }

  int GetChosenItem(int id) const override {
    QWidget* w = Control(id);
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex();
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
      const QModelIndex current = v->currentIndex();
      return current.isValid() ? current.row() : -1;
    }
    return -1;
  }

  bool PressButton(int id) override {
    auto* b = qobject_cast<QAbstractButton*>(Control(id));
    if (b == nullptr || !b->isEnabled() || (window_ && !b->isVisibleTo(window_))) return false;
    b->click();
    return true;
  }

  void PressEscape() override {
    if (!window_) return;
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != window_) target = window_;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    if (!window_) return;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
  }

  bool IsOpen() const override {
    if (isOpen_) return isOpen_();
    return window_ && window_->isVisible();
  }

  void Close(int result) override {
    if (endModal_) endModal_(result);
  }

  QWidget* Window() const override { return window_; }

 private:
  QPointer<QWidget> window_;
  std::string kind_;
  std::function<void(int)> endModal_;
  std::function<QWidget*(int)> findControl_;
  std::function<bool()> isOpen_;
};

std::string Describe(const ModalContext& context) {
  return context.Kind() + " \"" + context.Caption() + "\"";
}

}  // namespace

std::unique_ptr<ModalContext> MakeWidgetModalContext(QWidget* window, std::string kind,
                                                     std::function<void(int)> endModal,
                                                     std::function<QWidget*(int)> findControl,
                                                     std::function<bool()> isOpen) {
  return std::make_unique<WidgetModalContext>(window, std::move(kind), std::move(endModal),
                                              std::move(findControl), std::move(isOpen));
}

ModalDriver::Scope::Scope() {
  DriverState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.scopes++ == 0) {
    s.failures.clear();
    s.scripts.clear();
  }
}

std::vector<std::string> ModalDriver::Scope::Finish() {
  if (finished_) return Failures();
  finished_ = true;
  if (QApplication::instance() != nullptr) {
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
      if (IsOpenTopLevel(w)) AddFailure("window \"" + FromQt(w->windowTitle()) + "\" left open");
    }
    CloseOpenWindows();
  }
  std::size_t unused = 0;
  {
    DriverState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    unused = s.scripts.size();
    s.scripts.clear();
  }
  if (unused > 0) AddFailure(std::to_string(unused) + " script(s) never used");
  return Failures();
}

ModalDriver::Scope::~Scope() {
  const std::vector<std::string> failures = Finish();
  if (!failures.empty()) {
    // A test that did not call Finish itself still hears of what went wrong.
    for (const std::string& f : failures) std::fprintf(stderr, "ModalDriver: %s\n", f.c_str());
  }
  DriverState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  --s.scopes;
}

bool ModalDriver::Active() {
  DriverState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.scopes > 0;
}

void ModalDriver::Push(Script script) {
  DriverState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.scripts.push_back(std::move(script));
}

std::size_t ModalDriver::Pending() {
  DriverState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.scripts.size();
}

bool ModalDriver::ModalLoopStarted(ModalContext& context) {
  Script script;
  {
    DriverState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.scopes == 0) return false;
    if (!s.scripts.empty()) {
      script = std::move(s.scripts.front());
      s.scripts.pop_front();
    }
  }
  if (!script) {
    AddFailure("unexpected " + Describe(context) + " with no script");
  } else {
    try {
      script(context);
    } catch (const std::exception& e) {
      AddFailure("script of " + Describe(context) + " threw: " + e.what());
    } catch (...) {
      AddFailure("script of " + Describe(context) + " threw");
    }
  }
  if (context.IsOpen()) {
    if (script) AddFailure("script left " + Describe(context) + " open");
    context.Close(IDCANCEL);
  }
  return true;
}

std::vector<std::string> ModalDriver::Failures() {
  DriverState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.failures;
}

void ModalDriver::ClearFailures() {
  DriverState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.failures.clear();
}

int ModalDriver::CloseOpenWindows() {
  if (QApplication::instance() == nullptr) return 0;
  int count = 0;
  const auto windows = QApplication::topLevelWidgets();
  for (QWidget* w : windows) {
    if (!IsOpenTopLevel(w)) continue;
    ++count;
    w->close();
    if (w->isVisible()) w->hide();  // a window that refuses to close still goes away
  }
  return count;
}

int ModalDriver::OpenWindowCount() {
  if (QApplication::instance() == nullptr) return 0;
  int count = 0;
  const auto windows = QApplication::topLevelWidgets();
  for (const QWidget* w : windows) {
    if (IsOpenTopLevel(w)) ++count;
  }
  return count;
}

int ModalDriver::Run(const std::function<int()>& open, Script script) {
  Push(std::move(script));
  return open();
}

}  // namespace kyr::afx
