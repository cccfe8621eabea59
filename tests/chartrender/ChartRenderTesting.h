#ifndef VANTREL_TEST_CHARTRENDERTESTING_H
#define VANTREL_TEST_CHARTRENDERTESTING_H

#include "AirportElement.h"
#include "AirspaceElement.h"
#include "AirwayElement.h"
#include "ChartElementKit.h"
#include "ChartRenderServices.h"
#include "Context.h"
#include "Drawer2D.h"
#include "GroundGeometryElement.h"
#include "HomePaths.h"
#include "RecordingMap2D.h"
#include "TempDir.h"

#include <ITexture.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What renderers are made with to draw in the kit's style.
inline ChartRenderServices renderingIn(const ChartElementKit& kit) {
  ChartRenderServices services;
  services.kit = &kit;
  return services;
}

// A context on the engine's driver without a window (1920 x 1080, the program's media from the
// source tree, a real drawer) and a recording map whose 800 x 600 panel shows one degree of
// latitude around 8 E 50 N.
class ChartRenderTest : public ::testing::Test {
 protected:
  ChartRenderTest()
      : device(irr::createDevice(irr::video::EDT_NULL, irr::core::dimension2du(1920, 1080))),
        paths(sourceDir()),
        context(device) {
    device->getLogger()->setLogLevel(irr::ELL_WARNING);
    context.pathResolver = &paths;
    Drawer2D::initStaticVars();
    drawer = new Drawer2D(device);
    context.drawer = drawer;
    map = new RecordingMap2D(&context);
    map->look(irr::core::rect<int>(0, 0, 800, 600), CENTRE, 1.0);
  }
  ~ChartRenderTest() override {
    delete map;
    delete drawer;
    device->drop();
  }

  // Triangles the driver was given while draw ran.
  irr::u32 primitivesDrawnBy(const std::function<void()>& draw) {
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    driver->beginScene(true, true, irr::video::SColor(0));
    draw();
    driver->endScene();
    return driver->getPrimitiveCountDrawn();
  }

  static constexpr ChartPosition CENTRE{8, 50};

  irr::IrrlichtDevice* device;
  HomePaths paths;
  Context context;
  // What the renderers under test are made with: the kit whose chart style the tests set.
  ChartElementKit kit;
  ChartRenderServices render = renderingIn(kit);
  Drawer2D* drawer = nullptr;
  RecordingMap2D* map = nullptr;
};

// The corners of a box around the centre, half a side of `half` degrees: north-west first,
// clockwise.
inline std::vector<ChartPosition> squareAround(ChartPosition centre, double half) {
  return {{centre.longitude - half, centre.latitude + half},
          {centre.longitude + half, centre.latitude + half},
          {centre.longitude + half, centre.latitude - half},
          {centre.longitude - half, centre.latitude - half}};
}

inline AirspaceElement makeAirspace(const std::string& airspaceClass, int32_t bottom, int32_t top,
                                    std::vector<ChartPosition> vertices, const std::string& name = "") {
  AirspaceElement a;
  a.airspaceClass = airspaceClass;
  a.bottom = bottom;
  a.top = top;
  a.name = name;
  a.vertices = std::move(vertices);
  a.recalculateBoundingBox();
  return a;
}

inline AirwayElement makeAirway(const std::string& name, ChartPosition start, ChartPosition end, bool low, bool high,
                                bool oneWay = false) {
  AirwayElement a;
  a.name = name;
  a.start = start;
  a.end = end;
  a.lowAltUsage = low;
  a.highAltUsage = high;
  a.SD = oneWay;
  return a;
}

inline GroundGeometryElement makeGroundGeometry(int type, int geotype, std::vector<ChartPosition> vertices,
                                                uint16_t width = 0, const std::string& name = "") {
  GroundGeometryElement g;
  g.type = type;
  g.geotype = geotype;
  g.additionalData = width;
  g.name = name;
  g.vertices = std::move(vertices);
  g.recalculateBoundingBox();
  return g;
}

// A runway of the surface, direction and length (feet), its ends placed when the thresholds are given.
inline Runway makeRunway(int surface, int direction, int lengthFeet, const std::string& name0 = "",
                         const std::string& name1 = "") {
  Runway r;
  r.surface = surface;
  r.direction = direction;
  r.length = lengthFeet;
  r.width = 150;
  r.name0 = name0;
  r.name1 = name1;
  return r;
}

inline Runway placeRunway(Runway r, ChartPosition threshold0, ChartPosition threshold1) {
  r.threshold0 = threshold0;
  r.threshold0Known = true;
  r.threshold1 = threshold1;
  r.threshold1Known = true;
  return r;
}

// An airport with its diagram built from the runways.
inline std::unique_ptr<AirportElement> makeAirport(const std::string& ident, const std::string& name,
                                                   ChartPosition position, std::vector<Runway> runways = {}) {
  auto a = std::make_unique<AirportElement>();
  a->ident = ident;
  a->name = name;
  a->position = position;
  a->elevation = 0;
  a->runways = std::move(runways);
  a->rebuildSketch();
  return a;
}

// The file name of a texture ("vor.png"); "(none)" for a null one.
inline std::string textureName(irr::video::ITexture* texture) {
  if (!texture) return "(none)";
  const std::string path = texture->getName().getPath().c_str();
  return path.substr(path.find_last_of('/') + 1);
}

// The element's three summary bytes.
inline std::string summaryOf(IChartElement& element) {
  char bytes[3] = {};
  element.writeStaticData(bytes);
  return std::string(bytes, 3);
}

#endif
