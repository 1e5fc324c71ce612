#include "widgets/ui/ComboBoxDelegate.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace qt::delegates {

struct ComboBoxDelegate::Private {
  QStringList texts;
  QList<int> values;
};

ComboBoxDelegate::ComboBoxDelegate(QObject* parent) : QStyledItemDelegate(parent), d(new Private) {}

ComboBoxDelegate::~ComboBoxDelegate() { delete d; }

void ComboBoxDelegate::SetItems(const QStringList& texts, const QList<int>& values) {
  if (d->texts != texts) d->texts = texts;
  if (d->values != values) d->values = values;
}

const QStringList& ComboBoxDelegate::Texts() const { return d->texts; }

const QList<int>& ComboBoxDelegate::Values() const { return d->values; }

QString ComboBoxDelegate::TextForValue(int value) const {
  // The value serves as the position: the owners list values 0, 1, 2 ...
  return value >= 0 && value < d->texts.size() ? d->texts.at(value) : QString();
}

QWidget* ComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
  auto* combo = new QComboBox(parent);
  if (d->texts.size() == d->values.size() && !d->texts.isEmpty()) {
    for (int i = 0; i < d->texts.size(); ++i)
      combo->addItem(QIcon(), d->texts.at(i), d->values.at(i));
  }
  return combo;
}

void ComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (!combo) {
    QStyledItemDelegate::setEditorData(editor, index);
    return;
  }
  const int value = index.data(Qt::EditRole).toInt();
  combo->setCurrentIndex(
      combo->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (!combo || !model) return;
  model->setData(index, combo->currentData(Qt::UserRole).toInt(), Qt::EditRole);
}

void ComboBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
  if (editor) editor->setGeometry(option.rect);
}

void ComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  if (!index.isValid()) return;
  QStyleOptionComboBox combo;
  combo.currentText = TextForValue(index.data(Qt::EditRole).toInt());
  combo.editable = false;
  combo.rect = option.rect;
  combo.state = option.state | QStyle::State_Enabled;
  combo.palette = option.palette;
  QStyle* style = QApplication::style();
  style->drawComplexControl(QStyle::CC_ComboBox, &combo, painter);
  style->drawControl(QStyle::CE_ComboBoxLabel, &combo, painter);
}

}  // namespace qt::delegates
