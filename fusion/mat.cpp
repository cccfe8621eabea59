/*
 * Small dense matrix routines in single precision on plain float arrays stored row by row. The 3x3
 * functions work on nine floats, the 4x4 ones on sixteen, and the general ones take their sizes as
 * arguments. Two pairs belong together: mat44DecomposeLup produces the factors and row swaps that
 * mat44Solve consumes, and matCholeskyDecomposition produces the factor for
 * matLinearSolveCholesky. Nothing is allocated, so the caller supplies the output arrays, and
 * several routines need an output that does not overlap their inputs.
 */
#include "mat.h"

#include "vec.h"

#include <algorithm>
#include <cmath>

namespace {

// For a matrix that is not square, n is the number of columns.
float& at(float* A, size_t row, size_t column, size_t n) { return A[row * n + column]; }
float at(const float* A, size_t row, size_t column, size_t n) { return A[row * n + column]; }

// Far more Jacobi rotations than a 3x3 matrix of finite values needs to converge.
constexpr int MAX_EIGEN_ROTATIONS = 100;
// An absolute bound, so how exact the result is relative to the matrix depends on the size of its
// elements.
constexpr float EIGEN_TOLERANCE = 1e-5f;

// Column of the largest off-diagonal element of row 0 right of the diagonal.
size_t largestInRow0(const float* S) { return std::fabs(S[2]) > std::fabs(S[1]) ? 2 : 1; }

// The element (i, j) of the upper triangle.
float& upper(float* S, size_t i, size_t j) { return i < j ? at(S, i, j, 3) : at(S, j, i, 3); }

// Eigenvectors are kept as rows, so a Jacobi rotation of the pair k and l mixes two rows.
void rotateRows(float* V, size_t k, size_t l, float c, float s) {
  for (size_t j = 0; j < 3; ++j) {
    const float u = at(V, k, j, 3), v = at(V, l, j, 3);
    at(V, k, j, 3) = c * u - s * v;
    at(V, l, j, 3) = s * u + c * v;
  }
}

// A selection sort; whole rows move with their eigenvalue, so row i stays the vector of eigenvalue
// i.
void sortDescending(float* eigenvals, float* eigenvecs) {
  for (size_t i = 0; i < 2; ++i) {
    size_t largest = i;
    for (size_t j = i + 1; j < 3; ++j)
      if (eigenvals[j] > eigenvals[largest]) largest = j;
    if (largest == i) continue;
    std::swap(eigenvals[i], eigenvals[largest]);
    for (size_t j = 0; j < 3; ++j) std::swap(at(eigenvecs, i, j, 3), at(eigenvecs, largest, j, 3));
  }
}

}  // namespace

void initZeroMatrix(float* A) { std::fill(A, A + 9, 0.0f); }

void initDiagonalMatrix(float* A, float x) {
  initZeroMatrix(A);
  for (size_t i = 0; i < 3; ++i) at(A, i, i, 3) = x;
}

void initMatrixColumns(float* A, const float* v1, const float* v2, const float* v3) {
  for (size_t i = 0; i < 3; ++i) {
    at(A, i, 0, 3) = v1[i];
    at(A, i, 1, 3) = v2[i];
    at(A, i, 2, 3) = v3[i];
  }
}

void mat33Apply(float* out, const float* A, const float* v) { matMultiplyVec(out, A, v, 3, 3); }

// out must be a separate array, because its elements are written while A and B are still being
// read.
void mat33Multiply(float* out, const float* A, const float* B) {
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) {
      float sum = 0;
      for (size_t k = 0; k < 3; ++k) sum += at(A, i, k, 3) * at(B, k, j, 3);
      at(out, i, j, 3) = sum;
    }
}

void mat33ScalarMul(float* A, float c) { vecScalarMulInPlace(A, c, 9); }

void mat33Add(float* A, const float* B) { vecAddInPlace(A, B, 9); }

void mat33Sub(float* A, const float* B) { vecSub(A, A, B, 9); }

