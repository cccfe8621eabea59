/*
 * Checks a map view's conversions between degrees and pixels against values that can be worked out
 * by hand. Most tests set a view port, an aircraft position and a scale, then run the view's
 * calculations and compare the derived spans, edges and margins, or convert points with them. The
 * square panels of 1000 pixels over one degree make a pixel 0.001 degrees. GoogleTest builds a new
 * fixture for each test, so state carries over only between the cases looped over inside one test.
 */
#include "Context.h"
#include "Map2DView.h"
#include "MapTesting.h"
#include "mathUtils.h"

#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <cmath>

using irr::core::vector2d;
using irr::core::vector2df;

namespace {

// A map view on a 1920 x 1080 screen without a window; renderMargin is 56 there.
class Map2DViewTest : public ::testing::Test {
 protected:
  Map2DViewTest()
      : device(irr::createDevice(irr::video::EDT_NULL, irr::core::dimension2du(1920, 1080))),
        context(device),
        view(&context, 0.05) {}
  ~Map2DViewTest() override { device->drop(); }

  // A square panel whose longitude span is `span` degrees at the equator.
  void equatorView(int side, double longitude, double span) {
    // At the equator a degree of longitude is as long as one of latitude, so the one scale gives
    // both spans: side 1000 and span 1 mean 1000 pixels per degree.
    view.setViewPort(irr::core::rect<int>(0, 0, side, side));
    view.aircraftPosition = {longitude, 0};
    view.pixelsPerMeter = side / span / METRES_PER_DEGREE;
    update();
  }
  // Set the view port, position, offsets and scale before calling this: the fields the tests read
  // afterwards are derived from them and go stale when an input changes.
  void update() {
    view.calculateResolutionParameters();
    view.calculateViewPortParameters();
    view.updateDegAreaOverScreenArea();
  }

  // Members are built in this order: the context takes the device and the view takes the context's
  // address, so reordering them would hand over something not yet built.
  irr::IrrlichtDevice* device;
  Context context;
  ViewOnly view;
};

}  // namespace

TEST_F(Map2DViewTest, StartsAtThreeQuartersOfADegreeOverTheScreen) {
  EXPECT_EQ(view.renderMargin, 56);
  EXPECT_EQ(view.getSymbolSize(), 56);
  view.setViewPort(irr::core::rect<int>(0, 0, 1920, 1080));
  update();
  // No scale was set, so this is the view's initial one: 0.75 degrees over 1080 pixels, about 77.2
  // metres per pixel.
  EXPECT_NEAR(view.latSpan, 0.75, 1e-12);
  EXPECT_NEAR(view.metersPerPixel, 0.75 * 111194.9403599124 / 1080, 1e-9);
  EXPECT_NEAR(view.lonSpan, 0.75 * 1920 / 1080, 1e-12);
  EXPECT_NEAR(view.degAreaOverScreenArea, 0.75 * 0.75 * 1920 / 1080, 1e-12);
}

TEST_F(Map2DViewTest, LongitudeSpanWidensTowardsThePoles) {
  view.setViewPort(irr::core::rect<int>(10, 20, 410, 420));
  view.aircraftPosition = {8, 60};
  update();
  // The cosine of 60 degrees is 0.5, so the same distance on the ground spans twice as many
  // degrees of longitude on this square panel.
  EXPECT_NEAR(view.lonSpan, 2 * view.latSpan, 1e-9);
  EXPECT_NEAR(view.viewNorth - view.viewSouth, view.latSpan, 1e-12);
  // Half the panel's area of the screen shows the view's square degrees.
  EXPECT_NEAR(view.screenFraction, 400.0 * 400 / (1920 * 1080), 1e-15);
  EXPECT_NEAR(view.degAreaOverScreenArea, view.latSpan * view.lonSpan / view.screenFraction, 1e-9);
}

TEST_F(Map2DViewTest, AcrossTheAntimeridian) {
  equatorView(1000, 180, 1);
  EXPECT_NEAR(view.viewWest, 179.5, 1e-9);
  EXPECT_NEAR(view.viewEast, -179.5, 1e-9);
  // -179.8 lies 0.2 degrees east of the centre at 180, so X is 500 + 200; without wrapping it
  // would land almost 360 degrees to the west.
  EXPECT_NEAR(view.calcScreenCoordinatesf32(-179.8, 0, false).X, 700, 1e-3);
  EXPECT_NEAR(view.calcScreenCoordinatesf32(179.8, 0, false).X, 300, 1e-3);
  EXPECT_NEAR(view.degAreaOverScreenArea, 1.0 / view.screenFraction, 1e-9);
  const ChartPosition back = view.calcChartPositionFromScreenCoordinates(vector2df(700, 500), false);
  EXPECT_NEAR(back.longitude, -179.8, 1e-9);
  EXPECT_NEAR(back.latitude, 0, 1e-9);
  EXPECT_TRUE(view.isInside(ChartPosition{-179.6, 0}, 0, 0, false));
  // A longitude a full turn too large must count as the same place.
  EXPECT_TRUE(view.isInside(ChartPosition{179.6 + 360, 0}, 0, 0, false));
  EXPECT_FALSE(view.isInside(ChartPosition{178, 0}, 0, 0, false));
}

