#pragma once
// Index arithmetic of structured grids: 1-based (i, j[, k]) indices to and
// from 1-based cell or point numbers. Numbering 0: j runs fastest, then i,
// then k; numbering 1: i runs fastest, then j, then k; any other numbering
// is invalid.

namespace uvo {

// -1 (with a failed-check log line for bounds) when an index is out of range
// or the numbering is invalid.
int gqIjToIndex(int i, int j, int numI, int numJ, int numbering);
int gqIjkToIndex(int i, int j, int k, int numI, int numJ, int numK, int numbering);

// Reverse conversions; the input is not checked. An invalid numbering gives
// i = 0, j = 0 (and k = -1).
void gqIndexToIj(int n, int& i, int& j, int numI, int numJ, int numbering);
void gqIndexToIjk(int n, int& i, int& j, int& k, int numI, int numJ, int numbering);
int gqIFromIndex(int n, int numI, int numJ, int numK, int numbering);
int gqJFromIndex(int n, int numI, int numJ, int numK, int numbering);
int gqKFromIndex(int n, int numI, int numJ, int numK, int numbering);

}  // namespace uvo
