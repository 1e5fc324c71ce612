#include "widgets/ui/AttributeDialogs.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

#include "platform/gdi/WinGdi.h"
#include "platform/win/WinUser.h"
#include "widgets/ui/ColorButton.h"
#include "widgets/ui/Services.h"

namespace {

constexpr int kPanelColumns = 5;
constexpr int kIconSize = 32;

QIcon IconForAllModes(const QPixmap& pixmap) {
  QIcon icon;
  for (const QIcon::Mode mode : {QIcon::Active, QIcon::Disabled, QIcon::Normal, QIcon::Selected})
    icon.addPixmap(pixmap, mode, QIcon::Off);
  return icon;
}

// The background colour of the active window's device context, asked once:
// symbol cells in it are left transparent.
QRgb SymbolBackground() {
  static const QRgb background = [] {
    const HWND window = GetActiveWindow();
    const HDC dc = GetDC(window);
    const COLORREF color = dc ? GetBkColor(dc) : RGB(255, 255, 255);
    if (dc) ReleaseDC(window, dc);
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
  }();
  return background;
}

QPushButton* MakePanelButton(const QIcon& icon, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setCheckable(true);
  button->setIcon(icon);
  button->setIconSize(QSize(kIconSize, kIconSize));
  return button;
}

QPushButton* MakeHelpButton(uvo::QDialogUVO* dialog) {
  auto* help = new QPushButton(QStringLiteral("Help..."), dialog);
  help->setObjectName(QStringLiteral("m_btnHelp"));
  QObject::connect(help, &QPushButton::clicked, dialog, &uvo::QDialogUVO::HelpRequested);
  return help;
}

QDialogButtonBox* MakeOkCancel(uvo::QDialogUVO* dialog, const char* name) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  box->setObjectName(QString::fromLatin1(name));
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return box;
}

QLabel* MakeLabel(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

QColor SymbolIconBackground() { return QColor(SymbolBackground()); }

QIcon MakeSymbolIcon(int symbol, const QColor& color) {
  const std::vector<unsigned char> cells =
      kyr::Services<uvo::widgets::Services>().symbolPatterns->Pattern(symbol);
  const int n = symbol == 10 ? 16 : 8;
  const QRgb background = SymbolBackground();
  const QRgb ink = qRgb(color.red(), color.green(), color.blue());
  const bool hollow = symbol == 1 || symbol == 3 || symbol == 5 || symbol == 7;
  QImage image(n, n, QImage::Format_ARGB32);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * n + x);
      const unsigned char cell = at < cells.size() ? cells[at] : 0;
      QRgb pixel = background;
      if (cell == 1 || (cell == 2 && !hollow)) pixel = ink;
      // The background is masked out, whatever drew it.
      image.setPixel(x, y, pixel == background ? qRgba(0, 0, 0, 0) : pixel);
    }
  }
  return IconForAllModes(QPixmap::fromImage(image));
}

QIcon MakeTextureIcon(const TextureList& textures, int index, const QColor& color) {
  static const unsigned char kSolid[kTextureBytes] = {};
  const bool patterned = index >= 0 && index < static_cast<int>(textures.size()) &&
                         textures[static_cast<std::size_t>(index)];
  const unsigned char* bits = patterned ? textures[static_cast<std::size_t>(index)] : kSolid;
  QImage image(bits, kIconSize, kIconSize, kIconSize / 8, QImage::Format_Mono);
  QRgb ink = color.rgba();
  if (patterned) {
    image.setColorTable({qRgba(0, 0, 0, 0), ink});
  } else {
    image.setColorTable({ink});
  }
  // The image only borrows the bits; the pixmap holds its own copy.
  return IconForAllModes(QPixmap::fromImage(image.copy()));
}

namespace uvo {

ButtonEnum::ButtonEnum(QWidget* parent) : QWidget(parent), m_group(new QButtonGroup(this)) {
  connect(m_group, &QButtonGroup::idClicked, this, [this](int) { emit SelectionChanged(); });
}

int ButtonEnum::value() const { return m_group->checkedId(); }

void ButtonEnum::setValue(int id) {
  if (QAbstractButton* button = m_group->button(id)) button->setChecked(true);
}

PointSymbolIconFiller::PointSymbolIconFiller(QWidget* parent)
    : ButtonEnum(parent), m_layout(new QGridLayout(this)) {}

void PointSymbolIconFiller::FillIcons(const QColor& color) {
  for (QAbstractButton* button : m_buttons) {
    m_group->removeButton(button);
    m_layout->removeWidget(button);
    delete button;
  }
  m_buttons.clear();
  m_group->setExclusive(true);
  for (int symbol = 0; symbol < 10; ++symbol) {
    QPushButton* button = MakePanelButton(MakeSymbolIcon(symbol, color), this);
    m_group->addButton(button, symbol);
    m_layout->addWidget(button, symbol / kPanelColumns, symbol % kPanelColumns);
    m_buttons.push_back(button);
  }
}

QWidgetTextureStyles::QWidgetTextureStyles(QWidget* parent)
    : ButtonEnum(parent), m_layout(new QGridLayout(this)) {
  const TextureList textures = MakeTextureList();
  // The last, empty pattern is not offered.
  for (int texture = 0; texture < kTextureCount - 1; ++texture) {
    QPushButton* button =
        MakePanelButton(MakeTextureIcon(textures, texture, QColor(0, 0, 0)), this);
    m_group->addButton(button, texture);
    m_layout->addWidget(button, texture / kPanelColumns, texture % kPanelColumns);
  }
  m_group->setExclusive(true);
}

}  // namespace uvo

