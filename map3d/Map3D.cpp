#include "Map3D.h"

#include "Altitude_Data.h"
#include "AreaLeaf.h"
#include "AreaQuery.h"
#include "Attitude_Data.h"
#include "ButtonTexture.h"
#include "ChartElementKit.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "FlightData.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "IAircraftManager.h"
#include "IArea.h"
#include "IChart.h"
#include "IChartElementRenderer.h"
#include "IMainMenuPanel.h"
#include "IPageControl.h"
#include "IPanelConfiguration.h"
#include "IPanelMessageControl.h"
#include "IPanelMessages.h"
#include "IProcedureManager.h"
#include "IRadarMeshes.h"
#include "ITerrainMeshes.h"
#include "IVideoStream.h"
#include "IVideoStreamRenderer.h"
#include "IVideoStreamSource.h"
#include "IniFile.h"
#include "Map3DOptionsWindow.h"
#include "MaterialManager.h"
#include "ObstructionElement.h"
#include "areaTree.h"
#include "Position_Data.h"
#include "Skin.h"
#include "TerrainMesh.h"
#include "TerrainShaderCallback.h"
#include "TunnelGates.h"
#include "TunnelMesh.h"
#include "UnitConverter.h"
#include "diagnostics.h"
#include "instrumentValues.h"
#include "mathUtils.h"
#include "meshDrawing.h"
#include "panelSupport.h"
#include "redrawRequest.h"
#include "sceneNodes3D.h"
#include "timing.h"
#include "traffic3D.h"
#include "units.h"
#include "utf8.h"

#include <ICameraSceneNode.h>
#include <IFileSystem.h>
#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <ILightSceneNode.h>
#include <IMeshSceneNode.h>
#include <ISceneCollisionManager.h>
#include <ISceneManager.h>
#include <ITimer.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <SMesh.h>
#include <SMeshBuffer.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

// The engine's font interface takes an engine string, made anew for every call; the program's own
// font draws the characters as they are, so a steady view allocates nothing for its texts.
void drawCentredText3D(gui::IGUIFont* font, const wchar_t* text, const core::rect<s32>& box, video::SColor colour,
                       const core::rect<s32>* clip) {
  if (auto* flexible = dynamic_cast<FlexibleFont*>(font)) {
    flexible->draw(text, box, colour, true, true, clip);
    return;
  }
  font->draw(text, box, colour, true, true, clip);
}

const char* const BUTTON_STYLES[Map3D::BUTTON_COUNT] = {"mapalt", "mapadd", "mapcenter", "mapsub", "mapsettings",
                                                         "maphelp"};
// From the bottom of the column at the right edge: help, settings, zoom out, re-centre, zoom in, altimeter.
constexpr int BUTTON_PLACE[Map3D::BUTTON_COUNT] = {5, 4, 2, 3, 1, 0};
constexpr uint64_t BUTTON_HIDE_MS = 5000;
constexpr double DEGREES_PER_LATITUDE_METRE = 1 / 111194.940345393;
// The safe altitude starts this far above the highest terrain near the aircraft, metres.
constexpr double TERRAIN_CLEARANCE = 110;
constexpr double OBSTACLE_CLEARANCE = 61;
constexpr float GROUND_SPEED_FOR_WARNINGS = 15;
constexpr u32 TRAFFIC_SYMBOL_COLOUR = 0xff87a3ff;
// The 3D pass draws the traffic model a quarter of the way to the target, scaled to keep its angle.
constexpr float TRAFFIC_MODEL_SHARE = 0.25f;
constexpr float TRAFFIC_MODEL_SIZE = 0.00625f;

int rounded(double v) { return static_cast<int>(std::lround(v)); }

bool isNoData(const TrafficElement& target) {
  return target.longitude == -360 || target.latitude == -360 || target.altitude == TrafficElement::invalidInt;
}

double reduced360(double longitude) {
  double l = std::fmod(longitude, 360.0);
  if (l < 0) l += 360;
  return l;
}

// The rotation in degrees the engine's nodes take for the attitude.
core::vector3df rotationDegrees(const Matrix3x3& attitude) { return Matrix3x32Matrix4x4(attitude).getRotationDegrees(); }

// The box grown on every side by 0.175 of its smaller side.
core::rect<int> padded(core::rect<int> box) {
  const int pad = rounded(0.175 * std::min(box.getWidth(), box.getHeight()));
  box.UpperLeftCorner -= core::vector2di(pad, pad);
  box.LowerRightCorner += core::vector2di(pad, pad);
  return box;
}

// What a view without flight data reads: no aircraft.
const FlightData kNoFlightIn3D;

}  // namespace

Map3D::Map3D(Context* ctx, const Map3DServices& given, const Map3DOptions& startOptions)
    : context(ctx),
      services(given),
      options(startOptions),
      device(ctx->getIrrlichtDevice()),
      driver(device->getVideoDriver()),
      sceneManager(device->getSceneManager()),
      gui(device->getGUIEnvironment()),
      pages(given.pages),
      messages(given.messages),
      configuration(given.configuration),
      flight(given.flight ? *given.flight : kNoFlightIn3D),
      view(startOptions.flavor, PLANE_SIZE),
      configuredFilter(startOptions.filter),
      activeFilter(startOptions.filter),
      renderTrueMagHeading(startOptions.renderTrueMagHeading),
      renderTrueAirspeed(startOptions.renderTrueAirspeed) {
  screenSize = driver->getScreenSize();
  viewport = core::rect<int>(0, 0, static_cast<int>(screenSize.Width), static_cast<int>(screenSize.Height));
  screenScale = std::sqrt(static_cast<double>(screenSize.Width) * screenSize.Height);
  solidMaterial = materialType("Solid");
  vertexAlphaMaterial = materialType("VertexAlpha");
  aircraftMaterial = materialType("Aircraft");
  loadTextures();
  createModels();
  createButtons();
  optionsWindow = std::make_unique<Map3DOptionsWindow>(context, static_cast<int>(screenSize.Width),
                                                       static_cast<int>(screenSize.Height));
  chart = services.chart ? services.chart() : nullptr;
  overlay = std::make_unique<FlightDisplayOverlay>(context, services, flight, [this] { return chart; });
  setVisible(false);
  OnTerrainMeshExchanged();
  OnWideTerrainMeshExchanged();
  OnProcedureMeshExchanged();
}

