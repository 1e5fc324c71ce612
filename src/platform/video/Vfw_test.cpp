// The movie-file C interface, driven the way the film loops drive it.

#include "platform/video/Vfw.h"

#include "platform/video/VideoReader.h"
#include "testing/TestScratch.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace avi_interface_tests {
namespace {

namespace fs = std::filesystem;

// A frame of `bitCount` bits with packed rows (the length the film loops
// hand over: width x height x bits / 8), bottom-up: four coloured quarters
// and a bar that moves with `index`.
std::vector<unsigned char> PatternFrame(int width, int height, int bitCount, int index) {
  const int bytes = bitCount / 8;
  std::vector<unsigned char> bits(static_cast<std::size_t>(width) * height * bytes);
  for (int y = 0; y < height; ++y) {
    const int fromTop = height - 1 - y;
    for (int x = 0; x < width; ++x) {
      int r = 0, g = 0, b = 0;
      if (fromTop < height / 2) {
        r = x < width / 2 ? 200 : 30;
        g = x < width / 2 ? 40 : 190;
        b = 20 + 15 * index;
      } else {
        r = 20 + 15 * index;
        g = x < width / 2 ? 60 : 220;
        b = x < width / 2 ? 210 : 220;
      }
      const int barLeft = index * width / 10;
      if (x >= barLeft && x < barLeft + width / 10) r = g = b = 250;
      unsigned char* p = bits.data() + (static_cast<std::size_t>(y) * width + x) * bytes;
      p[0] = static_cast<unsigned char>(b);
      p[1] = static_cast<unsigned char>(g);
      p[2] = static_cast<unsigned char>(r);
      if (bytes == 4) p[3] = 0;
    }
  }
  return bits;
}

BITMAPINFOHEADER FrameHeader(int width, int height, int bitCount) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bitCount);
  h.biCompression = BI_RGB;
  h.biSizeImage = static_cast<DWORD>(width * bitCount * height / 8);
  return h;
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

std::string Narrow(const WCHAR* text) {
  std::string out;
  for (; *text; ++text) out += static_cast<char>(*text);
  return out;
}

// The film loops' movie: file, stream and compressed stream, opened as a
// set and released in the order compressed stream, stream, file.
struct MovieHandles {
  PAVIFILE file = nullptr;
  PAVISTREAM stream = nullptr;
  PAVISTREAM compressed = nullptr;

  ~MovieHandles() { Release(); }
  void Release() {
    if (compressed) AVIStreamRelease(compressed);
    if (stream) AVIStreamRelease(stream);
    if (file) AVIFileRelease(file);
    compressed = stream = nullptr;
    file = nullptr;
  }
};

AVISTREAMINFOA StreamInfo(DWORD handler, int framesPerSecond, int width, int height) {
  AVISTREAMINFOA info{};
  info.fccType = streamtypeVIDEO;
  info.fccHandler = handler;
  info.dwScale = 1;
  info.dwRate = static_cast<DWORD>(framesPerSecond);
  info.dwSuggestedBufferSize = static_cast<DWORD>(width * height * 4);
  info.dwQuality = static_cast<DWORD>(-1);
  info.rcFrame = RECT{0, 0, width, height};
  std::strcpy(info.szName, "Video Stream");
  return info;
}

AVICOMPRESSOPTIONS CompressOptions(DWORD handler, DWORD quality) {
  AVICOMPRESSOPTIONS options{};
  options.fccType = streamtypeVIDEO;
  options.fccHandler = handler;
  options.dwKeyFrameEvery = 15;
  options.dwFlags = AVICOMPRESSF_KEYFRAMES | AVICOMPRESSF_VALID;
  options.dwQuality = quality;
  return options;
}