namespace Ui {

void QDlgLineAtts::setupUi(uvo::QDialogUVO* dialog) {
  dialog->setObjectName(QStringLiteral("QDlgLineAtts"));
  dialog->setWindowTitle(QStringLiteral("Line Attributes"));
  dialog->resize(263, 176);
  auto* layout = new QVBoxLayout(dialog);
  m_grp = new QGroupBox(dialog);
  m_grp->setObjectName(QStringLiteral("m_grp"));
  auto* grid = new QGridLayout(m_grp);
  m_rbtDashed = new QRadioButton(QStringLiteral("Dashed"), m_grp);
  m_rbtDashed->setObjectName(QStringLiteral("m_rbtDashed"));
  grid->addWidget(m_rbtDashed, 0, 0);
  m_rbtSolid = new QRadioButton(QStringLiteral("Solid"), m_grp);
  m_rbtSolid->setObjectName(QStringLiteral("m_rbtSolid"));
  grid->addWidget(m_rbtSolid, 1, 0);
  m_labWidth = MakeLabel("m_labWidth", "Width:", m_grp);
  grid->addWidget(m_labWidth, 2, 0);
  m_edtWidth = new QLineEdit(m_grp);
  m_edtWidth->setObjectName(QStringLiteral("m_edtWidth"));
  m_edtWidth->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_edtWidth->setMaximumWidth(50);
  grid->addWidget(m_edtWidth, 2, 1);
  m_labLineColor = MakeLabel("m_labLineColor", "Line color:", m_grp);
  grid->addWidget(m_labLineColor, 3, 0);
  m_btnColor = new QPushButton(m_grp);
  m_btnColor->setObjectName(QStringLiteral("m_btnColor"));
  m_btnColor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_btnColor->setMaximumWidth(50);
  grid->addWidget(m_btnColor, 3, 1);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 2);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 1);
  layout->addWidget(m_grp);
  auto* last = new QHBoxLayout();
  m_btnHelp = MakeHelpButton(dialog);
  last->addWidget(m_btnHelp);
  last->addStretch();
  buttonBox = MakeOkCancel(dialog, "buttonBox");
  last->addWidget(buttonBox);
  layout->addLayout(last);
}

void QDlgSymbolAtts::setupUi(uvo::QDialogUVO* dialog) {
  dialog->setObjectName(QStringLiteral("QDlgSymbolAtts"));
  dialog->setWindowTitle(QStringLiteral("Symbol Attributes"));
  dialog->resize(379, 229);
  auto* layout = new QVBoxLayout(dialog);
  m_grp = new QGroupBox(dialog);
  m_grp->setObjectName(QStringLiteral("m_grp"));
  auto* grid = new QGridLayout(m_grp);
  m_size = MakeLabel("m_size", "Size:", m_grp);
  grid->addWidget(m_size, 0, 0);
  m_labLineColor = MakeLabel("m_labLineColor", "Color:", m_grp);
  grid->addWidget(m_labLineColor, 1, 0);
  m_spinSize = new QSpinBox(m_grp);
  m_spinSize->setObjectName(QStringLiteral("m_spinSize"));
  m_spinSize->setRange(3, 12);
  grid->addWidget(m_spinSize, 0, 1);
  m_colorButton = new uvo::ColorButton(m_grp);
  m_colorButton->setObjectName(QStringLiteral("m_colorButton"));
  grid->addWidget(m_colorButton, 1, 1);
  m_symbols = new uvo::PointSymbolIconFiller(m_grp);
  m_symbols->setObjectName(QStringLiteral("m_symbols"));
  m_symbols->setMinimumSize(50, 50);
  grid->addWidget(m_symbols, 0, 4, 4, 2);
  layout->addWidget(m_grp);
  auto* last = new QHBoxLayout();
  m_btnHelp = MakeHelpButton(dialog);
  last->addWidget(m_btnHelp);
  last->addStretch();
  m_btnOk = MakeOkCancel(dialog, "m_btnOk");
  last->addWidget(m_btnOk);
  layout->addLayout(last);
}

