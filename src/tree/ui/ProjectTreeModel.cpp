#include "tree/ui/ProjectTreeModel.h"

#include "platform/gdi/GdiQt.h"
#include "platform/win/Cp1252.h"
#include "tree/ETreeItem.h"
#include "tree/TreeAccess.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSize>

namespace etree {

namespace {

// The bitmap of the explorer's tree images.
constexpr int kTreeImagesBitmap = 852;

// The tree images from the program's resources; empty when the program has
// none (a tool without the explorer).
QImage LoadTreeImages() {
  HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(kTreeImagesBitmap));
  if (!bitmap) return QImage();
  QImage image = kyr::gdi::ImageOf(bitmap);
  DeleteObject(bitmap);
  return image;
}

// The item at a position among the children of parent (null: the top-level
// items), or null.
uvo::ETreeItem* ChildAt(uvo::ETreeItem* parent, int row) {
  if (row < 0) return nullptr;
  uvo::ETreeItem* item = parent ? parent->FirstChild() : etGetRootTreeItem();
  for (int i = 0; item && i < row; ++i) item = item->NextSibling();
  return item;
}

// The position of an item among its siblings (all kinds counted).
int RowOf(uvo::ETreeItem* item) {
  uvo::ETreeItem* parent = item->Parent();
  int row = 0;
  for (uvo::ETreeItem* sibling = parent ? parent->FirstChild() : etGetRootTreeItem();
       sibling && sibling != item; sibling = sibling->NextSibling()) {
    ++row;
  }
  return row;
}

int CountChildren(uvo::ETreeItem* parent) {
  int count = 0;
  for (uvo::ETreeItem* item = ChildAt(parent, 0); item; item = item->NextSibling()) ++count;
  return count;
}

// Image `number` of the strip drawn into a 16 by 16 pixmap; null for a
// negative number or one beyond the strip.
QPixmap Cell(const QImage& strip, int number, bool whiteTransparent) {
  if (number < 0 || strip.isNull()) return QPixmap();
  const QSize size = ProjectTreeModel::imageCellSize();
  const int width = size.width();
  const int height = size.height();
  if ((number + 1) * width > strip.width()) return QPixmap();
  // The cell's top square, shrunk to 16 pixels when the cells are larger.
  QImage cell = strip.copy(number * width, 0, width, std::min(width, height))
                    .convertToFormat(QImage::Format_ARGB32);
  if (cell.width() != 16 || cell.height() != 16)
    cell = cell.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (whiteTransparent) {
    for (int y = 0; y < cell.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
      for (int x = 0; x < cell.width(); ++x) {
        if ((line[x] & 0xFFFFFF) == 0xFFFFFF) line[x] = 0;
      }
    }
  }
  return QPixmap::fromImage(cell);
}

}  // namespace

ProjectTreeModel::ProjectTreeModel(bool checkable, const QString& title, int columnCount,
                                   QObject* parent)
    : QAbstractItemModel(parent),
      m_checkable(checkable),
      m_title(title),
      m_columnCount(columnCount),
      m_strip(LoadTreeImages()) {
  qRegisterMetaType<uvo::ETreeItem*>("ETreeItem*");
}

ProjectTreeModel::~ProjectTreeModel() = default;

void ProjectTreeModel::setImageStrip(const QImage& strip) { m_strip = strip; }

QSize ProjectTreeModel::imageCellSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const bool large = screen && screen->logicalDotsPerInch() > 96.0;
  return large ? QSize(32, 36) : QSize(16, 18);
}

uvo::ETreeItem* ProjectTreeModel::itemOf(const QModelIndex& index) {
  return index.isValid() ? static_cast<uvo::ETreeItem*>(index.internalPointer()) : nullptr;
}

QModelIndex ProjectTreeModel::index(int row, int column, const QModelIndex& parent) const {
  // Only column 0 has children, as views expect of a tree.
  if (column < 0 || column >= m_columnCount || (parent.isValid() && parent.column() != 0))
    return QModelIndex();
  uvo::ETreeItem* item = ChildAt(itemOf(parent), row);
  return item ? createIndex(row, column, item) : QModelIndex();
}

QModelIndex ProjectTreeModel::parent(const QModelIndex& index) const {
  uvo::ETreeItem* item = itemOf(index);
  if (!item) return QModelIndex();
  uvo::ETreeItem* parent = item->Parent();
  if (!parent) return QModelIndex();
  return createIndex(RowOf(parent), 0, parent);
}

int ProjectTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  return CountChildren(itemOf(parent));
}

int ProjectTreeModel::columnCount(const QModelIndex& /*parent*/) const { return m_columnCount; }

QVariant ProjectTreeModel::data(const QModelIndex& index, int role) const {
  uvo::ETreeItem* item = itemOf(index);
  if (!item) return QVariant();
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdU16String(win::Cp1252ToUtf16(item->GetName()));
    case Qt::DecorationRole:
      return icon(item);
    case Qt::CheckStateRole: {
      if (!(flags(index) & Qt::ItemIsUserCheckable)) return QVariant();
      const auto found = m_checkStates.find(item);
      return found == m_checkStates.end() ? 0 : found->second;
    }
    case Qt::UserRole:
      return QVariant::fromValue(item);
    default:
      return QVariant();
  }
}

QVariant ProjectTreeModel::icon(uvo::ETreeItem* item) const {
  int image = -1;
  int currentImage = -1;
  item->GetImages(image, currentImage);
  QIcon result;
  const QPixmap normal = Cell(m_strip, image, false);
  if (!normal.isNull()) result.addPixmap(normal, QIcon::Normal, QIcon::Off);
  const QPixmap selected = Cell(m_strip, currentImage, true);
  if (!selected.isNull()) result.addPixmap(selected, QIcon::Selected, QIcon::Off);
  return result;
}

Qt::ItemFlags ProjectTreeModel::flags(const QModelIndex& index) const {
  // The invalid index stands for the whole tree, which is no item.
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled;
  if (m_checkable) result |= Qt::ItemIsUserCheckable;
  return result;
}

QVariant ProjectTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_title;
  return QAbstractItemModel::headerData(section, orientation, role);
}

bool ProjectTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0) return false;
  m_checkStates[itemOf(index)] = value.toInt();
  emit dataChanged(index, index);
  return true;
}

}  // namespace etree
