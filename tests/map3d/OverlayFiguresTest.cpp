// The figures of the flight display over the 3D view: read-out texts, marker colours, deviations,
// the angle-of-attack images, the tape scales and the turn-rate window.

#include "AirSpeed_Data.h"
#include "GroundSpeed_Data.h"
#include "overlayFigures.h"
#include "remainingRouteText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using irr::core::rect;

// Rounding to tens comes before the split: 995 becomes 1000 and reads 12-style as 10 and 00, while
// 994.4 stays a whole 990. The huge altitude is held at 2147483647 and then rounds up to
// 2147483650, which no longer fits a 32-bit int.
TEST(OverlayFigures, AltitudeReadoutSplitsOffTheLastTwoDigitsOfLongPositiveTexts) {
  struct Case {
    double altitude;
    const wchar_t* large;
    const wchar_t* small;
  };
  for (const Case& c : {Case{1234, L"12", L"30"}, Case{950, L"950", L""}, Case{-1234, L"-1230", L""},
                        Case{994.4, L"990", L""}, Case{995, L"10", L"00"}, Case{12345, L"123", L"50"},
                        Case{0.4, L"0", L""}, Case{1e12, L"21474836", L"50"}}) {
    const AltitudeReadout r = altitudeReadout(c.altitude);
    EXPECT_EQ(r.large, c.large) << c.altitude;
    EXPECT_EQ(r.small, c.small) << c.altitude;
  }
}

TEST(OverlayFigures, VerticalSpeedLabelsAndValuesFollowTheUnit) {
  // Metres per second in one foot per minute, 0.00508. The tick stands for 1000 feet per minute,
  // so its label becomes 1000 x 0.00508 = 5.08, shown as 5.
  const double metresPerSecond = 0.3048 / 60;
  EXPECT_EQ(verticalSpeedTickLabel(1, false), L"1 ");
  EXPECT_EQ(verticalSpeedTickLabel(1, true), L"-1 ");
  EXPECT_EQ(verticalSpeedTickLabel(metresPerSecond, false), L"5 ");
  EXPECT_EQ(verticalSpeedTickLabel(metresPerSecond, true), L"-5 ");
  struct Case {
    int fpm;
    double factor;
    bool fpmUnit;
    const wchar_t* text;
  };
  // Feet per minute round to tens with halves away from zero, so -1235 gives -1240. In metres per
  // second 500 x 0.00508 = 2.54 keeps one decimal, but 10.0025 and 0 show none.
  for (const Case& c : {Case{1234, 1, true, L"1230"}, Case{-1235, 1, true, L"-1240"}, Case{0, 1, true, L"0"},
                        Case{500, metresPerSecond, false, L"2.5"}, Case{-500, metresPerSecond, false, L"-2.5"},
                        Case{1969, metresPerSecond, false, L"10"}, Case{0, metresPerSecond, false, L"0"}}) {
    EXPECT_EQ(verticalSpeedValueText(c.fpm, c.factor, c.fpmUnit), c.text) << c.fpm;
  }
}

TEST(OverlayFigures, SafeAltitudeMarkerTurnsFromRedOverYellowToGreen) {
  struct Case {
    double feet;
    // Alpha, red, green, blue. Up to 200 feet green grows by 255 / 200 a foot under full red; from
    // there to 400 feet red falls at the same rate, and beyond both ends the colour stays.
    uint32_t colour;
  };
  // 100 x 1.275 is 127.49999999999999 in doubles, so the halves round down.
  for (const Case& c : {Case{-50, 0xffff0000}, Case{0, 0xffff0000}, Case{100, 0xffff7f00}, Case{200, 0xffffff00},
                        Case{300, 0xff7fff00}, Case{400, 0xff00ff00}, Case{3000, 0xff00ff00}}) {
    EXPECT_EQ(safeAltitudeMarkerColour(c.feet), c.colour) << c.feet;
  }
}

