#include "widgets/ui/QDropTable.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

#include <cstdio>

namespace qt::controls {

QTableDragAndDrop::QTableDragAndDrop(QWidget* parent) : QTableWidget(parent) {}

QString QTableDragAndDrop::PathFromUrlPath(const QString& urlPath) {
  // "/C:/data/file.txt" names C:/data/file.txt; a path without a drive
  // letter is a rooted path of this system and keeps its slash.
  static const QRegularExpression drive(QStringLiteral("^/+([A-Za-z]:)"));
  QString path = urlPath;
  const QRegularExpressionMatch match = drive.match(path);
  if (match.hasMatch()) path.remove(0, match.capturedStart(1));
  return path;
}

void QTableDragAndDrop::dragEnterEvent(QDragEnterEvent* event) {
  m_paths.clear();
  const QMimeData* data = event->mimeData();
  if (data && data->hasUrls()) {
    auto& sniffer = *kyr::Services<uvo::widgets::Services>().fileTypes;
    for (const QUrl& url : data->urls()) {
      const QString path = PathFromUrlPath(url.path(QUrl::FullyDecoded));
      const QByteArray local = path.toLocal8Bit();
      std::FILE* file = std::fopen(local.constData(), "rb");
      if (!file) continue;  // unreadable files are skipped quietly
      const int type = sniffer.CheckFileType(file, local.toStdString());
      std::fclose(file);
      if (type != uvo::widgets::kUnknownFileType && type == m_fileType) m_paths.append(path);
    }
  }
  if (!m_paths.isEmpty()) event->accept();
}

void QTableDragAndDrop::dragMoveEvent(QDragMoveEvent* event) { event->accept(); }

void QTableDragAndDrop::dropEvent(QDropEvent*) { emit FilesAdded(QStringList(m_paths)); }

}  // namespace qt::controls
