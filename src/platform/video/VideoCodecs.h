#pragma once
// The compressors a movie can be written with, keyed by four-character code,
// and the containers that hold them.

#include "platform/win/WinDef.h"

#include <string>
#include <vector>

namespace kyr::video {

enum class Container { Avi, Mp4 };

// ".mp4" (any case) gives MP4; everything else AVI.
Container ContainerOfPath(const std::string& path);

struct VideoCodec {
  DWORD fourcc = 0;         // the code listed and stored in AVI files
  std::string name;         // short name ("MJPG")
  std::string description;  // shown to the user
  std::string encoder;      // the encoder of the codec library that writes it
  // Frame sizes are rounded up to a multiple of this (the codec's block or
  // chroma alignment); the added columns and rows repeat the frame's last.
  int alignment = 1;
  bool avi = true;  // can be written into an AVI file
  bool mp4 = true;  // can be written into an MP4 file
  // Whether `quality` changes anything for this codec.
  bool hasQuality = true;
};

// The compressors present in this build, in a fixed order: Motion JPEG,
// Video 1, MPEG-4 part 2, H.264 (only when its encoder is installed).
std::vector<VideoCodec> AvailableVideoCodecs();

// The compressor of a code, also under its other usual codes and in lower
// case ("mjpg", "XVID" or "DIVX" for MPEG-4 part 2, "X264" or "avc1" for
// H.264, "CRAM" for Video 1); false when none of this build matches.
// A code of 0 gives the container's default: Motion JPEG for AVI, H.264
// (else MPEG-4 part 2) for MP4.
bool FindVideoCodec(DWORD fourcc, Container container, VideoCodec* codec);

// "MJPG" for mmioFOURCC('M','J','P','G'); unprintable bytes as '?'.
std::string FourccText(DWORD fourcc);

}  // namespace kyr::video