TEST(OverlayFigures, IlsDeviationIsCentredOnTheBeamAndFullAtOneSide) {
  double d = -1;
  // The deviation is the first signal's share of a sum in which the second weighs 1.24 times: 1.24
  // / (1.24 + 1.24 x 1) = 0.5, the beam's centre.
  ASSERT_TRUE(ilsDeviation(1.24f, 1.0f, d));
  EXPECT_NEAR(d, 0.5, 1e-6);
  EXPECT_EQ(ilsDeviationOffset(d, 300, 200), 0);
  ASSERT_TRUE(ilsDeviation(0, 1, d));
  // A share of 0 lies half the scale from the centre: (0 - 0.5) x 300 = -150, still within the
  // limit of 200.
  EXPECT_EQ(ilsDeviationOffset(d, 300, 200), -150);
  ASSERT_TRUE(ilsDeviation(1, 0, d));
  EXPECT_EQ(ilsDeviationOffset(d, 300, 120), 120) << "kept within half the panel";
  EXPECT_FALSE(ilsDeviation(0, 0, d));
  // Two signals this close to zero count as no reception, although their sum is not exactly zero.
  EXPECT_FALSE(ilsDeviation(0.000004f, 0.000004f, d));
  EXPECT_FALSE(ilsDeviation(std::nanf(""), 1, d));
  // Since 1 / 1.24 is 0.8064516, the sum all but vanishes while the signals are strong. The share
  // may then be huge with either sign, so only the offset's magnitude is checked against the
  // limit.
  ASSERT_TRUE(ilsDeviation(1, -0.8064516f, d)) << "a signal whose weighted sum is zero";
  EXPECT_LE(std::abs(ilsDeviationOffset(d, 300, 120)), 120);
}

TEST(OverlayFigures, AngleOfAttackPicksOneOfSevenImagesAndNeedsAMaximum) {
  struct Case {
    float angle;
    int image;
  };
  // The image is the share times seven, cut to a whole number and kept within 0 to 6: 9 of 10
  // gives 6.3 and image 6, 1.5 of 10 gives 1.05 and image 1.
  for (const Case& c : {Case{0, 0}, Case{5, 3}, Case{9, 6}, Case{10, 6}, Case{25, 6}, Case{-3, 0}, Case{1.5f, 1}}) {
    float q = -1;
    ASSERT_TRUE(angleOfAttackShare(c.angle, 10, q));
    EXPECT_EQ(angleOfAttackImage(q), c.image) << c.angle;
  }
  float q = -1;
  EXPECT_FALSE(angleOfAttackShare(3, 0, q));
  EXPECT_FALSE(angleOfAttackShare(3, -1, q));
  EXPECT_FALSE(angleOfAttackShare(3, std::nanf(""), q));
  EXPECT_FALSE(angleOfAttackShare(std::nanf(""), 10, q));
  // Both arguments are finite, but their quotient overflows a float, so the result needs a check
  // as well as the inputs.
  EXPECT_FALSE(angleOfAttackShare(3e38f, 1e-30f, q));
  EXPECT_EQ(angleOfAttackImage(std::nanf("")), 0);
}

TEST(OverlayFigures, TheRouteLineRoundsTheMinutesOnceAndCarriesThem) {
  struct Case {
    double length;
    int seconds;
    const wchar_t* text;
  };
  // Hours and minutes must come from one rounded count of minutes: 3599 s is 60 minutes and reads
  // 01:00, not 00:60. Exactly half a minute rounds down, as 3570 and 30 show. From 604800 s, one
  // week, the time is dropped, and a negative length empties the whole text.
  for (const Case& c : {Case{9.96, 3725, L"10.0NM 01:02h"}, Case{12.5, 3599, L"13NM 01:00h"},
                        Case{1, 3570, L"1.0NM 00:59h"}, Case{1, 3571, L"1.0NM 01:00h"}, Case{1, 30, L"1.0NM 00:00h"},
                        Case{1, 31, L"1.0NM 00:01h"}, Case{1, 360000, L"1.0NM 100:00h"},
                        Case{1, 604799, L"1.0NM 168:00h"}, Case{1, 604800, L"1.0NM"}, Case{-1, 60, L""}}) {
    EXPECT_EQ(remainingRouteText(c.length, c.seconds, nullptr, true), c.text) << c.seconds;
  }
}

TEST(OverlayFigures, DirectionsRoundOnceThenWrap) {
  struct Case {
    double direction;
    int degrees;
  };
  // Rounding has to precede the wrap: 359.5 becomes 360 and then 0, whereas wrapping first would
  // leave a reading of 360. Likewise -0.6 becomes -1 and then 359.
  for (const Case& c : {Case{359.5, 0}, Case{359.4, 359}, Case{0.4, 0}, Case{-0.6, 359}, Case{720.2, 0},
                        Case{180.5, 181}}) {
    EXPECT_EQ(wholeDegrees(c.direction), c.degrees) << c.direction;
  }
}

