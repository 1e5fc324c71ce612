#include "platform/video/VideoWriter.h"

#include "platform/video/detail/AvText.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace kyr::video {

namespace {

// Frames larger than this in either direction are refused before any
// memory is set aside for them.
constexpr int kMaxFrameSide = 16384;

// The quality used when the caller asks for the codec's default and the
// codec has none worth the name (Motion JPEG and MPEG-4 part 2 would
// otherwise fall back to a fixed low bit rate).
constexpr double kDefaultQuality = 0.75;

std::string WriterFolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string WriterFileOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

AVPixelFormat EncoderPixelFormat(const std::string& encoder) {
  if (encoder == "mjpeg") return AV_PIX_FMT_YUVJ420P;
  if (encoder == "msvideo1") return AV_PIX_FMT_RGB555LE;
  return AV_PIX_FMT_YUV420P;
}

// 0..1 to the codecs' quantiser scale: 2 (best) to 31 (smallest).
int QuantiserOf(double quality) { return static_cast<int>(std::lround(31.0 - quality * 29.0)); }

// 0..1 to the H.264 constant rate factor: 50 (smallest) to 5 (near lossless).
double RateFactorOf(double quality) { return 5.0 + (1.0 - quality) * 45.0; }

}  // namespace

int AlignedFrameSize(int size, int alignment) {
  if (alignment <= 1) return size;
  return (size + alignment - 1) / alignment * alignment;
}

struct VideoWriter::Private {
  std::string path;
  std::string tempPath;
  Container container = Container::Avi;
  bool created = false;  // a temporary file exists and frames may come
  bool failed = false;   // a movie was started and failed; nothing is kept
  bool codecSet = false;
  bool started = false;  // the encoder is open and the header written
  VideoSettings settings;
  VideoCodec codec;
  std::string error;

  int width = 0;  // the picture size
  int height = 0;
  int storedWidth = 0;  // the picture size rounded up to the codec's alignment
  int storedHeight = 0;
  long nextPosition = 0;

  AVFormatContext* format = nullptr;
  AVStream* stream = nullptr;
  AVCodecContext* encoder = nullptr;
  SwsContext* toCodec = nullptr;  // canvas to the encoder's pixel format
  SwsContext* resize = nullptr;   // a frame of another size to the picture size
  int resizeFromWidth = 0;
  int resizeFromHeight = 0;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  std::vector<uint8_t> canvas;  // B, G, R, x; storedWidth x storedHeight, top-down
  std::vector<uint8_t> source;  // a frame of another size, converted, before resizing

  ~Private() { Release(); }

  // Frees the codec library's objects and closes the temporary file.
  void Release() {
    if (format) {
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
      format = nullptr;
      stream = nullptr;
    }
    avcodec_free_context(&encoder);
    sws_freeContext(toCodec);
    toCodec = nullptr;
    sws_freeContext(resize);
    resize = nullptr;
    av_frame_free(&frame);
    av_packet_free(&packet);
    canvas.clear();
    canvas.shrink_to_fit();
    source.clear();
    source.shrink_to_fit();
  }

  void Discard() {
    Release();
    if (!tempPath.empty()) {
      std::remove(tempPath.c_str());
      tempPath.clear();
    }
    created = false;
    started = false;
  }

  // A failure of the movie itself: nothing of it is kept.
  bool Fail(const std::string& text) {
    error = text;
    Discard();
    failed = true;
    return false;
  }

  bool Refuse(const std::string& text) {
    error = text;
    return false;
  }

  bool StartEncoder();
  bool ConvertFrame(const BITMAPINFOHEADER& header, const void* bits, std::size_t size);
  bool Encode(AVFrame* input);
};

