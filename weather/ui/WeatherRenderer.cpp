/*
 * Draws an airport's current weather into the box the map gives a callback label, whose id is the
 * airport's index. The cached METAR yields a sky condition, and stationSymbolOf turns that into
 * the images and labels to draw. They go down in a fixed order, barb, speed, image layers,
 * ceiling, so that later ones lie over earlier ones. The drawer and the font are shared with other
 * drawing, so colour, texture wrap, viewport and font defaults are changed only for the moment and
 * set again afterwards.
 */
#include "WeatherRenderer.h"

#include "CachedFISData.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "Metar.h"
#include "RGDContent.h"
#include "UnitConverter.h"
#include "WeatherDataManager.h"
#include "diagnostics.h"
#include "roundHalfAway.h"

#include <IFileSystem.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>
#include <string>
#include <utility>

using irr::core::rect;
using irr::video::SColor;

namespace {

constexpr double degreesPerRadian = 57.29577950560105;
const SColor white(0xFFFFFFFF);
const SColor freezingRed(0xFFFF0000);
// The texts are white over any map: a dark halo around them (the glyphs grown by it, the band
// taking the border colour) keeps them apart from it.
const SColor halo(0xFF000000);
constexpr float haloSize = 0.2f;
constexpr float fatnessFactor = 0.855f;
constexpr float speedLabelScale = 0.8f;

// The font's defaults as found; put back when the symbol is done.
class FontDefaults {
 public:
  // Reads the old values in the initialisers, before the body overwrites them. Fatness is first
  // scaled, then reduced by the halo that the border adds back: a default of 1.0 becomes 0.655.
  // The scale is only remembered here, as each label sets its own.
  explicit FontDefaults(FlexibleFont& font)
      : font(font), scale(font.getDefaultScale()), fatness(font.getDefaultFatness()),
        border(font.getDefaultBorderSize()), borderColour(font.getDefaultBorderColor()) {
    font.setDefaultFatness(fatness * fatnessFactor - haloSize);
    font.setDefaultBorderSize(haloSize);
    font.setDefaultBorderColor(halo);
  }
  ~FontDefaults() {
    font.setDefaultScale(scale);
    font.setDefaultFatness(fatness);
    font.setDefaultBorderSize(border);
    font.setDefaultBorderColor(borderColour);
  }
  // A copy would put the defaults back a second time, at the end of its own life.
  FontDefaults(const FontDefaults&) = delete;
  FontDefaults& operator=(const FontDefaults&) = delete;

  FlexibleFont& font;
  const irr::core::vector2df scale;

 private:
  const float fatness;
  const float border;
  const SColor borderColour;
};

}  // namespace

WeatherRenderer::WeatherRenderer(Context* context, WeatherDataManager* weather, FontSource font,
                                 const units::UnitConverter* userUnits)
    : driver(context->getIrrlichtDevice()->getVideoDriver()),
      weather(weather),
      fontSource(std::move(font)),
      userUnits(userUnits),
      drawer(context->getDrawer()) {
  irr::io::IFileSystem* files = context->getIrrlichtDevice()->getFileSystem();
  // One entry for each StationImage value in order, because texture() uses the value as the index.
  // A missing file is logged but keeps its entry, or the images after it would shift.
  for (int i = 0; i < static_cast<int>(StationImage::Count); ++i) {
    const std::string path = context->getPath(std::string("media/") + stationImageName(StationImage(i)) + ".png");
    textures.emplace_back(driver, path.c_str());
    if (!files->existFile(path.c_str())) diag("cpp: weather symbol missing: %s", path.c_str());
  }
}

// A NIL METAR holds no weather: a symbol would show a clear sky and calm wind that nobody reported.
Metar* WeatherRenderer::metarOf(int index) const {
  // No cached data, no METAR and a NIL METAR all come out as null. The cast relies on the cache
  // filing nothing but Metar objects under the METAR type.
  CachedFISData* cached = weather->getCachedFISData(index);
  Metar* metar = cached ? static_cast<Metar*>(cached->getReport(IChartElementReport::METAR)) : nullptr;
  return metar && !metar->sentNoReport() ? metar : nullptr;
}

bool WeatherRenderer::hasRenderableWeather(int index) { return metarOf(index) != nullptr; }

void WeatherRenderer::render(const IMap2D::RGDContent& label, IMap2D* map, const rect<irr::s32>* clip) {
  if (label.kind != IMap2D::RGDContent::CALLBACK) return;
  irr::core::vector2d<double> centre;
  rect<int> box;
  map->calcFinalRGDContentRect(label, centre, box);
  renderCurrentWeather(static_cast<int>(label.id), label.anchor.longitude, box, clip,
                       static_cast<float>(-map->getTopTrack()));
}

void WeatherRenderer::renderCurrentWeather(int index, double longitude, rect<int> box, const rect<int>* clip,
                                           float rotation) {
  Metar* metar = metarOf(index);
  if (!metar) return;
  const SkyCondition& sky = metar->getSkyCondition(longitude);
  const StationSymbol symbol = stationSymbolOf(sky);
  // With repeat, filtering at an image's edge would mix in pixels from the opposite edge.
  drawer->setTextureWrap(irr::video::ETC_CLAMP, irr::video::ETC_CLAMP);
  FlexibleFont* labels = fontSource ? fontSource() : nullptr;
  if (symbol.barb) {
    drawBarb(symbol, sky, box, clip, rotation);
    if (symbol.speedLabel && labels) drawSpeedLabel(*labels, sky, box, clip, rotation);
  }
  for (int i = 0; i < symbol.layerCount; ++i) {
    const StationSymbol::Layer& layer = symbol.layers[i];
    // The drawer's colour tints the image, so it goes back to white before the next layer, which
    // may not be freezing.
    if (layer.freezing) drawer->setColor(freezingRed);
    if (irr::video::ITexture* image = texture(layer.image)) drawer->draw(image, box, clip);
    if (layer.freezing) drawer->setColor(white);
  }
  if (symbol.ceilingLabel && labels) drawCeiling(*labels, symbol, sky.ceilingHeight, box, clip);
  drawer->setTextureWrap(irr::video::ETC_REPEAT, irr::video::ETC_REPEAT);
}

