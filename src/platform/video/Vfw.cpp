// The movie-file functions over the writer and the reader of this folder.

#include "platform/video/Vfw.h"

#include "platform/video/VideoCodecs.h"
#include "platform/video/VideoReader.h"
#include "platform/video/VideoWriter.h"

#include <algorithm>
#include <cstring>

using kyr::video::VideoWriter;

struct AviFileObject {
  ULONG references = 1;
  bool writing = false;
  std::string path;
  VideoWriter writer;                 // writing
  kyr::video::VideoInfo info;         // reading
  AviStreamObject* stream = nullptr;  // the video stream, not counted as a reference
};

struct AviStreamObject {
  ULONG references = 1;
  AviFileObject* file = nullptr;      // holds a reference
  AviStreamObject* source = nullptr;  // of a compressed stream; holds a reference
  AVISTREAMINFOA info{};
  bool formatSet = false;
  BITMAPINFOHEADER format{};
};

struct AviCompressorObject {
  kyr::video::VideoCodec codec;
};

namespace {

thread_local std::string t_aviLastError;

HRESULT AviSucceed() {
  t_aviLastError.clear();
  return AVIERR_OK;
}

HRESULT AviFail(HRESULT code, const std::string& text) {
  t_aviLastError = text;
  return code;
}

// The file of a stream and, for a compressed stream, of its source.
AviFileObject* FileOf(PAVISTREAM stream) {
  while (stream && !stream->file) stream = stream->source;
  return stream ? stream->file : nullptr;
}

// The uncompressed stream under a compressed one.
AviStreamObject* RootOf(PAVISTREAM stream) {
  while (stream && stream->source) stream = stream->source;
  return stream;
}

void CopyName(const std::string& text, WCHAR* out, std::size_t capacity) {
  std::size_t i = 0;
  for (; i + 1 < capacity && i < text.size(); ++i) {
    out[i] = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
  }
  out[i] = 0;
}

void FillCompressorInfo(const kyr::video::VideoCodec& codec, ICINFO* info) {
  std::memset(info, 0, sizeof *info);
  info->dwSize = sizeof(ICINFO);
  info->fccType = ICTYPE_VIDEO;
  info->fccHandler = codec.fourcc;
  info->dwFlags = codec.hasQuality ? 0x0001 /* quality */ : 0;
  CopyName(codec.name, info->szName, std::size(info->szName));
  CopyName(codec.description, info->szDescription, std::size(info->szDescription));
  CopyName(codec.encoder, info->szDriver, std::size(info->szDriver));
}

bool IsVideoCompressorType(DWORD type) {
  return type == 0 || type == ICTYPE_VIDEO || type == mmioFOURCC('V', 'I', 'D', 'C');
}

}  // namespace

void AVIFileInit() {}
void AVIFileExit() {}

HRESULT AVIFileOpenA(PAVIFILE* file, LPCSTR path, UINT mode, LPVOID handler) {
  if (!file) return AviFail(AVIERR_BADPARAM, "No place for the movie file was given.");
  *file = nullptr;
  if (!path || !*path) return AviFail(AVIERR_BADPARAM, "No movie file name was given.");
  if (handler) return AviFail(AVIERR_UNSUPPORTED, "Only the built-in file handler is available.");
  auto object = std::make_unique<AviFileObject>();
  object->path = path;
  const bool write = (mode & (OF_WRITE | OF_READWRITE | OF_CREATE)) != 0;
  if (write) {
    if ((mode & OF_CREATE) == 0) {
      return AviFail(AVIERR_READONLY,
                     std::string("Movie files can only be created, not changed: ") + path + ".");
    }
    object->writing = true;
    if (!object->writer.Create(path)) {
      return AviFail(AVIERR_FILEOPEN, object->writer.ErrorText());
    }
  } else {
    std::string error;
    if (!kyr::video::ReadVideoInfo(path, &object->info, &error)) {
      return AviFail(AVIERR_FILEOPEN, error);
    }
  }
  *file = object.release();
  return AviSucceed();
}

ULONG AVIFileAddRef(PAVIFILE file) { return file ? ++file->references : 0; }