TEST_F(Map2DViewTest, ZoomedFarOutTheLongitudeSpanStaysHalfTheGlobe) {
  equatorView(1000, 10, 400);
  // Exact equality works because the span is cut to 180, not computed from the 400 degrees asked
  // for.
  EXPECT_EQ(view.lonSpan, 180);
  EXPECT_NEAR(transformLongitude(view.viewEast, view.viewWest), 180, 1e-9);
}

// A view taller than the globe (zoomed out beyond the user's limit, a span of 400 degrees): the
// reference latitude of the longitude span must not run past the poles, or the span turns
// negative and the view inside out.
TEST_F(Map2DViewTest, AViewTallerThanTheGlobeKeepsAPositiveLongitudeSpan) {
  const double pixelsPerMeter = 1080 / 400.0 / METRES_PER_DEGREE;
  for (double latitude : {0.0, 45.0, -70.0}) {
    SCOPED_TRACE(latitude);
    view.setViewPort(irr::core::rect<int>(0, 0, 1920, 1080));
    view.aircraftPosition = {8, latitude};
    view.pixelsPerMeter = pixelsPerMeter;
    update();
    EXPECT_NEAR(view.latSpan, 400, 1e-9);
    EXPECT_EQ(view.lonSpan, 180);
    // The span with margin is not cut to 180: 2032 pixels at 2.7 per degree are about 753 degrees.
    // No cosine appears, as the reference is the equator for all three latitudes.
    EXPECT_NEAR(view.lonSpanWithMargin, (1920 + 2 * 56) / pixelsPerMeter / METRES_PER_DEGREE, 1e-6);
  }
}

// The reference latitude keeps half the view's height from the poles; above a height of 179.8
// degrees no latitude can, and the equator is taken instead of a clamp whose ends have crossed.
TEST_F(Map2DViewTest, TheLongitudeSpansReferenceLatitudeAroundTheLimitOfTheClamp) {
  struct Case {
    double span;
    double centre;
    double reference;
  };
  // The references follow from a limit of 89.9 degrees less half the span: 89.9 - 89.85 = 0.05,
  // and 89.9 - 5 = 84.9. At 179.8 nothing is left, so 0 is expected.
  const Case cases[] = {{179.7, 80, 0.05}, {179.7, -80, -0.05}, {179.8, 80, 0}, {179.9, 80, 0},
                        {179.9, -45, 0},   {250, 60, 0},        {10, 87, 84.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.span << " degrees about " << c.centre);
    view.setViewPort(irr::core::rect<int>(0, 0, 1000, 1000));
    view.aircraftPosition = {8, c.centre};
    // Stopping the view at latitude 89 can write to the offset, which would otherwise shift the
    // centre of the next case.
    view.mapOffset = {0, 0};
    view.pixelsPerMeter = 1000 / c.span / METRES_PER_DEGREE;
    update();
    const double cosine = std::cos(c.reference / DEGREES_PER_RADIAN);
    // Even a reference of 0.05 degrees shows: it widens the span of about 200 degrees by some
    // 0.00008, well above the tolerance.
    EXPECT_NEAR(view.lonSpanWithMargin, (1000 + 2 * 56) / view.pixelsPerMeter / cosine / METRES_PER_DEGREE, 1e-6);
    EXPECT_GT(view.lonSpan, 0);
  }
}

