/*
 * Checks, for configuration texts of various versions, whether the program keeps them, replaces
 * them or offers a restore.
 */
#include "ConfigVersion.h"
#include "IniFile.h"

#include <gtest/gtest.h>

TEST(ConfigVersion, OldConfigurationsAreReplacedOrOfferedARestore) {
  struct Case {
    const char* text;
    ConfigVersionAction action;
  };
  // Below 3.3, or without a readable major number, the text is replaced; 3.3 up to 3.9 leads to
  // the offer, and from 3.10 on it is kept. A stored "don't ask" version silences the offer from
  // 3.12 on, so 3.11 still asks.
  const Case cases[] = {
      {"", ConfigVersionAction::Replace},
      {"major=x\nminor=12\n", ConfigVersionAction::Replace},
      {"major=2\nminor=40\n", ConfigVersionAction::Replace},
      {"major=3\nminor=2\n", ConfigVersionAction::Replace},
      {"major=3\nminor=3\n", ConfigVersionAction::OfferRestore},
      {"major=3\nminor=5\ndontAskMajor=3\ndontAskMinor=11\n", ConfigVersionAction::OfferRestore},
      {"major=3\nminor=5\ndontAskMajor=3\ndontAskMinor=12\n", ConfigVersionAction::Keep},
      {"major=3\nminor=9\ndontAskMajor=4\ndontAskMinor=0\n", ConfigVersionAction::Keep},
      {"major=3\nminor=10\n", ConfigVersionAction::Keep},
      {"major=3\nminor=12\n", ConfigVersionAction::Keep},
      {"major=4\nminor=0\n", ConfigVersionAction::Keep},
  };
  for (const Case& c : cases) {
    IniFile config;
    config.setFromString(c.text);
    EXPECT_EQ(checkConfigVersion(config), c.action) << c.text;
  }
}
