#include "tree/ui/ProjectTreeModel.h"

#include "testing/ExplorerDouble.h"
#include "tree/ETreeItem.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace project_tree_model_test {

using etree::ProjectTreeModel;
using uvo::ETreeItem;

class ImageItem : public ETreeItem {
 public:
  ImageItem(const std::string& name, int image, int currentImage)
      : ETreeItem(5), m_image(image), m_currentImage(currentImage) {
    SetStoredName(name);
  }
  void GetImages(int& image, int& currentImage) override {
    image = m_image;
    currentImage = m_currentImage;
  }
  std::string GetClassKey() override { return "ImageItem"; }
  void DeleteObject() override {}

 private:
  int m_image;
  int m_currentImage;
};

// Collects the toolkit's warnings, where the model tester reports.
class WarningCollector {
 public:
  WarningCollector() {
    s_messages.clear();
    m_previous = qInstallMessageHandler(&Collect);
  }
  ~WarningCollector() { qInstallMessageHandler(m_previous); }
  const std::vector<std::string>& Messages() const { return s_messages; }

 private:
  static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) s_messages.push_back(text.toStdString());
  }
  static inline std::vector<std::string> s_messages;
  QtMessageHandler m_previous = nullptr;
};

class ProjectTreeModelTest : public ::testing::Test {
 protected:
  // Map(Coverage(Arcs, Points), Scatter), Mesh, Grid(Cells)
  void Build() {
    map = explorer.AddTop(new ImageItem("Map", 0, 1));
    coverage = Add(map, "Coverage");
    arcs = Add(coverage, "Arcs");
    points = Add(coverage, "Points");
    scatter = Add(map, "Scatter");
    mesh = explorer.AddTop(new ImageItem("Mesh", 2, -1));
    grid = explorer.AddTop(new ImageItem("Grid \xB0", 1, 0));
    cells = Add(grid, "Cells");
  }
  ETreeItem* Add(ETreeItem* parent, const std::string& name) {
    auto* child = new ImageItem(name, 0, 1);
    parent->AddChild(child);
    return child;
  }

  uvo::testing::ExplorerDouble explorer;
  ETreeItem *map = nullptr, *coverage = nullptr, *arcs = nullptr, *points = nullptr;
  ETreeItem *scatter = nullptr, *mesh = nullptr, *grid = nullptr, *cells = nullptr;
};

TEST_F(ProjectTreeModelTest, PassesTheToolkitsModelTester) {
  Build();
  for (bool checkable : {false, true}) {
    for (int columns : {1, 3}) {
      WarningCollector warnings;
      ProjectTreeModel model(checkable, "Items", columns);
      QAbstractItemModelTester tester(&model,
                                      QAbstractItemModelTester::FailureReportingMode::Warning);
      if (checkable) model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole);
      EXPECT_TRUE(warnings.Messages().empty()) << "checkable " << checkable << ", columns "
                                               << columns << ": " << warnings.Messages().front();
    }
  }
  WarningCollector warnings;
  explorer.Clear();
  ProjectTreeModel empty(true, "Items", 2);
  QAbstractItemModelTester tester(&empty, QAbstractItemModelTester::FailureReportingMode::Warning);
  EXPECT_TRUE(warnings.Messages().empty()) << "empty tree";
}

TEST_F(ProjectTreeModelTest, AnEmptyTreeHasNoRows) {
  ProjectTreeModel model(false, "Items", 1);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_FALSE(model.index(0, 0).isValid());
  EXPECT_FALSE(model.index(-1, 0).isValid());
  EXPECT_FALSE(model.hasChildren(QModelIndex()));
}

TEST_F(ProjectTreeModelTest, IndexesFollowTheTree) {
  Build();
  ProjectTreeModel model(false, "Items", 2);
  EXPECT_EQ(model.rowCount(), 3);
  struct Case {
    ETreeItem* item;
    std::vector<int> rows;  // from the top
  };
  const Case cases[] = {
      {map, {0}},        {coverage, {0, 0}}, {arcs, {0, 0, 0}}, {points, {0, 0, 1}},
      {scatter, {0, 1}}, {mesh, {1}},        {grid, {2}},       {cells, {2, 0}},
  };
  for (const Case& c : cases) {
    QModelIndex index;
    for (int row : c.rows) index = model.index(row, 0, index);
    ASSERT_TRUE(index.isValid()) << c.item->GetName();
    EXPECT_EQ(ProjectTreeModel::itemOf(index), c.item);
    EXPECT_EQ(index.data(Qt::UserRole).value<ETreeItem*>(), c.item);
    // The parent chain leads back to the top.
    QModelIndex up = index;
    for (std::size_t depth = c.rows.size(); depth > 1; --depth) up = model.parent(up);
    EXPECT_FALSE(model.parent(up).isValid()) << c.item->GetName();
    EXPECT_EQ(up.row(), c.rows.front());
    EXPECT_EQ(model.index(index.row(), 1, model.parent(index)).internalPointer(), c.item)
        << "column 1 carries the same item";
  }
  const QModelIndex cov = model.index(0, 0, model.index(0, 0));
  EXPECT_EQ(model.rowCount(cov), 2);
  EXPECT_EQ(model.rowCount(model.index(1, 0)), 0);
  EXPECT_EQ(model.parent(model.index(1, 0, cov)), cov) << "a parent's row among its siblings";
  EXPECT_FALSE(model.index(2, 0, cov).isValid()) << "past the last child";
  EXPECT_FALSE(model.index(0, 2).isValid()) << "past the last column";
  EXPECT_EQ(model.columnCount(), 2);
}

