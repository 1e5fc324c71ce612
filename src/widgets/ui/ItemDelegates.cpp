#include "widgets/ui/ItemDelegates.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleValidator>
#include <QEvent>
#include <QFontDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <exception>

#include "core/diag/UvLog.h"
#include "widgets/ui/AttributeDialogs.h"
#include "widgets/ui/StyleButtons.h"

namespace qt::delegates {

namespace {

bool IsEnabled(const QModelIndex& index) { return (index.flags() & Qt::ItemIsEnabled) != 0; }

bool IsMouseRelease(const QEvent* event) {
  return event && event->type() == QEvent::MouseButtonRelease;
}

// The cell background under a style picture: the window brush for cells
// that cannot be edited, the highlight for selected ones.
void FillCellBackground(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) {
  if (option.state & QStyle::State_Selected) {
    painter->fillRect(option.rect, option.palette.highlight());
  } else if (!(index.flags() & Qt::ItemIsEditable)) {
    painter->fillRect(option.rect, option.palette.window());
  }
}

}  // namespace

// ---------------------------------------------------------------------------

CheckBoxNoTextDelegate::CheckBoxNoTextDelegate(QObject* parent) : QStyledItemDelegate(parent) {
  QCheckBox box;
  box.setFixedSize(14, 14);
  const struct {
    bool checked, enabled;
  } states[4] = {{true, true}, {false, true}, {false, false}, {true, false}};
  for (std::size_t i = 0; i < m_pictures.size(); ++i) {
    box.setChecked(states[i].checked);
    box.setEnabled(states[i].enabled);
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    box.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    m_pictures[i] = picture;
  }
}

const QPixmap& CheckBoxNoTextDelegate::Picture(bool checked, bool enabled) const {
  if (enabled) return m_pictures[checked ? 0 : 1];
  return m_pictures[checked ? 3 : 2];
}

void CheckBoxNoTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  painter->fillRect(option.rect, option.state & QStyle::State_Selected ? option.palette.highlight()
                                                                       : option.palette.window());
  const bool checked = index.data(Qt::DisplayRole).toInt() != 0;
  const bool enabled = (option.state & QStyle::State_Enabled) != 0;
  const QPixmap& picture = Picture(checked, enabled);
  const QRect& r = option.rect;
  const int x = (r.left() + r.right()) / 2 - picture.width() / 2;
  const int y = (r.top() + r.bottom()) / 2 - picture.height() / 2;
  painter->drawPixmap(x, y, picture);
}

QWidget* CheckBoxNoTextDelegate::createEditor(QWidget*, const QStyleOptionViewItem&,
                                              const QModelIndex&) const {
  return nullptr;  // the cell toggles in place
}

bool CheckBoxNoTextDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                         const QStyleOptionViewItem&, const QModelIndex& index) {
  if (!event || !model || !index.isValid() || !IsEnabled(index)) return false;
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    const bool checked = index.data(Qt::DisplayRole).toInt() != 0;
    model->setData(index, checked ? 0 : 1, Qt::EditRole);
  }
  return false;
}

// ---------------------------------------------------------------------------

LineEditDoubleDelegate::LineEditDoubleDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* LineEditDoubleDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                              const QModelIndex&) const {
  auto* editor = new QLineEdit(parent);
  editor->setValidator(new QDoubleValidator(editor));
  return editor;
}

bool LineEditDoubleDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                                         const QModelIndex&) {
  return false;
}

// ---------------------------------------------------------------------------

PushButtonDelegate::PushButtonDelegate(int column, const QString& text, QObject* parent)
    : QStyledItemDelegate(parent), m_column(column), m_text(text) {}

void PushButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  if (!index.isValid() || index.column() != m_column) return;
  QStyleOptionButton button;
  button.rect = option.rect.adjusted(5, 0, -5, 0);
  button.text = m_text;
  button.palette = option.palette;
  button.state = IsEnabled(index) ? QStyle::State_Enabled : QStyle::State_None;
  QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
}

bool PushButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (IsMouseRelease(event) && index.isValid() && IsEnabled(index) && index.column() == m_column) {
    emit LaunchDialog(index);
    return true;
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---------------------------------------------------------------------------

void StyleDelegateBase::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
  if (editor) editor->setGeometry(option.rect);
}

bool StyleDelegateBase::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (IsMouseRelease(event) && model && index.isValid() && IsEnabled(index)) {
    EditStyle(model, index);
    return true;  // used, accepted or not
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void StyleDelegateBase::PaintButton(QPainter* painter, const QStyleOptionViewItem& option,
                                    QWidget& button) {
  const QSize size = option.rect.size();
  if (size.isEmpty()) return;
  button.setFixedSize(size);
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  button.render(&pixmap, QPoint(0, 0), QRegion(),
                QWidget::DrawWindowBackground | QWidget::DrawChildren);
  painter->drawPixmap(option.rect.topLeft(), pixmap);
}

ArcStyleDelegate::ArcStyleDelegate(QObject* parent) : StyleDelegateBase(parent) {}

void ArcStyleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  if (!index.isValid()) return;
  FillCellBackground(painter, option, index);
  if (IsEnabled(index)) {
    ArcStyleButton button(index.data(Qt::DecorationRole).value<QColor>(),
                          index.data(Qt::EditRole).toInt(), index.data(Qt::ToolTipRole).toInt());
    PaintButton(painter, option, button);
  } else {
    QPushButton button;
    PaintButton(painter, option, button);
  }
}

