/*
 * Works out the texts, colours and pixel offsets of the flight display from plain numbers, without
 * drawing anything. Apart from TurnRateWindow, which gathers rates from call to call, the
 * functions keep no changing state and can be called in any order. Several use a negated
 * comparison or isnan, so that an input that is no number ends in a defined result instead of
 * reaching a cast to int.
 */
#include "overlayFigures.h"

#include "AirSpeed_Data.h"
#include "GroundSpeed_Data.h"
#include "convertTo.h"
#include "mathUtils.h"
#include "roundHalfAway.h"

#include <algorithm>

namespace {

// The airspeed shown as 0 below this many knots (a pitot tube reads noise at rest).
constexpr double kOverlayLowestAirspeed = 20;
// The pointer and ball reach half their way at these accelerations (g) and turn rates (deg/s).
constexpr double kOverlaySlipGain = 1.732875;
// exp(-0.23105 * 3) is about 0.5, so half the way is reached at 3 deg/s; the slip gain does the
// same at 0.4 g.
constexpr double kOverlayTurnGain = 0.23105;

}  // namespace

long long roundedToTens(double value) { return static_cast<long long>(roundHalfAway(value * 0.1)) * 10; }

// "990" and "-1230" stay whole in large and leave small empty.
AltitudeReadout altitudeReadout(double altitudeInUnits) {
  const int a = roundHalfAway(altitudeInUnits);
  AltitudeReadout readout{convertToWString(roundedToTens(a)), std::wstring()};
  if (readout.large.size() > 3 && readout.large[0] != L'-') {
    readout.small = readout.large.substr(readout.large.size() - 2);
    readout.large.resize(readout.large.size() - 2);
  }
  return readout;
}

// Adding 0.5 before the cast rounds: a factor of 0.00508 gives 5.58, cut to 5, so the label is "5
// ".
std::wstring verticalSpeedTickLabel(double factorFromFeetPerMinute, bool negative) {
  const std::wstring digits = convertToWString(static_cast<int>(1000 * factorFromFeetPerMinute + 0.5));
  return (negative ? L"-" : L"") + digits.substr(0, 1) + L" ";
}

std::wstring verticalSpeedValueText(int feetPerMinute, double factorFromFeetPerMinute, bool unitIsFeetPerMinute) {
  if (unitIsFeetPerMinute) return convertToWString(roundedToTens(feetPerMinute));
  const double u = feetPerMinute * factorFromFeetPerMinute;
  if (std::fabs(u - roundHalfAway(u)) >= 0.01) return roundToString<wchar_t>(u, 1);
  return convertToWString(roundHalfAway(u));
}

// The two ramps overlap: at 80 ft red is clamped to 255 and green is 102, at 200 ft both are 255,
// at 320 ft red is 102 and green is clamped to 255.
uint32_t safeAltitudeMarkerColour(double feetAboveSafeAltitude) {
  const auto channel = [](double v) { return static_cast<uint32_t>(std::clamp(roundHalfAway(v), 0, 255)); };
  const uint32_t red = channel((feetAboveSafeAltitude - 400) * -1.275);
  const uint32_t green = channel(feetAboveSafeAltitude * 1.275);
  return 0xff000000u | red << 16 | green << 8;
}

// The 90 Hz amplitude is weighted, so the beam lies where amplitude150 is 0.8064516 times
// amplitude90; equal amplitudes give about 0.446. share is left untouched when false is returned.
bool ilsDeviation(float amplitude90, float amplitude150, double& share) {
  if (!(amplitude90 + amplitude150 >= 0.00001f)) return false;
  const double weighted90 = amplitude90 * 0.8064516;
  share = weighted90 / (amplitude150 + weighted90);
  return true;
}

// A share of 0.75 on a smaller side of 200 gives 0.5 * 100 = 50 pixels.
int ilsDeviationOffset(double share, int smallerSide, int limit) {
  const double x = (2 * share - 1) * (smallerSide / 2.0);
  // A zero weighted sum (amplitudes of opposite signs) gives no number: that is full deflection too.
  if (std::isnan(x)) return limit;
  return static_cast<int>(std::clamp(x, -static_cast<double>(limit), static_cast<double>(limit)));
}

// share is written before the finite test, so it may be used only after true.
bool angleOfAttackShare(float angle, float maximum, float& share) {
  if (!(maximum > 0)) return false;
  share = angle / maximum;
  return std::isfinite(share);
}

// Each image covers a seventh: 0.5 gives 3.5, image 3. Comparing with 6 before the cast keeps huge
// shares out of it.
int angleOfAttackImage(float share) {
  const float index = share * 7;
  if (!(index > 0)) return 0;
  return index >= 6 ? 6 : static_cast<int>(index);
}

// Rounding comes before the remainder, so 359.6 becomes 360 and then 0; -90 becomes 270.
int wholeDegrees(double direction) {
  const int degrees = roundHalfAway(direction) % 360;
  return degrees < 0 ? degrees + 360 : degrees;
}

double tapeRange(double range, double fallback) { return range > 0 ? range : fallback; }

