/*
 * Turns ground geometry records into filled polygons or bands on the 2D map and finds them under
 * the pointer. The summary bytes give a cheap first answer, then render2D repeats the limits on
 * the loaded record, now with its size on the screen. Drawing and the pointer test share one
 * vertex buffer, which each refills before use. While elements are drawn, the best label place per
 * taxiway name is collected, and the labels are queued and forgotten when the map reports a
 * drawing priority as done. OnPreRender2D has to start a pass, or elements drawn in the one before
 * are skipped.
 */
#include "GroundGeometryRenderer.h"

#include "Context.h"
#include "Drawer2D.h"
#include "GroundGeometryElement.h"
#include "IMap2D.h"
#include "groundGeometryKinds.h"
#include "mathUtils.h"
#include "screenPolygons.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using irr::core::vector2df;
namespace kinds = groundGeometryKinds;

namespace {

// Compared with getCurrentDegAreaOverScreenArea, which grows as the map zooms out; water is exempt
// from this limit.
constexpr double GROUND_GEOMETRY_HIDDEN_ABOVE = 11;
// The pointer finds ground geometry up to the zoom at which airport surfaces are drawn.
constexpr double POINTER_LIMIT = 0.085;
constexpr size_t MOST_POINTED_VERTICES = 2000;
// A bbArea below this counts as a small box; the summary carries that answer as a ready-made bit.
constexpr double SMALL_BOX_AREA = 200000;
constexpr double SMALL_BOX_LIMIT = 0.0875;
// For water the low 16 bits of additionalData count ground area in this unit instead of a width:
// 10 stands for 152,580 square metres, and the largest count, 65535, for about 1000 square
// kilometres.
constexpr double SIZE_UNIT_SQUARE_METRES = 15258;
constexpr double TAXIWAY_LABEL_LIMIT = 0.005;
// A band's width is entered and stored in half metres.
constexpr double METRES_PER_WIDTH_UNIT = 0.5;

int typeOf(const GroundGeometryElement& element) { return element.type; }
// The mask drops whatever is stored above the low 16 bits: 0x1003C gives 60, which for a band
// means 30 metres.
unsigned int widthOf(const GroundGeometryElement& element) { return element.additionalData & 0xffff; }
bool isClosed(const GroundGeometryElement& element) { return element.geotype == GroundGeometryElement::SURFACE; }

double screenAreaOf(vector2df northWest, vector2df southEast) {
  return static_cast<double>(southEast.X - northWest.X) * (southEast.Y - northWest.Y);
}

// Steps shared by the record and the summary: options, the general limit and the kind's own.
bool passesKindLimits(int type, bool lineWithoutWidth, const MapOptionFlags& options, double zoom) {
  if (!kinds::optionsAllow(type, options)) return false;
  if (!kinds::isWater(type) && zoom > GROUND_GEOMETRY_HIDDEN_ABOVE) return false;
  return zoom <= kinds::zoomLimit(type, lineWithoutWidth);
}

// A water body is drawn only when its area on the ground is not small against the view's.
bool waterLargeEnough(bool smallBox, double widthArea, IMap2D* map) {
  if (smallBox && map->getCurrentDegAreaOverScreenArea() > SMALL_BOX_LIMIT) return false;
  // A widthArea of 0 means the size is not known, and the body passes. Otherwise it needs a
  // ten-thousandth of the view: for a view of 1,000,000,000 square metres that is 100,000, so a
  // count of 6 (91,548) fails and 7 (106,806) passes.
  return widthArea == 0 || 0.0001 * map->getViewAreaSquareMeters() <= widthArea;
}

}  // namespace

GroundGeometryRenderer::GroundGeometryRenderer(Context* ctx, const ChartRenderServices& renderServices)
    : context(ctx), services(renderServices), driver(ctx->getIrrlichtDevice()->getVideoDriver()) {
  // Plain drawing is untextured on OpenGL.
  whiteTexture = driver->getDriverType() == irr::video::EDT_OPENGL
                     ? nullptr
                     : driver->getTexture(context->getPath("media/white.png").c_str());
  // The driver owns the textures it returns, so they are not dropped here.
  helipadTexture = driver->getTexture(context->getPath("media/helipad.png").c_str());
  railTexture = driver->getTexture(context->getPath("media/rail.png").c_str());
  // Reserves room up front, because the buffer is refilled for element after element.
  vertexBuffer.reallocate(32768);
}