TEST_F(ProjectTreeModelTest, DataFlagsAndHeader) {
  Build();
  ProjectTreeModel plain(false, "Select dataset:", 1);
  const QModelIndex gridIndex = plain.index(2, 0);
  EXPECT_EQ(gridIndex.data(Qt::DisplayRole).toString(), QString::fromUtf8("Grid \u00B0"))
      << "names are Windows-1252 bytes";
  EXPECT_FALSE(gridIndex.data(Qt::CheckStateRole).isValid()) << "not checkable";
  EXPECT_FALSE(gridIndex.data(Qt::ToolTipRole).isValid());
  EXPECT_FALSE(plain.data(QModelIndex(), Qt::DisplayRole).isValid());
  EXPECT_EQ(plain.flags(gridIndex), Qt::ItemFlags(Qt::ItemIsEnabled));
  EXPECT_EQ(plain.flags(QModelIndex()), Qt::NoItemFlags);
  EXPECT_EQ(plain.headerData(0, Qt::Horizontal).toString(), "Select dataset:");
  EXPECT_NE(plain.headerData(0, Qt::Vertical).toString(), "Select dataset:");
  EXPECT_FALSE(plain.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

  EXPECT_EQ(QMetaType::type("ETreeItem*"), qMetaTypeId<ETreeItem*>())
      << "items travel in variants under their short name";

  ProjectTreeModel checkable(true, "Items", 2);
  EXPECT_EQ(checkable.flags(checkable.index(0, 0)),
            Qt::ItemFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
  EXPECT_EQ(checkable.index(0, 0).data(Qt::CheckStateRole).toInt(), 0);
}

TEST_F(ProjectTreeModelTest, CheckStatesAreKeptByTheModel) {
  Build();
  ProjectTreeModel model(true, "Items", 2);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  const QModelIndex scatterIndex = model.index(1, 0, model.index(0, 0));
  EXPECT_TRUE(model.setData(scatterIndex, Qt::Checked, Qt::CheckStateRole));
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.front().at(0).toModelIndex(), scatterIndex);
  EXPECT_EQ(scatterIndex.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).toInt(), 0) << "only that item";

  const QModelIndex second = model.index(1, 1, model.index(0, 0));
  EXPECT_FALSE(model.setData(second, Qt::Unchecked, Qt::CheckStateRole)) << "column 1";
  EXPECT_FALSE(model.setData(scatterIndex, "x", Qt::EditRole));
  EXPECT_FALSE(model.setData(QModelIndex(), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(scatterIndex.data(Qt::CheckStateRole).toInt(), Qt::Checked);

  // A model without check boxes still keeps what it is given, and shows it
  // to nobody.
  ProjectTreeModel plain(false, "Items", 1);
  EXPECT_TRUE(plain.setData(plain.index(1, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_FALSE(plain.index(1, 0).data(Qt::CheckStateRole).isValid());
}

TEST_F(ProjectTreeModelTest, IconsAreCutFromTheImageStrip) {
  Build();
  // Three cells: red, white, blue.
  const QSize cellSize = ProjectTreeModel::imageCellSize();
  QImage strip(3 * cellSize.width(), cellSize.height(), QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(255, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 255)};
  for (int cell = 0; cell < 3; ++cell) {
    for (int y = 0; y < cellSize.height(); ++y) {
      for (int x = 0; x < cellSize.width(); ++x)
        strip.setPixel(cell * cellSize.width() + x, y, colours[cell]);
    }
  }
  ProjectTreeModel model(false, "Items", 1);
  model.setImageStrip(QImage());
  EXPECT_TRUE(model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull())
      << "no strip, no icon";
  model.setImageStrip(strip);

  const auto pixel = [&](const QModelIndex& index, QIcon::Mode mode) {
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QImage image = icon.pixmap(16, 16, mode, QIcon::Off).toImage();
    return image.isNull() ? QRgb(0) : image.pixel(8, 8);
  };
  const QModelIndex mapIndex = model.index(0, 0);   // images 0 and 1
  const QModelIndex meshIndex = model.index(1, 0);  // 2 and none
  const QModelIndex gridIndex = model.index(2, 0);  // 1 and 0
  EXPECT_EQ(pixel(mapIndex, QIcon::Normal), colours[0]);
  EXPECT_EQ(qAlpha(pixel(mapIndex, QIcon::Selected)), 0) << "white becomes transparent";
  EXPECT_EQ(pixel(meshIndex, QIcon::Normal), colours[2]);
  EXPECT_EQ(pixel(gridIndex, QIcon::Normal), colours[1]) << "white stays in the normal image";
  EXPECT_EQ(pixel(gridIndex, QIcon::Selected), colours[0]);
  const QIcon meshIcon = meshIndex.data(Qt::DecorationRole).value<QIcon>();
  EXPECT_EQ(meshIcon.availableSizes(QIcon::Selected).size(), 0)
      << "a negative image leaves its pixmap empty";
}

}  // namespace project_tree_model_test
