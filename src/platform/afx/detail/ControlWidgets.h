#pragma once
// Widgets of the standard window classes. Internal to platform/afx.

#include "platform/afx/detail/Backend.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QWidget>

class QToolButton;

namespace kyr::afx::detail {

// Plain windows and dialogs.
class WindowWidget : public QWidget {
 public:
  explicit WindowWidget(QWidget* parent) : QWidget(parent) {}
};

// Check boxes change state by themselves only in their automatic styles.
class CheckBoxWidget : public QCheckBox {
 public:
  CheckBoxWidget(HWND hwnd, QWidget* parent) : QCheckBox(parent), hwnd_(hwnd) {}

 protected:
  void nextCheckState() override;

 private:
  HWND hwnd_;
};

// Automatic radio buttons check themselves and clear the others of their
// group (from a WS_GROUP window to the next), not of their parent widget.
class RadioButtonWidget : public QRadioButton {
 public:
  RadioButtonWidget(HWND hwnd, QWidget* parent) : QRadioButton(parent), hwnd_(hwnd) {
    setAutoExclusive(false);
  }

 protected:
  void nextCheckState() override;

 private:
  HWND hwnd_;
};

class ComboBoxWidget : public QComboBox {
 public:
  ComboBoxWidget(HWND hwnd, QWidget* parent) : QComboBox(parent), hwnd_(hwnd) {}
  void showPopup() override;
  void hidePopup() override;
  // CBS_OWNERDRAWFIXED / CBS_OWNERDRAWVARIABLE: the parent draws the items.
  bool ownerDraw = false;
  int itemHeight = 0;  // from WM_MEASUREITEM, 0 until asked

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HWND hwnd_;
};

// Up-down arrows with a range, a position and an optional buddy window.
class UpDownWidget : public QWidget {
 public:
  UpDownWidget(HWND hwnd, bool horizontal, QWidget* parent);

  int lower = 100;  // the original control starts with lower 100, upper 0
  int upper = 0;
  int pos = 0;
  int base = 10;
  HWND buddy = nullptr;

  // One step as the user's arrow gives it; `up` is the up (right) arrow.
  void Step(bool up);
  // The position, read from the buddy's text when the buddy shows it.
  int CurrentPos(bool* error);
  void ShowPos();
  void EndScroll();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  HWND hwnd_;
  bool horizontal_;
  QToolButton* up_;
  QToolButton* down_;
};

// The windows of the group a radio button belongs to.
std::vector<HWND> RadioGroupOf(HWND hwnd);

}  // namespace kyr::afx::detail