bool mat33IsPositiveSemidefinite(const float* A, float tolerance) {
  for (size_t i = 0; i < 3; ++i) {
    if (at(A, i, i, 3) < 0) return false;
    for (size_t j = i + 1; j < 3; ++j)
      if (std::fabs(at(A, i, j, 3) - at(A, j, i, 3)) > tolerance) return false;
  }
  return true;
}

// The transpose is a copy, so out may be A, but it must not be B.
void mat33MultiplyTransposed(float* out, const float* A, const float* B) {
  float At[9];
  mat33Transpose(At, A);
  mat33Multiply(out, At, B);
}

// Here out may be B, but it must not be A.
void mat33MultiplyTransposed2(float* out, const float* A, const float* B) {
  float Bt[9];
  mat33Transpose(Bt, B);
  mat33Multiply(out, A, Bt);
}

// Gauss-Jordan elimination with row pivoting: the steps that turn a copy of A into the identity
// turn the identity in out into the inverse. A is copied before out is written, so both may be the
// same array. On false, out holds a partial result.
bool mat33Invert(float* out, const float* A) {
  float work[9];
  std::copy(A, A + 9, work);
  initDiagonalMatrix(out, 1.0f);
  for (size_t i = 0; i < 3; ++i) {
    // The largest remaining element of the column is taken as pivot, which keeps the divisions
    // from magnifying rounding errors.
    size_t pivot = i;
    for (size_t r = i + 1; r < 3; ++r)
      if (std::fabs(at(work, r, i, 3)) > std::fabs(at(work, pivot, i, 3))) pivot = r;
    if (at(work, pivot, i, 3) == 0) return false;
    for (size_t j = 0; j < 3; ++j) {
      std::swap(at(work, i, j, 3), at(work, pivot, j, 3));
      std::swap(at(out, i, j, 3), at(out, pivot, j, 3));
    }
    const float d = at(work, i, i, 3);
    for (size_t j = 0; j < 3; ++j) {
      at(work, i, j, 3) /= d;
      at(out, i, j, 3) /= d;
    }
    for (size_t r = 0; r < 3; ++r) {
      if (r == i) continue;
      // Saved first, since the loop changes this very element at j equal to i.
      const float f = at(work, r, i, 3);
      for (size_t j = 0; j < 3; ++j) {
        at(work, r, j, 3) -= f * at(work, i, j, 3);
        at(out, r, j, 3) -= f * at(out, i, j, 3);
      }
    }
  }
  return true;
}

// out must not be A, as elements would be overwritten before they are read.
void mat33Transpose(float* out, const float* A) {
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) at(out, j, i, 3) = at(A, i, j, 3);
}

// Jacobi's method for a symmetric matrix: rotations zero one off-diagonal element at a time. S is
// used as scratch space, with only its upper triangle changed; the running diagonal lives in
// eigenvals. For rows (2, 1, 0), (1, 2, 0), (0, 0, 5), one rotation with t = 1 turns 2, 2 into 1,
// 3, and sorting gives 5, 3, 1.
bool mat33GetEigenbasis(float* S, float* eigenvals, float* eigenvecs) {
  for (size_t i = 0; i < 9; ++i)
    if (!std::isfinite(S[i])) return false;
  for (size_t i = 0; i < 3; ++i) eigenvals[i] = at(S, i, i, 3);
  initDiagonalMatrix(eigenvecs, 1.0f);
  size_t index[2] = {largestInRow0(S), 2};
  for (int rotation = 0;; ++rotation) {
    const size_t k = std::fabs(at(S, 1, 2, 3)) > std::fabs(at(S, 0, index[0], 3)) ? 1 : 0;
    const size_t l = index[k];
    const float p = at(S, k, l, 3);
    if (std::fabs(p) < EIGEN_TOLERANCE) break;
    // On this exit the values are neither converged nor sorted, so the caller must not use them.
    if (rotation == MAX_EIGEN_ROTATIONS) return false;
    const float y = (eigenvals[l] - eigenvals[k]) / 2;
    // p is at least the tolerance in size here, so d is positive even when both diagonal values
    // are equal, and the divisions below are defined.
    const float d = std::fabs(y) + std::sqrt(p * p + y * y);
    const float r = std::sqrt(p * p + d * d);
    const float c = d / r;
    float s = p / r, t = p * p / d;
    if (y < 0) {
      s = -s;
      t = -t;
    }
    at(S, k, l, 3) = 0;
    eigenvals[k] -= t;
    eigenvals[l] += t;
    // The indices add up to 3, so this is the remaining one: k = 0 and l = 2 give m = 1.
    const size_t m = 3 - k - l;
    const float u = upper(S, k, m), v = upper(S, l, m);
    upper(S, k, m) = c * u - s * v;
    upper(S, l, m) = s * u + c * v;
    rotateRows(eigenvecs, k, l, c, s);
    if (k == 0) index[0] = largestInRow0(S);
    if (std::fabs(S[1]) + std::fabs(S[2]) + std::fabs(S[5]) < EIGEN_TOLERANCE) break;
  }
  sortDescending(eigenvals, eigenvecs);
  return true;
}

