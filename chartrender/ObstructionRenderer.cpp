/*
 * Decides whether an obstacle shows, colours it by clearance and draws it as a map icon or a 3D
 * model. The isPotentiallyRenderable and may2DMapPotentiallyChange tests work from the packed
 * summary alone, while drawing repeats the test with the full element. Map altitudes are in metres
 * and element heights in feet, so nearly every comparison converts. One hidden scene node serves
 * all obstacles in 3D: render3D scales, textures, colours and places it anew for each one, then
 * hides it again.
 */
#include "ObstructionRenderer.h"

#include "Context.h"
#include "Drawer2D.h"
#include "IMaterialTypes.h"
#include "ObstructionElement.h"
#include "chartTexture.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "meshDrawing.h"
#include "obstacleAltitude.h"
#include "units.h"
#include "userAltitude.h"
#include "utf8.h"

#include <IMeshSceneNode.h>
#include <ISceneManager.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using units::METRES_PER_FOOT;

namespace {

constexpr double CLEARANCE_LIMIT_FEET = 1100;
constexpr double OBSTRUCTIONS_HIDDEN_ABOVE = 15;
// In feet above ground. render2D draws no icon below this height, and will2DMapChange must use the
// same limit so that it reports no change for them.
constexpr int SMALLEST_FEET = 20;
// Only a greater height takes the high texture; exactly 1000 ft still takes the low one.
constexpr int HIGH_ABOVE_FEET = 1000;
constexpr double ICON_SHARE = 0.6;
constexpr double REDRAW_METRES = 20;
// A model of an obstacle this low (feet above ground) reaches down to sea level.
constexpr int LOW_MODEL_FEET = 9;
constexpr double WIDEST_MODEL = 200;
// Least ratio of the model's width times height to its squared distance. A model 100 m wide and
// high is dropped beyond about 4470 m, as 10000 / 0.0005 = 20000000, the square of 4472.
constexpr double SMALLEST_VISIBLE = 0.0005;

// Reads the top from bytes 1 and 2, low byte first: 0x34 and 0x12 give the code 0x1234. The casts
// to unsigned char keep a byte above 0x7f from being sign-extended and spoiling the other half.
// The summary must hold at least three bytes.
double summaryTopMetres(const char* summary) {
  const unsigned code = static_cast<unsigned char>(summary[1]) | (static_cast<unsigned char>(summary[2]) << 8);
  return decode16BitAltitude(static_cast<unsigned short>(code));
}

// Turns a share into a colour channel, clamping it first and then rounding: 0.5 gives 128.
// calcColor relies on the clamping, as its lines run well outside 0 to 1.
int channel(double share) {
  if (share < 0) return 0;
  if (share > 1) return 255;
  return static_cast<int>(share * 255 + 0.5);
}

std::string altitudeText(double feet, const units::UnitConverter* units) {
  return std::to_string(altitudeInUserUnit(feet, units)) + " " + altitudeUnitLabel(units);
}

}  // namespace

// The mesh is loaded through sceneManager, so that member must stay declared before mesh.
ObstructionRenderer::ObstructionRenderer(Context* ctx, const ChartRenderServices& renderServices)
    : APointRenderer(ctx, renderServices),
      sceneManager(ctx->getIrrlichtDevice()->getSceneManager()),
      highTexture(loadChartTexture(ctx, "media/high_obstruction_white_border.png")),
      lowTexture(loadChartTexture(ctx, "media/low_obstruction_white_border.png")),
      mesh(getMeshHWMapped(sceneManager, ctx->getPath("media/obstruction.b3d").c_str())) {
  // Without a mesh the node stays null and only the 3D view loses its obstacles; whatever uses the
  // node has to allow for that.
  if (!mesh) return;
  node = sceneManager->addMeshSceneNode(mesh);
  // Hidden, so that the scene's own drawing passes over it.
  node->setVisible(false);
  for (irr::u32 i = 0; i < node->getMaterialCount(); ++i) {
    irr::video::SMaterial& material = node->getMaterial(i);
    material.Lighting = true;
    material.BackfaceCulling = false;
    // With vertex colours ignored, the lighting takes the material colours, which setColor3D
    // changes for each obstacle.
    material.ColorMaterial = irr::video::ECM_NONE;
    material.AmbientColor = irr::video::SColor(255, 128, 128, 128);
    material.DiffuseColor = irr::video::SColor(0xffffffff);
    material.EmissiveColor = irr::video::SColor(0xff000000);
    material.SpecularColor = irr::video::SColor(0xff000000);
    for (irr::u32 layer = 0; layer < irr::video::MATERIAL_MAX_TEXTURES; ++layer) {
      material.TextureLayer[layer].TextureWrapU = irr::video::ETC_CLAMP;
      material.TextureLayer[layer].TextureWrapV = irr::video::ETC_CLAMP;
    }
  }
  setMaterialTypes(nullptr);
}

