// Adaptive exact stages of orient2d and incircle.
//
// Numbers are held as expansions: sums of doubles ordered by increasing
// magnitude whose components do not overlap, so the sum is exact. The error
// free transformations below need IEEE round-to-nearest double arithmetic
// without extended precision (x86-64 SSE2) and must not be contracted into
// fused multiply-adds, except where a product's error is taken with fma.

#include "geom/primitives/Predicates.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#pragma GCC optimize("fp-contract=off")

namespace uvo {
namespace predicates_detail {
namespace {

constexpr double kSplitter = 134217729.0;  // 2^27 + 1
constexpr double kResultErrBound = (3.0 + 8.0 * kEpsilon) * kEpsilon;
constexpr double kCcwErrBoundB = (2.0 + 12.0 * kEpsilon) * kEpsilon;
constexpr double kCcwErrBoundC = (9.0 + 64.0 * kEpsilon) * kEpsilon * kEpsilon;
constexpr double kIccErrBoundB = (4.0 + 48.0 * kEpsilon) * kEpsilon;
constexpr double kIccErrBoundC = (44.0 + 576.0 * kEpsilon) * kEpsilon * kEpsilon;

// a + b = x + y exactly, x = fl(a + b).
inline void TwoSum(double a, double b, double& x, double& y) {
  x = a + b;
  const double bvirt = x - a;
  const double avirt = x - bvirt;
  const double bround = b - bvirt;
  const double around = a - avirt;
  y = around + bround;
}

// Tail of a - b given x = fl(a - b).
inline double TwoDiffTail(double a, double b, double x) {
  const double bvirt = a - x;
  const double avirt = x + bvirt;
  const double bround = bvirt - b;
  const double around = a - avirt;
  return around + bround;
}

inline void TwoDiff(double a, double b, double& x, double& y) {
  x = a - b;
  y = TwoDiffTail(a, b, x);
}

inline void Split(double a, double& hi, double& lo) {
  const double c = kSplitter * a;
  const double abig = c - a;
  hi = c - abig;
  lo = a - hi;
}

// a * b = x + y exactly, x = fl(a * b).
inline void TwoProduct(double a, double b, double& x, double& y) {
  x = a * b;
#ifdef __FP_FAST_FMA
  y = std::fma(a, b, -x);
#else
  double ahi, alo, bhi, blo;
  Split(a, ahi, alo);
  Split(b, bhi, blo);
  const double err1 = x - ahi * bhi;
  const double err2 = err1 - alo * bhi;
  const double err3 = err2 - ahi * blo;
  y = alo * blo - err3;
#endif
}

// (a1 + a0) - (b1 + b0) as a four-component expansion x[0..3].
inline void TwoTwoDiff(double a1, double a0, double b1, double b0, double* x) {
  double i, j, k, l;
  // (a1 + a0) - b0
  TwoDiff(a0, b0, i, x[0]);
  TwoSum(a1, i, j, k);
  // (j + k) - b1
  TwoDiff(k, b1, i, x[1]);
  TwoSum(j, i, x[3], l);
  x[2] = l;
}

// h = e + f, zero components removed; h has room for elen + flen values
// (at least one). Returns the length of h.
std::size_t SumInto(std::size_t elen, const double* e, std::size_t flen, const double* f,
                    double* h) {
  if (elen == 0 || flen == 0) {
    const double* src = elen == 0 ? f : e;
    const std::size_t n = elen == 0 ? flen : elen;
    for (std::size_t i = 0; i < n; ++i) h[i] = src[i];
    if (n == 0) h[0] = 0.0;
    return n == 0 ? 1 : n;
  }
  std::size_t ei = 0, fi = 0, hi = 0;
  double enow = e[0], fnow = f[0];
  double q, qnew, hh;
  if ((fnow > enow) == (fnow > -enow)) {
    q = enow;
    enow = ++ei < elen ? e[ei] : 0.0;
  } else {
    q = fnow;
    fnow = ++fi < flen ? f[fi] : 0.0;
  }
  if (ei < elen && fi < flen) {
    // Fast two-sum is exact here: the new component is no smaller than q.
    if ((fnow > enow) == (fnow > -enow)) {
      qnew = enow + q;
      hh = q - (qnew - enow);
      enow = ++ei < elen ? e[ei] : 0.0;
    } else {
      qnew = fnow + q;
      hh = q - (qnew - fnow);
      fnow = ++fi < flen ? f[fi] : 0.0;
    }
    q = qnew;
    if (hh != 0.0) h[hi++] = hh;
    while (ei < elen && fi < flen) {
      if ((fnow > enow) == (fnow > -enow)) {
        TwoSum(q, enow, qnew, hh);
        enow = ++ei < elen ? e[ei] : 0.0;
      } else {
        TwoSum(q, fnow, qnew, hh);
        fnow = ++fi < flen ? f[fi] : 0.0;
      }
      q = qnew;
      if (hh != 0.0) h[hi++] = hh;
    }
  }
  while (ei < elen) {
    TwoSum(q, enow, qnew, hh);
    enow = ++ei < elen ? e[ei] : 0.0;
    q = qnew;
    if (hh != 0.0) h[hi++] = hh;
  }
  while (fi < flen) {
    TwoSum(q, fnow, qnew, hh);
    fnow = ++fi < flen ? f[fi] : 0.0;
    q = qnew;
    if (hh != 0.0) h[hi++] = hh;
  }
  if (q != 0.0 || hi == 0) h[hi++] = q;
  return hi;
}

// h = e * b, zero components removed; h has room for 2 * elen values.
std::size_t ScaleInto(std::size_t elen, const double* e, double b, double* h) {
  std::size_t hi = 0;
  double q, hh, product1, product0, sum;
  TwoProduct(e[0], b, q, hh);
  if (hh != 0.0) h[hi++] = hh;
  for (std::size_t i = 1; i < elen; ++i) {
    TwoProduct(e[i], b, product1, product0);
    TwoSum(q, product0, sum, hh);
    if (hh != 0.0) h[hi++] = hh;
    // Fast two-sum: |product1| >= |sum| here.
    q = product1 + sum;
    hh = sum - (q - product1);
    if (hh != 0.0) h[hi++] = hh;
  }
  if (q != 0.0 || hi == 0) h[hi++] = q;
  return hi;
}

using Expansion = std::vector<double>;

Expansion Sum(const Expansion& e, const Expansion& f) {
  Expansion h(std::max<std::size_t>(e.size() + f.size(), 1));
  h.resize(SumInto(e.size(), e.data(), f.size(), f.data(), h.data()));
  return h;
}

Expansion Scale(const Expansion& e, double b) {
  if (e.empty()) return {};
  Expansion h(2 * e.size());
  h.resize(ScaleInto(e.size(), e.data(), b, h.data()));
  return h;
}

Expansion Product(const Expansion& e, const Expansion& f) {
  Expansion r;
  for (double fi : f) r = Sum(r, Scale(e, fi));
  return r;
}

Expansion Negate(Expansion e) {
  for (double& v : e) v = -v;
  return e;
}

// a - b exactly, as an expansion of one or two components.
Expansion Difference(double a, double b) {
  double x, y;
  TwoDiff(a, b, x, y);
  if (y == 0.0) return {x};
  return {y, x};
}

double Estimate(const double* e, std::size_t n) {
  double q = e[0];
  for (std::size_t i = 1; i < n; ++i) q += e[i];
  return q;
}

}  // namespace

double orient2dAdapt(double ax, double ay, double bx, double by, double cx, double cy,
                     double detsum) {
  const double acx = ax - cx, bcx = bx - cx;
  const double acy = ay - cy, bcy = by - cy;

  double detleft, detlefttail, detright, detrighttail;
  TwoProduct(acx, bcy, detleft, detlefttail);
  TwoProduct(acy, bcx, detright, detrighttail);
  double b[4];
  TwoTwoDiff(detleft, detlefttail, detright, detrighttail, b);

  double det = Estimate(b, 4);
  double errbound = kCcwErrBoundB * detsum;
  if (det >= errbound || -det >= errbound) return det;

  const double acxtail = TwoDiffTail(ax, cx, acx);
  const double bcxtail = TwoDiffTail(bx, cx, bcx);
  const double acytail = TwoDiffTail(ay, cy, acy);
  const double bcytail = TwoDiffTail(by, cy, bcy);
  if (acxtail == 0.0 && acytail == 0.0 && bcxtail == 0.0 && bcytail == 0.0) return det;

  errbound = kCcwErrBoundC * detsum + kResultErrBound * std::fabs(det);
  det += (acx * bcytail + bcy * acxtail) - (acy * bcxtail + bcx * acytail);
  if (det >= errbound || -det >= errbound) return det;

  double u[4], c1[8], c2[12], d[16];
  double s1, s0, t1, t0;
  TwoProduct(acxtail, bcy, s1, s0);
  TwoProduct(acytail, bcx, t1, t0);
  TwoTwoDiff(s1, s0, t1, t0, u);
  const std::size_t c1len = SumInto(4, b, 4, u, c1);

  TwoProduct(acx, bcytail, s1, s0);
  TwoProduct(acy, bcxtail, t1, t0);
  TwoTwoDiff(s1, s0, t1, t0, u);
  const std::size_t c2len = SumInto(c1len, c1, 4, u, c2);

  TwoProduct(acxtail, bcytail, s1, s0);
  TwoProduct(acytail, bcxtail, t1, t0);
  TwoTwoDiff(s1, s0, t1, t0, u);
  const std::size_t dlen = SumInto(c2len, c2, 4, u, d);

  return d[dlen - 1];
}

namespace {

// The incircle determinant from exact coordinate differences.
double IncircleExact(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                     double dy) {
  const Expansion adx = Difference(ax, dx), ady = Difference(ay, dy);
  const Expansion bdx = Difference(bx, dx), bdy = Difference(by, dy);
  const Expansion cdx = Difference(cx, dx), cdy = Difference(cy, dy);

  const Expansion bc = Sum(Product(bdx, cdy), Negate(Product(cdx, bdy)));
  const Expansion ca = Sum(Product(cdx, ady), Negate(Product(adx, cdy)));
  const Expansion ab = Sum(Product(adx, bdy), Negate(Product(bdx, ady)));
  const Expansion alift = Sum(Product(adx, adx), Product(ady, ady));
  const Expansion blift = Sum(Product(bdx, bdx), Product(bdy, bdy));
  const Expansion clift = Sum(Product(cdx, cdx), Product(cdy, cdy));

  const Expansion det = Sum(Sum(Product(alift, bc), Product(blift, ca)), Product(clift, ab));
  return det.empty() ? 0.0 : det.back();
}

}  // namespace

double incircleAdapt(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                     double dy, double permanent) {
  const double adx = ax - dx, bdx = bx - dx, cdx = cx - dx;
  const double ady = ay - dy, bdy = by - dy, cdy = cy - dy;

  double p1, p0, q1, q0;
  double bc[4], ca[4], ab[4];
  TwoProduct(bdx, cdy, p1, p0);
  TwoProduct(cdx, bdy, q1, q0);
  TwoTwoDiff(p1, p0, q1, q0, bc);
  TwoProduct(cdx, ady, p1, p0);
  TwoProduct(adx, cdy, q1, q0);
  TwoTwoDiff(p1, p0, q1, q0, ca);
  TwoProduct(adx, bdy, p1, p0);
  TwoProduct(bdx, ady, q1, q0);
  TwoTwoDiff(p1, p0, q1, q0, ab);

  // Each minor lifted by the squared distance of the opposite point.
  auto lifted = [](const double* minor, double x, double y, double* out) {
    double xm[8], xxm[16], ym[8], yym[16];
    const std::size_t xl = ScaleInto(4, minor, x, xm);
    const std::size_t xxl = ScaleInto(xl, xm, x, xxm);
    const std::size_t yl = ScaleInto(4, minor, y, ym);
    const std::size_t yyl = ScaleInto(yl, ym, y, yym);
    return SumInto(xxl, xxm, yyl, yym, out);
  };
  double adet[32], bdet[32], cdet[32], abdet[64], fin[96];
  const std::size_t alen = lifted(bc, adx, ady, adet);
  const std::size_t blen = lifted(ca, bdx, bdy, bdet);
  const std::size_t clen = lifted(ab, cdx, cdy, cdet);
  const std::size_t ablen = SumInto(alen, adet, blen, bdet, abdet);
  const std::size_t finlen = SumInto(ablen, abdet, clen, cdet, fin);

  double det = Estimate(fin, finlen);
  double errbound = kIccErrBoundB * permanent;
  if (det >= errbound || -det >= errbound) return det;

  const double adxtail = TwoDiffTail(ax, dx, adx);
  const double adytail = TwoDiffTail(ay, dy, ady);
  const double bdxtail = TwoDiffTail(bx, dx, bdx);
  const double bdytail = TwoDiffTail(by, dy, bdy);
  const double cdxtail = TwoDiffTail(cx, dx, cdx);
  const double cdytail = TwoDiffTail(cy, dy, cdy);
  if (adxtail == 0.0 && bdxtail == 0.0 && cdxtail == 0.0 && adytail == 0.0 && bdytail == 0.0 &&
      cdytail == 0.0) {
    return det;
  }

  errbound = kIccErrBoundC * permanent + kResultErrBound * std::fabs(det);
  det += ((adx * adx + ady * ady) *
              ((bdx * cdytail + cdy * bdxtail) - (bdy * cdxtail + cdx * bdytail)) +
          2.0 * (adx * adxtail + ady * adytail) * (bdx * cdy - bdy * cdx)) +
         ((bdx * bdx + bdy * bdy) *
              ((cdx * adytail + ady * cdxtail) - (cdy * adxtail + adx * cdytail)) +
          2.0 * (bdx * bdxtail + bdy * bdytail) * (cdx * ady - cdy * adx)) +
         ((cdx * cdx + cdy * cdy) *
              ((adx * bdytail + bdy * adxtail) - (ady * bdxtail + bdx * adytail)) +
          2.0 * (cdx * cdxtail + cdy * cdytail) * (adx * bdy - ady * bdx));
  if (det >= errbound || -det >= errbound) return det;

  return IncircleExact(ax, ay, bx, by, cx, cy, dx, dy);
}

}  // namespace predicates_detail
}  // namespace uvo
