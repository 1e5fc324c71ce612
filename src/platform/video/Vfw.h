#pragma once
// The movie-file C interface the program's film loops are written against:
// AVI files and streams, compressed streams and the list of installed
// compressors. Files are written through the movie writer of this folder
// (platform/video/VideoWriter.h) and read back through its reader, so the
// container follows the file name: ".mp4" gives an MP4 file, anything else
// an AVI file.
//
// What differs from the interface's original home, on purpose:
// - a file opened for writing is written beside its target under a
//   temporary name and renamed into place when the last reference goes; a
//   movie that failed (or received no frame) is removed, so a failed film
//   never leaves half a file and never destroys an older one;
// - frames are accepted at any size; each is scaled to the size the stream
//   format gives (see VideoWriter.h for padding to the codec's alignment);
// - the reason of the last failure of this thread is kept as a text,
//   AVIGetLastErrorText, in the way the system keeps its last error code.

#include "platform/gdi/WinGdi.h"  // BITMAPINFOHEADER of the stream formats
#include "platform/win/WinDef.h"

#include <string>

// ---------------------------------------------------------------------------
// Codes
// ---------------------------------------------------------------------------
constexpr DWORD mmioFOURCC(char a, char b, char c, char d) {
  return static_cast<DWORD>(static_cast<unsigned char>(a)) |
         (static_cast<DWORD>(static_cast<unsigned char>(b)) << 8) |
         (static_cast<DWORD>(static_cast<unsigned char>(c)) << 16) |
         (static_cast<DWORD>(static_cast<unsigned char>(d)) << 24);
}

constexpr DWORD streamtypeVIDEO = mmioFOURCC('v', 'i', 'd', 's');
constexpr DWORD ICTYPE_VIDEO = mmioFOURCC('v', 'i', 'd', 'c');

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

// Failure codes of the movie functions (severity bit, facility 4).
constexpr HRESULT MAKE_AVIERR(unsigned code) {
  return static_cast<HRESULT>(0x80040000u | (0x4000u + code));
}
constexpr HRESULT AVIERR_OK = 0;
constexpr HRESULT AVIERR_UNSUPPORTED = MAKE_AVIERR(101);
constexpr HRESULT AVIERR_BADFORMAT = MAKE_AVIERR(102);
constexpr HRESULT AVIERR_MEMORY = MAKE_AVIERR(103);
constexpr HRESULT AVIERR_INTERNAL = MAKE_AVIERR(104);
constexpr HRESULT AVIERR_BADFLAGS = MAKE_AVIERR(105);
constexpr HRESULT AVIERR_BADPARAM = MAKE_AVIERR(106);
constexpr HRESULT AVIERR_BADSIZE = MAKE_AVIERR(107);
constexpr HRESULT AVIERR_BADHANDLE = MAKE_AVIERR(108);
constexpr HRESULT AVIERR_FILEREAD = MAKE_AVIERR(109);
constexpr HRESULT AVIERR_FILEWRITE = MAKE_AVIERR(110);
constexpr HRESULT AVIERR_FILEOPEN = MAKE_AVIERR(111);
constexpr HRESULT AVIERR_COMPRESSOR = MAKE_AVIERR(112);
constexpr HRESULT AVIERR_NOCOMPRESSOR = MAKE_AVIERR(113);
constexpr HRESULT AVIERR_READONLY = MAKE_AVIERR(114);
constexpr HRESULT AVIERR_NODATA = MAKE_AVIERR(115);

// Open modes of AVIFileOpen.
constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_CREATE = 0x1000;

// AVICOMPRESSOPTIONS::dwFlags.
constexpr DWORD AVICOMPRESSF_INTERLEAVE = 0x00000001;
constexpr DWORD AVICOMPRESSF_DATARATE = 0x00000002;
constexpr DWORD AVICOMPRESSF_KEYFRAMES = 0x00000004;
constexpr DWORD AVICOMPRESSF_VALID = 0x00000008;

// AVIStreamWrite flags.
constexpr DWORD AVIIF_KEYFRAME = 0x00000010;

// ICOpen modes.
constexpr UINT ICMODE_COMPRESS = 1;
constexpr UINT ICMODE_DECOMPRESS = 2;
constexpr UINT ICMODE_QUERY = 4;

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------
struct AVISTREAMINFOA {
  DWORD fccType;
  DWORD fccHandler;
  DWORD dwFlags;
  DWORD dwCaps;
  WORD wPriority;
  WORD wLanguage;
  DWORD dwScale;  // the rate is dwRate / dwScale samples per second
  DWORD dwRate;
  DWORD dwStart;
  DWORD dwLength;  // in samples (frames)
  DWORD dwInitialFrames;
  DWORD dwSuggestedBufferSize;
  DWORD dwQuality;  // 0..10000, or (DWORD)-1 for the default
  DWORD dwSampleSize;
  RECT rcFrame;
  DWORD dwEditCount;
  DWORD dwFormatChangeCount;
  char szName[64];
};
using AVISTREAMINFO = AVISTREAMINFOA;
using LPAVISTREAMINFOA = AVISTREAMINFOA*;