ObstructionRenderer::~ObstructionRenderer() {
  // The scene holds the node and no reference is taken here, so the renderer must go before the
  // scene manager does.
  if (node) node->remove();
}

// May be called again at any time; null returns to the engine's own material.
void ObstructionRenderer::setMaterialTypes(IMaterialTypes* materials) {
  if (!node) return;
  const irr::video::E_MATERIAL_TYPE alpha =
      materials ? materials->getMaterialType("Alpha") : irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL;
  for (irr::u32 i = 0; i < node->getMaterialCount(); ++i) node->getMaterial(i).MaterialType = alpha;
}

// Two straight lines, clamped by channel. At 107 m red is 1.33 and green 0.5, giving (255, 128,
// 0); at 183.25 m red is 0.5 and green 1.75, giving (128, 255, 0). A negative clearance, with the
// top above the aircraft, stays full red.
irr::video::SColor ObstructionRenderer::calcColor(double clearance) {
  const double red = (clearance - 46) / -91.5 + 2;
  const double green = (clearance - 46) / 61 - 0.5;
  return irr::video::SColor(255, channel(red), channel(green), 0);
}

irr::video::ITexture* ObstructionRenderer::textureFor(const ObstructionElement& obstacle) const {
  return obstacle.heightAboveGround > HIGH_ABOVE_FEET ? highTexture : lowTexture;
}

bool ObstructionRenderer::isVisibleOnMap(IMap2D* map, double topFeet) {
  const MapOptionFlags& options = map->getOptions();
  if (map->getCurrentDegAreaOverScreenArea() > OBSTRUCTIONS_HIDDEN_ABOVE || !options.terrainEnable) return false;
  // With the aircraft at 3000 ft, a top at 2000 ft shows and one at 1800 ft, 1200 ft below, does
  // not. A top above the aircraft gives a negative difference and passes.
  return options.lowObstacles || map->getAltitude() / METRES_PER_FOOT - topFeet <= CLEARANCE_LIMIT_FEET;
}

bool ObstructionRenderer::isPotentiallyRenderable(int index, IMap2D* map, const char* summary) {
  // The metres are rounded to whole feet before the test: 305 m counts as 1001 ft.
  return isVisibleOnMap(map, static_cast<double>(std::lround(summaryTopMetres(summary) / METRES_PER_FOOT)));
}

bool ObstructionRenderer::isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) {
  const IMap3D::Options& options = map->getOptions();
  if (!options.terrain) return false;
  return options.lowObstacles ||
         (map->getAltitude() - summaryTopMetres(summary)) / METRES_PER_FOOT <= CLEARANCE_LIMIT_FEET;
}

SymbolParts ObstructionRenderer::iconParts(const ObstructionElement& obstacle, irr::core::vector2d<int> p,
                                           int symbolSize, double clearanceFeet, bool selected) const {
  SymbolParts parts;
  // The halo must be the first part: it lies under the icon, and the colouring loop below skips
  // index 0 to leave it untinted.
  if (selected) {
    const int side = static_cast<int>(2.0 * symbolSize);
    parts.push_back(SymbolPart::quad(haloTexture, p, {side, side}, 0, {0.5f, 0.625f}));
  }
  const int z = static_cast<int>(symbolSize * ICON_SHARE);
  const irr::core::vector2d<float> standing(0.5f, 1.0f);
  irr::video::ITexture* texture = textureFor(obstacle);
  if (obstacle.isGroup) {
    // Whole-number division throughout: a symbol size of 32 gives z = 19, so two icons 9 wide and
    // 19 high stand 4 to either side of p.
    parts.push_back(SymbolPart::quad(texture, {p.X - z / 4, p.Y}, {z / 2, z}, 0, standing));
    parts.push_back(SymbolPart::quad(texture, {p.X + z / 4, p.Y}, {z / 2, z}, 0, standing));
  } else {
    parts.push_back(SymbolPart::quad(texture, p, {z, z}, 0, standing));
  }
  // calcColor takes metres, the clearance arrives in feet.
  const irr::video::SColor colour = calcColor(METRES_PER_FOOT * clearanceFeet);
  for (size_t i = selected ? 1 : 0; i < parts.size(); ++i) parts[i].colour = colour;
  return parts;
}

