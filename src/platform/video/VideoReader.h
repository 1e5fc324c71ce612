#pragma once
// Reads back what a movie holds: frame count, size, rate and codec, and the
// pictures of single frames.

#include "platform/gdi/WinGdi.h"  // BITMAPINFOHEADER of the decoded frames
#include "platform/video/VideoCodecs.h"
#include "platform/win/WinDef.h"

#include <string>
#include <vector>

namespace kyr::video {

struct VideoInfo {
  std::string container;  // the file format's short name ("avi", "mov,mp4,...")
  std::string codecName;  // the codec's short name ("mjpeg", "h264")
  DWORD codecTag = 0;     // the four-character code stored in the file, 0 if none
  int width = 0;          // the stored frame size
  int height = 0;
  long frameCount = 0;
  int rateNumerator = 0;  // frames per second = rateNumerator / rateDenominator
  int rateDenominator = 1;

  double FramesPerSecond() const;
};

// The first video stream of a movie; false (with `error` naming the file)
// when the file cannot be read or holds no video.
bool ReadVideoInfo(const std::string& path, VideoInfo* info, std::string* error);

// One decoded frame as a 32-bit DIB: B, G, R, x bytes, rows of width x 4
// bytes from the top.
struct VideoFrame {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> bits;

  // The header of `bits` (a negative height: top-down).
  BITMAPINFOHEADER Header() const;
};

// Frame `index` (from 0) in display order.
bool ReadVideoFrame(const std::string& path, long index, VideoFrame* frame, std::string* error);

}  // namespace kyr::video
