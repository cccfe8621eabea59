#ifndef VANTREL_FIXEDSIZEMATRIX_H
#define VANTREL_FIXEDSIZEMATRIX_H

#include <cmath>
#include <functional>
#include <iomanip>
#include <ostream>
#include <type_traits>
#include <utility>

// Small matrices of compile-time size, stored row by row, with views of a block (SubMatrix) and of the
// transpose (TransposeMatrix). Every element-wise operation is one walk over the result's elements
// with a visitor, each element computed from the operands' elements at the same row and column.

enum MatrixInit { ZERO = 1, IDENTITY = 2 };

template <unsigned int rows, unsigned int columns, typename ScalarType = double>
class Matrix {
 public:
  static constexpr unsigned int rowCount = rows;
  static constexpr unsigned int columnCount = columns;
  using Scalar = ScalarType;

  Matrix() = default;
  // ZERO sets every element to 0, IDENTITY the identity pattern; other values set nothing.
  explicit Matrix(MatrixInit init) {
    if (init != ZERO && init != IDENTITY) return;
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned int c = 0; c < columns; ++c) (*this)(r, c) = (init == IDENTITY && r == c) ? 1 : 0;
    }
  }

  Scalar& operator()(unsigned int row, unsigned int column) { return elements[row * columns + column]; }
  const Scalar& operator()(unsigned int row, unsigned int column) const { return elements[row * columns + column]; }

 private:
  Scalar elements[rows * columns]{};
};

// The block of `rows` by `columns` elements of a matrix starting at (firstRow, firstColumn), read and
// written in place.
template <unsigned int firstRow, unsigned int firstColumn, unsigned int rows, unsigned int columns, typename M>
class SubMatrix {
  static_assert(firstRow + rows <= M::rowCount && firstColumn + columns <= M::columnCount,
                "the block must lie inside the matrix");

 public:
  static constexpr unsigned int rowCount = rows;
  static constexpr unsigned int columnCount = columns;
  using Scalar = typename M::Scalar;

  explicit SubMatrix(M& matrix) : matrix_(matrix) {}
  decltype(auto) operator()(unsigned int row, unsigned int column) const {
    return matrix_(firstRow + row, firstColumn + column);
  }

 private:
  M& matrix_;
};

// The transpose of a matrix, read and written in place.
template <typename M>
class TransposeMatrix {
 public:
  static constexpr unsigned int rowCount = M::columnCount;
  static constexpr unsigned int columnCount = M::rowCount;
  using Scalar = typename M::Scalar;

  explicit TransposeMatrix(M& matrix) : matrix_(matrix) {}
  decltype(auto) operator()(unsigned int row, unsigned int column) const { return matrix_(column, row); }

 private:
  M& matrix_;
};

template <typename T>
struct IsMatrix : std::false_type {};
template <unsigned int R, unsigned int C, typename S>
struct IsMatrix<Matrix<R, C, S>> : std::true_type {};
template <unsigned int FR, unsigned int FC, unsigned int R, unsigned int C, typename M>
struct IsMatrix<SubMatrix<FR, FC, R, C, M>> : std::true_type {};
template <typename M>
struct IsMatrix<TransposeMatrix<M>> : std::true_type {};

// Restricts the operators below to the matrix types, so they never compete with other types' operators.
template <typename T>
using EnableIfMatrix = std::enable_if_t<IsMatrix<std::remove_cv_t<T>>::value, int>;

template <typename A, typename B>
struct ResultScalar {
  using type = decltype(std::declval<typename A::Scalar>() * std::declval<typename B::Scalar>());
};

// A plain matrix of the shape of M.
template <typename M, typename Scalar = typename M::Scalar>
using MatrixLike = Matrix<M::rowCount, M::columnCount, Scalar>;

// Calls the visitor once per element, rows in order and within a row the columns in order.
template <typename M, EnableIfMatrix<M> = 0, std::enable_if_t<!std::is_const<M>::value, int> = 0>
void visitMatrix(M& m, const std::function<void(unsigned int, unsigned int, typename M::Scalar&)>& visitor) {
  for (unsigned int r = 0; r < M::rowCount; ++r) {
    for (unsigned int c = 0; c < M::columnCount; ++c) visitor(r, c, m(r, c));
  }
}

template <typename M, EnableIfMatrix<M> = 0>
void visitMatrix(const M& m, const std::function<void(unsigned int, unsigned int, const typename M::Scalar&)>& visitor) {
  for (unsigned int r = 0; r < M::rowCount; ++r) {
    for (unsigned int c = 0; c < M::columnCount; ++c) visitor(r, c, m(r, c));
  }
}

