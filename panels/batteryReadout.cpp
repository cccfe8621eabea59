/*
 * Turns a charge fraction into a colour and a battery's state into a message. Where a warning
 * level is supplied, it picks a fixed colour and the blend is not used; the ramp works out its red
 * and green channels separately. The calls pass nothing on to each other.
 */
#include "batteryReadout.h"

#include "ColorStep.h"
#include "convertTo.h"
#include "panelColours.h"

#include <array>
#include <cmath>
#include <sstream>

namespace {


irr::u32 rampChannel(double value) {
  const double rounded = std::round(value);
  return static_cast<irr::u32>(rounded < 0.0 ? 0.0 : (rounded > 255.0 ? 255.0 : rounded));
}

// Whole hours and minutes of a time in hours.
void appendDuration(std::wostringstream& text, double hours) {
  const int whole = static_cast<int>(hours);
  text << whole << L" hours " << static_cast<int>((hours - whole) * 60.0) << L" min";
}

}  // namespace

double batteryFraction(double fill) {
  // The negated test also catches NaN, for which a plain fill <= 0.0 would be false.
  if (!(fill > 0.0)) return 0.0;
  return fill < 1.0 ? fill : 1.0;
}

irr::video::SColor batteryRampColor(double fraction) {
  // At 0.5 both channels reach 255, which is yellow; at 0.2 red comes to 510, cut to 255, and
  // green to 0.
  return irr::video::SColor(255, rampChannel((fraction - 0.8) * -850.0), rampChannel((fraction - 0.2) * 850.0), 0);
}

irr::video::SColor batteryBlendColor(float fraction) {
  static const std::array<ColorStep, 3> steps{{{PANEL_RED, 0.2f}, {PANEL_YELLOW, 0.5f}, {PANEL_GREEN, 1.0f}}};
  return interpolateColor(steps, fraction);
}

irr::video::SColor batteryLevelColor(const std::vector<float>& levels,
                                     const std::vector<ISensor::WarningLevel>& warnings, size_t i) {
  // There may be fewer warnings than levels, but i must be a valid index into levels.
  if (i >= warnings.size()) return batteryBlendColor(levels[i]);
  switch (warnings[i]) {
    case ISensor::GOOD: return PANEL_GREEN;
    case ISensor::MAYBE_WRONG: return PANEL_YELLOW;
    case ISensor::WRONG: return PANEL_RED;
  }
  return batteryBlendColor(levels[i]);
}

std::wstring batteryStatusText(int state, double fill, const double* speed, double minutesAgo) {
  std::wostringstream text;
  text.imbue(std::locale::classic());
  text << L"Battery Status: ";
  if (state != 0) {
    text << static_cast<int>(fill * 100.0 + 0.5) << L"%\n" << (state == 1 ? L"not charging" : L"charging") << L"\n";
  } else {
    text << L"unknown";
  }
  if (!speed) return text.str();
  const double v = *speed;
  text << L"\nLast measurement (" << roundToString<wchar_t>(minutesAgo, 2) << L" minutes ago):\n";
  // Within 0.000001 of zero neither branch runs, so a near-zero v is never a divisor.
  if (v - 0.000001 > 0) {
    text << L"Charging with: " << 100.0 * v << L" % per second\n" << L"Time until fully charged: ";
    // A fill of 0.5 at 0.0001 per second needs 5000 s, about 1.39 hours, shown as 1 hours 23 min.
    appendDuration(text, (1.0 - fill) / v / 60.0 / 60.0);
  } else if (v + 0.000001 < 0) {
    text << L"Discharging with: " << roundToString<wchar_t>(-v * 100.0 * 3600.0, 2) << L" % per hour\n"
         << L"Time remaining: ";
    appendDuration(text, -fill / v / 60.0 / 60.0);
  }
  return text.str();
}
