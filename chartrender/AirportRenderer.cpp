/*
 * Turns an airport into map drawing, 3D slabs, a diagram for the details page and list texts. On
 * the map a visibility rule comes first, then zoom and screen extent decide between the style's
 * symbol and the runway diagram; the text pass repeats that choice, so both must use the same
 * test. Runway ends come from the airport's sketch, and until it exists neither centre lines nor
 * slabs appear. One mesh and one scene node serve every slab: they are rescaled, retextured, moved
 * and drawn by hand for one runway after another.
 */
#include "AirportRenderer.h"

#include "AirportDarkStyle.h"
#include "AirportDiagram.h"
#include "AirportElement.h"
#include "AirportLightICAOStyle.h"
#include "Context.h"
#include "Drawer2D.h"
#include "IMap2D.h"
#include "IMap3D.h"
#include "IMaterialTypes.h"
#include "IProcedureTargets.h"
#include "IStationWeather.h"
#include "IrrCompat.h"
#include "Skin.h"
#include "UnitConverter.h"
#include "airportRules.h"
#include "airportRunways.h"
#include "airportTexts.h"
#include "chartTexture.h"
#include "mathUtils.h"
#include "meshDrawing.h"
#include "runwayDesignators.h"
#include "utf8.h"

#include <ICameraSceneNode.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IMeshSceneNode.h>
#include <ISceneManager.h>
#include <ITimer.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using irr::core::vector2d;
using irr::video::SColor;

namespace {

constexpr double SMALL_SYMBOLS_ABOVE = 15;
constexpr double CENTRE_LINES_BELOW = 2.5;
constexpr double DIAGRAMS_BELOW = 0.1;
// The diagram replaces the symbol when its east point lies this many symbol sides from the centre.
constexpr double DIAGRAM_REACH = 1.5;
const SColor CENTRE_LINE_COLOUR(0xff00ff00);
constexpr double CENTRE_LINE_NM = 10 * units::METRES_PER_NAUTICAL_MILE;
constexpr double CENTRE_LINE_KM = 10000;
constexpr double SLABS_WITHIN = 14000;
// Runway slabs are this much wider than the runway and never shorter or narrower than the least.
constexpr double SLAB_EXTRA_WIDTH = 50;
constexpr double SLAB_LEAST = 10;
constexpr double SLAB_HEIGHT = 10;
const SColor LIGHTED_UNDERLAY(0xffffff00);
const SColor SELECTED_RASTER_BOX(0xff404040);
const SColor SELECTED_TOWERED_BOX(0xff0f4888);
const SColor SELECTED_BOX(0xff882858);

// Colours of runway lines by surface: SOLID, CRACKED, GRASS, WATER, UNKNOWN.
const SColor surfaceColours[] = {0xff000000, 0xff000000, 0xff008000, 0xff0000ff, 0xff784600};

bool hasRaster(IMap2D* map) { return map->getBgType() != IMap2D::NONE; }

vector2d<int> screenPoint(IMap2D* map, const ChartPosition& p, bool toRTT) {
  return map->calcScreenCoordinates(p.longitude, p.latitude, toRTT);
}

// Keeps fractions of a pixel for directions taken from two thresholds: on a runway 5 pixels long,
// a one-pixel error at one end can turn the line by about 11 degrees.
vector2d<float> screenPointf(IMap2D* map, const ChartPosition& p, bool toRTT) {
  return map->calcScreenCoordinatesf32(p.longitude, p.latitude, toRTT);
}

std::string designator(const std::string& name, int direction) {
  return name.empty() ? dir2Label(static_cast<float>(direction)) : name;
}

using RunwayEnds = AirportSketch::RunwayEnds;

// The runways' ends the airport worked out with its diagram; none before it has built one.
const std::vector<RunwayEnds>& runwayEndsOf(const AirportElement& airport) {
  // Static, since a reference to it is returned.
  static const std::vector<RunwayEnds> none;
  const AirportSketch* sketch = airport.getSketch();
  return sketch ? sketch->getRunwayEnds() : none;
}

// A missing skin or one of another class makes the cast yield null, and the dark mode is used.
int skinModeOf(Context* context) {
  const auto* skin = dynamic_cast<const Skin*>(context->getIrrlichtDevice()->getGUIEnvironment()->getSkin());
  return skin ? skin->getMode() : Skin::DARK;
}

}  // namespace

