#ifndef VANTREL_STATIONSYMBOL_H
#define VANTREL_STATIONSYMBOL_H

#include "SkyCondition.h"

#include <string>

// The images of the map's station weather symbol, each the file media/<name>.png.
enum class StationImage : int {
  Sun, Moon, Few, Scattered, Broken, Overcast, Fog, LightRain, HeavyRain, Snow, Lightning,
  WindAny, Wind0, Wind5, Wind10, Wind15, Wind20, Wind25, Wind30, Wind35, Wind40, Wind50, Count
};

// What a station's symbol shows of its sky summary: the wind barb (drawn first, under the rest),
// the layers drawn over it in their order, and whether the ceiling is written below.
struct StationSymbol {
  static constexpr int maxLayers = 6;
  struct Layer {
    StationImage image;
    // Rain and snow that freeze are tinted red.
    bool freezing;
  };

  bool barb = false;
  StationImage barbImage = StationImage::Wind0;
  // Winds beyond the barbs' table carry their speed written beside the barb.
  bool speedLabel = false;
  Layer layers[maxLayers] = {};
  int layerCount = 0;
  bool ceilingLabel = false;
  // Fog, rain, snow or lightning lie under the cloud: the ceiling is written lower.
  bool ceilingLabelLow = false;
};

const char* stationImageName(StationImage image);
// The barb of a wind of knots, bounds exclusive: up to 2.5 no feathers, then 5 kt steps to 40,
// 50 from 45, windAny from 55.
StationImage windBarbOf(float knots);
StationSymbol stationSymbolOf(const SkyCondition& sky);
// A ceiling in feet as the symbol writes it: the hundreds, and the rest in two digits (2500: "25"
// and "00").
std::wstring ceilingHundreds(int feet);
std::wstring ceilingRest(int feet);

#endif
