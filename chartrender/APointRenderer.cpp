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

namespace {

constexpr double HIDDEN_ABOVE = 30;

}  // namespace

APointRenderer::APointRenderer(Context* ctx, const ChartRenderServices& renderServices)
    : context(ctx),
      services(renderServices),
      driver(ctx->getIrrlichtDevice()->getVideoDriver()),
      haloTexture(loadChartTexture(ctx, "media/selected.png")) {
  const irr::core::dimension2du screen = driver->getScreenSize();
  screenWidth = static_cast<int>(screen.Width);
  screenHeight = static_cast<int>(screen.Height);
}

APointRenderer::Usage APointRenderer::usageOf(const char* summary) {
  const auto bits = static_cast<unsigned char>(summary[1]);
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

bool APointRenderer::isOnShownAirway(const Usage& usage, bool lowIFR, bool highIFR) {
  return usage.airways && ((usage.low && lowIFR) || (usage.high && highIFR));
}

bool APointRenderer::isAirwayNavaidVisible2D(bool target, double area, double allUpTo, const Usage& usage,
                                             const MapOptionFlags& options) {
  if (target) return true;
  if (area > HIDDEN_ABOVE) return false;
  if (area <= allUpTo) return true;
  return isOnShownAirway(usage, options.lowIFR, options.highIFR);
}

bool APointRenderer::isAirwayNavaidVisible3D(bool target, const IMap3D::Options& options, const Usage& usage) {
  return target || options.standAlone || isOnShownAirway(usage, options.lowIFR, options.highIFR);
}

bool APointRenderer::isTarget(int index) const {
  return procedureTargets && procedureTargets->isProcedureTarget(index);
}

void APointRenderer::drawHalo(IMap2D* map, const ChartPosition& position, bool toRTT, double factor) const {
  const int side = static_cast<int>(factor * map->getSymbolSize());
  context->getDrawer()->draw(haloTexture, map->calcScreenCoordinates(position.longitude, position.latitude, toRTT),
                             irr::core::dimension2d<int>(side, side), 0, irr::core::vector2d<float>(0.5f, 0.5f));
}

bool APointRenderer::isOverSymbol(IMap2D* map, const ChartPosition& position, const irr::core::vector2d<int>& pointer) {
  if (pointer.X <= 0 || pointer.X >= map->getViewPortWidth() || pointer.Y <= 0 || pointer.Y >= map->getViewPortHeight())
    return false;
  const irr::core::vector2d<int> s = map->calcScreenCoordinates(position.longitude, position.latitude, false);
  const int h = map->getSymbolSize() / 2;
  return s.X - h <= pointer.X && pointer.X <= s.X + h && s.Y - h <= pointer.Y && pointer.Y <= s.Y + h;
}

int APointRenderer::sketchSide(const irr::core::rect<int>& area) const {
  return std::min({static_cast<int>(std::min(0.1 * screenHeight, 0.1 * screenWidth)), area.getWidth(),
                   area.getHeight()});
}

float APointRenderer::drawSquareSketch(irr::video::ITexture* texture, const irr::core::rect<int>& area) const {
  const int s = sketchSide(area);
  const irr::core::vector2d<int> topLeft((area.UpperLeftCorner.X + area.LowerRightCorner.X) / 2 - s / 2,
                                         (area.UpperLeftCorner.Y + area.LowerRightCorner.Y) / 2 - s / 2);
  context->getDrawer()->draw(texture, topLeft, irr::core::dimension2d<int>(s, s), 0, irr::core::vector2d<float>(0, 0));
  return 1.0f;
}

void APointRenderer::renderLabel3D(IChartElement* element, IMap3D* map, irr::video::SColor boxColour) const {
  const ChartPosition position = element->getPosition();
  const double distance = calcDistance2(map->getPosition(), position);
  if (!(distance < map->getSightDistance())) return;
  const double altitude = map->getAltitude();
  map->renderLabel(element->getIndicatedLabel(false, services.units), position, altitude,
                   altitude + 1.0, 0, false, irr::video::SColor(0xff000000), true, &boxColour, distance);
}

std::wstring APointRenderer::navaidTitle(const std::string& ident, const std::string& name) {
  std::wstring title;
  if (!ident.empty()) title = convertUtf8ToWString(ident) + L" ";
  return title + convertUtf8ToWString(name);
}
