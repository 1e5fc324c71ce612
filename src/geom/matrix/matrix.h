#pragma once
// Small dense matrices on caller-owned arrays of doubles.
//
// 4 x 4 transforms: 16 doubles, row-major (element (r, c) at 4r + c), acting
// on column vectors: the translation is at indices 3, 7, 11 and the last row
// is 0, 0, 0, 1. 3 x 3 matrices: 9 doubles, row-major.

#include "geom/primitives/Pt3.h"  // gmTransformPoint works on a point

namespace uvo {

// Copies the 16 doubles of `src` into `dst`.
void mxCopy4x4(double dst[16], const double src[16]);
// Writes the identity; returns `m`.
double* mxIdentity4x4(double m[16]);
// Identity with the offset in the last column.
void mxTranslationMatrix(const Pt3d& offset, double m[16]);
// Rx(ax) * Ry(ay) * Rz(az) in the upper 3 x 3 (angles in degrees).
void mxRotationMatrix(double ax, double ay, double az, double m[16]);
// result = a * b; `result` may be `a` or `b`.
void mxMult4x4(double result[16], const double a[16], const double b[16]);
// 0 with the inverse written; 1 when singular (logged), the output untouched.
int mxInvert4x4(const double m[16], double inverse[16]);
// Applies the transform to the point; the matrix's last row is not read.
void gmTransformPoint(Pt3d& p, const double m[16]);

// LU decomposition of a 3 x 3 matrix in place (Crout, implicit scaling).
// False (logged) when the matrix is singular: a row all zeros, or no pivot
// left in a column above the rounding of the terms that formed it (judged
// relative to those terms, so any scale of rows and unknowns decomposes).
bool mxLUDecomp(double a[9], int perm[3], double& parity);
// Solves with a decomposition from mxLUDecomp; b becomes the solution.
void mxLUBacksub(const double a[9], const int perm[3], double b[3]);
// Decomposes `a` and solves a x = b (b is overwritten). False when singular.
bool mxSolve3x3(double a[9], double x[3], double b[3]);

// Solves a symmetric banded system without pivoting. Row k of `rows` holds
// the upper half-band A(k, k), A(k, k+1), ..., A(k, k+bw-1). The matrix and
// b are overwritten. False when the system is singular: a pivot that
// elimination has cancelled to rounding level (judged relative to the
// entries that formed it, so the scale of the unknowns does not matter).
bool mxSolveBandMatrix(double** rows, double* x, double* b, int n, int bw);

}  // namespace uvo