ULONG AVIFileRelease(PAVIFILE file) {
  if (!file) return 0;
  if (--file->references > 0) return file->references;
  t_aviLastError.clear();
  if (file->writing && file->writer.IsOpen()) {
    // The movie is finished (or, without frames, dropped) with its last
    // reference.
    if (!file->writer.Close()) t_aviLastError = file->writer.ErrorText();
  }
  delete file;
  return 0;
}

HRESULT AVIFileInfoA(PAVIFILE file, AVIFILEINFOA* info, LONG size) {
  if (!file || !info || size <= 0) return AviFail(AVIERR_BADPARAM, "No movie file was given.");
  AVIFILEINFOA out{};
  if (file->writing) {
    out.dwStreams = file->stream ? 1 : 0;
    out.dwWidth = static_cast<DWORD>(file->writer.StoredWidth());
    out.dwHeight = static_cast<DWORD>(file->writer.StoredHeight());
    if (file->stream) {
      out.dwScale = file->stream->info.dwScale;
      out.dwRate = file->stream->info.dwRate;
    }
    out.dwLength = static_cast<DWORD>(file->writer.FrameCount());
    std::strncpy(out.szFileType, file->writer.Codec().name.c_str(), sizeof out.szFileType - 1);
  } else {
    out.dwStreams = 1;
    out.dwWidth = static_cast<DWORD>(file->info.width);
    out.dwHeight = static_cast<DWORD>(file->info.height);
    out.dwScale = static_cast<DWORD>(file->info.rateDenominator);
    out.dwRate = static_cast<DWORD>(file->info.rateNumerator);
    out.dwLength = static_cast<DWORD>(file->info.frameCount);
    std::strncpy(out.szFileType, file->info.container.c_str(), sizeof out.szFileType - 1);
  }
  std::memcpy(info, &out, std::min<std::size_t>(static_cast<std::size_t>(size), sizeof out));
  return AviSucceed();
}

HRESULT AVIFileCreateStreamA(PAVIFILE file, PAVISTREAM* stream, const AVISTREAMINFOA* info) {
  if (!stream) return AviFail(AVIERR_BADPARAM, "No place for the stream was given.");
  *stream = nullptr;
  if (!file || !info) return AviFail(AVIERR_BADPARAM, "No movie file was given.");
  if (!file->writing) {
    return AviFail(AVIERR_READONLY, "The movie " + file->path + " was opened for reading.");
  }
  if (!file->writer.IsOpen()) {
    return AviFail(AVIERR_FILEWRITE, "The movie " + file->path + " is no longer open.");
  }
  if (info->fccType != streamtypeVIDEO) {
    return AviFail(AVIERR_UNSUPPORTED, "Movies hold one video stream and nothing else.");
  }
  if (file->stream) {
    return AviFail(AVIERR_UNSUPPORTED, "The movie " + file->path + " has its video stream.");
  }
  if (info->dwRate == 0) return AviFail(AVIERR_BADPARAM, "The frame rate must not be 0.");
  auto* object = new AviStreamObject;
  object->info = *info;
  if (object->info.dwScale == 0) object->info.dwScale = 1;
  object->info.dwLength = 0;
  object->file = file;
  AVIFileAddRef(file);
  file->stream = object;
  *stream = object;
  return AviSucceed();
}

HRESULT AVIFileGetStream(PAVIFILE file, PAVISTREAM* stream, DWORD type, LONG index) {
  if (!stream) return AviFail(AVIERR_BADPARAM, "No place for the stream was given.");
  *stream = nullptr;
  if (!file) return AviFail(AVIERR_BADPARAM, "No movie file was given.");
  if ((type != 0 && type != streamtypeVIDEO) || index != 0) {
    return AviFail(AVIERR_NODATA, "The movie " + file->path + " has no such stream.");
  }
  if (file->writing) {
    if (!file->stream) {
      return AviFail(AVIERR_NODATA, "The movie " + file->path + " has no stream yet.");
    }
    AVIStreamAddRef(file->stream);
    *stream = file->stream;
    return AviSucceed();
  }
  auto* object = new AviStreamObject;
  AVISTREAMINFOA& info = object->info;
  info.fccType = streamtypeVIDEO;
  info.fccHandler = file->info.codecTag;
  info.dwScale = static_cast<DWORD>(file->info.rateDenominator);
  info.dwRate = static_cast<DWORD>(file->info.rateNumerator);
  info.dwLength = static_cast<DWORD>(file->info.frameCount);
  info.dwQuality = static_cast<DWORD>(-1);
  info.rcFrame = RECT{0, 0, file->info.width, file->info.height};
  std::strncpy(info.szName, file->info.codecName.c_str(), sizeof info.szName - 1);
  object->file = file;
  AVIFileAddRef(file);
  *stream = object;
  return AviSucceed();
}