bool VideoWriter::Private::StartEncoder() {
  const AVCodec* avCodec = avcodec_find_encoder_by_name(codec.encoder.c_str());
  if (!avCodec) {
    return Fail("The video codec '" + codec.description + "' is not installed.");
  }
  storedWidth = AlignedFrameSize(width, codec.alignment);
  storedHeight = AlignedFrameSize(height, codec.alignment);

  encoder = avcodec_alloc_context3(avCodec);
  frame = av_frame_alloc();
  packet = av_packet_alloc();
  if (!encoder || !frame || !packet) return Fail("Not enough memory to start the movie.");
  encoder->width = storedWidth;
  encoder->height = storedHeight;
  encoder->pix_fmt = EncoderPixelFormat(codec.encoder);
  encoder->time_base = AVRational{settings.rateScale, settings.framesPerSecond};
  encoder->framerate = AVRational{settings.framesPerSecond, settings.rateScale};
  encoder->sample_aspect_ratio = AVRational{1, 1};
  if (codec.encoder == "mjpeg") encoder->color_range = AVCOL_RANGE_JPEG;
  if (settings.keyFrameEvery > 0) encoder->gop_size = settings.keyFrameEvery;
  // Frames leave the encoder in the order they came, so that a movie cut
  // short still holds every frame written before.
  encoder->max_b_frames = 0;
  if (codec.hasQuality) {
    const double quality =
        settings.quality < 0.0 ? kDefaultQuality : std::min(settings.quality, 1.0);
    if (codec.encoder == "libx264") {
      if (settings.quality >= 0.0) {
        av_opt_set_double(encoder->priv_data, "crf", RateFactorOf(quality), 0);
      }
      av_opt_set(encoder->priv_data, "preset", "fast", 0);
    } else {
      encoder->flags |= AV_CODEC_FLAG_QSCALE;
      encoder->global_quality = FF_QP2LAMBDA * QuantiserOf(quality);
    }
  }
  if (format->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

  int rc = avcodec_open2(encoder, avCodec, nullptr);
  if (rc < 0) {
    return Fail("The video codec '" + codec.description + "' cannot write frames of " +
                std::to_string(storedWidth) + " x " + std::to_string(storedHeight) +
                " pixels: " + detail::AvErrorText(rc) + ".");
  }

  stream = avformat_new_stream(format, nullptr);
  if (!stream) return Fail("Not enough memory to start the movie.");
  avcodec_parameters_from_context(stream->codecpar, encoder);
  stream->time_base = encoder->time_base;
  stream->avg_frame_rate = encoder->framerate;
  stream->r_frame_rate = encoder->framerate;
  if (container == Container::Avi) {
    // Keep the code the caller asked for where it names the same codec
    // ("XVID" rather than the library's own choice for MPEG-4 part 2).
    const AVCodecTag* tags[] = {avformat_get_riff_video_tags(), nullptr};
    const DWORD wanted = settings.codec ? settings.codec : codec.fourcc;
    if (av_codec_get_id(tags, wanted) == avCodec->id) stream->codecpar->codec_tag = wanted;
  }

  rc = avformat_write_header(format, nullptr);
  if (rc < 0) {
    return Fail("Unable to write the movie file " + path + ": " + detail::AvErrorText(rc) + ".");
  }

  frame->format = encoder->pix_fmt;
  frame->width = storedWidth;
  frame->height = storedHeight;
  if (av_frame_get_buffer(frame, 0) < 0) return Fail("Not enough memory to start the movie.");
  toCodec =
      sws_getContext(storedWidth, storedHeight, AV_PIX_FMT_BGR0, storedWidth, storedHeight,
                     encoder->pix_fmt, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
  if (!toCodec) return Fail("Unable to convert frames for the video codec.");
  canvas.assign(static_cast<std::size_t>(storedWidth) * static_cast<std::size_t>(storedHeight) * 4,
                0);
  started = true;
  return true;
}

// Unpacks one DIB into the canvas (B, G, R, x, top-down), scaled to the
// picture size when it differs, and repeats the last column and row into
// the alignment margin.
bool VideoWriter::Private::ConvertFrame(const BITMAPINFOHEADER& header, const void* bits,
                                        std::size_t size) {
  const int bitCount = header.biBitCount;
  if (bitCount != 16 && bitCount != 24 && bitCount != 32) {
    return Refuse("Frames of " + std::to_string(bitCount) +
                  " bits per pixel cannot be written; use 16, 24 or 32.");
  }
  if (header.biCompression != BI_RGB) {
    return Refuse("Only uncompressed frames can be written.");
  }
  const long sourceWidth = header.biWidth;
  const long sourceHeight = header.biHeight < 0 ? -static_cast<long>(header.biHeight)
                                                : static_cast<long>(header.biHeight);
  if (sourceWidth <= 0 || sourceHeight <= 0 || sourceWidth > kMaxFrameSide ||
      sourceHeight > kMaxFrameSide) {
    return Refuse("The frame size " + std::to_string(header.biWidth) + " x " +
                  std::to_string(header.biHeight) + " is not valid.");
  }
  if (!bits) return Refuse("The frame has no pixels.");
  const std::size_t rows = static_cast<std::size_t>(sourceHeight);
  const std::size_t packedStride = static_cast<std::size_t>(sourceWidth) * (bitCount / 8);
  const std::size_t paddedStride = (static_cast<std::size_t>(sourceWidth) * bitCount + 31) / 32 * 4;
  std::size_t stride = 0;
  if (size >= paddedStride * rows) {
    stride = paddedStride;
  } else if (size >= packedStride * rows) {
    stride = packedStride;
  } else {
    return Refuse("The frame holds " + std::to_string(size) + " bytes, fewer than " +
                  std::to_string(packedStride * rows) + " for " + std::to_string(sourceWidth) +
                  " x " + std::to_string(sourceHeight) + " pixels of " + std::to_string(bitCount) +
                  " bits.");
  }

  const bool sameSize = sourceWidth == width && sourceHeight == height;
  uint8_t* target = canvas.data();
  std::size_t targetStride = static_cast<std::size_t>(storedWidth) * 4;
  if (!sameSize) {
    source.resize(static_cast<std::size_t>(sourceWidth) * rows * 4);
    target = source.data();
    targetStride = static_cast<std::size_t>(sourceWidth) * 4;
  }
  const bool topDown = header.biHeight < 0;
  const auto* in = static_cast<const uint8_t*>(bits);
  for (std::size_t y = 0; y < rows; ++y) {
    const uint8_t* row = in + (topDown ? y : rows - 1 - y) * stride;
    uint8_t* out = target + y * targetStride;
    for (long x = 0; x < sourceWidth; ++x, out += 4) {
      if (bitCount == 32) {
        std::memcpy(out, row + x * 4, 3);
      } else if (bitCount == 24) {
        std::memcpy(out, row + x * 3, 3);
      } else {
        const unsigned v = row[x * 2] | (row[x * 2 + 1] << 8);
        const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        out[0] = static_cast<uint8_t>((b << 3) | (b >> 2));
        out[1] = static_cast<uint8_t>((g << 3) | (g >> 2));
        out[2] = static_cast<uint8_t>((r << 3) | (r >> 2));
      }
      out[3] = 0;
    }
  }

  if (!sameSize) {
    if (!resize || resizeFromWidth != sourceWidth || resizeFromHeight != sourceHeight) {
      sws_freeContext(resize);
      resize = sws_getContext(static_cast<int>(sourceWidth), static_cast<int>(sourceHeight),
                              AV_PIX_FMT_BGR0, width, height, AV_PIX_FMT_BGR0, SWS_BICUBIC, nullptr,
                              nullptr, nullptr);
      resizeFromWidth = static_cast<int>(sourceWidth);
      resizeFromHeight = static_cast<int>(sourceHeight);
      if (!resize) return Refuse("Unable to scale the frame to the movie's size.");
    }
    const uint8_t* srcPlanes[4] = {source.data(), nullptr, nullptr, nullptr};
    const int srcStrides[4] = {static_cast<int>(sourceWidth) * 4, 0, 0, 0};
    uint8_t* dstPlanes[4] = {canvas.data(), nullptr, nullptr, nullptr};
    const int dstStrides[4] = {storedWidth * 4, 0, 0, 0};
    sws_scale(resize, srcPlanes, srcStrides, 0, static_cast<int>(sourceHeight), dstPlanes,
              dstStrides);
  }

  const std::size_t canvasStride = static_cast<std::size_t>(storedWidth) * 4;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = canvas.data() + static_cast<std::size_t>(y) * canvasStride;
    for (int x = width; x < storedWidth; ++x) std::memcpy(row + x * 4, row + (width - 1) * 4, 4);
  }
  for (int y = height; y < storedHeight; ++y) {
    std::memcpy(canvas.data() + static_cast<std::size_t>(y) * canvasStride,
                canvas.data() + static_cast<std::size_t>(height - 1) * canvasStride, canvasStride);
  }
  return true;
}

// Sends a frame (null: the end) to the encoder and writes what comes out.
bool VideoWriter::Private::Encode(AVFrame* input) {
  int rc = avcodec_send_frame(encoder, input);
  if (rc < 0) {
    return Fail("The video codec '" + codec.description + "' failed: " + detail::AvErrorText(rc) +
                ".");
  }
  for (;;) {
    rc = avcodec_receive_packet(encoder, packet);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) break;
    if (rc < 0) {
      return Fail("The video codec '" + codec.description + "' failed: " + detail::AvErrorText(rc) +
                  ".");
    }
    av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
    packet->stream_index = stream->index;
    rc = av_interleaved_write_frame(format, packet);
    if (rc < 0 || format->pb->error < 0) {
      const int why = rc < 0 ? rc : format->pb->error;
      return Fail("Unable to write to the movie file " + path + ": " + detail::AvErrorText(why) +
                  ".");
    }
  }
  return true;
}

