#include "qorf/lib/detail/QorfDirectChunk.h"

#include <hdf5.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <thread>

#include "core/progress/ThreadLoop.h"
#include "core/progress/ThreadMgr.h"
#include "qorf/lib/QorfStatus.h"
#include "qorf/lib/detail/QorfDsetHandles.h"

using qorf::detail::Dataset;
using qorf::detail::PropList;
using qorf::detail::QuietErrors;
using qorf::detail::Space;
using qorf::detail::Type;

namespace {

// Below this a piece costs more in thread start-up than it saves.
constexpr std::size_t kMinPieceBytes = 256 * 1024;
// Deflate's window: each piece is primed with this much of the data before it, so
// matches may reach back across the cut as they would in one stream.
constexpr std::size_t kWindowBytes = 32 * 1024;
// Pieces per worker: a few, so that the workers share out the step evenly when some of them
// are slowed down, but not many more, as each piece costs a window's priming.
constexpr std::size_t kPiecesPerThread = 2;

std::atomic<bool> g_writeFault{false};
// Workers that ran in this thread's last compression in pieces.
thread_local int t_lastWorkers = 0;

struct Piece {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t dictionary = 0;  // bytes before `data` used as the preset dictionary
  bool last = false;
  std::vector<unsigned char> out;
  uLong adler = 0;
  bool ok = false;
};

// Raw deflate of one piece. Every piece but the last ends with a sync flush (byte
// aligned, not final), so the pieces joined are one valid deflate stream.
bool DeflatePiece(Piece* p, int level) {
  if (p->size > UINT_MAX) return false;
  z_stream s{};
  if (deflateInit2(&s, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  bool ok = true;
  if (p->dictionary > 0) {
    ok =
        deflateSetDictionary(&s, p->data - p->dictionary, static_cast<uInt>(p->dictionary)) == Z_OK;
  }
  p->out.resize(deflateBound(&s, static_cast<uLong>(p->size)) + 64);
  s.next_in = const_cast<Bytef*>(p->data);
  s.avail_in = static_cast<uInt>(p->size);
  s.next_out = p->out.data();
  s.avail_out = static_cast<uInt>(p->out.size());
  const int flush = p->last ? Z_FINISH : Z_SYNC_FLUSH;
  while (ok) {
    const int result = deflate(&s, flush);
    if (result == Z_STREAM_ERROR) {
      ok = false;
      break;
    }
    if (p->last ? result == Z_STREAM_END : (s.avail_in == 0 && s.avail_out > 0)) break;
    if (s.avail_out > 0 && result != Z_OK) {
      ok = false;
      break;
    }
    // Out of room: give the stream more.
    const std::size_t used = p->out.size() - s.avail_out;
    p->out.resize(p->out.size() * 2);
    s.next_out = p->out.data() + used;
    s.avail_out = static_cast<uInt>(p->out.size() - used);
  }
  p->out.resize(p->out.size() - s.avail_out);
  deflateEnd(&s);
  p->adler = adler32_z(adler32_z(0L, Z_NULL, 0), p->data, p->size);
  p->ok = ok;
  return ok;
}

// One worker: takes the next piece not yet taken until none is left, so a worker that the
// system slows down holds back one piece at most, not a fixed share of the step.
class DeflateLoop : public uvo::ThreadLoop {
 public:
  DeflateLoop(std::vector<Piece>* pieces, std::atomic<std::size_t>* next, std::atomic<int>* started,
              int level)
      : pieces_(pieces), next_(next), started_(started), level_(level) {}
  std::shared_ptr<uvo::ThreadLoop> Clone() override {
    return std::make_shared<DeflateLoop>(pieces_, next_, started_, level_);
  }
  void ProcessItem() override {
    if (!running_) {
      running_ = true;
      started_->fetch_add(1, std::memory_order_relaxed);
    }
    for (;;) {
      const std::size_t i = next_->fetch_add(1, std::memory_order_relaxed);
      if (i >= pieces_->size()) return;
      DeflatePiece(&(*pieces_)[i], level_);
    }
  }

 private:
  std::vector<Piece>* pieces_;
  std::atomic<std::size_t>* next_;
  std::atomic<int>* started_;  // workers that have run
  int level_;
  bool running_ = false;
};

// zlib's header for deflate with a 32 KB window at this level (as compress2 writes it).
void AppendHeader(int level, std::vector<unsigned char>* out) {
  const unsigned flevel = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  unsigned header = (0x78u << 8) | (flevel << 6);
  header += 31 - header % 31;
  out->push_back(static_cast<unsigned char>(header >> 8));
  out->push_back(static_cast<unsigned char>(header & 0xFF));
}

int DefaultPieceCount(std::size_t size) {
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t bySize = std::max<std::size_t>(1, size / kMinPieceBytes);
  return static_cast<int>(std::min<std::size_t>(kPiecesPerThread * threads, bySize));
}

}  // namespace

namespace qorf::detail {
void SetDirectChunkWriteFault(bool a_Fail) { g_writeFault = a_Fail; }
int LastDeflateWorkers() { return t_lastWorkers; }
}  // namespace qorf::detail

int xfpDeflateChunkInPieces(const void* a_Data, std::size_t a_Size, int a_Level, int a_Pieces,
                            std::vector<unsigned char>* a_Out) {
  if (!a_Out || (!a_Data && a_Size > 0) || a_Level < 0 || a_Level > 9 || a_Pieces < 1) {
    return XF_FAILURE;
  }
  a_Out->clear();
  t_lastWorkers = 0;
  const auto* bytes = static_cast<const unsigned char*>(a_Data);
  const std::size_t pieces =
      std::min<std::size_t>(static_cast<std::size_t>(a_Pieces), std::max<std::size_t>(a_Size, 1));
  if (pieces == 1) {
    // One piece: exactly what HDF5's own filter would store.
    uLongf length = compressBound(static_cast<uLong>(a_Size));
    try {
      a_Out->resize(length);
    } catch (const std::bad_alloc&) {
      return XF_FAILURE;
    }
    if (compress2(a_Out->data(), &length, bytes, static_cast<uLong>(a_Size), a_Level) != Z_OK) {
      a_Out->clear();
      return XF_FAILURE;
    }
    a_Out->resize(length);
    return 1;
  }

  std::vector<Piece> work;
  try {
    work.resize(pieces);
  } catch (const std::bad_alloc&) {
    return XF_FAILURE;
  }
  const std::size_t base = a_Size / pieces;
  const std::size_t extra = a_Size % pieces;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < pieces; ++i) {
    Piece& p = work[i];
    p.data = bytes + offset;
    p.size = base + (i < extra ? 1 : 0);
    p.dictionary = std::min(offset, kWindowBytes);
    p.last = i + 1 == pieces;
    offset += p.size;
  }
  std::atomic<int> started{0};
  try {
    std::atomic<std::size_t> next{0};
    std::shared_ptr<uvo::ThreadMgr> manager = uvo::ThreadMgr::New();
    manager->SetLoop(std::make_shared<DeflateLoop>(&work, &next, &started, a_Level));
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    const int workers = static_cast<int>(std::min<std::size_t>(pieces, threads));
    manager->SetThreadCount(workers);
    // The items only wake the workers: each takes pieces until they are all taken. The
    // manager hands out blocks of n / workers + 1 items, so n = workers would leave half of
    // them without an item; with workers * workers items every worker gets at least one.
    manager->RunThreads(workers * workers);
  } catch (...) {
    // No threads to be had: the pieces not done yet are compressed here.
  }
  t_lastWorkers = started.load();
  try {
    for (Piece& p : work) {
      if (!p.ok && !DeflatePiece(&p, a_Level)) return XF_FAILURE;
    }
  } catch (const std::bad_alloc&) {
    return XF_FAILURE;
  }

  std::size_t total = 6;
  for (const Piece& p : work) total += p.out.size();
  try {
    a_Out->reserve(total);
  } catch (const std::bad_alloc&) {
    return XF_FAILURE;
  }
  AppendHeader(a_Level, a_Out);
  uLong adler = adler32_z(0L, Z_NULL, 0);
  for (const Piece& p : work) {
    a_Out->insert(a_Out->end(), p.out.begin(), p.out.end());
    adler = adler32_combine(adler, p.adler, static_cast<z_off_t>(p.size));
  }
  for (int shift = 24; shift >= 0; shift -= 8) {
    a_Out->push_back(static_cast<unsigned char>((adler >> shift) & 0xFF));
  }
  return 1;
}

int xfpDeflateChunk(const void* a_Data, std::size_t a_Size, int a_Level,
                    std::vector<unsigned char>* a_Out) {
  return xfpDeflateChunkInPieces(a_Data, a_Size, a_Level, DefaultPieceCount(a_Size), a_Out);
}

int xfpWriteRowAsWholeChunk(hid_t a_Parent, const char* a_Name, hsize_t a_Row, int a_Rank,
                            const hsize_t* a_RowShape, const float* a_Values) {
  constexpr int kMaxRank = 3;
  if (!a_Name || !a_RowShape || !a_Values || a_Rank < 2 || a_Rank > kMaxRank) return 0;
  Dataset dset;
  {
    QuietErrors quiet;
    dset.reset(H5Dopen2(a_Parent, a_Name, H5P_DEFAULT));
  }
  if (!dset.ok()) return 0;

  // The row must be one whole chunk of native floats, stored as it is or deflated and
  // nothing else.
  PropList dcpl(H5Dget_create_plist(dset));
  if (!dcpl.ok() || H5Pget_layout(dcpl) != H5D_CHUNKED) return 0;
  hsize_t chunk[kMaxRank] = {0, 0, 0};
  if (H5Pget_chunk(dcpl, kMaxRank, chunk) != a_Rank || chunk[0] != 1) return 0;
  const int filters = H5Pget_nfilters(dcpl);
  int level = -1;
  if (filters == 1) {
    unsigned flags = 0;
    unsigned levelValues[4] = {0, 0, 0, 0};
    std::size_t numValues = 4;
    const H5Z_filter_t filter =
        H5Pget_filter2(dcpl, 0, &flags, &numValues, levelValues, 0, nullptr, nullptr);
    if (filter != H5Z_FILTER_DEFLATE || numValues < 1 || levelValues[0] > 9) return 0;
    level = static_cast<int>(levelValues[0]);
  } else if (filters != 0) {
    return 0;
  }
  Type type(H5Dget_type(dset));
  if (!type.ok() || H5Tequal(type, H5T_NATIVE_FLOAT) <= 0) return 0;
  Space space(H5Dget_space(dset));
  if (!space.ok() || H5Sget_simple_extent_ndims(space) != a_Rank) return 0;
  hsize_t dims[kMaxRank] = {0, 0, 0};
  if (H5Sget_simple_extent_dims(space, dims, nullptr) < 0 || a_Row >= dims[0]) return 0;
  hsize_t elements = 1;
  for (int i = 1; i < a_Rank; ++i) {
    if (chunk[i] != a_RowShape[i - 1] || dims[i] != a_RowShape[i - 1]) return 0;
    elements *= a_RowShape[i - 1];
  }
  const std::size_t bytes = static_cast<std::size_t>(elements) * sizeof(float);

  // An uncompressed row goes to the file straight from the caller's buffer: the chunked
  // write would first fill a chunk-sized buffer with the fill value and copy the row into it.
  std::vector<unsigned char> stream;
  const void* data = a_Values;
  std::size_t size = bytes;
  if (level >= 0) {
    if (xfpDeflateChunk(a_Values, bytes, level, &stream) < 0) return XF_DATASET_FAILURE;
    data = stream.data();
    size = stream.size();
  }
  if (g_writeFault) return XF_DATASET_FAILURE;
  const hsize_t offset[kMaxRank] = {a_Row, 0, 0};
  // Filter mask 0: the dataset's filters, if any, were applied.
  if (H5Dwrite_chunk(dset, H5P_DEFAULT, 0, offset, size, data) < 0) return XF_DATASET_FAILURE;
  return 1;
}
