// Read-back DIBs written as image files.

#include "platform/gl/GlImages.h"

#include "platform/gdi/GdiQt.h"
#include "platform/gl/detail/TestWindow.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using kyr::gl::testing::DibPixels;
using kyr::gl::testing::TestWindow;

std::filesystem::path Scratch() {
  const char* tmp = std::getenv("TMPDIR");
  std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / "gl-images";
  std::filesystem::create_directories(dir);
  return dir;
}

// A frame with a red lower half and a white upper half, read back.
HBITMAP TwoColourFrame(int width, int height) {
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3f(1, 0, 0);
  glRectf(0, 0, static_cast<float>(width), height / 2.0f);
  glFinish();
  return kyr::gl::ReadPixelsToDib(GL_BACK, 0, 0, width, height);
}

TEST(GlImages, ReadPixelsNeedsAContextAndASize) {
  TestWindow window(64, 48);
  EXPECT_EQ(kyr::gl::ReadPixelsToDib(GL_BACK, 0, 0, 0, 10), nullptr);
  EXPECT_EQ(kyr::gl::ReadPixelsToDib(GL_BACK, 0, 0, 10, -1), nullptr);
  wglMakeCurrent(nullptr, nullptr);
  EXPECT_EQ(kyr::gl::ReadPixelsToDib(GL_BACK, 0, 0, 10, 10), nullptr);
}

TEST(GlImages, ReadBackDibIsBottomUpLikeOpenGL) {
  TestWindow window(64, 48);
  DibPixels pixels(TwoColourFrame(64, 48));
  ASSERT_TRUE(pixels.Valid());
  EXPECT_EQ(pixels.Width(), 64);
  EXPECT_EQ(pixels.Height(), 48);
  EXPECT_EQ(pixels.At(3, 3), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(pixels.At(3, 44), (std::array<int, 3>{255, 255, 255}));
  // As an image (top row first) the red half is at the bottom.
  const QImage image = kyr::gdi::ImageOf(pixels.Handle());
  EXPECT_EQ(image.pixelColor(3, 44), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(3, 3), QColor(255, 255, 255));
}

struct SaveCase {
  const char* file;
  int tolerance;  // JPEG is lossy
};

TEST(GlImages, SavesPngJpegAndBmp) {
  TestWindow window(64, 48);
  DibPixels pixels(TwoColourFrame(64, 48));
  ASSERT_TRUE(pixels.Valid());
  const SaveCase cases[] = {
      {"frame.png", 0}, {"frame.bmp", 0}, {"frame.jpg", 24}, {"frame.JPEG", 24}};
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (Scratch() / c.file).string();
    std::string error;
    ASSERT_TRUE(kyr::gl::SaveBitmapImage(pixels.Handle(), path, 90, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    QImage read(QString::fromStdString(path));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(64, 48));
    const QColor bottom = read.pixelColor(10, 40);
    const QColor top = read.pixelColor(10, 5);
    EXPECT_NEAR(bottom.red(), 255, c.tolerance);
    EXPECT_NEAR(bottom.green(), 0, c.tolerance);
    EXPECT_NEAR(top.green(), 255, c.tolerance);
  }
}

TEST(GlImages, FailedSavesSayWhyAndKeepTheOldFile) {
  TestWindow window(32, 32);
  DibPixels pixels(TwoColourFrame(32, 32));
  const std::filesystem::path dir = Scratch();
  std::string error;

  EXPECT_FALSE(kyr::gl::SaveBitmapImage(pixels.Handle(), (dir / "frame.tga").string(), 90, &error));
  EXPECT_NE(error.find("Unsupported"), std::string::npos) << error;

  error.clear();
  const std::string missing = (dir / "no such folder" / "frame.png").string();
  EXPECT_FALSE(kyr::gl::SaveBitmapImage(pixels.Handle(), missing, 90, &error));
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(missing));

  // A folder in the way of the final name: the rename fails, the folder and
  // nothing else stays.
  const std::filesystem::path blocked = dir / "blocked.png";
  std::filesystem::create_directories(blocked / "inside");
  error.clear();
  EXPECT_FALSE(kyr::gl::SaveBitmapImage(pixels.Handle(), blocked.string(), 90, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
  EXPECT_FALSE(std::filesystem::exists(blocked.string() + ".part"));

  EXPECT_FALSE(kyr::gl::SaveBitmapImage(nullptr, (dir / "none.png").string(), 90, &error));
  EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
}

}  // namespace
