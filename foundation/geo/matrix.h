#ifndef VANTREL_MATRIX_H
#define VANTREL_MATRIX_H

#include "FixedSizeMatrix.h"

#include <matrix4.h>
#include <vector3d.h>

#include <string>

// A 3x3 rotation matrix acting on column vectors (v' = M v), stored row by row. Attitudes keep the
// right-wing direction in column 0, up in column 1 and forward (nose) in column 2, in the flat frame
// (x east, y up, z north). Angles are radians.
class Matrix3x3 {
 public:
  // The identity.
  Matrix3x3();
  Matrix3x3(double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21,
            double m22);
  // Columns (up x forward, up, forward); nothing is normalised.
  Matrix3x3(const irr::core::vector3d<double>& up, const irr::core::vector3d<double>& forward);
  // The rotation of the quaternion (x, y, z, w); for a quaternion that is not a unit, that rotation times
  // its squared norm.
  Matrix3x3(double x, double y, double z, double w);

  // Columns and rows 0, 1 and 2; any other index addresses 2.
  void setColumn(int index, const irr::core::vector3d<double>& v);
  void setRow(int index, const irr::core::vector3d<double>& v);
  irr::core::vector3d<double> getColumn(int index) const;
  irr::core::vector3d<double> getRow(int index) const;
  irr::core::vector3d<double> getUpVector() const;
  irr::core::vector3d<double> getForwardVector() const;
  Matrix3x3 getTranspose() const;

  irr::core::vector3d<double> operator*(const irr::core::vector3d<double>& v) const;
  // Computed in double.
  irr::core::vector3df operator*(const irr::core::vector3df& v) const;
  Matrix3x3 operator*(const Matrix3x3& other) const;

  // Three lines: /a, b, c\ then |d, e, f| then \g, h, i/, each ended by a line feed.
  std::string toString() const;
  void print() const;

  double m00, m01, m02;
  double m10, m11, m12;
  double m20, m21, m22;
};

// About the x axis: a positive angle turns +z toward -y.
Matrix3x3 createPitchMatrix(double angle);
// About the y axis: a positive angle turns north (+z) toward east (+x), increasing a heading.
Matrix3x3 createYawMatrix(double angle);
// About the z axis: a positive angle turns +y toward -x.
Matrix3x3 createRollMatrix(double angle);
// The attitude turned about the vertical so that it faces north, keeping pitch and bank.
Matrix3x3 removeHeadingFromMatrix(const Matrix3x3& m);

// The engine multiplies row vectors: its element [4c + r] holds row r, column c of the rotation.
irr::core::CMatrix4<float> Matrix3x32Matrix4x4(Matrix3x3 m);
irr::core::CMatrix4<float> Matrix3D2Matrix4x4(const Matrix<3, 3, double>& m);
// The rotation part of an engine matrix; translation and the fourth row and column are ignored.
Matrix3x3 Matrix4x42Matrix3x3(irr::core::CMatrix4<float> m);

#endif