VideoWriter::VideoWriter() : d(std::make_unique<Private>()) {}

VideoWriter::~VideoWriter() {
  if (d->created) Close();
}

bool VideoWriter::Open(const std::string& path, const VideoSettings& settings) {
  d->error.clear();
  if (d->created) return d->Refuse("A movie is already open: " + d->path + ".");
  if (!SetCodecFor(path, settings)) return false;
  if (!Create(path)) return false;
  return SetCodec(settings);
}

bool VideoWriter::SetCodecFor(const std::string& path, const VideoSettings& settings) {
  const Container container = ContainerOfPath(path);
  VideoCodec codec;
  if (!FindVideoCodec(settings.codec, container, &codec)) {
    return d->Refuse("The video codec '" + FourccText(settings.codec) +
                     "' is not available. Choose another codec.");
  }
  if ((container == Container::Avi && !codec.avi) || (container == Container::Mp4 && !codec.mp4)) {
    return d->Refuse("The video codec '" + codec.description + "' cannot be written into " +
                     (container == Container::Avi ? "an AVI" : "an MP4") +
                     " file. Choose another codec.");
  }
  if (settings.framesPerSecond <= 0 || settings.rateScale <= 0) {
    return d->Refuse("The frame rate " + std::to_string(settings.framesPerSecond) + "/" +
                     std::to_string(settings.rateScale) + " is not valid.");
  }
  d->codec = codec;
  return true;
}