void ObstructionRenderer::render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) {
  const auto& obstacle = *static_cast<ObstructionElement*>(element);
  if (!isVisibleOnMap(map, obstacle.altitudeMSL) || !map->isInside(obstacle.position, 0, 0, toRTT)) return;
  if (obstacle.heightAboveGround < SMALLEST_FEET) {
    // insert reports true only the first time an index is added, which keeps the message from
    // repeating at each redraw.
    if (reportedSmall.insert(index).second) diag("Small obstacle: %i Adapt Conversion!!!\n", index);
    return;
  }
  const double clearance = map->getAltitude() / METRES_PER_FOOT - obstacle.altitudeMSL;
  const irr::core::vector2d<int> s =
      map->calcScreenCoordinates(obstacle.position.longitude, obstacle.position.latitude, toRTT);
  drawSymbolParts(context->getDrawer(), iconParts(obstacle, s, map->getSymbolSize(), clearance, selected));
}

bool ObstructionRenderer::isMouseOver2D(IMap2D* map, IChartElement* element, int index,
                                        const irr::core::vector2d<int>& pointer) {
  const auto& obstacle = *static_cast<ObstructionElement*>(element);
  if (!isVisibleOnMap(map, obstacle.altitudeMSL)) return false;
  if (pointer.X <= 0 || pointer.X >= map->getViewPortWidth() || pointer.Y <= 0 || pointer.Y >= map->getViewPortHeight())
    return false;
  const irr::core::vector2d<int> s =
      map->calcScreenCoordinates(obstacle.position.longitude, obstacle.position.latitude, false);
  // The sensitive box matches the standing icon: z wide around the point and z high above it. With
  // a symbol size of 50 and the point at (100, 200) it spans X 85 to 115 and Y 170 to 200.
  const double z = map->getSymbolSize() * ICON_SHARE;
  return s.X - 0.5 * z <= pointer.X && pointer.X <= s.X + 0.5 * z && s.Y - z <= pointer.Y && pointer.Y <= s.Y;
}

bool ObstructionRenderer::altitudeChangeAltersDrawing(IMap2D* map, double topMetres, double from, double to) {
  if (!map->getOptions().terrainEnable || map->getCurrentDegAreaOverScreenArea() > OBSTRUCTIONS_HIDDEN_ABOVE) return false;
  // Smaller climbs and descents shift the colour too little to be worth a redraw; crossing the
  // clearance limit counts below however small the step.
  const bool moved = std::fabs(to - from) > REDRAW_METRES;
  if (map->getOptions().lowObstacles) return moved;
  const bool visibleBefore = (from - topMetres) / METRES_PER_FOOT <= CLEARANCE_LIMIT_FEET;
  const bool visibleAfter = (to - topMetres) / METRES_PER_FOOT <= CLEARANCE_LIMIT_FEET;
  // With the top at 300 m the limit lies at about 635 m. From 640 to 630 the obstacle appears, so
  // true; from 600 to 610 it stays with nearly the same colour, so false; from 630 to 640 it
  // vanishes, so true.
  if (visibleAfter) return visibleBefore ? moved : true;
  return visibleBefore;
}

bool ObstructionRenderer::will2DMapChange(IMap2D* map, IChartElement* element, double oldAltitude,
                                          double newAltitude) {
  const auto& obstacle = *static_cast<ObstructionElement*>(element);
  if (obstacle.heightAboveGround < SMALLEST_FEET) return false;
  return altitudeChangeAltersDrawing(map, obstacle.altitudeMSL * METRES_PER_FOOT, oldAltitude, newAltitude);
}

