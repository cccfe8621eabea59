/*
 * Turns airspace outlines into screen polygons for the map, the pointer test and the vertical
 * profile. On the map an airspace passes the visibility rules, a bounding box test and a
 * once-per-pass check; its corners then go into vertexBuffer, which is filled, simplified and
 * stroked in that order. The pointer test overwrites the same buffer, so its content holds only
 * within one call. OnPreRender2D has to run before each pass, or unselected airspaces drawn in the
 * last one are skipped. Class styles are built once, in the constructor, from the loaded textures
 * and the screen size.
 */
#include "AirspaceRenderer.h"

#include "AirspaceElement.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "IIrrelevantAirspaces.h"
#include "IMap2D.h"
#include "airspaceStyles.h"
#include "airspaceTexts.h"
#include "mathUtils.h"
#include "screenPolygons.h"
#include "units.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using irr::core::vector2df;

namespace {

// Indexed by the Texture enum, so both must keep the same order: a swapped pair here would give
// classes the wrong line pattern without any error.
const char* const TEXTURE_FILES[AirspaceRenderer::TEXTURE_COUNT] = {
    "media/dashed.png",           "media/dashedStrong.png", "media/white.png",         "media/airspace_glow.png",
    "media/airspaceLine.png",     "media/icao_CD.png",      "media/airspaceLineDashed.png",
    "media/noShadeDashed.png",    "media/icaoRA.png",       "media/icaoTMZ.png"};

// The label colour per chart style.
const irr::video::SColor LABEL_COLOR[IChartElementRenderer::STYLE_COUNT] = {0xff000000, 0xff000000, 0xff000000};

// Share of sizeFactor that one unit of line width takes. A 1920 by 1080 screen has a sizeFactor of
// 1440, which gives about 5.5 pixels.
constexpr float LINE_WIDTH_UNIT = 0.0037947f;
// Zoom measures: no label above, halved bands above, fill only above.
constexpr double LABEL_LIMIT = 2;
constexpr double HALF_WIDTH_ABOVE = 30;
constexpr double FILL_ABOVE = 0.02;
constexpr double TRAFFIC_PATTERN_LIMIT = 0.3;
// Larger airspaces are not filled.
constexpr double LARGEST_FILLED_AREA = 5e9;

// Halves the offset between the two positions in a local frame around the first one, then converts
// the result back to a position.
ChartPosition halfway(const ChartPosition& from, const ChartPosition& to) {
  return Vector3df642ChartPosition(from, ChartPosition2Vector3df64(from, to, 0, DEFAULT_FRAME_HALF_SIZE) * 0.5);
}

}  // namespace

AirspaceRenderer::AirspaceRenderer(Context* ctx, const ChartRenderServices& renderServices)
    : context(ctx), services(renderServices), driver(ctx->getIrrlichtDevice()->getVideoDriver()) {
  for (int i = 0; i < TEXTURE_COUNT; ++i) textures[i] = driver->getTexture(context->getPath(TEXTURE_FILES[i]).c_str());
  // Room is reserved ahead so that the buffer need not grow while outlines are being projected.
  vertexBuffer.reallocate(32768);
  const irr::core::dimension2du screen = driver->getScreenSize();
  screenWidth = static_cast<int>(screen.Width);
  screenHeight = static_cast<int>(screen.Height);
  sideBuffer.reallocate(4);
  // The geometric mean of the screen's sides, so that widths and patterns scale alike in portrait
  // and landscape. It has to be set before the styles are built, as do the textures whose pointers
  // the styles take.
  sizeFactor = std::sqrt(static_cast<double>(screenWidth) * screenHeight);
  buildAirspaceStyles(styles, textures, static_cast<float>(sizeFactor * LINE_WIDTH_UNIT));
}

bool AirspaceRenderer::isIrrelevant(const std::string& word) const {
  return irrelevantAirspaces && irrelevantAirspaces->isIrrelevantAirspace(word);
}

// The order of the tests matters. Traffic patterns are judged by zoom alone and skip both the
// altitude limit and the irrelevant list. For the rest a bottom exactly at the limit is still
// shown: with a limit of 10000, 10000 passes and 10001 does not. An airspace without a class
// cannot be on the list and stays visible.
bool AirspaceRenderer::isVisibleByClass(const std::string& airspaceClass, double bottomFeet, IMap2D* map) const {
  if (!map->getOptions().airspaces) return false;
  if (airspaceClass == "TP") return map->getCurrentDegAreaOverScreenArea() <= TRAFFIC_PATTERN_LIMIT;
  if (bottomFeet > map->getAirspacesBelow()) return false;
  if (map->getOptions().irrelevant) return true;
  return airspaceClass.empty() || !isIrrelevant(airspaceClass);
}

