// Widgets of the standard window classes and the notifications their
// signals become.

#include "platform/afx/detail/ControlWidgets.h"

#include "platform/afx/detail/CommonControls.h"
#include "platform/afx/detail/OwnerDraw.h"
#include "platform/afx/detail/PaintRouting.h"

#include "platform/afx/CProgressCtrl.h"
#include "platform/afx/CRichEditCtrl.h"
#include "platform/afx/CScrollBar.h"
#include "platform/afx/CSliderCtrl.h"
#include "platform/afx/CSpinButtonCtrl.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSlider>
#include <QToolButton>

#include <cstring>

namespace kyr::afx::detail {
namespace {

std::string ClassOf(HWND hwnd) {
  char name[128] = {};
  GetClassName(hwnd, name, sizeof name);
  std::string lower = name;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

Qt::FocusPolicy FocusFor(DWORD style) {
  return (style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

QWidget* MakeButton(NativeWindow& n, DWORD style, QWidget* parent) {
  switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
      auto* box = new CheckBoxWidget(n.hwnd, parent);
      const DWORD type = style & BS_TYPEMASK;
      box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
      n.kind = WidgetKind::CheckBox;
      box->setFocusPolicy(FocusFor(style));
      return box;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      auto* radio = new RadioButtonWidget(n.hwnd, parent);
      n.kind = WidgetKind::RadioButton;
      radio->setFocusPolicy(FocusFor(style));
      return radio;
    }
    case BS_GROUPBOX: {
      auto* group = new QGroupBox(parent);
      // A frame drawn behind the controls it groups; it takes no input.
      group->setAttribute(Qt::WA_TransparentForMouseEvents);
      group->setFocusPolicy(Qt::NoFocus);
      n.kind = WidgetKind::GroupBox;
      return group;
    }
    case BS_OWNERDRAW: {
      // Drawn by the parent through WM_DRAWITEM.
      auto* button = new OwnerDrawButtonWidget(n.hwnd, parent);
      button->setAutoDefault(false);
      button->setFocusPolicy(FocusFor(style));
      n.kind = WidgetKind::PushButton;
      return button;
    }
    default: {
      auto* button = new QPushButton(parent);
      button->setAutoDefault(false);
      button->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
      button->setFocusPolicy(FocusFor(style));
      n.kind = WidgetKind::PushButton;
      return button;
    }
  }
}

QWidget* MakeStatic(NativeWindow& n, DWORD style, QWidget* parent) {
  const DWORD type = style & SS_TYPEMASK;
  switch (type) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME: {
      auto* frame = new QFrame(parent);
      if (type == SS_ETCHEDHORZ) {
        frame->setFrameShape(QFrame::HLine);
        frame->setFrameShadow(QFrame::Sunken);
      } else if (type == SS_ETCHEDVERT) {
        frame->setFrameShape(QFrame::VLine);
        frame->setFrameShadow(QFrame::Sunken);
      } else if (type == SS_ETCHEDFRAME) {
        frame->setFrameShape(QFrame::Box);
        frame->setFrameShadow(QFrame::Sunken);
      } else if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
        frame->setAutoFillBackground(true);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, type == SS_BLACKRECT  ? Qt::black
                                           : type == SS_GRAYRECT ? Qt::gray
                                                                 : Qt::white);
        frame->setPalette(palette);
      } else {
        frame->setFrameShape(QFrame::Box);
        frame->setFrameShadow(QFrame::Plain);
      }
      frame->setFocusPolicy(Qt::NoFocus);
      n.kind = WidgetKind::Frame;
      return frame;
    }
    default: {
      auto* label = new QLabel(parent);
      Qt::Alignment align = Qt::AlignLeft;
      if (type == SS_CENTER) align = Qt::AlignHCenter;
      if (type == SS_RIGHT) align = Qt::AlignRight;
      align |= (style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
      label->setAlignment(align);
      label->setTextFormat(Qt::PlainText);
      // Left, centred and right texts wrap at word boundaries.
      label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
      if (style & SS_SUNKEN) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
      }
      label->setFocusPolicy(Qt::NoFocus);
      n.kind = WidgetKind::Label;
      return label;
    }
  }
}