HRESULT AVIMakeCompressedStream(PAVISTREAM* compressed, PAVISTREAM source,
                                const AVICOMPRESSOPTIONS* options, LPVOID handler) {
  if (!compressed) return AviFail(AVIERR_BADPARAM, "No place for the stream was given.");
  *compressed = nullptr;
  if (!source || !options) return AviFail(AVIERR_BADPARAM, "No stream was given.");
  if (handler) return AviFail(AVIERR_UNSUPPORTED, "Only the built-in compressors are available.");
  AviFileObject* file = FileOf(source);
  if (!file || !file->writing || source->source) {
    return AviFail(AVIERR_UNSUPPORTED, "Only a new video stream can be compressed.");
  }
  if (options->fccType != 0 && options->fccType != streamtypeVIDEO) {
    return AviFail(AVIERR_UNSUPPORTED, "Only video can be compressed.");
  }
  kyr::video::VideoSettings settings;
  settings.codec = options->fccHandler ? options->fccHandler : source->info.fccHandler;
  settings.framesPerSecond = static_cast<int>(source->info.dwRate);
  settings.rateScale = static_cast<int>(source->info.dwScale);
  settings.quality = options->dwQuality == static_cast<DWORD>(-1)
                         ? -1.0
                         : std::min<DWORD>(options->dwQuality, 10000) / 10000.0;
  settings.keyFrameEvery =
      (options->dwFlags & AVICOMPRESSF_KEYFRAMES) ? static_cast<int>(options->dwKeyFrameEvery) : 0;
  if (!file->writer.SetCodec(settings)) {
    return AviFail(AVIERR_NOCOMPRESSOR, file->writer.ErrorText());
  }
  auto* object = new AviStreamObject;
  object->info = source->info;
  object->info.fccHandler = file->writer.Codec().fourcc;
  object->info.dwQuality = options->dwQuality;
  object->source = source;
  AVIStreamAddRef(source);
  *compressed = object;
  return AviSucceed();
}

HRESULT AVIStreamSetFormat(PAVISTREAM stream, LONG position, LPVOID format, LONG size) {
  if (!stream || !format) return AviFail(AVIERR_BADPARAM, "No stream or format was given.");
  AviFileObject* file = FileOf(stream);
  if (!file || !file->writing) return AviFail(AVIERR_READONLY, "The stream cannot be written.");
  if (size < static_cast<LONG>(sizeof(BITMAPINFOHEADER))) {
    return AviFail(AVIERR_BADSIZE, "A video format is a bitmap header of 40 bytes or more.");
  }
  AviStreamObject* root = RootOf(stream);
  if (position != 0 || root->formatSet) {
    return AviFail(AVIERR_UNSUPPORTED, "The frame format is set once, before the first frame.");
  }
  BITMAPINFOHEADER header;
  std::memcpy(&header, format, sizeof header);
  if (!stream->source) {
    // An uncompressed stream still needs a codec to be stored with.
    kyr::video::VideoSettings settings;
    settings.codec = stream->info.fccHandler;
    settings.framesPerSecond = static_cast<int>(stream->info.dwRate);
    settings.rateScale = static_cast<int>(stream->info.dwScale);
    if (!file->writer.SetCodec(settings)) {
      return AviFail(AVIERR_NOCOMPRESSOR, file->writer.ErrorText());
    }
  }
  if (!file->writer.SetFormat(header)) return AviFail(AVIERR_BADFORMAT, file->writer.ErrorText());
  root->formatSet = true;
  root->format = header;
  if (stream != root) {
    stream->formatSet = true;
    stream->format = header;
  }
  return AviSucceed();
}

