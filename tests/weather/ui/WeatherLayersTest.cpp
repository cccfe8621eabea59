/*
 * Drives WeatherLayers with two fakes that record what happens to them, so no window or map is
 * needed. Layers are registered under a name and matched to a renderer by type number; the test
 * then follows which are drawn, logged, replaced or destroyed.
 */
#include "DiagnosticsCapture.h"
#include "WeatherLayers.h"
#include "textOccurrences.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A layer that says when it goes.
struct NamedLayer : IWeatherLayer {
  NamedLayer(Type type, std::string name, std::vector<std::string>* gone) : type(type), name(std::move(name)), gone(gone) {}
  // Runs while name still exists, and writes through a pointer, so the list must outlive the
  // layer.
  ~NamedLayer() override { gone->push_back(name); }
  Type getType() const override { return type; }
  Type type;
  std::string name;
  std::vector<std::string>* gone;
};

// A renderer that writes down what it was handed.
struct ListingRenderer : IWeatherLayerRenderer {
  void render(IWeatherLayer& layer, IMap2D*, const ChartPosition& upperLeft, const ChartPosition& lowerRight,
              double scale) override {
    // The cast is unchecked: this renderer may only be given layers that are NamedLayer.
    drawn.push_back(static_cast<NamedLayer&>(layer).name);
    corners = {upperLeft, lowerRight};
    lastScale = scale;
  }
  std::vector<std::string> drawn;
  std::pair<ChartPosition, ChartPosition> corners;
  double lastScale = 0;
};

}  // namespace

// Visible layers go to their type's renderer; one whose type has none is logged instead, and a
// hidden one is left out. A layer registered again under its name replaces the old one, visible.
TEST(WeatherLayers, VisibleLayersGoToTheRendererOfTheirType) {
  // Declared before layers and so destroyed after it: the layers still held at the end of the test
  // write their names here as they go.
  std::vector<std::string> gone;
  WeatherLayers layers;
  EXPECT_EQ(layers.getWeatherLayer("radar"), nullptr);
  EXPECT_FALSE(layers.isWeatherLayerVisible("radar"));
  layers.setWeatherLayerVisible("radar", true);
  EXPECT_EQ(layers.getWeatherLayer("radar"), nullptr) << "showing a missing layer makes none";

  layers.registerWeatherLayer("radar", std::make_unique<NamedLayer>(1, "radar", &gone));
  layers.registerWeatherLayer("lightning", std::make_unique<NamedLayer>(2, "lightning", &gone));
  layers.registerWeatherLayer("clouds", std::make_unique<NamedLayer>(1, "clouds", &gone));
  layers.setWeatherLayerVisible("clouds", false);
  auto owned = std::make_unique<ListingRenderer>();
  // Ownership moves to layers below; this plain pointer stays usable for as long as the renderer
  // remains registered there.
  ListingRenderer* renderer = owned.get();
  layers.setWeatherLayerRenderer(1, std::move(owned));
  EXPECT_EQ(layers.getWeatherLayerRenderer(1), renderer);
  EXPECT_EQ(layers.getWeatherLayerRenderer(2), nullptr);

  DiagnosticsCapture diagnostics;
  layers.renderWeatherLayers(nullptr, {-122.5, 37.9}, {-122.0, 37.4}, 12.5);
  EXPECT_EQ(renderer->drawn, std::vector<std::string>{"radar"});
  EXPECT_EQ(renderer->corners.first.longitude, -122.5);
  EXPECT_EQ(renderer->corners.second.latitude, 37.4);
  EXPECT_EQ(renderer->lastScale, 12.5);
  EXPECT_EQ(occurrences(diagnostics.take(), "ERROR: Weather Layer Renderer is missing.\n"), 1u) << "the lightning's";

  layers.registerWeatherLayer("clouds", std::make_unique<NamedLayer>(1, "new clouds", &gone));
  // Only the replaced layer has gone, and it went during the registration itself.
  EXPECT_EQ(gone, std::vector<std::string>{"clouds"});
  EXPECT_TRUE(layers.isWeatherLayerVisible("clouds"));
  // Type 2 still has no renderer, so a visible lightning layer would log the error again and the
  // last check would fail.
  layers.setWeatherLayerVisible("lightning", false);
  renderer->drawn.clear();
  layers.renderWeatherLayers(nullptr, {}, {}, 1.0);
  // Radar was registered first but is drawn second, which rules out the order of registration.
  EXPECT_EQ(renderer->drawn, (std::vector<std::string>{"new clouds", "radar"})) << "in the order of their names";
  EXPECT_TRUE(diagnostics.take().empty());
}
