// Dialog tests run against the toolkit application on the offscreen
// platform; the dialogs remember their places in the INI store and the log
// may write files, so both go to a scratch folder removed at the end.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/diag/UvLog.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/kyr_interp_ui_XXXXXX"));
  if (!scratch.isValid()) return 2;
  const QByteArray folder = QDir(scratch.path()).absolutePath().toLocal8Bit() + "/";
  setenv("KYR_CONFIG_DIR", folder.constData(), 1);
  setenv("KYR_DIAG_DIR", folder.constData(), 1);
  setenv("TMPDIR", folder.constData(), 1);
  const std::string logFile = folder.toStdString() + "debug.log";
  uvo::UvLog::SetFileNameProvider([logFile] { return logFile; });
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