AirportRenderer::AirportRenderer(Context* ctx, const ChartRenderServices& renderServices)
    : context(ctx),
      services(renderServices),
      driver(ctx->getIrrlichtDevice()->getVideoDriver()),
      sceneManager(ctx->getIrrlichtDevice()->getSceneManager()),
      airportMesh(getMeshHWMapped(sceneManager, ctx->getPath("media/airport.b3d").c_str())),
      symbols(ctx) {
  // Without the mesh the node stays null, and the 3D view then shows labels but no slabs.
  if (airportMesh) airportNode = sceneManager->addMeshSceneNode(airportMesh);
  setMaterialTypes(nullptr);
  // Hidden so that the scene manager's own drawing leaves it out; render3D shows it for the length
  // of one call.
  if (airportNode) airportNode->setVisible(false);
  runwayTextures.reserve(RUNWAY_NUMBERS);
  for (int i = 0; i < RUNWAY_NUMBERS; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "media/runway%02d.png", i);
    runwayTextures.emplace_back(driver, context->getPath(path).c_str());
  }
  georefTexture = loadChartTexture(context, "media/georef.png");
  patternArrowTexture = loadChartTexture(context, "media/patternArrow.png");
  finalLineTexture = loadChartTexture(context, "media/finalLine.png");
  // drawCentreLines writes both points by index, so the array needs its two elements from the
  // start.
  linePoints.set_used(2);
  const irr::core::dimension2du screen = driver->getScreenSize();
  screenWidth = static_cast<int>(screen.Width);
  screenHeight = static_cast<int>(screen.Height);
  // The geometric mean of the sides, which scales the centre lines: 1600 by 900 gives 1200. The
  // cast comes before the product, so it is formed in double and cannot overflow an int.
  screenSize = std::sqrt(static_cast<double>(screenWidth) * screenHeight);
  styles[DARK] = std::make_unique<AirportDarkStyle>(context);
  styles[LIGHT] = std::make_unique<AirportLightICAOStyle>(context);
  styles[LIGHT_OVER_MAP_TILES] = std::make_unique<AirportLightICAOStyle>(context);
}

AirportRenderer::~AirportRenderer() {
  if (airportNode) airportNode->remove();
}

void AirportRenderer::setMaterialTypes(IMaterialTypes* materials) {
  if (!airportMesh) return;
  const irr::video::E_MATERIAL_TYPE solid = materials ? materials->getMaterialType("Solid") : irr::video::EMT_SOLID;
  for (irr::u32 i = 0; i < airportMesh->getMeshBufferCount(); ++i) {
    irr::video::SMaterial& material = airportMesh->getMeshBuffer(i)->getMaterial();
    material.MaterialType = solid;
    // Without lighting the number textures show their own colours. With the depth test and depth
    // writes off, slabs cover each other by drawing order alone.
    material.Lighting = false;
    material.ZBuffer = irrcompat::ECFN_DISABLED;
    irrcompat::setZWrite(material, false);
  }
}

bool AirportRenderer::isTarget(int index) const { return procedureTargets && procedureTargets->isProcedureTarget(index); }

bool AirportRenderer::isInFlightplan(int index) const {
  return procedureTargets && procedureTargets->isInFlightplan(index);
}

bool AirportRenderer::shallDrawAirport(bool target, IMap2D* map, const AirportElement& airport) const {
  // The leading :: is needed: inside the class the bare name finds this three-argument member,
  // which hides the free function.
  return ::shallDrawAirport(target, map->getCurrentDegAreaOverScreenArea(), map->getOptions(), airport);
}