TEST(OverlayFigures, TapeRangesOfZeroTakeTheirFallback) {
  EXPECT_EQ(tapeRange(60, 40), 60);
  EXPECT_EQ(tapeRange(0, 40), 40);
  EXPECT_EQ(tapeRange(-5, 400), 400);
  // NaN compares false with any number, so a test for zero or less alone would let it through as a
  // range.
  EXPECT_EQ(tapeRange(std::nan(""), 40), 40);
}

namespace {

// One call of the tick callback, recorded: the tick's value, its pixel offset along the tape and
// whether it is a major tick.
struct OverlayTick {
  int value;
  int offset;
  bool major;
};

std::vector<OverlayTick> overlaySpeedTicks(double v, double range, int ih, int fh) {
  std::vector<OverlayTick> ticks;
  // The value on the centre line, the pixels per unit and the tape's inner height; the range must
  // not be zero here because it divides the height.
  const TapeScale scale{v, ih / range, ih};
  forEachTapeTick(scale, range, 10, fh, [&](int s, int y, bool major) { ticks.push_back({s, y, major}); });
  return ticks;
}

// Keeps the order in which the ticks were placed, so comparing the result with a list also checks
// that the values ascend.
std::vector<int> overlayTickValues(const std::vector<OverlayTick>& ticks, bool major) {
  std::vector<int> values;
  for (const OverlayTick& t : ticks)
    if (t.major == major) values.push_back(t.value);
  return values;
}

}  // namespace

TEST(OverlayFigures, SpeedTapeTicksSpanTheRangeAndLabelsReachOneTextHeightBeyond) {
  // 60 knots over 240 pixels: 4 pixels a knot, 97 knots on the centre line.
  const std::vector<OverlayTick> ticks = overlaySpeedTicks(97, 60, 240, 20);
  // Half the range on either side spans 67 to 127 knots. Labels reach 20 pixels, or 5 knots,
  // further, which brings in 130; minor ticks do not, so 65 is absent.
  EXPECT_EQ(overlayTickValues(ticks, true), (std::vector<int>{70, 80, 90, 100, 110, 120, 130}));
  EXPECT_EQ(overlayTickValues(ticks, false), (std::vector<int>{75, 85, 95, 105, 115, 125}));
  // Larger values stand higher: 100 knots lies at (97 - 100) x 4 + 120 = 108, just above the
  // centre at 120.
  for (const OverlayTick& t : ticks) EXPECT_EQ(t.offset, static_cast<int>((97 - t.value) * 4 + 120)) << t.value;
  // Without the text's height the label above the top (130, 8 pixels above) is gone.
  EXPECT_EQ(overlayTickValues(overlaySpeedTicks(97, 60, 240, 0), true), (std::vector<int>{70, 80, 90, 100, 110, 120}));
  // An altitude tape in hundreds with negative values below the centre.
  std::vector<int> hundreds;
  // Both ends of the range, -200 and 200, belong to the tape, and negative hundreds must still be
  // recognised as major ticks.
  forEachTapeTick(TapeScale{0, 1, 400}, 400, 100, 10, [&](int s, int, bool major) {
    if (major) hundreds.push_back(s);
  });
  EXPECT_EQ(hundreds, (std::vector<int>{-200, -100, 0, 100, 200}));
}

// Labels 10 knots apart stand 1.2 text heights apart at least, else the step grows 1-2-5.
TEST(OverlayFigures, TapeLabelStepsKeepTheLabelsApart) {
  const struct {
    int step;
    double pixelsPerUnit;
    int textHeight;
    int expected;
  } cases[] = {
      {10, 4.0, 20, 10},      // 40 px for 24 px of text
      {10, 2.0, 20, 20},      // 20 px: too close, 40 px at 20 knots
      {10, 0.9, 20, 50},      // 9, 18 and 36 px too close
      {10, 0.1, 20, 500},     // a wide range on a short tape
      {100, 0.45, 25, 100},   // the altitude tape: 45 px a hundred feet
      {10, 0.0, 20, 10},      // no scale: the step stays, nothing is placed anyway
      {10, std::nan(""), 20, 10},
  };
  for (const auto& c : cases) {
    // The step climbs through 10, 20, 50, 100, 200 and 500 until it fits. At 0.1 pixels a knot 200
    // knots give 20 pixels, short of the 24 needed, and 500 give 50.
    const int step = tapeLabelStep(c.step, c.pixelsPerUnit, c.textHeight);
    EXPECT_EQ(step, c.expected) << c.step << " at " << c.pixelsPerUnit;
    // Leaves out the zero and the NaN scale, for which no step could meet the distance.
    if (c.pixelsPerUnit > 0) {
      EXPECT_GE(step * c.pixelsPerUnit, 1.2 * c.textHeight) << c.step;
    }
  }
}

