#ifndef VANTREL_MAP3D_H
#define VANTREL_MAP3D_H

#include "FlightDisplayOverlay.h"
#include "IMap3D.h"
#include "IPanel.h"
#include "Map3DLabels.h"
#include "Map3DOptions.h"
#include "Map3DServices.h"
#include "Map3DViewState.h"
#include "matrix.h"

#include <EMaterialTypes.h>
#include <SColor.h>
#include <dimension2d.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct AreaQuery;
class ChartElementKit;
class Context;
class IChart;
class IRadarMeshes;
class ITerrainMeshes;
class IVideoStreamRenderer;
class IVideoStreamSource;
class Map3DOptionsWindow;
class MaterialManager;
class IPageControl;
class IPanelConfiguration;
class IPanelMessages;
class FlightData;
struct TerrainMesh;
class TrafficElement;
namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIButton;
class IGUIElement;
class IGUIEnvironment;
}  // namespace gui
namespace scene {
class ICameraSceneNode;
class ILightSceneNode;
class IMesh;
class IMeshSceneNode;
class ISceneManager;
class ISceneNode;
}  // namespace scene
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The synthetic vision view: terrain, obstacles, airports and fixes with their labels, the tunnel
// of the flown procedure, traffic and the own aircraft, seen from the aircraft or from behind it in
// the flat frame around the aircraft (x east, y altitude, z north). The scene is drawn node by node
// into the panel's rectangle. A press shows six buttons (altimeter, zoom in and out, re-centre,
// options, help) for 5 s; zooming out of the inside view leads to the outside view behind the
// aircraft, which a drag turns. Main thread only.
class Map3D : public IPanel, public IMap3D {
 public:
  static constexpr double VIEW_RANGE = 25000;
  static constexpr float PLANE_SIZE = 20;
  enum Button { ALTIMETER = 0, ZOOM_IN, RECENTRE, ZOOM_OUT, SETTINGS, HELP, BUTTON_COUNT };

  Map3D(Context* context, const Map3DServices& services, const Map3DOptions& options);
  ~Map3D() override;
  Map3D(const Map3D&) = delete;
  Map3D& operator=(const Map3D&) = delete;

  // IPanel.
  void OnPageChange() override { OnHideGUI(); }
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override;
  std::string getName() override { return "3D-Map"; }
  void OnHideGUI() override;
  void OnTerrainNodesDelete() override;
  void OnTerrainMeshExchanged() override;
  void OnWideTerrainNodesDelete() override;
  void OnWideTerrainMeshExchanged() override;
  void OnProcedureNodesDelete() override;
  void OnProcedureMeshExchanged() override;
  void OnRadarMeshExchanged() override;
  void applyOptimizedSettings(OptimizedSettings profile) override;
  void applyCurrentConfiguration(IniFile* ini, const std::string& section) override;

  // IMap3D.
  const ChartPosition& getPosition() const override { return position; }
  double getAltitude() const override { return altitude; }
  double getSightDistance() const override { return VIEW_RANGE; }
  const Options& getOptions() const override { return activeFilter.elements; }
  void renderLabel(const std::string& text, const ChartPosition& labelPosition, double labelHeight,
                   double stemBaseHeight, int pixelOffset, bool drawStem, irr::video::SColor textColour,
                   bool drawBackground, const irr::video::SColor* backgroundColour, double distance) override;
  void renderNode(irr::scene::ISceneNode* node, bool transparent) override;

  // The scene nodes of the view take part in drawing only while it draws: the own model only in
  // the outside view, the helicopter's for a helicopter profile.
  void setVisible(bool visible);
  // Five buttons follow visible; the re-centre button is hidden (the frame shows it while the view
  // is turned or zoomed).
  void setButtonsVisibility(bool visible);
  // Whether the position lies in the frame's view area (west edge exclusive).
  bool isInside(const ChartPosition& p) const;

  // What the tests read.
  const Map3DViewState& getViewState() const { return view; }
  Map3DViewState& getViewState() { return view; }
  const Map3DFilter& getActiveFilter() const { return activeFilter; }
  const Map3DFilter& getConfiguredFilter() const { return configuredFilter; }
  const Map3DOptions& getStartOptions() const { return options; }
  irr::gui::IGUIButton* getButton(Button b) const { return buttons[b]; }
  bool areButtonsShown() const { return buttonsShown; }
  const Map3DOptionsWindow& getOptionsWindow() const { return *optionsWindow; }
  irr::scene::ISceneNode* getTerrainNode() const { return terrainNode; }
  irr::scene::ISceneNode* getWideTerrainNode() const { return wideTerrainNode; }
  irr::scene::IMeshSceneNode* getTunnelNode() const { return tunnelNode; }
  irr::scene::IMeshSceneNode* getPlaneNode() const { return planeNode; }
  irr::scene::IMeshSceneNode* getHelicopterNode() const { return helicopterNode; }
  irr::scene::ICameraSceneNode* getCamera() const { return camera; }
  const Map3DLabels& getLabels() const { return labels; }
  const FlightDisplayOverlay& getOverlay() const { return *overlay; }
  double getSafeAltitude() const { return safeAltitude; }
  // West, north, east, south in degrees as the last frame set them.
  const double* getViewArea() const { return viewArea; }
  // The area of a view at the position, range metres to each side.
  static void viewAreaAround(const ChartPosition& at, double range, double area[4]);