// The steps run from map-wide limits to the element's size. On a map of 1000 by 800 pixels, water
// needs a bounding box of at least 80 square pixels and any other closed surface 3.2, while other
// open lines have no minimum, as a long straight one can have a box of almost no area.
bool GroundGeometryRenderer::isVisible2D(GroundGeometryElement* element, IMap2D* map, double screenArea) const {
  const int type = typeOf(*element);
  const double zoom = map->getCurrentDegAreaOverScreenArea();
  const bool lineWithoutWidth = element->geotype == GroundGeometryElement::LINE && widthOf(*element) == 0;
  if (!passesKindLimits(type, lineWithoutWidth, map->getOptions(), zoom)) return false;
  const double screenPixels = static_cast<double>(map->getScreenWidth()) * map->getScreenHeight();
  if (kinds::isWater(type)) {
    if (!waterLargeEnough(element->bbArea < SMALL_BOX_AREA, SIZE_UNIT_SQUARE_METRES * widthOf(*element), map))
      return false;
    if (screenArea < 0.0001 * screenPixels) return false;
  }
  return !isClosed(*element) || screenArea >= 0.000004 * screenPixels;
}

// True is not final: render2D still applies isVisible2D, which knows the size on the screen. The
// third byte packs the type in its low five bits and three flags above them; 0x63, for example, is
// type 3 with 0x40 and 0x20 set, a line without width, and 0x80 clear, so not a small box.
bool GroundGeometryRenderer::isPotentiallyRenderable(int index, IMap2D* map, const char* summary) {
  // Without the cast a byte of 200 would read as -56 where char is signed, and ggeByteToArea would
  // get a negative code.
  const auto sizeCode = static_cast<unsigned char>(summary[1]);
  const auto flags = static_cast<unsigned char>(summary[2]);
  const int type = flags & 0x1f;
  const MapOptionFlags& options = map->getOptions();
  const double zoom = map->getCurrentDegAreaOverScreenArea();
  if (!kinds::optionsAllow(type, options)) return false;
  // This type passes on the general limit alone; its own zoom limit is left to isVisible2D once
  // the record is loaded.
  if (type == 18) return zoom <= GROUND_GEOMETRY_HIDDEN_ABOVE;
  const bool lineWithoutWidth = (flags & 0x40) != 0 && (flags & 0x20) != 0;
  if (!passesKindLimits(type, lineWithoutWidth, options, zoom)) return false;
  if (!kinds::isWater(type)) return true;
  // Size code 0 is handed on as area 0, which waterLargeEnough takes as unknown and lets pass.
  return waterLargeEnough((flags & 0x80) != 0, sizeCode == 0 ? 0 : ggeByteToArea(sizeCode), map);
}

irr::video::SColor GroundGeometryRenderer::calcColor(bool terrain, GroundGeometryElement* element,
                                                     bool selected) const {
  // The selection colour depends on the type alone, not on terrain or the drawing style.
  if (selected) return kinds::selectionColour(typeOf(*element));
  return kinds::colour(typeOf(*element), isClosed(*element), terrain, services.style2D());
}

irr::video::ITexture* GroundGeometryRenderer::calcTex(GroundGeometryElement* element, bool selected,
                                                      bool plain) const {
  // whiteTexture may be null, which here stands for untextured drawing and is not an error.
  if (selected || plain) return whiteTexture;
  switch (kinds::texture(typeOf(*element))) {
    case kinds::HELIPAD: return helipadTexture;
    case kinds::RAIL: return railTexture;
    default: return whiteTexture;
  }
}

double GroundGeometryRenderer::getFallbackWidth(GroundGeometryElement* element) {
  return kinds::fallbackWidth(typeOf(*element));
}

int GroundGeometryRenderer::bandPixelWidth(GroundGeometryElement* element, IMap2D* map) {
  const unsigned int width = widthOf(*element);
  const double metres = width != 0 ? width * METRES_PER_WIDTH_UNIT : getFallbackWidth(element);
  const double panelHeight = map->getViewPortHeight();
  const double spanMetres = (map->getViewNorth() - map->getViewSouth()) / DEGREES_PER_RADIAN * EARTH_RADIUS_METRES;
  const double pixelsPerMetre = panelHeight / spanMetres;
  const double least = panelHeight * (kinds::isBorder(typeOf(*element)) ? 0.006 : 0.003);
  return static_cast<int>(std::round(std::max({metres * pixelsPerMetre, least, 2.0})));
}

