#include "widgets/ui/QDropTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include <string>

#include "testing/TestScratch.h"
#include "widgets/ui/WidgetsTestSupport.h"

namespace {

using qt::controls::QTableDragAndDrop;

constexpr int kTextType = 5;
constexpr int kDataType = 6;

// Sorts files by their first byte, so that the test controls every answer.
class FirstByteSniffer : public uvo::widgets::FileTypeSniffer {
 public:
  int CheckFileType(std::FILE* file, const std::string& path) override {
    paths.push_back(path);
    const int c = std::fgetc(file);
    return c == 'T' ? kTextType : c == 'D' ? kDataType : 99;
  }
  std::vector<std::string> paths;
};

// Reaches the protected drag handlers, as the view's viewport would.
class ProbeTable : public QTableDragAndDrop {
 public:
  using QTableDragAndDrop::dragEnterEvent;
  using QTableDragAndDrop::dragMoveEvent;
  using QTableDragAndDrop::dropEvent;
};

class DropTableTest : public uvo::widgets::testing::WidgetsTest {
 protected:
  QString Write(const char* name, const char* content) {
    const QString path = QDir(QString::fromStdString(scratch_.Path())).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }
  // Drags the files over the table; answers whether the drag was taken.
  bool DragEnter(ProbeTable& table, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    QDragEnterEvent event(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    event.ignore();
    table.dragEnterEvent(&event);
    return event.isAccepted();
  }

  uvo::testing::ScratchFolder scratch_;
  FirstByteSniffer sniffer_;
  kyr::ScopedService<uvo::widgets::Services, uvo::widgets::FileTypeSniffer> guard_{
      &uvo::widgets::Services::fileTypes, sniffer_};
};

TEST_F(DropTableTest, DropHandsOverOnlyFilesOfTheAcceptedType) {
  const QString text1 = Write("a.txt", "T1");
  const QString data = Write("b.dat", "D1");
  const QString text2 = Write("c with space.txt", "T2");
  const QString missing = Write("gone.txt", "T3");
  QFile::remove(missing);
  ProbeTable table;
  table.SetFileType(kTextType);
  QSignalSpy added(&table, &QTableDragAndDrop::FilesAdded);
  EXPECT_TRUE(DragEnter(table, {text1, data, missing, text2}));
  EXPECT_EQ(table.AcceptedPaths(), (QStringList{text1, text2}));
  EXPECT_EQ(sniffer_.paths.size(), 3u) << "a file that cannot be opened is skipped";
  QMimeData none;
  QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &none, Qt::LeftButton, Qt::NoModifier);
  table.dropEvent(&drop);
  ASSERT_EQ(added.count(), 1);
  EXPECT_EQ(added.at(0).at(0).toStringList(), (QStringList{text1, text2}));
}

TEST_F(DropTableTest, OnlyOtherFilesAreRefusedAtDragEnter) {
  ProbeTable table;
  table.SetFileType(kTextType);
  EXPECT_TRUE(DragEnter(table, {Write("x.txt", "T")}));
  EXPECT_FALSE(DragEnter(table, {Write("y.dat", "D"), Write("z.bin", "?")}));
  EXPECT_TRUE(table.AcceptedPaths().isEmpty()) << "a new drag forgets the last one";
  EXPECT_FALSE(DragEnter(table, {})) << "no files at all";
}

TEST_F(DropTableTest, DragMoveIsAlwaysAccepted) {
  ProbeTable table;
  QMimeData data;
  QDragMoveEvent event(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  event.ignore();
  table.dragMoveEvent(&event);
  EXPECT_TRUE(event.isAccepted());
}

TEST_F(DropTableTest, UnknownTypesNeverMatch) {
  // Until the import installs its sniffer every file is of unknown type, and a
  // table whose type was never set accepts nothing.
  kyr::ScopedService<uvo::widgets::Services, uvo::widgets::FileTypeSniffer> neutral(
      &uvo::widgets::Services::fileTypes, uvo::widgets::NeutralFileTypeSniffer());
  ProbeTable table;
  EXPECT_EQ(table.FileType(), uvo::widgets::kUnknownFileType);
  EXPECT_FALSE(DragEnter(table, {Write("q.txt", "T")}));
}

TEST_F(DropTableTest, DrivePathsLoseTheSlashesBeforeTheDriveLetter) {
  const struct {
    const char* urlPath;
    const char* expected;
  } cases[] = {
      {"/C:/data/river.txt", "C:/data/river.txt"},
      {"///d:/x", "d:/x"},
      {"/tmp/river.txt", "/tmp/river.txt"},
      {"relative/name", "relative/name"},
      {"/C", "/C"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QTableDragAndDrop::PathFromUrlPath(QString::fromLatin1(c.urlPath)),
              QString::fromLatin1(c.expected))
        << c.urlPath;
  }
}

}  // namespace
