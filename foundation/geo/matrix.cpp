/*
 * Builds and applies 3x3 rotations in double and converts them to and from the engine's float
 * matrices. The ELEMENTS table of member pointers lets the row and column accessors, the matrix
 * product and the conversions address the nine named fields by index. Products are formed from
 * rows and columns, so in a * b the rotation b acts first and a then turns the result in the fixed
 * frame. Nothing here normalises, so any scale in the input carries through.
 */
#include "matrix.h"
#include "diagnostics.h"

#include <cmath>
#include <locale>
#include <sstream>

using Vec = irr::core::vector3d<double>;

namespace {

// Element (r, c) of a Matrix3x3.
constexpr double Matrix3x3::*ELEMENTS[3][3] = {
    {&Matrix3x3::m00, &Matrix3x3::m01, &Matrix3x3::m02},
    {&Matrix3x3::m10, &Matrix3x3::m11, &Matrix3x3::m12},
    {&Matrix3x3::m20, &Matrix3x3::m21, &Matrix3x3::m22},
};

// Indices other than 0 and 1 address 2.
int clampIndex(int index) { return index == 0 || index == 1 ? index : 2; }

// Looks up the table unclamped: r and c must be 0 to 2. The public accessors pass their index
// through clampIndex first.
double element(const Matrix3x3& m, int r, int c) { return m.*ELEMENTS[r][c]; }

irr::core::CMatrix4<float> toEngine(const Matrix3x3& m) {
  irr::core::CMatrix4<float> result;  // identity: no translation, last element 1
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) result[4 * c + r] = static_cast<float>(element(m, r, c));
  }
  return result;
}

}  // namespace

Matrix3x3::Matrix3x3() : Matrix3x3(1, 0, 0, 0, 1, 0, 0, 0, 1) {}

Matrix3x3::Matrix3x3(double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21,
                     double m22)
    : m00(m00), m01(m01), m02(m02), m10(m10), m11(m11), m12(m12), m20(m20), m21(m21), m22(m22) {}

// The three calls together fill all nine fields, which have no value before. With up (0, 1, 0) and
// forward (0, 0, 1) column 0 becomes (1, 0, 0), the right wing pointing east.
Matrix3x3::Matrix3x3(const Vec& up, const Vec& forward) {
  setColumn(0, up.crossProduct(forward));
  setColumn(1, up);
  setColumn(2, forward);
}

// A half-angle form: y = w = 0.7071 gives m02 = 2wy = 1, m20 = -1 and m00 = 0, the same as
// createYawMatrix for 90 degrees. The diagonal uses all four squares so that a non-unit quaternion
// scales every element alike.
Matrix3x3::Matrix3x3(double x, double y, double z, double w)
    : Matrix3x3(w * w + x * x - y * y - z * z, 2 * x * y - 2 * w * z, 2 * w * y + 2 * x * z,  //
                2 * x * y + 2 * w * z, w * w - x * x + y * y - z * z, 2 * y * z - 2 * w * x,  //
                2 * x * z - 2 * w * y, 2 * y * z + 2 * w * x, w * w - x * x - y * y + z * z) {}

void Matrix3x3::setColumn(int index, const Vec& v) {
  const int c = clampIndex(index);
  this->*ELEMENTS[0][c] = v.X;
  this->*ELEMENTS[1][c] = v.Y;
  this->*ELEMENTS[2][c] = v.Z;
}

void Matrix3x3::setRow(int index, const Vec& v) {
  const int r = clampIndex(index);
  this->*ELEMENTS[r][0] = v.X;
  this->*ELEMENTS[r][1] = v.Y;
  this->*ELEMENTS[r][2] = v.Z;
}

Vec Matrix3x3::getColumn(int index) const {
  const int c = clampIndex(index);
  return Vec(element(*this, 0, c), element(*this, 1, c), element(*this, 2, c));
}

Vec Matrix3x3::getRow(int index) const {
  const int r = clampIndex(index);
  return Vec(element(*this, r, 0), element(*this, r, 1), element(*this, r, 2));
}

Vec Matrix3x3::getUpVector() const { return getColumn(1); }

Vec Matrix3x3::getForwardVector() const { return getColumn(2); }

// For a pure rotation this is also the inverse.
Matrix3x3 Matrix3x3::getTranspose() const { return Matrix3x3(m00, m10, m20, m01, m11, m21, m02, m12, m22); }

Vec Matrix3x3::operator*(const Vec& v) const {
  return Vec(getRow(0).dotProduct(v), getRow(1).dotProduct(v), getRow(2).dotProduct(v));
}

irr::core::vector3df Matrix3x3::operator*(const irr::core::vector3df& v) const {
  const Vec result = *this * Vec(v.X, v.Y, v.Z);
  return irr::core::vector3df(static_cast<float>(result.X), static_cast<float>(result.Y),
                              static_cast<float>(result.Z));
}

// Collected in a separate result, because each element needs whole rows and columns of both
// operands.
Matrix3x3 Matrix3x3::operator*(const Matrix3x3& other) const {
  Matrix3x3 result;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) result.*ELEMENTS[r][c] = getRow(r).dotProduct(other.getColumn(c));
  }
  return result;
}

std::string Matrix3x3::toString() const {
  static const char* const OPEN[3] = {"/", "|", "\\"};
  static const char* const CLOSE[3] = {"\\", "|", "/"};
  std::ostringstream out;
  // A global locale with a decimal comma would blur the numbers with the ", " separators.
  out.imbue(std::locale::classic());
  for (int r = 0; r < 3; ++r) {
    out << OPEN[r] << element(*this, r, 0) << ", " << element(*this, r, 1) << ", " << element(*this, r, 2)
        << CLOSE[r] << '\n';
  }
  return out.str();
}

void Matrix3x3::print() const { diagText(toString() + '\n'); }

// With the nose in column 2, a positive angle lowers it: 30 degrees gives forward (0, -0.5,
// 0.866).
Matrix3x3 createPitchMatrix(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return Matrix3x3(1, 0, 0, 0, c, -s, 0, s, c);
}

Matrix3x3 createYawMatrix(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return Matrix3x3(c, 0, s, 0, 1, 0, -s, 0, c);
}

// Column 0 becomes (c, s, 0), so a positive angle raises the right wing.
Matrix3x3 createRollMatrix(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return Matrix3x3(c, -s, 0, s, c, 0, 0, 0, 1);
}

// The yaw stands on the left to turn about the fixed vertical, not the aircraft's own up axis.
// Facing east, forward is (1, 0, 0), the heading atan2(1, 0) is 90 degrees, and the yaw by -90
// brings forward to (0, 0, 1).
Matrix3x3 removeHeadingFromMatrix(const Matrix3x3& m) {
  // The heading of the forward column; atan2 needs no normalising, and gives 0 for a vertical nose.
  return createYawMatrix(-std::atan2(m.m02, m.m22)) * m;
}

irr::core::CMatrix4<float> Matrix3x32Matrix4x4(Matrix3x3 m) { return toEngine(m); }

irr::core::CMatrix4<float> Matrix3D2Matrix4x4(const Matrix<3, 3, double>& m) {
  return toEngine(Matrix3x3(m(0, 0), m(0, 1), m(0, 2), m(1, 0), m(1, 1), m(1, 2), m(2, 0), m(2, 1), m(2, 2)));
}

// Widens float to double, so a matrix that went through the engine format keeps only float
// precision.
Matrix3x3 Matrix4x42Matrix3x3(irr::core::CMatrix4<float> m) {
  Matrix3x3 result;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) result.*ELEMENTS[r][c] = m[4 * c + r];
  }
  return result;
}