bool VideoWriter::Create(const std::string& path) {
  d->error.clear();
  if (d->created) return d->Refuse("A movie is already open: " + d->path + ".");
  if (path.empty()) return d->Refuse("No movie file name was given.");
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    return d->Refuse("Unable to create the movie file " + path + ": it is a folder.");
  }
  // Reset whatever a previous movie of this writer left.
  d->Release();
  d->failed = false;
  d->codecSet = false;
  d->started = false;
  d->nextPosition = 0;
  d->width = d->height = d->storedWidth = d->storedHeight = 0;
  d->path = path;
  d->container = ContainerOfPath(path);

  detail::QuietCodecLibrary();
  std::string pattern = WriterFolderOf(path) + "/." + WriterFileOf(path) + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) {
    return d->Refuse("Unable to create the movie file " + path + ": " + std::strerror(errno) + ".");
  }
  ::fchmod(fd, 0644);
  ::close(fd);
  d->tempPath = buffer.data();
  d->created = true;

  const char* muxer = d->container == Container::Mp4 ? "mp4" : "avi";
  int rc = avformat_alloc_output_context2(&d->format, nullptr, muxer, nullptr);
  if (rc < 0 || !d->format) {
    return d->Fail("Unable to start the movie file " + path + ": " + detail::AvErrorText(rc) + ".");
  }
  rc = avio_open(&d->format->pb, d->tempPath.c_str(), AVIO_FLAG_WRITE);
  if (rc < 0) {
    return d->Fail("Unable to create the movie file " + path + ": " + detail::AvErrorText(rc) +
                   ".");
  }
  return true;
}

bool VideoWriter::SetCodec(const VideoSettings& settings) {
  d->error.clear();
  if (d->failed) return d->Refuse("The movie " + d->path + " has failed; nothing more is written.");
  if (!d->created) return d->Refuse("No movie is open.");
  if (d->started) return d->Refuse("The codec cannot change once frames are written.");
  if (!SetCodecFor(d->path, settings)) return d->Fail(d->error);
  d->settings = settings;
  d->codecSet = true;
  return true;
}