// A regulated airspace has to pass twice: first its local type, taken from the name, then the
// class rules that apply to every airspace.
bool AirspaceRenderer::isEnabled2D(AirspaceElement* element, IMap2D* map) const {
  // The irrelevant option lifts the list for classes only, never for a regulated airspace's type.
  if (element->airspaceClass == "RAS" && isIrrelevant(extractRASLocalType(element->name))) return false;
  return isVisibleByClass(element->airspaceClass, element->bottom, map);
}

// Decides from the packed summary, without an element. The local type of a regulated airspace is
// not tested here, so an airspace that passes may still be refused by isEnabled2D.
bool AirspaceRenderer::isPotentiallyRenderable(int index, IMap2D* map, const char* summary) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(summary);
  const int classIndex = readStaticAirspaceClass(bytes);
  // The altitude code is the low 12 bits of two bytes, low byte first: 0x34 and 0x12 give 0x1234,
  // masked to 0x234. The bytes are read as unsigned because a negative char would spread its sign
  // into the upper bits.
  const auto code = static_cast<uint16_t>((bytes[1] | bytes[2] << 8) & 0xfff);
  // Rounded to whole feet so that a small error from the conversion does not push a bottom just
  // over the limit it equals.
  const double bottomFeet = std::round(decode12BitAltitude(code) / units::METRES_PER_FOOT);
  return isVisibleByClass(AirspaceElement::staticAirspaceClassNames[classIndex], bottomFeet, map);
}

// The key has to exist in the current style's table, since at() throws for an unknown one. The
// pointer leads into styles and is valid as long as the renderer and that table entry are.
const AirspaceRenderer::Style::ClassStyle* AirspaceRenderer::getStyle(AirspaceElement* element) const {
  const int style2D = services.style2D();
  const Style& table = styles[style2D];
  return &table.classes.at(airspaceStyleKey(*element, style2D, table));
}

// An excluding airspace has its band wholly outside the outline, a ground-filled one has it
// centred and the others wholly inside. Selection drops the fill but not the alignment, so the
// band does not move when an airspace is picked.
AirspaceRenderer::BandPlacement AirspaceRenderer::placeBand(const AirspaceElement& element,
                                                            const Style::ClassStyle& style, bool selected) {
  const bool groundFill = style.fillGroundBased && AirspaceElement::isSurfaceLimit(element.bottom);
  if (element.excludes) return {1.0f, !selected && groundFill};
  if (groundFill) return {0.5f, !selected};
  return {0.0f, false};
}

// The repeat falls as the screen grows, while the line width unit rises with it, so a pattern
// keeps its proportions. With a sizeFactor of 1440 and a patternScale of 1 the result is about
// 0.033.
float AirspaceRenderer::repeatFactor(const Style::ClassStyle& style) const {
  return static_cast<float>(60 * style.patternScale / (1.2649 * sizeFactor));
}

void AirspaceRenderer::render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) {
  auto* airspace = static_cast<AirspaceElement*>(element);
  if (!isEnabled2D(airspace, map)) return;
  const vector2df northWest = screenPointOf(map, airspace->bbNorthWest, toRTT);
  const vector2df southEast = screenPointOf(map, airspace->bbSouthEast, toRTT);
  const float width = static_cast<float>(toRTT ? map->getRTTSize() : map->getViewPortWidth());
  const float height = static_cast<float>(toRTT ? map->getRTTSize() : map->getViewPortHeight());
  if (!screenBoxMeetsFrame(northWest, southEast, width, height)) return;
  // An index already in the set was drawn in this pass. A selected airspace bypasses the set, so
  // it can be drawn again with its glow. The box test comes first, so an airspace outside the
  // frame is not recorded as drawn.
  if (!selected && !drawnThisPass.insert(index).second) return;

  const double zoom = map->getCurrentDegAreaOverScreenArea();
  const Style::ClassStyle& style = *getStyle(airspace);
  const float lineWidth = zoom > HALF_WIDTH_ABOVE ? style.lineWidth / 2 : style.lineWidth;
  toScreenPoints(map, airspace->vertices, toRTT, vertexBuffer);
  const BandPlacement band = placeBand(*airspace, style, selected);
  // Without a bounding box there is no area to compare, so the size limit is skipped and the
  // airspace may be filled.
  if (band.fill && (!airspace->bbAvail || airspace->bbArea < LARGEST_FILLED_AREA) && zoom > FILL_ABOVE) {
    Drawer2D* drawer = context->getDrawer();
    // The drawer is shared, so its material type is saved here and put back after the fill.
    const irr::video::E_MATERIAL_TYPE material = drawer->getMaterialType();
    drawer->setMaterialType(irr::video::EMT_TRANSPARENT_VERTEX_ALPHA);
    drawer->drawFilledPolygon(vertexBuffer, style.fillColor, northWest, southEast, textures[WHITE], 1.0f);
    drawer->setMaterialType(material);
  }
  // Simplifies the buffer in place, which is why the fill, needing the full outline, comes before
  // it. The tolerance is a quarter of the line width, passed squared: a width of 8 gives 2 pixels
  // and so 4.
  optimizePolygon(vertexBuffer, (lineWidth * 0.25f) * (lineWidth * 0.25f), true);
  context->getDrawer()->drawPolygon(vertexBuffer, style.lineColor, lineWidth, repeatFactor(style), style.lineTexture,
                                    true, band.alignment, style.plainStrip);
  if (selected) {
    context->getDrawer()->drawPolygon(vertexBuffer, irr::video::SColor(0xffffffff), lineWidth, 0.1f, textures[GLOW],
                                      true, band.alignment, true);
  }
  // The map's lock is asked only when the zoom allows a label, because the first condition cuts
  // the second short.
  if (zoom < LABEL_LIMIT && !map->handleOneTimeRenderLock(index, selected)) queueLabel(*airspace, map);
}