TEST_F(Map2DViewTest, AtAPoleTheViewAndItsOffsetStopAtLatitude89) {
  for (int mode : {Map2DView::NORTH_UP, Map2DView::DRAGGING}) {
    SCOPED_TRACE(mode);
    view.viewMode = mode;
    view.mapOffset = {0, 0.25};
    view.dragOffset = {0, 0.25};
    view.setViewPort(irr::core::rect<int>(0, 0, 500, 500));
    view.aircraftPosition = {0, 89};  // centre 89.5: the view moves 1.5 degrees south, and so does the offset
    view.pixelsPerMeter = 500 / 2.0 / METRES_PER_DEGREE;
    update();
    EXPECT_NEAR(view.latSpan, 2, 1e-12);
    EXPECT_NEAR(view.viewNorth, 89, 1e-12);
    EXPECT_NEAR(view.viewSouth, 87, 1e-12);
    // The centre is 89 + 0.25 + 0.25, so the north edge would be 90.5. The 1.5 degrees back to 89
    // come off one offset only, 0.25 - 1.5 = -1.25: the drag offset while dragging, otherwise the
    // map offset.
    EXPECT_NEAR(view.mapOffset.latitude, mode == Map2DView::DRAGGING ? 0.25 : -1.25, 1e-12);
    EXPECT_NEAR(view.dragOffset.latitude, mode == Map2DView::DRAGGING ? -1.25 : 0.25, 1e-12);
  }
}

TEST_F(Map2DViewTest, PixelsRoundHalfAwayFromZero) {
  // One degree per pixel both ways, so a position is its own pixel offset.
  view.setViewPort(irr::core::rect<int>(0, 0, 128, 128));
  // The edges are set by hand, so update() must not run here: it would derive them anew.
  view.viewWest = 0;
  view.viewEast = 128;
  view.viewNorth = 64;
  view.viewSouth = -64;
  EXPECT_EQ(view.calcScreenCoordinatesf32(-0.5, 61.5, false), vector2df(-0.5f, 2.5f));
  // Y is 64 - 61.5 = 2.5 and becomes 3, and -0.5 becomes -1; truncation would give 2 and 0.
  EXPECT_EQ(view.calcScreenCoordinates(-0.5, 61.5, false), vector2d<int>(-1, 3));
  EXPECT_EQ(view.calcScreenCoordinates(0.49, 63.51, false), vector2d<int>(0, 0));
}

TEST_F(Map2DViewTest, TheTileFrameHasItsOwnEdges) {
  equatorView(1000, 0, 1);
  view.setTileView(512, -0.5, 0.5, 1.0 / 1000, 1.0 / 1000);
  // 512 pixels of 0.001 degrees make 0.512, counted east from -0.5 and south from 0.5.
  EXPECT_NEAR(view.tileEast, 0.012, 1e-12);
  EXPECT_NEAR(view.tileSouth, -0.012, 1e-12);
  const vector2df p = view.calcScreenCoordinatesf32(-0.25, 0.25, true);
  EXPECT_NEAR(p.X, 250, 1e-3);
  EXPECT_NEAR(p.Y, 250, 1e-3);
  const ChartPosition back = view.calcChartPositionFromScreenCoordinates(vector2df(250, 250), true);
  EXPECT_NEAR(back.longitude, -0.25, 1e-12);
  EXPECT_NEAR(back.latitude, 0.25, 1e-12);
  // The tile's margin reaches 56 pixels beyond it; the panel's view is not the tile's.
  EXPECT_TRUE(view.isInside(ChartPosition{0.012 + 0.055, 0}, 0, 0, true));
  // The tile's margin ends at 0.012 + 0.056 = 0.068. The panel's own would reach 0.556 and accept
  // this point.
  EXPECT_FALSE(view.isInside(ChartPosition{0.012 + 0.057, 0}, 0, 0, true));
  // A tile beyond the pole is moved back to latitude 89.
  view.setTileView(512, 0, 89.3, 0.001, 0.001);
  EXPECT_NEAR(view.tileNorth, 89, 1e-12);
  // The south edge moves along with the north one, so the tile keeps its height of 0.512 degrees.
  EXPECT_NEAR(view.tileSouth, 89 - 0.512, 1e-12);
}

TEST_F(Map2DViewTest, InsideIncludesTheMarginEdgeAndNothingBeyond) {
  equatorView(1000, 0, 1);
  const double edge = view.marginNorth;
  EXPECT_NEAR(edge, 0.5 + 56.0 / 1000, 1e-12);
  EXPECT_TRUE(view.isInside(ChartPosition{0, edge}, 0, 0, false));
  EXPECT_FALSE(view.isInside(ChartPosition{0, edge + 1e-9}, 0, 0, false));
  // The extra latitude tolerance of 2e-9 outweighs the 1e-9 by which the point misses the edge.
  EXPECT_TRUE(view.isInside(ChartPosition{0, edge + 1e-9}, 0, 2e-9, false));
  EXPECT_TRUE(view.isInside(ChartPosition{view.marginEast, 0}, 0, 0, false));
  EXPECT_FALSE(view.isInside(ChartPosition{view.marginEast + 1e-9, 0}, 0, 0, false));
  EXPECT_TRUE(view.isInside(vector2d<int>(-3, 999), 3));
  // With a margin of 2, X = -3 is already outside.
  EXPECT_FALSE(view.isInside(vector2d<int>(-3, 1000), 3 - 1));
}

