/*
 * Checks the estimate of a magnetometer's constant bias, from the matrix helpers through the
 * sphere fit and the batch logic to the class that keeps the bias in an ini file. Readings taken
 * in many attitudes lie on a sphere around the bias, so the tests make up points around a known
 * centre and expect that centre back. MagCal gathers points into a batch, and magCalUpdate answers
 * 1 on the sample that completes an accepted one. A refused batch leaves the earlier bias in
 * force. The core takes times in microseconds, AndroidMagCalib::update in seconds.
 */
#include "AndroidMagCalib.h"
#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "TempDir.h"
#include "kasa.h"
#include "MagCal.h"
#include "mat.h"
#include "vec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Vector = irr::core::vector3d<double>;

namespace {

// n points spread evenly over a sphere (a Fibonacci lattice).
std::vector<Vector> sphere(const Vector& centre, double radius, int n) {
  std::vector<Vector> points;
  const double golden = 3.141592653589793 * (3 - std::sqrt(5.0));
  for (int i = 0; i < n; ++i) {
    // Slices of equal height have equal area on a sphere, so each point takes the middle of its
    // own slice. With n = 26, y runs from 0.96 to -0.96 and never reaches a pole.
    const double y = 1 - 2 * (i + 0.5) / n, r = std::sqrt(1 - y * y);
    points.push_back(centre + Vector(std::cos(golden * i) * r, y, std::sin(golden * i) * r) * radius);
  }
  return points;
}

// All points share the centre's y. Points in one plane lie on many spheres, so they settle no
// single centre.
std::vector<Vector> circle(const Vector& centre, double radius, int n) {
  std::vector<Vector> points;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * 3.141592653589793 * i / n;
    points.push_back(centre + Vector(std::cos(a), 0, std::sin(a)) * radius);
  }
  return points;
}

// Feeds the samples 0.2 s apart, starting at 1 s; returns what the last one answered.
int feedBatch(MagCal& cal, const std::vector<Vector>& samples) {
  int result = 0;
  // Only the last answer survives the loop, so a result of 1 means that the very last sample
  // completed the batch. With 26 samples that one comes at 6 s, 5 s after the first.
  for (size_t i = 0; i < samples.size(); ++i)
    result = magCalUpdate(&cal, 1000000 + 200000 * i, float(samples[i].X), float(samples[i].Y), float(samples[i].Z));
  return result;
}

// The parameters the fusion runs the calibration with.
MagCal fusionCalibration() {
  MagCal cal;
  // The 3000000 is the batch window in microseconds. The bias starts at 0 and the matrix is the
  // identity, so samples enter the fit unscaled.
  const MagCalConfig config{3000000, 0, 0, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}};
  const DiversityCheckerConfig diversity{6.0f, 10.0f, 48.0f, 0.5f, 2.552f, 8, 1};
  initMagCal(&cal, &config, &diversity);
  return cal;
}

}  // namespace

TEST(MagnetometerCalibrationCore, EigenbasisOfSymmetricMatrices) {
  float diagonal[9] = {2, 0, 0, 0, 7, 0, 0, 0, 5}, values[3], vectors[9];
  ASSERT_TRUE(mat33GetEigenbasis(diagonal, values, vectors));
  // Eigenvalues come out in descending order, and row i of vectors belongs to values[i]: 7 stood
  // at the y position, so its row is (0, 1, 0).
  EXPECT_EQ(std::vector<float>(values, values + 3), (std::vector<float>{7, 5, 2}));
  EXPECT_EQ(std::vector<float>(vectors, vectors + 9), (std::vector<float>{0, 1, 0, 0, 0, 1, 1, 0, 0}));

  const float original[9] = {4, 1, -2, 1, 3, 0.5f, -2, 0.5f, 6};
  float work[9];
  // The check below needs the unaltered matrix, so the call works on a copy.
  std::copy(original, original + 9, work);
  ASSERT_TRUE(mat33GetEigenbasis(work, values, vectors));
  EXPECT_GE(values[0], values[1]);
  EXPECT_GE(values[1], values[2]);
  for (int i = 0; i < 3; ++i) {
    float applied[3];
    // An eigenvector only changes its length under the matrix: the product must equal the vector
    // times its eigenvalue.
    mat33Apply(applied, original, vectors + 3 * i);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(applied[j], values[i] * vectors[3 * i + j], 1e-4) << i;
  }
}

