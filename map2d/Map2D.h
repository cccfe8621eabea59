#ifndef VANTREL_MAP2D_H
#define VANTREL_MAP2D_H

#include "ChartContentPass.h"
#include "ChartElementKit.h"
#include "ElementCreationWindow.h"
#include "HoverSelection.h"
#include "IPanel.h"
#include "LongTapMenu.h"
#include "Map2DConstruction.h"
#include "Map2DTiles.h"
#include "Map2DView.h"
#include "MapBackground.h"
#include "MapControls.h"
#include "MapButtons.h"
#include "MapLabels.h"
#include "MapPanelOptions.h"
#include "MapOptionsWindow.h"
#include "MapPointer.h"
#include "MapProcedures.h"
#include "MapSelection.h"
#include "OwnAircraftLayer.h"
#include "SelectionList.h"
#include "TrafficLayer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

class IChartElement;
class IChartElementRenderer;

// The 2D moving map: a panel that shows the earth around the aircraft north up or track up with
// the chart contents (drawn by the chart-element renderers into texture tiles over several frames,
// or directly), the background charts, map tiles and terrain image under them, their labels, the
// traffic and the own aircraft with its distance nose. It is also the IMap2D through which the
// renderers convert positions and draw. The frame asks for the next one while the map is not
// settled (tiles still being drawn, a re-render waiting, a free view to return). Main thread only.
class Map2D : public Map2DView, public IPanel {
 public:
  Map2D(Context* context, const Map2DConstruction& construction, const MapPanelOptions& options);
  ~Map2D() override;
  Map2D(const Map2D&) = delete;
  Map2D& operator=(const Map2D&) = delete;

  // The panel.
  void OnPageChange() override;
  void render(irr::core::rect<int> panelRect) override;
  // Pointer and touch input pan and zoom the map; every event goes on to the other panels.
  bool processEvent(irr::SEvent event) override;
  // "gotoPos" (longitude, latitude) and "zoom" (increment "1" zooms in, any other value out).
  void processPanelEvent(const std::string& name, const std::unordered_map<std::string, std::string>& parameters) override {
    pointer.processPanelEvent(name, parameters);
  }
  std::string getName() override { return "2D-Map"; }
  void OnChartChanged() override { requestRerender(); }
  void OnChartStyleChanged() override { requestRerender(); }
  void OnProcedureChanged() override { requestRerender(); }
  void OnHideGUI() override;
  void OnTerrainImageResult(const ChartPosition& northWest, const ChartPosition& southEast, irr::video::IImage* image,
                            bool flag, float h1, float h2, float h3) override;
  void OnNorthTrackUpChange(bool northUp) override;
  // A false change withdraws a re-render that was asked for.
  void OnFISDataChanged(bool changed) override { rttRerenderRequested = changed; }
  // Profile 0 restores the panel's own flags, 1 to 4 impose the profile's; every profile asks for
  // new tiles, and with the light chart style with map tiles any but 0 chooses the background.
  void applyOptimizedSettings(OptimizedSettings profile) override;
  // Writes the options in effect; they become the panel's own.
  void applyCurrentConfiguration(IniFile* ini, const std::string& section) override;

  // Drawing services of the renderers.
  void drawSingleMapElement(int index, irr::video::ITexture* texture, ChartPosition position, bool tile,
                            irr::core::dimension2d<int>* size, float scale, bool unused) override;
  void drawLine(irr::core::line2d<float> line, irr::video::ITexture* texture, irr::video::SColor colour,
                float bandCentre, bool tile, int width, bool arrow) override;
  void drawText(const std::string& text, int x, int y, irr::video::SColor colour, bool tile,
                irr::core::vector2d<float> anchor, const irr::video::SColor* background) override;
  void addRGDText(const std::wstring& text, const ChartPosition& anchor, double direction, irr::video::SColor colour,
                  double anchorWidth, double anchorHeight, const irr::video::SColor* backgroundColour, bool always,
                  float scale, bool drawBackground, bool centreLines, float borderScale) override;
  void addRGDCallback(IRGDCallback* callback, long id, const ChartPosition& anchor, double direction,
                      double anchorWidth, double anchorHeight, irr::core::dimension2d<unsigned int> size) override;
  void calcFinalRGDContentRect(const RGDContent& label, irr::core::vector2d<double>& centre,
                               irr::core::rect<int>& box) const override;
  bool handleOneTimeRenderLock(int id, bool bypass) override;
  // Has the element's renderer draw it; nothing for a type without renderer.
  void drawChartElement(IChartElement* element, int index, bool tile);
  // A blinking cross on the panel at the position and, unless bearing is NO_BEARING, a line from it
  // towards the bearing (degrees clockwise from north), for finding positions while debugging.
  static constexpr double NO_BEARING = -9999;
  void drawDebugPoint(const ChartPosition& position, double bearing);

