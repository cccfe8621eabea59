// The station weather symbols drawn on a real OpenGL window, checked by their pixels.

#include "BMFontLoader.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "FlexibleFontManager.h"
#include "HomePaths.h"
#include "Metar.h"
#include "MetarTafSource.h"
#include "SharedGLWindowTest.h"
#include "TempDir.h"
#include "UnitConverter.h"
#include "WeatherDataManager.h"
#include "WeatherRenderer.h"
#include "shaderSource.h"

#include <IVideoDriver.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

using irr::core::rect;
using irr::core::vector2d;
using irr::video::SColor;

namespace {

const SColor MAP(0xff518949);
constexpr int SIDE = 96;

Metar metarOf(const std::string& text) {
  std::list<std::string> line;
  std::istringstream in(text);
  for (std::string word; in >> word;) line.push_back(word);
  return Metar(ReportLines{line});
}

bool isWhite(SColor c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; }
bool isRed(SColor c) { return c.getRed() > 150 && c.getGreen() < 90 && c.getBlue() < 90; }
bool isYellow(SColor c) { return c.getRed() > 200 && c.getGreen() > 170 && c.getBlue() < 110; }

class WeatherRendererGL : public SharedGLWindowTest {
 public:
  static void SetUpTestSuite() { openWindow(480, 320); }

 protected:
  WeatherRendererGL() : paths(sourceDir()), context(window.device()) {
    setShaderDirectory(sourceDir() + "/media/Shaders/");
    Drawer2D::initStaticVars();
    drawer = std::make_unique<Drawer2D>(window.device());
    context.drawer = drawer.get();
    context.pathResolver = &paths;
    fonts = new FlexibleFontManager(window.device());
    loader = new BMFontLoader(fonts);
    fonts->addFontLoader(loader);
    font = fonts->getFont((sourceDir() + "/media/sdff/Roboto-Medium.fnt").c_str());
    if (font) {
      font->setDefaultMaterialType(fonts->getSDFFMaterialType());
      font->setDefaultScale(irr::core::vector2df(0.4f, 0.4f));
    }
    MetarTafSource::Settings unused;
    unused.baseAddress = "https://127.0.0.1:1";
    weather = std::make_unique<WeatherDataManager>(std::make_unique<MetarTafSource>(unused),
                                                   WeatherDataManager::Services());
    useUnits(nullptr);
  }
  ~WeatherRendererGL() override {
    renderer.reset();
    loader->drop();
    fonts->drop();
    window.driver()->setViewPort(rect<irr::s32>(0, 0, 480, 320));
  }

  // A renderer that writes wind speeds in the units given (knots when null).
  void useUnits(const units::UnitConverter* shown) {
    renderer = std::make_unique<WeatherRenderer>(&context, weather.get(), [this] { return font; }, shown);
  }
  // The symbol of the METAR at the station, in the box of SIDE pixels centred there.
  void draw(const std::string& metar, vector2d<int> at, float rotation = 0, const rect<int>* clip = nullptr) {
    weather->addReport(1, metarOf(metar), 0.0);
    renderer->renderCurrentWeather(1, 0.0, box(at), clip, rotation);
  }
  static rect<int> box(vector2d<int> at) {
    return rect<int>(at.X - SIDE / 2, at.Y - SIDE / 2, at.X + SIDE / 2, at.Y + SIDE / 2);
  }
  // A point of the symbol in its unit square.
  static vector2d<int> in(vector2d<int> at, double x, double y) {
    const rect<int> b = box(at);
    return {b.UpperLeftCorner.X + static_cast<int>(x * SIDE), b.UpperLeftCorner.Y + static_cast<int>(y * SIDE)};
  }
  bool anyWithin(vector2d<int> at, int r, const std::function<bool(SColor)>& test) const {
    for (int y = at.Y - r; y <= at.Y + r; ++y)
      for (int x = at.X - r; x <= at.X + r; ++x)
        if (test(window.pixel(x, y))) return true;
    return false;
  }
  // The columns between from and to in which a white pixel lies within rows of y.
  int whiteColumns(int from, int to, int y, int rows) const {
    int columns = 0;
    for (int x = from; x <= to; ++x) columns += anyWithin({x, y}, 0, isWhite) || anyWithin({x, y - rows}, 0, isWhite) ||
                                                anyWithin({x, y + rows}, 0, isWhite);
    return columns;
  }

