/*
 * Checks the world magnetic model and the functions that turn its field into a frame, a variation
 * and a true heading. The first tests feed coefficient lines to WorldMagneticModel and compare the
 * results with official values; the later ones go through createMagTransform, which uses today's
 * date. WorldMagneticModel takes heights in kilometres, createMagTransform in metres, and both
 * take the longitude before the latitude. Angles come back in radians and are converted here for
 * comparison.
 */
#include "DiagnosticsCapture.h"
#include "WMMCoefficients.h"
#include "WMMTestValues.h"
#include "WorldMagneticModel.h"
#include "magneticModel.h"
#include "timing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double DEGREES = 180 / 3.14159265358979323846;

TEST(WorldMagneticModel, ReadsTheCarriedCoefficientFiles) {
  EXPECT_STREQ("    2020.0            WMM-2020        12/10/2019", wmmCofFile[0]);
  const struct {
    const char* const* lines;
    const char* name;
    double epoch;
  } files[] = {{wmmCofFile, "WMM-2020", 2020.0}, {wmm2025CofFile, "WMM-2025", 2025.0}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    size_t lines = 0;
    while (file.lines[lines] != nullptr) ++lines;
    // One header, 90 coefficient lines and two closing lines. Degree n has the orders 0 to n, so
    // degrees 1 to 12 give 2 + 3 + ... + 13 = 90.
    EXPECT_EQ(1u + 90 + 2, lines);
    EXPECT_EQ(std::string(48, '9'), file.lines[lines - 1]);
    WorldMagneticModel model(file.lines);
    EXPECT_TRUE(model.isValid());
    EXPECT_EQ(12, model.getDegree());
    EXPECT_EQ(file.epoch, model.getEpoch());
    EXPECT_EQ(file.epoch + 5, model.getValidUntil());
    EXPECT_EQ(file.name, model.getName());
  }
}

// Each date's model, chosen by date as the program chooses it, against the official values of
// both models' five years.
TEST(WorldMagneticModel, MeetsEveryOfficialTestValue) {
  DiagnosticsCapture quiet;
  const struct {
    const char* name;
    const WMMTestValue* begin;
    const WMMTestValue* end;
  } tables[] = {{"WMM-2020", std::begin(WMM2020_TEST_VALUES), std::end(WMM2020_TEST_VALUES)},
                {"WMM-2025", std::begin(WMM2025_TEST_VALUES), std::end(WMM2025_TEST_VALUES)}};
  for (const auto& table : tables) {
    for (const WMMTestValue* v = table.begin; v != table.end; ++v) {
      SCOPED_TRACE(testing::Message() << v->decimalYear << " " << v->heightKm << " km " << v->latitude << " "
                                      << v->longitude);
      // The model is chosen anew for every value, so a date assigned to the wrong model shows up
      // in the name check before its numbers are compared.
      const WorldMagneticModel model = magneticModelFor(v->decimalYear);
      EXPECT_EQ(table.name, model.getName());
      const Matrix<3, 3, double> frame = magneticFieldFrame(model.field(v->longitude, v->latitude, v->heightKm));
      EXPECT_NEAR(v->declination, calcMagneticVariation(frame) * DEGREES, 0.01);
      // The frame's inclination counts upward, the published one downward.
      EXPECT_NEAR(v->inclination, -calcMagneticInclination(frame) * DEGREES, 0.01);
    }
  }
  // None of the official dates may cause a report about an outdated model.
  EXPECT_EQ("", quiet.take());
}