// Beyond the zoom limit the symbols halve: with a symbol size of 40 the side is 44 pixels up to a
// ratio of 15 and 22 above it.
int AirportRenderer::symbolSide(IMap2D* map) {
  return static_cast<int>(map->getSymbolSize() * (map->getCurrentDegAreaOverScreenArea() > SMALL_SYMBOLS_ABOVE ? 0.55 : 1.1));
}

// The east point's distance from p stands for the diagram's extent on the screen; with a side of
// 44 pixels it must be more than 66. p has to be converted with the same toRTT as passed here, or
// the distance mixes two coordinate systems.
bool AirportRenderer::isDiagramForm(IMap2D* map, const AirportElement& airport, vector2d<int> p, bool toRTT) {
  const AirportSketch* sketch = airport.getSketch();
  if (!sketch || map->getCurrentDegAreaOverScreenArea() >= DIAGRAMS_BELOW) return false;
  const vector2d<int> east = screenPoint(map, sketch->getEastPoint(), toRTT);
  return p.getDistanceFrom(east) > DIAGRAM_REACH * symbolSide(map);
}

// The two digits are read straight from the name, so 09L gives 9 and 36 gives 0. A name such as 9,
// or an empty one, falls back to the bearing.
int AirportRenderer::runwayNumberIndex(const Runway& runway, double bearing) {
  const std::string& name = runway.name0;
  if (name.size() >= 2 && std::isdigit(static_cast<unsigned char>(name[0])) &&
      std::isdigit(static_cast<unsigned char>(name[1])))
    return ((name[0] - '0') * 10 + (name[1] - '0')) % RUNWAY_NUMBERS;
  // Rounds to the nearest ten degrees: 274 gives 27, and 358 gives 36, which wraps to 0. C++
  // remainders keep the sign, hence the addition before the second remainder: -10 gives -1 and
  // then 35.
  const long tenth = std::lround(bearing / 10);
  return static_cast<int>(((tenth % RUNWAY_NUMBERS) + RUNWAY_NUMBERS) % RUNWAY_NUMBERS);
}

SColor AirportRenderer::runwaySurfaceColor(int surface) { return surfaceColours[runwaySurface(surface)]; }

// The map ---------------------------------------------------------------------------------------

bool AirportRenderer::isPotentiallyRenderable(int index, IMap2D* map, const char* summary) {
  // The second summary byte is made unsigned so that a set top bit cannot turn it into a negative
  // number.
  return shallDrawAirportSummary(isInFlightplan(index), map->getCurrentDegAreaOverScreenArea(), map->getOptions(),
                                 static_cast<unsigned char>(summary[1]));
}

void AirportRenderer::render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) {
  auto& airport = *static_cast<AirportElement*>(element);
  if (!shallDrawAirport(isInFlightplan(index), map, airport)) return;
  // When the lock call returns true, the weather and labels are not queued; the symbol or diagram
  // is still drawn.
  const bool labels = !map->handleOneTimeRenderLock(index, selected);
  const int size = symbolSide(map);
  const bool raster = hasRaster(map);
  IStyle& style = *styles[services.style2D()];
  if (labels) queueStationWeather(map, airport, index, size);
  const vector2d<int> p = screenPoint(map, airport.position, toRTT);
  // Centre lines come before the symbol so that they lie under it. The lower limit on metres per
  // pixel protects the division in drawCentreLines.
  if (procedureTargets && procedureTargets->isNextInFlightplan(IChartElement::AIRPORT, index) && !selected &&
      map->getMetersPerPixel() > 1e-8 && map->getCurrentDegAreaOverScreenArea() < CENTRE_LINES_BELOW)
    drawCentreLines(map, airport, toRTT, labels, style, raster);
  if (isDiagramForm(map, airport, p, toRTT)) {
    drawRunwayDiagram(map, airport, toRTT, selected, labels, style, raster, p, size);
    return;
  }
  style.render2DIcon(map, &airport, selected, hasWaterRunway(airport.runways),
                                              hasHardRunway(airport.runways), airport.towered, {size, size}, labels, p);
}