// The shader materials are asked for where they are used: each is built when it is first asked for.
video::E_MATERIAL_TYPE Map3D::materialType(const char* name) const {
  return services.materials ? services.materials->getMaterialType(name) : video::EMT_SOLID;
}

Map3D::~Map3D() {
  OnHideGUI();
  OnTerrainNodesDelete();
  OnWideTerrainNodesDelete();
  OnProcedureNodesDelete();
  for (gui::IGUIButton* button : buttons) button->remove();
  optionsWindow.reset();
  // A camera that is still the active one leaves the scene without an active camera.
  if (sceneManager->getActiveCamera() == camera) sceneManager->setActiveCamera(nullptr);
  for (scene::ISceneNode* node : {static_cast<scene::ISceneNode*>(camera), static_cast<scene::ISceneNode*>(light),
                                  skyNode, static_cast<scene::ISceneNode*>(planeNode),
                                  static_cast<scene::ISceneNode*>(helicopterNode),
                                  static_cast<scene::ISceneNode*>(trafficNode), static_cast<scene::ISceneNode*>(gateNode)}) {
    if (node) node->remove();
  }
}

void Map3D::loadTextures() {
  whiteTexture = loadPanelTexture(context, "media/white.png");
  trafficTexture = loadPanelTexture(context, "media/traffic3d.png");
  roundLineTexture = loadPanelTexture(context, "media/roundline.png");
  detailTexture = loadPanelTexture(context, "media/detailmap3.jpg");
  // The gradient is sampled along its width by height: mipmaps would blur the bands.
  const bool mipmaps = driver->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS);
  driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
  terrainGradientTexture = loadPanelTexture(context, "media/terrainGradient.png");
  driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, mipmaps);
}

void Map3D::createModels() {
  planeNode = addModelNode(sceneManager, getMeshHWMapped(sceneManager, context->getPath("media/plane.b3d").c_str()),
                           PLANE_SIZE, "media/plane.b3d");
  helicopterNode = addModelNode(sceneManager, sharedHelicopterMesh(context, sceneManager), PLANE_SIZE, "helicopter");
  for (scene::IMeshSceneNode* model : {planeNode, helicopterNode}) setModelMaterial(model, aircraftMaterial, true);
  trafficNode = addModelNode(sceneManager, getMeshHWMapped(sceneManager, context->getPath("media/traffic.b3d").c_str()),
                             0, "media/traffic.b3d");
  setModelMaterial(trafficNode, aircraftMaterial, false);
  if (trafficNode) {
    const core::aabbox3df box = trafficNode->getBoundingBox();
    trafficModelHeight = std::max(box.MaxEdge.Y - box.MinEdge.Y, 1e-3f);
  }
  gateNode = addGateNode(sceneManager, solidMaterial, whiteTexture);
  camera = sceneManager->addCameraSceneNode(nullptr, {0, 0, 0}, {0, 0, 100}, -1, true);
  camera->setFarValue(static_cast<f32>(2 * VIEW_RANGE));
  camera->setNearValue(1.0f);
  camera->setPosition({0, 0, -2 * PLANE_SIZE});
  light = sceneManager->addLightSceneNode(nullptr, {0, 0, 0}, video::SColorf(1, 1, 1, 1), 2 * PLANE_SIZE);
  skyNode = addSkyNode(context, sceneManager, options.useSkyBox);
}

void Map3D::createButtons() {
  for (int b = 0; b < BUTTON_COUNT; ++b) {
    const s32 style = context->skin ? context->skin->getButtonStyle(BUTTON_STYLES[b]) : -1;
    buttons[b] = gui->addButton(core::rect<s32>(0, 0, 10, 10), nullptr, style, L"");
  }
  setButtonsVisibility(false);
}

// Visibility ----------------------------------------------------------------------------------------

bool Map3D::hasShownHeli() const {
  return services.aircraft && services.aircraft->isCurrentHelicopter();
}

void Map3D::setVisible(bool visible) {
  const bool heli = hasShownHeli();
  const bool outside = !view.isInside();
  if (planeNode) planeNode->setVisible(visible && !heli && outside);
  if (helicopterNode) helicopterNode->setVisible(visible && heli && outside);
  for (scene::ISceneNode* node : {static_cast<scene::ISceneNode*>(trafficNode),
                                  static_cast<scene::ISceneNode*>(light), skyNode}) {
    if (node) node->setVisible(visible);
  }
}

void Map3D::setButtonsVisibility(bool visible) {
  for (Button b : {ALTIMETER, ZOOM_IN, ZOOM_OUT, SETTINGS, HELP}) buttons[b]->setVisible(visible);
  buttons[RECENTRE]->setVisible(false);
}

void Map3D::OnHideGUI() {
  buttonsShown = false;
  for (gui::IGUIButton* button : buttons) button->setVisible(false);
  view.disarmTap();
  optionsWindow->hide();
  if (!services.videos) return;
  services.videos->forEachVideoStream([this](IVideoStream* stream) { stream->unsubscribe(this); });
}

void Map3D::hideButtonsAfterPause() {
  if (!buttonsShown || getMilliSecs() - lastInteractionTime <= BUTTON_HIDE_MS) return;
  view.clearDragOffset();
  buttonsShown = false;
  view.stopDragging();
  OnHideGUI();
}

// Options ---------------------------------------------------------------------------------------------