TEST(MagnetometerCalibrationCore, EigenbasisEndsForAnyMatrix) {
  float values[3], vectors[9];
  float notANumber[9] = {1, std::numeric_limits<float>::quiet_NaN(), 0, 0, 1, 0, 0, 0, 1};
  // Elements 1 and 3 mirror each other, so setting both keeps the matrix symmetric.
  notANumber[3] = notANumber[1];
  EXPECT_FALSE(mat33GetEigenbasis(notANumber, values, vectors));
  float infinite[9] = {1, 0, 0, 0, std::numeric_limits<float>::infinity(), 0, 0, 0, 1};
  EXPECT_FALSE(mat33GetEigenbasis(infinite, values, vectors));
  // Rounding never lets elements this large fall below the tolerance: bounded, it gives up.
  float huge[9] = {1e30f, 3e29f, 2e29f, 3e29f, -1e30f, 1e29f, 2e29f, 1e29f, 5e29f};
  // The answer is left open on purpose; the test passes because the call returns at all.
  mat33GetEigenbasis(huge, values, vectors);
}

TEST(MagnetometerCalibrationCore, SphereFit) {
  KasaFit kasa;
  kasaInit(&kasa);
  for (const Vector& p : sphere(Vector(10, -5, 3), 50, 40)) kasaAccumulate(&kasa, float(p.X), float(p.Y), float(p.Z));
  // Normalizing comes after the last sample and before the fit. It answers 0 when nothing was
  // accumulated, as checked further down.
  ASSERT_EQ(kasaNormalize(&kasa), 1);
  float centre[3], radius = 0;
  EXPECT_EQ(kasaFit(&kasa, centre, &radius, 70, 20), 1);
  EXPECT_NEAR(centre[0], 10, 0.01);
  EXPECT_NEAR(centre[1], -5, 0.01);
  EXPECT_NEAR(centre[2], 3, 0.01);
  EXPECT_NEAR(radius, 50, 0.01);

  KasaFit same;
  kasaInit(&same);
  EXPECT_EQ(kasaNormalize(&same), 0);
  // Thirty copies of one point fit any sphere through it, so the equations have no unique
  // solution.
  for (int i = 0; i < 30; ++i) kasaAccumulate(&same, 10, 20, 30);
  kasaNormalize(&same);
  EXPECT_EQ(kasaFit(&same, centre, &radius, 70, 20), 0);  // singular
}

TEST(MagnetometerCalibrationCore, BatchesOnASphereYieldTheBias) {
  struct Case {
    const char* what;
    std::vector<Vector> samples;
    int result;
  } cases[] = {
      {"sphere of 50", sphere(Vector(10, -5, 3), 50, 26), 1},
      {"sphere of 80", sphere(Vector(10, -5, 3), 80, 26), 0},
      {"flat circle", circle(Vector(10, -5, 3), 50, 26), 0},
      {"too few", sphere(Vector(10, -5, 3), 50, 25), 0},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh calibration: a bias of 10 left by an accepted case would break the 0
    // expected of a refused one. The case of 25 samples spans 4.8 s, so it fails for its count and
    // not for its time.
    MagCal cal = fusionCalibration();
    EXPECT_EQ(feedBatch(cal, c.samples), c.result) << c.what;
    float x, y, z;
    magCalGetBias(&cal, &x, &y, &z);
    EXPECT_NEAR(x, c.result ? 10 : 0, 0.05) << c.what;
    EXPECT_NEAR(y, c.result ? -5 : 0, 0.05) << c.what;
    EXPECT_NEAR(cal.radius, c.result ? 50 : 0, 0.05) << c.what;
  }
}