void AirportRenderer::queueStationWeather(IMap2D* map, const AirportElement& airport, int index, int size) {
  if (!stationWeather || !stationWeather->hasRenderableWeather(index)) return;
  map->addRGDCallback(stationWeather, index, airport.position, 270, size, size,
                      irr::core::dimension2du(static_cast<irr::u32>(size), static_cast<irr::u32>(size)));
}

void AirportRenderer::queueDesignators(IMap2D* map, const RunwayEnds& ends, size_t i, ChartPosition end0,
                                       ChartPosition end1, bool forced, const IStyle& style, bool raster) const {
  const Runway& runway = *ends.runway;
  // Fans the labels out so that those of parallel runways do not all point the same way: runways
  // 0, 1 and 2 are turned by -5, 5 and 15 degrees, and runway 3 starts again at -5.
  const double offset = static_cast<double>(i % 3) * 10 - 5;
  const SColor colour = style.getRunwayLabelColor(raster);
  const SColor* border = style.getRunwayLabelBgColor(raster);
  map->addRGDText(convertUtf8ToWString(designator(runway.name0, runway.direction)), end0,
                  180 + ends.direction0 + offset, colour, 0, 0, border, forced, 1.0f, true, false, 1.0f);
  map->addRGDText(convertUtf8ToWString(designator(runway.name1, runway.direction + 180)), end1,
                  180 + ends.direction1 + offset, colour, 0, 0, border, forced, 1.0f, true, false, 1.0f);
}

void AirportRenderer::drawCentreLines(IMap2D* map, AirportElement& airport, bool toRTT, bool labels,
                                      const IStyle& style, bool raster) {
  // Kilometres unless the user chose nautical miles.
  const bool nauticalMiles = units::lengthUnitOf(services.units, units::DISTANCE, units::KILOMETRES) ==
                             units::NAUTICAL_MILES;
  // The length in pixels: at 50 metres per pixel, 10 NM are 18520 / 50 = 370 and 10 km are 200.
  const double length = (nauticalMiles ? CENTRE_LINE_NM : CENTRE_LINE_KM) / map->getMetersPerPixel();
  const float width = static_cast<float>(0.005 * screenSize);
  const float lengthFactor = static_cast<float>(40 / screenSize);
  Drawer2D* drawer = context->getDrawer();
  const std::vector<RunwayEnds>& runways = runwayEndsOf(airport);
  for (size_t i = 0; i < runways.size(); ++i) {
    const RunwayEnds& runway = runways[i];
    const vector2d<float> s0 = screenPointf(map, runway.threshold0, toRTT);
    const vector2d<float> s1 = screenPointf(map, runway.threshold1, toRTT);
    vector2d<float> u = s1 - s0;
    // Thresholds that fall on one point leave no direction; u then stays zero and both lines
    // shrink to points.
    if (u.getLength() > 0) u.normalize();
    const vector2d<float> e0 = s0 - u * static_cast<float>(length), e1 = s1 + u * static_cast<float>(length);
    for (const auto& [from, to] : {std::make_pair(s0, e0), std::make_pair(s1, e1)}) {
      linePoints[0] = from;
      linePoints[1] = to;
      drawer->drawPolygon(linePoints, CENTRE_LINE_COLOUR, width, lengthFactor, finalLineTexture, false, 0.5f, true);
    }
    if (labels) {
      // The designators go to the outer ends of the lines, turned back into chart positions
      // because the label queue takes those. They are forced, unlike the diagram's.
      queueDesignators(map, runway, i, map->calcChartPositionFromScreenCoordinates(e0, toRTT),
                       map->calcChartPositionFromScreenCoordinates(e1, toRTT), true, style, raster);
    }
  }
  // Leaves the shared drawer at white, so that the next drawing is not tinted.
  drawer->setColor(SColor(0xffffffff));
}

