#ifndef VANTREL_TEST_MAPHARNESS_H
#define VANTREL_TEST_MAPHARNESS_H

// A moving map on its own, made from its construction: the program's skin, drawer and GUI font, a
// chart whose data holds the given airports, the flight data of one frame as the test sets it, and
// the chart-element kit with an airport renderer drawing rings (or one the test gives). No panel
// manager, sensor hub or event receiver: MapPageHarness puts the map on the panel manager's page.

#include "AirportElement.h"
#include "BoundedWait.h"
#include "Altitude_Data.h"
#include "ChartDataSetWriter.h"
#include "Context.h"
#include "ElementRecordFactories.h"
#include "ExtendedChart.h"
#include "FlexibleFont.h"
#include "FlightData.h"
#include "Heading_Data.h"
#include "IniFile.h"
#include "IPathResolver.h"
#include "Map2D.h"
#include "PageLayout.h"
#include "Position_Data.h"
#include "RenderTargetPool.h"
#include "RingAirportRenderer.h"
#include "SystemManager.h"
#include "TempDir.h"
#include "redrawRequest.h"
#include "timing.h"
#include "sensors/HubFakes.h"
#include "widgets/WidgetHarness.h"

#include <IVideoDriver.h>
#include <irrlicht.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Airport {
  std::string ident;
  ChartPosition position;
};

// Media from the source tree, everything else from the home.
class MapPaths : public IPathResolver {
 public:
  explicit MapPaths(std::string home) : home(std::move(home)) {}
  std::string getAbsolutePath(std::string path) const override {
    if (path.empty() || path[0] == '/') return path;
    return (path.compare(0, 6, "media/") == 0 ? sourceDir() : home) + "/" + path;
  }

 private:
  std::string home;
};

class MapHarness {
 public:
  // chartData: a folder of installed data sets to use instead of the airports; terrain: what makes
  // the database's terrain manager (none when null).
  MapHarness(irr::IrrlichtDevice* device, const std::vector<Airport>& airports, Map2DConstruction construction = {},
             IChartElementRenderer* airportRenderer = nullptr, const std::string& chartData = "",
             ITerrainManagerFactory* terrain = nullptr)
      : device(device),
        paths(home.path()),
        ui(device, Skin::DARK),
        context(device),
        ring(&context, &kit),
        sensor("All", allSensorTypes()),
        renderTargets(device->getVideoDriver()),
        construction(std::move(construction)) {
    home.write("data/data.ini", "Vendor = Vantrel\n");
    home.write("ChartData/.keep", "");
    if (!chartData.empty()) {
      std::filesystem::copy(chartData, home.file("ChartData"), std::filesystem::copy_options::recursive);
    } else if (!airports.empty()) {
      writeAirports(airports);
    }
    context.pathResolver = &paths;
    context.skin = ui.skin;
    context.drawer = ui.skins->drawer.get();
    context.fontManager = ui.fonts;
    usePanelFont();
    kit.factories = records.table();
    kit.renderers[IChartElement::AIRPORT] = airportRenderer ? airportRenderer : &ring;
    if (!this->construction.kit) this->construction.kit = &kit;
    this->construction.flight = &flight;
    this->construction.chart = [this] { return chart.get(); };
    this->construction.procedures = [this] { return plan; };
    chartServices.terrainFactory = terrain;
    chartServices.paths = &paths;
    chartServices.factories = kit.factories;
    position_ = sensor.set(new Position_Data(8.5, 50.0, 0));
    // At sea level: courses start where the aircraft is (the map draws as without an altitude).
    sensor.set(new Altitude_Data(0.0, 0));
    capture();
  }
  virtual ~MapHarness() {
    map.reset();
    chart.reset();
  }
  MapHarness(const MapHarness&) = delete;
  MapHarness& operator=(const MapHarness&) = delete;

  // A map over the rectangle (fractions of the page area the panels have without a menu) with the
  // options as the program stores and reads them; the map. The navigation database is opened by
  // the first load.
  virtual Map2D* load(double sx, double sy, double tx, double ty, const MapPanelOptions& options = MapPanelOptions()) {
    openChart();
    map.reset();
    const irr::core::dimension2du screen = device->getVideoDriver()->getScreenSize();
    rect = PageLayout::panelRectangle(sx, sy, tx, ty, static_cast<int>(screen.Width), 0,
                                      static_cast<int>(screen.Height) - context.getRecommendedButtonHeight());
    IniFile stored;
    writeMapPanelOptions(stored, "P0", options);
    map = std::make_unique<Map2D>(&context, withTiles(), readMapPanelOptions(stored, "P0"));
    return map.get();
  }