float mat33Determinant(const float* A) {
  return A[0] * (A[4] * A[8] - A[5] * A[7]) - A[1] * (A[3] * A[8] - A[5] * A[6]) +
         A[2] * (A[3] * A[7] - A[4] * A[6]);
}

void mat44Apply(float* out, const float* A, const float* v) { matMultiplyVec(out, A, v, 4, 4); }

// Factors in place: the lower triangle with its diagonal holds L, and the part above it holds U,
// whose diagonal of ones is not stored. pivot[i] is the row exchanged with row i at step i, not a
// finished permutation.
void mat44DecomposeLup(float* LU, uint32_t* pivot) {
  for (size_t i = 0; i < 4; ++i) {
    size_t best = i;
    for (size_t r = i + 1; r < 4; ++r)
      if (std::fabs(at(LU, r, i, 4)) > std::fabs(at(LU, best, i, 4))) best = r;
    pivot[i] = static_cast<uint32_t>(best);
    for (size_t j = 0; j < 4; ++j) std::swap(at(LU, i, j, 4), at(LU, best, j, 4));
    const float diagonal = at(LU, i, i, 4);
    if (std::fabs(diagonal) < 1e-5f) continue;
    for (size_t j = i + 1; j < 4; ++j) at(LU, i, j, 4) /= diagonal;
    for (size_t r = i + 1; r < 4; ++r)
      for (size_t j = i + 1; j < 4; ++j) at(LU, r, j, 4) -= at(LU, r, i, 4) * at(LU, i, j, 4);
  }
}

// x and b must be separate arrays.
void mat44Solve(const float* LU, float* x, const float* b, const uint32_t* pivot) {
  std::copy(b, b + 4, x);
  for (size_t i = 0; i < 4; ++i) {
    // The swaps are replayed in the order of the factorization; a swap at step i touches only
    // entries from i on, so solved ones stay put.
    std::swap(x[i], x[pivot[i]]);
    for (size_t j = 0; j < i; ++j) x[i] -= at(LU, i, j, 4) * x[j];
    x[i] /= at(LU, i, i, 4);
  }
  // No division is needed on the way back because U has ones on its diagonal.
  for (size_t i = 4; i-- > 0;)
    for (size_t j = i + 1; j < 4; ++j) x[i] -= at(LU, i, j, 4) * x[j];
}

// n must be at least 1, since the first element is read in any case.
float matMaxDiagonalElement(const float* A, size_t n) {
  float largest = A[0];
  for (size_t i = 1; i < n; ++i) largest = std::max(largest, at(A, i, i, n));
  return largest;
}

void matAddConstantDiagonal(float* A, float c, size_t n) {
  for (size_t i = 0; i < n; ++i) at(A, i, i, n) += c;
}