void AirspaceRenderer::queueLabel(const AirspaceElement& airspace, IMap2D* map) const {
  const std::string text = airspaceMapLabel(airspace);
  if (text.empty() || airspace.vertices.empty()) return;
  // The label lies midway between the centre of the box and the first corner, which sets apart the
  // labels of airspaces sharing a centre. With a centre at (5, 5) and a first corner at (1, 9) it
  // lands near (3, 7).
  const ChartPosition centre = halfway(airspace.bbNorthWest, airspace.bbSouthEast);
  map->addRGDText(convertUtf8ToWString(text), halfway(centre, airspace.vertices.front()), 0,
                  LABEL_COLOR[services.style2D()], 0, 0, nullptr, false, 0.5f, false, false, 1.0f);
}

// The cheap tests come first: visibility, then the bounding box, and only then are all corners
// projected. Coordinates are those of the viewport, not of the render texture, to match the
// pointer.
bool AirspaceRenderer::isMouseOver2D(IMap2D* map, IChartElement* element, int index,
                                     const irr::core::vector2d<int>& pointer) {
  auto* airspace = static_cast<AirspaceElement*>(element);
  if (!isEnabled2D(airspace, map)) return false;
  const vector2df northWest = screenPointOf(map, airspace->bbNorthWest, false);
  const vector2df southEast = screenPointOf(map, airspace->bbSouthEast, false);
  if (!isWithinScreenBox(northWest, southEast, pointer)) return false;
  toScreenPoints(map, airspace->vertices, false, vertexBuffer);
  const vector2df point(static_cast<float>(pointer.X), static_cast<float>(pointer.Y));
  if (!isInsideScreenPolygon(vertexBuffer, point, northWest.getDistanceFrom(southEast))) return false;
  // An airspace around the whole view would be picked wherever one taps; the ones inside it come first.
  return reachesIntoRectangle(vertexBuffer, static_cast<float>(map->getViewPortWidth()),
                              static_cast<float>(map->getViewPortHeight()));
}

int AirspaceRenderer::getPriority(IChartElement* element) {
  return airspaceDrawingPriority(static_cast<AirspaceElement*>(element)->airspaceClass);
}

int AirspaceRenderer::getSelectPriority(IChartElement* element) {
  return airspaceSelectPriority(*static_cast<AirspaceElement*>(element));
}

std::string AirspaceRenderer::getSelectionListLabel(IChartElement* element, units::UnitConverter* units) {
  return airspaceListLabel(*static_cast<AirspaceElement*>(element));
}

std::vector<std::string> AirspaceRenderer::getSelectionListDetails(IChartElement* element,
                                                                   units::UnitConverter* units, bool detailed) {
  return airspaceListDetails(*static_cast<AirspaceElement*>(element), units, detailed);
}

void AirspaceRenderer::getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                                 units::UnitConverter* units) {
  airspaceTitles(*static_cast<AirspaceElement*>(element), units, title, subtitle);
}

