/*
 * Draws nearby aircraft onto the map, one symbol and up to two lines of text per target. draw
 * filters the targets by identity, altitude and position before it spends any drawing on them, and
 * hands the text to drawLabel. Symbols are placed in panel coordinates and text in screen
 * coordinates, so drawLabel switches the viewport and puts the panel's back for the next target.
 * The free functions hold the rules for colour, text and filtering and keep no state.
 */
#include "TrafficLayer.h"

#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "FlightData.h"
#include "IAircraftSource.h"
#include "Map2DStyle.h"
#include "Map2DView.h"
#include "roundHalfAway.h"
#include "stringUtils.h"
#include "units.h"
#include "utf8.h"

#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>

using irr::core::vector2d;
using irr::core::vector2df;
using irr::video::SColor;

namespace {

struct GradientStop {
  double feet;
  SColor colour;
};
const GradientStop darkGradient[] = {{250, SColor(0xffff0000)}, {450, SColor(0xffffff00)}, {750, SColor(0xff00ff00)}};
const GradientStop gradient[] = {{250, SColor(0xffcc3b54)}, {450, SColor(0xffdcb652)}, {750, SColor(0xff3b7b56)}};

// Zoomed out beyond this the symbols are drawn at half size.
constexpr double SMALL_SYMBOLS_ABOVE = 15;
constexpr float ALTITUDE_TEXT_SCALE = 0.75f;
constexpr float NAME_TEXT_SCALE = 0.5f;

// Adding 0.5 before the floor rounds to the nearest step: halfway between 0 and 255 is 127.5,
// which gives 128.
irr::u32 channel(irr::u32 lower, irr::u32 upper, double f) {
  return static_cast<irr::u32>(std::floor(lower * (1 - f) + upper * f + 0.5));
}

}  // namespace

SColor calcTrafficColor(double feet, int style) {
  const GradientStop* stops = style == 0 ? darkGradient : gradient;
  if (feet <= stops[0].feet) return stops[0].colour;
  if (feet > stops[2].feet) return stops[2].colour;
  // Picks the pair of stops around the value. In style 0, 350 feet lies between 250 and 450, so f
  // is 0.5 and the colour is halfway from red to yellow, 0xffff8000.
  const int upper = feet <= stops[1].feet ? 1 : 2;
  const GradientStop& a = stops[upper - 1];
  const GradientStop& b = stops[upper];
  const double f = std::clamp((feet - a.feet) / (b.feet - a.feet), 0.0, 1.0);
  return SColor(channel(a.colour.getAlpha(), b.colour.getAlpha(), f), channel(a.colour.getRed(), b.colour.getRed(), f),
                channel(a.colour.getGreen(), b.colour.getGreen(), f),
                channel(a.colour.getBlue(), b.colour.getBlue(), f));
}

std::wstring trafficAltitudeText(bool known, double metres, double metresPerUnit) {
  if (!known) return L"?";
  const double value = metres / metresPerUnit;
  // Rounded on the magnitude, so both signs behave alike: -47 becomes 50 and is written "-50",
  // while 4 and -4 give 0 and lose their sign.
  const long tens = static_cast<long>(std::floor(std::fabs(value) / 10 + 0.5)) * 10;
  if (tens == 0) return L"0";
  return (value > 0 ? L"+" : L"-") + std::to_wstring(tens);
}

bool passesTrafficFilter(int filterFeet, bool known, double metres) {
  // A filter of 1000 feet passes a target 300 m above or below (984 feet) and drops one at 310 m
  // (1017 feet).
  return filterFeet <= 0 || !known || filterFeet > std::fabs(metres) / units::METRES_PER_FOOT;
}

bool isOwnAircraft(const TrafficElement& target, uint32_t ownAddress, const std::string& ownCallsign) {
  // Address 0 counts as unknown: without this test two unset addresses would match and hide a
  // foreign target.
  if (target.icaoAddress != 0 && target.icaoAddress == ownAddress) return true;
  return !target.name.empty() && convertStringToUpper(target.name) == convertStringToUpper(ownCallsign);
}

TrafficLayer::TrafficLayer(Map2DView& view, const Services& services, double symbolSize)
    : view(view), services(services), symbolSize(symbolSize) {}

vector2d<int> TrafficLayer::pixelOf(const TrafficElement& target) const {
  const vector2df p = view.calcScreenCoordinatesf32(target.longitude, target.latitude, false);
  if (view.viewMode != Map2DView::TRACK_UP) return {roundHalfAway(p.X), roundHalfAway(p.Y)};
  // Turned before rounding, so the symbol's place carries a single rounding error.
  const vector2d<double> turned = view.turnedForTrackUp(p.X, p.Y);
  return {roundHalfAway(turned.X), roundHalfAway(turned.Y)};
}

