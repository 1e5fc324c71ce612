#include "platform/video/VideoReader.h"

#include "platform/video/detail/AvText.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace kyr::video {

namespace {

struct InputCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;

struct DecoderCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerCloser {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// Opens `path` and finds its first video stream.
bool OpenVideoInput(const std::string& path, InputPtr* input, int* streamIndex,
                    std::string* error) {
  detail::QuietCodecLibrary();
  AVFormatContext* raw = nullptr;
  int rc = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
  if (rc < 0) {
    if (error)
      *error = "Unable to open the movie file " + path + ": " + detail::AvErrorText(rc) + ".";
    return false;
  }
  input->reset(raw);
  rc = avformat_find_stream_info(raw, nullptr);
  if (rc < 0) {
    if (error)
      *error = "Unable to read the movie file " + path + ": " + detail::AvErrorText(rc) + ".";
    return false;
  }
  *streamIndex = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (*streamIndex < 0) {
    if (error) *error = "The file " + path + " holds no video.";
    return false;
  }
  return true;
}

}  // namespace

double VideoInfo::FramesPerSecond() const {
  return rateDenominator ? static_cast<double>(rateNumerator) / rateDenominator : 0.0;
}

bool ReadVideoInfo(const std::string& path, VideoInfo* info, std::string* error) {
  InputPtr input;
  int index = -1;
  if (!OpenVideoInput(path, &input, &index, error)) return false;
  const AVStream* stream = input->streams[index];
  VideoInfo out;
  out.container = input->iformat->name;
  out.codecName = avcodec_get_name(stream->codecpar->codec_id);
  out.codecTag = stream->codecpar->codec_tag;
  out.width = stream->codecpar->width;
  out.height = stream->codecpar->height;
  AVRational rate = stream->avg_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) rate = stream->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) {
    av_reduce(&rate.num, &rate.den, rate.num, rate.den, 1 << 30);
    out.rateNumerator = rate.num;
    out.rateDenominator = rate.den;
  }
  if (stream->nb_frames > 0) {
    out.frameCount = static_cast<long>(stream->nb_frames);
  } else {
    // The container keeps no count: count the stored frames.
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    while (packet && av_read_frame(input.get(), packet.get()) >= 0) {
      if (packet->stream_index == index) ++out.frameCount;
      av_packet_unref(packet.get());
    }
  }
  *info = out;
  return true;
}

BITMAPINFOHEADER VideoFrame::Header() const {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = -height;
  h.biPlanes = 1;
  h.biBitCount = 32;
  h.biCompression = BI_RGB;
  h.biSizeImage = static_cast<DWORD>(bits.size());
  return h;
}

bool ReadVideoFrame(const std::string& path, long index, VideoFrame* frame, std::string* error) {
  if (index < 0) {
    if (error) *error = "Frame " + std::to_string(index) + " does not exist.";
    return false;
  }
  InputPtr input;
  int streamIndex = -1;
  if (!OpenVideoInput(path, &input, &streamIndex, error)) return false;
  const AVStream* stream = input->streams[streamIndex];
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  std::unique_ptr<AVCodecContext, DecoderCloser> decoder(avcodec_alloc_context3(codec));
  std::unique_ptr<AVFrame, FrameCloser> picture(av_frame_alloc());
  std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
  if (!codec || !decoder || !picture || !packet ||
      avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
      avcodec_open2(decoder.get(), codec, nullptr) < 0) {
    if (error) *error = "Unable to decode the video of " + path + ".";
    return false;
  }

  long seen = 0;
  bool got = false;
  bool draining = false;
  while (!got) {
    if (!draining) {
      const int rc = av_read_frame(input.get(), packet.get());
      if (rc < 0) {
        draining = true;
        avcodec_send_packet(decoder.get(), nullptr);
      } else {
        if (packet->stream_index == streamIndex) avcodec_send_packet(decoder.get(), packet.get());
        av_packet_unref(packet.get());
      }
    }
    for (;;) {
      const int rc = avcodec_receive_frame(decoder.get(), picture.get());
      if (rc < 0) {
        if (draining) {
          if (error) {
            *error = "The movie " + path + " has " + std::to_string(seen) + " frames; frame " +
                     std::to_string(index) + " does not exist.";
          }
          return false;
        }
        break;
      }
      if (seen++ == index) {
        got = true;
        break;
      }
      av_frame_unref(picture.get());
    }
  }

  const int width = picture->width;
  const int height = picture->height;
  std::unique_ptr<SwsContext, ScalerCloser> scaler(
      sws_getContext(width, height, static_cast<AVPixelFormat>(picture->format), width, height,
                     AV_PIX_FMT_BGR0, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
  if (!scaler) {
    if (error) *error = "Unable to convert the frames of " + path + ".";
    return false;
  }
  VideoFrame out;
  out.width = width;
  out.height = height;
  out.bits.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  uint8_t* planes[4] = {out.bits.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {width * 4, 0, 0, 0};
  sws_scale(scaler.get(), picture->data, picture->linesize, 0, height, planes, strides);
  *frame = std::move(out);
  return true;
}

}  // namespace kyr::video