QWidget* MakeEdit(NativeWindow& n, const CREATESTRUCT& cs, DWORD style, QWidget* parent,
                  bool rich) {
  n.rich = rich;
  const bool framed = (style & WS_BORDER) || (cs.dwExStyle & WS_EX_CLIENTEDGE);
  if (style & ES_MULTILINE || rich) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setReadOnly((style & ES_READONLY) != 0);
    const bool wrap = !(style & ES_AUTOHSCROLL) && !(style & WS_HSCROLL);
    edit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
    if (!framed) edit->setFrameStyle(QFrame::NoFrame);
    edit->setFocusPolicy(FocusFor(style));
    n.kind = WidgetKind::TextEdit;
    return edit;
  }
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly((style & ES_READONLY) != 0);
  if (style & ES_PASSWORD) edit->setEchoMode(QLineEdit::Password);
  if (style & ES_CENTER) edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  if (style & ES_RIGHT) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (style & ES_NUMBER) {
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  }
  edit->setFrame(framed);
  edit->setFocusPolicy(FocusFor(style));
  n.kind = WidgetKind::LineEdit;
  return edit;
}

QWidget* MakeCombo(NativeWindow& n, const CREATESTRUCT& cs, DWORD style, QWidget* parent) {
  auto* combo = new ComboBoxWidget(n.hwnd, parent);
  if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
    combo->ownerDraw = true;
    combo->view()->setItemDelegate(MakeOwnerDrawComboDelegate(n.hwnd, combo->view()));
  }
  const DWORD type = style & 0x3;
  combo->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(std::max(5, (cs.cy - 20) / 16));
  combo->setFocusPolicy(FocusFor(style));
  n.kind = WidgetKind::ComboBox;
  return combo;
}

QWidget* MakeList(NativeWindow& n, DWORD style, QWidget* parent) {
  auto* list = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))
                   ? new OwnerDrawListWidget(n.hwnd, parent)
                   : new QListWidget(parent);
  if (style & LBS_NOSEL) {
    list->setSelectionMode(QAbstractItemView::NoSelection);
  } else if (style & LBS_EXTENDEDSEL) {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  } else if (style & LBS_MULTIPLESEL) {
    list->setSelectionMode(QAbstractItemView::MultiSelection);
  } else {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
  }
  list->setFocusPolicy(FocusFor(style));
  n.kind = WidgetKind::ListBox;
  return list;
}

QWidget* MakeProgress(NativeWindow& n, DWORD style, QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  bar->setProperty("kyrStep", 10);
  if (style & PBS_VERTICAL) bar->setOrientation(Qt::Vertical);
  bar->setFocusPolicy(Qt::NoFocus);
  n.kind = WidgetKind::Progress;
  return bar;
}

