// Movies written frame by frame and checked from outside (the ffprobe tool,
// when installed) and with this folder's own reader.

#include "platform/video/VideoWriter.h"

#include "platform/video/Vfw.h"
#include "platform/video/VideoReader.h"
#include "testing/TestScratch.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using kyr::video::AlignedFrameSize;
using kyr::video::Container;
using kyr::video::FindVideoCodec;
using kyr::video::VideoCodec;
using kyr::video::VideoSettings;
using kyr::video::VideoWriter;

// A frame as the program hands it over: a header and DIB bits.
struct Dib {
  BITMAPINFOHEADER header{};
  std::vector<unsigned char> bits;

  int Width() const { return header.biWidth; }
  int Height() const { return std::abs(header.biHeight); }
};

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

// Draws frame `index` of a small animation with the drawing layer into a
// 24-bit DIB section: four coloured quarters (so that a flipped or mirrored
// picture, or swapped colour channels, cannot pass) and a disc moving
// across.
Dib DrawFrame(int width, int height, int index) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);

  const int shade = 40 + 10 * index;
  const struct {
    RECT rect;
    COLORREF color;
  } quarters[] = {
      {{0, 0, width / 2, height / 2}, RGB(220, shade, 30)},
      {{width / 2, 0, width, height / 2}, RGB(30, 200, shade)},
      {{0, height / 2, width / 2, height}, RGB(shade, 40, 210)},
      {{width / 2, height / 2, width, height}, RGB(230, 230, 230)},
  };
  for (const auto& q : quarters) {
    HBRUSH brush = CreateSolidBrush(q.color);
    FillRect(dc, &q.rect, brush);
    DeleteObject(brush);
  }
  HBRUSH disc = CreateSolidBrush(RGB(250, 240, 20));
  HGDIOBJ oldBrush = SelectObject(dc, disc);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  const int radius = std::max(2, height / 6);
  const int cx = radius + (width - 2 * radius) * index / 10;
  Ellipse(dc, cx - radius, height / 2 - radius, cx + radius, height / 2 + radius);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(disc);
  GdiFlush();

  Dib dib;
  dib.header = info.bmiHeader;
  const std::size_t stride = (static_cast<std::size_t>(width) * 24 + 31) / 32 * 4;
  dib.header.biSizeImage = static_cast<DWORD>(stride * height);
  const auto* first = static_cast<const unsigned char*>(bits);
  dib.bits.assign(first, first + stride * height);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return dib;
}

// The colour at (x, y) from the top of a 16, 24 or 32-bit DIB whose rows are
// `stride` bytes.
Rgb DibPixel(const Dib& dib, std::size_t stride, int x, int y) {
  const int row = dib.header.biHeight < 0 ? y : dib.Height() - 1 - y;
  const unsigned char* p = dib.bits.data() + static_cast<std::size_t>(row) * stride;
  switch (dib.header.biBitCount) {
    case 32:
      return {p[x * 4 + 2], p[x * 4 + 1], p[x * 4]};
    case 24:
      return {p[x * 3 + 2], p[x * 3 + 1], p[x * 3]};
    default: {
      const unsigned v = p[x * 2] | (p[x * 2 + 1] << 8);
      const auto expand = [](unsigned c) { return static_cast<int>((c << 3) | (c >> 2)); };
      return {expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31)};
    }
  }
}

std::size_t PaddedStride(const Dib& dib) {
  return (static_cast<std::size_t>(dib.Width()) * dib.header.biBitCount + 31) / 32 * 4;
}

// Mean absolute difference per channel between a decoded frame and the
// picture it was made from (the decoded frame may be wider and taller by
// the codec's alignment margin, which is left out).
double MeanDifference(const kyr::video::VideoFrame& decoded, const Dib& dib, std::size_t stride) {
  double sum = 0;
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      const unsigned char* d =
          decoded.bits.data() + (static_cast<std::size_t>(y) * decoded.width + x) * 4;
      const Rgb s = DibPixel(dib, stride, x, y);
      sum += std::abs(d[2] - s.r) + std::abs(d[1] - s.g) + std::abs(d[0] - s.b);
    }
  }
  return sum / (3.0 * dib.Width() * dib.Height());
}

