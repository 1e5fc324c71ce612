#include "platform/video/VideoCodecTrial.h"

#include "platform/gdi/WinGdi.h"
#include "platform/video/VideoReader.h"
#include "platform/video/VideoWriter.h"

#include <cstdio>
#include <vector>

namespace kyr::video {

namespace {

// Enough frames for a codec that holds frames back to have to give them up.
constexpr int kTrialFrames = 3;

}  // namespace

bool FindVideoCodecByDescription(const std::string& description, VideoCodec* codec) {
  for (const VideoCodec& candidate : AvailableVideoCodecs()) {
    if (candidate.description != description) continue;
    if (codec) *codec = candidate;
    return true;
  }
  return false;
}

bool TryVideoCodec(DWORD codec, int framesPerSecond, double quality, int width, int height,
                   int bitCount, const std::string& path, std::string* error) {
  std::string why;
  bool ok = false;
  const int rowCount = height < 0 ? -height : height;  // a negative height is top-down
  {
    VideoSettings settings;
    settings.codec = codec;
    settings.framesPerSecond = framesPerSecond;
    settings.quality = quality;
    VideoWriter writer;
    ok = writer.Open(path, settings);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = BI_RGB;
    const std::size_t stride =
        (static_cast<std::size_t>(width > 0 ? width : 0) * (bitCount > 0 ? bitCount : 0) + 31) /
        32 * 4;
    const std::size_t rows = static_cast<std::size_t>(rowCount);
    std::vector<unsigned char> bits(stride * rows);
    for (int frame = 0; ok && frame < kTrialFrames; ++frame) {
      // A gradient that changes from frame to frame, so that no codec can
      // skip a frame as a repeat.
      for (std::size_t i = 0; i < bits.size(); ++i) {
        bits[i] = static_cast<unsigned char>((i % stride) + 40 * frame);
      }
      ok = writer.AppendFrame(header, bits.data(), bits.size());
    }
    if (ok) ok = writer.Close();
    if (!ok) why = writer.ErrorText();
    // An open writer is dropped here, keeping nothing.
    if (writer.IsOpen()) writer.Abandon();
  }
  if (ok) {
    VideoInfo info;
    VideoCodec used;
    FindVideoCodec(codec, ContainerOfPath(path), &used);
    ok = ReadVideoInfo(path, &info, &why);
    if (ok &&
        (info.frameCount != kTrialFrames || info.width != AlignedFrameSize(width, used.alignment) ||
         info.height != AlignedFrameSize(rowCount, used.alignment))) {
      ok = false;
      why = "The trial movie " + path + " did not hold the frames written.";
    }
    std::remove(path.c_str());
  }
  if (error) *error = ok ? std::string() : why;
  return ok;
}

}  // namespace kyr::video
