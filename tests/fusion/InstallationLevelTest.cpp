#include "InstallationLevel.h"

#include <gtest/gtest.h>

#include <cmath>

// Gravity seen by a device at rest in its own axes, read back as its pitch and roll in the cockpit.
TEST(InstallationLevel, ReadsPitchAndRollFromGravity) {
  const double g = 9.81;
  const double s = g * 0.5;                      // sin 30°
  const double c = g * 0.8660254037844386;       // cos 30°
  const struct {
    double x, y, z;
    double pitch, roll;
  } cases[] = {
      {0, -g, 0, 0, 0},     // upright
      {0, -c, s, 30, 0},    // leaning back
      {0, -c, -s, -30, 0},  // leaning forward
      {s, -c, 0, 0, -30},   // rolled one way
      {-s, -c, 0, 0, 30},   // and the other
      {0, g, 0, 0, 180},    // upside down
  };
  for (const auto& k : cases) {
    const InstallationLevel level({k.x, k.y, k.z});
    EXPECT_NEAR(level.getPitch(), k.pitch, 1e-6) << k.x << " " << k.y << " " << k.z;
    EXPECT_NEAR(level.getRoll(), k.roll, 1e-6) << k.x << " " << k.y << " " << k.z;
    EXPECT_NEAR(level.getLength(), g, 1e-9);
    EXPECT_TRUE(level.isAtRest());
  }
}

// Only about one g with a y component to measure the roll from counts as rest.
TEST(InstallationLevel, IsAtRestOnlyNearOneGWithAYComponent) {
  const struct {
    double x, y, z;
    bool atRest;
  } cases[] = {
      {0, -8.0, 0, true},   {0, -11.0, 0, true},   {0, -7.99, 0, false}, {0, -11.01, 0, false},
      {9.81, 0, 0, false},  {0, 0, 9.81, false},   {0, 0, 0, false},
  };
  for (const auto& k : cases)
    EXPECT_EQ(InstallationLevel({k.x, k.y, k.z}).isAtRest(), k.atRest) << k.x << " " << k.y << " " << k.z;
}