SymbolParts AirportRenderer::diagramCentre(const AirportElement& airport, vector2d<int> p, int size,
                                           bool selected) const {
  SymbolParts parts;
  if (selected) {
    const int halo = static_cast<int>(size * 2.5);
    parts.push_back(SymbolPart::quad(symbols.selected, p, {halo, halo}));
  }
  parts.push_back(SymbolPart::quad(symbols.surface(hasHardRunway(airport.runways), airport.towered), p, {size, size}));
  return parts;
}

void AirportRenderer::drawIdent(IMap2D* map, const AirportElement& airport, vector2d<int> p, bool toRTT) const {
  if (airport.ident.empty()) return;
  // A raster background decides before the tower does, so there towered and untowered airports
  // share one box colour.
  const SColor box = hasRaster(map) ? SELECTED_RASTER_BOX : airport.towered ? SELECTED_TOWERED_BOX : SELECTED_BOX;
  map->drawText(airport.ident, p.X, p.Y, SColor(0xffffffff), toRTT, vector2d<float>(0.5f, 0.5f), &box);
}

void AirportRenderer::drawRunwayDiagram(IMap2D* map, AirportElement& airport, bool toRTT, bool selected, bool labels,
                                        const IStyle& style, bool raster, vector2d<int> p, int size) {
  Drawer2D* drawer = context->getDrawer();
  // Clamping keeps the edges of the centre pictures from picking up colour from the opposite edge;
  // the runway lines below are drawn with repeating textures again.
  drawer->setTextureWrap(irr::video::ETC_CLAMP, irr::video::ETC_CLAMP);
  drawSymbolParts(drawer, diagramCentre(airport, p, size, selected));
  drawer->setTextureWrap(irr::video::ETC_REPEAT, irr::video::ETC_REPEAT);
  // The selected form ends with the ident, before this method has changed the drawer's colour, so
  // this path needs no reset.
  if (selected) {
    drawIdent(map, airport, p, toRTT);
    return;
  }
  const int iconSize = map->getSymbolSize();
  const std::vector<RunwayEnds>& runways = runwayEndsOf(airport);
  const auto drawLine = [&](const RunwayEnds& runway, int width) {
    const vector2d<int> s0 = screenPoint(map, runway.threshold0, toRTT);
    drawer->drawLine(symbols.line, s0, screenPoint(map, runway.threshold1, toRTT), width, 0.5f);
  };
  // The underlays get a pass of their own: drawn together with the lines, the yellow of a later
  // runway would cover an earlier line where the two cross.
  for (const RunwayEnds& runway : runways) {
    if (!runway.runway->lights) continue;
    drawer->setColor(LIGHTED_UNDERLAY);
    drawLine(runway, iconSize / 3);
  }
  for (size_t i = 0; i < runways.size(); ++i) {
    const RunwayEnds& runway = runways[i];
    drawer->setColor(runwaySurfaceColor(runway.runway->surface));
    // With a symbol size of 40 the line is 8 pixels wide on an underlay of 13, which leaves a
    // yellow edge of two to three pixels on either side.
    drawLine(runway, iconSize / 5);
    if (labels) queueDesignators(map, runway, i, runway.threshold0, runway.threshold1, false, style, raster);
  }
  drawer->setColor(SColor(0xffffffff));
}

void AirportRenderer::render2DText(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) {
  const auto& airport = *static_cast<AirportElement*>(element);
  // For a selected airport in diagram form drawRunwayDiagram has the ident drawn already, and in
  // symbol form the label is left to the style, so this pass serves the unselected diagram.
  if (selected || !shallDrawAirport(isTarget(index), map, airport)) return;
  const vector2d<int> p = screenPoint(map, airport.position, toRTT);
  if (isDiagramForm(map, airport, p, toRTT)) drawIdent(map, airport, p, toRTT);
}

