#ifndef VANTREL_TEST_CHARTRENDERGLTESTING_H
#define VANTREL_TEST_CHARTRENDERGLTESTING_H

#include "ChartRenderTesting.h"
#include "SharedGLWindowTest.h"
#include "shaderSource.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>

#include <cstdlib>
#include <functional>
#include <memory>

// The map's background in the dark and the light chart styles.
const irr::video::SColor DARK_MAP(0xff518949);
const irr::video::SColor LIGHT_MAP(0xffe8ffdb);

inline bool isNear(irr::video::SColor a, irr::video::SColor b, int tolerance) {
  return std::abs(static_cast<int>(a.getRed()) - static_cast<int>(b.getRed())) <= tolerance &&
         std::abs(static_cast<int>(a.getGreen()) - static_cast<int>(b.getGreen())) <= tolerance &&
         std::abs(static_cast<int>(a.getBlue()) - static_cast<int>(b.getBlue())) <= tolerance;
}

// Renderers drawing on a 800 x 600 map that shows the whole window, under Xvfb; the pictures go to
// the artefacts folder.
class ChartRenderGL : public SharedGLWindowTest {
 public:
  static void SetUpTestSuite() { openWindow(800, 600); }

 protected:
  ChartRenderGL() : paths(sourceDir()), context(window.device()) {
    setShaderDirectory(sourceDir() + "/media/Shaders/");
    Drawer2D::initStaticVars();
    drawer = std::make_unique<Drawer2D>(window.device());
    context.drawer = drawer.get();
    context.pathResolver = &paths;
    map = std::make_unique<RecordingMap2D>(
        &context, window.driver()->getTexture((sourceDir() + "/media/onedir.png").c_str()));
  }
  ~ChartRenderGL() override { window.driver()->setViewPort(irr::core::rect<irr::s32>(0, 0, 800, 600)); }

  irr::core::vector2d<int> pixelOf(ChartPosition p) { return map->calcScreenCoordinates(p.longitude, p.latitude, false); }
  // Whether some pixel within r of the point passes the test.
  bool anyWithin(irr::core::vector2d<int> at, int r, const std::function<bool(irr::video::SColor)>& test) {
    for (int y = at.Y - r; y <= at.Y + r; ++y)
      for (int x = at.X - r; x <= at.X + r; ++x)
        if (test(window.pixel(x, y))) return true;
    return false;
  }
  bool anyNear(irr::core::vector2d<int> at, int r, irr::video::SColor colour, int tolerance) {
    return anyWithin(at, r, [&](irr::video::SColor c) { return isNear(c, colour, tolerance); });
  }
  void expectNear(irr::core::vector2d<int> at, irr::video::SColor colour, int tolerance) {
    const irr::video::SColor seen = window.pixel(at.X, at.Y);
    EXPECT_TRUE(isNear(seen, colour, tolerance))
        << "at " << at.X << "," << at.Y << " seen " << std::hex << seen.color << " wanted " << colour.color;
  }

  HomePaths paths;
  Context context;
  // What the renderers under test are made with: the kit whose chart style the tests set.
  ChartElementKit kit;
  ChartRenderServices render = renderingIn(kit);
  std::unique_ptr<Drawer2D> drawer;
  std::unique_ptr<RecordingMap2D> map;
};

#endif