void Map3D::applyOptimizedSettings(OptimizedSettings profile) {
  if (profile == OWN_SETTINGS) {
    activeFilter = configuredFilter;
    return;
  }
  map3DProfileFilter(static_cast<int>(profile), activeFilter);
}

void Map3D::applyCurrentConfiguration(IniFile* ini, const std::string& section) {
  writeMap3DRuntimeOptions(*ini, section, activeFilter, renderTrueMagHeading, renderTrueAirspeed);
  configuredFilter = activeFilter;
}

// Terrain nodes ------------------------------------------------------------------------------------------

scene::ISceneNode* Map3D::makeTerrainNode(const TerrainMesh* mesh) {
  if (!mesh || mesh->vertices.empty()) return nullptr;
  scene::IMeshSceneNode* node = addTerrainMeshNode(sceneManager, *mesh);
  setTerrainNodeMaterial(node, materialType("Terrain"));
  return node;
}

void Map3D::OnTerrainMeshExchanged() {
  ITerrainMeshes* terrain = services.terrain ? services.terrain() : nullptr;
  if (!activeFilter.elements.terrain || !terrain) return;
  maxTerrainElevation = terrain->getMaxTerrainElevationInVicinity();
  terrainNodeOrigin = terrain->getActiveMeshPosition();
  OnTerrainNodesDelete();
  terrainNode = makeTerrainNode(terrain->getActiveMesh());
  if (!terrainNode) return;
  const f32 radius = static_cast<f32>(terrain->getActiveMeshRadius());
  driver->setFog(video::SColor(255, 164, 98, 99), video::EFT_FOG_LINEAR, 0.8f * radius, 0.99f * radius, 0.01f, false,
                 false);
}

void Map3D::OnWideTerrainMeshExchanged() {
  ITerrainMeshes* terrain = services.terrain ? services.terrain() : nullptr;
  if (!activeFilter.elements.terrain || !terrain) return;
  wideTerrainNodeOrigin = terrain->getActiveWideMeshPosition();
  OnWideTerrainNodesDelete();
  wideTerrainNode = makeTerrainNode(terrain->getActiveWideMesh());
  if (wideTerrainNode) makeBackground(wideTerrainNode);
}

void Map3D::OnTerrainNodesDelete() {
  if (!terrainNode) return;
  terrainNode->remove();
  terrainNode = nullptr;
}

void Map3D::OnWideTerrainNodesDelete() {
  if (!wideTerrainNode) return;
  wideTerrainNode->remove();
  wideTerrainNode = nullptr;
}

// Tunnel node ------------------------------------------------------------------------------------------

void Map3D::OnProcedureMeshExchanged() {
  IProcedureManager* plan = services.procedures ? services.procedures() : nullptr;
  const TunnelMesh* tunnel = plan ? plan->getActiveTunnel() : nullptr;
  if (!tunnel) return;
  OnProcedureNodesDelete();
  tunnelNodeOrigin = tunnel->origin;
  tunnelNode = addTunnelMeshNode(sceneManager, *tunnel);
  setTunnelNodeMaterial(tunnelNode, materialType("Procedure3D"), whiteTexture);
}

void Map3D::OnRadarMeshExchanged() { requestRedraw(); }

void Map3D::OnProcedureNodesDelete() {
  if (!tunnelNode) return;
  tunnelNode->remove();
  tunnelNode = nullptr;
}

// The frame -----------------------------------------------------------------------------------------------

void Map3D::render(core::rect<int> rect) {
  if (rect.getWidth() <= 0 || rect.getHeight() <= 0) return;
  keepMessagesClear();
  labels.clear();
  viewport = rect;
  chart = services.chart ? services.chart() : nullptr;
  driver->draw2DRectangle(options.useSkyBox ? video::SColor(0xff000000) : video::SColor(0xff87a9d8), rect);
  driver->setViewPort(rect);
  sceneManager->setAmbientLight(video::SColorf(0.5f, 0.5f, 0.5f, 1.0f));
  previousCamera = sceneManager->getActiveCamera();
  camera->setAspectRatio(static_cast<f32>(rect.getWidth()) / static_cast<f32>(rect.getHeight()));
  camera->setFOV(view.getFieldOfView());
  sceneManager->setActiveCamera(camera);
  readSensors();
  placeCamera(hasAttitude ? &attitudeMatrix : nullptr);
  viewAreaAround(position, VIEW_RANGE, viewArea);
  setPlaneColor(planeNode, modelTint);
  setPlaneColor(helicopterNode, modelTint);
  driver->setMaterial(video::SMaterial());
  for (video::E_TRANSFORMATION_STATE state : {video::ETS_PROJECTION, video::ETS_VIEW, video::ETS_WORLD})
    driver->setTransform(state, core::IdentityMatrix);
  setVisible(true);
  renderNode(camera, false);
  driver->deleteAllDynamicLights();
  driver->setAmbientLight(sceneManager->getAmbientLight());
  if (light) light->setPosition((planeNode ? planeNode->getPosition() : core::vector3df()) +
                                core::vector3df(0, 2 * PLANE_SIZE, 2 * PLANE_SIZE));
  drawSky();
  safeAltitude = maxTerrainElevation + TERRAIN_CLEARANCE;
  setTerrainShading();
  drawTerrain();
  if (hasAttitude) projectVideos();
  drawChartElements();
  if (placedNow) {
    drawLabels();
    drawTunnel();
  }
  drawRadar();
  driver->clearZBuffer();
  drawTraffic();
  drawOwnModel();
  const OverlayFrame frame = overlayFrame();
  overlay->drawAttitude(frame);
  setVisible(false);
  hideButtonsAfterPause();
  sceneManager->setActiveCamera(previousCamera);
  overlay->drawReadouts(frame);
  setScreenViewport(driver);
}

