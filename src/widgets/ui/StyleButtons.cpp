#include "widgets/ui/StyleButtons.h"

#include <QFontDialog>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>

namespace {

constexpr QSize kButtonIconSize(32, 32);

}  // namespace

namespace qt::delegates {

namespace {

QIcon LineStyleIcon(const QColor& color, int width, int style) {
  QPixmap pixmap(50, 5);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    QPen pen(color);
    pen.setWidth(width);
    pen.setStyle(style == 0 ? Qt::SolidLine : style == 2 ? Qt::DotLine : Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(0, 2, 50, 2);
  }
  QIcon icon;
  for (const QIcon::Mode mode : {QIcon::Active, QIcon::Disabled, QIcon::Normal, QIcon::Selected})
    icon.addPixmap(pixmap, mode, QIcon::Off);
  return icon;
}

}  // namespace

ArcStyleButton::ArcStyleButton(const QColor& color, int width, int style, QWidget* parent)
    : QPushButton(parent), m_color(color), m_width(width), m_style(style) {
  connect(this, &QPushButton::clicked, this, &ArcStyleButton::Clicked);
  UpdateIcon();
}

void ArcStyleButton::UpdateIcon() {
  setIcon(LineStyleIcon(m_color, m_width, m_style));
  setIconSize(kButtonIconSize);
}

void ArcStyleButton::Clicked() {
  QDlgLineAtts dialog(m_color, m_width, m_style, this);
  if (dialog.exec() != QDialog::Accepted) return;
  m_color = dialog.GetColor();
  m_width = dialog.GetWidth();
  m_style = dialog.GetStyle();
  UpdateIcon();
  emit Changed();
}

PointSymbolButton::PointSymbolButton(const QColor& color, int size, int symbol)
    : m_color(color), m_symbol(symbol), m_size(size) {
  connect(this, &QPushButton::clicked, this, &PointSymbolButton::Clicked);
}

void PointSymbolButton::UpdateIcon() {
  setIcon(MakeSymbolIcon(m_symbol, m_color));
  setIconSize(kButtonIconSize);
}

void PointSymbolButton::Clicked() {
  QDlgSymbolAtts dialog(m_color, m_size, m_symbol, this);
  if (dialog.exec() != QDialog::Accepted) return;
  m_color = dialog.GetColor();
  m_size = dialog.GetSize();
  m_symbol = dialog.GetSymbol() < 0 ? 0 : dialog.GetSymbol();
  UpdateIcon();
  emit Changed();
}

FontButton::FontButton(const QFont& font, const QColor& color, QWidget* parent)
    : QPushButton(parent), m_font(font), m_color(color) {
  connect(this, &QPushButton::clicked, this, &FontButton::Clicked);
  UpdateAppearance();
}

void FontButton::UpdateAppearance() {
  QPalette colors = palette();
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    colors.setBrush(group, QPalette::ButtonText, QBrush(m_color, Qt::SolidPattern));
  setPalette(colors);
  setFont(m_font);
  setText(QStringLiteral("AaBb"));
}

void FontButton::Clicked() {
  QFontDialog dialog(m_font, this);
  if (dialog.exec() != QDialog::Accepted) return;
  m_font = dialog.currentFont();
  UpdateAppearance();
  emit Changed();
}

}  // namespace qt::delegates

TextureColorButton::TextureColorButton(QWidget* parent)
    : QPushButton(parent), m_textures(MakeTextureList()) {
  connect(this, &QPushButton::clicked, this, &TextureColorButton::Clicked);
}

void TextureColorButton::SetColor(const QColor& color) {
  m_color = color;
  UpdateIcon();
}

void TextureColorButton::SetTexture(int texture) {
  m_texture = texture;
  UpdateIcon();
}

void TextureColorButton::UpdateIcon() {
  setIcon(MakeTextureIcon(m_textures, m_texture, m_color));
  setIconSize(kButtonIconSize);
}

void TextureColorButton::Clicked() {
  QDlgTextureChooser dialog(this);
  dialog.SetColor(m_color);
  dialog.SetTexture(m_texture);
  if (dialog.exec() != QDialog::Accepted) return;
  m_color = dialog.GetColor();
  // Texture 23 is not offered, so it comes back unselected: keep it then.
  if (dialog.GetTexture() >= 0) m_texture = dialog.GetTexture();
  UpdateIcon();
  emit Changed();
}