// For step 100, 0.1 pixels per unit and text 20 high, 24 pixels are needed: 100 and 200 give 10
// and 20, 500 gives 50 and is taken. If no candidate is wide enough, the given step comes back.
int tapeLabelStep(int step, double pixelsPerUnit, int textHeight) {
  if (step < 1 || !(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return step;
  const double needed = 1.2 * textHeight;
  static const int kTapeStepFactors[] = {1, 2, 5};
  for (long long decade = 1; decade <= 1000000; decade *= 10) {
    for (int factor : kTapeStepFactors) {
      const long long candidate = step * factor * decade;
      if (candidate * pixelsPerUnit >= needed) return static_cast<int>(candidate);
    }
  }
  return step;
}

// forEachTrackTick ends its loops at the first offset outside the tape, so a direction that cannot
// be placed must yield such an offset.
int trackTapeOffset(double track, double direction, double pixelsPerDegree, int innerWidth) {
  const double x = innerWidth / 2.0 - AngleDiff(track, direction) * pixelsPerDegree;
  // Off the left end for a direction that is no number; far off either end for absurd ones.
  if (std::isnan(x)) return -1;
  return static_cast<int>(std::clamp(x, -1e6, 1e6));
}

// The rectangle shrinks about its centre: a top 10 too high with ratio 0.5 takes 10 off the top
// and the bottom and 5 off the left and the right. The bottom is tested on the rectangle already
// corrected at the top.
void correctPFDRect(irr::core::rect<int>& rect, int margin, const irr::core::rect<int>& panel, double ratio) {
  const int top = panel.UpperLeftCorner.Y + margin;
  const int bottom = panel.LowerRightCorner.Y - margin;
  if (rect.UpperLeftCorner.Y < top) {
    const int d = top - rect.UpperLeftCorner.Y;
    const int s = roundHalfAway(d * ratio);
    rect = irr::core::rect<int>(rect.UpperLeftCorner.X + s, top, rect.LowerRightCorner.X - s,
                                rect.LowerRightCorner.Y - d);
  }
  if (rect.LowerRightCorner.Y > bottom) {
    const int d = rect.LowerRightCorner.Y - bottom;
    const int s = roundHalfAway(d * ratio);
    rect = irr::core::rect<int>(rect.UpperLeftCorner.X + s, rect.UpperLeftCorner.Y + d, rect.LowerRightCorner.X - s,
                                bottom);
  }
}

// Only the size of the acceleration counts, so the caller has to choose the side. A scale 200 wide
// gives 50 pixels at 0.4 g.
int slipPointerOffset(int scaleWidth, double lateralAcceleration) {
  return roundHalfAway(scaleWidth * 2.5 / 5 * (1 - std::exp(-std::fabs(lateralAcceleration) * kOverlaySlipGain)));
}

int slipBallOffset(int innerWidth, double lateralAcceleration) {
  return roundHalfAway((1 - std::exp(-std::fabs(lateralAcceleration) * kOverlaySlipGain)) * innerWidth);
}

int turnRateReadoutOffset(int innerWidth, double turnRate) {
  return roundHalfAway(0.5 * innerWidth * (1 - std::exp(-std::fabs(turnRate) * kOverlayTurnGain)));
}

// The rate that closes a window opens the next, so samples is at least 1 at the division. After a
// window opened at time 100 with rate 3, a 5 at 100.1 and a 1 at 100.3 give the average 4.
void TurnRateWindow::add(double time, double rate) {
  if (time - start <= 0.2) {
    sum += rate;
    ++samples;
    return;
  }
  average = sum / samples;
  start = time;
  sum = rate;
  samples = 1;
}

// A speed of 0 with a time stamp of 0 counts as unmeasured. Without a ground speed the airspeed is
// taken even then, or when reported wrong.
TapeSpeed tapeSpeed(const AirSpeed_Data* air, bool airspeedWrong, const GroundSpeed_Data* ground) {
  TapeSpeed speed;
  const bool airMeasured = air && (air->airSpeed != 0 || air->timeStamp != 0) && !airspeedWrong;
  if (air && (!ground || airMeasured)) {
    speed.airspeed = true;
    speed.knots = air->airSpeed < kOverlayLowestAirspeed ? 0 : air->airSpeed;
    speed.groundSpeedBox = ground != nullptr;
    return speed;
  }
  speed.knots = ground ? ground->groundSpeed : 0;
  return speed;
}

// True heading goes before magnetic heading, and both before the track, which needs a known
// variation.
HeadingReadout headingReadout(bool usable, float trueHeading, float magneticHeading, bool magneticVariationKnown,
                              double magneticTrack) {
  if (usable && !std::isnan(trueHeading)) return {L"True Heading:", convertToWString(roundHalfAway(trueHeading))};
  if (usable && !std::isnan(magneticHeading)) {
    return {L"Mag. Heading:", convertToWString(roundHalfAway(magneticHeading))};
  }
  if (magneticVariationKnown) return {L"Mag. Track:", convertToWString(roundHalfAway(magneticTrack))};
  return {L"Mag. Heading:", L"n/A"};
}