struct AVIFILEINFOA {
  DWORD dwMaxBytesPerSec;
  DWORD dwFlags;
  DWORD dwCaps;
  DWORD dwStreams;
  DWORD dwSuggestedBufferSize;
  DWORD dwWidth;
  DWORD dwHeight;
  DWORD dwScale;
  DWORD dwRate;
  DWORD dwLength;  // frames of the longest stream
  DWORD dwEditCount;
  char szFileType[64];
};
using AVIFILEINFO = AVIFILEINFOA;

struct AVICOMPRESSOPTIONS {
  DWORD fccType;
  DWORD fccHandler;        // the compressor; 0 for the container's default
  DWORD dwKeyFrameEvery;   // with AVICOMPRESSF_KEYFRAMES
  DWORD dwQuality;         // 0..10000 (larger is better), or (DWORD)-1 for the default
  DWORD dwBytesPerSecond;  // not used: quality governs the size
  DWORD dwFlags;
  LPVOID lpFormat;
  DWORD cbFormat;
  LPVOID lpParms;
  DWORD cbParms;
  DWORD dwInterleaveEvery;
};
using LPAVICOMPRESSOPTIONS = AVICOMPRESSOPTIONS*;

// A compressor's description: 568 bytes, as the enumeration expects.
struct ICINFO {
  DWORD dwSize;
  DWORD fccType;
  DWORD fccHandler;
  DWORD dwFlags;
  DWORD dwVersion;
  DWORD dwVersionICM;
  WCHAR szName[16];
  WCHAR szDescription[128];
  WCHAR szDriver[128];
};

// Handles: objects of this library, valid until their last release.
struct AviFileObject;
struct AviStreamObject;
struct AviCompressorObject;
using PAVIFILE = AviFileObject*;
using PAVISTREAM = AviStreamObject*;
using HIC = AviCompressorObject*;

// ---------------------------------------------------------------------------
// Files and streams
// ---------------------------------------------------------------------------
// Library references: the functions work without them; kept so that callers
// that pair them stay balanced.
void AVIFileInit();
void AVIFileExit();

// OF_CREATE | OF_WRITE makes a new movie (the target's folder must be
// writable; the file appears at `path` when the last reference goes);
// OF_READ opens an existing one for AVIFileInfo and its streams. `handler`
// must be null.
HRESULT AVIFileOpenA(PAVIFILE* file, LPCSTR path, UINT mode, LPVOID handler);
#define AVIFileOpen AVIFileOpenA
ULONG AVIFileAddRef(PAVIFILE file);
// Dropping the last reference of a written file finishes the movie (or
// removes it after a failure, or when no frame came); when finishing fails,
// AVIGetLastErrorText says why.
ULONG AVIFileRelease(PAVIFILE file);
HRESULT AVIFileInfoA(PAVIFILE file, AVIFILEINFOA* info, LONG size);
#define AVIFileInfo AVIFileInfoA

// One video stream per file; a stream holds a reference on its file.
HRESULT AVIFileCreateStreamA(PAVIFILE file, PAVISTREAM* stream, const AVISTREAMINFOA* info);
#define AVIFileCreateStream AVIFileCreateStreamA
HRESULT AVIFileGetStream(PAVIFILE file, PAVISTREAM* stream, DWORD type, LONG index);
// The compressor (`options->fccHandler`) must be one that ICInfo lists and
// that the container can hold; `handler` must be null.
HRESULT AVIMakeCompressedStream(PAVISTREAM* compressed, PAVISTREAM source,
                                const AVICOMPRESSOPTIONS* options, LPVOID handler);
// `format` is a BITMAPINFOHEADER; its width and height are the movie's frame
// size. Only position 0, before the first frame.
HRESULT AVIStreamSetFormat(PAVISTREAM stream, LONG position, LPVOID format, LONG size);
// One frame (`samples` 1) of DIB bits in the format set: 16 (5-5-5), 24 or
// 32 bits per pixel, bottom-up unless the format's height is negative, rows
// padded to 4 bytes or packed (told apart by `size`). Positions count up;
// a skipped position holds the frame before it.
HRESULT AVIStreamWrite(PAVISTREAM stream, LONG start, LONG samples, LPVOID buffer, LONG size,
                       DWORD flags, LONG* samplesWritten, LONG* bytesWritten);
ULONG AVIStreamAddRef(PAVISTREAM stream);
ULONG AVIStreamRelease(PAVISTREAM stream);
HRESULT AVIStreamInfoA(PAVISTREAM stream, AVISTREAMINFOA* info, LONG size);
#define AVIStreamInfo AVIStreamInfoA
LONG AVIStreamLength(PAVISTREAM stream);

// The reason of this thread's last failed call, empty after a success.
std::string AVIGetLastErrorText();

// ---------------------------------------------------------------------------
// Compressors
// ---------------------------------------------------------------------------
// With `fccHandler` below 256 it is an index into the installed compressors
// (of type `fccType`, 0 for any); otherwise the compressor of that code.
// FALSE past the last one.
BOOL ICInfo(DWORD fccType, DWORD fccHandler, ICINFO* info);
HIC ICOpen(DWORD fccType, DWORD fccHandler, UINT mode);
// Bytes copied into `info` (at most `size`), 0 for a bad handle.
LRESULT ICGetInfo(HIC compressor, ICINFO* info, DWORD size);
LRESULT ICClose(HIC compressor);
