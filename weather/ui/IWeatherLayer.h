#ifndef VANTREL_IWEATHERLAYER_H
#define VANTREL_IWEATHERLAYER_H

// A layer of weather drawn over the moving map, kept by name in the weather data manager's
// registry (WeatherLayers). Its type chooses the renderer that draws it.
class IWeatherLayer {
 public:
  using Type = int;

  virtual ~IWeatherLayer() = default;
  virtual Type getType() const = 0;
};

#endif
