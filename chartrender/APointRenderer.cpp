/*
 * Supplies the drawing and testing steps that point symbols share: halo, hit test, text beside the
 * symbol, sketch and 3D label. Halo, hit area and text clearance follow the map's symbol size at
 * the time of the call, while the sketch is sized from the screen dimensions taken in the
 * constructor.
 */
#include "APointRenderer.h"

#include "Context.h"
#include "Drawer2D.h"
#include "IProcedureTargets.h"
#include "chartTexture.h"
#include "mathUtils.h"
#include "utf8.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>

APointRenderer::APointRenderer(Context* ctx, const ChartRenderServices& renderServices)
    : context(ctx),
      services(renderServices),
      driver(ctx->getIrrlichtDevice()->getVideoDriver()),
      haloTexture(loadChartTexture(ctx, "media/selected.png")) {
  const irr::core::dimension2du screen = driver->getScreenSize();
  screenWidth = static_cast<int>(screen.Width);
  screenHeight = static_cast<int>(screen.Height);
}

// The three lowest bits of the second summary byte fill Usage in order, so a value of 5 sets the
// first and third member but not the second. The summary must hold at least two bytes.
APointRenderer::Usage APointRenderer::usageOf(const char* summary) {
  const auto bits = static_cast<unsigned char>(summary[1]);
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// The airways flag alone is not enough: a point used only by low airways stays out while just
// highIFR is on.
bool APointRenderer::isOnShownAirway(const Usage& usage, bool lowIFR, bool highIFR) {
  return usage.airways && ((usage.low && lowIFR) || (usage.high && highIFR));
}

bool APointRenderer::isTarget(int index) const {
  // While procedureTargets is null, no point counts as a target.
  return procedureTargets && procedureTargets->isProcedureTarget(index);
}

void APointRenderer::drawHalo(IMap2D* map, const ChartPosition& position, bool toRTT, double factor) const {
  // With a symbol size of 32 and a factor of 2.0 the halo is 64 pixels square; the 0.5 anchors
  // below centre it on the position.
  const int side = static_cast<int>(factor * map->getSymbolSize());
  context->getDrawer()->draw(haloTexture, map->calcScreenCoordinates(position.longitude, position.latitude, toRTT),
                             irr::core::dimension2d<int>(side, side), 0, irr::core::vector2d<float>(0.5f, 0.5f));
}

bool APointRenderer::isOverSymbol(IMap2D* map, const ChartPosition& position, const irr::core::vector2d<int>& pointer) {
  if (pointer.X <= 0 || pointer.X >= map->getViewPortWidth() || pointer.Y <= 0 || pointer.Y >= map->getViewPortHeight())
    return false;
  const irr::core::vector2d<int> s = map->calcScreenCoordinates(position.longitude, position.latitude, false);
  // Halving drops the remainder and the bounds are inclusive, so sizes 32 and 33 both reach 16
  // pixels to each side.
  const int h = map->getSymbolSize() / 2;
  return s.X - h <= pointer.X && pointer.X <= s.X + h && s.Y - h <= pointer.Y && pointer.Y <= s.Y + h;
}

void APointRenderer::addSymbolLabel(IMap2D* map, const std::string& text, const ChartPosition& position,
                                    float symbolScale, const LabelStyle& style) const {
  // A symbol size of 32 at scale 1.5 gives a clearance of 48.
  const double clearance = symbolScale * map->getSymbolSize();
  map->addRGDText(convertUtf8ToWString(text), position, 0, style.color, clearance, clearance,
                  style.border ? &style.borderColor : nullptr, false, style.scale, style.border, false, 1.0f);
}

float APointRenderer::drawSketch(irr::video::ITexture* texture, const irr::core::rect<int>& area,
                                 const irr::core::dimension2d<int>* aspect) const {
  // A tenth of the screen's smaller side, at most the area's.
  const int w = std::min({static_cast<int>(std::min(0.1 * screenHeight, 0.1 * screenWidth)), area.getWidth(),
                          area.getHeight()});
  // On a 1920 by 1080 screen w is at most 108; an aspect of 2 to 1 then gives a height of 54, with
  // the 0.5 rounding to the nearest pixel.
  const int h = aspect ? static_cast<int>(static_cast<double>(w) * aspect->Height / aspect->Width + 0.5) : w;
  const irr::core::vector2d<int> topLeft((area.UpperLeftCorner.X + area.LowerRightCorner.X) / 2 - w / 2,
                                         (area.UpperLeftCorner.Y + area.LowerRightCorner.Y) / 2 - h / 2);
  context->getDrawer()->draw(texture, topLeft, irr::core::dimension2d<int>(w, h), 0, irr::core::vector2d<float>(0, 0));
  return 1.0f;
}

void APointRenderer::renderLabel3D(IChartElement* element, IMap3D* map, irr::video::SColor boxColour) const {
  const ChartPosition position = element->getPosition();
  const double distance = calcDistance2(map->getPosition(), position);
  // Negated so that a distance that is not a number also ends here.
  if (!(distance < map->getSightDistance())) return;
  const double altitude = map->getAltitude();
  map->renderLabel(element->getIndicatedLabel(false, services.units), position, altitude,
                   altitude + 1.0, 0, false, irr::video::SColor(0xff000000), true, &boxColour, distance);
}