// ---------------------------------------------------------------------------
// The ffprobe tool
// ---------------------------------------------------------------------------
std::string FfprobeProgram() { return QStandardPaths::findExecutable("ffprobe").toStdString(); }

// Runs ffprobe on `file` with `arguments`; its standard output, or empty
// with a failure recorded.
std::string RunFfprobe(const std::string& file, QStringList arguments) {
  QProcess process;
  arguments.prepend("error");
  arguments.prepend("-v");
  arguments << QString::fromStdString(file);
  process.start(QString::fromStdString(FfprobeProgram()), arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    ADD_FAILURE() << "ffprobe failed on " << file << ": "
                  << process.readAllStandardError().toStdString();
    return {};
  }
  return process.readAllStandardOutput().toStdString();
}

// key=value lines of ffprobe's stream entries, the frames counted by
// decoding.
std::map<std::string, std::string> ProbeStream(const std::string& file) {
  const std::string out = RunFfprobe(
      file, {"-count_frames", "-select_streams", "v:0", "-show_entries",
             "stream=codec_name,codec_tag_string,width,height,r_frame_rate,nb_read_frames", "-of",
             "default=noprint_wrappers=1"});
  std::map<std::string, std::string> values;
  for (const std::string& line : uvo::testing::SplitLines(out)) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

// The positions of the key frames, from the packets' flags.
std::vector<int> ProbeKeyFrames(const std::string& file) {
  const std::string out = RunFfprobe(
      file, {"-select_streams", "v:0", "-show_entries", "packet=flags", "-of", "csv=p=0"});
  std::vector<int> keys;
  int index = 0;
  for (const std::string& line : uvo::testing::SplitLines(out)) {
    if (line.empty()) continue;
    if (line.find('K') != std::string::npos) keys.push_back(index);
    ++index;
  }
  return keys;
}

#define REQUIRE_FFPROBE()                                                                      \
  do {                                                                                         \
    if (FfprobeProgram().empty()) GTEST_SKIP() << "ffprobe (package ffmpeg) is not installed"; \
  } while (false)

// The names in a folder, to see that nothing was left beside a movie.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool WriteMovie(const std::string& path, const VideoSettings& settings, int width, int height,
                int frames, std::string* error) {
  VideoWriter writer;
  if (!writer.Open(path, settings)) {
    *error = writer.ErrorText();
    return false;
  }
  for (int i = 0; i < frames; ++i) {
    const Dib dib = DrawFrame(width, height, i);
    if (!writer.AppendFrame(dib.header, dib.bits.data(), dib.bits.size())) {
      *error = writer.ErrorText();
      return false;
    }
  }
  const bool closed = writer.Close();
  *error = writer.ErrorText();
  return closed;
}

// ---------------------------------------------------------------------------
// Ten frames in every container and codec
// ---------------------------------------------------------------------------
struct MovieCase {
  const char* name;
  const char* extension;
  DWORD codec;              // as asked for
  const char* storedCodec;  // ffprobe's codec name
  const char* storedTag;    // ffprobe's tag in an AVI file; null to leave unchecked
  int width;
  int height;
  int framesPerSecond;
  double tolerance;  // mean difference of a decoded frame at quality 0.9
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const MovieCase& c, std::ostream* os) { *os << c.name; }

class MovieFormats : public ::testing::TestWithParam<MovieCase> {};