bool ObstructionRenderer::may2DMapPotentiallyChange(IMap2D* map, const char* summary, double oldAltitude,
                                                    double newAltitude) {
  return altitudeChangeAltersDrawing(map, summaryTopMetres(summary), oldAltitude, newAltitude);
}

// Needs a node; render3D has checked it. The emissive part gives the model its clearance colour
// even where no light falls on it.
void ObstructionRenderer::setColor3D(irr::video::SColor colour) {
  for (irr::u32 i = 0; i < node->getMaterialCount(); ++i) {
    irr::video::SMaterial& material = node->getMaterial(i);
    material.AmbientColor = colour;
    material.DiffuseColor = colour;
    material.EmissiveColor = colour;
    material.SpecularColor = colour;
  }
}

void ObstructionRenderer::render3D(IChartElement* element, IMap3D* map, int index) {
  const auto& obstacle = *static_cast<ObstructionElement*>(element);
  const IMap3D::Options& options = map->getOptions();
  if (!node || !options.terrain) return;
  const double clearanceFeet = map->getAltitude() / METRES_PER_FOOT - obstacle.altitudeMSL;
  if (!options.lowObstacles && clearanceFeet > CLEARANCE_LIMIT_FEET) return;
  const double distance = calcDistance2(map->getPosition(), obstacle.position);
  // Written as a negation so that a distance that is not a number is rejected as well.
  if (!(distance < map->getSightDistance())) return;
  const float height = static_cast<float>(
      (obstacle.heightAboveGround > LOW_MODEL_FEET ? obstacle.heightAboveGround : obstacle.altitudeMSL) *
      METRES_PER_FOOT);
  // The model is as wide as it is high up to the cap: one 300 m high is 200 m wide.
  const float width = std::min(height, static_cast<float>(WIDEST_MODEL));
  const double clearance = clearanceFeet * METRES_PER_FOOT;
  if (width * height / (clearance * clearance + distance * distance) < SMALLEST_VISIBLE) return;
  node->setScale({width, height, width});
  node->setVisible(true);
  for (irr::u32 i = 0; i < node->getMaterialCount(); ++i) node->getMaterial(i).setTexture(0, textureFor(obstacle));
  setColor3D(calcColor(clearance));
  // Subtracting the height puts the model's top at the obstacle's altitude above sea level.
  const irr::core::vector3df base = ChartPosition2Vector3df(
      map->getPosition(), obstacle.position, static_cast<float>(obstacle.altitudeMSL * METRES_PER_FOOT - height));
  // A group stands as two models, half a width east and west of the position.
  const int copies = obstacle.isGroup ? 2 : 1;
  for (int i = 0; i < copies; ++i) {
    // With a width of 100 m the copies stand at +50 and -50. The one node is moved before each
    // renderNode call.
    const float shift = obstacle.isGroup ? (i == 0 ? 0.5f : -0.5f) * width : 0.0f;
    node->setPosition({base.X + shift, base.Y, base.Z});
    map->renderNode(node, true);
  }
  node->setVisible(false);
}

float ObstructionRenderer::renderSketch(IChartElement* element, irr::core::rect<int> area) {
  Drawer2D* drawer = context->getDrawer();
  drawer->setColor(irr::video::SColor(255, 0, 70, 255));
  // The sketch is drawn with the blue set above; white is restored before returning so that later
  // drawing is not tinted.
  const float scale = drawSketch(textureFor(*static_cast<ObstructionElement*>(element)), area);
  drawer->setColor(irr::video::SColor(0xffffffff));
  return scale;
}

std::string ObstructionRenderer::getSelectionListLabel(IChartElement* element, units::UnitConverter* units) {
  return altitudeText(static_cast<ObstructionElement*>(element)->altitudeMSL, units) + " MSL";
}

void ObstructionRenderer::getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                                    units::UnitConverter* units) {
  const auto& obstacle = *static_cast<ObstructionElement*>(element);
  subtitle = L"Obstacle";
  title = convertUtf8ToWString("Altitude MSL: " + altitudeText(obstacle.altitudeMSL, units) +
                               " AGL: " + altitudeText(obstacle.heightAboveGround, units));
}
