/*
 * Draws an airport as a ring with its identifier as a separate label. Options and zoom are
 * consulted only in isPotentiallyRenderable, which works from the summary; the drawing and pointer
 * methods do not repeat that test. Ring, label distance and hit area all derive from radius, so
 * they scale together with the map's symbol size.
 */
#include "PlaceholderAirportRenderer.h"

#include "AirportElement.h"
#include "Context.h"
#include "Drawer2D.h"
#include "IMap2D.h"
#include "utf8.h"

namespace {

// Summary flag bits of an airport record.
constexpr unsigned char CLOSED = 1u << 0;
constexpr unsigned char HELIPORT = 1u << 1;
constexpr unsigned char PRIVATE_USE = 1u << 2;
constexpr unsigned char GLIDER = 1u << 3;

// Ring and label colours of the dark, light and light-over-tiles chart styles.
const irr::video::SColor RING[] = {irr::video::SColor(0xffffffff), irr::video::SColor(0xff1a3d7a),
                                   irr::video::SColor(0xff1a3d7a)};
const irr::video::SColor LABEL[] = {irr::video::SColor(0xffffffff), irr::video::SColor(0xff102040),
                                    irr::video::SColor(0xff102040)};
const irr::video::SColor LABEL_BOX[] = {irr::video::SColor(0xc0303030), irr::video::SColor(0xe0f4f4f4),
                                        irr::video::SColor(0xe0f4f4f4)};

// Any style number outside the range falls back to 0, the dark style, which keeps the index within
// the three-entry colour arrays.
int styleIndex(Context* context) {
  const int style = context->getStyle2D();
  return style >= 0 && style < IChartElementRenderer::STYLE_COUNT ? style : 0;
}

}  // namespace

// A symbol size of 40 gives a radius of 10.
float PlaceholderAirportRenderer::radius(IMap2D* map) { return 0.25f * static_cast<float>(map->getSymbolSize()); }

bool PlaceholderAirportRenderer::isPotentiallyRenderable(int, IMap2D* map, const char* summary) {
  const MapOptionFlags& options = map->getOptions();
  const auto flags = static_cast<unsigned char>(summary[1]);
  // Each flag can only exclude, so a closed heliport needs both the closed and the heliports
  // option.
  if ((flags & CLOSED) && !options.closed) return false;
  if ((flags & HELIPORT) && !options.heliports) return false;
  if ((flags & PRIVATE_USE) && !options.privateAirports) return false;
  if ((flags & GLIDER) && !options.glider) return false;
  return map->getCurrentDegAreaOverScreenArea() <= SHOWN_UP_TO;
}

void PlaceholderAirportRenderer::render2D(IChartElement* element, IMap2D* map, int, bool toRTT, bool selected) {
  const ChartPosition p = element->getPosition();
  const float r = radius(map);
  // A selected airport gets a heavier ring: with a radius of 10 the last argument is 5 instead of
  // 3.
  context->getDrawer()->drawCircle(map->calcScreenCoordinatesf32(p.longitude, p.latitude, toRTT), r, 24,
                                   RING[styleIndex(context)], selected ? 0.5f * r : 0.3f * r);
}

void PlaceholderAirportRenderer::render2DText(IChartElement* element, IMap2D* map, int index, bool, bool selected) {
  if (map->handleOneTimeRenderLock(index, selected)) return;
  // The cast is unchecked, so this renderer must be given airport elements only.
  auto* airport = static_cast<AirportElement*>(element);
  // The ring's diameter, passed as the label's clearance in both directions.
  const double side = 2.0 * radius(map);
  const int style = styleIndex(context);
  map->addRGDText(convertUtf8ToWString(airport->ident), airport->getPosition(), 0, LABEL[style], side, side,
                  &LABEL_BOX[style], false, 1.0f, true, false, 1.0f);
}

bool PlaceholderAirportRenderer::isMouseOver2D(IMap2D* map, IChartElement* element, int,
                                               const irr::core::vector2d<int>& pointer) {
  const ChartPosition p = element->getPosition();
  const irr::core::vector2df at = map->calcScreenCoordinatesf32(p.longitude, p.latitude, false);
  const irr::core::vector2df d(pointer.X - at.X, pointer.Y - at.Y);
  // Measures from the centre, so the ring's hollow middle counts as a hit too.
  return d.getLength() <= radius(map);
}