void GroundGeometryRenderer::render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) {
  auto* geometry = static_cast<GroundGeometryElement*>(element);
  const vector2df northWest = screenPointOf(map, geometry->bbNorthWest, toRTT);
  const vector2df southEast = screenPointOf(map, geometry->bbSouthEast, toRTT);
  if (!isVisible2D(geometry, map, screenAreaOf(northWest, southEast))) return;
  const float width = static_cast<float>(toRTT ? map->getRTTSize() : map->getViewPortWidth());
  const float height = static_cast<float>(toRTT ? map->getRTTSize() : map->getViewPortHeight());
  if (!screenBoxMeetsFrame(northWest, southEast, width, height)) return;
  // The selected redraw bypasses the set, because the normal drawing has usually entered the index
  // already and the highlight would be lost. The index is entered after the visibility and frame
  // tests, so an element refused there can still be drawn by a later call in the pass.
  if (!selected && !drawnThisPass.insert(index).second) return;

  // drawArea and drawBand take their points from this buffer, so it must be filled before either
  // runs.
  toScreenPoints(map, geometry->vertices, toRTT, vertexBuffer);

  Drawer2D* drawer = context->getDrawer();
  // The drawer is shared, so its anti-aliasing value is put back after drawing; no return may be
  // added between the change and that.
  const float antiAliasing = drawer->getDefaultPolygonAAValue();
  drawer->setDefaultPolygonAAValue(kinds::isSharpEdged(typeOf(*geometry)) ? 0.25f : 0.33f);
  // Open lines and closed kinds marked CLOSED_BAND are drawn as bands, the latter as a closed
  // ring.
  const bool fill = isClosed(*geometry) && kinds::closedDrawing(typeOf(*geometry)) != kinds::CLOSED_BAND;
  if (fill) {
    drawer->drawFilledPolygon(vertexBuffer, calcColor(map->getOptions().terrainEnable, geometry, selected), northWest,
                              southEast, calcTex(geometry, selected, false), 1.0f);
    // The outline follows the fill so that it lies on top of it.
    if (kinds::closedDrawing(typeOf(*geometry)) == kinds::FILL_AND_OUTLINE) drawArea(geometry, selected);
  } else {
    drawBand(geometry, map, selected);
  }
  drawer->setDefaultPolygonAAValue(antiAliasing);
  if (!selected) rememberTaxiwayLabel(*geometry, map, northWest, southEast);
}

void GroundGeometryRenderer::drawArea(GroundGeometryElement* element, bool selected) {
  // Colours are ARGB: the selected outline is a translucent orange, the normal one opaque black.
  // Its width stays 3 at any zoom, unlike that of a band.
  context->getDrawer()->drawPolygon(vertexBuffer, irr::video::SColor(selected ? 0x60ff8000 : 0xff000000), 3, 0.01f,
                                    whiteTexture, true, 0.5f, true);
}

void GroundGeometryRenderer::drawBand(GroundGeometryElement* element, IMap2D* map, bool selected) {
  context->getDrawer()->drawPolygon(vertexBuffer, calcColor(map->getOptions().terrainEnable, element, selected),
                                    static_cast<float>(bandPixelWidth(element, map)), 0.05f,
                                    calcTex(element, selected, false), isClosed(*element), 0.5f, true);
}

// "A", "AB" and "A12" pass; "1A", "ABC" and "A1B" do not. The comparisons are limited to ASCII, so
// a name starting with an accented UTF-8 letter gets no label.
bool GroundGeometryRenderer::isTaxiwayLabelName(const std::string& name) {
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (name.empty() || !isLetter(name[0])) return false;
  if (name.size() == 1) return true;
  if (name.size() == 2 && isLetter(name[1])) return true;
  return std::all_of(name.begin() + 1, name.end(), isDigit);
}

// Works in a flat local frame whose origin is the box centre, so the nearest point is the one with
// the shortest vector. Needs at least one vertex; rememberTaxiwayLabel asks for two.
ChartPosition GroundGeometryRenderer::taxiwayLabelAnchor(const GroundGeometryElement& element) {
  using Vec = irr::core::vector3d<double>;
  const ChartPosition centre = calcChartPositionCenter(element.bbNorthWest, element.bbSouthEast);
  const auto local = [&](size_t i) {
    const Vec v = ChartPosition2Vector3df64(centre, element.vertices[i], 0, DEFAULT_FRAME_HALF_SIZE);
    return Vec(v.X, 0, v.Z);
  };
  Vec best = local(0);
  for (size_t i = 1; i < element.vertices.size(); ++i) {
    const Vec from = local(i - 1), to = local(i);
    const double length = (to - from).getLength();
    Vec nearest = from;
    // Repeated vertices give a segment of length 0, which would divide by zero; its start point is
    // used instead.
    if (length > 0) {
      const Vec u = (to - from) / length;
      // t is the distance along the segment to the foot of the perpendicular from the origin,
      // clamped to the ends below. From (-3, 4) to (5, 4), t is 3 and the nearest point is (0, 4).
      const double t = -from.dotProduct(u);
      nearest = t < 0 ? from : t > length ? to : from + u * t;
    }
    if (nearest.getLengthSQ() < best.getLengthSQ()) best = nearest;
  }
  return Vector3df642ChartPosition(centre, best);
}

