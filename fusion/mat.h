#ifndef VANTREL_MAT_H
#define VANTREL_MAT_H

#include <cstddef>
#include <cstdint>

// Small matrices of single-precision floats for the magnetometer calibration, stored row by row:
// 9 floats for 3x3, 16 for 4x4, m·n for the general functions. Outputs come first.

void initZeroMatrix(float* A);
void initDiagonalMatrix(float* A, float x);
// The matrix whose columns are the three vectors.
void initMatrixColumns(float* A, const float* v1, const float* v2, const float* v3);
void mat33Apply(float* out, const float* A, const float* v);
void mat33Multiply(float* out, const float* A, const float* B);
void mat33ScalarMul(float* A, float c);
// A += B
void mat33Add(float* A, const float* B);
// A -= B
void mat33Sub(float* A, const float* B);
// The diagonal is not negative and each symmetric pair differs by at most the tolerance (a
// symmetry test, not an eigenvalue test).
bool mat33IsPositiveSemidefinite(const float* A, float tolerance);
// transpose(A)·B
void mat33MultiplyTransposed(float* out, const float* A, const float* B);
// A·transpose(B)
void mat33MultiplyTransposed2(float* out, const float* A, const float* B);
// Gauss-Jordan elimination with partial pivoting; false (no valid inverse) at a zero pivot.
bool mat33Invert(float* out, const float* A);
void mat33Transpose(float* out, const float* A);
// Eigenvalues (descending) and eigenvectors (row i belongs to eigenvalue i) of a symmetric matrix,
// which is worked on in place (Jacobi rotations, largest element first). False for a matrix with a
// non-finite element or one that does not converge within a bounded number of rotations.
bool mat33GetEigenbasis(float* S, float* eigenvals, float* eigenvecs);
float mat33Determinant(const float* A);
void mat44Apply(float* out, const float* A, const float* v);
// LU decomposition with partial pivoting in place (L with its diagonal, U with a unit diagonal);
// a column with a pivot below 1e-5 is left unreduced.
void mat44DecomposeLup(float* LU, uint32_t* pivot);
// Solves with the decomposition; there is no test for a zero divisor.
void mat44Solve(const float* LU, float* x, const float* b, const uint32_t* pivot);
float matMaxDiagonalElement(const float* A, size_t n);
void matAddConstantDiagonal(float* A, float c, size_t n);
// transpose(A)·A of an m x n matrix, n x n.
void matTransposeMultiplyMat(float* out, const float* A, size_t nrows, size_t ncols);
void matMultiplyVec(float* out, const float* A, const float* v, size_t nrows, size_t ncols);
void matTransposeMultiplyVec(float* out, const float* A, const float* v, size_t nrows, size_t ncols);
// Lower-triangular L with A = L·transpose(L); false when a diagonal term falls below 1e-6.
bool matCholeskyDecomposition(float* L, const float* A, size_t n);
// Solves L·transpose(L)·x = b; false when a diagonal element of L is below 1e-5.
bool matLinearSolveCholesky(float* x, const float* L, const float* b, size_t n);
// A unit vector orthogonal to (x, y, z).
void findOrthogonalVector(float inX, float inY, float inZ, float* outX, float* outY, float* outZ);

#endif
