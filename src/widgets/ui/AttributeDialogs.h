#pragma once
// The style dialogs of the toolkit side: line (dashed or solid, width,
// colour), point symbol (symbol, size, colour) and fill (colour, texture),
// the icon-button panels they are built from, and the symbol and texture
// icons that the style buttons share.

#include <QColor>
#include <QIcon>
#include <QWidget>

#include <vector>

#include "widgets/base/ui/QDialogUVO.h"

class QAbstractButton;
class QButtonGroup;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace uvo {
class ColorButton;
}

// Fill textures: entry 0 is no texture (solid), entries 1 to 23 are 32 x 32
// one-bit patterns of 128 bytes (rows top down, 4 bytes a row, most
// significant bit leftmost; a set bit takes the colour).
using TextureList = std::vector<const unsigned char*>;
inline constexpr int kTextureCount = 24;
inline constexpr int kTextureBytes = 128;
TextureList MakeTextureList();

// The icon of a point symbol (0 to 10) in the colour; cells of the
// background colour of the active window's device context are transparent.
QIcon MakeSymbolIcon(int symbol, const QColor& color);
// That background colour (asked once, then kept).
QColor SymbolIconBackground();
// A 32 x 32 icon of the texture in the colour; a solid square for index 0 or
// an index outside the list.
QIcon MakeTextureIcon(const TextureList& textures, int index, const QColor& color);

namespace uvo {

// The icon makers are reached from the uvo namespace as well.
using ::MakeSymbolIcon;
using ::MakeTextureIcon;
using ::MakeTextureList;

// A panel of checkable icon buttons that behaves as one integer value.
class ButtonEnum : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int value READ value WRITE setValue USER true)

 public:
  explicit ButtonEnum(QWidget* parent = nullptr);

  // The checked button's id; -1 when none is checked.
  virtual int value() const;
  // Checks the button with that id; an id without a button changes nothing.
  virtual void setValue(int id);

  QButtonGroup* Group() const { return m_group; }

 signals:
  void SelectionChanged();

 protected:
  QButtonGroup* m_group;
};

// The point symbols 0 to 9, five buttons a row.
class PointSymbolIconFiller : public ButtonEnum {
  Q_OBJECT

 public:
  explicit PointSymbolIconFiller(QWidget* parent = nullptr);
  // Rebuilds the buttons in the colour; none is checked afterwards.
  void FillIcons(const QColor& color);

 private:
  QGridLayout* m_layout;
  std::vector<QAbstractButton*> m_buttons;
};

// The fill textures 0 to 22 in black, five buttons a row.
class QWidgetTextureStyles : public ButtonEnum {
  Q_OBJECT

 public:
  explicit QWidgetTextureStyles(QWidget* parent = nullptr);

 private:
  QGridLayout* m_layout;
};

}  // namespace uvo

namespace Ui {

struct QDlgLineAtts {
  QGroupBox* m_grp = nullptr;
  QRadioButton* m_rbtDashed = nullptr;
  QRadioButton* m_rbtSolid = nullptr;
  QLabel* m_labWidth = nullptr;
  QLineEdit* m_edtWidth = nullptr;
  QLabel* m_labLineColor = nullptr;
  QPushButton* m_btnColor = nullptr;
  QPushButton* m_btnHelp = nullptr;
  QDialogButtonBox* buttonBox = nullptr;
  void setupUi(uvo::QDialogUVO* dialog);
};

struct QDlgSymbolAtts {
  QGroupBox* m_grp = nullptr;
  QLabel* m_size = nullptr;
  QLabel* m_labLineColor = nullptr;
  QSpinBox* m_spinSize = nullptr;
  uvo::ColorButton* m_colorButton = nullptr;
  uvo::PointSymbolIconFiller* m_symbols = nullptr;
  QPushButton* m_btnHelp = nullptr;
  QDialogButtonBox* m_btnOk = nullptr;
  void setupUi(uvo::QDialogUVO* dialog);
};

struct QDlgTextureChooser {
  QLabel* m_txtColor = nullptr;
  uvo::ColorButton* m_colorButton = nullptr;
  QLabel* m_txtTexture = nullptr;
  uvo::QWidgetTextureStyles* m_texture = nullptr;
  QPushButton* m_btnHelp = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;
  void setupUi(uvo::QDialogUVO* dialog);
};

}  // namespace Ui

class QDlgLineAtts : public uvo::QDialogUVO, public Ui::QDlgLineAtts {
  Q_OBJECT

 public:
  // style: 0 solid, anything else dashed.
  QDlgLineAtts(const QColor& color, int width, int style, QWidget* parent = nullptr);

  QColor GetColor() const { return m_color; }
  // The width field as a decimal integer; 0 when it is not one.
  int GetWidth() const;
  // 0 when Solid is checked, else 1.
  int GetStyle() const;

 public slots:
  void ColorBtnClicked(bool a_clicked);

 private:
  QColor m_color;
};

namespace qt::delegates {

class QDlgSymbolAtts : public uvo::QDialogUVO, public Ui::QDlgSymbolAtts {
  Q_OBJECT

 public:
  QDlgSymbolAtts(const QColor& color, int size, int symbol, QWidget* parent = nullptr);

  QColor GetColor() const;
  int GetSize() const;
  // The selected symbol; -1 when none is selected.
  int GetSymbol() const;

 public slots:
  void ColorBtnChanged();
  void ColorBtnClicked();

 private:
  QColor m_color;
  int m_size;
  int m_symbol;  // selected again after the symbols are redrawn in a new colour
};

}  // namespace qt::delegates

class QDlgTextureChooser : public uvo::QDialogUVO, public Ui::QDlgTextureChooser {
  Q_OBJECT

 public:
  explicit QDlgTextureChooser(QWidget* parent = nullptr);

  void SetColor(const QColor& color);
  QColor GetColor() const;
  // Selects the texture and gives OK the focus.
  void SetTexture(int texture);
  int GetTexture() const;
};
