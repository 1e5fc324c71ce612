#include "geom/matrix/matrix.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geom/primitives/GmCheck.h"

namespace uvo {

namespace {

constexpr double kMatrixDegToRad = 3.141592653589793 / 180.0;
// Far above the rounding left in the pivot of a singular system of the
// sizes solved here, far below the pivot of any fit worth using.
constexpr double kRelativePivot = 1e-12;

}  // namespace

void mxCopy4x4(double dst[16], const double src[16]) { std::copy(src, src + 16, dst); }

double* mxIdentity4x4(double m[16]) {
  std::fill(m, m + 16, 0.0);
  m[0] = m[5] = m[10] = m[15] = 1.0;
  return m;
}

void mxTranslationMatrix(const Pt3d& offset, double m[16]) {
  mxIdentity4x4(m);
  m[3] = offset.x;
  m[7] = offset.y;
  m[11] = offset.z;
}

void mxRotationMatrix(double ax, double ay, double az, double m[16]) {
  const double sx = std::sin(ax * kMatrixDegToRad), cx = std::cos(ax * kMatrixDegToRad);
  const double sy = std::sin(ay * kMatrixDegToRad), cy = std::cos(ay * kMatrixDegToRad);
  const double sz = std::sin(az * kMatrixDegToRad), cz = std::cos(az * kMatrixDegToRad);
  mxIdentity4x4(m);
  m[0] = cy * cz;
  m[1] = -cy * sz;
  m[2] = sy;
  m[4] = sx * sy * cz + cx * sz;
  m[5] = cx * cz - sx * sy * sz;
  m[6] = -sx * cy;
  m[8] = sx * sz - cx * sy * cz;
  m[9] = cx * sy * sz + sx * cz;
  m[10] = cx * cy;
}

void mxMult4x4(double result[16], const double a[16], const double b[16]) {
  double ca[16], cb[16];
  mxCopy4x4(ca, a);
  mxCopy4x4(cb, b);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += ca[4 * r + k] * cb[4 * k + c];
      result[4 * r + c] = sum;
    }
  }
}

int mxInvert4x4(const double m[16], double inverse[16]) {
  double a[4][4];
  double s[4];
  for (int i = 0; i < 4; ++i) {
    double big = 0.0;
    for (int j = 0; j < 4; ++j) {
      a[i][j] = m[4 * i + j];
      big = std::max(big, std::fabs(a[i][j]));
    }
    if (big == 0.0) {
      gmLogFailedCheck(__FILE__, __LINE__, "(mxInvert4x4) Singular Matrix");
      return 1;
    }
    s[i] = 1.0 / big;
  }

  int used[4] = {0, 0, 0, 0};
  int pivotRow[4], pivotCol[4];
  for (int pass = 0; pass < 4; ++pass) {
    double best = 0.0;
    int prow = -1, pcol = -1;
    for (int j = 0; j < 4; ++j) {
      if (used[j] == 1) continue;
      for (int k = 0; k < 4; ++k) {
        if (used[k] == 0) {
          const double cand = std::fabs(a[j][k]) * s[j];
          if (cand >= best) {
            best = cand;
            prow = j;
            pcol = k;
          }
        } else if (used[k] > 1) {
          gmLogFailedCheck(__FILE__, __LINE__, "(mxInvert4x4) Singular Matrix");
          return 1;
        }
      }
    }
    if (prow < 0) {
      gmLogFailedCheck(__FILE__, __LINE__, "(mxInvert4x4) Singular Matrix");
      return 1;
    }
    ++used[pcol];
    if (prow != pcol) {
      for (int l = 0; l < 4; ++l) std::swap(a[prow][l], a[pcol][l]);
      std::swap(s[prow], s[pcol]);
    }
    pivotRow[pass] = prow;
    pivotCol[pass] = pcol;
    const int c = pcol;
    if (a[c][c] == 0.0) {
      gmLogFailedCheck(__FILE__, __LINE__, "(mxInvert4x4) Singular Matrix");
      return 1;
    }
    const double inv = 1.0 / a[c][c];
    a[c][c] = 1.0;
    for (int l = 0; l < 4; ++l) a[c][l] *= inv;
    for (int l = 0; l < 4; ++l) {
      if (l == c) continue;
      const double t = a[l][c];
      a[l][c] = 0.0;
      for (int q = 0; q < 4; ++q) a[l][q] -= a[c][q] * t;
    }
  }
  for (int pass = 3; pass >= 0; --pass) {
    if (pivotRow[pass] != pivotCol[pass]) {
      for (int k = 0; k < 4; ++k) std::swap(a[k][pivotRow[pass]], a[k][pivotCol[pass]]);
    }
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) inverse[4 * i + j] = a[i][j];
  }
  return 0;
}

void gmTransformPoint(Pt3d& p, const double m[16]) {
  const double x = p.x, y = p.y, z = p.z;
  p.x = m[0] * x + m[1] * y + m[2] * z + m[3];
  p.y = m[4] * x + m[5] * y + m[6] * z + m[7];
  p.z = m[8] * x + m[9] * y + m[10] * z + m[11];
}

