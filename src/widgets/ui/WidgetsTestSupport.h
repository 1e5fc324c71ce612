#pragma once
// Test helpers of the toolkit widgets: answering the modal dialogs that a
// click opens, and a fixture that fails a test which leaves a window open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "platform/afx/ModalDriverTestApp.h"

namespace uvo::widgets::testing {

// Waits for the next modal dialog of class Dialog and hands it to `answer`,
// which must end it (accept, reject or a click on a button). Answers once;
// a dialog that never opens leaves Answered() at 0.
template <class Dialog>
class ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(Dialog&)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      timer_.stop();
      ++answered_;
      answer_(*dialog);
    });
    timer_.start(5);
  }
  ModalAnswer(const ModalAnswer&) = delete;
  ModalAnswer& operator=(const ModalAnswer&) = delete;

  int Answered() const { return answered_; }

 private:
  std::function<void(Dialog&)> answer_;
  QTimer timer_;
  int answered_ = 0;
};

// Fails the test when a top-level window is still visible at its end, then
// closes and frees what is left so the next test starts clean.
class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override { kyr::afx::testing::EnsureApplication(); }
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isVisible()) continue;
      ADD_FAILURE() << "window left open: " << widget->metaObject()->className() << " "
                    << widget->objectName().toStdString();
      widget->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

}  // namespace uvo::widgets::testing
