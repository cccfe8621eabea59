#include "AirportFactory.h"
#include "AirportRenderer.h"
#include "ChartRenderGLTesting.h"
#include "ExtendedChart.h"
#include "RecordingMap3D.h"
#include "mathUtils.h"
#include "runwayThresholds.h"

#include <ICameraSceneNode.h>
#include <ISceneCollisionManager.h>
#include <ISceneManager.h>
#include <ITexture.h>

#include <fstream>

using irr::video::SColor;

namespace {

// The sample data set the test build makes, copied into a folder of its own (opening a data set
// writes its index beside it), opened through the navigation database.
class SampleAirports {
 public:
  static bool available() { return std::ifstream(std::string(VANTREL_SAMPLE_AIRPORTS_HOME) + "/ChartData/SampleAirports.sci").good(); }

  SampleAirports() : paths(home.path()), context(nullptr), factory(&context) {
    const std::string from = std::string(VANTREL_SAMPLE_AIRPORTS_HOME) + "/ChartData/";
    home.write("ChartData/SampleAirports.sci", TempDir::read(from + "SampleAirports.sci"));
    for (const char* file : {"AreaLeafes.dat", "ElementOffsets.dat", "Elements.dat", "Names.dat", "SOURCE.txt"}) {
      home.write(std::string("ChartData/SampleAirports/") + file, TempDir::read(from + "SampleAirports/" + file));
    }
    ChartServices services;
    services.paths = &paths;
    services.factories.assign(IChartElement::TYPE_COUNT, nullptr);
    services.factories[IChartElement::AIRPORT] = &factory;
    chart = std::make_unique<ExtendedChart>(true, nullptr, 100000, services);
  }
  AirportElement* find(const std::string& ident) {
    for (int index : chart->getMatchingChartElements(ident, 5)) {
      auto* airport = dynamic_cast<AirportElement*>(chart->getChartElement(index));
      if (airport && airport->ident == ident) return airport;
    }
    return nullptr;
  }

 private:
  TempDir home;
  HomePaths paths;
  Context context;
  AirportFactory factory;
  std::unique_ptr<ExtendedChart> chart;
};

// The runways of Frankfurt, which the sample set does not hold: their ends roughly where they lie.
std::vector<Runway> frankfurtRunways() {
  Runway centre = placeRunway(makeRunway(Runway::SOLID, 70, 13123, "07C", "25C"), {8.5335, 50.0325}, {8.5871, 50.0457});
  Runway south = placeRunway(makeRunway(Runway::SOLID, 70, 13123, "07R", "25L"), {8.5287, 50.0277}, {8.5823, 50.0409});
  Runway north = placeRunway(makeRunway(Runway::SOLID, 70, 9240, "07L", "25R"), {8.5025, 50.0465}, {8.5403, 50.0558});
  Runway west = placeRunway(makeRunway(Runway::SOLID, 180, 13123, "18", ""), {8.5264, 50.0345}, {8.5250, 49.9985});
  centre.lights = south.lights = true;
  centre.trafficPattern0 = centre.trafficPattern1 = Runway::LEFT;
  north.accuracy = 3;
  west.threshold1Known = false;
  return {centre, south, north, west};
}

class AirportGL : public ChartRenderGL {
 protected:
  AirportGL() : renderer(&context, render) {
    map->drawSymbols = true;
    map->drawTexts = true;
    map->bgType = IMap2D::NONE;
  }
  // Frankfurt from the sample set, with its runways.
  AirportElement* frankfurt() {
    if (!SampleAirports::available()) return nullptr;
    samples = std::make_unique<SampleAirports>();
    AirportElement* eddf = samples->find("EDDF");
    if (!eddf) return nullptr;
    eddf->runways = frankfurtRunways();
    eddf->accuracy = 2;
    eddf->rebuildSketch();
    return eddf;
  }

  AirportRenderer renderer;
  std::unique_ptr<SampleAirports> samples;
};

}  // namespace

// A real airport as the map shows it zoomed out (its symbol in the dark and the ICAO style, with its
// name and ident) and close in (its runways with their designators).
TEST_F(AirportGL, FrankfurtAsSymbolAndAsRunwayDiagram) {
  ASSERT_TRUE(window.ok());
  AirportElement* eddf = frankfurt();
  if (!eddf) GTEST_SKIP() << "the sample data set was not built";
  EXPECT_EQ(eddf->name.rfind("Frankfurt", 0), 0u) << eddf->name;
  for (int style : {IChartElementRenderer::DARK, IChartElementRenderer::LIGHT}) {
    SCOPED_TRACE(style);
    kit.setStyle2D(style);
    map->look(irr::core::rect<int>(0, 0, 800, 600), eddf->position, 0.3);
    map->startTilePass();
    window.beginFrame(style == IChartElementRenderer::DARK ? DARK_MAP : LIGHT_MAP);
    renderer.render2D(eddf, map.get(), 1, false, false);
    window.endFrame();
    const std::string name = style == IChartElementRenderer::DARK ? "dark" : "light";
    EXPECT_TRUE(window.save(artefactDir() + "/chartrender-airport-symbol-" + name + ".png"));
    const irr::core::vector2d<int> p = pixelOf(eddf->position);
    if (style == IChartElementRenderer::DARK) {
      // The towered hard surface (a large airport) in blue, the runway layout in light grey across it.
      EXPECT_TRUE(eddf->towered);
      EXPECT_TRUE(anyNear(p, 20, SColor(0xff2f6ec8), 24));
      EXPECT_TRUE(anyNear(p, 10, SColor(0xffdcdcdc), 30));
    } else {
      EXPECT_TRUE(anyNear(p, 25, SColor(0xff0019b4), 30));
    }
  }

  kit.setStyle2D(IChartElementRenderer::DARK);
  map->look(irr::core::rect<int>(0, 0, 800, 600), eddf->position, 0.08);
  map->startTilePass();
  map->labels.clear();
  window.beginFrame(DARK_MAP);
  renderer.render2D(eddf, map.get(), 1, false, false);
  renderer.render2DText(eddf, map.get(), 1, false, false);
  window.endFrame();
  EXPECT_TRUE(window.save(artefactDir() + "/chartrender-airport-diagram-map.png"));
  // The runways in the colour of their surface, the lighted ones on a yellow underlay.
  const irr::core::vector2d<int> middleOf25C = pixelOf(calcChartPositionCenter({8.5335, 50.0325}, {8.5871, 50.0457}));
  EXPECT_TRUE(anyNear(middleOf25C, 2, SColor(0xff000000), 20));
  EXPECT_TRUE(anyNear(middleOf25C, 12, SColor(0xffffff00), 30));
  EXPECT_EQ(map->labels.size(), 8u);
}

