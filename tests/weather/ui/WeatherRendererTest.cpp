/*
 * Checks when the weather renderer has a station symbol to draw and when it loads the images for
 * it, using a NullScreen as display. Reports go straight into the weather data manager under
 * numeric station ids, and the renderer, which gets a pointer to that manager, is then asked about
 * the same ids. The manager also takes a METAR and TAF source, but the checks use only the reports
 * added by hand.
 */
#include "HomePaths.h"
#include "Metar.h"
#include "MetarTafSource.h"
#include "NullScreen.h"
#include "Taf.h"
#include "TempDir.h"
#include "WeatherDataManager.h"
#include "WeatherRenderer.h"
#include "WindsReport.h"
#include "stringUtils.h"

#include <ITexture.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <memory>

TEST(WeatherRenderer, OnlyAirportsWithAMetarHaveASymbol) {
  HomePaths paths(sourceDir());
  NullScreen screen(paths, irr::core::dimension2du(800, 480));
  std::unique_ptr<Context> context = screen.makeContext();
  MetarTafSource::Settings unused;
  unused.baseAddress = "https://127.0.0.1:1";
  WeatherDataManager weather(std::make_unique<MetarTafSource>(unused), WeatherDataManager::Services());
  // The renderer gets plain pointers to the context and the manager, so it is declared after both:
  // locals are destroyed in reverse order and it goes first.
  WeatherRenderer renderer(context.get(), &weather, nullptr, nullptr);
  weather.addReport(1, Taf(ReportLines{{"TAF", "ABCD", "121100Z", "1212/1312", "27010KT", "9999", "SCT030"}}), 0.0);
  weather.addReport(2, WindsReport("ABCD", {"WINDS", "ABC", "121200Z", "FT", "3000", "2714"}), 0.0);
  // Station 3 has a METAR and a TAF. Stations 1 and 2 have a TAF or a winds report alone, which
  // shows that neither stands in for the METAR, and station 0 has no report.
  weather.addReport(3, Metar(ReportLines{{"ABCD", "121150Z", "27015KT", "9999", "SCT030"}}), 0.0);
  weather.addReport(3, Taf(ReportLines{{"TAF", "ABCD", "121100Z", "1212/1312", "27010KT", "9999", "SCT030"}}), 0.0);
  EXPECT_FALSE(renderer.hasRenderableWeather(0));
  EXPECT_FALSE(renderer.hasRenderableWeather(1));
  EXPECT_FALSE(renderer.hasRenderableWeather(2));
  EXPECT_TRUE(renderer.hasRenderableWeather(3));
  // A station that sent no report gets no symbol: it would show a clear sky and calm wind.
  weather.addReport(4, Metar(ReportLines{{"METAR", "ABCD", "121150Z", "NIL"}}), 0.0);
  EXPECT_FALSE(renderer.hasRenderableWeather(4));
  // Without a METAR and without a font nothing is drawn and nothing fails.
  renderer.renderCurrentWeather(1, 0.0, irr::core::rect<int>(0, 0, 40, 40), nullptr, 0.0f);
  renderer.renderCurrentWeather(3, 0.0, irr::core::rect<int>(0, 0, 40, 40), nullptr, 0.0f);
}

// The station symbols load when a symbol first needs them: most maps show no weather.
TEST(WeatherRenderer, TheSymbolImagesLoadWhenFirstDrawn) {
  HomePaths paths(sourceDir());
  NullScreen screen(paths, irr::core::dimension2du(800, 480));
  std::unique_ptr<Context> context = screen.makeContext();
  irr::video::IVideoDriver* driver = context->getIrrlichtDevice()->getVideoDriver();
  // Compares only the end of the path, so the directory in front of media does not matter.
  const auto loaded = [driver](const std::string& file) {
    for (irr::u32 i = 0; i < driver->getTextureCount(); ++i) {
      if (isStringSuffixEqual(std::string(driver->getTextureByIndex(i)->getName().getPath().c_str()), file)) return true;
    }
    return false;
  };
  MetarTafSource::Settings unused;
  unused.baseAddress = "https://127.0.0.1:1";
  WeatherDataManager weather(std::make_unique<MetarTafSource>(unused), WeatherDataManager::Services());
  WeatherRenderer renderer(context.get(), &weather, nullptr, nullptr);
  // Without these checks the ones after drawing would not show when the images were loaded.
  EXPECT_FALSE(loaded("media/scattered.png"));
  EXPECT_FALSE(loaded("media/wind15.png"));
  weather.addReport(3, Metar(ReportLines{{"ABCD", "121150Z", "27015KT", "9999", "SCT030"}}), 0.0);
  renderer.renderCurrentWeather(3, 0.0, irr::core::rect<int>(0, 0, 40, 40), nullptr, 0.0f);
  EXPECT_TRUE(loaded("media/scattered.png"));
  EXPECT_TRUE(loaded("media/wind15.png"));
  // SCT030 and 27015KT need the scattered and the 15 knot image; others stay unloaded.
  EXPECT_FALSE(loaded("media/overcast.png"));
}