HRESULT AVIStreamWrite(PAVISTREAM stream, LONG start, LONG samples, LPVOID buffer, LONG size,
                       DWORD flags, LONG* samplesWritten, LONG* bytesWritten) {
  (void)flags;  // every frame's kind is the codec's choice
  if (samplesWritten) *samplesWritten = 0;
  if (bytesWritten) *bytesWritten = 0;
  if (!stream || !buffer) return AviFail(AVIERR_BADPARAM, "No stream or frame was given.");
  if (samples != 1) return AviFail(AVIERR_BADPARAM, "Frames are written one at a time.");
  if (start < 0 || size <= 0)
    return AviFail(AVIERR_BADPARAM, "The frame position or size is not valid.");
  AviFileObject* file = FileOf(stream);
  if (!file || !file->writing) return AviFail(AVIERR_READONLY, "The stream cannot be written.");
  AviStreamObject* root = RootOf(stream);
  if (!root->formatSet) return AviFail(AVIERR_BADFORMAT, "The frame format was not set.");
  if (!file->writer.WriteFrame(start, root->format, buffer, static_cast<std::size_t>(size))) {
    return AviFail(file->writer.IsOpen() ? AVIERR_BADPARAM : AVIERR_FILEWRITE,
                   file->writer.ErrorText());
  }
  const auto length = static_cast<DWORD>(file->writer.FrameCount());
  root->info.dwLength = length;
  stream->info.dwLength = length;
  if (samplesWritten) *samplesWritten = 1;
  if (bytesWritten) *bytesWritten = size;
  return AviSucceed();
}

ULONG AVIStreamAddRef(PAVISTREAM stream) { return stream ? ++stream->references : 0; }

ULONG AVIStreamRelease(PAVISTREAM stream) {
  if (!stream) return 0;
  if (--stream->references > 0) return stream->references;
  if (stream->source) {
    AVIStreamRelease(stream->source);
  } else if (stream->file) {
    if (stream->file->stream == stream) stream->file->stream = nullptr;
    AVIFileRelease(stream->file);
  }
  delete stream;
  return 0;
}

HRESULT AVIStreamInfoA(PAVISTREAM stream, AVISTREAMINFOA* info, LONG size) {
  if (!stream || !info || size <= 0) return AviFail(AVIERR_BADPARAM, "No stream was given.");
  AVISTREAMINFOA out = stream->info;
  AviStreamObject* root = RootOf(stream);
  if (root->formatSet) {
    AviFileObject* file = FileOf(stream);
    out.rcFrame = RECT{0, 0, file->writer.StoredWidth(), file->writer.StoredHeight()};
  }
  std::memcpy(info, &out, std::min<std::size_t>(static_cast<std::size_t>(size), sizeof out));
  return AviSucceed();
}

LONG AVIStreamLength(PAVISTREAM stream) {
  return stream ? static_cast<LONG>(stream->info.dwLength) : -1;
}

std::string AVIGetLastErrorText() { return t_aviLastError; }

BOOL ICInfo(DWORD fccType, DWORD fccHandler, ICINFO* info) {
  if (!info || !IsVideoCompressorType(fccType)) return FALSE;
  const std::vector<kyr::video::VideoCodec> codecs = kyr::video::AvailableVideoCodecs();
  if (fccHandler < 256) {
    if (fccHandler >= codecs.size()) return FALSE;
    FillCompressorInfo(codecs[fccHandler], info);
    return TRUE;
  }
  kyr::video::VideoCodec codec;
  if (!kyr::video::FindVideoCodec(fccHandler, kyr::video::Container::Avi, &codec)) return FALSE;
  FillCompressorInfo(codec, info);
  return TRUE;
}

HIC ICOpen(DWORD fccType, DWORD fccHandler, UINT mode) {
  (void)mode;  // every compressor here can be queried and can compress
  if (!IsVideoCompressorType(fccType) || fccHandler == 0) return nullptr;
  kyr::video::VideoCodec codec;
  if (!kyr::video::FindVideoCodec(fccHandler, kyr::video::Container::Avi, &codec)) return nullptr;
  return new AviCompressorObject{codec};
}

LRESULT ICGetInfo(HIC compressor, ICINFO* info, DWORD size) {
  if (!compressor || !info || size == 0) return 0;
  ICINFO full;
  FillCompressorInfo(compressor->codec, &full);
  const std::size_t bytes = std::min<std::size_t>(size, sizeof full);
  std::memcpy(info, &full, bytes);
  return static_cast<LRESULT>(bytes);
}

LRESULT ICClose(HIC compressor) {
  delete compressor;
  return 0;
}