  HomePaths paths;
  Context context;
  std::unique_ptr<Drawer2D> drawer;
  FlexibleFontManager* fonts = nullptr;
  BMFontLoader* loader = nullptr;
  FlexibleFont* font = nullptr;
  std::unique_ptr<WeatherDataManager> weather;
  std::unique_ptr<WeatherRenderer> renderer;
};

TEST_F(WeatherRendererGL, SkyCoverSunAndMoon) {
  ASSERT_TRUE(window.ok());
  const vector2d<int> at(120, 140);
  auto pixel = [&](double x, double y) { return window.pixel(in(at, x, y).X, in(at, x, y).Y); };
  const struct {
    const char* metar;
    bool sun;
    bool coveredMiddle;
  } cases[] = {
      {"ABCD 121200Z 00000KT 9999 FEW030", true, false},
      {"ABCD 121200Z 00000KT 9999 BKN030", true, true},
      {"ABCD 121200Z 00000KT 9999 OVC030", false, true},
      {"ABCD 121200Z 00000KT CAVOK", true, false},
      {"ABCD 122230Z 00000KT CAVOK", false, false},
  };
  for (const auto& c : cases) {
    window.beginFrame(MAP);
    draw(c.metar, at);
    window.endFrame();
    EXPECT_EQ(isYellow(pixel(0.79, 0.12)), c.sun) << c.metar;
    // The cloud fills from the left: the middle of its body is covered from broken on.
    EXPECT_EQ(isWhite(pixel(0.55, 0.45)), c.coveredMiddle) << c.metar;
  }
  // The moon's lit side, where the sun stands by day.
  EXPECT_TRUE(isWhite(pixel(0.7, 0.28)));
  EXPECT_FALSE(isYellow(pixel(0.7, 0.28)));
}

TEST_F(WeatherRendererGL, FreezingRainIsRedAndLightningStaysYellow) {
  const vector2d<int> at(120, 140);
  window.beginFrame(MAP);
  draw("ABCD 121200Z 00000KT 9999 FZRA TSRA BKN010", at);
  window.endFrame();
  EXPECT_TRUE(anyWithin(in(at, 0.35, 0.675), 2, isRed));
  EXPECT_FALSE(anyWithin(in(at, 0.35, 0.675), 2, isWhite));
  EXPECT_TRUE(anyWithin(in(at, 0.86, 0.6), 1, isYellow));
  // The tint ends with the rain: the next symbol's rain is white.
  window.beginFrame(MAP);
  draw("ABCD 121200Z 00000KT 9999 RA BKN010", at);
  window.endFrame();
  EXPECT_TRUE(anyWithin(in(at, 0.35, 0.675), 2, isWhite));
  EXPECT_FALSE(anyWithin(in(at, 0.35, 0.675), 2, isRed));
}

TEST_F(WeatherRendererGL, TheBarbPointsIntoTheWindAndTurnsWithTheMap) {
  const vector2d<int> at(240, 160);
  const rect<int> clip(10, 10, 470, 310);
  const int reach = SIDE * 3 / 4;
  const struct {
    int direction;
    float rotation;
    vector2d<int> staff;
  } cases[] = {
      {270, 0, {at.X - reach, at.Y}},
      {90, 0, {at.X + reach, at.Y}},
      {360, 0, {at.X, at.Y - reach}},
      // Track up with east at the top: a west wind comes from below.
      {270, -90, {at.X, at.Y + reach}},
  };
  for (const auto& c : cases) {
    for (const rect<int>* clipping : {static_cast<const rect<int>*>(nullptr), &clip}) {
      window.beginFrame(MAP);
      char wind[16];
      std::snprintf(wind, sizeof wind, "%03d15KT", c.direction);
      draw(std::string("ABCD 121200Z ") + wind + " 9999 SKC", at, c.rotation, clipping);
      window.endFrame();
      EXPECT_TRUE(anyWithin(c.staff, 2, isWhite)) << c.direction << " " << c.rotation << (clipping ? " clipped" : "");
      const vector2d<int> opposite = at * 2 - c.staff;
      EXPECT_FALSE(anyWithin(opposite, 2, isWhite)) << c.direction << " " << c.rotation;
    }
  }
}

TEST_F(WeatherRendererGL, StrongWindSpeedInTheUsersUnitAndTheCeilingBelow) {
  ASSERT_NE(font, nullptr);
  const vector2d<int> at(240, 160);
  // Beyond the barb to the west, at the height of the station, ending where the barb ends: where it
  // begins tells its width.
  auto labelStart = [&] {
    for (int x = at.X - 2 * SIDE; x < at.X - SIDE - 4; ++x)
      if (whiteColumns(x, x, at.Y, 3)) return x;
    return at.X;
  };
  units::UnitConverter knots(true), kilometres(false);
  useUnits(&knots);
  window.beginFrame(MAP);
  draw("ABCD 121200Z 27060KT 9999 OVC025", at);
  window.endFrame();
  const int knotsStart = labelStart();
  EXPECT_LT(knotsStart, at.X - SIDE - 8);
  // 2500 ft: 25 ending at 7/10 of the box, 00 after it, below the cloud.
  const int labelY = box(at).LowerRightCorner.Y - 4 * static_cast<int>(SIDE * 0.6) / 6 + static_cast<int>(SIDE * 0.3);
  const int split = box(at).UpperLeftCorner.X + 7 * SIDE / 10;
  EXPECT_GT(whiteColumns(split - SIDE / 3, split - 1, labelY, 3), 4);
  EXPECT_GT(whiteColumns(split + 1, box(at).LowerRightCorner.X, labelY, 3), 4);
  window.save((std::filesystem::path(artefactDir()) / "station-weather-wind-and-ceiling.png").string());

  useUnits(&kilometres);
  window.beginFrame(MAP);
  draw("ABCD 121200Z 27060KT 9999 OVC025", at);
  window.endFrame();
  // 111 is wider than 60.
  EXPECT_LT(labelStart(), knotsStart);
}

TEST_F(WeatherRendererGL, ASheetOfStations) {
  // A picture for people: the symbols side by side over the map's green.
  const char* const reports[] = {
      "AAAA 121200Z 24008KT 9999 FEW040",        "BBBB 121200Z 31022KT 9999 SCT025",
      "CCCC 121200Z 20035G50KT 6000 RA BKN012",  "DDDD 121200Z 18012KT 0800 FG OVC002",
      "EEEE 122230Z 00000KT CAVOK",              "FFFF 121200Z 29062KT 3000 +TSRA BKN008",
      "GGGG 121200Z 05010KT 2000 -FZRA SN OVC006", "HHHH 121200Z 12004KT 9999 -SHRA SCT030"};
  window.beginFrame(MAP);
  for (int i = 0; i < 8; ++i) {
    const vector2d<int> at(60 + (i % 4) * 120, 90 + (i / 4) * 150);
    weather->addReport(10 + i, metarOf(reports[i]), 0.0);
    renderer->renderCurrentWeather(10 + i, 0.0, box(at), nullptr, 0);
  }
  window.endFrame();
  EXPECT_TRUE(window.save((std::filesystem::path(artefactDir()) / "station-weather-symbols.png").string()));
}

}  // namespace
