#ifndef VANTREL_ISTATIONWEATHER_H
#define VANTREL_ISTATIONWEATHER_H

#include "IMap2D.h"

// The station-weather symbols of the 2D map (the weather subsystem draws them): a label callback
// of the map's overlap-free placement that knows which airports have weather to show.
class IStationWeather : public IMap2D::IRGDCallback {
 public:
  virtual bool hasRenderableWeather(int index) = 0;
};

#endif