bool AirportRenderer::isMouseOver2D(IMap2D* map, IChartElement* element, int index, const vector2d<int>& pointer) {
  const auto& airport = *static_cast<AirportElement*>(element);
  if (!shallDrawAirport(isTarget(index), map, airport)) return false;
  const vector2d<int> p = screenPoint(map, airport.position, false);
  if (pointer.X <= 0 || pointer.X >= map->getViewPortWidth() || pointer.Y <= 0 || pointer.Y >= map->getViewPortHeight())
    return false;
  // Half the side of a square a little larger than the symbol: with a symbol size of 40 it is 26
  // pixels against the symbol's 22, and above the zoom limit 13 against 11. The square's edges
  // count as hits.
  const double r =
      map->getSymbolSize() * (map->getCurrentDegAreaOverScreenArea() > SMALL_SYMBOLS_ABOVE ? 0.65 : 1.3) * 0.5;
  return p.X - r <= pointer.X && pointer.X <= p.X + r && p.Y - r <= pointer.Y && pointer.Y <= p.Y + r;
}

int AirportRenderer::getSelectPriority(IChartElement* element) {
  return static_cast<AirportElement*>(element)->towered ? 102530 : 102520;
}

// The 3D view ------------------------------------------------------------------------------------

bool AirportRenderer::isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) {
  // A set bit 0x40 in the second summary byte means no runways. The result has to admit whatever
  // the first test of render3D lets through, or such airports could be dropped before it.
  const bool hasRunways = (static_cast<unsigned char>(summary[1]) & 0x40) == 0;
  return hasRunways || isTarget(index) || map->getOptions().heliports;
}

void AirportRenderer::render3D(IChartElement* element, IMap3D* map, int index) {
  auto& airport = *static_cast<AirportElement*>(element);
  const bool target = isTarget(index);
  const IMap3D::Options& options = map->getOptions();
  if (airport.runways.empty() && !target && !options.heliports) return;
  const double distance = calcDistance2(map->getPosition(), airport.position);
  // Written as a negation so that a distance that is not a number is rejected too.
  if (!(distance < map->getSightDistance())) return;
  // OnAnimate in drawSlab skips a hidden node, so without this the slabs would be drawn with an
  // outdated transformation. No return lies between here and the line that hides the node again.
  if (airportNode) airportNode->setVisible(true);
  if (distance < SLABS_WITHIN) {
    for (const RunwayEnds& ends : runwayEndsOf(airport)) drawSlab(airport, ends, map);
  }
  const std::string text = airport.getIndicatedLabel(false, services.units);
  // These options hide the label alone; the slabs are already drawn. A towered glider site is not
  // hidden by the glider option, and a target keeps its label whatever the options say.
  const bool hidden = (airport.heliport && airport.runways.empty() && !options.heliports) ||
                      (airport.privateUse && !options.privateAirports) ||
                      (airport.glider && !options.glider && !airport.towered) || (airport.closed && !options.closed);
  if (!text.empty() && (target || !hidden)) {
    static const SColor box(0xffc8c8c8);
    map->renderLabel(text, airport.position, map->getAltitude(),
                     airport.elevation * units::METRES_PER_FOOT, 0, true, SColor(0xff000000), true, &box, distance);
  }
  if (airportNode) airportNode->setVisible(false);
}

