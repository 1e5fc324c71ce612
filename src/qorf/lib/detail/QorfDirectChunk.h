#pragma once
// Time steps written as whole chunks with HDF5's direct chunk write. A compressed step is
// deflated on worker threads into the same zlib stream format that HDF5's deflate filter
// produces and reads, so any HDF5 reader opens the file; an uncompressed step is written
// from the caller's buffer without the chunk path's fill and copy.
//
// Status conventions as in QorfFiles.h.

#include <H5Ipublic.h>  // hid_t, hsize_t are the interface's types

#include <cstddef>
#include <vector>

// One zlib stream (header, deflate data, Adler-32) of a_Size bytes at deflate level
// a_Level. Large buffers are cut into pieces compressed on worker threads and joined
// into one stream; a buffer of one piece gives the bytes of zlib's compress2.
// 1, or XF_FAILURE for a level outside 0..9 or a zlib failure.
int xfpDeflateChunk(const void* a_Data, std::size_t a_Size, int a_Level,
                    std::vector<unsigned char>* a_Out);

// Writes row a_Row of the named float array through the direct chunk path when that
// row is exactly one chunk, stored without filters or with the deflate filter alone, and
// the file type is the native float: 1 when written, 0 when the layout does not allow it
// (the caller writes through H5Dwrite), XF_DATASET_FAILURE when the write failed.
// a_RowShape: the sizes of one row after the first dimension (a_Rank - 1 of them).
int xfpWriteRowAsWholeChunk(hid_t a_Parent, const char* a_Name, hsize_t a_Row, int a_Rank,
                            const hsize_t* a_RowShape, const float* a_Values);

// The same stream cut into a_Pieces pieces (at least 1, at most one per byte), compressed
// on worker threads that each take the next piece left, every piece with the window of the
// piece before as dictionary.
int xfpDeflateChunkInPieces(const void* a_Data, std::size_t a_Size, int a_Level, int a_Pieces,
                            std::vector<unsigned char>* a_Out);

namespace qorf::detail {
// Makes the next direct chunk writes fail (after compressing), as a failing disk would;
// for tests of the all-or-nothing step write only.
void SetDirectChunkWriteFault(bool a_Fail);
// How many worker threads ran in the calling thread's last compression in pieces (0 for
// one piece, which is compressed on the calling thread).
int LastDeflateWorkers();
}  // namespace qorf::detail
