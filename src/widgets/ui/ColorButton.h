#pragma once
// The colour picker of the toolkit dialogs: a swatch button that opens the
// standard colour dialog and an arrow button (or a right click) that opens a
// pop-out grid of 48 fixed colours.

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QPoint>
#include <QWidget>

#include <array>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QSignalMapper;
class QToolButton;
class QVBoxLayout;

namespace uvo {

// A 16 x 16 (or `size`) swatch of the colour at full opacity, transparent
// when the button is disabled.
QIcon MakeColorSwatchIcon(const QColor& color, int size = 16);

class ColorButton : public QWidget {
  Q_OBJECT

 public:
  explicit ColorButton(QWidget* parent = nullptr);

  QColor GetColor() const { return m_color; }
  QPushButton* SwatchButton() const { return m_btnColor; }
  QToolButton* ArrowButton() const { return m_btnArrow; }

 signals:
  void ColorChanged();
  // The user pressed the button, before any colour dialog opens.
  void ColorPushed();

 public slots:
  void ColorClicked();
  void DrawColorPopup();
  void DrawColorPopup(const QPoint& a_pos);
  // Also when the colour is the same: owners refresh on every set.
  void SetColor(const QColor& a_color);

 private:
  void UpdateSwatch();

  QHBoxLayout* m_layout;
  QPushButton* m_btnColor;
  QToolButton* m_btnArrow;
  QColor m_color;
};

class ColorPopout : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kColumns = 8;
  static constexpr int kColorCount = 48;

  ColorPopout(int x, int y, QWidget* parent = nullptr);

  QColor ColorAt(int id) const;
  // The grid cell of a colour id, for callers that click it.
  QPushButton* CellAt(int id) const;
  QPushButton* MoreColorsButton() const { return m_btnMore; }

  // The fixed colours in grid order, row by row.
  static std::array<QColor, kColorCount> GridColors();

 signals:
  void ColorChanged(const QColor& a_color);
  void MoreColorsClicked();

 public slots:
  void ColorClicked(int a_colorIdx);

 private:
  void AddColor(const QColor& color);

  QGridLayout* m_grid;
  QVBoxLayout* m_layout;
  int m_row = 0;
  int m_column = 0;
  QSignalMapper* m_mapper;
  std::array<QColor, kColorCount> m_colors;
  std::array<QPushButton*, kColorCount> m_cells{};
  QPushButton* m_btnMore;
};

}  // namespace uvo