TEST(MagneticModel, TheDateChoosesTheModelAndADateBeyondItIsReported) {
  const struct {
    double year;
    const char* name;
    bool reported;
  } cases[] = {
      {2015.0, "WMM-2020", false}, {2020.0, "WMM-2020", false}, {2024.999, "WMM-2020", false},
      {2025.0, "WMM-2025", false}, {2029.99, "WMM-2025", false}, {2030.0, "WMM-2025", true},
      {2033.5, "WMM-2025", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    DiagnosticsCapture capture;
    EXPECT_EQ(c.name, magneticModelFor(c.year).getName());
    const std::string report = capture.take();
    if (!c.reported) {
      EXPECT_EQ("", report);
      continue;
    }
    EXPECT_NE(std::string::npos, report.find("WMM-2025 is valid until 2030.0")) << report;
    // The first line feed is also the last character, so the report is exactly one line. An empty
    // report would pass here too, since both sides would be npos, which is why the text is checked
    // first.
    EXPECT_EQ(report.size() - 1, report.find('\n'));
  }
}

TEST(WorldMagneticModel, LinesThatAreNoModelGiveNoField) {
  const char* const empty[] = {nullptr};
  const char* const headerOnly[] = {"    2020.0            WMM-2020        12/10/2019", nullptr};
  // The line of degree 1 is good, but one of degree 13 makes the whole model invalid instead of
  // being dropped.
  const char* const tooHigh[] = {"2020.0 X", "  1  0  -29404.5  0.0  6.7  0.0", " 13  0  1.0  0.0  0.0  0.0", nullptr};
  for (const char* const* lines : {empty, headerOnly, tooHigh}) {
    WorldMagneticModel model(lines);
    EXPECT_FALSE(model.isValid());
    // An invalid model can still be asked and must answer zero, so callers get no random numbers.
    const GeomagneticVector field = model.field(8, 47, 0);
    EXPECT_EQ(0.0, field.north);
    EXPECT_EQ(0.0, field.down);
  }
  WorldMagneticModel nothing(nullptr);
  EXPECT_FALSE(nothing.isValid());
}

TEST(WorldMagneticModel, BadCoefficientLinesAreSkipped) {
  // Orders above the degree, negative degrees and unreadable lines must not land anywhere.
  const char* const lines[] = {"2020.0 TEST",
                               "  1  0  -30000.0  0.0  0.0  0.0",
                               "  1  5  99999.0  0.0  0.0  0.0",
                               "  1 -1  99999.0  0.0  0.0  0.0",
                               "  1  1  x",
                               "999999999999999999999999999999999999999999999999",
                               nullptr};
  WorldMagneticModel model(lines);
  ASSERT_TRUE(model.isValid());
  // A pure axial dipole: no east component, and at the equator the field points north.
  const GeomagneticVector field = model.field(30, 0, 0);
  EXPECT_NEAR(0.0, field.east, 1e-9);
  // The model's reference radius of 6371.2 km is a little less than the equatorial radius of
  // 6378.137 km, so 30000 shrinks by the cube of their ratio to about 29900, which is why the
  // limit is not 30000.
  EXPECT_GT(field.north, 29000);
}

TEST(WorldMagneticModel, ThePolesHaveAField) {
  WorldMagneticModel model(wmmCofFile);
  for (double latitude : {90.0, -90.0}) {
    const GeomagneticVector field = model.field(0, latitude, 0);
    EXPECT_TRUE(std::isfinite(field.north) && std::isfinite(field.east) && std::isfinite(field.down));
    // At a pole the cosine of the latitude is 0 and the usual formula for the east component
    // divides by it. The comparison point is 0.00009 degrees away, about 10 m, where the formula
    // still works.
    const GeomagneticVector near = model.field(0, latitude * (1 - 1e-6), 0);
    EXPECT_NEAR(near.east, field.east, 1.0);
  }
}

// Builds the expected frame for today without createMagTransform, with the height in kilometres
// handed straight to the model.
Matrix<3, 3, double> todaysFrame(double longitude, double latitude, double heightKm) {
  const time_t now = static_cast<time_t>(getEpochSecs());
  tm utc{};
  gmtime_r(&now, &utc);
  // Keeps a possible report about a date past the newest model out of the test output.
  DiagnosticsCapture quiet;
  // tm_year counts from 1900 and tm_yday from 0, so 1 January gives a whole year and day 181 adds
  // 181 / 365 = 0.496.
  const WorldMagneticModel model = magneticModelFor(1900 + utc.tm_year + utc.tm_yday / 365.0);
  return magneticFieldFrame(model.field(longitude, latitude, heightKm));
}

TEST(MagneticModel, TheFrameIsAnOrthonormalRotationAroundTheField) {
  const Matrix<3, 3, double> frame = createMagTransform({8.5, 47.25}, 500);
  for (unsigned int r = 0; r < 3; ++r) {
    EXPECT_NEAR(1.0, frame(r, 0) * frame(r, 0) + frame(r, 1) * frame(r, 1) + frame(r, 2) * frame(r, 2), 1e-12);
  }
  // Only rows 1 and 2 need this check, because a row 0 that is their cross product is
  // perpendicular to both.
  EXPECT_NEAR(0.0, frame(1, 0) * frame(2, 0) + frame(1, 1) * frame(2, 1) + frame(1, 2) * frame(2, 2), 1e-12);
  // Row 0 is row 1 x row 2, and row 1 has no component against the upward direction.
  EXPECT_NEAR(frame(1, 1) * frame(2, 2) - frame(1, 2) * frame(2, 1), frame(0, 0), 1e-12);
  EXPECT_GT(frame(1, 1), 0);
  // In the northern hemisphere the field points down and north.
  EXPECT_LT(frame(2, 1), 0);
  EXPECT_GT(frame(2, 2), 0);
}

TEST(MagneticModel, HeightsAreMetresAboveTheEllipsoid) {
  const Matrix<3, 3, double> high = createMagTransform({-100, 60}, 10000);
  const Matrix<3, 3, double> expected = todaysFrame(-100, 60, 10);
  // What the frame would be if the 10000 metres were passed on as kilometres. Its required
  // distance from the result shows that the test can tell the two units apart.
  const Matrix<3, 3, double> wrongUnit = todaysFrame(-100, 60, 10000);
  double expectedDifference = 0, wrongDifference = 0;
  for (unsigned int c = 0; c < 3; ++c) {
    expectedDifference = std::max(expectedDifference, std::fabs(expected(2, c) - high(2, c)));
    wrongDifference = std::max(wrongDifference, std::fabs(wrongUnit(2, c) - high(2, c)));
  }
  // The date of the first call may lie a day before the test's (a change of about 1e-6).
  EXPECT_LT(expectedDifference, 1e-5);
  EXPECT_GT(wrongDifference, 1e-4);
}

TEST(MagneticModel, VariationIsEastPositive) {
  // Eastern Australia lies well east of magnetic north, the eastern United States well west.
  EXPECT_GT(calcMagneticVariation(createMagTransform({151.2, -33.9}, 0)) * DEGREES, 5);
  EXPECT_LT(calcMagneticVariation(createMagTransform({-74.0, 40.7}, 0)) * DEGREES, -5);
}

TEST(MagneticModel, TrueHeadingAddsTheVariationWithoutWrapping) {
  const ChartPosition sydney{151.2, -33.9};
  const double variation = calcMagneticVariation(createMagTransform(sydney, 0)) * DEGREES;
  EXPECT_DOUBLE_EQ(90 + variation, calcTrueHeading(sydney, 90));
  EXPECT_DOUBLE_EQ(359 + variation, calcTrueHeading(sydney, 359));
  // The variation at this place is above 5 degrees, so 359 becomes more than 364. Callers that
  // need a heading below 360 must wrap it themselves.
  EXPECT_GT(calcTrueHeading(sydney, 359), 360);
}

TEST(MagneticModel, AVerticalFieldStillGivesARotation) {
  // A vertical field has no horizontal part to take a direction from. Row 1 is then expected to
  // point north, which gives the variation 0.
  const Matrix<3, 3, double> down = magneticFieldFrame({0, 0, 50000});
  EXPECT_EQ(0.0, calcMagneticVariation(down));
  EXPECT_NEAR(-90.0, calcMagneticInclination(down) * DEGREES, 1e-12);
  EXPECT_EQ(1.0, down(1, 2));
  EXPECT_NEAR(1.0, std::fabs(down(0, 0)), 1e-12);
  // A field of zero has no length to divide by, so the frame falls back to ones on the diagonal.
  const Matrix<3, 3, double> none = magneticFieldFrame({0, 0, 0});
  EXPECT_EQ(1.0, none(0, 0));
  EXPECT_EQ(1.0, none(2, 2));
}

TEST(MagneticModel, TheDateIsAnnouncedOnceAtMost) {
  DiagnosticsCapture capture;
  createMagTransform({0, 0}, 0);
  const std::string first = capture.take();
  // Another test in the same process may have caused the announcement already, so an empty text is
  // accepted; its content is checked only when this test made the first call.
  if (!first.empty()) {
    // Past the newest model's years a second line says so.
    EXPECT_EQ(0u, first.find("decimalYear: 20"));
    EXPECT_EQ(std::string::npos, first.find("decimalYear", 1));
  }
  // Neither another place nor the heading function may announce the date again.
  createMagTransform({10, 10}, 0);
  calcTrueHeading({20, 20}, 5);
  EXPECT_EQ("", capture.take());
}

TEST(MagneticModel, ThreadsShareTheModel) {
  const ChartPosition place{8.5, 47.25};
  std::vector<double> variations(8, 0.0);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < variations.size(); ++i) {
    // Each thread writes only its own element of a vector that is not resized meanwhile, so the
    // results need no lock. Run alone, this test also has the threads make the first call
    // together.
    threads.emplace_back([&variations, i, place] {
      for (int k = 0; k < 50; ++k) variations[i] = calcMagneticVariation(createMagTransform(place, 100.0 * k));
    });
  }
  for (auto& t : threads) t.join();
  // The last round of every thread uses the height 100 * 49 = 4900 m, so the results must be equal
  // to the last bit.
  for (double v : variations) EXPECT_EQ(variations[0], v);
}

}  // namespace