void AirportRenderer::drawSlab(const AirportElement& airport, const RunwayEnds& ends, IMap3D* map) {
  irr::scene::ICameraSceneNode* camera = sceneManager->getActiveCamera();
  if (!airportNode || !camera) return;
  const Runway& runway = *ends.runway;
  // The scale is in metres: a runway 150 feet wide gives 45.72 + 50 = 95.72, and one of length 0
  // still gets 10, so that the slab does not collapse.
  airportNode->setScale(irr::core::vector3df(
      static_cast<float>(std::max(runway.width * units::METRES_PER_FOOT + SLAB_EXTRA_WIDTH, SLAB_LEAST)),
      static_cast<float>(SLAB_HEIGHT), static_cast<float>(std::max(ends.length, SLAB_LEAST))));
  irr::video::ITexture* number = getRunwayTexture(runwayNumberIndex(runway, ends.bearing));
  for (irr::u32 i = 0; i < airportMesh->getMeshBufferCount(); ++i) {
    irr::video::SMaterial& material = airportMesh->getMeshBuffer(i)->getMaterial();
    // Mesh parts without a texture stay plain; on the others the number replaces the one of the
    // slab drawn before.
    if (material.getTexture(0)) material.setTexture(0, number);
  }
  airportNode->setRotation(irr::core::vector3df(0, static_cast<float>(ends.bearing), 0));
  const double elevation = airport.elevation * units::METRES_PER_FOOT;
  irr::core::vector3d<double> p0 =
      ChartPosition2Vector3df64(map->getPosition(), ends.threshold0, elevation, DEFAULT_FRAME_HALF_SIZE);
  irr::core::vector3d<double> p1 =
      ChartPosition2Vector3df64(map->getPosition(), ends.threshold1, elevation, DEFAULT_FRAME_HALF_SIZE);
  const double length = runway.length * units::METRES_PER_FOOT;
  // Within one runway length of either threshold, measured horizontally, the slab is kept at least
  // 1 below the camera, so that it is seen from above even when the airport's elevation lies
  // higher: with the camera at Y 4, a threshold at 5 comes down to 3.
  if (std::hypot(p0.X, p0.Z) < length || std::hypot(p1.X, p1.Z) < length) {
    const double eye = camera->getAbsolutePosition().Y - 1;
    p0.Y = std::min(p0.Y, eye);
    p1.Y = std::min(p1.Y, eye);
  }
  airportNode->setPosition(irr::core::vector3df(static_cast<float>(p1.X), static_cast<float>(p1.Y), static_cast<float>(p1.Z)));
  // Recomputes the absolute transformation from the scale, rotation and position just set; the
  // next call reads it, so the order matters.
  airportNode->OnAnimate(context->getIrrlichtDevice()->getTimer()->getTime());
  setWorldViewProjection(driver, airportNode->getAbsoluteTransformation(), camera->getViewMatrix(),
                         camera->getProjectionMatrix());
  drawMesh(driver, airportMesh);
}

// Sketch -----------------------------------------------------------------------------------------

float AirportRenderer::renderSketch(IChartElement* element, irr::core::rect<int> area) {
  irr::gui::IGUISkin* skin = context->getIrrlichtDevice()->getGUIEnvironment()->getSkin();
  irr::gui::IGUIFont* font = skin ? skin->getFont(irr::gui::EGDF_DEFAULT) : nullptr;
  // Without a font every text measures 0 by 0, and the diagram is still built.
  const AirportDiagram::Measure measure = [font](const std::wstring& text) {
    return font ? font->getDimension(text.c_str()) : irr::core::dimension2du(0, 0);
  };
  const AirportDiagram diagram(*static_cast<AirportElement*>(element), area, {screenWidth, screenHeight},
                               skinModeOf(context), symbols, georefTexture, measure);
  diagram.draw(context->getDrawer(), driver, font, patternArrowTexture);
  return diagram.getScale();
}

// Texts ------------------------------------------------------------------------------------------

std::string AirportRenderer::getSelectionListLabel(IChartElement* element, units::UnitConverter* units) {
  const auto& airport = *static_cast<AirportElement*>(element);
  // Sites without an ident are listed under their name.
  return airport.ident.empty() ? airport.name : airport.ident;
}

std::vector<std::string> AirportRenderer::getSelectionListDetails(IChartElement* element, units::UnitConverter* units,
                                                                  bool detailed) {
  return airportSelectionListDetails(*static_cast<AirportElement*>(element), detailed);
}

void AirportRenderer::getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                                units::UnitConverter* units) {
  const auto& airport = *static_cast<AirportElement*>(element);
  title = airportTitle(airport);
  subtitle = airportSubtitle(airport);
}