OverlayFrame Map3D::overlayFrame() const {
  OverlayFrame frame;
  frame.panel = viewport;
  frame.options = &options;
  frame.insideView = view.isInside();
  frame.symbolShown = view.getInteraction() < Map3DViewState::TURNING;
  frame.camera = camera;
  frame.altitude = altitude;
  frame.safeAltitude = safeAltitude;
  ITerrainMeshes* terrain = services.terrain ? services.terrain() : nullptr;
  frame.terrainElevation = terrain ? terrain->getCurrentElevation(false) : std::nanf("");
  frame.renderTrueMagHeading = renderTrueMagHeading;
  frame.renderTrueAirspeed = renderTrueAirspeed;
  frame.terrainShown = activeFilter.elements.terrain;
  frame.ifrElements = activeFilter.elements.lowIFR || activeFilter.elements.highIFR;
  return frame;
}

void Map3D::keepMessagesClear() {
  buttons[RECENTRE]->setVisible(!view.isNormal() && buttons[ALTIMETER]->isVisible());
  if (!messages) return;
  const Button top = buttons[RECENTRE]->isVisible() ? RECENTRE : ALTIMETER;
  if (buttons[top]->isVisible()) {
    messages->updateNonMessageYArea(buttons[top]->getAbsolutePosition().UpperLeftCorner.Y,
                                    buttons[SETTINGS]->getAbsolutePosition().LowerRightCorner.Y);
  }
}

void Map3D::readSensors() {
  if (const Altitude_Data* record = flight.altitude()) altitude = record->altitude;
  if (const Heading_Data* record = flight.heading()) heading = record->heading;
  if (const Position_Data* record = flight.position()) position = ChartPosition{record->longitude, record->latitude};
  const Attitude_Data* attitude = flight.attitude();
  hasAttitude = attitude != nullptr;
  if (attitude) attitudeMatrix = attitude->matrix;
  bool doubtful = false;
  bool wrong = false;
  for (ISensorData::Type type :
       {ISensorData::POSITION, ISensorData::HEADING, ISensorData::ALTITUDE, ISensorData::ATTITUDE}) {
    const ISensor::WarningLevel level = flight.status(type).warning;
    doubtful = doubtful || level == ISensor::MAYBE_WRONG;
    wrong = wrong || level == ISensor::WRONG;
  }
  modelTint = video::SColor(wrong ? 0xfffe0000 : doubtful ? 0xffffff00 : 0xffffffff);
  // The camera turns with the attitude in the inside view, else it follows the heading.
  const uint64_t now = getMilliSecs();
  const ISensorData::Type looking = hasAttitude && view.isInside() ? ISensorData::ATTITUDE : ISensorData::HEADING;
  placedNow = showsValue(&flight, ISensorData::POSITION, now) && showsValue(&flight, looking, now);
  ITerrainMeshes* terrain = services.terrain ? services.terrain() : nullptr;
  cameraAltitude = Map3DViewState::cameraAltitude(altitude, terrain ? terrain->getCurrentElevation(true) : -1e9f);
}

void Map3D::placeCamera(const Matrix3x3* attitude) {
  const core::vector3df modelPlace(0, cameraAltitude, 0);
  if (attitude && view.isInside()) {
    Matrix3x3 r = *attitude;
    if (view.getFlavor() == Map3DFlavor::HOVERING) r = r * createPitchMatrix(1.570796327);
    const Matrix3x3 m = r * view.userRotation();
    camera->setPosition(modelPlace);
    camera->updateAbsolutePosition();
    camera->setTarget(modelPlace + m * core::vector3df(0, 0, 1));
    camera->setUpVector(m * core::vector3df(0, 1, 0));
    return;
  }
  if (attitude) {
    for (scene::IMeshSceneNode* model : {planeNode, helicopterNode}) {
      if (model) model->setRotation(rotationDegrees(*attitude));
    }
  }
  for (scene::IMeshSceneNode* model : {planeNode, helicopterNode}) {
    if (model) model->setPosition(modelPlace);
  }
  camera->setPosition(view.outsideCameraPosition(heading, cameraAltitude));
  camera->updateAbsolutePosition();
  camera->setUpVector({0, 1, 0});
  camera->setTarget(modelPlace);
}

void Map3D::viewAreaAround(const ChartPosition& at, double range, double area[4]) {
  const double latSpan = 2 * range * DEGREES_PER_LATITUDE_METRE;
  const double c = at.latitude >= -89.9 && at.latitude <= 89.9 ? std::cos(at.latitude * core::DEGTORAD64)
                                                               : 0.0017453281610231236;
  const double lonSpan = latSpan / c;
  auto folded = [](double longitude) {
    double l = std::fmod(longitude, 360.0);
    if (l > 180) l -= 360;
    if (l < -180) l += 360;
    return l;
  };
  area[0] = folded(at.longitude - lonSpan / 2);
  area[1] = at.latitude + latSpan / 2;
  area[2] = folded(at.longitude + lonSpan / 2);
  area[3] = at.latitude - latSpan / 2;
}

bool Map3D::isInside(const ChartPosition& p) const {
  const double w = reduced360(viewArea[0]);
  double e = reduced360(viewArea[2]);
  double x = reduced360(p.longitude);
  while (e <= w) e += 360;
  while (x <= w) x += 360;
  return x <= e && viewArea[3] <= p.latitude && p.latitude <= viewArea[1];
}

void Map3D::drawSky() {
  if (light) renderNode(light, false);
  if (skyNode) renderNode(skyNode, false);
}

