/*
 * Chooses the pictures and labels of a station's map symbol from its sky summary, without drawing
 * them. stationSymbolOf takes the wind barb from a table of speed limits, then adds the layers
 * from the bottom up, sun or moon first and cloud last. The ceiling functions split a height into
 * the two parts that are written.
 */
#include "stationSymbol.h"

namespace {

// Indexed by StationImage, so the names must keep the enum's order; the assertion below checks
// only their number.
const char* const imageNames[] = {"sun",     "moon",   "few",     "scattered", "broken",    "overcast",
                                  "fog",     "light_rain", "heavy_rain", "snow", "lightning", "windAny",
                                  "wind0",   "wind5",  "wind10",  "wind15",    "wind20",    "wind25",
                                  "wind30",  "wind35", "wind40",  "wind50"};
static_assert(sizeof(imageNames) / sizeof(imageNames[0]) == static_cast<int>(StationImage::Count));

// A calm wind shows no barb at all.
constexpr float calmKnots = 0.1f;

struct BarbStep {
  float below;
  StationImage image;
};
constexpr BarbStep barbSteps[] = {
    {2.5f, StationImage::Wind0},   {7.5f, StationImage::Wind5},   {12.5f, StationImage::Wind10},
    {17.5f, StationImage::Wind15}, {22.5f, StationImage::Wind20}, {27.5f, StationImage::Wind25},
    {32.5f, StationImage::Wind30}, {37.5f, StationImage::Wind35}, {45.0f, StationImage::Wind40},
    {55.0f, StationImage::Wind50}};

// A cloud whose amount the station could not measure shows the least cover: the sky is not clear,
// and no more cloud is claimed than was seen.
bool cloudImageOf(Ceiling::Type amount, StationImage& image) {
  switch (amount) {
    case Ceiling::Few:
    case Ceiling::AmountUnknown: image = StationImage::Few; return true;
    case Ceiling::Scattered: image = StationImage::Scattered; return true;
    case Ceiling::Broken: image = StationImage::Broken; return true;
    case Ceiling::Overcast: image = StationImage::Overcast; return true;
    default: return false;
  }
}

// The array holds just what stationSymbolOf can add: sun or moon, fog, rain, snow, lightning and
// cloud, six in all. Another kind of layer needs a larger maxLayers.
void add(StationSymbol& symbol, StationImage image, bool freezing = false) {
  symbol.layers[symbol.layerCount++] = {image, freezing};
}

}  // namespace

const char* stationImageName(StationImage image) { return imageNames[static_cast<int>(image)]; }

StationImage windBarbOf(float knots) {
  for (const BarbStep& step : barbSteps)
    if (knots < step.below) return step.image;
  return StationImage::WindAny;
}

StationSymbol stationSymbolOf(const SkyCondition& sky) {
  StationSymbol symbol;
  if (sky.windSpeed > calmKnots) {
    symbol.barb = true;
    symbol.barbImage = windBarbOf(sky.windSpeed);
    symbol.speedLabel = symbol.barbImage == StationImage::WindAny;
  }
  if (sky.ceiling != Ceiling::Overcast) add(symbol, sky.night ? StationImage::Moon : StationImage::Sun);
  if (sky.reducedVisibility) add(symbol, StationImage::Fog);
  if (sky.rain) add(symbol, sky.heavyOrShowers ? StationImage::HeavyRain : StationImage::LightRain, sky.freezing);
  if (sky.snow) add(symbol, StationImage::Snow, sky.freezing);
  if (sky.thunderstorm) add(symbol, StationImage::Lightning);
  StationImage cloudImage = StationImage::Few;
  const bool cloud = cloudImageOf(sky.ceiling, cloudImage);
  if (cloud) add(symbol, cloudImage);
  // A height that was not measured is not written.
  symbol.ceilingLabel = cloud && sky.ceilingHeight >= 0 && sky.ceilingHeight != SkyCondition::noCeiling;
  symbol.ceilingLabelLow = sky.reducedVisibility || sky.rain || sky.snow || sky.thunderstorm;
  return symbol;
}

std::wstring ceilingHundreds(int feet) { return std::to_wstring(feet / 100); }

// 805 gives "05" after the "8" of the hundreds. Negative heights are not padded; ceilingLabel is
// set only for 0 or more.
std::wstring ceilingRest(int feet) {
  const int rest = feet % 100;
  return (rest < 10 && rest >= 0 ? L"0" : L"") + std::to_wstring(rest);
}