// The product of the transpose with A itself is symmetric, so one triangle is computed and
// mirrored. out is ncols by ncols and must not overlap A.
void matTransposeMultiplyMat(float* out, const float* A, size_t nrows, size_t ncols) {
  for (size_t i = 0; i < ncols; ++i)
    for (size_t j = i; j < ncols; ++j) {
      float sum = 0;
      for (size_t k = 0; k < nrows; ++k) sum += at(A, k, i, ncols) * at(A, k, j, ncols);
      at(out, i, j, ncols) = at(out, j, i, ncols) = sum;
    }
}

// out must not overlap v, which is read again for the next row.
void matMultiplyVec(float* out, const float* A, const float* v, size_t nrows, size_t ncols) {
  for (size_t i = 0; i < nrows; ++i) out[i] = vecDot(A + i * ncols, v, ncols);
}

// Walks down the columns of A, so no transposed copy is needed; v has nrows entries and out has
// ncols.
void matTransposeMultiplyVec(float* out, const float* A, const float* v, size_t nrows, size_t ncols) {
  for (size_t j = 0; j < ncols; ++j) {
    float sum = 0;
    for (size_t i = 0; i < nrows; ++i) sum += at(A, i, j, ncols) * v[i];
    out[j] = sum;
  }
}

// Finds the lower triangular L with A = L * transposed L, reading only the lower triangle of A. L
// is cleared first and so must not be A. Rows (4, 2) and (2, 5) give L rows (2, 0) and (1, 2), as
// 2 / 2 = 1 and sqrt(5 - 1) = 2.
bool matCholeskyDecomposition(float* L, const float* A, size_t n) {
  std::fill(L, L + n * n, 0.0f);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j <= i; ++j) {
      float sum = at(A, i, j, n);
      for (size_t k = 0; k < j; ++k) sum -= at(L, i, k, n) * at(L, j, k, n);
      if (i != j) {
        // The divisor is ready because row j, above row i, was finished earlier.
        at(L, i, j, n) = sum / at(L, j, j, n);
      } else if (sum < 1e-6f) {
        return false;
      } else {
        at(L, i, i, n) = std::sqrt(sum);
      }
    }
  return true;
}

// Solves with L first and then with its transpose. With L rows (2, 0), (1, 2) and b = (2, 5), the
// first pass gives (1, 2) and the second (0, 1).
bool matLinearSolveCholesky(float* x, const float* L, const float* b, size_t n) {
  // Checked before x is touched. A factor from matCholeskyDecomposition passes, since its diagonal
  // is at least about 0.001.
  for (size_t i = 0; i < n; ++i)
    if (at(L, i, i, n) < 1e-5f) return false;
  for (size_t i = 0; i < n; ++i) {
    float sum = b[i];
    for (size_t k = 0; k < i; ++k) sum -= at(L, i, k, n) * x[k];
    x[i] = sum / at(L, i, i, n);
  }
  for (size_t i = n; i-- > 0;) {
    float sum = x[i];
    // The indices k and i are exchanged to read the transpose out of L.
    for (size_t k = i + 1; k < n; ++k) sum -= at(L, k, i, n) * x[k];
    x[i] = sum / at(L, i, i, n);
  }
  return true;
}

// Drops the component of smallest size and swaps the other two with one sign changed, which makes
// the product with the input zero. Keeping the two larger ones avoids a nearly zero result: (0, 3,
// 4) gives (0, 4, -3), scaled to (0, 0.8, -0.6).
void findOrthogonalVector(float inX, float inY, float inZ, float* outX, float* outY, float* outZ) {
  const float ax = std::fabs(inX), ay = std::fabs(inY), az = std::fabs(inZ);
  float v[3];
  if (ax <= ay && ax <= az) {
    v[0] = 0, v[1] = inZ, v[2] = -inY;
  } else if (ay <= az) {
    v[0] = inZ, v[1] = 0, v[2] = -inX;
  } else {
    v[0] = inY, v[1] = -inX, v[2] = 0;
  }
  const float length = vecNorm(v, 3);
  // A zero input has no direction and comes out as zero instead of NaN.
  if (length != 0) vecScalarMulInPlace(v, 1 / length, 3);
  *outX = v[0];
  *outY = v[1];
  *outZ = v[2];
}