TEST_P(MovieFormats, TenFramesReadBackWithSizeRateAndPictures) {
  REQUIRE_FFPROBE();
  const MovieCase& c = GetParam();
  const Container container = kyr::video::ContainerOfPath(std::string("film") + c.extension);
  VideoCodec codec;
  if (!FindVideoCodec(c.codec, container, &codec)) {
    GTEST_SKIP() << "codec " << kyr::video::FourccText(c.codec) << " is not installed";
  }
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / (std::string("film") + c.extension);
  VideoSettings settings;
  settings.codec = c.codec;
  settings.framesPerSecond = c.framesPerSecond;
  settings.quality = 0.9;
  std::string error;
  ASSERT_TRUE(WriteMovie(path, settings, c.width, c.height, 10, &error)) << error;
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{fs::path(path).filename()})
      << "only the movie is left in its folder";

  const int storedWidth = AlignedFrameSize(c.width, codec.alignment);
  const int storedHeight = AlignedFrameSize(c.height, codec.alignment);
  const auto probe = ProbeStream(path);
  EXPECT_EQ(probe.at("nb_read_frames"), "10");
  EXPECT_EQ(probe.at("width"), std::to_string(storedWidth));
  EXPECT_EQ(probe.at("height"), std::to_string(storedHeight));
  EXPECT_EQ(probe.at("r_frame_rate"), std::to_string(c.framesPerSecond) + "/1");
  EXPECT_EQ(probe.at("codec_name"), c.storedCodec);
  if (c.storedTag) {
    EXPECT_EQ(probe.at("codec_tag_string"), c.storedTag);
  }

  kyr::video::VideoInfo info;
  ASSERT_TRUE(kyr::video::ReadVideoInfo(path, &info, &error)) << error;
  EXPECT_EQ(info.frameCount, 10);
  EXPECT_EQ(info.width, storedWidth);
  EXPECT_EQ(info.height, storedHeight);
  EXPECT_DOUBLE_EQ(info.FramesPerSecond(), c.framesPerSecond);
  EXPECT_EQ(info.codecName, c.storedCodec);

  // The first and the last frame, each against its own picture: a codec
  // that dropped, reordered, flipped or recoloured frames fails here.
  for (const int index : {0, 9}) {
    kyr::video::VideoFrame decoded;
    ASSERT_TRUE(kyr::video::ReadVideoFrame(path, index, &decoded, &error)) << error;
    ASSERT_EQ(decoded.width, storedWidth);
    ASSERT_EQ(decoded.height, storedHeight);
    const Dib source = DrawFrame(c.width, c.height, index);
    EXPECT_LT(MeanDifference(decoded, source, PaddedStride(source)), c.tolerance)
        << "frame " << index;
    const Dib other = DrawFrame(c.width, c.height, 9 - index);
    EXPECT_GT(MeanDifference(decoded, other, PaddedStride(other)), c.tolerance)
        << "frame " << index << " is told apart from frame " << 9 - index;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Containers, MovieFormats,
    ::testing::Values(MovieCase{"AviMotionJpeg", ".avi", mmioFOURCC('M', 'J', 'P', 'G'), "mjpeg",
                                "MJPG", 160, 120, 10, 6.0},
                      MovieCase{"AviDefaultCodec", ".avi", 0, "mjpeg", "MJPG", 96, 64, 15, 6.0},
                      // The code is stored as the caller wrote it.
                      MovieCase{"AviMotionJpegOddSize", ".avi", mmioFOURCC('m', 'j', 'p', 'g'),
                                "mjpeg", "mjpg", 101, 75, 25, 6.0},
                      MovieCase{"AviVideo1OddSize", ".avi", mmioFOURCC('M', 'S', 'V', 'C'),
                                "msvideo1", "MSVC", 101, 75, 10, 12.0},
                      MovieCase{"AviMpeg4OddSize", ".avi", mmioFOURCC('X', 'V', 'I', 'D'), "mpeg4",
                                "XVID", 101, 75, 30, 6.0},
                      MovieCase{"AviH264", ".avi", mmioFOURCC('H', '2', '6', '4'), "h264", "H264",
                                160, 120, 10, 6.0},
                      MovieCase{"Mp4DefaultCodecOddSize", ".MP4", 0, "h264", nullptr, 101, 75, 24,
                                6.0},
                      MovieCase{"Mp4Mpeg4", ".mp4", mmioFOURCC('F', 'M', 'P', '4'), "mpeg4",
                                nullptr, 160, 120, 5, 6.0},
                      MovieCase{"Mp4MotionJpeg", ".mp4", mmioFOURCC('M', 'J', 'P', 'G'), "mjpeg",
                                nullptr, 64, 48, 1, 6.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Frame layouts
// ---------------------------------------------------------------------------
// Re-lays a drawn frame out in another DIB layout.
Dib Relayout(const Dib& drawn, int bitCount, bool topDown, bool paddedRows) {
  Dib out;
  out.header = drawn.header;
  out.header.biBitCount = static_cast<WORD>(bitCount);
  out.header.biHeight = topDown ? -drawn.Height() : drawn.Height();
  const std::size_t packed = static_cast<std::size_t>(drawn.Width()) * bitCount / 8;
  const std::size_t stride =
      paddedRows ? (static_cast<std::size_t>(drawn.Width()) * bitCount + 31) / 32 * 4 : packed;
  out.bits.assign(stride * drawn.Height(), 0);
  out.header.biSizeImage = static_cast<DWORD>(out.bits.size());
  for (int y = 0; y < drawn.Height(); ++y) {
    const int row = topDown ? y : drawn.Height() - 1 - y;
    unsigned char* p = out.bits.data() + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < drawn.Width(); ++x) {
      const Rgb c = DibPixel(drawn, PaddedStride(drawn), x, y);
      if (bitCount == 32) {
        p[x * 4] = static_cast<unsigned char>(c.b);
        p[x * 4 + 1] = static_cast<unsigned char>(c.g);
        p[x * 4 + 2] = static_cast<unsigned char>(c.r);
        p[x * 4 + 3] = 0xFF;
      } else if (bitCount == 24) {
        p[x * 3] = static_cast<unsigned char>(c.b);
        p[x * 3 + 1] = static_cast<unsigned char>(c.g);
        p[x * 3 + 2] = static_cast<unsigned char>(c.r);
      } else {
        const unsigned v = ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3);
        p[x * 2] = static_cast<unsigned char>(v & 0xFF);
        p[x * 2 + 1] = static_cast<unsigned char>(v >> 8);
      }
    }
  }
  return out;
}

struct LayoutCase {
  const char* name;
  int bitCount;
  bool topDown;
  bool paddedRows;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class FrameLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FrameLayouts, PictureSurvivesTheRoundTrip) {
  const LayoutCase& c = GetParam();
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "layout.avi";
  // 101 pixels: rows of 24 and 16 bits are padded differently from packed.
  const Dib frame = Relayout(DrawFrame(101, 60, 3), c.bitCount, c.topDown, c.paddedRows);
  VideoWriter writer;
  VideoSettings settings;
  settings.codec = mmioFOURCC('M', 'J', 'P', 'G');
  settings.quality = 1.0;
  ASSERT_TRUE(writer.Open(path, settings)) << writer.ErrorText();
  ASSERT_TRUE(writer.AppendFrame(frame.header, frame.bits.data(), frame.bits.size()))
      << writer.ErrorText();
  ASSERT_TRUE(writer.Close()) << writer.ErrorText();

  kyr::video::VideoFrame decoded;
  std::string error;
  ASSERT_TRUE(kyr::video::ReadVideoFrame(path, 0, &decoded, &error)) << error;
  const std::size_t stride =
      c.paddedRows ? PaddedStride(frame) : static_cast<std::size_t>(frame.Width()) * c.bitCount / 8;
  EXPECT_LT(MeanDifference(decoded, frame, stride), 4.0);
}

INSTANTIATE_TEST_SUITE_P(Dibs, FrameLayouts,
                         ::testing::Values(LayoutCase{"Bits24BottomUpPadded", 24, false, true},
                                           LayoutCase{"Bits24BottomUpPacked", 24, false, false},
                                           LayoutCase{"Bits24TopDownPadded", 24, true, true},
                                           LayoutCase{"Bits32BottomUp", 32, false, true},
                                           LayoutCase{"Bits32TopDown", 32, true, true},
                                           LayoutCase{"Bits16BottomUpPadded", 16, false, true},
                                           LayoutCase{"Bits16TopDownPacked", 16, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VideoWriter, LaterFramesOfAnotherSizeAreScaledToTheFirst) {
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "resized.avi";
  VideoWriter writer;
  VideoSettings settings;
  settings.quality = 1.0;
  ASSERT_TRUE(writer.Open(path, settings)) << writer.ErrorText();
  const Dib small = DrawFrame(80, 60, 2);
  const Dib large = DrawFrame(160, 120, 2);
  ASSERT_TRUE(writer.AppendFrame(small.header, small.bits.data(), small.bits.size()));
  ASSERT_TRUE(writer.AppendFrame(large.header, large.bits.data(), large.bits.size()))
      << writer.ErrorText();
  ASSERT_TRUE(writer.Close()) << writer.ErrorText();

  std::string error;
  kyr::video::VideoInfo info;
  ASSERT_TRUE(kyr::video::ReadVideoInfo(path, &info, &error)) << error;
  EXPECT_EQ(info.width, 80);
  EXPECT_EQ(info.height, 60);
  EXPECT_EQ(info.frameCount, 2);
  kyr::video::VideoFrame decoded;
  ASSERT_TRUE(kyr::video::ReadVideoFrame(path, 1, &decoded, &error)) << error;
  // The same drawing at half the size: only the edges of the shapes differ.
  EXPECT_LT(MeanDifference(decoded, small, PaddedStride(small)), 8.0);
}

struct BadFrameCase {
  const char* name;
  int bitCount;
  int width;
  int height;
  std::size_t bytes;  // 0: as many as the frame needs
  const char* error;
};

void PrintTo(const BadFrameCase& c, std::ostream* os) { *os << c.name; }

class BadFrames : public ::testing::TestWithParam<BadFrameCase> {};

// A frame that cannot be read is refused on its own; the movie goes on.
TEST_P(BadFrames, AreRefusedAndTheMovieGoesOn) {
  const BadFrameCase& c = GetParam();
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "bad.avi";
  VideoWriter writer;
  ASSERT_TRUE(writer.Open(path, VideoSettings{}));
  const Dib good = DrawFrame(64, 48, 0);
  ASSERT_TRUE(writer.AppendFrame(good.header, good.bits.data(), good.bits.size()));

  BITMAPINFOHEADER header = good.header;
  header.biBitCount = static_cast<WORD>(c.bitCount);
  header.biWidth = c.width;
  header.biHeight = c.height;
  std::vector<unsigned char> bits(c.bytes ? c.bytes : good.bits.size() * 2, 0);
  EXPECT_FALSE(writer.AppendFrame(header, bits.data(), bits.size()));
  EXPECT_NE(writer.ErrorText().find(c.error), std::string::npos) << writer.ErrorText();
  EXPECT_TRUE(writer.IsOpen());

  ASSERT_TRUE(writer.AppendFrame(good.header, good.bits.data(), good.bits.size()))
      << writer.ErrorText();
  ASSERT_TRUE(writer.Close()) << writer.ErrorText();
  kyr::video::VideoInfo info;
  std::string error;
  ASSERT_TRUE(kyr::video::ReadVideoInfo(path, &info, &error)) << error;
  EXPECT_EQ(info.frameCount, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Dibs, BadFrames,
    ::testing::Values(BadFrameCase{"Palette8Bits", 8, 64, 48, 0, "8 bits per pixel"},
                      BadFrameCase{"ShortBuffer", 24, 64, 48, 100, "fewer than 9216"},
                      BadFrameCase{"ZeroWidth", 24, 0, 48, 0, "not valid"},
                      BadFrameCase{"HugeHeight", 24, 64, 100000, 0, "not valid"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoWriter, PositionsCountUpAndABackwardPositionIsRefused) {
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "positions.avi";
  VideoWriter writer;
  ASSERT_TRUE(writer.Open(path, VideoSettings{}));
  const Dib frame = DrawFrame(64, 48, 0);
  ASSERT_TRUE(writer.WriteFrame(0, frame.header, frame.bits.data(), frame.bits.size()));
  ASSERT_TRUE(writer.WriteFrame(1, frame.header, frame.bits.data(), frame.bits.size()));
  EXPECT_EQ(writer.FrameCount(), 2);
  EXPECT_FALSE(writer.WriteFrame(1, frame.header, frame.bits.data(), frame.bits.size()));
  EXPECT_NE(writer.ErrorText().find("Frame 1 comes after frame 1"), std::string::npos)
      << writer.ErrorText();
  ASSERT_TRUE(writer.WriteFrame(4, frame.header, frame.bits.data(), frame.bits.size()));
  EXPECT_EQ(writer.FrameCount(), 5);
  ASSERT_TRUE(writer.Close()) << writer.ErrorText();
  kyr::video::VideoInfo info;
  std::string error;
  ASSERT_TRUE(kyr::video::ReadVideoInfo(path, &info, &error)) << error;
  EXPECT_EQ(info.frameCount, 5) << "the skipped positions hold the frame before them";
}

// ---------------------------------------------------------------------------
// Quality and key frames
// ---------------------------------------------------------------------------
class QualitySetting : public ::testing::TestWithParam<DWORD> {};

// A higher quality gives a larger file and a closer picture.
TEST_P(QualitySetting, ChangesSizeAndFidelity) {
  VideoCodec codec;
  if (!FindVideoCodec(GetParam(), Container::Avi, &codec)) {
    GTEST_SKIP() << "codec " << kyr::video::FourccText(GetParam()) << " is not installed";
  }
  uvo::testing::ScratchFolder scratch;
  std::uintmax_t sizes[2] = {};
  double differences[2] = {};
  const double qualities[2] = {0.05, 1.0};
  for (int i = 0; i < 2; ++i) {
    const std::string path = scratch / ("quality" + std::to_string(i) + ".avi");
    VideoSettings settings;
    settings.codec = GetParam();
    settings.quality = qualities[i];
    std::string error;
    ASSERT_TRUE(WriteMovie(path, settings, 160, 120, 4, &error)) << error;
    sizes[i] = fs::file_size(path);
    kyr::video::VideoFrame decoded;
    ASSERT_TRUE(kyr::video::ReadVideoFrame(path, 2, &decoded, &error)) << error;
    const Dib source = DrawFrame(160, 120, 2);
    differences[i] = MeanDifference(decoded, source, PaddedStride(source));
  }
  EXPECT_GT(sizes[1], sizes[0]);
  EXPECT_LT(differences[1], differences[0]);
}

INSTANTIATE_TEST_SUITE_P(Codecs, QualitySetting,
                         ::testing::Values(mmioFOURCC('M', 'J', 'P', 'G'),
                                           mmioFOURCC('X', 'V', 'I', 'D'),
                                           mmioFOURCC('H', '2', '6', '4')),
                         [](const auto& info) { return kyr::video::FourccText(info.param); });

TEST(VideoWriter, KeyFrameEveryFifteenFrames) {
  REQUIRE_FFPROBE();
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "keys.avi";
  VideoSettings settings;
  settings.codec = mmioFOURCC('X', 'V', 'I', 'D');
  settings.keyFrameEvery = 15;
  std::string error;
  ASSERT_TRUE(WriteMovie(path, settings, 64, 48, 31, &error)) << error;
  EXPECT_EQ(ProbeKeyFrames(path), (std::vector<int>{0, 15, 30}));
}

// ---------------------------------------------------------------------------
// Failures leave no file
// ---------------------------------------------------------------------------
struct OpenFailureCase {
  const char* name;
  const char* file;  // in the scratch folder
  DWORD codec;
  int framesPerSecond;
  const char* error;
};

void PrintTo(const OpenFailureCase& c, std::ostream* os) { *os << c.name; }

class OpenFailures : public ::testing::TestWithParam<OpenFailureCase> {};

TEST_P(OpenFailures, GiveTheReasonAndLeaveNoFile) {
  const OpenFailureCase& c = GetParam();
  uvo::testing::ScratchFolder scratch;
  fs::create_directory(scratch / "folder.avi");
  const std::string path = scratch / c.file;
  VideoWriter writer;
  VideoSettings settings;
  settings.codec = c.codec;
  settings.framesPerSecond = c.framesPerSecond;
  EXPECT_FALSE(writer.Open(path, settings));
  EXPECT_NE(writer.ErrorText().find(c.error), std::string::npos) << writer.ErrorText();
  EXPECT_FALSE(writer.IsOpen());
  const Dib frame = DrawFrame(32, 32, 0);
  EXPECT_FALSE(writer.AppendFrame(frame.header, frame.bits.data(), frame.bits.size()));
  EXPECT_FALSE(writer.Close());
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"folder.avi"});
}

INSTANTIATE_TEST_SUITE_P(
    Movies, OpenFailures,
    ::testing::Values(OpenFailureCase{"MissingFolder", "missing/film.avi", 0, 10,
                                      "Unable to create the movie file"},
                      OpenFailureCase{"PathIsAFolder", "folder.avi", 0, 10, "it is a folder"},
                      OpenFailureCase{"UnknownCodec", "film.avi", mmioFOURCC('Q', 'Q', 'Q', 'Q'),
                                      10, "The video codec 'QQQQ' is not available"},
                      OpenFailureCase{"CodecNotInMp4", "film.mp4", mmioFOURCC('M', 'S', 'V', 'C'),
                                      10, "cannot be written into an MP4 file"},
                      OpenFailureCase{"ZeroFrameRate", "film.avi", 0, 0,
                                      "frame rate 0/1 is not valid"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoWriter, FailureKeepsAnOlderMovieAndSuccessReplacesIt) {
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "film.avi";
  uvo::testing::WriteFile(path, "older movie");
  VideoWriter writer;
  VideoSettings settings;
  settings.codec = mmioFOURCC('Q', 'Q', 'Q', 'Q');
  EXPECT_FALSE(writer.Open(path, settings));
  EXPECT_EQ(uvo::testing::ReadFile(path), "older movie");

  // Started and abandoned: the older movie stays.
  settings.codec = 0;
  ASSERT_TRUE(writer.Open(path, settings)) << writer.ErrorText();
  const Dib frame = DrawFrame(32, 32, 0);
  ASSERT_TRUE(writer.AppendFrame(frame.header, frame.bits.data(), frame.bits.size()));
  writer.Abandon();
  EXPECT_EQ(uvo::testing::ReadFile(path), "older movie");
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"film.avi"});

  std::string error;
  ASSERT_TRUE(WriteMovie(path, settings, 32, 32, 2, &error)) << error;
  kyr::video::VideoInfo info;
  ASSERT_TRUE(kyr::video::ReadVideoInfo(path, &info, &error)) << error;
  EXPECT_EQ(info.frameCount, 2);
}

// Lowers the file size limit of the process so that writes fail the way
// they do on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lower = old_;
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(VideoWriter, WriteFailureReportsAndLeavesNoFile) {
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "full.avi";
  uvo::testing::WriteFile(path, "older movie");
  VideoWriter writer;
  VideoSettings settings;
  settings.quality = 1.0;
  ASSERT_TRUE(writer.Open(path, settings)) << writer.ErrorText();
  bool failed = false;
  {
    const FileSizeLimit limit(100 * 1024);
    for (int i = 0; i < 60 && !failed; ++i) {
      const Dib frame = DrawFrame(640, 480, i % 10);
      failed = !writer.AppendFrame(frame.header, frame.bits.data(), frame.bits.size());
    }
    if (!failed) failed = !writer.Close();
  }
  ASSERT_TRUE(failed) << "60 frames of 640 x 480 fit into 100 KB";
  EXPECT_NE(writer.ErrorText().find("Unable to write to the movie file " + path), std::string::npos)
      << writer.ErrorText();
  EXPECT_FALSE(writer.IsOpen());
  const Dib frame = DrawFrame(640, 480, 0);
  EXPECT_FALSE(writer.AppendFrame(frame.header, frame.bits.data(), frame.bits.size()));
  EXPECT_NE(writer.ErrorText().find("has failed"), std::string::npos) << writer.ErrorText();
  EXPECT_EQ(uvo::testing::ReadFile(path), "older movie");
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"full.avi"});
}

struct DestroyCase {
  const char* name;
  int frames;
};

void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class DestroyedWithoutClose : public ::testing::TestWithParam<DestroyCase> {};

// A writer that goes away open finishes its movie: a playable file with the
// frames written, or no file when there were none.
TEST_P(DestroyedWithoutClose, LeavesAPlayableMovieOrNone) {
  REQUIRE_FFPROBE();
  const DestroyCase& c = GetParam();
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "dropped.mp4";
  {
    VideoWriter writer;
    ASSERT_TRUE(writer.Open(path, VideoSettings{}));
    for (int i = 0; i < c.frames; ++i) {
      const Dib frame = DrawFrame(64, 48, i);
      ASSERT_TRUE(writer.AppendFrame(frame.header, frame.bits.data(), frame.bits.size()));
    }
  }
  if (c.frames == 0) {
    EXPECT_TRUE(FolderEntries(scratch.Path()).empty());
    return;
  }
  EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"dropped.mp4"});
  EXPECT_EQ(ProbeStream(path).at("nb_read_frames"), std::to_string(c.frames));
}