TEST(MagnetometerCalibrationCore, BatchTimingAndSamplesThatAreNotNumbers) {
  MagCal cal = fusionCalibration();
  const std::vector<Vector> points = sphere(Vector(10, -5, 3), 50, 26);
  // All 26 within 3 s: the window has not passed yet; the next sample after it evaluates the batch.
  for (size_t i = 0; i < points.size(); ++i)
    EXPECT_EQ(magCalUpdate(&cal, 1000000 + 100000 * i, float(points[i].X), float(points[i].Y), float(points[i].Z)), 0);
  EXPECT_TRUE(cal.batching);
  // The batch began at 1000000, so its window ends at 4000000 and this is the first microsecond
  // beyond it. The point lies 50 along x from the centre, on the same sphere, and does not disturb
  // the fit.
  EXPECT_EQ(magCalUpdate(&cal, 4000001, 60, -5, 3), 1);
  EXPECT_FALSE(cal.batching);

  // 15 s after its start a sample ends a batch of too few samples; the next opens a new one.
  MagCal sparse = fusionCalibration();
  // With the late sample below the batch holds 25, one fewer than the smallest batch accepted
  // above.
  feedBatch(sparse, sphere(Vector(10, -5, 3), 50, 24));
  EXPECT_EQ(magCalUpdate(&sparse, 16000001, 60, -5, 3), 0);
  EXPECT_FALSE(sparse.batching);
  EXPECT_EQ(sparse.kasa.sampleCount, 0u);
  EXPECT_EQ(magCalUpdate(&sparse, 16100000, 60, -5, 3), 0);
  EXPECT_TRUE(sparse.batching);

  // A sample that is not a number spoils the batch, which then fails instead of looping forever.
  std::vector<Vector> spoiled = sphere(Vector(1, 2, 3), 50, 26);
  spoiled[5].X = std::numeric_limits<double>::quiet_NaN();
  // cal still holds the bias of 10 from the first batch, which shows whether a failed batch
  // overwrites it.
  EXPECT_EQ(feedBatch(cal, spoiled), 0);
  EXPECT_FALSE(cal.batching);
  EXPECT_NEAR(cal.biasX, 10, 0.05);  // the bias in force stays
  // Sums that had taken in the NaN would stay NaN, so this success shows that the failed batch was
  // cleared away.
  EXPECT_EQ(feedBatch(cal, sphere(Vector(1, 2, 3), 50, 26)), 1);
  EXPECT_NEAR(cal.biasX, 1, 0.05);
}

TEST(MagnetometerCalibrationCore, SmallMatrixAlgebra) {
  const float A[9] = {4, 2, 0.6f, 2, 5, 1, 0.6f, 1, 3};
  float inverse[9], product[9], identity[9];
  ASSERT_TRUE(mat33Invert(inverse, A));
  mat33Multiply(product, A, inverse);
  initDiagonalMatrix(identity, 1);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(product[i], identity[i], 1e-5);
  // The second row is twice the first, so the determinant is 0 and no inverse exists.
  const float singular[9] = {1, 2, 3, 2, 4, 6, 0, 0, 1};
  EXPECT_FALSE(mat33Invert(inverse, singular));
  // Expansion along the first row: 56 - 10.8 - 0.6 = 44.6.
  EXPECT_NEAR(mat33Determinant(A), 4 * 14 - 2 * 5.4f + 0.6f * (2 - 3), 1e-4);

  const float b[3] = {1, 2, 3};
  float L[9], x[3], check[3];
  // This decomposition needs a symmetric, positive definite matrix. A is one: its leading minors
  // are 4, 16 and 44.6.
  ASSERT_TRUE(matCholeskyDecomposition(L, A, 3));
  ASSERT_TRUE(matLinearSolveCholesky(x, L, b, 3));
  mat33Apply(check, A, x);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(check[i], b[i], 1e-5);

  float M[16] = {2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 1, 0, 0, 1, 5}, LU[16], y[4], Mx[4];
  const float c[4] = {1, -1, 2, 0.5f};
  // The decomposition replaces its input by the factors, so M stays aside for the check. The
  // solver needs the pivot as well, since it records how the rows were swapped.
  std::copy(M, M + 16, LU);
  uint32_t pivot[4];
  mat44DecomposeLup(LU, pivot);
  mat44Solve(LU, y, c, pivot);
  mat44Apply(Mx, M, y);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Mx[i], c[i], 1e-5);

  // One vector lies on an axis; in the others the smallest component is x, y and z in turn.
  for (const Vector& v : {Vector(0, 0, 1), Vector(1, 2, 3), Vector(3, 1, 2), Vector(5, 4, 0.1)}) {
    float o[3];
    findOrthogonalVector(float(v.X), float(v.Y), float(v.Z), &o[0], &o[1], &o[2]);
    const float in[3] = {float(v.X), float(v.Y), float(v.Z)};
    EXPECT_NEAR(vecDot(o, in, 3), 0, 1e-6);
    EXPECT_NEAR(vecNorm(o, 3), 1, 1e-6);
  }
}

