#include "geom/matrix/matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geom/primitives/detail/GmTestLog.h"

namespace uvo {
namespace {

void ExpectMatrixNear(const double* actual, const double* expected, int n, double tol) {
  for (int i = 0; i < n; ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "element " << i;
}

TEST(Matrix4x4, IdentityTranslationRotation) {
  double m[16];
  EXPECT_EQ(mxIdentity4x4(m), m);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0 : 0.0);

  mxTranslationMatrix(Pt3d(1, 2, 3), m);
  Pt3d p(10, 20, 30);
  gmTransformPoint(p, m);
  EXPECT_EQ(p, Pt3d(11, 22, 33));

  mxRotationMatrix(0, 0, 90, m);
  p = Pt3d(1, 0, 0);
  gmTransformPoint(p, m);
  EXPECT_NEAR(p.x, 0, 1e-15);
  EXPECT_NEAR(p.y, 1, 1e-15);
  EXPECT_NEAR(p.z, 0, 1e-15);

  // Rx * Ry * Rz: rotating about z first, then y, then x.
  double rx[16], ry[16], rz[16], prod[16], all[16];
  mxRotationMatrix(30, 0, 0, rx);
  mxRotationMatrix(0, 45, 0, ry);
  mxRotationMatrix(0, 0, 60, rz);
  mxMult4x4(prod, rx, ry);
  mxMult4x4(prod, prod, rz);
  mxRotationMatrix(30, 45, 60, all);
  ExpectMatrixNear(all, prod, 16, 1e-15);
}

TEST(Matrix4x4, MultiplyInPlace) {
  double a[16], b[16], expected[16];
  for (int i = 0; i < 16; ++i) {
    a[i] = i + 1;
    b[i] = (i % 3) - 1.5 * (i % 2);
  }
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      expected[4 * r + c] = 0;
      for (int k = 0; k < 4; ++k) expected[4 * r + c] += a[4 * r + k] * b[4 * k + c];
    }
  }
  double copyB[16];
  mxCopy4x4(copyB, b);
  mxMult4x4(a, a, b);
  ExpectMatrixNear(a, expected, 16, 0);
  mxCopy4x4(a, copyB);
  double expectedBB[16];
  mxMult4x4(expectedBB, copyB, copyB);
  mxMult4x4(b, b, b);
  ExpectMatrixNear(b, expectedBB, 16, 0);
}

TEST(Matrix4x4, Invert) {
  double m[16], inv[16], prod[16], id[16];
  mxIdentity4x4(id);
  EXPECT_EQ(mxInvert4x4(id, inv), 0);
  ExpectMatrixNear(inv, id, 16, 0);

  mxTranslationMatrix(Pt3d(5, -6, 7), m);
  EXPECT_EQ(mxInvert4x4(m, inv), 0);
  double back[16];
  mxTranslationMatrix(Pt3d(-5, 6, -7), back);
  ExpectMatrixNear(inv, back, 16, 1e-15);

  // A general transform whose pivots need row and column interchanges.
  const double g[16] = {0, 2, 1, 4, 3, 0, 1, -2, 1, 1, 0, 5, 0, 0, 0, 1};
  EXPECT_EQ(mxInvert4x4(g, inv), 0);
  mxMult4x4(prod, g, inv);
  ExpectMatrixNear(prod, id, 16, 1e-14);
  mxMult4x4(prod, inv, g);
  ExpectMatrixNear(prod, id, 16, 1e-14);
}

TEST(Matrix4x4, SingularLeavesOutputAndLogs) {
  const double zeroRow[16] = {1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 0, 0, 0, 1};
  const double equalRows[16] = {1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 9, 0, 0, 0, 1};
  for (const double* m : {zeroRow, equalRows}) {
    testing::LogLineCounter failed("(mxInvert4x4) Singular Matrix failed");
    double out[16];
    std::fill(out, out + 16, 42.0);
    EXPECT_EQ(mxInvert4x4(m, out), 1);
    for (double v : out) EXPECT_EQ(v, 42.0);
    EXPECT_EQ(failed.Added(), 1u);
  }
}