TEST(OverlayFigures, TapesWithoutRoomOrWithoutANumberPlaceNoTicks) {
  int ticks = 0;
  // One counter serves both kinds of tape, so a single tick from any of the calls below fails the
  // test.
  const auto count = [&](int, int, bool) { ++ticks; };
  forEachTapeTick(TapeScale{97, 0, 0}, 60, 10, 20, count);  // a panel too small for an inner rectangle
  forEachTapeTick(TapeScale{std::nan(""), 4, 240}, 60, 10, 20, count);
  forEachTapeTick(TapeScale{1e300, 4, 240}, 60, 10, 20, count);
  forEachTrackTick(std::nan(""), 40, 400, count);
  forEachTrackTick(355, 40, 0, count);
  EXPECT_EQ(ticks, 0);
  // NaN has no int value, so the offset is a fixed one just left of the tape; the enormous
  // direction below is limited before it becomes an int.
  EXPECT_EQ(trackTapeOffset(350, std::nan(""), 10, 400), -1);
  EXPECT_EQ(trackTapeOffset(350, 1e300, 10, 400), 1000000);
}

TEST(OverlayFigures, TrackTapeTicksWrapAcrossNorth) {
  const auto ticks = [](double track, double range, int iw) {
    std::vector<OverlayTick> out;
    forEachTrackTick(track, range, iw, [&](int t, int x, bool major) { out.push_back({t, x, major}); });
    return out;
  };
  // The view spans 335 to 375 degrees at 10 pixels a degree. The tick at 335 stands on pixel 0 and
  // is placed, the one at 375 would stand on pixel 400 and is not. Values run on past 360
  // unwrapped, which keeps the offsets linear.
  const std::vector<OverlayTick> north = ticks(355, 40, 400);
  EXPECT_EQ(overlayTickValues(north, true), (std::vector<int>{340, 350, 360, 370}));
  EXPECT_EQ(overlayTickValues(north, false), (std::vector<int>{335, 345, 355, 365}));
  for (const OverlayTick& t : north) EXPECT_EQ(t.offset, 200 + (t.value - 355) * 10) << t.value;
  const std::vector<OverlayTick> east = ticks(5, 40, 400);
  EXPECT_EQ(overlayTickValues(east, true), (std::vector<int>{-10, 0, 10, 20}));
  EXPECT_EQ(trackTapeOffset(350, 30, 10, 400), 600) << "30 deg lies 40 deg right of 350";
  EXPECT_EQ(trackTapeOffset(350, 340, 10, 400), 100);
}

TEST(OverlayFigures, CorrectPFDRectPullsATallTapeIntoTheBandKeepingItsShape) {
  const rect<int> panel(0, 0, 400, 300);
  struct Case {
    rect<int> tape;
    rect<int> corrected;
  };
  // The band runs from 50 to 250. Each side moves in by 0.3 of the overshoot, rounded: 10 pixels
  // over the top take 3 off left and right. The top is corrected first and pulls the bottom up
  // too, so in the last case 280 becomes 270 and the remaining 20 take another 6 from each side.
  for (const Case& c : {Case{{100, 40, 160, 260}, {103, 50, 157, 250}},   // 10 over each edge
                        Case{{100, 60, 160, 240}, {100, 60, 160, 240}},   // already inside
                        Case{{100, 45, 160, 200}, {102, 50, 158, 195}},   // over the top only: s = 1.5 -> 2
                        Case{{100, 100, 160, 262}, {104, 112, 156, 250}}, // over the bottom only: s = 3.6 -> 4
                        Case{{100, 40, 160, 280}, {109, 70, 151, 250}}}) { // the top's shift leaves 20 below

    rect<int> r = c.tape;
    correctPFDRect(r, 50, panel, 0.3);
    EXPECT_EQ(r, c.corrected) << c.tape.UpperLeftCorner.Y << " " << c.tape.LowerRightCorner.Y;
  }
}

