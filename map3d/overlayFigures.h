#ifndef VANTREL_OVERLAYFIGURES_H
#define VANTREL_OVERLAYFIGURES_H

// The figures of the flight display over the 3D view, apart from their drawing: texts, colours,
// offsets and the tape scales. Shown numbers round half away from zero, pixels truncate.

#include <rect.h>

#include <cmath>
#include <cstdint>
#include <string>

class AirSpeed_Data;
class GroundSpeed_Data;

// The value to the nearest ten (halves away from zero).
long long roundedToTens(double value);

// The altitude read-out: the altitude to the nearest ten units; a text of more than three
// characters without a sign gives its last two digits to the smaller figures ("1230" -> "12", "30").
struct AltitudeReadout {
  std::wstring large;
  std::wstring small;
};
AltitudeReadout altitudeReadout(double altitudeInUnits);

// The label of the +-1000 ft/min tick: the first digit of 1000 ft/min in the user's unit (factor
// from feet per minute), a minus sign before it on the negative tick, a space after it.
std::wstring verticalSpeedTickLabel(double factorFromFeetPerMinute, bool negative);
// The vertical speed's value: tens of feet per minute, or the user's unit with one decimal when
// that differs from the whole number by 0.01 or more.
std::wstring verticalSpeedValueText(int feetPerMinute, double factorFromFeetPerMinute, bool unitIsFeetPerMinute);

// The safe-altitude marker (ARGB): red at or below the safe altitude, yellow 200 ft above it,
// green from 400 ft above it.
uint32_t safeAltitudeMarkerColour(double feetAboveSafeAltitude);

// The share d (0 to 1) of an ILS receiver's deviation from its 90 Hz and 150 Hz amplitudes, 0.5 on
// the beam; false without a signal (amplitudes summing to less than 0.00001).
bool ilsDeviation(float amplitude90, float amplitude150, double& share);
// The line's offset from the centre in pixels: full deflection is half the smaller side; kept
// within the limit either way.
int ilsDeviationOffset(double share, int smallerSide, int limit);

// Angle of attack over its maximum; false when the maximum is not above zero (no scale to show) or
// the share is no finite number.
bool angleOfAttackShare(float angle, float maximum, float& share);
// Which of the seven angle-of-attack images shows the share (0 to 6).
int angleOfAttackImage(float share);

// A direction rounded to whole degrees, 0 to 359.
int wholeDegrees(double direction);

// The span a tape shows; a range that is not above zero (it divides the tape) takes the fallback.
double tapeRange(double range, double fallback);

// A speed or altitude tape: the value v on the inner rectangle's centre line, p pixels per unit.
struct TapeScale {
  double value;
  double pixelsPerUnit;
  int innerHeight;
  // Pixels below the inner top at which a tape value lies (higher values higher up).
  int offset(double s) const { return static_cast<int>((value - s) * pixelsPerUnit + innerHeight / 2.0); }
  // A scale that can place ticks: a number to centre and pixels to spread them over.
  bool usable() const { return std::isfinite(value) && std::fabs(value) < 1e9 && pixelsPerUnit > 0 && innerHeight > 0; }
};
// The labelled step of a tape: the given step, or 2, 5, 10, 20, 50... times it, the first whose
// labels stand at least 1.2 text heights apart (a short tape over a wide range otherwise stacks them).
int tapeLabelStep(int step, double pixelsPerUnit, int textHeight);
// Calls tick(value, offset, major) for the ticks of the tape: majors every step units (kept while
// within one text height fh of the tape), minors at the odd half steps (inside the tape only).
template <typename Tick>
void forEachTapeTick(const TapeScale& scale, double range, int step, int fh, Tick tick) {
  if (!scale.usable() || !(range > 0) || step < 2) return;
  const double low = scale.value - range / 2;
  for (double s = step * std::ceil(low / step); -fh <= scale.offset(s) && scale.offset(s) < scale.innerHeight + fh;
       s += step) {
    tick(static_cast<int>(s), scale.offset(s), true);
  }
  const int half = step / 2;
  double s = half * std::ceil(low / half);
  if (std::fmod(s, step) == 0) s += half;
  for (; 0 <= scale.offset(s) && scale.offset(s) < scale.innerHeight; s += step) tick(static_cast<int>(s), scale.offset(s), false);
}

// The track tape: pixels right of the inner left edge at which a direction lies, wrapping across north.
int trackTapeOffset(double track, double direction, double pixelsPerDegree, int innerWidth);
// Calls tick(direction, offset, major) for the ticks of the track tape: majors every 10 degrees,
// minors at the odd multiples of 5, while they lie on the tape.
template <typename Tick>
void forEachTrackTick(double track, double range, int innerWidth, Tick tick) {
  if (!std::isfinite(track) || !(range > 0) || innerWidth <= 0) return;
  const double ppd = innerWidth / range;
  const double low = track - range / 2;
  auto inside = [&](double t) {
    const int x = trackTapeOffset(track, t, ppd, innerWidth);
    return 0 <= x && x < innerWidth;
  };
  for (double t = 10 * std::ceil(low / 10); inside(t); t += 10) tick(static_cast<int>(t), trackTapeOffset(track, t, ppd, innerWidth), true);
  double t = 5 * std::ceil(low / 5);
  if (std::fmod(t, 10) == 0) t += 5;
  for (; inside(t); t += 10) tick(static_cast<int>(t), trackTapeOffset(track, t, ppd, innerWidth), false);
}

// Moves a tape's rectangle into the band from the panel's top + margin to its bottom - margin,
// taking round(ratio x the shift) off each side so that it keeps its proportions.
void correctPFDRect(irr::core::rect<int>& rect, int margin, const irr::core::rect<int>& panel, double ratio);

// How far the bank scale's slip pointer and the track tape's slip ball stand off the centre, and
// the turn-rate read-out: they approach the given reach for large values.
int slipPointerOffset(int scaleWidth, double lateralAcceleration);
int slipBallOffset(int innerWidth, double lateralAcceleration);
int turnRateReadoutOffset(int innerWidth, double turnRate);

// The turn rate averaged over windows of 0.2 s; starts empty, so the first rate closes a window
// with the average 0.
struct TurnRateWindow {
  double average = 0;
  double start = 0;
  double sum = 0;
  uint32_t samples = 1;
  void add(double time, double rate);
};

// The speed on the speed tape, knots: the airspeed unless it is missing, or it is unmeasured or
// reported wrong while a ground speed exists; the airspeed shows 0 below 20 knots.
struct TapeSpeed {
  double knots = 0;
  bool airspeed = false;
  // A ground-speed box under the tape (the airspeed is shown and a ground speed exists).
  bool groundSpeedBox = false;
};
TapeSpeed tapeSpeed(const AirSpeed_Data* air, bool airspeedWrong, const GroundSpeed_Data* ground);

// The heading read-out's label and value.
struct HeadingReadout {
  const wchar_t* label;
  std::wstring value;
};
// usable: a heading record from a sensor not reporting it wrong; NaN marks a missing heading.
HeadingReadout headingReadout(bool usable, float trueHeading, float magneticHeading, bool magneticVariationKnown,
                              double magneticTrack);

#endif
