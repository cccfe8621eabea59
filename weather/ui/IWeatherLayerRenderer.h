#ifndef VANTREL_IWEATHERLAYERRENDERER_H
#define VANTREL_IWEATHERLAYERRENDERER_H

#include "ChartPosition.h"
#include "IWeatherLayer.h"

class IMap2D;

// Draws the weather layers of one type on the moving map.
class IWeatherLayerRenderer {
 public:
  virtual ~IWeatherLayerRenderer() = default;
  // The map's view from its upper-left to its lower-right corner; scale: the map's, as the caller
  // of the registry gives it.
  virtual void render(IWeatherLayer& layer, IMap2D* map, const ChartPosition& upperLeft,
                      const ChartPosition& lowerRight, double scale) = 0;
};

#endif