// The details page: the runways north up in the rectangle, the designators in boxes coloured by
// how well their ends are known, the pattern arrows and the north symbol.
TEST_F(AirportGL, FrankfurtOnTheDetailsPage) {
  ASSERT_TRUE(window.ok());
  AirportElement* eddf = frankfurt();
  if (!eddf) GTEST_SKIP() << "the sample data set was not built";
  const irr::core::rect<int> area(150, 50, 650, 550);
  window.beginFrame(SColor(0xff303840));
  const float scale = renderer.renderSketch(eddf, area);
  window.endFrame();
  EXPECT_TRUE(window.save(artefactDir() + "/chartrender-airport-diagram.png"));
  EXPECT_EQ(scale, eddf->getSketch()->calculatePositionFactor(area));
  // The ends: known and accurate in green, of low accuracy in yellow, the unknown end of 18 in red.
  EXPECT_TRUE(anyNear({400, 300}, 250, SColor(0xff58ff58), 8));
  EXPECT_TRUE(anyNear({400, 300}, 250, SColor(0xffffff21), 8));
  EXPECT_TRUE(anyNear({400, 300}, 250, SColor(0xffff5858), 8));
  // The north symbol, white, in the middle.
  EXPECT_TRUE(anyNear({400, 280}, 12, SColor(0xffffffff), 20));
  // Nothing outside the rectangle.
  EXPECT_TRUE(isNear(window.pixel(100, 300), SColor(0xff303840), 2));
}

// The 3D view on the approach to runway 25C, 800 m out on the extended centre line at 45 m: the
// slab lies on the runway, not beside it. Its texture comes from the model and gets mipmaps as the
// other runway numbers do.
TEST_F(AirportGL, RunwaySlabOnTheApproach) {
  ASSERT_TRUE(window.ok());
  irr::scene::ISceneManager* scene = window.device()->getSceneManager();
  auto airport = makeAirport("EDXX", "TEST", {8.56, 50.039}, {frankfurtRunways()[0]});
  airport->elevation = 0;
  const Runway& runway = airport->runways[0];
  const double heading = calcBearing2(runway.threshold0, runway.threshold1) / DEGREES_PER_RADIAN;
  const irr::core::vector3d<double> along(std::sin(heading), 0, std::cos(heading));
  const irr::core::vector3d<double> across(along.Z, 0, -along.X);
  RecordingMap3D view;
  view.position = Vector3df642ChartPosition(runway.threshold1, along * 800.0);
  view.altitude = 45;
  // Points of the runway (and beside it) in the view's frame.
  const auto onGround = [&](double beyondThreshold, double aside) {
    const irr::core::vector3d<double> v = ChartPosition2Vector3df64(view.position, runway.threshold1, 0, 10000) -
                                          along * beyondThreshold + across * aside;
    return irr::core::vector3df(static_cast<float>(v.X), 0.0f, static_cast<float>(v.Z));
  };
  irr::scene::ICameraSceneNode* camera = scene->addCameraSceneNode(nullptr, {0, 45, 0}, onGround(600, 0));
  camera->setAspectRatio(800.0f / 600.0f);
  camera->setFOV(0.6f);
  camera->setFarValue(30000);
  camera->OnAnimate(0);
  camera->updateAbsolutePosition();
  camera->render();
  window.beginFrame(SColor(0xff87b5e0));
  renderer.render3D(airport.get(), &view, 1);
  window.endFrame();
  EXPECT_TRUE(window.save(artefactDir() + "/chartrender-runway-slab.png"));
  const auto pixelOn = [&](double beyondThreshold, double aside) {
    return scene->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(onGround(beyondThreshold, aside),
                                                                                 camera);
  };
  const auto ground = [](SColor c) {
    return std::abs(static_cast<int>(c.getRed()) - static_cast<int>(c.getBlue())) < 16;
  };
  EXPECT_TRUE(anyWithin(pixelOn(100, 0), 2, ground));
  EXPECT_TRUE(anyWithin(pixelOn(1500, 0), 2, ground));
  EXPECT_TRUE(isNear(window.pixel(pixelOn(300, 150).X, pixelOn(300, 150).Y), SColor(0xff87b5e0), 2));
  EXPECT_TRUE(isNear(window.pixel(pixelOn(300, -150).X, pixelOn(300, -150).Y), SColor(0xff87b5e0), 2));
  EXPECT_EQ(renderer.getRunwayTexture(0)->hasMipMaps(), renderer.getRunwayTexture(1)->hasMipMaps());
  camera->remove();
}