TEST(Matrix3x3, Solve) {
  double a[9] = {2, 0, 0, 0, 3, 0, 0, 0, 4};
  double b[3] = {2, 3, 4}, x[3];
  ASSERT_TRUE(mxSolve3x3(a, x, b));
  EXPECT_DOUBLE_EQ(x[0], 1);
  EXPECT_DOUBLE_EQ(x[1], 1);
  EXPECT_DOUBLE_EQ(x[2], 1);

  // Needs pivoting: a zero in the first diagonal position.
  const double m[9] = {0, 1, 2, 3, 4, 5, 7, 1, 8};
  const double sol[3] = {1, -2, 3};
  double rhs[3];
  for (int r = 0; r < 3; ++r)
    rhs[r] = m[3 * r] * sol[0] + m[3 * r + 1] * sol[1] + m[3 * r + 2] * sol[2];
  double work[9];
  std::copy(m, m + 9, work);
  ASSERT_TRUE(mxSolve3x3(work, x, rhs));
  ExpectMatrixNear(x, sol, 3, 1e-13);

  // A right-hand side with leading zeros.
  std::copy(m, m + 9, work);
  int perm[3];
  double parity;
  ASSERT_TRUE(mxLUDecomp(work, perm, parity));
  double e[3] = {0, 0, 1};
  mxLUBacksub(work, perm, e);
  const double check[3] = {m[0] * e[0] + m[1] * e[1] + m[2] * e[2],
                           m[3] * e[0] + m[4] * e[1] + m[5] * e[2],
                           m[6] * e[0] + m[7] * e[1] + m[8] * e[2]};
  const double unit[3] = {0, 0, 1};
  ExpectMatrixNear(check, unit, 3, 1e-13);
}

TEST(Matrix3x3, ZeroRowFailsAndLogs) {
  testing::LogLineCounter failed("Singular Matrix failed");
  double a[9] = {1, 2, 3, 0, 0, 0, 4, 5, 6};
  double b[3] = {1, 2, 3}, x[3] = {7, 7, 7};
  EXPECT_FALSE(mxSolve3x3(a, x, b));
  EXPECT_EQ(x[0], 7);
  EXPECT_EQ(failed.Added(), 1u);
}

// Rows scaled by r, unknowns by 1/c: the same system in other units.
struct Scaled3x3 {
  Scaled3x3(const double (&m)[9], const double (&rowScale)[3], const double (&colScale)[3]) {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) a[3 * r + c] = m[3 * r + c] * rowScale[r] * colScale[c];
    }
  }
  double a[9];
};

struct LUScaleCase {
  const char* name;
  double rows[3];
  double cols[3];
};

void PrintTo(const LUScaleCase& row, std::ostream* os) { *os << row.name; }

class Matrix3x3Scaled : public ::testing::TestWithParam<LUScaleCase> {};

// A regular system solves at any scale of its rows and unknowns, including
// scales whose pivots fall far below any fixed threshold.
TEST_P(Matrix3x3Scaled, RegularSystemSolves) {
  const LUScaleCase& c = GetParam();
  const double m[9] = {0, 1, 2, 3, 4, 5, 7, 1, 8};
  const double unscaled[3] = {1, -2, 3};
  Scaled3x3 s(m, c.rows, c.cols);
  double sol[3], b[3], x[3];
  for (int k = 0; k < 3; ++k) sol[k] = unscaled[k] / c.cols[k];
  for (int r = 0; r < 3; ++r) {
    b[r] = s.a[3 * r] * sol[0] + s.a[3 * r + 1] * sol[1] + s.a[3 * r + 2] * sol[2];
  }
  ASSERT_TRUE(mxSolve3x3(s.a, x, b));
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(x[k] * c.cols[k], unscaled[k], 1e-12) << k;
}

