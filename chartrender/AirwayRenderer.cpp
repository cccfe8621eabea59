/*
 * Draws airway segments as textured lines coloured by their name, finds the one under the pointer
 * and sketches a single segment in a given area. The map options and zoom are checked in one
 * place, which the summary test, the drawing and the pointer test all use, so a hidden airway
 * cannot be picked. Drawing also keeps a set of the indices done in the current pass, which
 * selected segments bypass.
 */
#include "AirwayRenderer.h"

#include "AirwayElement.h"
#include "Context.h"
#include "Drawer2D.h"
#include "IMap2D.h"
#include "mathUtils.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double AIRWAYS_HIDDEN_ABOVE = 30;
// Share of the screen width that a line is wide.
constexpr double LINE_WIDTH_SHARE = 0.0044271499999999995;
// A segment shorter than this many metres is sketched as if it were this long, so that the scale
// stays finite.
constexpr double SHORTEST_SKETCHED_METRES = 1.0;

irr::core::vector2d<float> airwayScreenPoint(IMap2D* map, const ChartPosition& p, bool toRTT) {
  return map->calcScreenCoordinatesf32(p.longitude, p.latitude, toRTT);
}

}  // namespace

AirwayRenderer::AirwayRenderer(Context* ctx) : context(ctx), driver(ctx->getIrrlichtDevice()->getVideoDriver()) {
  const irr::core::dimension2du screen = driver->getScreenSize();
  screenWidth = static_cast<int>(screen.Width);
  screenHeight = static_cast<int>(screen.Height);
  glowTexture = driver->getTexture(context->getPath("media/glow.png").c_str());
  lineTexture = driver->getTexture(context->getPath("media/airway.png").c_str());
  arrowTexture = driver->getTexture(context->getPath("media/onedir.png").c_str());
}

// Both the airways option and a matching usage are needed: a segment of low usage only is hidden
// while just highIFR is on, and one with neither usage is hidden whatever the options.
bool AirwayRenderer::hlp_isRenderable(IMap2D* map, bool lowAltUsage, bool highAltUsage) const {
  const MapOptionFlags& options = map->getOptions();
  return map->getCurrentDegAreaOverScreenArea() <= AIRWAYS_HIDDEN_ABOVE &&
         ((lowAltUsage && options.lowIFR) || (highAltUsage && options.highIFR)) && options.airways;
}

bool AirwayRenderer::isPotentiallyRenderable(int index, IMap2D* map, const char* summary) {
  // In the second summary byte, bit 1 stands for low usage and bit 0 for high, so 2 means low only
  // and 3 means both.
  const auto usage = static_cast<unsigned char>(summary[1]);
  return hlp_isRenderable(map, (usage & 2) != 0, (usage & 1) != 0);
}

irr::video::SColor AirwayRenderer::designatorColor(const std::string& name) {
  // An empty name yields a null character, which matches no letter and so falls through to grey.
  const char first = name.empty() ? '\0' : name[0];
  if (first == 'T' || first == 'Q') return irr::video::SColor(0xff3c96e1);
  if (first == 'I') return irr::video::SColor(0xffcdaa78);
  return irr::video::SColor(0xff606060);
}

void AirwayRenderer::render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) {
  auto* airway = static_cast<AirwayElement*>(element);
  if (!hlp_isRenderable(map, airway->lowAltUsage, airway->highAltUsage)) return;
  if (!selected && !drawnThisPass.insert(index).second) return;
  // A screen 1280 pixels wide gives 5.67, rounded to 6, and a glow of 24. The glow is drawn first
  // so that the line stays visible on top of it.
  const int width = static_cast<int>(std::round(screenWidth * LINE_WIDTH_SHARE));
  const irr::core::line2d<float> line(airwayScreenPoint(map, airway->start, toRTT), airwayScreenPoint(map, airway->end, toRTT));
  if (selected) map->drawLine(line, glowTexture, irr::video::SColor(0xffffffff), 0.5f, toRTT, 4 * width, false);
  map->drawLine(line, lineTexture, designatorColor(airway->name), 0.5f, toRTT, width, airway->SD);
}

bool AirwayRenderer::isMouseOver2D(IMap2D* map, IChartElement* element, int index,
                                   const irr::core::vector2d<int>& pointer) {
  auto* airway = static_cast<AirwayElement*>(element);
  if (!hlp_isRenderable(map, airway->lowAltUsage, airway->highAltUsage)) return false;
  const irr::core::vector2d<int> start = map->calcScreenCoordinates(airway->start.longitude, airway->start.latitude, false);
  const irr::core::vector2d<int> end = map->calcScreenCoordinates(airway->end.longitude, airway->end.latitude, false);
  const irr::core::line2d<float> line(static_cast<float>(start.X), static_cast<float>(start.Y),
                                      static_cast<float>(end.X), static_cast<float>(end.Y));
  return map->isMouseOverLine(line, pointer);
}

void AirwayRenderer::getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                               units::UnitConverter* units) {
  title = convertUtf8ToWString(static_cast<AirwayElement*>(element)->name);
  subtitle = L"Airway";
}

// The smallest of half the width, half the height and a fifth of the shorter screen side. An area
// of 400 by 300 on a 1920 by 1080 screen gives 150 out of 200, 150 and 216.
int AirwayRenderer::sketchHalfLength(const irr::core::rect<int>& area) const {
  return std::min({area.getWidth() / 2, area.getHeight() / 2,
                   static_cast<int>(std::floor(0.2 * std::min(screenWidth, screenHeight)))});
}

float AirwayRenderer::renderSketch(IChartElement* element, irr::core::rect<int> area) {
  auto* airway = static_cast<AirwayElement*>(element);
  const double bearing = calcBearing2(airway->start, airway->end);
  const int r = sketchHalfLength(area);
  const irr::core::vector2d<int> centre((area.UpperLeftCorner.X + area.LowerRightCorner.X) / 2,
                                        (area.UpperLeftCorner.Y + area.LowerRightCorner.Y) / 2);
  // Screen rows grow downwards, so the angle is negated and the offset points from the centre to
  // the start. For a bearing of 90 half is (-r, 0): the start lies on the left and the end, at
  // centre - half, on the right.
  const double a = -bearing / DEGREES_PER_RADIAN;
  const irr::core::vector2d<int> half(static_cast<int>(std::sin(a) * r), static_cast<int>(std::cos(a) * r));
  Drawer2D* drawer = context->getDrawer();
  drawer->setColor(designatorColor(airway->name));
  drawer->drawLine(lineTexture, centre - half, centre + half, r / 10, 0.5f);
  if (airway->SD) {
    // The turn is measured from a bearing of 90, at which the arrow image is drawn unrotated.
    drawer->draw(arrowTexture, centre, irr::core::dimension2d<int>(r, r), static_cast<float>(-(bearing - 90)),
                 irr::core::vector2d<float>(0.5f, 0.5f));
  }
  // The colour stays set in the shared drawer, so it is put back to white; otherwise later drawing
  // could be tinted.
  drawer->setColor(irr::video::SColor(0xffffffff));
  // The scale is in pixels per metre: a half length of 150 for a segment of 60000 metres gives 300
  // / 60000 = 0.005.
  return static_cast<float>(2 * r / std::max(calcDistance2(airway->start, airway->end), SHORTEST_SKETCHED_METRES));
}