void Map3D::setTerrainShading() {
  TerrainShaderCallback* shading = services.materials ? services.materials->getTerrainCallback() : nullptr;
  ITerrainMeshes* terrain = services.terrain ? services.terrain() : nullptr;
  if (!shading || !terrain) return;
  const double t = getSecs() * 0.1570796327;
  shading->setLightDirection(core::vector3df(static_cast<f32>(std::cos(t)), -1, static_cast<f32>(std::sin(t))));
  double minimum = terrain->getMinTerrainElevationInVicinity();
  double maximum = maxTerrainElevation;
  if (wideTerrainNode) {
    minimum = std::min(minimum, terrain->getMinWideTerrainElevation());
    maximum = std::max(maximum, terrain->getMaxWideTerrainElevation());
  }
  shading->setHeightLimits(static_cast<f32>(minimum), static_cast<f32>(terrain->getAverageTerrainElevationInVicinity()),
                           static_cast<f32>(maximum), static_cast<f32>(altitude));
  const GroundSpeed_Data* speed = flight.groundSpeed();
  shading->setWarningColorsEnabled(!speed || speed->groundSpeed > GROUND_SPEED_FOR_WARNINGS);
}

void Map3D::drawTerrain() {
  ITerrainMeshes* terrain = services.terrain ? services.terrain() : nullptr;
  if (!terrain || !activeFilter.elements.terrain) return;
  if (!wideTerrainNode) {
    if (terrainNode && !terrain->isWholeMeshUndefined()) drawTerrainNode(terrainNode, false);
    return;
  }
  if (terrain->isWholeWideMeshUndefined() && terrain->isWholeMeshUndefined()) return;
  drawTerrainNode(wideTerrainNode, true);
  if (terrainNode) drawTerrainNode(terrainNode, false);
}

void Map3D::drawTerrainNode(scene::ISceneNode* node, bool wide) {
  const ChartPosition& origin = wide ? wideTerrainNodeOrigin : terrainNodeOrigin;
  node->setPosition(ChartPosition2Vector3df(position, origin, 0));
  for (u32 i = 0; i < node->getMaterialCount(); ++i) {
    node->getMaterial(i).setTexture(0, terrainGradientTexture);
    node->getMaterial(i).setTexture(1, detailTexture);
  }
  node->setVisible(true);
  node->OnAnimate(device->getTimer()->getTime());
  driver->setTransform(video::ETS_WORLD, node->getAbsoluteTransformation());
  core::matrix4 viewMatrix = camera->getViewMatrix();
  // The wide mesh reaches beyond the far plane: shrunk to a tenth it covers the same pixels within it.
  if (wide) viewMatrix = core::matrix4().setScale(core::vector3df(0.1f, 0.1f, 0.1f)) * viewMatrix;
  driver->setTransform(video::ETS_VIEW, viewMatrix);
  driver->setTransform(video::ETS_PROJECTION, camera->getProjectionMatrix());
  drawNodeMesh(driver, node);
  if (wide) driver->setTransform(video::ETS_VIEW, camera->getViewMatrix());
}

void Map3D::projectVideos() {
  if (!services.videos) return;
  const core::matrix4 rotation = Matrix3x32Matrix4x4(attitudeMatrix);
  services.videos->forEachVideoStream([this, &rotation](IVideoStream* stream) {
    stream->subscribe(this);
    if (services.videoRenderer) services.videoRenderer->render3D(rotation, stream, nullptr);
  });
}

// Chart elements and labels ----------------------------------------------------------------------------------

void Map3D::drawChartElements() {
  if (!chart) return;
  const ChartPosition northWest{viewArea[0], viewArea[1]};
  const ChartPosition southEast{viewArea[2], viewArea[3]};
  const AreaQuery query = AreaQuery::of(northWest, southEast);
  for (int leaf : chart->getOverlappingLeafes(northWest, southEast)) renderMapElements(leaf, query);
}

void Map3D::renderMapElements(int areaIndex, const AreaQuery& query) {
  IArea* area = chart->getArea(areaIndex);
  if (!area) return;
  if (!area->isLeaf()) {
    for (int child : childrenOfArea(areaIndex)) renderMapElements(child, query);
    return;
  }
  if (!query.overlaps(area)) return;
  auto* leaf = static_cast<AreaLeaf*>(area);
  const ChartElementKit* kit = services.kit;
  for (size_t i = 0; i < leaf->elements.size(); ++i) {
    const int index = leaf->elements[i];
    const char* summary = reinterpret_cast<const char*>(leaf->getSummary(i));
    const int type = summary[0] & 0x3F;
    IChartElementRenderer* filter = kit ? kit->rendererOf(type) : nullptr;
    if (filter && !filter->isPotentiallyRenderable3D(index, this, summary)) continue;
    IChartElement* element = chart->getChartElement(index);
    if (!element) continue;
    const int own = element->getType();
    if (own == IChartElement::OBSTRUCTION) {
      const auto* obstacle = static_cast<ObstructionElement*>(element);
      safeAltitude = std::max(safeAltitude, obstacle->altitudeMSL * units::METRES_PER_FOOT + OBSTACLE_CLEARANCE);
    }
    if (IChartElementRenderer* renderer = kit ? kit->rendererOf(own) : nullptr) renderer->render3D(element, this, index);
  }
}

void Map3D::renderLabel(const std::string& text, const ChartPosition& labelPosition, double labelHeight,
                        double stemBaseHeight, int pixelOffset, bool drawStem, video::SColor textColour,
                        bool drawBackground, const video::SColor* backgroundColour, double distance) {
  SortedLabel& label = labels.add();
  appendUtf8AsWString(label.text, text);
  label.position = labelPosition;
  label.labelHeight = labelHeight;
  label.stemBaseHeight = stemBaseHeight;
  label.pixelOffset = pixelOffset;
  label.drawStem = drawStem;
  label.textColor = textColour;
  label.drawBackground = drawBackground;
  if (backgroundColour) label.backgroundColor = *backgroundColour;
  label.distance = distance;
}

void Map3D::drawLabels() {
  Drawer2D* drawer = context->getDrawer();
  if (!drawer) return;
  instrumentAreas.assign(overlay->instrumentAreas().begin(), overlay->instrumentAreas().end());
  for (size_t k = 0; k < overlay->shownTextCount(); ++k) instrumentAreas.push_back(overlay->shownText(k).ink);
  drawer->setAutoResetTransformEnabled(false);
  labels.arrange();
  for (const SortedLabel* label : labels.inDrawingOrder()) renderLabelNow(*label);
  drawer->setAutoResetTransformEnabled(true);
  drawer->reset2DTransforms();
}