TEST(OverlayFigures, SlipAndTurnMarksApproachTheirReach) {
  EXPECT_EQ(slipPointerOffset(160, 0), 0);
  EXPECT_EQ(slipPointerOffset(160, 10), 80);
  EXPECT_EQ(slipPointerOffset(160, -0.1), slipPointerOffset(160, 0.1));
  // At 0.1 pointer and ball have both covered about 0.16 of their reach, 13 of 80 and 48 of 300
  // pixels.
  EXPECT_EQ(slipPointerOffset(160, 0.1), 13);
  EXPECT_EQ(slipBallOffset(300, 0.1), 48);
  EXPECT_EQ(slipBallOffset(300, 50), 300);
  EXPECT_EQ(turnRateReadoutOffset(400, 3), 100);
  // The offset is a magnitude, so the direction of the turn is not in it.
  EXPECT_EQ(turnRateReadoutOffset(400, -3), 100);
  EXPECT_EQ(turnRateReadoutOffset(400, 0), 0);
}

TEST(OverlayFigures, TurnRateWindowAveragesAboutAFifthOfASecond) {
  TurnRateWindow window;
  window.add(10.0, 3);
  EXPECT_EQ(window.average, 0) << "the first rate closes the empty window";
  window.add(10.1, 3);
  window.add(10.2, 6);
  // In doubles 10.2 - 10.0 falls just short of 0.2, so the window is still open.
  EXPECT_EQ(window.average, 0);
  window.add(10.25, 9);
  // The rate that closes the window is not part of its average: (3 + 3 + 6) / 3 = 4, and the 9
  // becomes the first sample of the next window.
  EXPECT_DOUBLE_EQ(window.average, 4);
  EXPECT_EQ(window.samples, 1u);
}

TEST(OverlayFigures, SpeedTapeChoosesAirspeedUnlessItIsUnmeasuredOrWrong) {
  const AirSpeed_Data slow(15, 100);
  const AirSpeed_Data unmeasured(0, 0);
  const AirSpeed_Data cruise(95, 100);
  const GroundSpeed_Data ground(30, 100);
  struct Case {
    const AirSpeed_Data* air;
    bool wrong;
    const GroundSpeed_Data* ground;
    double knots;
    bool airspeed;
    bool box;
  };
  // A slow but measured airspeed stays chosen, reads 0 and has the ground speed shown in the box.
  // An unmeasured or wrong one gives way to the ground speed, yet remains in use when there is
  // none, as 95 shows.
  for (const Case& c : {Case{&slow, false, &ground, 0, true, true}, Case{&unmeasured, false, &ground, 30, false, false},
                        Case{&cruise, true, &ground, 30, false, false}, Case{&cruise, true, nullptr, 95, true, false},
                        Case{&unmeasured, false, nullptr, 0, true, false}, Case{nullptr, false, &ground, 30, false, false},
                        Case{nullptr, false, nullptr, 0, false, false}}) {
    const TapeSpeed s = tapeSpeed(c.air, c.wrong, c.ground);
    EXPECT_EQ(s.knots, c.knots);
    EXPECT_EQ(s.airspeed, c.airspeed);
    EXPECT_EQ(s.groundSpeedBox, c.box);
  }
}

TEST(OverlayFigures, HeadingReadoutPrefersTrueThenMagneticThenTrack) {
  const float none = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    bool usable;
    float trueHeading;
    float magneticHeading;
    bool variation;
    const wchar_t* label;
    const wchar_t* value;
  };
  // NaN marks a heading without a value, and an unusable source is passed over even when it holds
  // numbers. The track, 87.5 rounded to 88, needs the variation; without it the read-out is n/A.
  for (const Case& c : {Case{true, 10.6f, 123.4f, true, L"True Heading:", L"11"},
                        Case{true, none, 123.4f, true, L"Mag. Heading:", L"123"},
                        Case{true, none, none, true, L"Mag. Track:", L"88"},
                        Case{false, 10.6f, 123.4f, true, L"Mag. Track:", L"88"},
                        Case{false, 10.6f, 123.4f, false, L"Mag. Heading:", L"n/A"}}) {
    const HeadingReadout r = headingReadout(c.usable, c.trueHeading, c.magneticHeading, c.variation, 87.5);
    // The label is a plain character pointer, so its text has to be compared rather than its
    // address.
    EXPECT_STREQ(r.label, c.label);
    EXPECT_EQ(r.value, c.value);
  }
}
