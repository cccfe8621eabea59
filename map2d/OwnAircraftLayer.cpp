/*
 * Draws the own aircraft on the map: its symbol, an optional range ring and a nose line with
 * distance ticks. aircraftPixel gives the screen point, and the two drawing methods take such a
 * point and a rotation in degrees, clockwise from up. Sizes follow the screen unit, while the nose
 * and the ring follow the map's scale.
 */
#include "OwnAircraftLayer.h"

#include "Drawer2D.h"
#include "Map2DView.h"
#include "mathUtils.h"
#include "roundHalfAway.h"

#include <ITexture.h>

#include <cmath>

using irr::core::dimension2d;
using irr::core::vector2d;
using irr::core::vector2df;
using irr::video::SColor;

namespace {

// The texture's size scaled by k, each side rounded.
dimension2d<int> scaledSize(irr::video::ITexture* texture, double k) {
  if (!texture) return {0, 0};
  const irr::core::dimension2du size = texture->getOriginalSize();
  return {roundHalfAway(size.Width * k), roundHalfAway(size.Height * k)};
}

}  // namespace

// Symbol sizes are fixed here and cut to whole pixels. With a factor of 0.1 and a unit of 1000,
// the plane is 79 by 79 and the helicopter 100 by 116.
OwnAircraftLayer::OwnAircraftLayer(Map2DView& view, Drawer2D* drawer, const Textures& textures, double screenUnit,
                                   double symbolSizeFactor)
    : view(view),
      drawer(drawer),
      textures(textures),
      screenUnit(screenUnit),
      planeSize(static_cast<int>(0.79057 * symbolSizeFactor * screenUnit),
                static_cast<int>(0.79057 * symbolSizeFactor * screenUnit)),
      heliSize(static_cast<int>(symbolSizeFactor * screenUnit),
               static_cast<int>(256 * symbolSizeFactor * screenUnit / 220)) {}

vector2d<int> OwnAircraftLayer::aircraftPixel() const {
  // In track-up mode the aircraft stays at a fixed point, centred and three quarters down: a
  // height of 800 gives Y = 600.
  if (view.viewMode == Map2DView::TRACK_UP) {
    const int h = view.viewPortHeight;
    return {view.viewPortWidth / 2, static_cast<int>(h / 2 + 0.25 * h)};
  }
  return view.calcScreenCoordinates(view.aircraftPosition.longitude, view.aircraftPosition.latitude, false);
}

void OwnAircraftLayer::drawNose(vector2d<int> at, double rotation, int noseLength, double unitMetres) {
  if (!textures.nose) return;
  const double k = 0.79057 * screenUnit / 500;
  const float length = static_cast<float>(noseLength * unitMetres * view.pixelsPerMeter);
  const double radians = rotation / DEGREES_PER_RADIAN;
  const double sine = std::sin(radians), cosine = std::cos(radians);
  // Y grows downwards, hence the minus: a rotation of 0 points up, 90 to the right.
  const vector2d<int> end(roundHalfAway(at.X + length * sine), roundHalfAway(at.Y - length * cosine));
  drawer->drawLine(textures.nose, at, end, scaledSize(textures.nose, k).Height, 0.5f);
  // Ticks stand between the ends only: a noseLength of 10 gives nine, with the big one at 5.
  for (int i = 1; i < noseLength; ++i) {
    irr::video::ITexture* tick = i % 5 == 0 ? textures.noseSegmentBig : textures.noseSegment;
    if (!tick) continue;
    const double distance = i * view.pixelsPerMeter * unitMetres;
    const vector2df p(static_cast<float>(at.X + distance * sine), static_cast<float>(at.Y - distance * cosine));
    const dimension2d<int> size = scaledSize(tick, k);
    drawer->draw(tick, p, irr::core::dimension2df(static_cast<float>(size.Width), static_cast<float>(size.Height)),
                 static_cast<float>(90 - rotation), vector2df(0.5f, 0.5f));
  }
}

void OwnAircraftLayer::drawSymbol(vector2d<int> at, double rotation, Warning warning, double rangeMetres, bool heli) {
  const SColor tint = warning == ERROR ? SColor(0xffff0000) : warning == CAUTION ? SColor(0xffffff00) : SColor(0xffffffff);
  drawer->setColor(tint);
  // A range of 0 or less means no ring; 5000 m at 50 m per pixel gives 100 pixels.
  if (rangeMetres > 0) {
    drawer->drawCircle(vector2df(static_cast<float>(at.X), static_cast<float>(at.Y)),
                       static_cast<float>(rangeMetres / view.metersPerPixel), 90, SColor(0xffffffff),
                       static_cast<float>(0.01 * screenUnit), 0.01f, textures.ringBand, 0.5f);
    // Set again so the symbol gets its tint whatever colour drawing the white ring leaves behind.
    drawer->setColor(tint);
  }
  irr::video::ITexture* symbol = heli ? textures.heli : textures.plane;
  if (symbol) drawer->draw(symbol, at, heli ? heliSize : planeSize, static_cast<float>(-rotation), vector2df(0.5f, 0.5f));
  // Back to white, so that the warning tint does not carry over to later drawing.
  drawer->setColor(SColor(0xffffffff));
}