 private:
  void createModels();
  void createButtons();
  void loadTextures();
  // The manager's type of the name; solid without a manager.
  irr::video::E_MATERIAL_TYPE materialType(const char* name) const;
  void keepMessagesClear();
  void layOutButtons();
  bool isOnButton(const irr::core::position2di& at) const;
  void hideButtons();
  bool processViewButton(const irr::gui::IGUIElement* caller);
  bool hasShownHeli() const;
  // The frame's steps.
  void readSensors();
  void placeCamera(const Matrix3x3* attitude);
  void drawSky();
  void setTerrainShading();
  void drawTerrain();
  void drawTerrainNode(irr::scene::ISceneNode* node, bool wide);
  void projectVideos();
  void drawChartElements();
  void renderMapElements(int areaIndex, const AreaQuery& query);
  void drawLabels();
  void renderLabelNow(const SortedLabel& label);
  void drawTunnel();
  void drawRadar();
  void drawTraffic();
  void drawTarget(const TrafficElement& target);
  void drawOwnModel();
  OverlayFrame overlayFrame() const;
  void hideButtonsAfterPause();
  // Input.
  bool processMouse(const irr::SEvent::SMouseInput& mouse);
  bool processTouch(const irr::SEvent& event);
  bool processGUI(const irr::SEvent::SGUIEvent& gui);
  void storeOptions(bool forAllViews);
  void showHelp(const char* page);
  irr::scene::ISceneNode* makeTerrainNode(const TerrainMesh* mesh);

  Context* context;
  Map3DServices services;
  Map3DOptions options;
  irr::IrrlichtDevice* device;
  irr::video::IVideoDriver* driver;
  irr::scene::ISceneManager* sceneManager;
  irr::gui::IGUIEnvironment* gui;
  IPageControl* pages;
  IPanelMessages* messages;
  IPanelConfiguration* configuration;
  const FlightData& flight;
  IChart* chart = nullptr;
  Map3DViewState view;

  irr::core::rect<int> viewport;
  irr::core::dimension2du screenSize;
  double screenScale;
  double heading = 0;
  double altitude = 0;
  ChartPosition position{9.1, 48.52};
  float cameraAltitude = 0;
  double safeAltitude = 0;
  double maxTerrainElevation = 0;
  double viewArea[4] = {0, 0, 0, 0};
  Matrix3x3 attitudeMatrix;
  bool hasAttitude = false;
  // The frame's position and the direction the camera looks in are current: what stands at a
  // place of the chart (labels, the tunnel) is drawn only then, never where the aircraft was.
  bool placedNow = false;
  irr::video::SColor modelTint{0xffffffff};
  Map3DLabels labels;
  // What the labels keep off this frame: the flight display's boxes and texts of the last frame.
  std::vector<irr::core::rect<int>> instrumentAreas;
  // The height text of the target being drawn, its room kept from target to target.
  std::wstring trafficText;

  Map3DFilter configuredFilter;
  Map3DFilter activeFilter;
  bool renderTrueMagHeading;
  bool renderTrueAirspeed;

  irr::scene::ICameraSceneNode* camera = nullptr;
  irr::scene::ICameraSceneNode* previousCamera = nullptr;
  irr::scene::ILightSceneNode* light = nullptr;
  irr::scene::ISceneNode* skyNode = nullptr;
  irr::scene::IMeshSceneNode* planeNode = nullptr;
  irr::scene::IMeshSceneNode* helicopterNode = nullptr;
  irr::scene::IMeshSceneNode* trafficNode = nullptr;
  irr::scene::IMeshSceneNode* gateNode = nullptr;
  // Over the flight plan's tunnel mesh; null while it has none, and the gates are drawn instead.
  irr::scene::IMeshSceneNode* tunnelNode = nullptr;
  ChartPosition tunnelNodeOrigin{0, 0};
  irr::scene::ISceneNode* terrainNode = nullptr;
  ChartPosition terrainNodeOrigin{0, 0};
  irr::scene::ISceneNode* wideTerrainNode = nullptr;
  ChartPosition wideTerrainNodeOrigin{0, 0};
  float trafficModelHeight = 1;

  irr::video::ITexture* whiteTexture = nullptr;
  irr::video::ITexture* trafficTexture = nullptr;
  irr::video::ITexture* roundLineTexture = nullptr;
  irr::video::ITexture* terrainGradientTexture = nullptr;
  irr::video::ITexture* detailTexture = nullptr;
  irr::video::E_MATERIAL_TYPE solidMaterial;
  irr::video::E_MATERIAL_TYPE vertexAlphaMaterial;
  irr::video::E_MATERIAL_TYPE aircraftMaterial;
  // Asked for at the first label drawn with a background, then kept: labels are drawn every frame.
  std::optional<irr::video::E_MATERIAL_TYPE> labelBackgroundMaterial;

  irr::gui::IGUIButton* buttons[BUTTON_COUNT] = {};
  std::unique_ptr<Map3DOptionsWindow> optionsWindow;
  std::unique_ptr<FlightDisplayOverlay> overlay;
  bool buttonsShown = false;
  uint64_t lastInteractionTime = 0;

  // Touch: per point whether it is down and where it was last; both down is a pinch.
  bool pointerDown[2] = {false, false};
  irr::core::position2di pointerStart[2];
  bool singlePointer = true;
  irr::core::position2di pressPoint{0, 0};
};

#endif
