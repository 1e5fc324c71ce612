#include "platform/tooltip/CPPToolTip.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

#include "platform/win/Cp1252.h"

namespace uvo {

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QColor Blend(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                          a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

QIcon StandardIcon(CPPToolTip::Icon icon, const QStyle* style) {
  switch (icon) {
    case CPPToolTip::Icon::Hand:
      return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case CPPToolTip::Icon::Question:
      return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case CPPToolTip::Icon::Exclamation:
      return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case CPPToolTip::Icon::Asterisk:
      return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case CPPToolTip::Icon::Application: {
      const QIcon app = QApplication::windowIcon();
      return app.isNull() ? style->standardIcon(QStyle::SP_DesktopIcon) : app;
    }
    case CPPToolTip::Icon::None:
      break;
  }
  return QIcon();
}

}  // namespace

// The tip itself: a frameless tool window that paints its own background and
// border and closes on the user's next click, wheel turn or key.
class CPPToolTip::TipWindow final : public QWidget {
 public:
  explicit TipWindow(const CPPToolTip::Settings& settings)
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), settings_(settings) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground, false);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(8);
    icon_ = new QLabel(this);
    icon_->setAlignment(Qt::AlignTop);
    layout->addWidget(icon_);
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::RichText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(text_, 1);
    qApp->installEventFilter(this);
  }
  ~TipWindow() override {
    if (qApp != nullptr) qApp->removeEventFilter(this);
  }

  void Show(POINT point, const QString& html, CPPToolTip::Icon icon) {
    const auto margin = [](int border) { return std::max(border, 0) + 4; };
    layout()->setContentsMargins(margin(settings_.borderWidth), margin(settings_.borderHeight),
                                 margin(settings_.borderWidth), margin(settings_.borderHeight));
    const QIcon qicon = StandardIcon(icon, style());
    if (qicon.isNull()) {
      icon_->clear();
      icon_->hide();
    } else {
      const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) * 2;
      icon_->setPixmap(qicon.pixmap(size, size));
      icon_->show();
    }
    text_->setText(html);
    setWindowOpacity(1.0 - std::min<int>(settings_.transparency, 100) / 100.0);
    adjustSize();
    QPoint at(point.x, point.y);
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
      const QRect area = screen->availableGeometry();
      at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - width())));
      at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - height())));
    }
    move(at);
    show();
    update();
  }

  QLabel* TextLabel() const { return text_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
        if (isVisible()) hide();
        break;
      default:
        break;
    }
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect all = rect();
    const QColor begin = ToQColor(settings_.colourBegin);
    if (settings_.effect == CPPToolTip::kEffectShadeVertical && all.height() > 1) {
      const QColor mid = ToQColor(settings_.colourMid);
      const QColor end = ToQColor(settings_.colourEnd);
      const int band = std::max<int>(settings_.granularity, 1);
      const double last = all.height() - 1;
      for (int y = 0; y < all.height(); y += band) {
        const double t = y / last;  // the band takes the colour of its first row
        const QColor c = t < 0.5 ? Blend(begin, mid, t * 2.0) : Blend(mid, end, (t - 0.5) * 2.0);
        painter.fillRect(QRect(0, y, all.width(), std::min(band, all.height() - y)), c);
      }
    } else {
      painter.fillRect(all, begin);
    }
    const QColor border = ToQColor(settings_.borderColour);
    const int w = std::max(settings_.borderWidth, 0);
    const int h = std::max(settings_.borderHeight, 0);
    if (h > 0) {
      painter.fillRect(QRect(0, 0, all.width(), h), border);
      painter.fillRect(QRect(0, all.height() - h, all.width(), h), border);
    }
    if (w > 0) {
      painter.fillRect(QRect(0, 0, w, all.height()), border);
      painter.fillRect(QRect(all.width() - w, 0, w, all.height()), border);
    }
  }

 private:
  const CPPToolTip::Settings& settings_;
  QLabel* icon_;
  QLabel* text_;
};

CPPToolTip::CPPToolTip() = default;

CPPToolTip::~CPPToolTip() = default;

bool CPPToolTip::Create(HWND owner) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  owner_ = owner;
  if (!window_) window_ = std::make_unique<TipWindow>(settings_);
  return true;
}

bool CPPToolTip::IsCreated() const { return window_ != nullptr; }

void CPPToolTip::SetEffectBk(int effect, BYTE granularity) {
  settings_.effect = effect;
  settings_.granularity = granularity;
  if (window_) window_->update();
}

void CPPToolTip::SetColorBk(COLORREF begin, COLORREF mid, COLORREF end) {
  settings_.colourBegin = begin;
  settings_.colourMid = mid;
  settings_.colourEnd = end;
  if (window_) window_->update();
}

void CPPToolTip::SetBorder(COLORREF colour, int width, int height) {
  settings_.borderColour = colour;
  settings_.borderWidth = width;
  settings_.borderHeight = height;
  if (window_) window_->update();
}

void CPPToolTip::SetTransparency(BYTE percent) {
  settings_.transparency = std::min<BYTE>(percent, 100);
  if (window_) window_->setWindowOpacity(1.0 - settings_.transparency / 100.0);
}

void CPPToolTip::ShowHelpTooltip(POINT point, const std::string& html, Icon icon) {
  if (!window_) return;
  text_ = html;
  icon_ = icon;
  window_->Show(point, QString::fromStdString(win::Cp1252ToUtf8(html)), icon);
}

void CPPToolTip::HideTooltip() {
  if (window_) window_->hide();
}

bool CPPToolTip::IsVisible() const { return window_ && window_->isVisible(); }

QWidget* CPPToolTip::Window() const { return window_.get(); }

}  // namespace uvo