template <typename M, EnableIfMatrix<M> = 0>
MatrixLike<M> operator-(const M& m) {
  MatrixLike<M> result;
  visitMatrix(result, [&m](unsigned int r, unsigned int c, typename M::Scalar& e) { e = -m(r, c); });
  return result;
}

template <typename A, typename B, EnableIfMatrix<A> = 0, EnableIfMatrix<B> = 0>
MatrixLike<A, typename ResultScalar<A, B>::type> operator+(const A& a, const B& b) {
  static_assert(A::rowCount == B::rowCount && A::columnCount == B::columnCount, "shapes must match");
  using S = typename ResultScalar<A, B>::type;
  MatrixLike<A, S> result;
  visitMatrix(result, [&a, &b](unsigned int r, unsigned int c, S& e) { e = a(r, c) + b(r, c); });
  return result;
}

template <typename A, typename B, EnableIfMatrix<A> = 0, EnableIfMatrix<B> = 0>
MatrixLike<A, typename ResultScalar<A, B>::type> operator-(const A& a, const B& b) {
  static_assert(A::rowCount == B::rowCount && A::columnCount == B::columnCount, "shapes must match");
  using S = typename ResultScalar<A, B>::type;
  MatrixLike<A, S> result;
  visitMatrix(result, [&a, &b](unsigned int r, unsigned int c, S& e) { e = a(r, c) - b(r, c); });
  return result;
}

template <typename M, EnableIfMatrix<M> = 0>
MatrixLike<M> operator*(const M& m, typename M::Scalar factor) {
  MatrixLike<M> result;
  visitMatrix(result, [&m, factor](unsigned int r, unsigned int c, typename M::Scalar& e) { e = m(r, c) * factor; });
  return result;
}

template <typename M, EnableIfMatrix<M> = 0>
MatrixLike<M> operator/(const M& m, typename M::Scalar divisor) {
  MatrixLike<M> result;
  visitMatrix(result, [&m, divisor](unsigned int r, unsigned int c, typename M::Scalar& e) { e = m(r, c) / divisor; });
  return result;
}

// The sum of the squares of all elements (not its square root).
template <typename M, EnableIfMatrix<M> = 0>
typename M::Scalar calcSquareSumNorm(const M& m) {
  typename M::Scalar sum = 0;
  visitMatrix(m, [&sum](unsigned int, unsigned int, const typename M::Scalar& e) { sum += e * e; });
  return sum;
}

// Scales the matrix to a square sum of 1. A zero matrix has no direction and stays zero.
template <typename M, EnableIfMatrix<M> = 0>
M& normalizeInPlace(M& m) {
  const typename M::Scalar sum = calcSquareSumNorm(m);
  if (sum == 0) return m;
  const typename M::Scalar factor = 1 / std::sqrt(sum);
  visitMatrix(m, [factor](unsigned int, unsigned int, typename M::Scalar& e) { e *= factor; });
  return m;
}

template <typename M, EnableIfMatrix<M> = 0>
MatrixLike<M> normalize(const M& m) {
  MatrixLike<M> result;
  visitMatrix(result, [&m](unsigned int r, unsigned int c, typename M::Scalar& e) { e = m(r, c); });
  return normalizeInPlace(result);
}

// Copies element (r, c) of the source to element (r, c) of the destination; views let this set a block
// of a matrix or transpose one.
template <typename S, typename D, EnableIfMatrix<S> = 0, EnableIfMatrix<D> = 0>
D& copyMatrix(const S& source, D& destination) {
  static_assert(S::rowCount == D::rowCount && S::columnCount == D::columnCount, "shapes must match");
  for (unsigned int r = 0; r < D::rowCount; ++r) {
    for (unsigned int c = 0; c < D::columnCount; ++c) destination(r, c) = source(r, c);
  }
  return destination;
}

// Each element as a double right-aligned in 15 characters; a line feed after every row but the last.
template <typename M, EnableIfMatrix<M> = 0>
std::ostream& operator<<(std::ostream& out, const M& m) {
  const std::ios_base::fmtflags flags = out.flags();
  for (unsigned int r = 0; r < M::rowCount; ++r) {
    for (unsigned int c = 0; c < M::columnCount; ++c) {
      out << std::setw(15) << std::right << static_cast<double>(m(r, c));
    }
    if (r + 1 < M::rowCount) out << '\n';
  }
  out.flags(flags);
  return out;
}

#endif