void WeatherRenderer::drawBarb(const StationSymbol& symbol, const SkyCondition& sky, rect<int> box,
                               const rect<int>* clip, float rotation) {
  irr::video::ITexture* image = texture(symbol.barbImage);
  if (!image) return;
  // The barb's proportions as drawn, whatever size the engine gave the texture.
  const irr::core::dimension2du original = image->getOriginalSize();
  // A texture without a height would divide by zero, so it counts as half as wide as high. An
  // original of 64 by 128 in a box 40 high is drawn 20 by 40.
  const float aspect = original.Height > 0 ? static_cast<float>(original.Width) / static_cast<float>(original.Height) : 0.5f;
  const int h = box.getHeight();
  const irr::core::dimension2d<int> size(static_cast<int>(static_cast<float>(h) * aspect), h);
  irr::core::vector2d<int> at = box.getCenter();
  // The sign is the reverse of the one in drawSpeedLabel, which measures the same angle clockwise
  // from the top of the screen.
  const float angle = -(rotation + sky.windDirection);
  // The barb turns about the station, which the clip's own viewport would move.
  if (!clip) {
    drawer->draw(image, at, size, angle, irr::core::vector2df(0.5f, 1.0f));
    return;
  }
  const rect<irr::s32> viewport = driver->getViewPort();
  driver->setViewPort(*clip);
  // Drawing coordinates count from the viewport's corner. It is read back from the driver instead
  // of taken from the clip, because the driver may trim a viewport to the render target.
  at -= driver->getViewPort().UpperLeftCorner;
  drawer->draw(image, at, size, angle, irr::core::vector2df(0.5f, 1.0f));
  driver->setViewPort(viewport);
}

void WeatherRenderer::drawSpeedLabel(FlexibleFont& font, const SkyCondition& sky, rect<int> box,
                                     const rect<int>* clip, float rotation) {
  const FontDefaults defaults(font);
  const double perKnot = units::perKnot(units::speedUnitOf(userUnits, units::SPEED, units::KNOTS));
  const std::wstring text = std::to_wstring(roundHalfAway(sky.windSpeed * perKnot));
  // The scale has to be set before the text is measured, since the width depends on it.
  font.setDefaultScale(defaults.scale * speedLabelScale);
  const int width = static_cast<int>(font.getDimension(text.c_str()).Width);
  // Beyond the barb's far end, in the wind's direction from the station.
  const int reach = width / 2 + box.getHeight();
  // Zero degrees points up and screen y grows downwards, hence the minus before the cosine. With a
  // box 40 high and a text 20 wide the reach is 50, so wind from 90 degrees on an unturned map
  // puts the label's centre 50 pixels right of the station.
  const double angle = (sky.windDirection + rotation) / degreesPerRadian;
  const irr::core::vector2d<int> centre = box.getCenter();
  const int x = centre.X + roundHalfAway(reach * std::sin(angle));
  const int y = centre.Y + roundHalfAway(-reach * std::cos(angle));
  font.draw(text.c_str(), rect<int>(x - width, y - width, x + width, y + width), white, true, true, clip);
}

void WeatherRenderer::drawCeiling(FlexibleFont& font, const StationSymbol& symbol, int feet, rect<int> box,
                                  const rect<int>* clip) {
  const FontDefaults defaults(font);
  const int w = box.getWidth();
  // In a box 100 by 100 the text is 60 high. A low label starts 20 above the box's lower edge and
  // a normal one 40 above it, so both hang below the box, and the split lies 70 from the left.
  const int height = static_cast<int>(box.getHeight() * 0.6);
  const int top = box.LowerRightCorner.Y - (symbol.ceilingLabelLow ? height / 3 : 4 * height / 6);
  const int split = box.UpperLeftCorner.X + 7 * w / 10;
  // The hundreds end at the split, the rest begins there, each as large as its box allows.
  const std::wstring hundreds = ceilingHundreds(feet);
  float scale = font.calculateOptimalScale(hundreds.c_str(), irr::core::dimension2du(7 * w / 10, height));
  font.setDefaultScale(irr::core::vector2df(scale, scale));
  const int hundredsWidth = static_cast<int>(font.getDimension(hundreds.c_str()).Width);
  font.draw(hundreds.c_str(), rect<int>(split - hundredsWidth, top, split, top + height), white, false, true, clip);
  const std::wstring rest = ceilingRest(feet);
  // The rest gets what the hundreds leave instead of its own three tenths, so that integer
  // division loses no pixel: a width of 15 splits into 10 and 5.
  scale = font.calculateOptimalScale(rest.c_str(), irr::core::dimension2du(w - 7 * w / 10, height));
  font.setDefaultScale(irr::core::vector2df(scale, scale));
  font.draw(rest.c_str(), rect<int>(split, top, box.LowerRightCorner.X, top + height), white, false, true, clip);
}
