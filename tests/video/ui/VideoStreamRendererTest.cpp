// The projection's geometry: the quad of a camera's field of view, the mounting rotation's senses
// and the pointer test over a projected outline.

#include "VideoStreamRenderer.h"
#include "VideoStreamSettings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace irr;

// At a distance of 500 the half width is tan(45) * 500 = 500. The half height is tan(33.75) * 500,
// about 334; the other formula would give 375, so the test tells the two apart.
TEST(VideoStreamRenderer, AQuarterTurnAt4To3SpansTheWidthAndThePlainAngleShareOfTheHeight) {
  const VideoStreamSettings settings(90, 0, 0, 0, "");
  const auto corners = VideoStreamRenderer::quadCorners(settings, 4.0 / 3.0, 500.0);
  // The vertical half angle is 90 / (4/3) / 2 = 33.75 degrees, not the angle of tan(45) * 3/4.
  const float up = static_cast<float>(std::tan(33.75 / 57.29577950560105) * 500.0);
  // Top left, top right, bottom left, bottom right, all on the plane 500 ahead. This is not the
  // order of an outline for pointerInOutline, which goes round the edge.
  const core::vector3df expected[4] = {{-500, up, 500}, {500, up, 500}, {-500, -up, 500}, {500, -up, 500}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].X, expected[i].X, 0.01) << i;
    EXPECT_NEAR(corners[i].Y, expected[i].Y, 0.01) << i;
    EXPECT_NEAR(corners[i].Z, expected[i].Z, 0.01) << i;
  }
}

TEST(VideoStreamRenderer, MountingAnglesTurnTheCameraAsMounted) {
  // A direction in the camera's own axes and where the mounting has to turn it. X points right, Y
  // up and Z ahead.
  struct Case {
    VideoStreamSettings settings;
    core::vector3df from;
    core::vector3df to;
    const char* what;
  };
  const double s = std::sin(30 / 57.29577950560105);
  const double c = std::cos(30 / 57.29577950560105);
  // The last case fixes the order of the turns. Pitch 30 first turns ahead into (0, -0.5, 0.87),
  // and yaw 90 then swings that to (0.87, -0.5, 0). With yaw first the result would be (1, 0, 0),
  // since a turn about X leaves it as it is.
  const Case cases[] = {
      {{60, 0, 90, 0, ""}, {0, 0, 1}, {1, 0, 0}, "yaw 90: looks to the right"},
      {{60, 0, 90, 0, ""}, {0, 0, -1}, {-1, 0, 0}, "yaw 90: the picture faces the aircraft"},
      {{60, 30, 0, 0, ""}, {0, 0, 1}, {0, float(-s), float(c)}, "pitch 30: looks down"},
      {{60, 0, 0, 30, ""}, {1, 0, 0}, {float(c), float(s), 0}, "roll 30: the right edge goes up"},
      {{60, 30, 90, 0, ""}, {0, 0, 1}, {float(c), float(-s), 0}, "yaw after pitch: down and right"},
  };
  for (const Case& k : cases) {
    core::vector3df turned;
    VideoStreamRenderer::mountRotation(k.settings).rotateVect(turned, k.from);
    EXPECT_NEAR(turned.X, k.to.X, 1e-5) << k.what;
    EXPECT_NEAR(turned.Y, k.to.Y, 1e-5) << k.what;
    EXPECT_NEAR(turned.Z, k.to.Z, 1e-5) << k.what;
  }
}

TEST(VideoStreamRenderer, APointerIsOnTheOutlineByTheMajorityOfItsCrossingCounts) {
  // Outline order: top left, bottom left, bottom right, top right.
  const std::array<core::vector2df, 4> square = {
      core::vector2df(100, 100), core::vector2df(100, 200), core::vector2df(200, 200), core::vector2df(200, 100)};
  // A square standing on its corner, reaching 70 from its middle (150, 150). The pointer (95, 95)
  // lies within its bounding box but outside its edges, so a test of the box alone would fail.
  const std::array<core::vector2df, 4> tilted = {
      core::vector2df(150, 80), core::vector2df(80, 150), core::vector2df(150, 220), core::vector2df(220, 150)};
  const struct {
    const std::array<core::vector2df, 4>& outline;
    core::vector2df pointer;
    bool inside;
  } cases[] = {
      {square, {150, 150}, true}, {square, {101, 199}, true},  {square, {50, 150}, false},
      {square, {150, 250}, false}, {square, {300, 300}, false}, {tilted, {150, 150}, true},
      {tilted, {95, 95}, false},   {tilted, {150, 210}, true},  {tilted, {210, 210}, false},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(VideoStreamRenderer::pointerInOutline(k.outline, k.pointer), k.inside)
        << k.pointer.X << ", " << k.pointer.Y;
  }
  // A pointer on a corner: decided by the votes, the same each time.
  const bool corner = VideoStreamRenderer::pointerInOutline(square, {100, 100});
  // Asks for a repeatable answer and leaves open which one it is.
  EXPECT_EQ(VideoStreamRenderer::pointerInOutline(square, {100, 100}), corner);
}