float AirspaceRenderer::renderSketch(IChartElement* element, irr::core::rect<int> area) {
  FlexibleFont* font = context->getFlexibleFont();
  if (!font) return noSketchScale();
  const std::wstring text = convertUtf8ToWString(airspaceSketchText(*static_cast<AirspaceElement*>(element)));
  // Enlarged up to twice the default size, never shrunk.
  const irr::core::vector2df defaultScale = font->getDefaultScale();
  // A negative width or height would wrap to a huge unsigned number, so it is raised to 0 first.
  const irr::core::dimension2du size(static_cast<irr::u32>(std::max(0, area.getWidth())),
                                     static_cast<irr::u32>(std::max(0, area.getHeight())));
  const float optimal = font->calculateOptimalScale(text.c_str(), size, -1);
  // With a default of 1, an optimal scale of 3 becomes 2, 1.5 stays 1.5 and 0.6 becomes 1.
  const float scale = optimal >= defaultScale.X ? std::min(2 * defaultScale.X, optimal) : defaultScale.X;
  irr::gui::IGUISkin* skin = context->getIrrlichtDevice()->getGUIEnvironment()->getSkin();
  const irr::video::SColor colour = skin ? skin->getColor(irr::gui::EGDC_BUTTON_TEXT) : irr::video::SColor(0xffffffff);
  // The font is shared, so the larger scale is set only for this one draw and the default restored
  // right after.
  font->setDefaultScale({scale, scale});
  font->draw(text.c_str(), area, colour, true, true);
  font->setDefaultScale(defaultScale);
  return noSketchScale();
}

void AirspaceRenderer::renderSide(IChartElement* element, int x0, int x1, const irr::core::array<int>& tops,
                                  const irr::core::array<int>& bottoms) {
  // Two samples are the least that span a width; with one, the division by the count less one
  // below would be by zero.
  if (tops.size() < 2 || bottoms.size() < 2) return;
  auto* airspace = static_cast<AirspaceElement*>(element);
  std::string label = airspace->airspaceClass;
  if (label == "RAS") {
    label = extractRASLocalType(airspace->name);
    if (label == "FIS" || isIrrelevant(label)) return;
  }
  const Style::ClassStyle& style = *getStyle(airspace);

  const irr::u32 nT = tops.size(), nB = bottoms.size();
  // The tops run left to right and the bottoms are stored backwards, so the points form one ring
  // that does not cross itself between the edges. With 3 tops and 2 bottoms, the tops take places
  // 0 to 2, the right bottom 3 and the left bottom 4.
  sideBuffer.set_used(nT + nB);
  const float span = static_cast<float>(x1 - x0);
  for (irr::u32 i = 0; i < nT; ++i)
    sideBuffer[i] = vector2df(x0 + static_cast<float>(i) / (nT - 1) * span, static_cast<float>(tops[i]));
  for (irr::u32 j = 0; j < nB; ++j)
    sideBuffer[nT + nB - 1 - j] = vector2df(x0 + static_cast<float>(j) / (nB - 1) * span, static_cast<float>(bottoms[j]));
  // Pixel rows grow downwards, so the smallest top and the largest bottom bound the band.
  const float topMin = static_cast<float>(*std::min_element(tops.const_pointer(), tops.const_pointer() + nT));
  const float bottomMax = static_cast<float>(*std::max_element(bottoms.const_pointer(), bottoms.const_pointer() + nB));

  Drawer2D* drawer = context->getDrawer();
  if (style.sideFill) {
    // Keeps the line's colour and replaces its alpha by 0x40, about a quarter: 0xff3060c0 becomes
    // 0x403060c0.
    const irr::video::SColor fill((style.lineColor.color & 0xffffff) | 0x40000000);
    drawer->drawFilledPolygon(sideBuffer, fill, {static_cast<float>(x0), topMin}, {static_cast<float>(x1), bottomMax},
                              nullptr, 1.0f);
  }
  // The label goes before the outline, which lies over it where they meet.
  irr::gui::IGUISkin* skin = context->getIrrlichtDevice()->getGUIEnvironment()->getSkin();
  irr::gui::IGUIFont* font = skin ? skin->getFont(irr::gui::EGDF_DEFAULT) : nullptr;
  if (font) {
    const irr::core::rect<irr::s32> viewport = driver->getViewPort();
    const irr::core::dimension2du screen = driver->getScreenSize();
    // The text is drawn in whole-screen coordinates, so the box is moved by the viewport's origin:
    // with an origin at row 600, a top of 20 becomes 620.
    driver->setViewPort(irr::core::rect<irr::s32>(0, 0, static_cast<irr::s32>(screen.Width),
                                                  static_cast<irr::s32>(screen.Height)));
    const irr::core::vector2d<irr::s32> origin = viewport.UpperLeftCorner;
    irr::core::rect<irr::s32> box(origin.X + x0, origin.Y + static_cast<irr::s32>(topMin), origin.X + x1,
                                  origin.Y + static_cast<irr::s32>(bottomMax));
    // Clipping before the draw centres the label in the visible part of the band. The old viewport
    // has to be back before the outline, whose points are relative to it.
    box.clipAgainst(viewport);
    font->draw(convertUtf8ToWString(label).c_str(), box, style.lineColor, true, true, &box);
    driver->setViewPort(viewport);
  }
  drawer->drawPolygon(sideBuffer, style.lineColor, style.lineWidth, repeatFactor(style), style.lineTexture, true, 0.5f,
                      style.plainStrip);
}
