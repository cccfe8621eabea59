/*
 * Checks what a renderer gets from the interface without writing it, how the kit stores renderers
 * and the 2D style, and that three real renderers leave the 3D view alone. The defaults are read
 * through a renderer that overrides nothing optional, so an answer can come only from the base
 * class. The 3D case runs real elements through a recording view and expects its lists to stay
 * empty.
 */
#include "AirspaceRenderer.h"
#include "AirwayRenderer.h"
#include "ChartRenderTesting.h"
#include "GroundGeometryRenderer.h"
#include "IChartElementRenderer.h"
#include "MarkElement.h"
#include "RecordingMap3D.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Implements only what every renderer must.
class BareRenderer : public IChartElementRenderer {
 public:
  void render3D(IChartElement*, IMap3D*, int) override {}
  void render2D(IChartElement*, IMap2D*, int, bool, bool) override {}
  bool isMouseOver2D(IMap2D*, IChartElement*, int, const irr::core::vector2d<int>&) override { return false; }
  bool isPotentiallyRenderable(int, IMap2D*, const char*) override { return true; }
  bool isPotentiallyRenderable3D(int, IMap3D*, const char*) override { return true; }
};

// Compares a float by its bits, since a NaN is unequal even to itself and EXPECT_EQ on the value
// would always fail. Copying the bytes avoids reading the float through a pointer of another type.
uint32_t bitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

using RendererInterfaceTest = ChartRenderTest;

}  // namespace

TEST_F(RendererInterfaceTest, DefaultsOfTheOptionalSlots) {
  BareRenderer renderer;
  MarkElement mark;
  // The two bytes are the UTF-8 form of the letter U+00E9, so the title expected below also proves
  // that the name is decoded and not widened byte by byte.
  mark.name = "Home \xc3\xa9";
  EXPECT_EQ(bitsOf(renderer.renderSketch(&mark, irr::core::rect<int>(0, 0, 100, 100))), 0x7FC00000u);
  EXPECT_FALSE(renderer.hasSketch());
  EXPECT_EQ(renderer.getPriority(&mark), 0);
  EXPECT_EQ(renderer.getSelectPriority(&mark), 0);
  EXPECT_FALSE(renderer.will2DMapChange(map, &mark, 0, 1000));
  EXPECT_FALSE(renderer.may2DMapPotentiallyChange(map, "\x04\x00\x00", 0, 1000));
  EXPECT_EQ(renderer.getSelectionListLabel(&mark, nullptr), mark.getIndicatedLabel(false, nullptr));
  EXPECT_TRUE(renderer.getSelectionListDetails(&mark, nullptr, true).empty());
  // Filled beforehand to show that both strings are overwritten; the subtitle has to come back
  // empty, not untouched.
  std::wstring title = L"old", subtitle = L"old";
  renderer.getTitles(title, subtitle, &mark, nullptr);
  EXPECT_EQ(title, L"Home \u00e9");
  EXPECT_EQ(subtitle, L"");
}

TEST_F(RendererInterfaceTest, TheKitKeepsOneEmptySlotPerTypeAndOneStyle) {
  IChartElementRenderer** table = kit.getRenderers();
  for (int type = 0; type < IChartElement::TYPE_COUNT; ++type) EXPECT_EQ(table[type], nullptr) << type;
  AirwayRenderer airways(&context);
  // The table is the kit's own storage, not a copy, so a renderer written into it is found by
  // rendererOf() at once.
  table[IChartElement::AIRWAY_SEGMENT] = &airways;
  EXPECT_EQ(kit.rendererOf(1), &airways);
  EXPECT_EQ(kit.rendererOf(-1), nullptr);
  EXPECT_EQ(kit.rendererOf(IChartElement::TYPE_COUNT), nullptr);

  EXPECT_EQ(kit.getStyle2D(), IChartElementRenderer::DARK);
  kit.setStyle2D(IChartElementRenderer::LIGHT_OVER_MAP_TILES);
  EXPECT_EQ(kit.getStyle2D(), 2);
  // Values on either side of the valid range are ignored and not clamped: after 3 and -1 the style
  // is still 2.
  kit.setStyle2D(3);
  kit.setStyle2D(-1);
  EXPECT_EQ(kit.getStyle2D(), 2);
}

// Airspaces, airways and ground geometry are drawn on the 2D map only, and only the ground
// geometry has no sketch.
TEST_F(RendererInterfaceTest, NothingIn3DAndSketchesWhereThereAreAny) {
  AirspaceRenderer airspaces(&context, render);
  AirwayRenderer airways(&context);
  GroundGeometryRenderer ground(&context, render);
  RecordingMap3D view;
  // The shapes lie around the viewer's own position, so empty lists cannot be put down to
  // distance.
  AirspaceElement airspace = makeAirspace("D", 0, 3500, squareAround(view.position, 0.01));
  AirwayElement airway = makeAirway("Q10", {8, 50}, {8.01, 50}, true, true);
  GroundGeometryElement taxiway = makeGroundGeometry(0, 1, squareAround(view.position, 0.001));
  const std::pair<IChartElementRenderer*, IChartElement*> pairs[] = {
      {&airspaces, &airspace}, {&airways, &airway}, {&ground, &taxiway}};
  for (const auto& [renderer, element] : pairs) {
    const std::string summary = summaryOf(*element);
    EXPECT_FALSE(renderer->isPotentiallyRenderable3D(1, &view, summary.data()));
    // Called although the check above has just said no, because render3D must stay silent by
    // itself too.
    renderer->render3D(element, &view, 1);
  }
  EXPECT_TRUE(view.labels.empty());
  EXPECT_EQ(view.nodes, 0);
  EXPECT_TRUE(airspaces.hasSketch());
  EXPECT_TRUE(airways.hasSketch());
  EXPECT_FALSE(ground.hasSketch());
  EXPECT_TRUE(std::isnan(ground.renderSketch(&taxiway, irr::core::rect<int>(0, 0, 100, 100))));
}
