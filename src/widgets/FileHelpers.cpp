#include "widgets/FileHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "core/files/PathHelpers.h"

bool FindInCurrentDirectory(const QString& path, QString& found) {
  const QString name = QString::fromStdString(gnGetFileName(path.toStdString()));
  QString folder = QDir::currentPath();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  found = folder + name;
  // An empty name would find the folder itself.
  return !name.isEmpty() && QFileInfo(found).isFile();
}

bool LocateFile(QString& path) {
  if (!path.isEmpty() && QFileInfo(path).isFile()) return true;
  QString found;
  if (!FindInCurrentDirectory(path, found)) return false;
  path = found;
  return true;
}

bool LocateFile(std::string& path) {
  QString text = QString::fromStdString(path);
  const bool located = LocateFile(text);
  path = text.toStdString();
  return located;
}

void CollectCaptures(const QRegExp& pattern, const QString& text, QStringList& captures) {
  // indexIn keeps its state in the expression, so search with a copy.
  QRegExp expression(pattern);
  int position = expression.indexIn(text, 0);
  while (position >= 0) {
    const QStringList texts = expression.capturedTexts();
    for (int i = 1; i < texts.size(); ++i) captures.append(texts[i]);
    const int next = position + std::max(1, expression.matchedLength());
    if (next > text.size()) break;
    position = expression.indexIn(text, next);
  }
}