bool mxLUDecomp(double a[9], int perm[3], double& parity) {
  auto at = [a](int r, int c) -> double& { return a[3 * r + c]; };
  double s[3];
  parity = 1.0;
  for (int i = 0; i < 3; ++i) {
    double big = 0.0;
    for (int j = 0; j < 3; ++j) big = std::max(big, std::fabs(at(i, j)));
    if (big == 0.0) {
      gmLogFailedCheck(__FILE__, __LINE__, "Singular Matrix");
      return false;
    }
    s[i] = 1.0 / big;
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < j; ++i) {
      double sum = at(i, j);
      for (int k = 0; k < i; ++k) sum -= at(i, k) * at(k, j);
      at(i, j) = sum;
    }
    // A candidate that elimination has cancelled to rounding level counts
    // as zero: it is judged against the magnitudes that formed it, so the
    // scale of the rows or of the unknowns does not matter.
    double big = 0.0;
    int pivot = -1;
    for (int i = j; i < 3; ++i) {
      double sum = at(i, j);
      double scale = std::fabs(sum);
      for (int k = 0; k < j; ++k) {
        const double term = at(i, k) * at(k, j);
        sum -= term;
        scale += std::fabs(term);
      }
      at(i, j) = sum;
      if (!std::isfinite(sum) || std::fabs(sum) <= kRelativePivot * scale) continue;
      const double cand = s[i] * std::fabs(sum);
      if (pivot < 0 || cand > big) {
        big = cand;
        pivot = i;
      }
    }
    if (pivot < 0) {
      gmLogFailedCheck(__FILE__, __LINE__, "Singular Matrix");
      return false;
    }
    if (pivot != j) {
      for (int k = 0; k < 3; ++k) std::swap(at(pivot, k), at(j, k));
      parity = -parity;
      s[pivot] = s[j];
    }
    perm[j] = pivot;
    if (j < 2) {
      const double inv = 1.0 / at(j, j);
      for (int i = j + 1; i < 3; ++i) at(i, j) *= inv;
    }
  }
  return true;
}

void mxLUBacksub(const double a[9], const int perm[3], double b[3]) {
  int first = -1;
  for (int i = 0; i < 3; ++i) {
    const int p = perm[i];
    double sum = b[p];
    b[p] = b[i];
    if (first >= 0) {
      for (int k = first; k < i; ++k) sum -= a[3 * i + k] * b[k];
    } else if (sum != 0.0) {
      first = i;
    }
    b[i] = sum;
  }
  for (int i = 2; i >= 0; --i) {
    double sum = b[i];
    for (int k = i + 1; k < 3; ++k) sum -= a[3 * i + k] * b[k];
    b[i] = sum / a[3 * i + i];
  }
}

bool mxSolve3x3(double a[9], double x[3], double b[3]) {
  int perm[3];
  double parity;
  if (!mxLUDecomp(a, perm, parity)) return false;
  mxLUBacksub(a, perm, b);
  x[0] = b[0];
  x[1] = b[1];
  x[2] = b[2];
  return true;
}

bool mxSolveBandMatrix(double** rows, double* x, double* b, int n, int bw) {
  if (n <= 0 || bw <= 0 || !rows || !x || !b) return false;
  // Element (r, c) of the full matrix, c - r below bw.
  auto at = [rows](int r, int c) -> double& { return rows[r][c - r]; };
  std::fill(x, x + n, 0.0);

  // A pivot is judged against the magnitudes that made it (its original
  // diagonal and every term subtracted from it), not against a fixed
  // number: scaling the unknowns scales both alike, so a fit over points a
  // few micrometres apart solves as well as one over kilometres, while the
  // rounding left of a singular system is still recognised.
  auto tooSmall = [](double a_pivot, double a_scale) {
    return !std::isfinite(a_pivot) || std::fabs(a_pivot) <= kRelativePivot * a_scale;
  };
  if (tooSmall(at(0, 0), std::fabs(at(0, 0)))) return false;
  for (int d = 1; d < n; ++d) {
    const int last = std::min(n - d, bw - 1);
    double scale = std::fabs(at(d, d));
    for (int i = 0; i < last; ++i) {
      double sum = 0.0;
      const int lowest = d - std::min(bw - 1 - i, d);
      for (int r = d - 1; r >= lowest; --r) {
        const double term = at(r, d) * at(r, d + i) / at(r, r);
        sum += term;
        if (i == 0) scale += std::fabs(term);
      }
      at(d, d + i) -= sum;
    }
    if (tooSmall(at(d, d), scale)) return false;
  }

  for (int i = 1; i < n; ++i) {
    double sum = 0.0;
    const int lowest = i - std::min(i, bw - 1);
    for (int r = i - 1; r >= lowest; --r) sum += at(r, i) / at(r, r) * b[r];
    b[i] -= sum;
  }

  for (int k = n - 1; k >= 0; --k) {
    const double diag = at(k, k);
    double sum = b[k];
    const int highest = std::min(k + bw - 1, n - 1);
    for (int m = k + 1; m <= highest; ++m) sum -= at(k, m) * x[m];
    x[k] = sum / diag;
  }
  return true;
}

}  // namespace uvo
