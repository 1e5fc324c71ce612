#pragma once
// Writes a movie (AVI or MP4, by the file name) frame by frame from
// device-independent bitmaps.
//
// The movie is written beside its target under a temporary name and renamed
// into place by Close, so the target is either a complete, playable movie or
// untouched: a failure (bad folder, unknown codec, write error) removes the
// temporary file and keeps an older movie of that name. Destroying an open
// writer closes it.
//
// Frame size: the first frame (or SetFormat) fixes the movie's picture size;
// a later frame of another size is scaled to it. The stored size is the
// picture size rounded up to the codec's alignment (VideoCodec::alignment):
// the added columns and rows repeat the picture's last column and row, so
// nothing dark bleeds into the edge when the codec subsamples colour.

#include "platform/gdi/WinGdi.h"  // BITMAPINFOHEADER of the frames
#include "platform/video/VideoCodecs.h"
#include "platform/win/WinDef.h"

#include <cstddef>
#include <memory>
#include <string>

namespace kyr::video {

struct VideoSettings {
  DWORD codec = 0;           // four-character code; 0 for the container's default
  int framesPerSecond = 10;  // rate numerator when rateScale is not 1
  int rateScale = 1;         // frames per second = framesPerSecond / rateScale
  // 0 (smallest file) to 1 (best picture); values above 1 count as 1; a
  // negative value asks for the default: H.264's own rate factor, 0.75 for
  // Motion JPEG and MPEG-4 part 2 (whose own default is a fixed low bit
  // rate). Video 1 has no quality setting.
  double quality = -1.0;
  int keyFrameEvery = 15;  // 0 for the codec's own choice
};

class VideoWriter {
 public:
  VideoWriter();
  ~VideoWriter();
  VideoWriter(const VideoWriter&) = delete;
  VideoWriter& operator=(const VideoWriter&) = delete;

  // Create + SetCodec, the codec checked first so that a bad one leaves no
  // file behind even for a moment.
  bool Open(const std::string& path, const VideoSettings& settings);

  // Starts a movie at `path`: checks that the file can be made in its
  // folder. Nothing is visible at `path` before Close.
  bool Create(const std::string& path);
  // The codec, rate and quality; before the first frame.
  bool SetCodec(const VideoSettings& settings);
  // The frame size (header width and height) before the first frame; the
  // first frame sets it when this is not called.
  bool SetFormat(const BITMAPINFOHEADER& format);

  // One frame of DIB bits described by `header`: 16 (5-5-5), 24 or 32 bits
  // per pixel, bottom-up unless the height is negative, rows padded to 4
  // bytes or packed (told apart by `size`, the bytes at `bits`).
  bool AppendFrame(const BITMAPINFOHEADER& header, const void* bits, std::size_t size);
  // The same at a given frame position, not below the next one; a skipped
  // position holds the frame before it.
  bool WriteFrame(long position, const BITMAPINFOHEADER& header, const void* bits,
                  std::size_t size);

  // Finishes the movie and moves it into place; true when a playable movie
  // is now at the path. A movie without frames is not kept (false).
  bool Close();
  // Stops without keeping anything.
  void Abandon();

  bool IsOpen() const;
  const std::string& Path() const;
  // Frames written so far (the next position).
  long FrameCount() const;
  // The stored frame size, 0 before the first frame.
  int StoredWidth() const;
  int StoredHeight() const;
  // The codec in use (after SetCodec).
  const VideoCodec& Codec() const;
  // Why the last call failed; empty when it succeeded.
  const std::string& ErrorText() const;

 private:
  // Checks that the codec of `settings` exists and fits the container of
  // `path`; remembers it.
  bool SetCodecFor(const std::string& path, const VideoSettings& settings);

  struct Private;
  std::unique_ptr<Private> d;
};

// Rounds `size` up to a multiple of `alignment`.
int AlignedFrameSize(int size, int alignment);

}  // namespace kyr::video