// Opens the three handles and sets the format; false with a failure
// recorded at the first step that fails.
bool StartMovie(const std::string& path, DWORD handler, DWORD quality, int framesPerSecond,
                BITMAPINFOHEADER format, MovieHandles* movie) {
  if (AVIFileOpenA(&movie->file, path.c_str(), OF_CREATE | OF_WRITE, nullptr) != AVIERR_OK) {
    ADD_FAILURE() << "AVIFileOpenA: " << AVIGetLastErrorText();
    return false;
  }
  const AVISTREAMINFOA info = StreamInfo(handler, framesPerSecond, format.biWidth, format.biHeight);
  if (AVIFileCreateStreamA(movie->file, &movie->stream, &info) != AVIERR_OK) {
    ADD_FAILURE() << "AVIFileCreateStreamA: " << AVIGetLastErrorText();
    return false;
  }
  const AVICOMPRESSOPTIONS options = CompressOptions(handler, quality);
  if (AVIMakeCompressedStream(&movie->compressed, movie->stream, &options, nullptr) != AVIERR_OK) {
    ADD_FAILURE() << "AVIMakeCompressedStream: " << AVIGetLastErrorText();
    return false;
  }
  if (AVIStreamSetFormat(movie->compressed, 0, &format, sizeof format) != AVIERR_OK) {
    ADD_FAILURE() << "AVIStreamSetFormat: " << AVIGetLastErrorText();
    return false;
  }
  return true;
}

struct FilmCase {
  const char* name;
  DWORD handler;
  DWORD quality;
  int bitCount;
  int width;
  int height;
  int framesPerSecond;
  int alignment;  // of the codec's stored size
  double tolerance;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const FilmCase& c, std::ostream* os) { *os << c.name; }

class FilmLoopMovies : public ::testing::TestWithParam<FilmCase> {};