bool VideoWriter::SetFormat(const BITMAPINFOHEADER& format) {
  d->error.clear();
  if (d->failed) return d->Refuse("The movie " + d->path + " has failed; nothing more is written.");
  if (!d->created) return d->Refuse("No movie is open.");
  if (!d->codecSet) return d->Refuse("No video codec was chosen for the movie.");
  if (d->started) return d->Refuse("The frame size cannot change once frames are written.");
  const long width = format.biWidth;
  const long height = format.biHeight < 0 ? -static_cast<long>(format.biHeight)
                                          : static_cast<long>(format.biHeight);
  if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) {
    return d->Fail("The frame size " + std::to_string(format.biWidth) + " x " +
                   std::to_string(format.biHeight) + " is not valid for a movie.");
  }
  d->width = static_cast<int>(width);
  d->height = static_cast<int>(height);
  return d->StartEncoder();
}

bool VideoWriter::AppendFrame(const BITMAPINFOHEADER& header, const void* bits, std::size_t size) {
  return WriteFrame(d->nextPosition, header, bits, size);
}

bool VideoWriter::WriteFrame(long position, const BITMAPINFOHEADER& header, const void* bits,
                             std::size_t size) {
  d->error.clear();
  if (d->failed) return d->Refuse("The movie " + d->path + " has failed; nothing more is written.");
  if (!d->created) return d->Refuse("No movie is open.");
  if (!d->codecSet) return d->Refuse("No video codec was chosen for the movie.");
  if (position < d->nextPosition) {
    return d->Refuse("Frame " + std::to_string(position) + " comes after frame " +
                     std::to_string(d->nextPosition - 1) + " was written.");
  }
  if (!d->started && !SetFormat(header)) return false;
  if (!d->ConvertFrame(header, bits, size)) return false;
  if (av_frame_make_writable(d->frame) < 0) return d->Fail("Not enough memory for the frame.");
  const uint8_t* planes[4] = {d->canvas.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {d->storedWidth * 4, 0, 0, 0};
  sws_scale(d->toCodec, planes, strides, 0, d->storedHeight, d->frame->data, d->frame->linesize);
  d->frame->pts = position;
  // With a fixed quantiser the encoders take it from each frame.
  d->frame->quality = d->encoder->global_quality;
  if (!d->Encode(d->frame)) return false;
  d->nextPosition = position + 1;
  return true;
}

bool VideoWriter::Close() {
  d->error.clear();
  if (d->failed) return d->Refuse("The movie " + d->path + " has failed; nothing was kept.");
  if (!d->created) return d->Refuse("No movie is open.");
  if (!d->started || d->nextPosition == 0) {
    const std::string path = d->path;
    d->Fail("No frames were written to the movie " + path + "; nothing was kept.");
    d->failed = false;
    return false;
  }
  if (!d->Encode(nullptr)) return false;
  int rc = av_write_trailer(d->format);
  if (rc < 0 || d->format->pb->error < 0) {
    return d->Fail("Unable to finish the movie file " + d->path + ": " +
                   detail::AvErrorText(rc < 0 ? rc : d->format->pb->error) + ".");
  }
  rc = avio_closep(&d->format->pb);
  if (rc < 0) {
    return d->Fail("Unable to finish the movie file " + d->path + ": " + detail::AvErrorText(rc) +
                   ".");
  }
  if (std::rename(d->tempPath.c_str(), d->path.c_str()) != 0) {
    return d->Fail("Unable to put the finished movie at " + d->path + ": " + std::strerror(errno) +
                   ".");
  }
  d->tempPath.clear();
  d->Release();
  d->created = false;
  d->started = false;
  return true;
}

void VideoWriter::Abandon() {
  d->error.clear();
  d->Discard();
}

bool VideoWriter::IsOpen() const { return d->created; }
const std::string& VideoWriter::Path() const { return d->path; }
long VideoWriter::FrameCount() const { return d->nextPosition; }
int VideoWriter::StoredWidth() const { return d->storedWidth; }
int VideoWriter::StoredHeight() const { return d->storedHeight; }
const VideoCodec& VideoWriter::Codec() const { return d->codec; }
const std::string& VideoWriter::ErrorText() const { return d->error; }

}  // namespace kyr::video