void TrafficLayer::draw(const FlightData* flight, IAircraftSource* aircraft, FlexibleFont* font, int style,
                        int filterFeet, double metresPerUnit, const irr::core::rect<int>& panel) {
  const std::vector<TrafficElement>* traffic = flight ? flight->traffic() : nullptr;
  if (!traffic) return;
  const double scale = view.degAreaOverScreenArea > SMALL_SYMBOLS_ABOVE ? 0.5 : 1.0;
  const int side = static_cast<int>(symbolSize * scale);
  uint32_t ownAddress = 0;
  std::string ownCallsign;
  const bool hasProfile = aircraft && aircraft->getCurrentIdentity(ownAddress, ownCallsign);
  const bool trackUp = view.viewMode == Map2DView::TRACK_UP;
  Drawer2D* drawer = services.drawer;
  // Stops filtering at the symbol's border from picking up the opposite edge of the texture; set
  // back to repeat after the loop.
  drawer->setTextureWrap(irr::video::ETC_CLAMP_TO_EDGE, irr::video::ETC_CLAMP_TO_EDGE);
  for (const TrafficElement& target : *traffic) {
    if (hasProfile && isOwnAircraft(target, ownAddress, ownCallsign)) continue;
    double metres = 0;
    const bool known = flight->altitudeDifference(target, metres);
    if (!passesTrafficFilter(filterFeet, known, metres)) continue;
    const vector2d<int> at = pixelOf(target);
    // A margin of one symbol side keeps a target whose centre is just outside the panel but whose
    // symbol still reaches in.
    if (at.X < -side || at.X >= view.viewPortWidth + side || at.Y < -side || at.Y >= view.viewPortHeight + side) {
      continue;
    }
    // In track-up view a target on the same track as the map gets no turn; otherwise its own track
    // alone turns it.
    const float rotation = static_cast<float>((trackUp ? view.track : 0.0) - target.groundTrack);
    drawer->setColor(SColor(0xff87a3ff));
    drawer->draw(services.symbol, at, irr::core::dimension2d<int>(side, side), rotation, vector2df(0.5f, 0.5f));
    drawer->setColor(SColor(0xffffffff));
    if (!font) continue;
    // An unknown difference is shown in the colour of a target at the own altitude.
    const SColor colour = calcTrafficColor(known ? std::fabs(metres) / units::METRES_PER_FOOT : 0.0, style);
    drawLabel(font, trafficAltitudeText(known, metres, metresPerUnit), target, colour, style, side, at, panel);
  }
  drawer->setTextureWrap(irr::video::ETC_REPEAT, irr::video::ETC_REPEAT);
  drawer->setColor(SColor(0xffffffff));
}

void TrafficLayer::drawLabel(FlexibleFont* font, const std::wstring& altitude, const TrafficElement& target,
                             SColor colour, int style, int side, vector2d<int> at,
                             const irr::core::rect<int>& panel) const {
  irr::video::IVideoDriver* driver = services.driver;
  const irr::core::dimension2du screen = driver->getScreenSize();
  driver->setViewPort(irr::core::rect<int>(0, 0, static_cast<int>(screen.Width), static_cast<int>(screen.Height)));
  const vector2df defaultScale = font->getDefaultScale();
  const Map2DStyle& colours = map2dStyle(style);
  const int x = view.viewPortX + at.X;
  int top = view.viewPortY + at.Y + side / 2;
  const auto line = [&](const std::wstring& text, float scale, SColor textColour) {
    font->setDefaultScale(defaultScale * scale);
    const irr::core::dimension2du size = font->getDimension(text.c_str());
    const int w = static_cast<int>(size.Width), h = static_cast<int>(size.Height);
    // The right edge is the left plus w, not x plus w / 2, so an odd width loses no pixel: 7 wide
    // runs from x - 3 to x + 4.
    const irr::core::rect<int> box(x - w / 2, top, x - w / 2 + w, top + h);
    font->draw(text.c_str(), box, textColour, true, true, &panel);
    top += h;
  };
  font->setDefaultBorderSize(colours.textBorderSize);
  line(altitude, ALTITUDE_TEXT_SCALE, colour);
  if (!target.name.empty()) line(convertUtf8ToWString(target.name), NAME_TEXT_SCALE, colours.textColor);
  font->setDefaultBorderSize(0.0f);
  font->setDefaultScale(defaultScale);
  driver->setViewPort(panel);
}
