#include "DecimalCommaLocale.h"
#include "DiagnosticsCapture.h"
#include "Quaternion.h"
#include "matrix.h"

#include <gtest/gtest.h>

#include <cmath>

using Vec = irr::core::vector3d<double>;

namespace {

const double PI = 3.14159265358979323846;

void expectNear(const Vec& actual, const Vec& expected, double tolerance = 1e-12) {
  EXPECT_NEAR(actual.X, expected.X, tolerance);
  EXPECT_NEAR(actual.Y, expected.Y, tolerance);
  EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

void expectNear(const Matrix3x3& actual, const Matrix3x3& expected, double tolerance = 1e-12) {
  for (int r = 0; r < 3; ++r) expectNear(actual.getRow(r), expected.getRow(r), tolerance);
}

void expectNear(const Quaternion& a, const Quaternion& b, double tolerance = 1e-12) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
  EXPECT_NEAR(a.w, b.w, tolerance);
}

Quaternion yaw(double angle) { return Quaternion(0, std::sin(angle / 2), 0, std::cos(angle / 2)); }
Quaternion pitch(double angle) { return Quaternion(std::sin(angle / 2), 0, 0, std::cos(angle / 2)); }

// An attitude with some of everything.
Matrix3x3 tilted() { return createYawMatrix(0.7) * createPitchMatrix(0.2) * createRollMatrix(-0.4); }

}  // namespace

