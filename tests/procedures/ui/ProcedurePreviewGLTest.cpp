#include "Context.h"
#include "DirectProcedureFactory.h"
#include "Drawer2D.h"
#include "HomePaths.h"
#include "IChartElementRenderer.h"
#include "IChartElementSource.h"
#include "SamplePointElement.h"
#include "ScriptedFlight.h"
#include "SharedGLWindowTest.h"
#include "VORElement.h"
#include "VORRenderer.h"
#include "mathUtils.h"
#include "shaderSource.h"

#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>
#include <memory>

using irr::core::rect;
using irr::core::vector2d;
using irr::video::SColor;

namespace {

// Draws no sketch of its own; its scale is what the test says.
class ScaleRenderer : public IChartElementRenderer {
 public:
  float renderSketch(IChartElement*, rect<int>) override { return scale; }
  void render3D(IChartElement*, IMap3D*, int) override {}
  void render2D(IChartElement*, IMap2D*, int, bool, bool) override {}
  bool isMouseOver2D(IMap2D*, IChartElement*, int, const vector2d<int>&) override { return false; }
  bool isPotentiallyRenderable(int, IMap2D*, const char*) override { return false; }
  bool isPotentiallyRenderable3D(int, IMap3D*, const char*) override { return false; }
  float scale = 1.0f;
};

// One element, index 0.
struct OneElement : IChartElementSource {
  explicit OneElement(IChartElement* element) : element(element) {}
  IChartElement* getChartElement(int index) override { return index == 0 ? element : nullptr; }
  IArea* getArea(int) override { return nullptr; }
  IChartElement* element;
};

// The bounding box of the white pixels of the last frame; of negative width when there are none.
rect<int> whiteBox(const GLTestWindow& window) {
  const irr::core::dimension2du size = window.frameSize();
  rect<int> box(static_cast<int>(size.Width), static_cast<int>(size.Height), 0, 0);
  for (int y = 0; y < static_cast<int>(size.Height); ++y) {
    for (int x = 0; x < static_cast<int>(size.Width); ++x) {
      const SColor c = window.pixel(x, y);
      if (c.getRed() < 200 || c.getGreen() < 200 || c.getBlue() < 200) continue;
      box.UpperLeftCorner.X = std::min(box.UpperLeftCorner.X, x);
      box.UpperLeftCorner.Y = std::min(box.UpperLeftCorner.Y, y);
      box.LowerRightCorner.X = std::max(box.LowerRightCorner.X, x + 1);
      box.LowerRightCorner.Y = std::max(box.LowerRightCorner.Y, y + 1);
    }
  }
  return box;
}

// The previews of a factory over one element at (8.5, 47), in a 200 x 200 rectangle of the
// window; the aircraft's icon a white square.
class ProcedurePreviewGL : public SharedGLWindowTest {
 protected:
  ProcedurePreviewGL() : context(window.device()), element(IChartElement::VOR, "V", {{8.5, 47.0}}), chart(&element) {
    setShaderDirectory(sourceDir() + "/media/Shaders/");
    Drawer2D::initStaticVars();
    drawer = std::make_unique<Drawer2D>(window.device());
    irr::video::IVideoDriver* driver = window.driver();
    if (!driver->findTexture("white-square")) {
      irr::video::IImage* white = driver->createImage(irr::video::ECF_A8R8G8B8, {16, 16});
      white->fill(SColor(0xffffffff));
      driver->addTexture("white-square", white);
      white->drop();
    }
    renderers[IChartElement::VOR] = &sketch;
    ProcedureFactoryServices services;
    services.driver = driver;
    services.drawer = drawer.get();
    services.renderers = renderers;
    services.chart = [this]() -> IChartElementSource* { return &chart; };
    services.flight = flight.data();
    services.planeTexturePath = "white-square";
    factory = std::make_unique<DirectProcedureFactory>(services);
  }

  // The icon drawn for the aircraft at x metres east and z metres north of the element.
  rect<int> iconFor(double x, double z, double heading = 0) {
    flight.flyTo(Vector3df642ChartPosition(element.getPosition(), {x, 0, z}), heading);
    return draw();
  }
  rect<int> draw() {
    window.beginFrame();
    IndicatedProcedure offer{0, "Direct", factory.get(), {}};
    factory->renderPreview(&offer, preview);
    window.endFrame();
    return whiteBox(window);
  }

  Context context;
  std::unique_ptr<Drawer2D> drawer;
  SamplePointElement element;
  OneElement chart;
  ScaleRenderer sketch;
  IChartElementRenderer* renderers[IChartElement::TYPE_COUNT] = {};
  ScriptedFlight flight;
  std::unique_ptr<DirectProcedureFactory> factory;
  const rect<int> preview{60, 20, 260, 220};
};

}  // namespace