void GroundGeometryRenderer::rememberTaxiwayLabel(const GroundGeometryElement& element, IMap2D* map,
                                                  vector2df northWest, vector2df southEast) {
  const int type = typeOf(element);
  if (map->getCurrentDegAreaOverScreenArea() >= TAXIWAY_LABEL_LIMIT || (type != 0 && type != 1) ||
      element.vertices.size() < 2 || !isTaxiwayLabelName(element.name))
    return;
  const double area = std::fabs(southEast.X - northWest.X) * std::fabs(southEast.Y - northWest.Y);
  const auto entry = taxiwayLabels.find(convertUtf8ToWString(element.name));
  // On equal areas the element met first keeps the label.
  if (entry != taxiwayLabels.end() && entry->second.screenArea >= area) return;
  taxiwayLabels[convertUtf8ToWString(element.name)] = {taxiwayLabelAnchor(element), area};
}

void GroundGeometryRenderer::OnPostPriority2D(IMap2D* map, int priority) {
  const double clearance = map->getSymbolSize() * 0.01;
  for (const auto& label : taxiwayLabels) {
    map->addRGDText(label.first, label.second.anchor, 90.0, irr::video::SColor(0xffffffff), clearance, clearance,
                    nullptr, false, 1.0f, false, false, 4.0f);
  }
  // Clearing here keeps labels from being queued again after the next priority or in the next
  // pass.
  taxiwayLabels.clear();
}

// A higher feature priority means drawn earlier, so further down: 5 gives 295, below the 400 of
// airways, which end up on top.
int GroundGeometryRenderer::getPriority(IChartElement* element) {
  return 300 - kinds::featurePriority(typeOf(*static_cast<GroundGeometryElement*>(element)));
}

// Types 0 to 8 and 14 to 19 start from the high base and come far ahead of the rest in the
// candidate list; within a base, a higher feature priority moves the element back.
int GroundGeometryRenderer::getSelectPriority(IChartElement* element) {
  const int type = typeOf(*static_cast<GroundGeometryElement*>(element));
  const bool beforeAirspaces = (type >= 0 && type <= 8) || (type >= 14 && type <= 19);
  return (beforeAirspaces ? 102060 : 398) - kinds::featurePriority(type);
}

// Tests the segments between neighbouring vertices and stops at the first hit; a single vertex is
// never hit.
bool GroundGeometryRenderer::isOverLine(IMap2D* map, const GroundGeometryElement& element,
                                        const irr::core::vector2d<int>& pointer) const {
  const auto pixel = [&](size_t i) {
    const irr::core::vector2d<int> p =
        map->calcScreenCoordinates(element.vertices[i].longitude, element.vertices[i].latitude, false);
    return vector2df(static_cast<float>(p.X), static_cast<float>(p.Y));
  };
  for (size_t i = 1; i < element.vertices.size(); ++i) {
    if (map->isMouseOverLine(irr::core::line2df(pixel(i - 1), pixel(i)), pointer)) return true;
  }
  return false;
}

// Coordinates are converted with toRTT false because the pointer is in panel pixels. The
// visibility test keeps elements that are too small or switched off from being picked.
bool GroundGeometryRenderer::isMouseOver2D(IMap2D* map, IChartElement* element, int index,
                                           const irr::core::vector2d<int>& pointer) {
  auto* geometry = static_cast<GroundGeometryElement*>(element);
  if (map->getCurrentDegAreaOverScreenArea() > POINTER_LIMIT || geometry->vertices.size() > MOST_POINTED_VERTICES)
    return false;
  const vector2df northWest = screenPointOf(map, geometry->bbNorthWest, false);
  const vector2df southEast = screenPointOf(map, geometry->bbSouthEast, false);
  if (!isVisible2D(geometry, map, screenAreaOf(northWest, southEast))) return false;
  if (!isClosed(*geometry)) return isOverLine(map, *geometry, pointer);
  // The box test comes first to spare converting all the vertices when the pointer is clearly
  // outside.
  if (!isWithinScreenBox(northWest, southEast, pointer)) return false;
  toScreenPoints(map, geometry->vertices, false, vertexBuffer);
  return isInsideScreenPolygon(vertexBuffer, vector2df(static_cast<float>(pointer.X), static_cast<float>(pointer.Y)),
                               northWest.getDistanceFrom(southEast));
}
