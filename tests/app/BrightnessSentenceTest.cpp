/*
 * Pins the brightness command's exact bytes and the percent-to-level curve behind it.
 */
#include "brightnessSentence.h"

#include <gtest/gtest.h>

TEST(BrightnessSentence, SentencesCarryLevelAndChecksum) {
  EXPECT_EQ(createBRLED(65), "$BRLED,65*72\r\n");
  EXPECT_EQ(createBRLED(255), "$BRLED,255*43\r\n");
  EXPECT_EQ(createBRLED(0), "$BRLED,0*41\r\n");
  EXPECT_EQ(createBRLED(1), "$BRLED,1*40\r\n");
}

TEST(BrightnessSentence, PercentFollowsASquareLawAndIsClamped) {
  // Nonzero levels fit 1 + 254 * (percent / 100)^2, rounded: 50 gives 64.5, hence 65.
  const struct {
    int percent;
    int level;
  } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {5, 2}, {10, 4}, {50, 65}, {99, 250}, {100, 255}, {150, 255}};
  for (const auto& c : cases) EXPECT_EQ(brightnessLevel(c.percent), c.level) << c.percent;
}
