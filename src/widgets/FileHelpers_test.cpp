#include "widgets/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs each test inside a scratch folder that is the current working
// directory, and goes back to the previous one afterwards.
class LocateFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_scratch.isValid());
    m_previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_scratch.path()));
    m_folder = QDir::currentPath() + QLatin1Char('/');
  }
  void TearDown() override { QDir::setCurrent(m_previous); }

  void MakeFile(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }

  QTemporaryDir m_scratch;
  QString m_previous;
  QString m_folder;  // the current working directory, ending in "/"
};

TEST_F(LocateFileTest, FindInCurrentDirectoryUsesTheFileNameOfAnySeparator) {
  MakeFile(QStringLiteral("model.bc"));
  struct {
    const char* path;
    bool found;
  } const cases[] = {{"C:/data/run1/model.bc", true},  {"C:\\data\\run1\\model.bc", true},
                     {"D:/mixed\\sep/model.bc", true}, {"model.bc", true},
                     {"C:/data/run1/other.bc", false}, {"C:/data/run1/", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    QString found = QStringLiteral("unchanged");
    EXPECT_EQ(FindInCurrentDirectory(QString::fromLatin1(c.path), found), c.found);
    // The output names the candidate whether or not it exists.
    const QString name = QString::fromLatin1(c.path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    EXPECT_EQ(found, m_folder + name.mid(name.lastIndexOf(QLatin1Char('/')) + 1));
  }
}

TEST_F(LocateFileTest, KeepsExistingPathsAndFallsBackToTheWorkingDirectory) {
  MakeFile(QStringLiteral("model.bc"));
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("sub")));
  MakeFile(QStringLiteral("sub/model.bc"));

  QString existing = m_folder + QStringLiteral("sub/model.bc");
  EXPECT_TRUE(LocateFile(existing));
  EXPECT_EQ(existing, m_folder + QStringLiteral("sub/model.bc"));

  QString moved = QStringLiteral("C:/data/run1/model.bc");
  EXPECT_TRUE(LocateFile(moved));
  EXPECT_EQ(moved, m_folder + QStringLiteral("model.bc"));

  QString missing = QStringLiteral("C:/data/run1/gone.bc");
  EXPECT_FALSE(LocateFile(missing));
  EXPECT_EQ(missing, QStringLiteral("C:/data/run1/gone.bc"));

  // A folder of the name is not a file.
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("folder.bc")));
  QString folder = QStringLiteral("/elsewhere/folder.bc");
  EXPECT_FALSE(LocateFile(folder));
  EXPECT_EQ(folder, QStringLiteral("/elsewhere/folder.bc"));
}

TEST_F(LocateFileTest, EightBitOverloadWritesTheFoundPathBack) {
  MakeFile(QString::fromUtf8("mod\xc3\xa8le.bc"));
  std::string moved = "C:\\runs\\mod\xc3\xa8le.bc";
  EXPECT_TRUE(LocateFile(moved));
  EXPECT_EQ(moved, (m_folder + QString::fromUtf8("mod\xc3\xa8le.bc")).toStdString());

  std::string missing = "C:\\runs\\none.bc";
  EXPECT_FALSE(LocateFile(missing));
  EXPECT_EQ(missing, "C:\\runs\\none.bc");
}

TEST(CollectCapturesTest, AppendsEveryGroupOfEveryMatch) {
  const QRegExp pattern(QStringLiteral("\\s*(?:Geometry Control File)\\s*==\\s*(\\S*)"));
  const QString text = QStringLiteral(
      "Start Time == 0\n"
      "Geometry Control File == ..\\model\\a.tgc\n"
      "  Geometry Control File==b.tgc ! comment\n"
      "BC Control File == c.tbc\n");
  QStringList captures{QStringLiteral("kept")};
  CollectCaptures(pattern, text, captures);
  EXPECT_EQ(captures, (QStringList{QStringLiteral("kept"), QStringLiteral("..\\model\\a.tgc"),
                                   QStringLiteral("b.tgc")}));
}

TEST(CollectCapturesTest, SeveralGroupsComeInOrderMatchByMatch) {
  QStringList captures;
  CollectCaptures(QRegExp(QStringLiteral("(\\w)=(\\d+)")), QStringLiteral("a=1, b=22; c=333"),
                  captures);
  EXPECT_EQ(captures,
            (QStringList{QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("b"),
                         QStringLiteral("22"), QStringLiteral("c"), QStringLiteral("333")}));
}

TEST(CollectCapturesTest, NoGroupsOrNoMatchLeaveTheListUnchanged) {
  const QStringList before{QStringLiteral("x"), QStringLiteral("y")};
  for (const char* pattern : {"Geometry", "\\d+", "nothing here"}) {
    SCOPED_TRACE(pattern);
    QStringList captures = before;
    CollectCaptures(QRegExp(QString::fromLatin1(pattern)),
                    QStringLiteral("Geometry 12 and 34 Geometry"), captures);
    EXPECT_EQ(captures, before);
  }
}

TEST(CollectCapturesTest, EmptyMatchesMoveOnOneCharacterAtATime) {
  QStringList captures;
  // "(a*)" matches the empty text before every other character and at the end.
  CollectCaptures(QRegExp(QStringLiteral("(a*)")), QStringLiteral("baab"), captures);
  EXPECT_EQ(captures, (QStringList{QString(), QStringLiteral("aa"), QString(), QString()}));
}

}  // namespace
