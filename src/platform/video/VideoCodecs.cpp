#include "platform/video/VideoCodecs.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <cctype>

namespace kyr::video {

namespace {

constexpr DWORD Code(const char (&text)[5]) {
  return static_cast<DWORD>(static_cast<unsigned char>(text[0])) |
         (static_cast<DWORD>(static_cast<unsigned char>(text[1])) << 8) |
         (static_cast<DWORD>(static_cast<unsigned char>(text[2])) << 16) |
         (static_cast<DWORD>(static_cast<unsigned char>(text[3])) << 24);
}

DWORD UpperCode(DWORD fourcc) {
  DWORD out = 0;
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<unsigned char>((fourcc >> (8 * i)) & 0xFF);
    out |= static_cast<DWORD>(std::toupper(byte)) << (8 * i);
  }
  return out;
}

struct CodecRow {
  VideoCodec codec;
  std::vector<DWORD> aliases;  // upper case
};

// Every codec this layer knows; those whose encoder is missing from the
// installed codec library are left out of the lists.
const std::vector<CodecRow>& KnownCodecs() {
  static const std::vector<CodecRow> rows = [] {
    std::vector<CodecRow> r;
    // Motion JPEG: every frame a key frame, any size.
    r.push_back({{Code("MJPG"), "MJPG", "Motion JPEG", "mjpeg", 1, true, true, true}, {}});
    // Video 1 works on 4 x 4 blocks and has no quality setting of its own.
    r.push_back({{Code("MSVC"), "MSVC", "Video 1", "msvideo1", 4, true, false, false},
                 {Code("CRAM"), Code("WHAM")}});
    // 4:2:0 codecs need even sizes.
    r.push_back({{Code("XVID"), "XVID", "MPEG-4 part 2", "mpeg4", 2, true, true, true},
                 {Code("FMP4"), Code("DIVX"), Code("DX50"), Code("MP4V")}});
    r.push_back({{Code("H264"), "H264", "H.264", "libx264", 2, true, true, true},
                 {Code("X264"), Code("AVC1")}});
    return r;
  }();
  return rows;
}

bool EncoderPresent(const std::string& name) {
  return avcodec_find_encoder_by_name(name.c_str()) != nullptr;
}

}  // namespace

Container ContainerOfPath(const std::string& path) {
  if (path.size() < 4) return Container::Avi;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".mp4" ? Container::Mp4 : Container::Avi;
}

std::vector<VideoCodec> AvailableVideoCodecs() {
  std::vector<VideoCodec> out;
  for (const CodecRow& row : KnownCodecs()) {
    if (EncoderPresent(row.codec.encoder)) out.push_back(row.codec);
  }
  return out;
}

bool FindVideoCodec(DWORD fourcc, Container container, VideoCodec* codec) {
  if (fourcc == 0) {
    if (container == Container::Avi) return FindVideoCodec(Code("MJPG"), container, codec);
    return FindVideoCodec(Code("H264"), container, codec) ||
           FindVideoCodec(Code("XVID"), container, codec);
  }
  const DWORD wanted = UpperCode(fourcc);
  for (const CodecRow& row : KnownCodecs()) {
    const bool match =
        row.codec.fourcc == wanted ||
        std::find(row.aliases.begin(), row.aliases.end(), wanted) != row.aliases.end();
    if (!match) continue;
    if (!EncoderPresent(row.codec.encoder)) return false;
    if (codec) *codec = row.codec;
    return true;
  }
  return false;
}

std::string FourccText(DWORD fourcc) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<unsigned char>((fourcc >> (8 * i)) & 0xFF);
    text += std::isprint(byte) ? static_cast<char>(byte) : '?';
  }
  return text;
}

}  // namespace kyr::video
