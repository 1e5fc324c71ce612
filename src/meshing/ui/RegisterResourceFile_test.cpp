#include "meshing/ui/RegisterResourceFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QResource>

#include <fstream>
#include <string>

#include "core/base/PlatformPaths.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/TestScratch.h"

namespace {

TEST(RegisterResourceFile, RegistersTheFileBesideTheProgram) {
  kyr::afx::testing::EnsureApplication();
  const QString rcc = QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/rcc";
  if (!QFile::exists(rcc)) GTEST_SKIP() << "no resource compiler to make a resource file";

  uvo::testing::ScratchFolder scratch;
  const QString folder = QString::fromStdString(scratch.Path());
  std::ofstream(scratch.Path() + "/note.txt") << "tide";
  std::ofstream(scratch.Path() + "/test.qrc")
      << "<RCC><qresource prefix=\"/registertest\"><file>note.txt</file></qresource></RCC>\n";
  QProcess compile;
  compile.setWorkingDirectory(folder);
  compile.start(rcc, {"-binary", "test.qrc", "-o", "test.rcc"});
  ASSERT_TRUE(compile.waitForFinished(30000));
  ASSERT_EQ(compile.exitCode(), 0);

  // The name is appended to the program's folder as it stands.
  const QString name = QDir(QString::fromStdString(uvo::paths::ExecutableFolder()))
                           .relativeFilePath(folder + "/test.rcc");
  EXPECT_FALSE(QFile::exists(":/registertest/note.txt"));
  RegisterResourceFile(name.toStdString());
  QFile note(":/registertest/note.txt");
  ASSERT_TRUE(note.open(QIODevice::ReadOnly));
  EXPECT_EQ(note.readAll(), "tide");
  note.close();
  QResource::unregisterResource(QString::fromStdString(uvo::paths::ExecutableFolder()) + name);

  RegisterResourceFile("no-such-file.rcc");  // not reported
  EXPECT_FALSE(QFile::exists(":/no-such-file"));
}

}  // namespace
