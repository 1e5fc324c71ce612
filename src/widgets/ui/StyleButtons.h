#pragma once
// Push buttons that show a drawing style as their picture and open the
// matching style dialog when clicked; each emits Changed() after the user
// accepted a new style.

#include <QColor>
#include <QFont>
#include <QPushButton>

#include "widgets/ui/AttributeDialogs.h"

namespace qt::delegates {

// A line style: colour, width and style (0 solid, 1 dashed, 2 dotted).
class ArcStyleButton : public QPushButton {
  Q_OBJECT

 public:
  ArcStyleButton(const QColor& color, int width, int style, QWidget* parent = nullptr);

  QColor GetColor() const { return m_color; }
  int GetWidth() const { return m_width; }
  int GetStyle() const { return m_style; }

 signals:
  void Changed();

 public slots:
  void Clicked();

 private:
  void UpdateIcon();

  QColor m_color;
  int m_width;
  int m_style;
};

// A point symbol; its picture is drawn when the owner asks (UpdateIcon).
class PointSymbolButton : public QPushButton {
  Q_OBJECT

 public:
  PointSymbolButton(const QColor& color, int size, int symbol);

  QColor GetColor() const { return m_color; }
  int GetSymbol() const { return m_symbol; }
  int GetSize() const { return m_size; }
  void UpdateIcon();

 signals:
  void Changed();

 public slots:
  void Clicked();

 private:
  QColor m_color;
  int m_symbol;
  int m_size;
};

// A font, shown as "AaBb" in that font and colour.
class FontButton : public QPushButton {
  Q_OBJECT

 public:
  FontButton(const QFont& font, const QColor& color, QWidget* parent = nullptr);

  QFont GetFont() const { return m_font; }
  QColor GetColor() const { return m_color; }

 signals:
  void Changed();

 public slots:
  void Clicked();

 private:
  void UpdateAppearance();

  QFont m_font;
  QColor m_color;
};

}  // namespace qt::delegates

// A fill colour and texture; the picture is drawn when either is set.
class TextureColorButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TextureColorButton(QWidget* parent = nullptr);

  void SetColor(const QColor& color);
  QColor GetColor() const { return m_color; }
  void SetTexture(int texture);
  int GetTexture() const { return m_texture; }

 signals:
  void Changed();

 public slots:
  void Clicked();

 private:
  void UpdateIcon();

  QColor m_color;
  TextureList m_textures;
  int m_texture = 0;
};