void Map3D::renderLabelNow(const SortedLabel& label) {
  const core::vector3df v = ChartPosition2Vector3df(position, label.position, static_cast<f32>(label.labelHeight));
  if (std::sqrt(v.X * v.X + v.Z * v.Z) <= 1) return;
  const core::vector3df eye = camera->getAbsolutePosition();
  if ((v - eye).normalize().dotProduct((camera->getTarget() - eye).normalize()) <= 0) return;
  const float fade = Map3DLabels::fade(label.distance, VIEW_RANGE);
  scene::ISceneCollisionManager* collisions = sceneManager->getSceneCollisionManager();
  const core::vector2di p1 = collisions->getScreenCoordinatesFrom3DPosition(v, camera, true);
  const core::vector2di p2 = collisions->getScreenCoordinatesFrom3DPosition(
      v + core::vector3df(0, static_cast<f32>(label.stemBaseHeight - label.labelHeight), 0), camera, true);
  const int offset = label.pixelOffset - Map3DLabels::lift(label.distance, VIEW_RANGE, static_cast<int>(screenSize.Height));
  gui::IGUIFont* font = skinFontOf(context);
  if (!font) return;
  const core::rect<int> saved = driver->getViewPort();
  const core::dimension2du size = font->getDimension(label.text.c_str());
  const int x = p1.X + saved.UpperLeftCorner.X;
  const int y = p1.Y + saved.UpperLeftCorner.Y;
  const int half = static_cast<int>(size.Width / 2);
  const core::rect<int> box =
      padded({x - half - 2, y + offset - static_cast<int>(size.Height) - 2, x + half + 2, y + offset + 2});
  // A label never hides the flight display's tapes, read-outs and texts (as the last frame placed
  // them), neither by its box nor by its stem.
  const core::vector2di stemBase(p2.X + saved.UpperLeftCorner.X, p2.Y + saved.UpperLeftCorner.Y);
  if (Map3DLabels::meetsAny(box, label.drawStem ? &stemBase : nullptr, instrumentAreas)) return;
  const video::SColor text = Map3DLabels::fadedText(label.textColor, fade);
  const video::SColor background = Map3DLabels::fadedBackground(label.backgroundColor, text, fade);
  Drawer2D* drawer = context->getDrawer();
  const video::E_MATERIAL_TYPE previous = drawer->getMaterialType();
  if (label.drawStem) {
    drawer->setMaterialType(vertexAlphaMaterial);
    const int w = rounded(0.0044271499999999995 * screenScale);
    drawer->setColor(background);
    drawer->drawLine(roundLineTexture, core::vector2di(p1.X, p1.Y + offset + 2 + w), p2, 2.0f * w, 0.5f);
    drawer->setColor(video::SColor(0xffffffff));
  }
  setScreenViewport(driver);
  ButtonTexture* frame = context->skin ? context->skin->getButtonTexture("label3DBg") : nullptr;
  if (label.drawBackground && frame) {
    if (!labelBackgroundMaterial) labelBackgroundMaterial = materialType("VertexAndTextureColor");
    drawer->setMaterialType(*labelBackgroundMaterial);
    frame->drawButton(box, &saved, &background, false);
  }
  drawer->setMaterialType(previous);
  drawCentredText3D(font, label.text.c_str(), box, text, &saved);
  driver->setViewPort(saved);
}

void Map3D::renderNode(scene::ISceneNode* node, bool transparent) {
  if (!node) return;
  // Not registered with the scene manager: its lists are emptied only by drawing the whole scene,
  // which the program never does.
  node->OnAnimate(device->getTimer()->getTime());
  drawNodeInPass(driver, node, transparent);
}

// Tunnel, traffic and the own model ------------------------------------------------------------------------------

void Map3D::drawTunnel() {
  IProcedureManager* plan = services.procedures ? services.procedures() : nullptr;
  if (!activeFilter.renderTunnel || !plan || !plan->hasActiveProcedure()) return;
  if (tunnelNode) {
    tunnelNode->setPosition(ChartPosition2Vector3df(position, tunnelNodeOrigin, 0));
    // The shader material is built on a blending one: its buffers belong to the transparent pass.
    renderNode(tunnelNode, true);
    return;
  }
  // Until the next tunnel mesh arrives, the course is drawn gate by gate.
  if (!gateNode) return;
  IProcedure* procedure = plan->getCurrentProcedure();
  const TunnelGateSize size = tunnelGateSize(procedure->getSettings());
  gateNode->setScale({size.width, size.height, 66});
  for (const TunnelGate& gate : tunnelGates(procedure->getCourse(), position, altitude, 50.0 * PLANE_SIZE)) {
    setGateColour(gateNode, gate.entry);
    gateNode->setPosition(gate.position);
    gateNode->setRotation({0, gate.course, 0});
    renderNode(gateNode, false);
  }
}

// In the aircraft's frame around the own model: the landing site of a helicopter, then the radar
// obstacles, whose bands are drawn over everything else.
void Map3D::drawRadar() {
  if (!services.radar) return;
  scene::IMesh* landing = hasShownHeli() ? services.radar->getHeliLandingMesh() : nullptr;
  scene::IMesh* obstacles = options.renderRadar ? services.radar->getMesh() : nullptr;
  if (!landing && !obstacles) return;
  core::matrix4 world = hasAttitude ? Matrix3x32Matrix4x4(attitudeMatrix) : core::matrix4();
  world.setTranslation(core::vector3df(0, cameraAltitude, 0));
  driver->setTransform(video::ETS_WORLD, world);
  if (landing) drawMesh(driver, landing);
  if (obstacles) drawMesh(driver, obstacles);
  driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
}