TEST_F(Map2DViewTest, CoveringTheScreenNeedsEveryCornerStrictlyBeyond) {
  equatorView(1000, 0, 1);
  EXPECT_TRUE(view.doesCoverScreen({-0.6, 0.6}, {0.6, -0.6}));
  // A cover that only touches the view's west edge is not enough.
  EXPECT_FALSE(view.doesCoverScreen({view.viewWest, 0.6}, {0.6, -0.6}));
  EXPECT_FALSE(view.doesCoverScreen({-0.6, 0.6}, {0.6, view.viewSouth}));
  // Track-up turns the panel, so the cover must reach the square about its centre: half side
  // 0.5 * 1414.2 + 250 = 957 pixels, 0.957 degrees.
  view.viewMode = Map2DView::TRACK_UP;
  EXPECT_FALSE(view.doesCoverScreen({-0.6, 0.6}, {0.6, -0.6}));
  EXPECT_TRUE(view.doesCoverScreen({-0.96, 0.96}, {0.96, -0.96}));
}

TEST_F(Map2DViewTest, LinesToTargetsOffTheMapEndOneDiagonalAway) {
  equatorView(1000, 0, 1);
  const vector2df inside = view.calcClosestVisibleScreenCoordinates({0.1, 0.1}, {0, 0}, false);
  EXPECT_NEAR(inside.X, 600, 1e-3);
  EXPECT_NEAR(inside.Y, 400, 1e-3);
  const vector2df east = view.calcClosestVisibleScreenCoordinates({5, 0}, {0, 0}, false);
  // The target itself would be at X = 5500. The end point lies one panel diagonal, about 1414
  // pixels, from the centre in the target's direction, so Y stays 500.
  EXPECT_NEAR(east.X, 500 + 1000 * std::sqrt(2.0), 1e-2);
  EXPECT_NEAR(east.Y, 500, 1e-2);
}

TEST_F(Map2DViewTest, PointerOnALineWithinHalfASymbol) {
  view.setViewPort(irr::core::rect<int>(0, 0, 400, 300));
  const irr::core::line2df line(100, 100, 200, 100);
  struct Case {
    const char* name;
    irr::core::line2df line;
    vector2d<int> pointer;
    bool over;
  };
  // Half a symbol is 28 pixels, that distance included. Past an end the distance to the end point
  // counts: 220 is 20 away, 229 is 29. The last two pointers lie on their lines, so only the panel
  // check can refuse them; X = 400 is already outside a width of 400.
  const Case cases[] = {
      {"on the line", line, {150, 100}, true},
      {"28 pixels beside it (56 / 2)", line, {150, 128}, true},
      {"29 pixels beside it", line, {150, 129}, false},
      {"beyond its end, near the end point", line, {220, 100}, true},
      {"beyond its end, farther than half a symbol", line, {229, 100}, false},
      {"a point: distance to the start", irr::core::line2df(10, 10, 10, 10), {10, 38}, true},
      {"a point: farther than half a symbol", irr::core::line2df(10, 10, 10, 10), {10, 39}, false},
      {"outside the panel, on the line", irr::core::line2df(-50, 10, 50, 10), {-1, 10}, false},
      {"at the panel's width, on the line", irr::core::line2df(350, 10, 450, 10), {400, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(view.isMouseOverLine(c.line, c.pointer), c.over);
  }
}

TEST_F(Map2DViewTest, TopTrackAndAltitude) {
  view.track = 123;
  EXPECT_EQ(view.getTopTrack(), 0);
  view.viewMode = Map2DView::TRACK_UP;
  EXPECT_EQ(view.getTopTrack(), 123);
  // Without an altitude sensor the altitude is 0.
  EXPECT_EQ(view.getAltitude(), 0);
}

TEST(Map2DViewOrtho, AtRightAnglesWithTheLargerComponentOne) {
  // The smaller component is the negative ratio of the two: -1/2 here, and -2/4 for (4, 2). With
  // equal sizes, as in (3, -3), both come out as 1.
  EXPECT_EQ(calcOrtho(vector2df(1, 2)), vector2df(1, -0.5f));
  EXPECT_EQ(calcOrtho(vector2df(4, 2)), vector2df(-0.5f, 1));
  EXPECT_EQ(calcOrtho(vector2df(3, -3)), vector2df(1, 1));
}
