/*
 * Checks when and how obstacles appear on the 2D map and in the 3D view, depending on clearance,
 * zoom, height and options. Obstacles are built in feet, while the map and the view hold their
 * altitude in metres, so expected values are converted with 0.3048. Drawing on the map is judged
 * by counting primitives, and drawing in 3D by the nodes a recording view has noted. The quick
 * answers given from an element's summary must agree with those given from the element itself.
 * Options and zoom stay as they were last set, so the tables set theirs again before each case.
 */
#include "ChartRenderTesting.h"
#include "DiagnosticsCapture.h"
#include "ObstructionElement.h"
#include "ObstructionRenderer.h"
#include "RecordingMap3D.h"
#include "UnitConverter.h"
#include "mathUtils.h"

#include <IMeshSceneNode.h>

namespace {

// Both heights are in feet: topFeet counts from sea level, aglFeet from the ground. The position
// is the same for each obstacle, and the 3D test replaces it.
ObstructionElement makeObstacle(int topFeet, int aglFeet, bool group = false) {
  ObstructionElement o;
  o.position = {8, 50};
  o.altitudeMSL = topFeet;
  o.heightAboveGround = aglFeet;
  o.isGroup = group;
  return o;
}

class ObstructionRendererTest : public ChartRenderTest {
 protected:
  ObstructionRendererTest() {
    // With the map at 5000 ft the clearance is 5000 minus the obstacle's top, so a top at 4500 ft
    // leaves 500 ft.
    map->altitude = 1524;  // 5000 ft
    map->degAreaOverScreenArea = 1;
  }
  irr::core::vector2d<int> pixelOf(ChartPosition p) { return map->calcScreenCoordinates(p.longitude, p.latitude, false); }
  // Gives the number of primitives one draw adds: a single icon is a quad of two triangles, so 2
  // means shown and 0 means left out.
  irr::u32 drawn(ObstructionElement& o, int index = 1, bool selected = false) {
    return primitivesDrawnBy([&] { renderer.render2D(&o, map, index, false, selected); });
  }

  ObstructionRenderer renderer{&context};
};

}  // namespace