void ArcStyleDelegate::EditStyle(QAbstractItemModel* model, const QModelIndex& index) {
  QDlgLineAtts dialog(index.data(Qt::DecorationRole).value<QColor>(),
                      index.data(Qt::EditRole).toInt(), index.data(Qt::ToolTipRole).toInt(),
                      QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return;
  model->setData(index, dialog.GetColor(), Qt::DecorationRole);
  model->setData(index, dialog.GetWidth(), Qt::EditRole);
  model->setData(index, dialog.GetStyle(), Qt::ToolTipRole);
}

PointSymbolDelegate::PointSymbolDelegate(QWidget* dialogParent, QObject* parent)
    : StyleDelegateBase(parent), m_dialogParent(dialogParent) {}

void PointSymbolDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  if (!index.isValid()) return;
  FillCellBackground(painter, option, index);
  if (IsEnabled(index)) {
    PointSymbolButton button(index.data(Qt::DecorationRole).value<QColor>(),
                             index.data(Qt::EditRole).toInt(), index.data(Qt::ToolTipRole).toInt());
    button.UpdateIcon();
    PaintButton(painter, option, button);
  } else {
    QPushButton button;
    PaintButton(painter, option, button);
  }
}

void PointSymbolDelegate::EditStyle(QAbstractItemModel* model, const QModelIndex& index) {
  // A failure inside the dialog ends the click without a word to the user.
  try {
    QDlgSymbolAtts dialog(index.data(Qt::DecorationRole).value<QColor>(),
                          index.data(Qt::EditRole).toInt(), index.data(Qt::ToolTipRole).toInt(),
                          m_dialogParent);
    if (dialog.exec() != QDialog::Accepted) return;
    model->setData(index, dialog.GetColor(), Qt::DecorationRole);
    model->setData(index, dialog.GetSize(), Qt::EditRole);
    model->setData(index, dialog.GetSymbol() < 0 ? 0 : dialog.GetSymbol(), Qt::ToolTipRole);
  } catch (const std::exception& e) {
    uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error, e.what());
  }
}

ColorTextureDelegate::ColorTextureDelegate(QObject* parent) : StyleDelegateBase(parent) {}

void ColorTextureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  if (!index.isValid()) return;
  FillCellBackground(painter, option, index);
  TextureColorButton button;
  button.SetColor(index.data(Qt::DecorationRole).value<QColor>());
  button.SetTexture(index.data(Qt::UserRole).toInt());
  PaintButton(painter, option, button);
}

void ColorTextureDelegate::EditStyle(QAbstractItemModel* model, const QModelIndex& index) {
  QDlgTextureChooser dialog(nullptr);
  dialog.SetColor(index.data(Qt::DecorationRole).value<QColor>());
  dialog.SetTexture(index.data(Qt::UserRole).toInt());
  if (dialog.exec() != QDialog::Accepted) return;
  model->setData(index, dialog.GetColor(), Qt::DecorationRole);
  // A texture the panel does not offer comes back unselected: keep it then.
  if (dialog.GetTexture() >= 0) model->setData(index, dialog.GetTexture(), Qt::UserRole);
}

FontDelegate::FontDelegate(QWidget* dialogParent, QObject* parent)
    : StyleDelegateBase(parent), m_dialogParent(dialogParent) {}

void FontDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  if (!index.isValid()) return;
  FillCellBackground(painter, option, index);
  if (IsEnabled(index)) {
    FontButton button(index.data(Qt::EditRole).value<QFont>(),
                      index.data(Qt::DecorationRole).value<QColor>());
    PaintButton(painter, option, button);
  } else {
    QPushButton button;
    PaintButton(painter, option, button);
  }
}

void FontDelegate::EditStyle(QAbstractItemModel* model, const QModelIndex& index) {
  QFontDialog dialog(index.data(Qt::EditRole).value<QFont>(), m_dialogParent);
  if (dialog.exec() != QDialog::Accepted) return;
  model->setData(index, dialog.currentFont(), Qt::EditRole);
}

ColorSelectorBoxDelegate::ColorSelectorBoxDelegate(QWidget* dialogParent, QObject* parent)
    : StyleDelegateBase(parent), m_dialogParent(dialogParent) {}

void ColorSelectorBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  if (!index.isValid()) return;
  if (!(index.flags() & Qt::ItemIsEditable))
    painter->fillRect(option.rect, option.palette.window());
  if (option.state & QStyle::State_Selected)
    painter->fillRect(option.rect, option.palette.highlight());
  const QColor color(index.data(Qt::DecorationRole).toString());
  const QRect& r = option.rect;
  const int cx = (r.left() + r.right()) / 2;
  const int cy = (r.top() + r.bottom()) / 2;
  painter->fillRect(QRect(QPoint(cx - 8, cy - 8), QPoint(cx + 7, cy + 7)),
                    QBrush(color, Qt::SolidPattern));
}

void ColorSelectorBoxDelegate::EditStyle(QAbstractItemModel* model, const QModelIndex& index) {
  const QColor current(index.data(Qt::DecorationRole).toString());
  const QColor chosen = QColorDialog::getColor(current, m_dialogParent, QString());
  if (chosen.isValid()) model->setData(index, chosen, Qt::DecorationRole);
}

}  // namespace qt::delegates
