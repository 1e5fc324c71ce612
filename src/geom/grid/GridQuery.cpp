#include "geom/grid/GridQuery.h"

#include "geom/primitives/GmCheck.h"

namespace uvo {

namespace {
constexpr const char* kGridQuerySource = "uvong/grid/GridQuery";
}

int gqIjToIndex(int i, int j, int numI, int numJ, int numbering) {
  if (i > numI || j > numJ) {
    gmLogFailedCheck(kGridQuerySource, __LINE__, "i <= numI && j <= numJ");
    return -1;
  }
  if (i < 1 || j < 1) {
    gmLogFailedCheck(kGridQuerySource, __LINE__, "i >= 1 && j >= 1");
    return -1;
  }
  if (numbering == 0) return j + numJ * (i - 1);
  if (numbering == 1) return i + numI * (j - 1);
  return -1;
}

int gqIjkToIndex(int i, int j, int k, int numI, int numJ, int numK, int numbering) {
  if (i > numI || j > numJ || k > numK) {
    gmLogFailedCheck(kGridQuerySource, __LINE__, "i <= numI && j <= numJ && k <= numK");
    return -1;
  }
  if (i < 1 || j < 1 || k < 1) {
    gmLogFailedCheck(kGridQuerySource, __LINE__, "i >= 1 && j >= 1 && k >= 1");
    return -1;
  }
  if (numbering == 0) return j + numJ * (numI * (k - 1) + i - 1);
  if (numbering == 1) return i + numI * (numJ * (k - 1) + j - 1);
  return -1;
}

void gqIndexToIj(int n, int& i, int& j, int numI, int numJ, int numbering) {
  const int m = n - 1;
  if (numbering == 0) {
    i = (m / numJ) % numI + 1;
    j = m % numJ + 1;
  } else if (numbering == 1) {
    i = m % numI + 1;
    j = (m / numI) % numJ + 1;
  } else {
    i = 0;
    j = 0;
  }
}

void gqIndexToIjk(int n, int& i, int& j, int& k, int numI, int numJ, int numbering) {
  gqIndexToIj(n, i, j, numI, numJ, numbering);
  if (numbering == 0 || numbering == 1) {
    k = (n - 1) / (numI * numJ) + 1;
  } else {
    k = -1;
  }
}

int gqIFromIndex(int n, int numI, int numJ, int /*numK*/, int numbering) {
  int i, j, k;
  gqIndexToIjk(n, i, j, k, numI, numJ, numbering);
  return i;
}

int gqJFromIndex(int n, int numI, int numJ, int /*numK*/, int numbering) {
  int i, j, k;
  gqIndexToIjk(n, i, j, k, numI, numJ, numbering);
  return j;
}

int gqKFromIndex(int n, int numI, int numJ, int /*numK*/, int numbering) {
  int i, j, k;
  gqIndexToIjk(n, i, j, k, numI, numJ, numbering);
  return k;
}

}  // namespace uvo