TEST(RotationMatrix, ElementaryRotations) {
  struct Case {
    const char* name;
    Matrix3x3 m;
    Vec in, out;
  };
  const Case cases[] = {
      {"yaw turns north to east", createYawMatrix(PI / 2), {0, 0, 1}, {1, 0, 0}},
      {"pitch turns forward down", createPitchMatrix(PI / 2), {0, 0, 1}, {0, -1, 0}},
      {"pitch turns up forward", createPitchMatrix(PI / 2), {0, 1, 0}, {0, 0, 1}},
      {"roll turns up to -x", createRollMatrix(PI / 2), {0, 1, 0}, {-1, 0, 0}},
      {"roll turns x to up", createRollMatrix(PI / 2), {1, 0, 0}, {0, 1, 0}},
      {"identity", Matrix3x3(), {1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(c.m * c.in, c.out);
    const irr::core::vector3df f = c.m * irr::core::vector3df(c.in.X, c.in.Y, c.in.Z);
    expectNear(Vec(f.X, f.Y, f.Z), c.out, 1e-6);
  }
}

TEST(RotationMatrix, ConstructionAndAccess) {
  expectNear(Matrix3x3(Vec(0, 1, 0), Vec(0, 0, 1)), Matrix3x3());
  const Matrix3x3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
  expectNear(m.getRow(0), Vec(1, 2, 3));
  expectNear(m.getRow(5), Vec(7, 8, 9));  // any index other than 0 and 1 is 2
  expectNear(m.getRow(-1), Vec(7, 8, 9));
  expectNear(m.getColumn(1), Vec(2, 5, 8));
  expectNear(m.getUpVector(), Vec(2, 5, 8));
  expectNear(m.getForwardVector(), Vec(3, 6, 9));
  expectNear(m.getTranspose().getRow(0), Vec(1, 4, 7));

  Matrix3x3 s;
  s.setColumn(7, Vec(10, 11, 12));
  s.setRow(1, Vec(-1, -2, -3));
  expectNear(s.getColumn(2), Vec(10, -3, 12));
  expectNear(s.getRow(1), Vec(-1, -2, -3));

  // The product composes: first roll, then yaw.
  const Matrix3x3 both = createYawMatrix(PI / 2) * createRollMatrix(PI / 2);
  expectNear(both * Vec(0, 1, 0), Vec(0, 0, 1));
}

TEST(RotationMatrix, HeadingRemoval) {
  expectNear(removeHeadingFromMatrix(createYawMatrix(0.7)), Matrix3x3());
  expectNear(removeHeadingFromMatrix(Matrix3x3()), Matrix3x3());
  const Matrix3x3 level = removeHeadingFromMatrix(tilted());
  EXPECT_NEAR(level.getForwardVector().X, 0.0, 1e-12);  // faces north...
  EXPECT_GT(level.getForwardVector().Z, 0.0);
  expectNear(level, createPitchMatrix(0.2) * createRollMatrix(-0.4));  // ...keeping pitch and bank
  // Nose straight up has no heading to remove.
  expectNear(removeHeadingFromMatrix(createPitchMatrix(-PI / 2)), createPitchMatrix(-PI / 2));
}

TEST(RotationMatrix, TextForm) {
  EXPECT_EQ(Matrix3x3().toString(), "/1, 0, 0\\\n|0, 1, 0|\n\\0, 0, 1/\n");
  EXPECT_EQ(Matrix3x3(0.5, -2, 1234567, 0, 0, 0, 1e-7, 3, 4).toString(),
            "/0.5, -2, 1.23457e+06\\\n|0, 0, 0|\n\\1e-07, 3, 4/\n");
  {
    const DecimalCommaLocale comma;
    EXPECT_EQ(Matrix3x3(0.5, -2, 1000, 0, 0, 0, 0, 0, 1).toString(), "/0.5, -2, 1000\\\n|0, 0, 0|\n\\0, 0, 1/\n");
  }

  DiagnosticsCapture captured;
  Matrix3x3().print();
  EXPECT_EQ(captured.take(), Matrix3x3().toString() + "\n");
}

TEST(RotationMatrix, EngineMatrices) {
  const double alpha = 0.3;
  const irr::core::CMatrix4<float> e = Matrix3x32Matrix4x4(createYawMatrix(alpha));
  EXPECT_FLOAT_EQ(e[2], static_cast<float>(-std::sin(alpha)));
  EXPECT_FLOAT_EQ(e[8], static_cast<float>(std::sin(alpha)));
  const int zeros[] = {3, 7, 11, 12, 13, 14};
  for (int i : zeros) EXPECT_EQ(e[i], 0.0f) << i;
  EXPECT_EQ(e[15], 1.0f);

  // The engine rotates row vectors with it exactly as the matrix rotates column vectors.
  const Matrix3x3 m = tilted();
  irr::core::vector3df v(0.3f, -0.5f, 0.8f);
  Matrix3x32Matrix4x4(m).rotateVect(v);
  expectNear(Vec(v.X, v.Y, v.Z), m * Vec(0.3, -0.5, 0.8), 1e-6);

  // Through the generic matrix, and back with translation ignored.
  Matrix<3, 3, double> generic;
  for (int r = 0; r < 3; ++r) {
    const Vec row = m.getRow(r);
    generic(r, 0) = row.X;
    generic(r, 1) = row.Y;
    generic(r, 2) = row.Z;
  }
  irr::core::CMatrix4<float> fromGeneric = Matrix3D2Matrix4x4(generic);
  EXPECT_EQ(fromGeneric, Matrix3x32Matrix4x4(m));
  fromGeneric.setTranslation(irr::core::vector3df(5, 6, 7));
  expectNear(Matrix4x42Matrix3x3(fromGeneric), m, 1e-6);
}

TEST(QuaternionTest, FromAndToMatrices) {
  for (double a : {-3.0, -1.2, 0.0, 0.6, 2.5, 3.1}) {
    SCOPED_TRACE(a);
    const Quaternion q(createYawMatrix(a));
    expectNear(q, yaw(a));
    expectNear(q.toMatrix(), createYawMatrix(a));
    expectNear(Matrix3x3(q.x, q.y, q.z, q.w), createYawMatrix(a));
  }
  // Every branch of the conversion: rotations by pi about each axis have a trace of -1.
  const Matrix3x3 halfTurns[] = {createPitchMatrix(PI), createYawMatrix(PI), createRollMatrix(PI), tilted()};
  for (const Matrix3x3& m : halfTurns) {
    const Quaternion q(m);
    EXPECT_NEAR(q.dotProduct(q), 1.0, 1e-12);
    expectNear(q.toMatrix(), m, 1e-9);
  }
  // The four-number form scales by the squared norm.
  expectNear(Matrix3x3(0, 0, 0, 2), Matrix3x3(4, 0, 0, 0, 4, 0, 0, 0, 4));
}

TEST(QuaternionTest, AngleAxisAndNormalising) {
  double ax = 9, ay = 9, az = 9, angle = 9;
  Quaternion().toAngleAxis(ax, ay, az, angle);
  expectNear(Vec(ax, ay, az), Vec(0, 1, 0));
  EXPECT_EQ(angle, 0.0);

  Quaternion q;
  q.fromAngleAxis(0, 0, 2, 1.0);  // the axis is taken as given
  expectNear(q, Quaternion(0, 0, 2 * std::sin(0.5), std::cos(0.5)));
  q.fromAngleAxis(0, 0, 1, 1.0).toAngleAxis(ax, ay, az, angle);
  expectNear(Vec(ax, ay, az), Vec(0, 0, 1));
  EXPECT_NEAR(angle, 1.0, 1e-12);

  Quaternion n(0, 3, 0, 4);
  n.normalize();
  expectNear(n, Quaternion(0, 0.6, 0, 0.8));
  Quaternion zero(0, 0, 0, 0);
  zero.normalize();  // nothing to scale: stays as it is rather than turning into non-numbers
  expectNear(zero, Quaternion(0, 0, 0, 0));

  expectNear(yaw(0.4).getInverse(), yaw(-0.4));
  expectNear(yaw(0.4) + pitch(0.2), Quaternion(std::sin(0.1), std::sin(0.2), 0, std::cos(0.2) + std::cos(0.1)));
  expectNear(yaw(0.4) * 2.0, Quaternion(0, 2 * std::sin(0.2), 0, 2 * std::cos(0.2)));
  EXPECT_NEAR(yaw(0.3).angleWith(yaw(-0.5)), 0.8, 1e-12);
  EXPECT_NEAR(yaw(0.3).angleWith(yaw(0.3) * -1.0), 0.0, 1e-6);  // q and -q are one rotation
}

TEST(QuaternionTest, Interpolation) {
  const Quaternion a = yaw(0.2);
  Quaternion r;
  expectNear(r.slerp(a, a, 0.7, 0.05), a);
  expectNear(r.slerp(a, a * -1.0, 0.3, 0.05), a * -1.0);  // the short way round: -a itself

  // Far apart: on the great arc.
  expectNear(r.slerp(yaw(0.0), yaw(2.0), 0.25, 0.05), yaw(0.5));
  expectNear(r.slerp(yaw(0.0), yaw(2.0) * -1.0, 0.25, 0.05), yaw(0.5) * -1.0);
  // 0.6 rad apart the dot product is cos 0.3 > 0.95: linear, then normalised, which lies off the arc.
  r.slerp(yaw(0.0), yaw(0.6), 0.25, 0.05);
  Quaternion linear;
  linear.lerp(yaw(0.0), yaw(0.6), 0.25).normalize();
  expectNear(r, linear);
  EXPECT_GT(std::fabs(r.y - yaw(0.15).y), 1e-6);
  // A threshold of 0 or less never divides by the zero angle of identical rotations.
  expectNear(r.slerp(a, a, 0.5, 0.0), a);
  expectNear(r.slerp(a, a, 0.5, -1.0), a);

  Quaternion l;
  l.lerp(Quaternion(0, 0, 0, 1), Quaternion(0, 2, 0, 1), 0.5);
  expectNear(l, Quaternion(0, 1, 0, 1));  // not normalised
}

TEST(QuaternionTest, LimitedTurn) {
  Quaternion r;
  expectNear(r.slerpByAngle(yaw(0.0), yaw(0.4), 1.0, 0.05), yaw(0.4));  // within reach: the target exactly
  expectNear(r.slerpByAngle(yaw(0.0), yaw(2.0), 0.5, 0.05), yaw(0.5));
  expectNear(r.slerpByAngle(yaw(0.0), yaw(2.0), 0.0, 0.05), yaw(0.0));  // no angle allowed: stays
  expectNear(r.slerpByAngle(yaw(0.0), yaw(2.0), -1.0, 0.05), yaw(0.0));
  expectNear(r.slerpByAngle(yaw(0.3), yaw(0.3), 0.1, 0.05), yaw(0.3));
  expectNear(r.slerpByAngle(yaw(0.3), yaw(0.3) * 1.0000001, 0.1, 0.05), yaw(0.3) * 1.0000001);  // |dot| > 1
}

TEST(QuaternionTest, SubtractingTheRotationAboutAnAxis) {
  expectNear(yaw(0.8).subtractRotationAround(0, 1, 0), Quaternion());
  expectNear(pitch(0.5).subtractRotationAround(0, 1, 0), pitch(0.5));
  expectNear(Quaternion().subtractRotationAround(0, 1, 0), Quaternion());

  // Not normalised on entry: normalised in place first.
  Quaternion scaled = pitch(0.5) * 3.0;
  expectNear(scaled.subtractRotationAround(0, 0, 1), pitch(0.5));
  expectNear(scaled, pitch(0.5));

  // The rotation vector (0.3, 0.4, 0) without its y part is a pitch of 0.3.
  Quaternion q;
  q.fromAngleAxis(0.6, 0.8, 0, 0.5);
  expectNear(q.subtractRotationAround(0, 1, 0), pitch(0.3));
}