TEST_F(TempDirTest, MagnetometerBiasFile) {
  DiagnosticsCapture capture;
  const std::string file = tmp.write("calibration-kasa.ini", "biasX=12.5\nother=7\n");
  EXPECT_EQ(AndroidMagCalib::fileNameFor(tmp.file("calibration.ini")), file);
  AndroidMagCalib calibration(file);
  // Keys absent from the file count as 0.
  EXPECT_EQ(calibration.getBias(), Vector(12.5, 0, 0));
  EXPECT_EQ(capture.take(), "magnetometer calib: " + file + "\nbias: 12.5, 0, 0 radius: 0\n");

  bool accepted = false;
  int i = 0;
  for (const Vector& p : sphere(Vector(10, -5, 3), 50, 26)) accepted = calibration.update(1.0 + 0.2 * i++, p);
  ASSERT_TRUE(accepted);
  const Vector bias = calibration.getBias();
  // The accepted batch replaces the stored 12.5; it is not added to it.
  EXPECT_NEAR(bias.X, 10, 0.05);
  // Saving writes the file anew, so the foreign key "other" is gone afterwards.
  ASSERT_TRUE(calibration.save());
  const IniFile saved(file);
  EXPECT_EQ(saved.getSection("").size(), 3u);  // exactly the three keys
  EXPECT_NEAR(std::stod(saved.get("", "biasY")), -5, 0.05);
}

// A damaged file gives any number: a bias beyond any magnetometer's range is reported and 0 is used.
TEST_F(TempDirTest, StoredMagnetometerBiasesOutsideTheirRangeAreNotUsed) {
  DiagnosticsCapture capture;
  const std::string file = tmp.write("calibration-kasa.ini", "biasX=1e308\nbiasY=-4999.5\nbiasZ=inf\n");
  AndroidMagCalib calibration(file);
  // Each axis is judged by itself: y lies just inside the limit and is kept although x and z are
  // dropped.
  EXPECT_EQ(calibration.getBias(), Vector(0, -4999.5, 0));
  EXPECT_NE(capture.take().find(file + " biasX = 1e308 lies outside -5000 to 5000; 0 is used\n"), std::string::npos);
}

TEST_F(TempDirTest, FailedMagnetometerBiasSaveIsReported) {
  DiagnosticsCapture capture;
  const std::string file = tmp.file("missing-folder/calibration-kasa.ini");
  AndroidMagCalib calibration(file);
  // Discards what loading reported, so that the last check sees the message of the save alone.
  capture.take();
  EXPECT_FALSE(calibration.save());
  EXPECT_EQ(capture.take(), "The magnetometer calibration could not be saved to " + file + "\n");
}
