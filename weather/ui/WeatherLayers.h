#ifndef VANTREL_WEATHERLAYERS_H
#define VANTREL_WEATHERLAYERS_H

#include "IWeatherLayer.h"
#include "IWeatherLayerRenderer.h"

#include <map>
#include <memory>
#include <string>

// The weather layers over the map by name, each visible or not, and the renderers by layer type,
// owned here. No kind of layer or renderer exists that would register here, so the registry of the
// weather data manager stays empty. Main thread only.
class WeatherLayers {
 public:
  // Adds or replaces the layer under the name and makes it visible.
  void registerWeatherLayer(const std::string& name, std::unique_ptr<IWeatherLayer> layer);
  // Null when no layer has the name.
  IWeatherLayer* getWeatherLayer(const std::string& name) const;
  // A name without a layer changes nothing.
  void setWeatherLayerVisible(const std::string& name, bool visible);
  bool isWeatherLayerVisible(const std::string& name) const;
  // Adds or replaces the renderer of the type.
  void setWeatherLayerRenderer(IWeatherLayer::Type type, std::unique_ptr<IWeatherLayerRenderer> renderer);
  // Null when the type has none.
  IWeatherLayerRenderer* getWeatherLayerRenderer(IWeatherLayer::Type type) const;
  // Hands every visible layer to the renderer of its type; a layer whose type has none is logged.
  void renderWeatherLayers(IMap2D* map, const ChartPosition& upperLeft, const ChartPosition& lowerRight, double scale);

 private:
  struct WXLayerParams {
    std::unique_ptr<IWeatherLayer> layer;
    bool visible = true;
  };
  std::map<std::string, WXLayerParams> layers;
  std::map<IWeatherLayer::Type, std::unique_ptr<IWeatherLayerRenderer>> renderers;
};

#endif
