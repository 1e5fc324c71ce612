// The trial movies behind the list of compressors offered to the user.

#include "platform/video/VideoCodecTrial.h"

#include "platform/video/Vfw.h"
#include "testing/TestScratch.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace codec_trial_tests {
namespace {

namespace fs = std::filesystem;

bool FolderIsEmpty(const std::string& folder) {
  return fs::directory_iterator(folder) == fs::directory_iterator();
}

// Every codec the build lists passes a trial in an AVI file at the frame
// sizes and pixel formats the film loops use, and the trial leaves nothing.
TEST(VideoCodecTrial, EveryListedCodecPassesAndLeavesNothing) {
  uvo::testing::ScratchFolder scratch;
  const std::string path = scratch / "trial.avi";
  const struct {
    int width, height, bitCount;
  } frames[] = {{320, 240, 32}, {101, 75, 24}, {64, -48, 16}};
  for (const kyr::video::VideoCodec& codec : kyr::video::AvailableVideoCodecs()) {
    for (const auto& f : frames) {
      std::string error = "not cleared";
      EXPECT_TRUE(kyr::video::TryVideoCodec(codec.fourcc, 10, 0.75, f.width, f.height, f.bitCount,
                                            path, &error))
          << codec.name << " " << f.width << " x " << f.height << ": " << error;
      EXPECT_EQ(error, "");
      EXPECT_TRUE(FolderIsEmpty(scratch.Path())) << codec.name;
    }
  }
}

TEST(VideoCodecTrial, FailingTrialsGiveTheReasonAndLeaveNothing) {
  uvo::testing::ScratchFolder scratch;
  const struct {
    const char* name;
    DWORD codec;
    const char* file;
    int bitCount;
    const char* error;
  } cases[] = {
      {"unknown codec", mmioFOURCC('Q', 'Q', 'Q', 'Q'), "trial.avi", 24, "is not available"},
      {"codec the container cannot hold", mmioFOURCC('M', 'S', 'V', 'C'), "trial.mp4", 24,
       "cannot be written into an MP4 file"},
      {"missing folder", mmioFOURCC('M', 'J', 'P', 'G'), "missing/trial.avi", 24,
       "Unable to create the movie file"},
      {"palette frames", mmioFOURCC('M', 'J', 'P', 'G'), "trial.avi", 8, "8 bits per pixel"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(
        kyr::video::TryVideoCodec(c.codec, 10, 0.75, 64, 48, c.bitCount, scratch / c.file, &error))
        << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(FolderIsEmpty(scratch.Path())) << c.name;
  }
}

TEST(VideoCodecTrial, CodecsAreFoundByTheirDescription) {
  for (const kyr::video::VideoCodec& codec : kyr::video::AvailableVideoCodecs()) {
    kyr::video::VideoCodec found;
    ASSERT_TRUE(kyr::video::FindVideoCodecByDescription(codec.description, &found))
        << codec.description;
    EXPECT_EQ(found.fourcc, codec.fourcc);
  }
  EXPECT_FALSE(kyr::video::FindVideoCodecByDescription("No such codec", nullptr));
}

}  // namespace
}  // namespace codec_trial_tests