  // The settle delay after a view change before the tiles are drawn anew, by the zoom measure.
  static double settleDelay(double degAreaOverScreenArea);

  // State the frame keeps, open to the tests and the benchmarks.
  bool usesTextureTiles() const { return useTextureTiles; }
  const Map2DTiles* getTiles() const { return tiles.get(); }
  MapLabels& getLabels() { return labels; }
  const MapBackground& getBackground() const { return background; }
  bool isRerenderRequested() const { return rttRerenderRequested; }
  bool isRestartPending() const { return rttRestartPending; }
  // Whether the map shows everything it will show for the current view.
  bool isSettled() const;
  const MapPanelOptions& getOwnOptions() const { return ownOptions; }
  MapPointer& getPointer() { return pointer; }
  const MapControls& getControls() const { return controls; }
  // Where the last long press was; the long-tap menu opened there.
  const ChartPosition* getLongPressPosition() const { return hasLongPress ? &longPressPosition : nullptr; }
  MapButtons& getButtons() { return *buttons; }
  MapOptionsWindow& getOptionsWindow() { return *optionsWindow; }
  ElementCreationWindow& getCreateWindow() { return *createWindow; }
  LongTapMenu& getLongTapMenu() { return longTap; }
  HoverSelection& getHover() { return hover; }
  SelectionList& getSelectionList() { return selectionList; }
  MapProcedures& getProcedures() { return procedures; }

 private:
  void requestRerender();
  // Moves the settle delay before the next tile pass on.
  void postponeRerender();
  void askForDirect(const ChartPosition& position);
  // A mouse event of a procedure drag: true when it started one or belonged to the running one.
  bool procedureDragEvent(const irr::SEvent::SMouseInput& mouse);
  bool mayStartProcedureDrag(const irr::SEvent::SMouseInput& mouse) const;
  IProcedureManager* procedureManager() const;
  IChart* chart() const;
  ITerrainManager* terrainManager() const;
  // The knobs at the locations of the flight plan's direct-to and holding procedures.
  void drawProcedureKnobs();
  // The delete area in the bottom-right corner, and while a drag runs its feedback.
  void drawProcedureDrag();
  // The elements under the crosshair while the map is inspected, the chosen one highlighted.
  void hoverStep(IChart* chart);
  // The list of the elements under the crosshair in free mode, with the information button beside
  // the chosen one.
  void drawSelectionList(const irr::core::rect<int>& panelRect, IChart* chart);
  // Whether the element under the crosshair can begin a procedure.
  bool proceduresPossibleAtCrosshair();
  void showSelectedDetails();
  void newProcedureAtCrosshair();
  MapPointer::Host pointerHost();
  // The map's own buttons and windows; false only after the options were stored.
  bool processGUIEvent(const irr::SEvent::SGUIEvent& event);
  void openOptions();
  // The options as the map uses them now (its own, with the flags in effect), and taking others.
  MapPanelOptions currentOptions() const;
  void takeOptions(const MapPanelOptions& options);
  // Makes the window's options the panel's own, for this panel or, with the layout reloaded, for
  // every map panel. When they cannot be stored, the panel keeps what it had and the window stays
  // open with them.
  bool storeOptions(bool forAllMaps);
  void showHelp(const char* page);
  // A click anywhere ends the free mode.
  void returnToFollowAfterClick();
  ChartPosition panelCentre() const;
  // Steps of the frame.
  void readSensors();
  void updateView(const irr::core::rect<int>& panelRect);
  void renderWithTiles(IChart* chart);
  void renderDirectly(IChart* chart);
  void drawDrawingIndicator(const irr::core::rect<int>& panelRect);
  void drawOwnAircraft();
  void finishFrame(const irr::core::rect<int>& panelRect);
  // Asks for the frames the map still needs: at once while tiles are being drawn, at the end of a
  // settle delay or of the free mode.
  void requestNextFrames() const;
  void createTiles();
  OwnAircraftLayer::Warning aircraftWarning() const;
  double metresPerAltitudeUnit() const;
  irr::video::ITexture* texture(const char* path) const;
  // The image of the current skin's variant, when there is one.
  irr::video::ITexture* skinTexture(const char* plain, const char* modern) const;
  MapControls::Textures controlTextures() const;

