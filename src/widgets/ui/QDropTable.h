#pragma once
// A table that takes files dragged onto it from the desktop, keeps those of
// one file type and hands their paths to its owner on drop.

#include <QStringList>
#include <QTableWidget>

#include "widgets/ui/Services.h"

namespace qt::controls {

class QTableDragAndDrop : public QTableWidget {
  Q_OBJECT

 public:
  explicit QTableDragAndDrop(QWidget* parent = nullptr);

  // The file type code (of the import's sniffer) that a dropped file must have.
  void SetFileType(int fileType) { m_fileType = fileType; }
  int FileType() const { return m_fileType; }
  const QStringList& AcceptedPaths() const { return m_paths; }

  // The local path of a dropped file's URL path: a drive path loses the
  // slashes in front of its drive letter.
  static QString PathFromUrlPath(const QString& urlPath);

 signals:
  void FilesAdded(const QStringList& a_filenames);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  int m_fileType = uvo::widgets::kUnknownFileType;
  QStringList m_paths;
};

}  // namespace qt::controls
