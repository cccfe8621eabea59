#include "FusionFixture.h"
#include "FlightPath.h"

#include <cmath>

TEST_F(FusionPassTest, LevelAtRestPublishesLevelAttitude) {
  start();
  SampleSet s;
  s.fix = goodFix(100000);
  s.hasFix = true;
  source.set(s);
  run(300);
  const FusionData data = published();
  EXPECT_NEAR(rollOf(data.attitude.matrix), 0, 0.5);
  EXPECT_NEAR(pitchOf(data.attitude.matrix), 0, 0.5);
}