void Map3D::drawTraffic() {
  const std::vector<TrafficElement>* traffic = flight.traffic();
  if (!traffic) return;
  camera->updateAbsolutePosition();
  for (const TrafficElement& target : *traffic) drawTarget(target);
  if (Drawer2D* drawer = context->getDrawer()) drawer->setColor(video::SColor(0xffffffff));
}

void Map3D::drawTarget(const TrafficElement& target) {
  if (isNoData(target)) return;
  double diff = 0;
  flight.altitudeDifference(target, diff);
  const ChartPosition at{target.longitude, target.latitude};
  if (!isTrafficInRange3D(calcDistance2(position, at))) return;
  const core::vector3d<double> p = ChartPosition2Vector3df64(position, at, altitude + diff, 10000);
  const core::vector3df pf(static_cast<f32>(p.X), static_cast<f32>(p.Y), static_cast<f32>(p.Z));
  const core::vector2di s =
      sceneManager->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(pf, camera, true);
  if (s.X < 0 || s.X >= viewport.getWidth() || s.Y < 0 || s.Y >= viewport.getHeight()) return;
  if (trafficNode && target.groundTrack != -360) {
    const core::vector3df own(0, static_cast<f32>(altitude), 0);
    trafficNode->setPosition(own + (pf - own) * TRAFFIC_MODEL_SHARE);
    const bool climbKnown = target.climbRate != TrafficElement::invalidInt && target.velocity != TrafficElement::invalidInt;
    const double pitch = climbKnown ? -std::atan2(target.climbRate * units::METRES_PER_FOOT / 60,
                                                  target.velocity * units::METRES_PER_SECOND_PER_KNOT)
                                    : 0.0;
    trafficNode->setRotation(
        rotationDegrees(createYawMatrix((target.groundTrack + 180) / 57.29577950560105) * createPitchMatrix(pitch)));
    const f32 scale = TRAFFIC_MODEL_SIZE * (pf - own).getLength() / trafficModelHeight;
    trafficNode->setScale({scale, scale, scale});
    renderNode(trafficNode, false);
  }
  Drawer2D* drawer = context->getDrawer();
  if (!drawer) return;
  const int side = static_cast<int>(0.065 * viewport.getHeight());
  drawer->setColor(video::SColor(TRAFFIC_SYMBOL_COLOUR));
  drawer->draw(trafficTexture, s, core::dimension2d<int>(side, side), 0.0f, core::vector2df(0.5f, 0.5f));
  drawer->setColor(video::SColor(0xffffffff));
  gui::IGUIFont* font = skinFontOf(context);
  if (!font) return;
  const double metresPerUnit = units::metresPer(units::lengthUnitOf(services.units, units::ALTITUDE, units::METRES));
  std::wstring& text = trafficText;
  trafficHeightText3D(diff, metresPerUnit, text);
  const core::rect<int> saved = driver->getViewPort();
  setScreenViewport(driver);
  const core::dimension2du size = font->getDimension(text.c_str());
  const int cx = s.X + viewport.UpperLeftCorner.X;
  const int shift = static_cast<int>(0.03575 * viewport.getHeight());
  const int cy = s.Y + viewport.UpperLeftCorner.Y + (diff < 0 ? shift : -shift);
  const int half = static_cast<int>(size.Width / 2);
  const core::rect<int> box = padded({cx - half - 2, cy - static_cast<int>(size.Height) - 2, cx + half + 2, cy + 2});
  drawCentredText3D(font, text.c_str(), box, video::SColor(0xffffffff), &viewport);
  driver->setViewPort(saved);
}

void Map3D::drawOwnModel() {
  if (view.isInside()) return;
  scene::IMeshSceneNode* model = hasShownHeli() ? helicopterNode : planeNode;
  if (model) renderNode(model, false);
}

// Input ------------------------------------------------------------------------------------------------

bool Map3D::processEvent(SEvent event) {
  if (event.EventType == EET_GUI_EVENT) return processGUI(event.GUIEvent);
  if (event.EventType == EET_USER_EVENT) return processTouch(event);
  if (event.EventType == EET_MOUSE_INPUT_EVENT) return processMouse(event.MouseInput);
  return true;
}

bool Map3D::processTouch(const SEvent& event) {
  irrcompat::TouchEvent touch;
  if (!irrcompat::readTouchEvent(event, touch) || gui->getFocus() || touch.id < 0 || touch.id > 1) return true;
  const core::position2di at(touch.x, touch.y);
  const size_t id = static_cast<size_t>(touch.id);
  auto spread = [this] { return static_cast<double>(pointerStart[0].getDistanceFrom(pointerStart[1])); };
  switch (touch.action) {
    case irrcompat::TouchAction::Pressed:
      if (!viewport.isPointInside(at)) return true;
      pointerStart[id] = at;
      pointerDown[id] = true;
      singlePointer = !(pointerDown[0] && pointerDown[1]);
      view.beginPinch(spread());
      return true;
    case irrcompat::TouchAction::Released:
      if (pointerDown[0] && pointerDown[1]) view.disarmTap();
      pointerDown[id] = false;
      if (!pointerDown[0] && !pointerDown[1]) singlePointer = true;
      return true;
    case irrcompat::TouchAction::Moved:
      if (!(pointerDown[0] && pointerDown[1])) return true;
      pointerStart[id] = at;
      view.pinchTo(spread());
      return true;
  }
  return true;
}