  irr::video::IVideoDriver* driver;
  Drawer2D* drawer;
  IPageControl* pages;
  IPanelEvents* events;
  IPanelDisplay* display;
  IPanelMessages* messages;
  ISharedPanelSettings* shared;
  ISharedRenderTargets* renderTargets;
  IPanelConfiguration* configuration;
  std::function<IChart*()> chartSource;
  std::function<IProcedureManager*()> procedureSource;
  IAircraftSource* aircraft;
  IAircraftManager* profiles;
  units::UnitConverter* units;
  IPanelMessageControl* manual;

  // Construction switches.
  bool translucent;
  int translucentAlpha;
  bool useTextureTiles;

  // Options beyond the view's: the panel's own set, and what the frame reads.
  MapPanelOptions ownOptions;
  bool drawNose;
  int noseLength;
  float textSize;
  int trafficFilterAlt;

  // Sizes from the screen.
  double screenUnit;
  double trafficSymbolSize;

  // Every texture a frame uses is looked up once, here: a lookup asks the file system.
  irr::video::ITexture* whiteTexture;
  irr::video::ITexture* trafficTexture;
  irr::video::ITexture* labelTexture;
  irr::video::ITexture* oneDirTexture;
  // Stands in for a kit not given.
  ChartElementKit noElements;
  ChartElementKit* const kit;
  IChartElementRenderer** chartElementRenderers;

  ChartContentPass pass;
  std::unique_ptr<Map2DTiles> tiles;
  MapBackground background;
  MapLabels labels;
  TrafficLayer traffic;
  OwnAircraftLayer ownAircraft;

  bool rttRerenderRequested = false;
  // The tiles were asked to be drawn anew or no longer fit the view, and wait for the settle delay.
  bool tilesStale = false;
  bool rttRestartPending = true;
  double rerenderNotBefore = 0;
  int rttFrameCount = 0;
  // Ids whose one-time part was drawn since the last full pass began.
  std::set<int> oneTimeRenderLocks;
  MapControls controls;
  MapPointer pointer;
  ChartPosition longPressPosition{0, 0};
  bool hasLongPress = false;
  MapSelection selectionSearch;
  HoverSelection hover;
  SelectionList selectionList;
  LongTapMenu longTap;
  MapProcedures procedures;
  irr::video::ITexture* procNobTexture;
  irr::video::ITexture* dragTexture;
  irr::video::ITexture* garbageTexture;
  irr::video::ITexture* lineTexture;
  // The page whose shared render targets the tiles are.
  int tilePage = 0;
  std::unique_ptr<MapButtons> buttons;
  std::unique_ptr<MapOptionsWindow> optionsWindow;
  std::unique_ptr<ElementCreationWindow> createWindow;
};

// The drawn size of a map symbol of the base size: its longer side scale times the symbol size
// long (rounded), the other in proportion (truncated).
irr::core::dimension2d<int> mapSymbolSize(irr::core::dimension2d<int> base, float scale, int symbolSize);

#endif
