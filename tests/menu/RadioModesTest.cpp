/*
 * Checks the rules behind the radio modes without any window. modeOf goes from the receivers'
 * present use to a mode number and the frequency to show, plan goes from a mode number to the use
 * of each receiver and a message, and the text functions convert and step frequencies given in
 * MHz. Both directions share the same numbers, such as 4 for ILS.
 */
#include "radioModes.h"

#include <gtest/gtest.h>

namespace {

using namespace radiomodes;

// A frequency is shown only where a looked-at receiver is on a localizer; the other rows expect 0.
// Uses that fit no mode give mode 0.
TEST(RadioModes, TheModeTheReceiversStandFor) {
  const struct {
    unsigned count;
    Capability first;
    uint64_t firstHz;
    Capability second;
    uint64_t secondHz;
    int mode;
    uint64_t shownHz;
  } cases[] = {
      {2, ADSB_1090, 1090000000, LOCALIZER, 110300000, 5, 110300000},
      {1, LOCALIZER, 109500000, NONE, 0, 6, 109500000},
      {2, ADSB_1090, 1090000000, ADSB_1090, 1090000000, 0, 0},  // a pair the menu never sets
      {2, LOCALIZER, 110300000, GLIDESLOPE, 335000000, 4, 110300000},
      {2, ADSB_1090, 1090000000, UAT_978, 978000000, 1, 0},
      {2, UAT_978, 978000000, NONE, 0, 3, 0},
      {1, NONE, 0, LOCALIZER, 1, 0, 0},  // receiver 1 is not looked at with one receiver
  };
  for (const auto& c : cases) {
    // Starts at 7, a value no row expects, so a modeOf that leaves it unwritten fails even where 0
    // is right.
    uint64_t shown = 7;
    EXPECT_EQ(modeOf(c.count, c.first, c.firstHz, c.second, c.secondHz, shown), c.mode) << c.first << " " << c.second;
    EXPECT_EQ(shown, c.shownHz) << c.first << " " << c.second;
  }
}

// ILS on a localizer channel takes the paired glideslope; on a VOR channel it is refused and
// nothing is said of a switch that does not happen.
TEST(RadioModes, WhatApplyingAModeDoes) {
  // The arguments are mode, number of receivers and frequency. The plan has an entry for each
  // receiver, so the third, which ILS does not need, is set to NONE.
  const Plan ils = plan(4, 3, 110300000);
  ASSERT_EQ(ils.outcome, Plan::SWITCH);
  ASSERT_EQ(ils.receivers.size(), 3u);
  EXPECT_EQ(ils.receivers[0].capability, LOCALIZER);
  EXPECT_EQ(ils.receivers[0].frequencyHz, 110300000u);
  EXPECT_EQ(ils.receivers[1].capability, GLIDESLOPE);
  EXPECT_EQ(ils.receivers[1].frequencyHz, 335000000u);
  EXPECT_EQ(ils.receivers[2].capability, NONE);
  EXPECT_EQ(ils.message, L"Switching to ILS (LOC+GS) ...\nThis may take a few seconds ...");

  const Plan vor = plan(4, 2, 110200000);
  EXPECT_EQ(vor.outcome, Plan::INVALID_LOCALIZER);
  EXPECT_TRUE(vor.receivers.empty());
  EXPECT_EQ(vor.message, L"Error: Invalid localizer frequency.");

  // Mode 1 needs two receivers, one for 1090 MHz and one for 978 MHz.
  EXPECT_EQ(plan(1, 1, 0).message, L"Error: Probably not enough radios available.");
  // A mode of -1 ends in the same outcome as too few radios.
  EXPECT_EQ(plan(-1, 2, 0).outcome, Plan::NOT_ENOUGH_RADIOS);
  // Having no receiver at all has its own message, which wins over "not enough".
  EXPECT_EQ(plan(2, 0, 0).message, L"Error: No radio available.");
  const Plan off = plan(0, 1, 108000000);
  EXPECT_EQ(off.message, L"Turning off Radios ...\nThis may take a few seconds ...");
  EXPECT_EQ(off.receivers[0].capability, NONE);
  // The frequency passed in is 0 and plays no part: this mode brings its own two.
  const Plan both = plan(1, 2, 0);
  EXPECT_EQ(both.receivers[0].frequencyHz, 1090000000u);
  EXPECT_EQ(both.receivers[1].frequencyHz, 978000000u);
}

TEST(RadioModes, FrequencyTextAndSteps) {
  std::wstring text = L"108.000";
  for (int i = 0; i < 3; ++i) text = stepped(text, 50000);
  EXPECT_EQ(text, L"108.150");
  EXPECT_EQ(frequencyOf(L"110.30"), 110300000u);
  EXPECT_EQ(frequencyOf(L"abc"), 0u);
  EXPECT_EQ(frequencyText(110300000), L"110.300");
  // 0.5 MHz less 1 MHz would fall below zero, so the result is held at 0.
  EXPECT_EQ(stepped(L"0.5", -1000000), L"0.000");
}

}  // namespace