QWidget* MakeSlider(NativeWindow& n, DWORD style, QWidget* parent) {
  auto* slider = new QSlider((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
  slider->setRange(0, 100);
  slider->setSingleStep(1);
  slider->setPageStep(20);
  if (style & TBS_NOTICKS) {
    slider->setTickPosition(QSlider::NoTicks);
  } else if (style & TBS_BOTH) {
    slider->setTickPosition(QSlider::TicksBothSides);
  } else if (style & TBS_TOP) {
    slider->setTickPosition(QSlider::TicksAbove);
  } else {
    slider->setTickPosition(QSlider::TicksBelow);
  }
  slider->setTickInterval(1);
  slider->setFocusPolicy(FocusFor(style));
  n.kind = WidgetKind::Slider;
  return slider;
}

QWidget* MakeScrollBar(NativeWindow& n, DWORD style, QWidget* parent) {
  n.kind = WidgetKind::ScrollBar;
  if (style & (SBS_SIZEBOX | SBS_SIZEGRIP)) {
    auto* grip = new QSizeGrip(parent);
    grip->setFocusPolicy(Qt::NoFocus);
    return grip;
  }
  auto* bar = new QScrollBar((style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
  bar->setRange(0, 0);
  bar->setFocusPolicy(Qt::NoFocus);
  return bar;
}

}  // namespace

// ----- widgets -----------------------------------------------------------------

void CheckBoxWidget::nextCheckState() {
  const DWORD type = StyleOf(hwnd_) & BS_TYPEMASK;
  if (type == BS_AUTOCHECKBOX) {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  } else if (type == BS_AUTO3STATE) {
    // unchecked, checked, indeterminate, unchecked ...
    const Qt::CheckState next = checkState() == Qt::Unchecked ? Qt::Checked
                                : checkState() == Qt::Checked ? Qt::PartiallyChecked
                                                              : Qt::Unchecked;
    setCheckState(next);
  }
  // Plain check boxes are set by the program.
}

std::vector<HWND> RadioGroupOf(HWND hwnd) {
  std::vector<HWND> group;
  HWND parent = GetParent(hwnd);
  if (!parent) return {hwnd};
  std::vector<HWND> siblings;
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    siblings.push_back(w);
  std::size_t at = 0;
  while (at < siblings.size() && siblings[at] != hwnd) ++at;
  if (at == siblings.size()) return {hwnd};
  std::size_t first = at;
  while (first > 0 && !(StyleOf(siblings[first]) & WS_GROUP)) --first;
  std::size_t last = at;
  while (last + 1 < siblings.size() && !(StyleOf(siblings[last + 1]) & WS_GROUP)) ++last;
  group.assign(siblings.begin() + static_cast<std::ptrdiff_t>(first),
               siblings.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  return group;
}

void RadioButtonWidget::nextCheckState() {
  if ((StyleOf(hwnd_) & BS_TYPEMASK) != BS_AUTORADIOBUTTON) return;
  setChecked(true);
  for (HWND other : RadioGroupOf(hwnd_)) {
    if (other == hwnd_ || (StyleOf(other) & BS_TYPEMASK) != BS_AUTORADIOBUTTON) continue;
    SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void ComboBoxWidget::showPopup() {
  NotifyParent(hwnd_, CBN_DROPDOWN);
  if (NativeWindow* n = Native(hwnd_)) {
    if (n->droppedWidth > 0) view()->setMinimumWidth(n->droppedWidth);
  }
  QComboBox::showPopup();
}

void ComboBoxWidget::paintEvent(QPaintEvent* event) {
  if (ownerDraw && RoutePaintEvent(hwnd_, this, event)) return;
  QComboBox::paintEvent(event);
}

void ComboBoxWidget::hidePopup() {
  QComboBox::hidePopup();
  NotifyParent(hwnd_, CBN_CLOSEUP);
}

UpDownWidget::UpDownWidget(HWND hwnd, bool horizontal, QWidget* parent)
    : QWidget(parent), hwnd_(hwnd), horizontal_(horizontal) {
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  up_->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
  down_->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
  for (QToolButton* b : {up_, down_}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  QObject::connect(up_, &QToolButton::clicked, [this] { Step(true); });
  QObject::connect(down_, &QToolButton::clicked, [this] { Step(false); });
  QObject::connect(up_, &QToolButton::released, [this] { EndScroll(); });
  QObject::connect(down_, &QToolButton::released, [this] { EndScroll(); });
  setFocusPolicy(Qt::NoFocus);
}

void UpDownWidget::resizeEvent(QResizeEvent*) {
  if (horizontal_) {
    down_->setGeometry(0, 0, width() / 2, height());
    up_->setGeometry(width() / 2, 0, width() - width() / 2, height());
  } else {
    up_->setGeometry(0, 0, width(), height() / 2);
    down_->setGeometry(0, height() / 2, width(), height() - height() / 2);
  }
}

int UpDownWidget::CurrentPos(bool* error) {
  if (error) *error = false;
  if (buddy && (StyleOf(hwnd_) & UDS_SETBUDDYINT) && IsWindow(buddy)) {
    char text[64] = {};
    GetWindowText(buddy, text, sizeof text);
    std::string digits;
    for (const char* c = text; *c; ++c) {
      if (*c != ',' && *c != ' ') digits += *c;
    }
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, base == 16 ? 16 : 10);
    if (end && *end == '\0' && !digits.empty()) {
      pos = static_cast<int>(value);
    } else if (error) {
      *error = true;
    }
  }
  return pos;
}

void UpDownWidget::ShowPos() {
  if (!buddy || !(StyleOf(hwnd_) & UDS_SETBUDDYINT) || !IsWindow(buddy)) return;
  char text[32];
  std::snprintf(text, sizeof text, base == 16 ? "0x%X" : "%d", pos);
  SetWindowText(buddy, text);
}

void UpDownWidget::Step(bool upArrow) {
  CurrentPos(nullptr);
  // The up arrow moves toward `upper`, whichever way round the range is.
  const int towardUpper = upper >= lower ? 1 : -1;
  const int delta = upArrow ? towardUpper : -towardUpper;
  NMUPDOWN change{};
  change.hdr.code = UDN_DELTAPOS;
  change.iPos = pos;
  change.iDelta = delta;
  if (NotifyParent(hwnd_, &change.hdr)) return;  // the parent refused the step
  const int low = std::min(lower, upper);
  const int high = std::max(lower, upper);
  int next = pos + change.iDelta;
  if (next < low || next > high) {
    if (StyleOf(hwnd_) & UDS_WRAP) {
      next = next < low ? high : low;
    } else {
      next = std::clamp(next, low, high);
    }
  }
  pos = next;
  ShowPos();
  HWND parent = GetParent(hwnd_);
  if (parent) {
    const UINT message = horizontal_ ? WM_HSCROLL : WM_VSCROLL;
    SendMessage(parent, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<unsigned>(pos) & 0xFFFF),
                reinterpret_cast<LPARAM>(hwnd_));
  }
}

void UpDownWidget::EndScroll() {
  if (HWND parent = GetParent(hwnd_)) {
    SendMessage(parent, horizontal_ ? WM_HSCROLL : WM_VSCROLL,
                MAKEWPARAM(SB_ENDSCROLL, static_cast<unsigned>(pos) & 0xFFFF),
                reinterpret_cast<LPARAM>(hwnd_));
  }
}

// ----- creation ----------------------------------------------------------------

QWidget* CreateControlWidget(NativeWindow& n, const CREATESTRUCT& cs, QWidget* parent) {
  const std::string cls = ClassOf(n.hwnd);
  const auto style = static_cast<DWORD>(cs.style);
  if (cls == "button") return MakeButton(n, style, parent);
  if (cls == "static") return MakeStatic(n, style, parent);
  if (cls == "edit") return MakeEdit(n, cs, style, parent, false);
  if (cls.rfind("richedit", 0) == 0) return MakeEdit(n, cs, style, parent, true);
  if (cls == "combobox") return MakeCombo(n, cs, style, parent);
  if (cls == "listbox") return MakeList(n, style, parent);
  if (cls == "msctls_progress32") return MakeProgress(n, style, parent);
  if (cls == "msctls_trackbar32") return MakeSlider(n, style, parent);
  if (cls == "scrollbar") return MakeScrollBar(n, style, parent);
  if (cls == "sysdatetimepick32") return CreateDateTimeWidget(n, cs, parent);
  if (QWidget* common = CreateCommonControlWidget(n, cls, cs, parent)) return common;
  if (cls == "msctls_updown32") {
    n.kind = WidgetKind::UpDown;
    return new UpDownWidget(n.hwnd, (style & UDS_HORZ) != 0, parent);
  }
  n.kind = WidgetKind::Window;
  auto* window = new WindowWidget(parent);
  if (!parent || !(style & WS_CHILD)) window->setAutoFillBackground(true);
  window->setFocusPolicy((style & WS_CHILD) ? Qt::ClickFocus : Qt::NoFocus);
  return window;
}

void ConnectNotifications(NativeWindow& n) {
  QWidget* w = n.widget;
  const HWND hwnd = n.hwnd;
  auto quiet = [hwnd] {
    NativeWindow* native = Native(hwnd);
    return !native || native->notifying > 0;
  };
  switch (n.kind) {
    case WidgetKind::PushButton:
    case WidgetKind::CheckBox:
    case WidgetKind::RadioButton:
      QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked,
                       [hwnd] { NotifyParent(hwnd, BN_CLICKED); });
      break;
    case WidgetKind::LineEdit: {
      auto* edit = static_cast<QLineEdit*>(w);
      QObject::connect(edit, &QLineEdit::textEdited, [hwnd] {
        if (NativeWindow* native = Native(hwnd)) native->modified = true;
      });
      QObject::connect(edit, &QLineEdit::textChanged, [hwnd] {
        NotifyParent(hwnd, EN_UPDATE);
        NotifyParent(hwnd, EN_CHANGE);
      });
      break;
    }
    case WidgetKind::TextEdit: {
      auto* edit = static_cast<QPlainTextEdit*>(w);
      QObject::connect(edit, &QPlainTextEdit::textChanged, [hwnd, quiet] {
        NativeWindow* native = Native(hwnd);
        if (!native) return;
        if (!quiet()) native->modified = true;
        if (native->rich && !(native->eventMask & ENM_CHANGE)) return;
        if (!native->rich) NotifyParent(hwnd, EN_UPDATE);
        NotifyParent(hwnd, EN_CHANGE);
      });
      break;
    }
    case WidgetKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(w);
      QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), [hwnd] {
        NotifyParent(hwnd, CBN_SELCHANGE);
        NotifyParent(hwnd, CBN_SELENDOK);
      });
      if (QLineEdit* edit = combo->lineEdit()) {
        QObject::connect(edit, &QLineEdit::textEdited, [hwnd] {
          NotifyParent(hwnd, CBN_EDITUPDATE);
          NotifyParent(hwnd, CBN_EDITCHANGE);
        });
      }
      break;
    }
    case WidgetKind::ListBox: {
      auto* list = static_cast<QListWidget*>(w);
      QObject::connect(list, &QListWidget::itemSelectionChanged, [hwnd, quiet] {
        if (quiet() || !(StyleOf(hwnd) & LBS_NOTIFY)) return;
        NotifyParent(hwnd, LBN_SELCHANGE);
      });
      QObject::connect(list, &QListWidget::itemDoubleClicked, [hwnd] {
        if (StyleOf(hwnd) & LBS_NOTIFY) NotifyParent(hwnd, LBN_DBLCLK);
      });
      break;
    }
    case WidgetKind::Slider: {
      auto* slider = static_cast<QSlider*>(w);
      const UINT message = slider->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
      auto send = [hwnd, message, slider](UINT code) {
        if (HWND parent = GetParent(hwnd)) {
          SendMessage(parent, message,
                      MAKEWPARAM(code, static_cast<unsigned>(slider->sliderPosition()) & 0xFFFF),
                      reinterpret_cast<LPARAM>(hwnd));
        }
      };
      QObject::connect(slider, &QSlider::actionTriggered, [send](int action) {
        UINT code = TB_ENDTRACK;
        switch (action) {
          case QAbstractSlider::SliderSingleStepAdd:
            code = TB_LINEDOWN;
            break;
          case QAbstractSlider::SliderSingleStepSub:
            code = TB_LINEUP;
            break;
          case QAbstractSlider::SliderPageStepAdd:
            code = TB_PAGEDOWN;
            break;
          case QAbstractSlider::SliderPageStepSub:
            code = TB_PAGEUP;
            break;
          case QAbstractSlider::SliderToMinimum:
            code = TB_TOP;
            break;
          case QAbstractSlider::SliderToMaximum:
            code = TB_BOTTOM;
            break;
          case QAbstractSlider::SliderMove:
            code = TB_THUMBTRACK;
            break;
          default:
            return;
        }
        send(code);
        if (code != TB_THUMBTRACK) send(TB_ENDTRACK);
      });
      QObject::connect(slider, &QSlider::sliderReleased, [send] {
        send(TB_THUMBPOSITION);
        send(TB_ENDTRACK);
      });
      break;
    }
    case WidgetKind::ScrollBar: {
      auto* bar = qobject_cast<QScrollBar*>(w);
      if (!bar) break;
      const UINT message = bar->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
      auto send = [hwnd, message, bar](UINT code) {
        if (HWND parent = GetParent(hwnd)) {
          SendMessage(parent, message,
                      MAKEWPARAM(code, static_cast<unsigned>(bar->sliderPosition()) & 0xFFFF),
                      reinterpret_cast<LPARAM>(hwnd));
        }
      };
      QObject::connect(bar, &QScrollBar::actionTriggered, [send](int action) {
        switch (action) {
          case QAbstractSlider::SliderSingleStepAdd:
            send(SB_LINEDOWN);
            break;
          case QAbstractSlider::SliderSingleStepSub:
            send(SB_LINEUP);
            break;
          case QAbstractSlider::SliderPageStepAdd:
            send(SB_PAGEDOWN);
            break;
          case QAbstractSlider::SliderPageStepSub:
            send(SB_PAGEUP);
            break;
          case QAbstractSlider::SliderToMinimum:
            send(SB_TOP);
            break;
          case QAbstractSlider::SliderToMaximum:
            send(SB_BOTTOM);
            break;
          case QAbstractSlider::SliderMove:
            send(SB_THUMBTRACK);
            break;
          default:
            break;
        }
      });
      QObject::connect(bar, &QScrollBar::sliderReleased, [send] {
        send(SB_THUMBPOSITION);
        send(SB_ENDSCROLL);
      });
      break;
    }
    default:
      break;
  }
}

}  // namespace kyr::afx::detail