INSTANTIATE_TEST_SUITE_P(Movies, DestroyedWithoutClose,
                         ::testing::Values(DestroyCase{"NoFrames", 0},
                                           DestroyCase{"ThreeFrames", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VideoWriter, CloseWithoutFramesKeepsNothingAndSaysSo) {
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "empty.avi";
  VideoWriter writer;
  ASSERT_TRUE(writer.Open(path, VideoSettings{}));
  EXPECT_FALSE(writer.Close());
  EXPECT_NE(writer.ErrorText().find("No frames were written"), std::string::npos)
      << writer.ErrorText();
  EXPECT_TRUE(FolderEntries(scratch.Path()).empty());
  // The writer can start another movie.
  std::string error;
  ASSERT_TRUE(writer.Open(path, VideoSettings{})) << writer.ErrorText();
  const Dib frame = DrawFrame(32, 32, 0);
  ASSERT_TRUE(writer.AppendFrame(frame.header, frame.bits.data(), frame.bits.size()));
  EXPECT_TRUE(writer.Close()) << writer.ErrorText();
  EXPECT_TRUE(fs::exists(path));
}

TEST(VideoReader, ReportsFilesThatAreNoMovies) {
  uvo::testing::ScratchFolder scratch;
  const std::string text = scratch / "notes.avi";
  uvo::testing::WriteFile(text, "not a movie at all");
  const struct {
    std::string path;
    const char* error;
  } cases[] = {{scratch / "missing.avi", "Unable to open the movie file"}, {text, "notes.avi"}};
  for (const auto& c : cases) {
    kyr::video::VideoInfo info;
    std::string error;
    EXPECT_FALSE(kyr::video::ReadVideoInfo(c.path, &info, &error)) << c.path;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    kyr::video::VideoFrame frame;
    EXPECT_FALSE(kyr::video::ReadVideoFrame(c.path, 0, &frame, &error)) << c.path;
  }

  // A frame past the end names how many there are.
  const std::string movie = scratch / "short.avi";
  std::string error;
  ASSERT_TRUE(WriteMovie(movie, VideoSettings{}, 32, 32, 2, &error)) << error;
  kyr::video::VideoFrame frame;
  EXPECT_FALSE(kyr::video::ReadVideoFrame(movie, 2, &frame, &error));
  EXPECT_NE(error.find("has 2 frames"), std::string::npos) << error;
}

TEST(VideoWriter, AlignedFrameSizeRoundsUp) {
  const struct {
    int size, alignment, expected;
  } cases[] = {{101, 1, 101}, {101, 2, 102}, {102, 2, 102}, {101, 4, 104}, {1, 4, 4}, {8, 4, 8}};
  for (const auto& c : cases) {
    EXPECT_EQ(AlignedFrameSize(c.size, c.alignment), c.expected) << c.size << " by " << c.alignment;
  }
}

}  // namespace
