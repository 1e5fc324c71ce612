#pragma once
// Item delegates that draw a table cell as a style button (line, symbol,
// fill, font, colour), a check box without text or a push button, and open
// the matching style dialog when an editable cell is clicked. Values live in
// the model: colour in the decoration role, width, size or font in the edit
// role, style or symbol in the tool-tip role, fill texture in the user role.

#include <QModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>

#include <array>

namespace qt::delegates {

// A check mark without text, centred in the cell; the display role holds it
// (non-zero = checked) and a press or double click toggles it.
class CheckBoxNoTextDelegate : public QStyledItemDelegate {
 public:
  explicit CheckBoxNoTextDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  // The picture drawn for the two states (checked, enabled).
  const QPixmap& Picture(bool checked, bool enabled) const;

 private:
  // checked, unchecked, unchecked and disabled, checked and disabled
  std::array<QPixmap, 4> m_pictures;
};

// A line edit that takes any real number.
class LineEditDoubleDelegate : public QStyledItemDelegate {
 public:
  explicit LineEditDoubleDelegate(QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

// A push button drawn in one column; a click asks the owner for its dialog.
class PushButtonDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  PushButtonDelegate(int column, const QString& text, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 signals:
  void LaunchDialog(const QModelIndex& a_current);

 private:
  int m_column;
  QString m_text;
};

// The base of the style delegates: the editor takes the cell, and a release
// of the mouse on an enabled cell opens the dialog (EditStyle).
class StyleDelegateBase : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 protected:
  // Opens the dialog for the cell and writes an accepted result back.
  virtual void EditStyle(QAbstractItemModel* model, const QModelIndex& index) = 0;
  // Draws a button over the cell, rendered off screen.
  static void PaintButton(QPainter* painter, const QStyleOptionViewItem& option, QWidget& button);
};

class ArcStyleDelegate : public StyleDelegateBase {
 public:
  explicit ArcStyleDelegate(QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  void EditStyle(QAbstractItemModel* model, const QModelIndex& index) override;
};

class PointSymbolDelegate : public StyleDelegateBase {
 public:
  PointSymbolDelegate(QWidget* dialogParent, QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  void EditStyle(QAbstractItemModel* model, const QModelIndex& index) override;

 private:
  QPointer<QWidget> m_dialogParent;
};

class ColorTextureDelegate : public StyleDelegateBase {
 public:
  explicit ColorTextureDelegate(QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  void EditStyle(QAbstractItemModel* model, const QModelIndex& index) override;
};

class FontDelegate : public StyleDelegateBase {
 public:
  FontDelegate(QWidget* dialogParent, QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  void EditStyle(QAbstractItemModel* model, const QModelIndex& index) override;

 private:
  QPointer<QWidget> m_dialogParent;
};

// A 16 x 16 square of the colour, centred in the cell.
class ColorSelectorBoxDelegate : public StyleDelegateBase {
 public:
  ColorSelectorBoxDelegate(QWidget* dialogParent, QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  void EditStyle(QAbstractItemModel* model, const QModelIndex& index) override;

 private:
  QPointer<QWidget> m_dialogParent;
};

}  // namespace qt::delegates