bool Map3D::processMouse(const SEvent::SMouseInput& mouse) {
  if (gui->getFocus() || !singlePointer) return true;
  const core::position2di at(mouse.X, mouse.Y);
  const bool press = mouse.Event == EMIE_LMOUSE_PRESSED_DOWN;
  const bool release = mouse.Event == EMIE_LMOUSE_LEFT_UP;
  const bool inside = at.X > viewport.UpperLeftCorner.X && at.X < viewport.LowerRightCorner.X &&
                      at.Y > viewport.UpperLeftCorner.Y && at.Y < viewport.LowerRightCorner.Y;
  if ((press || buttonsShown) && inside) {
    buttonsShown = true;
    lastInteractionTime = getMilliSecs();
    layOutButtons();
    setButtonsVisibility(true);
  }
  const core::position2di inView = at - viewport.UpperLeftCorner;
  if (press) pressPoint = inView;
  view.clearDragOffset();
  if (!buttonsShown) return true;
  const int w = viewport.getWidth();
  const int h = viewport.getHeight();
  if (!view.isInside()) {
    if (!press && !release && mouse.Event != EMIE_MOUSE_MOVED) return true;
    const Map3DViewState::PointerKind kind =
        press ? Map3DViewState::PRESS : release ? Map3DViewState::RELEASE : Map3DViewState::MOVE;
    view.dragPointer(kind, inView, mouse.isLeftPressed() && inside, isOnButton(at), w, h);
    return true;
  }
  if (view.getFlavor() == Map3DFlavor::NORMAL || !inside) return true;
  if (press) view.turnPress();
  if (mouse.Event == EMIE_MOUSE_MOVED) view.turnMove(pressPoint, inView, w, h);
  if (release) view.turnRelease();
  return true;
}

bool Map3D::isOnButton(const core::position2di& at) const {
  for (Button b : {ZOOM_IN, RECENTRE, ZOOM_OUT, SETTINGS, HELP, ALTIMETER}) {
    if (buttons[b]->isVisible() && buttons[b]->getAbsolutePosition().isPointInside(at)) return true;
  }
  return false;
}

void Map3D::layOutButtons() {
  const int s = context->getRecommendedButtonWidth() / 2;
  const int m = context->getRecommendedButtonWidth() / 10;
  const int right = viewport.LowerRightCorner.X - m;
  for (int b = 0; b < BUTTON_COUNT; ++b) {
    const int k = BUTTON_PLACE[b];
    const int bottom = viewport.LowerRightCorner.Y - (k + 1) * m - k * s;
    buttons[b]->setRelativePosition(core::rect<s32>(right - s, bottom - s, right, bottom));
  }
}

bool Map3D::processGUI(const SEvent::SGUIEvent& event) {
  if (event.EventType != gui::EGET_BUTTON_CLICKED) return true;
  switch (optionsWindow->buttonClicked(event.Caller)) {
    case Map3DOptionsWindow::Action::STORE:
      storeOptions(false);
      return false;
    case Map3DOptionsWindow::Action::STORE_FOR_ALL:
      storeOptions(true);
      return false;
    case Map3DOptionsWindow::Action::HELP:
      showHelp("Map3DOptions.hti");
      hideButtons();
      return true;
    case Map3DOptionsWindow::Action::HANDLED:
      hideButtons();
      return true;
    case Map3DOptionsWindow::Action::NONE:
      break;
  }
  return processViewButton(event.Caller);
}

bool Map3D::processViewButton(const gui::IGUIElement* caller) {
  if (caller == buttons[ZOOM_IN] || caller == buttons[ZOOM_OUT]) {
    if (caller == buttons[ZOOM_IN]) view.zoomIn();
    else view.zoomOut();
    lastInteractionTime = getMilliSecs();
    return false;
  }
  if (caller == buttons[RECENTRE]) {
    view.recentre();
    lastInteractionTime = getMilliSecs();
    buttons[RECENTRE]->setVisible(false);
    return false;
  }
  if (caller == buttons[SETTINGS]) {
    optionsWindow->open({activeFilter, renderTrueMagHeading, renderTrueAirspeed});
  } else if (caller == buttons[HELP]) {
    showHelp("Map3D.hti");
  } else if (caller == buttons[ALTIMETER]) {
    if (pages && pages->getMainMenu()) pages->getMainMenu()->showAltimeterSettings();
  }
  hideButtons();
  return true;
}

void Map3D::hideButtons() {
  if (!buttonsShown) return;
  buttonsShown = false;
  for (Button b : {ALTIMETER, ZOOM_IN, ZOOM_OUT, SETTINGS, HELP, RECENTRE}) buttons[b]->setVisible(false);
  view.disarmTap();
}

void Map3D::storeOptions(bool forAllViews) {
  const Map3DShownOptions chosen = optionsWindow->read();
  activeFilter = configuredFilter = chosen.filter;
  renderTrueMagHeading = chosen.renderTrueMagHeading;
  renderTrueAirspeed = chosen.renderTrueAirspeed;
  optionsWindow->hide();
  if (!configuration) return;
  // Applying to all reloads the layout, which deletes this view: from there on only the stored
  // layout, the message area and the view's identity as the message's owner are used.
  IPanelConfiguration* manager = configuration;
  IPanelMessages* area = messages;
  void* owner = this;
  // Options set by hand are the Custom profile's; stored first, as a reload applies the stored one.
  manager->setProfilePreference(IPanel::OWN_SETTINGS);
  const bool saved = forAllViews ? manager->applyToConfiguration({{"FactoryName", getName()}},
                                                                 [this](IniFile* ini, const std::string& section) {
                                                                   applyCurrentConfiguration(ini, section);
                                                                 },
                                                                 true)
                                 : manager->applyToConfiguration();
  // The panel manager told why a save failed; no success is claimed for it.
  if (!saved) return;
  if (!forAllViews) {
    OnTerrainNodesDelete();
    OnWideTerrainNodesDelete();
    OnTerrainMeshExchanged();
    OnWideTerrainMeshExchanged();
  }
  if (area) area->setMessage(owner, std::wstring(L"Changes successfully saved in \"Custom\" profile."), IPanelMessages::GREY, 10000);
}

void Map3D::showHelp(const char* page) {
  if (services.manual) services.manual->showManualPage(page);
}