// A 200-pixel preview has a 40-pixel icon kept 29 pixels inside its rim; on the sketch the icon
// lies where the sketch's scale puts the aircraft.
TEST_F(ProcedurePreviewGL, TheAircraftIsOnTheSketchOrOnTheRimTowardsIt) {
  ASSERT_TRUE(window.ok());
  const struct {
    const char* name;
    float scale;
    double x, z, heading;
    vector2d<int> centre;
    int side;
  } cases[] = {
      {"due north, beyond the sketch", 0.01f, 0, 20000, 0, {160, 20 + 29}, 40},
      {"due east, beyond the sketch", 0.01f, 20000, 0, 0, {260 - 29, 120}, 40},
      {"due south-west, beyond", 0.01f, -20000, -20000, 0, {60 + 29, 220 - 29}, 40},
      {"on the sketch, east and north", 0.01f, 2000, 1000, 0, {160 + 20, 120 - 10}, 40},
      {"on the sketch, turned by its heading", 0.01f, 2000, 1000, 45, {160 + 20, 120 - 10}, 57},
      {"without a heading, pointing up", 0.01f, 2000, 1000, -1, {160 + 20, 120 - 10}, 40},
  };
  for (const auto& c : cases) {
    sketch.scale = c.scale;
    const rect<int> icon = iconFor(c.x, c.z, c.heading);
    EXPECT_NEAR(icon.getCenter().X, c.centre.X, 1) << c.name;
    EXPECT_NEAR(icon.getCenter().Y, c.centre.Y, 1) << c.name;
    EXPECT_NEAR(icon.getWidth(), c.side, 2) << c.name;
    EXPECT_NEAR(icon.getHeight(), c.side, 2) << c.name;
  }
}

TEST_F(ProcedurePreviewGL, WithoutASketchOrAPositionThereIsNoAircraft) {
  ASSERT_TRUE(window.ok());
  sketch.scale = std::nanf("");
  EXPECT_TRUE(iconFor(0, 20000).getWidth() < 0) << "no sketch: no preview at all";
  sketch.scale = 0.01f;
  flight.sensor->records.erase(ISensorData::POSITION);
  flight.hub->Update();
  EXPECT_TRUE(draw().getWidth() < 0) << "no position: the sketch alone";
  renderers[IChartElement::VOR] = nullptr;
  flight.flyTo({8.6, 47.1}, 0);
  EXPECT_TRUE(draw().getWidth() < 0) << "no renderer for the element";
}

// The preview of a direct-to a VOR from an aircraft north-east of it, heading west: the VOR's
// symbol in the middle and the aircraft on the upper right of the rim, pointing left.
TEST_F(ProcedurePreviewGL, PictureOfADirectToPreview) {
  ASSERT_TRUE(window.ok());
  HomePaths paths(sourceDir());
  context.drawer = drawer.get();
  context.pathResolver = &paths;
  VORRenderer vors(&context);
  VORElement vor;
  vor.vorType = VORElement::VORDME;
  vor.identifier = "KLO";
  vor.position = {8.5, 47.0};
  OneElement vorChart(&vor);
  renderers[IChartElement::VOR] = &vors;
  ProcedureFactoryServices services;
  services.driver = window.driver();
  services.drawer = drawer.get();
  services.renderers = renderers;
  services.chart = [&vorChart]() -> IChartElementSource* { return &vorChart; };
  services.flight = flight.data();
  services.planeTexturePath = sourceDir() + "/media/plane.png";
  DirectProcedureFactory direct(services);
  flight.flyTo(Vector3df642ChartPosition(vor.position, {15000, 0, 30000}), 270);
  window.beginFrame(SColor(0xff303848));
  IndicatedProcedure offer{0, "Direct", &direct, {}};
  direct.renderPreview(&offer, preview);
  window.endFrame();
  window.save(artefactDir() + "/procedures-direct-to-preview.png");
  // The aircraft's icon (white) on the upper rim, right of the middle: atan(15/30) is 26.6 degrees.
  bool iconThere = false;
  for (int y = 35; y < 75; ++y)
    for (int x = 180; x < 230; ++x) iconThere = iconThere || window.pixel(x, y).getLuminance() > 200;
  EXPECT_TRUE(iconThere);
  EXPECT_NE(window.pixel(160, 120), SColor(0xff303848)) << "the VOR's symbol in the middle";
  context.drawer = nullptr;
  context.pathResolver = nullptr;
}