TEST_P(FilmLoopMovies, TenFramesWrittenAndReadBack) {
  const FilmCase& c = GetParam();
  ICINFO probe{};
  if (!ICInfo(ICTYPE_VIDEO, c.handler, &probe)) {
    GTEST_SKIP() << "compressor " << c.name << " is not installed";
  }
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "film.avi";
  AVIFileInit();
  {
    MovieHandles movie;
    const BITMAPINFOHEADER format = FrameHeader(c.width, c.height, c.bitCount);
    ASSERT_TRUE(StartMovie(path, c.handler, c.quality, c.framesPerSecond, format, &movie));
    for (LONG i = 0; i < 10; ++i) {
      std::vector<unsigned char> bits = PatternFrame(c.width, c.height, c.bitCount, i);
      LONG samples = 0, bytes = 0;
      ASSERT_EQ(AVIStreamWrite(movie.compressed, i, 1, bits.data(), static_cast<LONG>(bits.size()),
                               0, &samples, &bytes),
                AVIERR_OK)
          << AVIGetLastErrorText();
      EXPECT_EQ(samples, 1);
      EXPECT_EQ(bytes, static_cast<LONG>(bits.size()));
    }
    EXPECT_EQ(AVIStreamLength(movie.compressed), 10);
    EXPECT_FALSE(fs::exists(path)) << "the movie appears only when it is complete";
    movie.Release();
    EXPECT_EQ(AVIGetLastErrorText(), "");
  }
  AVIFileExit();
  ASSERT_EQ(NamesIn(scratch.Path()), std::vector<std::string>{"film.avi"});

  const auto aligned = [&](int size) {
    return (size + c.alignment - 1) / c.alignment * c.alignment;
  };
  PAVIFILE file = nullptr;
  ASSERT_EQ(AVIFileOpenA(&file, path.c_str(), OF_READ, nullptr), AVIERR_OK)
      << AVIGetLastErrorText();
  AVIFILEINFOA fileInfo{};
  ASSERT_EQ(AVIFileInfoA(file, &fileInfo, sizeof fileInfo), AVIERR_OK);
  EXPECT_EQ(fileInfo.dwStreams, 1u);
  EXPECT_EQ(fileInfo.dwLength, 10u);
  EXPECT_EQ(fileInfo.dwWidth, static_cast<DWORD>(aligned(c.width)));
  EXPECT_EQ(fileInfo.dwHeight, static_cast<DWORD>(aligned(c.height)));
  EXPECT_EQ(fileInfo.dwRate, static_cast<DWORD>(c.framesPerSecond));
  EXPECT_EQ(fileInfo.dwScale, 1u);
  PAVISTREAM stream = nullptr;
  ASSERT_EQ(AVIFileGetStream(file, &stream, streamtypeVIDEO, 0), AVIERR_OK);
  AVISTREAMINFOA streamInfo{};
  ASSERT_EQ(AVIStreamInfoA(stream, &streamInfo, sizeof streamInfo), AVIERR_OK);
  EXPECT_EQ(streamInfo.fccType, streamtypeVIDEO);
  EXPECT_EQ(streamInfo.fccHandler, c.handler);
  EXPECT_EQ(streamInfo.dwRate, static_cast<DWORD>(c.framesPerSecond));
  EXPECT_EQ(streamInfo.rcFrame.right, aligned(c.width));
  EXPECT_EQ(streamInfo.rcFrame.bottom, aligned(c.height));
  EXPECT_EQ(AVIStreamLength(stream), 10);
  PAVISTREAM none = nullptr;
  EXPECT_EQ(AVIFileGetStream(file, &none, streamtypeVIDEO, 1), AVIERR_NODATA);
  EXPECT_EQ(none, nullptr);
  AVIStreamRelease(stream);
  AVIFileRelease(file);

  // Frame 4 against its pattern (packed rows, bottom-up).
  kyr::video::VideoFrame decoded;
  std::string error;
  ASSERT_TRUE(kyr::video::ReadVideoFrame(path, 4, &decoded, &error)) << error;
  const std::vector<unsigned char> source = PatternFrame(c.width, c.height, c.bitCount, 4);
  const int bytes = c.bitCount / 8;
  double sum = 0;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const unsigned char* s =
          source.data() + (static_cast<std::size_t>(c.height - 1 - y) * c.width + x) * bytes;
      const unsigned char* d =
          decoded.bits.data() + (static_cast<std::size_t>(y) * decoded.width + x) * 4;
      sum += std::abs(s[0] - d[0]) + std::abs(s[1] - d[1]) + std::abs(s[2] - d[2]);
    }
  }
  EXPECT_LT(sum / (3.0 * c.width * c.height), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Compressors, FilmLoopMovies,
    ::testing::Values(
        FilmCase{"MJPG", mmioFOURCC('M', 'J', 'P', 'G'), 7500, 24, 160, 120, 10, 1, 6.0},
        // The film loops' default compressor, at its default quality.
        FilmCase{"MSVC", mmioFOURCC('M', 'S', 'V', 'C'), static_cast<DWORD>(-1), 32, 100, 80, 15, 4,
                 12.0},
        // 101 pixels of 24 bits: packed rows are shorter than padded ones.
        FilmCase{"XVID", mmioFOURCC('X', 'V', 'I', 'D'), 10000, 24, 101, 75, 25, 2, 6.0},
        FilmCase{"H264", mmioFOURCC('H', '2', '6', '4'), 9000, 32, 120, 90, 30, 2, 6.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AviFile, CompressQualityReachesTheCompressor) {
  uvo::testing::ScratchFolder scratch;
  const BITMAPINFOHEADER format = FrameHeader(160, 120, 24);
  std::vector<std::uintmax_t> sizes;
  for (const DWORD quality : {DWORD{0}, static_cast<DWORD>(-1), DWORD{10000}}) {
    const std::string path = scratch / ("q" + std::to_string(sizes.size()) + ".avi");
    {
      MovieHandles movie;
      ASSERT_TRUE(StartMovie(path, mmioFOURCC('M', 'J', 'P', 'G'), quality, 10, format, &movie));
      for (LONG i = 0; i < 3; ++i) {
        std::vector<unsigned char> bits = PatternFrame(160, 120, 24, i);
        ASSERT_EQ(AVIStreamWrite(movie.compressed, i, 1, bits.data(),
                                 static_cast<LONG>(bits.size()), 0, nullptr, nullptr),
                  AVIERR_OK);
      }
    }
    sizes.push_back(fs::file_size(path));
  }
  // Lowest, default (between), highest.
  EXPECT_LT(sizes[0], sizes[1]);
  EXPECT_LT(sizes[1], sizes[2]);
}

// ---------------------------------------------------------------------------
// Failures at each step
// ---------------------------------------------------------------------------
TEST(AviFile, FolderThatDoesNotExistIsRefusedAtOpen) {
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "missing/film.avi";
  PAVIFILE file = reinterpret_cast<PAVIFILE>(&scratch);
  EXPECT_EQ(AVIFileOpenA(&file, path.c_str(), OF_CREATE | OF_WRITE, nullptr), AVIERR_FILEOPEN);
  EXPECT_EQ(file, nullptr);
  EXPECT_NE(AVIGetLastErrorText().find("Unable to create the movie file " + path),
            std::string::npos)
      << AVIGetLastErrorText();
  EXPECT_TRUE(NamesIn(scratch.Path()).empty());
}

TEST(AviFile, UnknownCompressorIsRefusedAndLeavesNoFile) {
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "film.avi";
  MovieHandles movie;
  ASSERT_EQ(AVIFileOpenA(&movie.file, path.c_str(), OF_CREATE | OF_WRITE, nullptr), AVIERR_OK);
  const AVISTREAMINFOA info = StreamInfo(mmioFOURCC('Q', 'Q', 'Q', 'Q'), 10, 64, 48);
  ASSERT_EQ(AVIFileCreateStreamA(movie.file, &movie.stream, &info), AVIERR_OK);
  const AVICOMPRESSOPTIONS options = CompressOptions(mmioFOURCC('Q', 'Q', 'Q', 'Q'), 7500);
  EXPECT_EQ(AVIMakeCompressedStream(&movie.compressed, movie.stream, &options, nullptr),
            AVIERR_NOCOMPRESSOR);
  EXPECT_EQ(movie.compressed, nullptr);
  EXPECT_NE(AVIGetLastErrorText().find("'QQQQ' is not available"), std::string::npos)
      << AVIGetLastErrorText();
  movie.Release();
  EXPECT_TRUE(NamesIn(scratch.Path()).empty());
}

TEST(AviFile, StepsOutOfOrderOrWithBadValuesAreRefused) {
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "film.avi";
  MovieHandles movie;
  ASSERT_EQ(AVIFileOpenA(&movie.file, path.c_str(), OF_CREATE | OF_WRITE, nullptr), AVIERR_OK);
  AVISTREAMINFOA audio = StreamInfo(0, 10, 64, 48);
  audio.fccType = mmioFOURCC('a', 'u', 'd', 's');
  PAVISTREAM refused = nullptr;
  EXPECT_EQ(AVIFileCreateStreamA(movie.file, &refused, &audio), AVIERR_UNSUPPORTED);
  const AVISTREAMINFOA info = StreamInfo(mmioFOURCC('M', 'J', 'P', 'G'), 10, 64, 48);
  ASSERT_EQ(AVIFileCreateStreamA(movie.file, &movie.stream, &info), AVIERR_OK);
  EXPECT_EQ(AVIFileCreateStreamA(movie.file, &refused, &info), AVIERR_UNSUPPORTED)
      << "one video stream per movie";
  const AVICOMPRESSOPTIONS options = CompressOptions(mmioFOURCC('M', 'J', 'P', 'G'), 7500);
  ASSERT_EQ(AVIMakeCompressedStream(&movie.compressed, movie.stream, &options, nullptr), AVIERR_OK);

  std::vector<unsigned char> bits = PatternFrame(64, 48, 24, 0);
  EXPECT_EQ(AVIStreamWrite(movie.compressed, 0, 1, bits.data(), static_cast<LONG>(bits.size()), 0,
                           nullptr, nullptr),
            AVIERR_BADFORMAT)
      << "no format yet";
  BITMAPINFOHEADER format = FrameHeader(64, 48, 24);
  EXPECT_EQ(AVIStreamSetFormat(movie.compressed, 0, &format, 20), AVIERR_BADSIZE);
  ASSERT_EQ(AVIStreamSetFormat(movie.compressed, 0, &format, sizeof format), AVIERR_OK);
  EXPECT_EQ(AVIStreamSetFormat(movie.compressed, 0, &format, sizeof format), AVIERR_UNSUPPORTED)
      << "the format is set once";
  EXPECT_EQ(AVIStreamWrite(movie.compressed, 0, 2, bits.data(), static_cast<LONG>(bits.size()), 0,
                           nullptr, nullptr),
            AVIERR_BADPARAM);
  EXPECT_EQ(AVIStreamWrite(movie.compressed, 0, 1, bits.data(), 100, 0, nullptr, nullptr),
            AVIERR_BADPARAM);
  EXPECT_NE(AVIGetLastErrorText().find("fewer than"), std::string::npos) << AVIGetLastErrorText();
  // The movie goes on after refused frames.
  ASSERT_EQ(AVIStreamWrite(movie.compressed, 0, 1, bits.data(), static_cast<LONG>(bits.size()), 0,
                           nullptr, nullptr),
            AVIERR_OK)
      << AVIGetLastErrorText();
  movie.Release();
  EXPECT_EQ(NamesIn(scratch.Path()), std::vector<std::string>{"film.avi"});
}

TEST(AviFile, FrameSizeThatCannotBeAMovieFailsTheFormatAndLeavesNoFile) {
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "film.avi";
  MovieHandles movie;
  ASSERT_EQ(AVIFileOpenA(&movie.file, path.c_str(), OF_CREATE | OF_WRITE, nullptr), AVIERR_OK);
  const AVISTREAMINFOA info = StreamInfo(mmioFOURCC('M', 'J', 'P', 'G'), 10, 64, 48);
  ASSERT_EQ(AVIFileCreateStreamA(movie.file, &movie.stream, &info), AVIERR_OK);
  const AVICOMPRESSOPTIONS options = CompressOptions(mmioFOURCC('M', 'J', 'P', 'G'), 7500);
  ASSERT_EQ(AVIMakeCompressedStream(&movie.compressed, movie.stream, &options, nullptr), AVIERR_OK);
  BITMAPINFOHEADER format = FrameHeader(0, 48, 24);
  EXPECT_EQ(AVIStreamSetFormat(movie.compressed, 0, &format, sizeof format), AVIERR_BADFORMAT);
  EXPECT_NE(AVIGetLastErrorText().find("not valid"), std::string::npos) << AVIGetLastErrorText();
  movie.Release();
  EXPECT_TRUE(NamesIn(scratch.Path()).empty());
}

TEST(AviFile, MovieWithoutFramesIsDroppedAtTheLastRelease) {
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "film.avi";
  MovieHandles movie;
  ASSERT_TRUE(StartMovie(path, 0, 7500, 10, FrameHeader(32, 32, 24), &movie));
  movie.Release();
  EXPECT_NE(AVIGetLastErrorText().find("No frames were written to the movie " + path),
            std::string::npos)
      << AVIGetLastErrorText();
  EXPECT_TRUE(NamesIn(scratch.Path()).empty());
}

TEST(AviFile, MovieIsFinishedByWhicheverReleaseComesLast) {
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "film.avi";
  PAVIFILE file = nullptr;
  PAVISTREAM stream = nullptr;
  PAVISTREAM compressed = nullptr;
  ASSERT_EQ(AVIFileOpenA(&file, path.c_str(), OF_CREATE | OF_WRITE, nullptr), AVIERR_OK);
  const AVISTREAMINFOA info = StreamInfo(0, 10, 32, 32);
  ASSERT_EQ(AVIFileCreateStreamA(file, &stream, &info), AVIERR_OK);
  const AVICOMPRESSOPTIONS options = CompressOptions(0, 7500);
  ASSERT_EQ(AVIMakeCompressedStream(&compressed, stream, &options, nullptr), AVIERR_OK);
  BITMAPINFOHEADER format = FrameHeader(32, 32, 24);
  ASSERT_EQ(AVIStreamSetFormat(compressed, 0, &format, sizeof format), AVIERR_OK);
  std::vector<unsigned char> bits = PatternFrame(32, 32, 24, 0);
  ASSERT_EQ(AVIStreamWrite(compressed, 0, 1, bits.data(), static_cast<LONG>(bits.size()), 0,
                           nullptr, nullptr),
            AVIERR_OK);

  EXPECT_EQ(AVIFileRelease(file), 1u) << "the stream still holds the file";
  EXPECT_EQ(AVIStreamRelease(stream), 1u) << "the compressed stream still holds the stream";
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(AVIStreamRelease(compressed), 0u);
  EXPECT_TRUE(fs::exists(path));
  kyr::video::VideoInfo read;
  std::string error;
  ASSERT_TRUE(kyr::video::ReadVideoInfo(path, &read, &error)) << error;
  EXPECT_EQ(read.frameCount, 1);
}

TEST(AviFile, ReadingRefusesMissingFilesAndWrites) {
  uvo::testing::ScratchFolder scratch;
  const std::string missing = scratch / "missing.avi";
  PAVIFILE file = nullptr;
  EXPECT_EQ(AVIFileOpenA(&file, missing.c_str(), OF_READ, nullptr), AVIERR_FILEOPEN);
  EXPECT_NE(AVIGetLastErrorText().find(missing), std::string::npos) << AVIGetLastErrorText();
  EXPECT_EQ(AVIFileOpenA(&file, missing.c_str(), OF_WRITE, nullptr), AVIERR_READONLY)
      << "movies are created, not changed";

  // A movie opened for reading takes no new stream.
  const std::string path = scratch / "film.avi";
  {
    MovieHandles movie;
    ASSERT_TRUE(StartMovie(path, 0, 7500, 10, FrameHeader(32, 32, 24), &movie));
    std::vector<unsigned char> bits = PatternFrame(32, 32, 24, 0);
    ASSERT_EQ(AVIStreamWrite(movie.compressed, 0, 1, bits.data(), static_cast<LONG>(bits.size()), 0,
                             nullptr, nullptr),
              AVIERR_OK);
  }
  ASSERT_EQ(AVIFileOpenA(&file, path.c_str(), OF_READ, nullptr), AVIERR_OK);
  PAVISTREAM stream = nullptr;
  const AVISTREAMINFOA info = StreamInfo(0, 10, 32, 32);
  EXPECT_EQ(AVIFileCreateStreamA(file, &stream, &info), AVIERR_READONLY);
  AVIFileRelease(file);
}

// ---------------------------------------------------------------------------
// Compressors
// ---------------------------------------------------------------------------
TEST(Compressors, EnumerationListsTheInstalledCodecsInOrder) {
  EXPECT_EQ(sizeof(ICINFO), 568u);
  const std::vector<kyr::video::VideoCodec> codecs = kyr::video::AvailableVideoCodecs();
  ASSERT_FALSE(codecs.empty());
  for (const DWORD type : {DWORD{0}, ICTYPE_VIDEO}) {
    std::vector<DWORD> listed;
    ICINFO info{};
    for (DWORD i = 0; ICInfo(type, i, &info); ++i) {
      EXPECT_EQ(info.dwSize, sizeof(ICINFO));
      EXPECT_EQ(info.fccType, ICTYPE_VIDEO);
      listed.push_back(info.fccHandler);
    }
    std::vector<DWORD> expected;
    for (const auto& codec : codecs) expected.push_back(codec.fourcc);
    EXPECT_EQ(listed, expected) << "type " << type;
  }
  ICINFO info{};
  EXPECT_FALSE(ICInfo(mmioFOURCC('a', 'u', 'd', 'c'), 0, &info)) << "no audio compressors";
}

TEST(Compressors, OpenByAnyOfTheirCodesAndDescribeThemselves) {
  const struct {
    DWORD code;
    DWORD listed;
    const char* description;
  } cases[] = {
      {mmioFOURCC('m', 'j', 'p', 'g'), mmioFOURCC('M', 'J', 'P', 'G'), "Motion JPEG"},
      {mmioFOURCC('D', 'I', 'V', 'X'), mmioFOURCC('X', 'V', 'I', 'D'), "MPEG-4 part 2"},
      {mmioFOURCC('C', 'R', 'A', 'M'), mmioFOURCC('M', 'S', 'V', 'C'), "Video 1"},
  };
  for (const auto& c : cases) {
    HIC compressor = ICOpen(ICTYPE_VIDEO, c.code, ICMODE_QUERY);
    ASSERT_NE(compressor, nullptr) << kyr::video::FourccText(c.code);
    ICINFO info{};
    EXPECT_EQ(ICGetInfo(compressor, &info, sizeof info), static_cast<LRESULT>(sizeof info));
    EXPECT_EQ(info.fccHandler, c.listed);
    EXPECT_EQ(Narrow(info.szDescription), c.description);
    // A short buffer gets only what fits.
    ICINFO part{};
    std::memset(&part, 0xAB, sizeof part);
    EXPECT_EQ(ICGetInfo(compressor, &part, 8), 8);
    EXPECT_EQ(part.dwSize, sizeof(ICINFO));
    EXPECT_EQ(part.fccHandler, 0xABABABABu);
    EXPECT_EQ(ICClose(compressor), 0);
  }
  EXPECT_EQ(ICOpen(ICTYPE_VIDEO, mmioFOURCC('Q', 'Q', 'Q', 'Q'), ICMODE_QUERY), nullptr);
  EXPECT_EQ(ICGetInfo(nullptr, nullptr, 568), 0);
}

}  // namespace
}  // namespace avi_interface_tests
