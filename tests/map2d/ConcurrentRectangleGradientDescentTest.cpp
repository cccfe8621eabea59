#include "ConcurrentRectangleGradientDescent.h"
#include "BoundedWait.h"
#include "DiagnosticsCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double DEGREE = 0.017453292522222223;
const irr::core::rect<double> SPACE(-3840, -2160, 3840, 2160);

// Labels stacked over one anchor; with a threshold of 0 the descent never settles.
void addStack(RectangleGradientDescent& rgd, int count) {
  for (int i = 0; i < count; ++i) {
    RectangleGradientDescent::Rectangle r;
    r.size = irr::core::vector2d<double>(40, 12);
    r.anchorWidth = r.anchorHeight = 10;
    rgd.addRectangle(r);
  }
}

bool waitForEnd(ConcurrentRectangleGradientDescent& runner) {
  return boundedwait::waitUntil([&] { return !runner.isRunning(); });
}

TEST(ConcurrentRectangleGradientDescent, ARunEndsWithTheMovedRectanglesAndCanBeStartedAgain) {
  DiagnosticsCapture diagnostics;
  ConcurrentRectangleGradientDescent runner(SPACE);
  EXPECT_FALSE(runner.isRunning());
  RectangleGradientDescent& rgd = runner.getRectangleGradientDescent();
  addStack(rgd, 2);
  rgd.getRectangle(1)->rectangle.position = irr::core::vector2d<double>(30, 0);
  rgd.getRectangle(1)->box = rgd.getRectangle(1)->rectangle.convertToRect();
  ASSERT_TRUE(runner.start(400, DEGREE, 0.01, false, 15.0));
  ASSERT_TRUE(waitForEnd(runner));
  EXPECT_EQ(diagnostics.take(), "CRGD finished\n");
  EXPECT_LT(rgd.getRectangle(0)->rectangle.angle, 0);
  EXPECT_GT(rgd.getRectangle(1)->rectangle.angle, 0);
  EXPECT_TRUE(runner.start(400, DEGREE, 0.01, false, 15.0));
  EXPECT_TRUE(waitForEnd(runner));
}

// Two labels over one anchor, which the descent alone leaves on top of each other: the run ends with
// them apart.
TEST(ConcurrentRectangleGradientDescent, ARunLeavesNoLabelsOverlappingThatHaveRoom) {
  DiagnosticsCapture diagnostics;
  ConcurrentRectangleGradientDescent runner(SPACE);
  RectangleGradientDescent& rgd = runner.getRectangleGradientDescent();
  addStack(rgd, 2);
  ASSERT_TRUE(runner.start(400, DEGREE, 0.01, false, 15.0));
  ASSERT_TRUE(waitForEnd(runner));
  EXPECT_EQ(diagnostics.take(), "CRGD finished\n");
  const irr::core::rect<double>& a = rgd.getRectangle(0)->box;
  const irr::core::rect<double>& b = rgd.getRectangle(1)->box;
  EXPECT_FALSE(a.UpperLeftCorner.X < b.LowerRightCorner.X && b.UpperLeftCorner.X < a.LowerRightCorner.X &&
               a.UpperLeftCorner.Y < b.LowerRightCorner.Y && b.UpperLeftCorner.Y < a.LowerRightCorner.Y);
}

TEST(ConcurrentRectangleGradientDescent, AStartDuringARunIsRefusedAndAbortWaitsForItsEnd) {
  DiagnosticsCapture diagnostics;
  ConcurrentRectangleGradientDescent runner(SPACE);
  runner.abort();  // none in progress: returns at once
  addStack(runner.getRectangleGradientDescent(), 20);
  // The stack may settle before the second call when the main thread is held up on a busy
  // machine; then that run has ended and the pair is tried again.
  std::string finished;
  bool refused = false;
  for (int attempt = 0; attempt < 100 && !refused; ++attempt) {
    ASSERT_TRUE(waitForEnd(runner));
    ASSERT_TRUE(runner.start(4000000, DEGREE, 0.0, false, 1e9));
    finished += "CRGD finished\n";
    refused = !runner.start(400, DEGREE, 0.01, false, 15.0);
    if (!refused) finished += "CRGD finished\n";
  }
  EXPECT_TRUE(refused);
  runner.abort();
  EXPECT_FALSE(runner.isRunning());
  EXPECT_EQ(diagnostics.take(), finished);
}

TEST(ConcurrentRectangleGradientDescent, DestroyingARunnerDuringARunWaitsForIt) {
  DiagnosticsCapture diagnostics;
  {
    ConcurrentRectangleGradientDescent runner(SPACE);
    addStack(runner.getRectangleGradientDescent(), 20);
    ASSERT_TRUE(runner.start(4000000, DEGREE, 0.0, false, 1e9));
  }
  EXPECT_EQ(diagnostics.take(), "CRGD finished\n");
}

// No iteration with a limit of 0 iterations; exactly one with a time limit of 0.
TEST(ConcurrentRectangleGradientDescent, TheLimitsOfARun) {
  DiagnosticsCapture diagnostics;
  const struct {
    unsigned int maxIterations;
    double timeLimit;
    double angle;
  } cases[] = {{0, 15.0, 0.0}, {400, 0.0, DEGREE / 2}};
  for (const auto& entry : cases) {
    ConcurrentRectangleGradientDescent runner(SPACE);
    addStack(runner.getRectangleGradientDescent(), 2);
    ASSERT_TRUE(runner.start(entry.maxIterations, DEGREE, 0.0, false, entry.timeLimit));
    ASSERT_TRUE(waitForEnd(runner));
    EXPECT_EQ(diagnostics.take(), "CRGD finished\n");
    EXPECT_DOUBLE_EQ(runner.getRectangleGradientDescent().getRectangle(0)->rectangle.angle, entry.angle);
  }
  ConcurrentRectangleGradientDescent empty(SPACE);
  ASSERT_TRUE(empty.start(400, DEGREE, 0.01, false, 15.0));
  EXPECT_TRUE(waitForEnd(empty));
}

}  // namespace