// A singular matrix without a zero row is reported at any scale, also when
// rounding leaves a tiny nonzero pivot instead of an exact zero; the
// unknowns keep their values.
TEST_P(Matrix3x3Scaled, SingularSystemIsReported) {
  const LUScaleCase& c = GetParam();
  struct Singular {
    const char* name;
    double m[9];
  };
  const Singular cases[] = {
      {"ThirdRowSumOfOthers", {1, 2, 3, 4, 5, 6, 5, 7, 9}},
      {"RankOne", {1, 1, 1, 2, 2, 2, 3, 3, 3}},
      // Rows that cancel only to rounding: 0.1 and 0.3 are not exact.
      {"RoundingResidue", {0.1, 0.2, 0.3, 0.3, 0.5, 0.7, 0.5, 0.8, 1.1}},
      {"EqualColumns", {1, 1, 2, 3, 3, 5, 4, 4, 9}},
  };
  for (const Singular& row : cases) {
    testing::LogLineCounter failed("Singular Matrix failed");
    Scaled3x3 s(row.m, c.rows, c.cols);
    double b[3] = {1, 2, 3}, x[3] = {7, 7, 7};
    EXPECT_FALSE(mxSolve3x3(s.a, x, b)) << row.name;
    EXPECT_EQ(x[0], 7) << row.name;
    EXPECT_EQ(failed.Added(), 1u) << row.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, Matrix3x3Scaled,
    ::testing::Values(LUScaleCase{"Unit", {1, 1, 1}, {1, 1, 1}},
                      LUScaleCase{"Micro", {1e-6, 1e-6, 1e-6}, {1e-6, 1e-12, 1e-18}},
                      LUScaleCase{"Mega", {1e6, 1e6, 1e6}, {1e6, 1e12, 1e18}},
                      LUScaleCase{"MixedRows", {1e-30, 1, 1e30}, {1, 1, 1}},
                      LUScaleCase{"MixedUnknowns", {1, 1, 1}, {1e-25, 1, 1e25}}),
    [](const auto& a_info) { return std::string(a_info.param.name); });

// A symmetric positive definite matrix, stored as upper half-bands.
struct Band {
  Band(const std::vector<std::vector<double>>& full, int bw)
      : n(static_cast<int>(full.size())), store(n, std::vector<double>(bw, 0.0)) {
    for (int r = 0; r < n; ++r) {
      for (int k = 0; k < bw && r + k < n; ++k) store[r][k] = full[r][r + k];
      rows.push_back(store[r].data());
    }
  }
  int n;
  std::vector<std::vector<double>> store;
  std::vector<double*> rows;
};

TEST(BandSolver, TridiagonalAndDense) {
  // Tridiagonal 2, -1 (bw 2) with a known solution.
  const int n = 6;
  std::vector<std::vector<double>> full(n, std::vector<double>(n, 0.0));
  for (int i = 0; i < n; ++i) {
    full[i][i] = 2;
    if (i + 1 < n) full[i][i + 1] = full[i + 1][i] = -1;
  }
  const std::vector<double> sol{1, -2, 3, 0.5, 4, -1};
  for (int bw : {2, 3, n}) {
    std::vector<double> b(n, 0.0), x(n, 99.0);
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) b[r] += full[r][c] * sol[c];
    }
    Band band(full, bw);
    ASSERT_TRUE(mxSolveBandMatrix(band.rows.data(), x.data(), b.data(), n, bw)) << bw;
    for (int i = 0; i < n; ++i) EXPECT_NEAR(x[i], sol[i], 1e-12) << bw << " " << i;
  }

  // Dense symmetric 5 x 5 with bw = n, as the nodal functions use it.
  std::vector<std::vector<double>> dense(5, std::vector<double>(5));
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) dense[r][c] = 1.0 / (1 + r + c) + (r == c ? 2.0 : 0.0);
  }
  const std::vector<double> s5{0.3, -1, 2, 0, 5};
  std::vector<double> b(5, 0.0), x(5);
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) b[r] += dense[r][c] * s5[c];
  }
  Band band(dense, 5);
  ASSERT_TRUE(mxSolveBandMatrix(band.rows.data(), x.data(), b.data(), 5, 5));
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(x[i], s5[i], 1e-12);
}

TEST(BandSolver, ZeroRightHandSideAndZeroPivot) {
  std::vector<std::vector<double>> full{{4, 1, 0}, {1, 4, 1}, {0, 1, 4}};
  Band band(full, 2);
  std::vector<double> b(3, 0.0), x(3, 5.0);
  ASSERT_TRUE(mxSolveBandMatrix(band.rows.data(), x.data(), b.data(), 3, 2));
  for (double v : x) EXPECT_EQ(v, 0.0);

  std::vector<std::vector<double>> bad{{0, 1, 0}, {1, 4, 1}, {0, 1, 4}};
  Band badBand(bad, 2);
  std::vector<double> b2{1, 2, 3}, x2(3);
  EXPECT_FALSE(mxSolveBandMatrix(badBand.rows.data(), x2.data(), b2.data(), 3, 2));

  // One unknown with a zero coefficient.
  double zero = 0.0, one = 1.0, x1 = 3.0;
  double* row = &zero;
  EXPECT_FALSE(mxSolveBandMatrix(&row, &x1, &one, 1, 1));
}

