/*
 * Keeps two maps, layers by name and renderers by layer type, and joins them only while drawing:
 * each visible layer is asked for its type, which picks the renderer that gets it. Layers are
 * therefore drawn in name order, and a renderer may be set before or after the layers that need
 * it.
 */
#include "WeatherLayers.h"

#include "diagnostics.h"

void WeatherLayers::registerWeatherLayer(const std::string& name, std::unique_ptr<IWeatherLayer> layer) {
  // Assigning the whole entry destroys a layer already held under the name, so pointers from
  // getWeatherLayer die with it, and a hidden name becomes visible again.
  layers[name] = {std::move(layer), true};
}

IWeatherLayer* WeatherLayers::getWeatherLayer(const std::string& name) const {
  const auto found = layers.find(name);
  return found == layers.end() ? nullptr : found->second.layer.get();
}

void WeatherLayers::setWeatherLayerVisible(const std::string& name, bool visible) {
  const auto found = layers.find(name);
  if (found != layers.end()) found->second.visible = visible;
}

bool WeatherLayers::isWeatherLayerVisible(const std::string& name) const {
  const auto found = layers.find(name);
  return found != layers.end() && found->second.visible;
}

void WeatherLayers::setWeatherLayerRenderer(IWeatherLayer::Type type, std::unique_ptr<IWeatherLayerRenderer> renderer) {
  renderers[type] = std::move(renderer);
}

IWeatherLayerRenderer* WeatherLayers::getWeatherLayerRenderer(IWeatherLayer::Type type) const {
  const auto found = renderers.find(type);
  return found == renderers.end() ? nullptr : found->second.get();
}

void WeatherLayers::renderWeatherLayers(IMap2D* map, const ChartPosition& upperLeft, const ChartPosition& lowerRight,
                                        double scale) {
  for (auto& [name, params] : layers) {
    // A null layer can be registered and counts as visible, so it is skipped here before its type
    // is asked.
    if (!params.visible || !params.layer) continue;
    IWeatherLayerRenderer* renderer = getWeatherLayerRenderer(params.layer->getType());
    if (!renderer) {
      diag("ERROR: Weather Layer Renderer is missing.\n");
      continue;
    }
    renderer->render(*params.layer, map, upperLeft, lowerRight, scale);
  }
}