TEST_F(ObstructionRendererTest, ShownByClearanceZoomAndOptions) {
  struct Case {
    const char* name;
    int top;
    bool lowObstacles, terrain;
    double zoom;
    bool shown;
  };
  // Both limits belong to the shown side. From 5000 ft a top at 3900 ft is 1100 ft below and
  // shows, while one at 3899 ft needs the low obstacles switched on. Zoom 15 still shows, but
  // 15.01 does not, even with the low ones on. Switching terrain off hides the obstacle whatever
  // the low obstacles option says.
  const Case cases[] = {
      {"1100 ft below", 3900, false, true, 1, true},
      {"1101 ft below", 3899, false, true, 1, false},
      {"1101 ft below with the low ones", 3899, true, true, 1, true},
      {"zoomed out beyond 15", 4900, true, true, 15.01, false},
      {"at 15", 4900, false, true, 15, true},
      {"terrain and obstacles off", 4900, true, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map->effectiveOptions.lowObstacles = c.lowObstacles;
    map->effectiveOptions.terrainEnable = c.terrain;
    map->degAreaOverScreenArea = c.zoom;
    // 300 ft above ground keeps clear of the 20 ft rule, so only the case's own condition decides.
    ObstructionElement o = makeObstacle(c.top, 300);
    EXPECT_EQ(drawn(o), c.shown ? 2u : 0u);
    // The summary is a temporary that lives until the end of the full expression, which is long
    // enough for the call.
    EXPECT_EQ(renderer.isPotentiallyRenderable(1, map, summaryOf(o).data()), c.shown);
    // The pointer is put 5 pixels above the position because the icon stands on it.
    EXPECT_EQ(renderer.isMouseOver2D(map, &o, 1, pixelOf(o.position) - irr::core::vector2d<int>(0, 5)), c.shown);
  }
}

// An obstacle below 20 ft is never drawn; the map's log hears of it once.
TEST_F(ObstructionRendererTest, SmallObstaclesAreToldOnceEach) {
  DiagnosticsCapture log;
  ObstructionElement small = makeObstacle(4500, 19);
  ObstructionElement other = makeObstacle(4500, 5);
  ObstructionElement enough = makeObstacle(4500, 20);
  // The index tells obstacles apart in the log: the second draw of 11 adds no line, 12 gets its
  // own, and 13, at exactly 20 ft, is drawn without one.
  EXPECT_EQ(drawn(small, 11), 0u);
  EXPECT_EQ(drawn(small, 11), 0u);
  EXPECT_EQ(drawn(other, 12), 0u);
  EXPECT_EQ(drawn(enough, 13), 2u);
  EXPECT_EQ(log.take(), "Small obstacle: 11 Adapt Conversion!!!\nSmall obstacle: 12 Adapt Conversion!!!\n");
}

TEST_F(ObstructionRendererTest, ClearanceColours) {
  struct Case {
    double metres;
    irr::u32 colour;
  };
  // Red holds up to 76.5 m, yellow is reached at 137.5 m and green at 229 m. The last case lies
  // halfway between the first two, (76.5 + 137.5) / 2 = 107, and its green channel is halfway too,
  // 0x80 of 0xff.
  const Case cases[] = {{-50, 0xffff0000}, {0, 0xffff0000},     {76.5, 0xffff0000},
                        {137.5, 0xffffff00}, {229, 0xff00ff00}, {500, 0xff00ff00},
                        {107, 0xffff8000}};
  for (const Case& c : cases) EXPECT_EQ(ObstructionRenderer::calcColor(c.metres).color, c.colour) << c.metres;
}

TEST_F(ObstructionRendererTest, IconsStandOnThePosition) {
  const irr::core::vector2d<int> p(400, 300);
  // 1000 ft above ground still takes the low icon, and 1001 ft takes the high one.
  ObstructionElement low = makeObstacle(4500, 1000);
  ObstructionElement high = makeObstacle(4500, 1001, true);
  const SymbolParts single = renderer.iconParts(low, p, 56, 500, false);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(textureName(single[0].texture), "low_obstruction_white_border.png");
  // The symbol size of 56 times 0.6 is 33.6, cut to 33 whole pixels.
  EXPECT_EQ(single[0].size, irr::core::dimension2d<int>(33, 33));
  EXPECT_EQ(single[0].pivot, irr::core::vector2d<float>(0.5f, 1.0f));
  // iconParts gets the clearance in feet, calcColor wants metres.
  EXPECT_EQ(single[0].colour, ObstructionRenderer::calcColor(500 * 0.3048));
  const SymbolParts group = renderer.iconParts(high, p, 56, 0, true);
  // The halo comes first so that it lies beneath the two icons of the group.
  ASSERT_EQ(group.size(), 3u);
  EXPECT_EQ(textureName(group[0].texture), "selected.png");
  EXPECT_EQ(group[0].size, irr::core::dimension2d<int>(112, 112));
  // A pivot of 0.625 puts 70 of the 112 pixels above the position and 42 below. The halo's centre
  // is thus 14 pixels up, near the middle of the standing icon.
  EXPECT_EQ(group[0].pivot, irr::core::vector2d<float>(0.5f, 0.625f));
  EXPECT_EQ(group[0].colour.color, 0xffffffffu);
  EXPECT_EQ(textureName(group[1].texture), "high_obstruction_white_border.png");
  EXPECT_EQ(group[1].at, irr::core::vector2d<int>(400 - 8, 300));
  EXPECT_EQ(group[2].at, irr::core::vector2d<int>(400 + 8, 300));
  // In a group each icon has half the width, 16.8 cut to 16, and stands 8 pixels to its side of
  // the position.
  EXPECT_EQ(group[1].size, irr::core::dimension2d<int>(16, 33));
  EXPECT_EQ(group[2].colour.color, 0xffff0000u);
}

TEST_F(ObstructionRendererTest, ThePointerFindsTheStandingIcon) {
  ObstructionElement o = makeObstacle(4500, 300);
  const irr::core::vector2d<int> s = pixelOf(o.position);
  // 33.6 pixels high, 16.8 to each side.
  EXPECT_TRUE(renderer.isMouseOver2D(map, &o, 1, s + irr::core::vector2d<int>(16, -33)));
  EXPECT_TRUE(renderer.isMouseOver2D(map, &o, 1, s));
  // 17 lies beyond 16.8, as 34 does beyond 33.6 below. Screen y grows downwards, so a pixel at +1
  // is already under the icon's foot.
  EXPECT_FALSE(renderer.isMouseOver2D(map, &o, 1, s + irr::core::vector2d<int>(17, -10)));
  EXPECT_FALSE(renderer.isMouseOver2D(map, &o, 1, s + irr::core::vector2d<int>(0, 1)));
  EXPECT_FALSE(renderer.isMouseOver2D(map, &o, 1, s + irr::core::vector2d<int>(0, -34)));
}

TEST_F(ObstructionRendererTest, AltitudeChangesThatAlterTheMap) {
  struct Case {
    const char* name;
    double from, to;  // metres
    bool lowObstacles;
    bool changes;
  };
  // The obstacle's top at 3900 ft (1188.72 m); it shows up to 5000 ft (1524 m).
  const Case cases[] = {
      {"visible, 20 m", 1400, 1420, false, false},
      {"visible, 21 m", 1400, 1421, false, true},
      {"becomes hidden", 1520, 1530, false, true},
      {"becomes visible", 1530, 1520, false, true},
      {"stays hidden", 1600, 1700, false, false},
      {"low ones shown, 21 m", 1600, 1621, true, true},
      {"low ones shown, 20 m", 1600, 1620, true, false},
  };
  // While the obstacle shows, a change counts from more than 20 m. Crossing 1524 m counts even at
  // 10 m, because the icon comes or goes, whereas 1600 to 1700 m does not count, as it is hidden
  // at both ends.
  ObstructionElement o = makeObstacle(3900, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map->effectiveOptions.lowObstacles = c.lowObstacles;
    EXPECT_EQ(renderer.will2DMapChange(map, &o, c.from, c.to), c.changes);
    EXPECT_EQ(renderer.may2DMapPotentiallyChange(map, summaryOf(o).data(), c.from, c.to), c.changes);
  }
  map->effectiveOptions.lowObstacles = false;
  ObstructionElement small = makeObstacle(3900, 19);
  // The same climb hides the 300 ft obstacle, but one of 19 ft is not drawn at either altitude, so
  // nothing changes.
  EXPECT_FALSE(renderer.will2DMapChange(map, &small, 1520, 1530));
  // Zoom 16 is beyond the limit of 15, so the obstacle is absent before and after the climb.
  map->degAreaOverScreenArea = 16;
  EXPECT_FALSE(renderer.will2DMapChange(map, &o, 1520, 1530));
}

TEST_F(ObstructionRendererTest, ModelsIn3D) {
  ASSERT_NE(renderer.getNode(), nullptr);
  RecordingMap3D view;
  view.altitude = 1524;
  // Turns a distance in metres east of the viewer into a chart position.
  const auto at = [&](double east) { return Vector3df642ChartPosition(view.position, {east, 0, 0}); };
  ObstructionElement tower = makeObstacle(4500, 600);
  tower.position = at(3000);
  renderer.render3D(&tower, &view, 1);
  ASSERT_EQ(view.nodeDetails.size(), 1u);
  // This refers into nodeDetails, so it must not be used once the list is cleared for the group.
  const RecordingMap3D::Node& node = view.nodeDetails[0];
  const float height = static_cast<float>(600 * 0.3048);
  EXPECT_TRUE(node.transparent);
  EXPECT_TRUE(node.visible);
  EXPECT_NEAR(node.scale.X, height, 1e-3);
  EXPECT_NEAR(node.scale.Y, height, 1e-3);
  // The model is placed by its foot: the top at 1371.6 m less 182.88 m of height gives 1188.72 m.
  EXPECT_NEAR(node.position.Y, 4500 * 0.3048 - height, 1e-3);
  EXPECT_NEAR(node.position.X, 3000, 1);
  // The node was visible when the view recorded it and is hidden again afterwards, so the scene
  // does not draw it on its own.
  EXPECT_FALSE(renderer.getNode()->isVisible());
  // The material belongs to the renderer's one node and shows the last obstacle rendered, so it is
  // read before the group is drawn.
  const irr::video::SMaterial& material = renderer.getNode()->getMaterial(0);
  EXPECT_EQ(material.DiffuseColor, ObstructionRenderer::calcColor((5000 - 4500) * 0.3048));
  EXPECT_EQ(textureName(material.getTexture(0)), "low_obstruction_white_border.png");
  EXPECT_FALSE(material.BackfaceCulling);

  // A group: two models half a width east and west; a low one reaches from sea level.
  view.nodeDetails.clear();
  ObstructionElement group = makeObstacle(4400, 9, true);
  group.position = at(3000);
  renderer.render3D(&group, &view, 2);
  ASSERT_EQ(view.nodeDetails.size(), 2u);
  const float fromSeaLevel = static_cast<float>(4400 * 0.3048);
  EXPECT_NEAR(view.nodeDetails[0].scale.Y, fromSeaLevel, 1e-3);
  // The height is 1341.12 m, yet the width stays at 200 m, so here it no longer follows the
  // height. The models stand 100 m to either side, the eastern one first.
  EXPECT_NEAR(view.nodeDetails[0].scale.X, 200, 1e-3);
  EXPECT_NEAR(view.nodeDetails[0].position.Y, 0, 1e-3);
  EXPECT_NEAR(view.nodeDetails[0].position.X - view.nodeDetails[1].position.X, 200, 1e-3);

  struct Case {
    const char* name;
    ObstructionElement obstacle;
    bool terrain, lowObstacles;
  };
  ObstructionElement far = makeObstacle(4500, 600);
  far.position = at(25100);
  ObstructionElement low = makeObstacle(3800, 600);
  low.position = at(3000);
  ObstructionElement tiny = makeObstacle(4500, 25);
  tiny.position = at(20000);
  // Each obstacle fails on one condition alone. The tower, for instance, was drawn above and is
  // now hidden just by switching terrain off.
  const Case hidden[] = {{"out of sight", far, true, true},
                         {"more than 1100 ft below", low, true, false},
                         {"terrain and obstacles off", tower, false, true},
                         {"too small to see", tiny, true, true}};
  for (const Case& c : hidden) {
    SCOPED_TRACE(c.name);
    view.options.terrain = c.terrain;
    view.options.lowObstacles = c.lowObstacles;
    view.nodeDetails.clear();
    // render3D takes a pointer to a changeable element, so the constant case is copied first.
    ObstructionElement o = c.obstacle;
    renderer.render3D(&o, &view, 3);
    EXPECT_TRUE(view.nodeDetails.empty());
  }
  // The loop leaves the last case's options behind, so they are set afresh here.
  view.options.terrain = true;
  view.options.lowObstacles = false;
  EXPECT_FALSE(renderer.isPotentiallyRenderable3D(3, &view, summaryOf(low).data()));
  EXPECT_TRUE(renderer.isPotentiallyRenderable3D(3, &view, summaryOf(tower).data()));
  view.options.terrain = false;
  EXPECT_FALSE(renderer.isPotentiallyRenderable3D(3, &view, summaryOf(tower).data()));
}

TEST_F(ObstructionRendererTest, TextsAndPriorities) {
  units::UnitConverter aviation(true);
  units::UnitConverter metric(false);
  ObstructionElement o = makeObstacle(3900, 500);
  EXPECT_EQ(renderer.getSelectionListLabel(&o, &aviation), "3900 ft MSL");
  // 3900 ft are 1188.72 m, rounded to 1189.
  EXPECT_EQ(renderer.getSelectionListLabel(&o, &metric), "1189 m MSL");
  std::wstring title, subtitle;
  renderer.getTitles(title, subtitle, &o, &aviation);
  EXPECT_EQ(title, L"Altitude MSL: 3900 ft AGL: 500 ft");
  EXPECT_EQ(subtitle, L"Obstacle");
  EXPECT_EQ(renderer.getPriority(&o), 350);
  EXPECT_EQ(renderer.getSelectPriority(&o), 399);
  float scale = 0;
  EXPECT_EQ(primitivesDrawnBy([&] { scale = renderer.renderSketch(&o, irr::core::rect<int>(0, 0, 80, 80)); }), 2u);
  EXPECT_EQ(scale, 1.0f);
  // The sketch has to leave the drawer's colour white, or whatever is drawn next would be tinted.
  EXPECT_EQ(drawer->getColor(0).color, 0xffffffffu);
}