// Solves the system of `full` for the solution `sol` after scaling unknown k
// by a_scale^k (row and column k of the matrix alike, as the normal
// equations of a fit over a small or large region scale).
struct ScaledBandCase {
  const char* name;
  double scale;
};

void PrintTo(const ScaledBandCase& row, std::ostream* os) { *os << row.name; }

class BandSolverScaled : public ::testing::TestWithParam<ScaledBandCase> {};

TEST_P(BandSolverScaled, SolvesAtAnyScaleOfTheUnknowns) {
  const double s = GetParam().scale;
  const int n = 5;
  std::vector<std::vector<double>> full(n, std::vector<double>(n));
  std::vector<double> factor(n);
  for (int k = 0; k < n; ++k) factor[k] = std::pow(s, k % 3 + 1);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      full[r][c] = (1.0 / (1 + r + c) + (r == c ? 0.5 : 0.0)) * factor[r] * factor[c];
    }
  }
  const std::vector<double> unscaled{0.3, -1, 2, 0.25, 5};
  std::vector<double> sol(n), b(n, 0.0), x(n);
  for (int k = 0; k < n; ++k) sol[k] = unscaled[k] / factor[k];
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) b[r] += full[r][c] * sol[c];
  }
  Band band(full, n);
  ASSERT_TRUE(mxSolveBandMatrix(band.rows.data(), x.data(), b.data(), n, n));
  for (int k = 0; k < n; ++k) EXPECT_NEAR(x[k] * factor[k], unscaled[k], 1e-10) << k;
}

INSTANTIATE_TEST_SUITE_P(Scales, BandSolverScaled,
                         ::testing::Values(ScaledBandCase{"Micro", 7e-6},
                                           ScaledBandCase{"Nano", 1e-9},
                                           ScaledBandCase{"Unit", 1.0}, ScaledBandCase{"Mega", 1e6},
                                           ScaledBandCase{"Huge", 1e12}),
                         [](const auto& a_info) { return std::string(a_info.param.name); });

// Singular systems are reported whatever their scale, also when rounding
// leaves a tiny nonzero pivot instead of an exact zero.
struct SingularBandCase {
  const char* name;
  std::vector<std::vector<double>> full;
};

void PrintTo(const SingularBandCase& row, std::ostream* os) { *os << row.name; }

class BandSolverSingular : public ::testing::TestWithParam<SingularBandCase> {};

TEST_P(BandSolverSingular, IsReported) {
  const auto& full = GetParam().full;
  const int n = static_cast<int>(full.size());
  for (double scale : {1e-24, 1.0, 1e24}) {
    std::vector<std::vector<double>> scaled = full;
    for (auto& row : scaled) {
      for (double& v : row) v *= scale;
    }
    Band band(scaled, n);
    std::vector<double> b(n, 1.0), x(n, 0.0);
    EXPECT_FALSE(mxSolveBandMatrix(band.rows.data(), x.data(), b.data(), n, n)) << scale;
  }
}

std::vector<std::vector<double>> Gram(const std::vector<std::vector<double>>& a_vectors) {
  const std::size_t n = a_vectors.front().size();
  std::vector<std::vector<double>> g(n, std::vector<double>(n, 0.0));
  for (const auto& v : a_vectors) {
    for (std::size_t r = 0; r < n; ++r) {
      for (std::size_t c = 0; c < n; ++c) g[r][c] += v[r] * v[c];
    }
  }
  return g;
}

INSTANTIATE_TEST_SUITE_P(
    Systems, BandSolverSingular,
    ::testing::Values(
        SingularBandCase{"EqualRows", {{1, 2, 3}, {2, 4, 6}, {3, 6, 10}}},
        SingularBandCase{"ZeroLastRow", {{2, 1, 0}, {1, 2, 0}, {0, 0, 0}}},
        // Normal equations of three samples for four unknowns:
        // rank 3, the last pivot only rounding.
        SingularBandCase{
            "TooFewSamples",
            Gram({{0.1, 0.7, 0.01, 0.49}, {0.3, -0.2, 0.09, 0.04}, {-0.6, 0.45, 0.36, 0.2025}})},
        // A point row along a line: x and the square of x
        // fitted from samples with y = 2x.
        SingularBandCase{
            "CollinearSamples",
            Gram({{0.1, 0.2, 0.01}, {0.3, 0.6, 0.09}, {-0.7, -1.4, 0.49}, {0.9, 1.8, 0.81}})}),
    [](const auto& a_info) { return std::string(a_info.param.name); });

}  // namespace
}  // namespace uvo