void QDlgTextureChooser::setupUi(uvo::QDialogUVO* dialog) {
  dialog->setObjectName(QStringLiteral("QDlgTextureChooser"));
  dialog->setWindowTitle(QStringLiteral("Choose"));
  dialog->resize(400, 300);
  auto* layout = new QVBoxLayout(dialog);
  auto* colorRow = new QHBoxLayout();
  m_txtColor = MakeLabel("m_txtColor", "Color:", dialog);
  colorRow->addWidget(m_txtColor);
  m_colorButton = new uvo::ColorButton(dialog);
  m_colorButton->setObjectName(QStringLiteral("m_colorButton"));
  colorRow->addWidget(m_colorButton);
  colorRow->addStretch();
  layout->addLayout(colorRow);
  m_txtTexture = MakeLabel("m_txtTexture", "Texture:", dialog);
  layout->addWidget(m_txtTexture);
  m_texture = new uvo::QWidgetTextureStyles(dialog);
  m_texture->setObjectName(QStringLiteral("m_texture"));
  layout->addWidget(m_texture);
  auto* last = new QHBoxLayout();
  last->setSpacing(6);
  last->setContentsMargins(0, 0, 0, 0);
  m_btnHelp = MakeHelpButton(dialog);
  last->addWidget(m_btnHelp);
  last->addItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
  okButton = new QPushButton(QStringLiteral("OK"), dialog);
  okButton->setObjectName(QStringLiteral("okButton"));
  last->addWidget(okButton);
  cancelButton = new QPushButton(QStringLiteral("Cancel"), dialog);
  cancelButton->setObjectName(QStringLiteral("cancelButton"));
  last->addWidget(cancelButton);
  layout->addLayout(last);
  QObject::connect(okButton, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
}

}  // namespace Ui

QDlgLineAtts::QDlgLineAtts(const QColor& color, int width, int style, QWidget* parent)
    : uvo::QDialogUVO(parent), m_color(color) {
  setupUi(this);
  connect(m_btnColor, &QPushButton::clicked, this, &QDlgLineAtts::ColorBtnClicked);
  (style != 0 ? m_rbtDashed : m_rbtSolid)->setChecked(true);
  m_edtWidth->setValidator(new QIntValidator(1, INT_MAX, m_edtWidth));
  m_edtWidth->setText(QString::number(width));
  m_btnColor->setIcon(uvo::MakeColorSwatchIcon(m_color));
}

int QDlgLineAtts::GetWidth() const {
  bool ok = false;
  const int width = m_edtWidth->text().toInt(&ok, 10);
  return ok ? width : 0;
}

int QDlgLineAtts::GetStyle() const { return m_rbtSolid->isChecked() ? 0 : 1; }

void QDlgLineAtts::ColorBtnClicked(bool /*a_clicked*/) {
  const QColor chosen = QColorDialog::getColor(m_color, this, QString());
  if (chosen.isValid()) {
    m_color = chosen;
    m_btnColor->setIcon(uvo::MakeColorSwatchIcon(m_color));
  }
  kyr::Services<uvo::widgets::Services>().snapPreview->MarkSnapPreviewOutOfDate();
}

namespace qt::delegates {

QDlgSymbolAtts::QDlgSymbolAtts(const QColor& color, int size, int symbol, QWidget* parent)
    : uvo::QDialogUVO(parent), m_color(color), m_size(size), m_symbol(symbol) {
  setupUi(this);
  m_spinSize->setValue(size);
  m_colorButton->SetColor(color);
  m_symbols->FillIcons(color);
  m_symbols->setValue(symbol);
  m_btnOk->setFocus();
  connect(m_colorButton, &uvo::ColorButton::ColorPushed, this, &QDlgSymbolAtts::ColorBtnClicked);
  connect(m_colorButton, &uvo::ColorButton::ColorChanged, this, &QDlgSymbolAtts::ColorBtnChanged);
  // A colour picked from the pop-out after a right click comes without a
  // push, so the choice is remembered whenever it changes as well.
  connect(m_symbols, &uvo::ButtonEnum::SelectionChanged, this, &QDlgSymbolAtts::ColorBtnClicked);
}

QColor QDlgSymbolAtts::GetColor() const { return m_colorButton->GetColor(); }

int QDlgSymbolAtts::GetSize() const { return m_spinSize->value(); }

int QDlgSymbolAtts::GetSymbol() const { return m_symbols->value(); }

void QDlgSymbolAtts::ColorBtnClicked() { m_symbol = m_symbols->value(); }

void QDlgSymbolAtts::ColorBtnChanged() {
  m_color = m_colorButton->GetColor();
  m_symbols->FillIcons(m_color);
  m_symbols->setValue(m_symbol);
}

}  // namespace qt::delegates

QDlgTextureChooser::QDlgTextureChooser(QWidget* parent) : uvo::QDialogUVO(parent) { setupUi(this); }

void QDlgTextureChooser::SetColor(const QColor& color) { m_colorButton->SetColor(color); }

QColor QDlgTextureChooser::GetColor() const { return m_colorButton->GetColor(); }

void QDlgTextureChooser::SetTexture(int texture) {
  m_texture->setValue(texture);
  okButton->setFocus();
}

int QDlgTextureChooser::GetTexture() const { return m_texture->value(); }