  // The aircraft's position and heading in the flight data of the next frame; a negative heading
  // takes the heading record away.
  void fly(ChartPosition position, double heading) {
    position_->longitude = position.longitude;
    position_->latitude = position.latitude;
    if (heading < 0) {
      sensor.records.erase(ISensorData::HEADING);
    } else {
      sensor.set(new Heading_Data(heading, 0));
    }
    capture();
  }
  // The sensor's records become the frame's flight data, as the hub copies its default sensors',
  // as values that have just come.
  void capture() {
    sensor.updatedMs = static_cast<uint32_t>(getMilliSecs());
    FlightData::DefaultSensors defaults;
    defaults.fill(&sensor);
    flight.capture(defaults);
  }

  // What the main loop draws between the begin and end of a scene.
  virtual void drawPanels() {
    if (map) map->render(rect);
  }
  // Frames, each drawn by `drawFrame`, until the map shows all it will (two at least, bounded).
  void drawUntilSettled(const std::function<void()>& drawFrame) {
    int frames = 0;
    boundedwait::stepUntil(
        [&] {
          drawFrame();
          ++frames;
        },
        [&] { return frames > 1 && map && map->isSettled(); });
  }
  // One frame on a driver without a window; it reads its input first, as the program's loops do.
  void frame() {
    markFrameInput();
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    driver->beginScene(true, false, irr::video::SColor(255, 0, 0, 0));
    drawPanels();
    driver->endScene();
  }

  // The flight plan the map draws; none while null.
  virtual void setPlan(IProcedureManager* shown) { plan = shown; }

  irr::IrrlichtDevice* device;
  TempDir home;
  MapPaths paths;
  WidgetHarness ui;
  Context context;
  ElementRecordFactories records;
  // The map's renderers and factories: the sample records' factories and the airports' renderer.
  ChartElementKit kit;
  RingAirportRenderer ring;
  // The default sensor of every type, and what it held at the last capture.
  ScriptedSensor sensor;
  Position_Data* position_ = nullptr;
  FlightData flight;
  IProcedureManager* plan = nullptr;
  ChartServices chartServices;
  std::unique_ptr<IChart> chart;
  // The render targets of the map's tiles, when the driver has them.
  RenderTargetPool renderTargets;
  // What the maps are made of: the test's switches with the harness's services.
  Map2DConstruction construction;
  std::unique_ptr<Map2D> map;
  irr::core::rect<int> rect;

 protected:
  void openChart() {
    if (!chart) chart = std::make_unique<ExtendedChart>(false, nullptr, 100000, chartServices);
  }

 private:
  static std::vector<ISensorData::Type> allSensorTypes() {
    std::vector<ISensorData::Type> types;
    for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) types.push_back(static_cast<ISensorData::Type>(t));
    return types;
  }

  // The program's GUI font, sized as the panels size it ("O_O_O_O_" in a button's width), is the
  // context's current font and the skin's.
  void usePanelFont() {
    FlexibleFont* font = LoadFFont(&paths, ui.fonts, "Heebo Medium");
    if (!font) return;
    const irr::core::dimension2du box(static_cast<irr::u32>(context.getRecommendedButtonWidth()),
                                      static_cast<irr::u32>(11 * context.getRecommendedButtonHeight() / 16));
    const float scale = font->calculateOptimalScale(L"O_O_O_O_", box, -1);
    font->setDefaultScale(irr::core::vector2df(scale, scale));
    context.font = font;
    ui.skin->setFont(font);
  }

  // The construction, with tiles of the driver's render targets when the map draws into tiles, the
  // test gave none and the driver has frame-buffer objects.
  Map2DConstruction withTiles() {
    Map2DConstruction made = construction;
    const bool targets = device->getVideoDriver()->queryFeature(irr::video::EVDF_FRAMEBUFFER_OBJECT);
    if (!made.useTextureTiles || made.makeTile || !targets) return made;
    made.makeTile = [this](int side) { return renderTargets.requestRTT(this, 0, side); };
    made.dropTile = [this](irr::video::ITexture* tile) { renderTargets.removeRequest(tile, this, 0); };
    return made;
  }

  void writeAirports(const std::vector<Airport>& airports) {
    ChartDataSetWriter writer(home.file("ChartData/Airports"));
    for (const Airport& a : airports) {
      AirportElement record;
      record.ident = a.ident;
      record.name = a.ident;
      record.position = a.position;
      writer.add(&record);
    }
    writer.finish();
    ChartDataSetWriter::writeDescription(home.file("ChartData/Airports.sci"), "Vantrel", "Airports", 1, "Airports");
  }
};

#endif
