#include "widgets/ui/ColorButton.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QSignalMapper>
#include <QSizePolicy>
#include <QToolButton>
#include <QVBoxLayout>

namespace uvo {

QIcon MakeColorSwatchIcon(const QColor& color, int size) {
  QColor opaque = color;
  opaque.setAlpha(255);
  QPixmap filled(size, size);
  filled.fill(opaque);
  QPixmap clear(size, size);
  clear.fill(Qt::transparent);
  QIcon icon;
  icon.addPixmap(filled, QIcon::Active, QIcon::Off);
  icon.addPixmap(clear, QIcon::Disabled, QIcon::Off);
  icon.addPixmap(filled, QIcon::Normal, QIcon::Off);
  icon.addPixmap(filled, QIcon::Selected, QIcon::Off);
  return icon;
}

ColorButton::ColorButton(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("QWidgetColorButton"));
  setWindowTitle(QStringLiteral("Form"));
  resize(94, 25);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMinimumSize(70, 23);
  setMaximumHeight(25);

  m_layout = new QHBoxLayout(this);
  m_layout->setObjectName(QStringLiteral("horizontalLayout"));
  m_layout->setSpacing(0);
  m_layout->setContentsMargins(1, 1, 1, 1);
  m_layout->setSizeConstraint(QLayout::SetFixedSize);

  m_btnColor = new QPushButton(this);
  m_btnColor->setObjectName(QStringLiteral("m_btnColor"));
  m_btnColor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_btnColor->setMinimumSize(0, 23);
  m_btnColor->setMaximumHeight(23);
  m_btnColor->setFocusPolicy(Qt::NoFocus);
  m_layout->addWidget(m_btnColor);

  m_btnArrow = new QToolButton(this);
  m_btnArrow->setObjectName(QStringLiteral("m_btnArrow"));
  m_btnArrow->setFixedSize(15, 23);
  m_btnArrow->setArrowType(Qt::DownArrow);
  m_btnArrow->setFocusPolicy(Qt::NoFocus);
  m_layout->addWidget(m_btnArrow);

  connect(m_btnColor, &QPushButton::clicked, this, &ColorButton::ColorClicked);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          qOverload<const QPoint&>(&ColorButton::DrawColorPopup));
  connect(m_btnArrow, &QToolButton::clicked, this, qOverload<>(&ColorButton::DrawColorPopup));
}

void ColorButton::SetColor(const QColor& a_color) {
  m_color = a_color;
  UpdateSwatch();
  emit ColorChanged();
}

void ColorButton::UpdateSwatch() {
  // A colour never set shows no swatch.
  m_btnColor->setIcon(m_color.isValid() ? MakeColorSwatchIcon(m_color) : QIcon());
}

void ColorButton::ColorClicked() {
  emit ColorPushed();
  const QColor chosen = QColorDialog::getColor(m_color, this, QString());
  if (!chosen.isValid()) return;
  m_color = chosen;
  UpdateSwatch();
  emit ColorChanged();
}

void ColorButton::DrawColorPopup() {
  emit ColorPushed();
  DrawColorPopup(m_btnArrow->pos() + QPoint(0, m_btnArrow->height()));
}

void ColorButton::DrawColorPopup(const QPoint& a_pos) {
  const QPoint global = mapToGlobal(a_pos);
  auto* popout = new ColorPopout(global.x(), global.y());
  // Without a parent nothing else would free it once it is closed.
  popout->setAttribute(Qt::WA_DeleteOnClose);
  connect(popout, &ColorPopout::ColorChanged, this, &ColorButton::SetColor);
  connect(popout, &ColorPopout::ColorChanged, popout, &QWidget::close);
  connect(popout, &ColorPopout::MoreColorsClicked, this, &ColorButton::ColorClicked);
  popout->show();
}

std::array<QColor, ColorPopout::kColorCount> ColorPopout::GridColors() {
  std::array<QColor, kColorCount> colors;
  std::size_t next = 0;
  const int pairs[2][2] = {{0, 170}, {85, 255}};
  for (const auto& reds : pairs) {
    for (const int blue : {0, 127, 255}) {
      for (const int green : {0, 85, 170, 255}) {
        colors[next++] = QColor(reds[0], green, blue);
        colors[next++] = QColor(reds[1], green, blue);
      }
    }
  }
  return colors;
}

ColorPopout::ColorPopout(int x, int y, QWidget* parent) : QFrame(parent) {
  m_colors.fill(QColor(0, 0, 0));
  setWindowFlags(windowFlags() | Qt::Popup | Qt::Window);
  m_layout = new QVBoxLayout(this);
  m_grid = new QGridLayout();
  m_grid->setContentsMargins(1, 1, 1, 1);
  m_grid->setSpacing(1);
  m_layout->addLayout(m_grid);
  m_mapper = new QSignalMapper(this);
  for (const QColor& color : GridColors()) AddColor(color);
  connect(m_mapper, &QSignalMapper::mappedInt, this, &ColorPopout::ColorClicked);
  m_btnMore = new QPushButton(QStringLiteral("More Colors..."), this);
  m_layout->addWidget(m_btnMore);
  connect(m_btnMore, &QPushButton::clicked, this, &ColorPopout::MoreColorsClicked);
  setFrameShape(QFrame::Box);
  // A pop-up has no window frame: placing its client area puts its corner
  // on (x, y), where a move would allow for a frame it never gets.
  adjustSize();
  setGeometry(QRect(QPoint(x, y), size()));
}

void ColorPopout::AddColor(const QColor& color) {
  const int id = m_column + m_row * kColumns;
  auto* cell = new QPushButton(this);
  cell->setStyleSheet(QStringLiteral("* { border-style: inset; }"));
  cell->setIcon(MakeColorSwatchIcon(color, 12));
  cell->setFixedSize(15, 15);
  connect(cell, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
  m_mapper->setMapping(cell, id);
  m_colors[static_cast<std::size_t>(id)] = color;
  m_cells[static_cast<std::size_t>(id)] = cell;
  m_grid->addWidget(cell, m_row, m_column);
  if (++m_column == kColumns) {
    m_column = 0;
    ++m_row;
  }
}

QColor ColorPopout::ColorAt(int id) const {
  return id >= 0 && id < kColorCount ? m_colors[static_cast<std::size_t>(id)] : QColor();
}

QPushButton* ColorPopout::CellAt(int id) const {
  return id >= 0 && id < kColorCount ? m_cells[static_cast<std::size_t>(id)] : nullptr;
}

void ColorPopout::ColorClicked(int a_colorIdx) { emit ColorChanged(ColorAt(a_colorIdx)); }

}  // namespace uvo
