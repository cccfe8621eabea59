/*
 * Exercises the fixed-size matrix template: initial values, element-wise operators, norms, views
 * and text output. Small matrices with known elements are built by helpers and compared element by
 * element, which lets views and plain matrices mix. A view refers to the matrix it was made from,
 * so writing through it changes that matrix.
 */
#include "FixedSizeMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

using M33 = Matrix<3, 3, double>;
using V3 = Matrix<3, 1, double>;

namespace {

V3 column(double a, double b, double c) {
  V3 v;
  v(0, 0) = a;
  v(1, 0) = b;
  v(2, 0) = c;
  return v;
}

// 1..9 row by row.
M33 counting() {
  M33 m;
  // Row 1, column 2 gets 1 * 3 + 2 + 1 = 6.
  visitMatrix(m, [](unsigned int r, unsigned int c, double& e) { e = r * 3 + c + 1; });
  return m;
}

// The loop bounds come from A alone, so b must have at least that shape.
template <typename A, typename B>
void expectEqual(const A& a, const B& b) {
  for (unsigned int r = 0; r < A::rowCount; ++r) {
    for (unsigned int c = 0; c < A::columnCount; ++c) EXPECT_DOUBLE_EQ(a(r, c), b(r, c)) << r << "," << c;
  }
}

}  // namespace

TEST(FixedSizeMatrix, InitialisationAndVisitOrder) {
  const M33 identity(IDENTITY);
  const M33 zero(ZERO);
  for (unsigned int r = 0; r < 3; ++r) {
    for (unsigned int c = 0; c < 3; ++c) {
      EXPECT_EQ(identity(r, c), r == c ? 1.0 : 0.0);
      EXPECT_EQ(zero(r, c), 0.0);
    }
  }
  std::vector<std::pair<unsigned int, unsigned int>> order;
  visitMatrix(identity, [&order](unsigned int r, unsigned int c, const double&) { order.emplace_back(r, c); });
  // Stops the test on a wrong count, since the loop below indexes nine entries.
  ASSERT_EQ(order.size(), 9u);
  // Row by row order: visit 5 must be row 5 / 3 = 1, column 5 % 3 = 2.
  for (unsigned int i = 0; i < 9; ++i) {
    EXPECT_EQ(order[i].first, i / 3);
    EXPECT_EQ(order[i].second, i % 3);
  }
  static_assert(M33::rowCount == 3 && Matrix<2, 4, float>::columnCount == 4, "shape constants");
}

TEST(FixedSizeMatrix, ElementWiseArithmetic) {
  const V3 a = column(1, 2, 3);
  const V3 b = column(10, 20, 30);
  expectEqual(a + b, column(11, 22, 33));
  expectEqual(b - a, column(9, 18, 27));
  expectEqual(-a, column(-1, -2, -3));
  expectEqual(a * 2, column(2, 4, 6));
  expectEqual(b / 4, column(2.5, 5, 7.5));
  static_assert(std::is_same<ResultScalar<V3, V3>::type, double>::value, "double result");

  M33 m = counting();
  // The numbers are first row, first column, row count and column count, which selects the last
  // column: 3, 6, 9.
  SubMatrix<0, 2, 3, 1, M33> third(m);
  expectEqual(third * 10, column(30, 60, 90));  // operators work on views too
  expectEqual(third + a, column(4, 8, 12));
}

TEST(FixedSizeMatrix, NormsAndNormalising) {
  const V3 v = column(3, 4, 0);
  EXPECT_DOUBLE_EQ(calcSquareSumNorm(v), 25.0);
  expectEqual(normalize(v), column(0.6, 0.8, 0));
  V3 w = column(0, 0, -2);
  normalizeInPlace(w);
  expectEqual(w, column(0, 0, -1));
  // No root is taken: 1 + 4 + 9 and so on up to 81 add up to 285.
  EXPECT_DOUBLE_EQ(calcSquareSumNorm(counting()), 285.0);

  // A zero vector has no direction: it stays zero instead of turning into non-numbers.
  V3 zero(ZERO);
  expectEqual(normalize(zero), zero);
  normalizeInPlace(zero);
  expectEqual(zero, V3(ZERO));
}

TEST(FixedSizeMatrix, ViewsReadAndWriteInPlace) {
  M33 m = counting();
  SubMatrix<0, 2, 3, 1, M33> third(m);
  // The source comes first and the destination second; the elements land in m through the view.
  copyMatrix(column(-1, -2, -3), third);
  const double expected[3][3] = {{1, 2, -1}, {4, 5, -2}, {7, 8, -3}};
  for (unsigned int r = 0; r < 3; ++r) {
    for (unsigned int c = 0; c < 3; ++c) EXPECT_EQ(m(r, c), expected[r][c]) << r << "," << c;
  }

  const M33 source = counting();
  M33 transposed(ZERO);
  M33& returned = copyMatrix(TransposeMatrix<const M33>(source), transposed);
  // The result must be the destination itself, not a copy of it.
  EXPECT_EQ(&returned, &transposed);
  for (unsigned int r = 0; r < 3; ++r) {
    for (unsigned int c = 0; c < 3; ++c) EXPECT_EQ(transposed(r, c), source(c, r));
  }

  // A block in the middle of a larger matrix.
  Matrix<4, 4, double> big(ZERO);
  SubMatrix<1, 1, 2, 2, Matrix<4, 4, double>> middle(big);
  copyMatrix(Matrix<2, 2, double>(IDENTITY), middle);
  EXPECT_EQ(big(1, 1), 1.0);
  EXPECT_EQ(big(2, 2), 1.0);
  EXPECT_EQ(big(1, 2), 0.0);
  // Squares cannot cancel, so a sum of 2 proves that nothing outside the two ones was touched.
  EXPECT_DOUBLE_EQ(calcSquareSumNorm(big), 2.0);
}

TEST(FixedSizeMatrix, ColumnVectorText) {
  std::ostringstream out;
  out << column(1, -2.5, 1000000);
  // Each element is right-aligned in 15 characters: 11 spaces plus the four of "-2.5". Line breaks
  // stand between rows only, and the stream's default six digits turn 1000000 into 1e+06.
  EXPECT_EQ(out.str(), std::string(14, ' ') + "1\n" + std::string(11, ' ') + "-2.5\n" + std::string(10, ' ') + "1e+06");

  std::ostringstream left;
  left << std::left << column(1, 2, 3) << "|";
  // The caller's std::left must not change the alignment, and the bar shows that nothing follows
  // the last row.
  EXPECT_EQ(left.str(), std::string(14, ' ') + "1\n" + std::string(14, ' ') + "2\n" + std::string(14, ' ') + "3|");
}
