// The moving map on OpenGL under Xvfb: airports where the projection puts them with their labels,
// texture tiles (Mesa has frame-buffer objects) against direct drawing, track up, and pictures of
// the map over the installed sample airports, the long-tap menu over the map, and the list of the
// elements under the crosshair.

#include "BoundedWait.h"
#include "MapFlightPlan.h"
#include "ManualClock.h"
#include "procedures/ui/AircraftProfiles.h"
#include "MapHarness.h"
#include "mathUtils.h"
#include "RGDContent.h"
#include "timing.h"
#include "SharedGLWindowTest.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>

#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <functional>
#include <memory>

using irr::core::vector2d;
using irr::video::SColor;

namespace {

// Around San Francisco Bay, and one far south.
const std::vector<Airport> bayArea = {{"KSFO", {-122.375, 37.619}}, {"KOAK", {-122.221, 37.721}},
                                      {"KHWD", {-122.122, 37.659}}, {"KSQL", {-122.250, 37.512}},
                                      {"KPAO", {-122.115, 37.461}}, {"KLAX", {-118.408, 33.942}}};
const ChartPosition overTheBay{-122.25, 37.6};

bool isNear(SColor a, SColor b, int tolerance) {
  return std::abs(static_cast<int>(a.getRed()) - static_cast<int>(b.getRed())) <= tolerance &&
         std::abs(static_cast<int>(a.getGreen()) - static_cast<int>(b.getGreen())) <= tolerance &&
         std::abs(static_cast<int>(a.getBlue()) - static_cast<int>(b.getBlue())) <= tolerance;
}

// The map on the right half of a 1280 x 720 window, as on the default page.
class Map2DGL : public SharedGLWindowTest {
 public:
  static void SetUpTestSuite() { openWindow(1280, 720); }

 protected:
  ~Map2DGL() override { window.driver()->setViewPort(irr::core::rect<irr::s32>(0, 0, 1280, 720)); }

  Map2D* makeMap(const std::vector<Airport>& airports, bool tiles, const std::string& chartData = "",
                 Map2DConstruction construction = {}, const MapPanelOptions& options = {}) {
    construction.useTextureTiles = tiles;
    harness.reset();
    harness = std::make_unique<MapHarness>(window.device(), airports, construction, nullptr, chartData);
    Map2D* map = harness->load(0.5, 0, 1, 1, options);
    return map;
  }
  // Frames until the map shows all it will.
  // Each frame reads its input first, as the program's loops do.
  void drawUntilSettled() {
    harness->drawUntilSettled([&] {
      markFrameInput();
      window.beginFrame(harness->context.skin->getBackgroundColor());
      harness->drawPanels();
      window.endFrame();
    });
  }
  // The screen pixel of a position: where the projection puts it on the panel, and the panel's corner.
  vector2d<int> screenPixel(Map2D* map, ChartPosition p) {
    const irr::core::vector2df at = map->calcScreenCoordinatesf32(p.longitude, p.latitude, false);
    vector2d<double> shown(at.X, at.Y);
    if (map->viewMode == Map2DView::TRACK_UP) shown = map->turnedForTrackUp(at.X, at.Y);
    return {static_cast<int>(std::lround(shown.X)) + harness->rect.UpperLeftCorner.X,
            static_cast<int>(std::lround(shown.Y)) + harness->rect.UpperLeftCorner.Y};
  }
  bool anyWithin(vector2d<int> at, int r, const std::function<bool(SColor)>& test) {
    for (int y = at.Y - r; y <= at.Y + r; ++y)
      for (int x = at.X - r; x <= at.X + r; ++x)
        if (test(window.pixel(x, y))) return true;
    return false;
  }
  // The ring renderer's ring in the dark style: white about the point, hollow inside.
  void expectRingAt(vector2d<int> at, int radius, const std::string& name) {
    const auto white = [](SColor c) { return isNear(c, SColor(0xffffffff), 40); };
    EXPECT_TRUE(anyWithin({at.X - radius, at.Y}, 1, white)) << name << " at " << at.X << "," << at.Y;
    EXPECT_TRUE(anyWithin({at.X + radius, at.Y}, 1, white)) << name;
    EXPECT_FALSE(white(window.pixel(at.X, at.Y))) << name;
  }

  // Frames until the label placement's run has been taken back (bounded).
  void drawUntilLabelsPlaced(Map2D* map) {
    boundedwait::stepUntil(
        [&] {
          window.beginFrame(harness->context.skin->getBackgroundColor());
          harness->drawPanels();
          window.endFrame();
        },
        [&] { return map->isSettled() && !map->getLabels().areResultsPending() && !map->getLabels().isChanged(); });
  }

  std::unique_ptr<MapHarness> harness;
};

// Pairs of the boxes on the panel that overlap.
int overlappingPairs(const std::vector<irr::core::rect<int>>& boxes) {
  int pairs = 0;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) pairs += boxes[i].isRectCollided(boxes[j]) ? 1 : 0;
  return pairs;
}

}  // namespace

TEST_F(Map2DGL, AirportsInsideTheViewAreDrawnWhereTheProjectionPutsThem) {
  ASSERT_TRUE(window.ok());
  Map2D* map = makeMap(bayArea, true);
  ASSERT_NE(map, nullptr);
  harness->fly(overTheBay, 0);
  drawUntilSettled();
  window.save(artefactDir() + "/map2d-airports.png");
  ASSERT_TRUE(map->isSettled());
  const int radius = static_cast<int>(0.25f * map->getSymbolSize());
  int inside = 0;
  for (const Airport& airport : bayArea) {
    const vector2d<int> at = screenPixel(map, airport.position);
    if (!harness->rect.isPointInside(at)) continue;
    ++inside;
    expectRingAt(at, radius, airport.ident);
    // Its label above it: a dark box with the white identifier.
    const vector2d<int> label(at.X, at.Y - radius - map->getSymbolSize() / 3);
    EXPECT_TRUE(anyWithin(label, 6, [](SColor c) { return isNear(c, SColor(0xff303030), 30); })) << airport.ident;
    EXPECT_TRUE(anyWithin(label, 8, [](SColor c) { return isNear(c, SColor(0xffffffff), 30); })) << airport.ident;
  }
  EXPECT_EQ(inside, 5);
}

// The own aircraft's symbol follows the current profile every frame: without one and for an
// aeroplane the aeroplane's, square, whose wings make it wider than long; for a helicopter the
// helicopter's, 220 wide to 256 long, tinted yellow on a caution as the aeroplane is.
TEST_F(Map2DGL, AHelicopterProfileShowsTheHelicopterSymbol) {
  ASSERT_TRUE(window.ok());
  Profiles profiles;
  profiles.profiles = {Profile(100), Profile(100)};
  profiles.profiles[1].glide.isHeli = true;
  Map2DConstruction construction;
  construction.profiles = &profiles;
  MapPanelOptions options;
  options.drawNose = false;
  Map2D* map = makeMap({}, true, "", construction, options);
  ASSERT_NE(map, nullptr);
  harness->fly(overTheBay, 0);
  // The symbol's pixels of the colour about the aircraft, and the box they fill.
  const auto symbol = [&](const std::string& picture, const std::function<bool(SColor)>& colour) {
    drawUntilSettled();
    window.save(artefactDir() + "/" + picture);
    const vector2d<int> at = screenPixel(map, overTheBay);
    irr::core::rect<int> box(at, at);
    int count = 0;
    for (int y = at.Y - 80; y <= at.Y + 80; ++y)
      for (int x = at.X - 80; x <= at.X + 80; ++x)
        if (colour(window.pixel(x, y))) {
          box.addInternalPoint(x, y);
          ++count;
        }
    return std::make_pair(box, count);
  };
  const auto white = [](SColor c) { return isNear(c, SColor(0xffffffff), 40); };
  const auto yellow = [](SColor c) { return isNear(c, SColor(0xffffff00), 40); };
  const auto [plane, planePixels] = symbol("map2d-plane.png", white);
  EXPECT_GT(plane.getWidth(), plane.getHeight()) << "see map2d-plane.png";
  EXPECT_GT(planePixels, 300);

  profiles.current = 0;
  EXPECT_EQ(symbol("map2d-plane-profile.png", white).first, plane) << "an aeroplane's profile";

  profiles.current = 1;
  const auto [heli, heliPixels] = symbol("map2d-heli.png", white);
  // The drawing fills its image but for the rim's edge at the sides and below.
  EXPECT_GT(heli.getHeight(), heli.getWidth()) << "see map2d-heli.png";
  EXPECT_GT(heli.getHeight(), plane.getHeight() * 3 / 2);
  EXPECT_GT(heliPixels, planePixels * 3 / 2) << "the rotor disc";

  harness->sensor.warnings[ISensorData::POSITION] = ISensor::MAYBE_WRONG;
  harness->capture();
  EXPECT_EQ(symbol("map2d-heli-caution.png", yellow).first, heli) << "see map2d-heli-caution.png";
  EXPECT_EQ(symbol("map2d-heli-caution.png", white).second, 0);
}

// A label without its box stands on whatever the map shows: black text on the dark style's map gets
// a white halo, so that a good share of its box is light.
TEST_F(Map2DGL, ALabelWithoutItsBoxHasAHaloThatContrastsWithItsText) {
  ASSERT_TRUE(window.ok());
  Map2D* map = makeMap(bayArea, false);
  ASSERT_NE(map, nullptr);
  harness->ring.unboxedLabel = SColor(0xff000000);
  harness->fly(overTheBay, 0);
  drawUntilSettled();
  window.save(artefactDir() + "/map2d-unboxed-labels.png");
  const auto& labels = map->getLabels().getLabels();
  ASSERT_GE(labels.size(), 4u);
  for (const IMap2D::RGDContent& label : labels) {
    vector2d<double> centre;
    irr::core::rect<int> box;
    map->calcFinalRGDContentRect(label, centre, box);
    if (!harness->rect.isRectCollided(box)) continue;
    int light = 0;
    for (int y = box.UpperLeftCorner.Y; y < box.LowerRightCorner.Y; ++y)
      for (int x = box.UpperLeftCorner.X; x < box.LowerRightCorner.X; ++x)
        light += isNear(window.pixel(x, y), SColor(0xffffffff), 40) ? 1 : 0;
    EXPECT_GT(light, box.getArea() / 10) << convertWStringToUtf8String(label.text) << ": see map2d-unboxed-labels.png";
  }
}

// The tiles hold what direct drawing shows, not mirrored nor shifted; only the edges of the
// translucent parts blend a little differently through the tile's alpha.
TEST_F(Map2DGL, ATileRenderAgreesWithADirectRender) {
  ASSERT_TRUE(window.ok());
  std::vector<SColor> frames[2];
  for (const bool tiles : {true, false}) {
    Map2D* map = makeMap(bayArea, tiles);
    ASSERT_NE(map, nullptr);
    if (tiles && !map->usesTextureTiles()) GTEST_SKIP() << "this OpenGL has no frame-buffer objects";
    harness->fly(overTheBay, 0);
    drawUntilSettled();
    window.save(artefactDir() + (tiles ? "/map2d-tiles.png" : "/map2d-direct.png"));
    for (int y = harness->rect.UpperLeftCorner.Y; y < harness->rect.LowerRightCorner.Y; ++y)
      for (int x = harness->rect.UpperLeftCorner.X; x < harness->rect.LowerRightCorner.X; ++x)
        frames[tiles ? 0 : 1].push_back(window.pixel(x, y));
  }
  ASSERT_EQ(frames[0].size(), frames[1].size());
  size_t differing = 0;
  for (size_t i = 0; i < frames[0].size(); ++i) differing += isNear(frames[0][i], frames[1][i], 40) ? 0 : 1;
  EXPECT_LT(differing, frames[0].size() / 200) << differing << " of " << frames[0].size() << " pixels differ";
}

// With the track east, the airports east of the aircraft are above it; the tiles, the rings and
// the labels turn alike about the panel centre, the aircraft a quarter of the panel below it.
TEST_F(Map2DGL, TrackUpTurnsTilesAndLabelsAlike) {
  ASSERT_TRUE(window.ok());
  Map2D* map = makeMap(bayArea, true);
  harness->fly(overTheBay, 90);
  map->OnNorthTrackUpChange(false);
  drawUntilSettled();
  window.save(artefactDir() + "/map2d-track-up.png");
  const int radius = static_cast<int>(0.25f * map->getSymbolSize());
  const vector2d<int> hayward = screenPixel(map, {-122.122, 37.659});
  ASSERT_TRUE(harness->rect.isPointInside(hayward));
  // Ahead of the aircraft, which sits a quarter of the panel below the centre, and a little left
  // of it, since it lies a little north.
  const int aircraftY = harness->rect.UpperLeftCorner.Y + map->viewPortHeight / 2 + map->viewPortHeight / 4;
  EXPECT_LT(hayward.Y, aircraftY - 40);
  EXPECT_LT(hayward.X, harness->rect.getCenter().X);
  // Turned by 90 degrees the ring's left and right points are its top and bottom in the tile: the
  // ring is round, so it is found the same way.
  expectRingAt(hayward, radius, "KHWD");
}

// The installed sample airports around San Francisco Bay and Frankfurt, kept as pictures.
TEST_F(Map2DGL, PicturesOfTheSampleAirports) {
  ASSERT_TRUE(window.ok());
  const std::string sample = VANTREL_SAMPLE_AIRPORTS;
  if (!std::filesystem::exists(sample + "/SampleAirports.sci")) GTEST_SKIP() << "the sample airports were not built";
  const struct {
    const char* name;
    ChartPosition position;
    double heading;
  } places[] = {{"bay-area", overTheBay, 0}, {"frankfurt", {8.57, 50.03}, 250}};
  for (const auto& place : places) {
    Map2D* map = makeMap({}, true, sample);
    ASSERT_NE(map, nullptr);
    harness->fly(place.position, place.heading);
    drawUntilSettled();
    EXPECT_TRUE(map->isSettled()) << place.name;
    EXPECT_GT(map->getLabels().getLabels().size(), 0u) << place.name;
    window.save(artefactDir() + "/map2d-sample-airports-" + place.name + ".png");
  }
}

// Zoomed out over the crowded airports of two metropolitan areas, the labels are moved apart from
// their preferred sides: fewer of them overlap than would at those sides.
TEST_F(Map2DGL, LabelsOfACrowdedAreaAreMovedApart) {
  ASSERT_TRUE(window.ok());
  const std::string sample = VANTREL_SAMPLE_AIRPORTS;
  if (!std::filesystem::exists(sample + "/SampleAirports.sci")) GTEST_SKIP() << "the sample airports were not built";
  const struct {
    const char* name;
    ChartPosition position;
  } places[] = {{"london", {-0.25, 51.5}}, {"los-angeles", {-118.2, 34.0}}};
  for (const auto& place : places) {
    Map2D* map = makeMap({}, true, sample);
    ASSERT_NE(map, nullptr);
    harness->fly(place.position, 0);
    // Out to where texts are still queued (a zoom measure of about 5).
    map->getPointer().modifyZoom(0.55, true, true);
    drawUntilLabelsPlaced(map);
    window.save(artefactDir() + "/map2d-decluttered-labels-" + place.name + ".png");
    std::vector<irr::core::rect<int>> placed, preferred;
    for (const IMap2D::RGDContent& label : map->getLabels().getLabels()) {
      vector2d<double> centre;
      irr::core::rect<int> box;
      map->calcFinalRGDContentRect(label, centre, box);
      if (!box.isRectCollided(harness->rect)) continue;
      placed.push_back(box);
      const IMap2D::RGDContent atSide(nullptr, 0, label.anchor, label.direction, label.anchorWidth, label.anchorHeight,
                                      label.size, map->metersPerPixel, map->getTopTrack());
      map->calcFinalRGDContentRect(atSide, centre, box);
      preferred.push_back(box);
    }
    EXPECT_GE(placed.size(), 10u) << place.name;
    const int before = overlappingPairs(preferred), after = overlappingPairs(placed);
    EXPECT_GT(before, 0) << place.name;
    EXPECT_LT(after, before) << place.name;
  }
}

// A long press over the bay opens the long-tap menu over the map: the tapped position and the
// airport there, each a row with its buttons, and Close below; beside it the course to the
// direct-to target the flight plan holds.
TEST_F(Map2DGL, TheLongTapMenuOpensOverTheMap) {
  ASSERT_TRUE(window.ok());
  ManualClock clock(100.0);
  Map2D* map = makeMap(bayArea, false);
  ASSERT_NE(map, nullptr);
  harness->fly(overTheBay, 0);
  MapFlightPlan plan(*harness);
  const ChartPosition target{overTheBay.longitude + 0.3, overTheBay.latitude - 0.05};
  plan->addDirectAfterCurrent({target, -1});
  drawUntilSettled();
  // The middle of the course: its starting turn and the leg to the target.
  const CourseList& course = plan->getCurrentProcedure()->getCourse();
  ASSERT_GT(course.size(), 10u);
  const vector2d<int> courseMiddle = screenPixel(map, std::next(course.begin(), course.size() / 2)->position);
  const SColor chart = window.pixel(courseMiddle.X, courseMiddle.Y - 30);
  EXPECT_FALSE(isNear(window.pixel(courseMiddle.X, courseMiddle.Y), chart, 30)) << "the course is drawn";

  const vector2d<int> oakland = screenPixel(map, bayArea[1].position);
  irr::SEvent press;
  press.EventType = irr::EET_MOUSE_INPUT_EVENT;
  press.MouseInput = {};
  press.MouseInput.Event = irr::EMIE_LMOUSE_PRESSED_DOWN;
  press.MouseInput.X = oakland.X;
  press.MouseInput.Y = oakland.Y;
  press.MouseInput.ButtonStates = irr::EMBSM_LEFT;
  map->processEvent(press);
  clock.advanceMs(1100);
  drawUntilSettled();
  const LongTapMenu& menu = map->getLongTapMenu();
  ASSERT_NE(menu.getWindow(), nullptr);
  ASSERT_EQ(menu.getItems().size(), 2u);
  window.beginFrame(harness->context.skin->getBackgroundColor());
  harness->drawPanels();
  window.device()->getGUIEnvironment()->drawAll();
  window.endFrame();
  window.save(artefactDir() + "/map2d-long-tap-menu.png");
  // The window covers the map where it lies, and the course beside it still shows.
  const irr::core::rect<int> box = menu.getWindow()->getAbsolutePosition();
  EXPECT_EQ(box.getWidth(), 720);
  const vector2d<int> inside(box.LowerRightCorner.X - 30, box.getCenter().Y);
  EXPECT_TRUE(harness->rect.isPointInside(inside));
  EXPECT_FALSE(isNear(window.pixel(inside.X, inside.Y), chart, 10)) << "the window is drawn over the map";
  EXPECT_FALSE(isNear(window.pixel(courseMiddle.X, courseMiddle.Y), chart, 30));
  // The Close button's red below the rows.
  const irr::core::rect<int> close = menu.getCloseButton()->getAbsolutePosition();
  EXPECT_TRUE(anyWithin(close.getCenter() - vector2d<int>(close.getWidth() / 3, 0), 3,
                        [](SColor c) { return c.getRed() > 150 && c.getGreen() < 140; }));
  map->getLongTapMenu().removeLongTapWin();
  harness->setPlan(nullptr);
}

// A direct-to behind the aircraft: the straight piece ahead, the starting turn to the right and the
// leg to the target, drawn as the course band.
TEST_F(Map2DGL, ADirectToIsDrawnWithItsStartingTurn) {
  ASSERT_TRUE(window.ok());
  Map2D* map = makeMap(bayArea, false);
  ASSERT_NE(map, nullptr);
  harness->fly(overTheBay, 0);
  for (int step = 0; step < 2; ++step) map->processPanelEvent("zoom", {{"increment", "1"}});
  MapFlightPlan plan(*harness);
  const ChartPosition target{overTheBay.longitude + 0.05, overTheBay.latitude - 0.04};
  plan->addDirectAfterCurrent({target, -1});
  drawUntilSettled();
  window.save(artefactDir() + "/map2d-direct-to-course.png");
  const CourseList& course = plan->getCurrentProcedure()->getCourse();
  ASSERT_GT(course.size(), 10u);
  const vector2d<int> aircraft = screenPixel(map, overTheBay);
  const SColor chart = window.pixel(aircraft.X - 80, aircraft.Y);
  // The turn's point heading east, and the middle of the leg.
  auto turning = course.begin();
  while (turning != course.end() && std::fabs(AngleDiff(wrap360(turning->bearing), 90.0)) > 10.0) ++turning;
  ASSERT_NE(turning, course.end());
  const ChartPosition legMiddle{(turning->position.longitude + target.longitude) / 2,
                                (turning->position.latitude + target.latitude) / 2};
  for (const ChartPosition& on : {turning->position, legMiddle}) {
    const vector2d<int> at = screenPixel(map, on);
    EXPECT_TRUE(anyWithin(at, 2, [&](SColor c) { return !isNear(c, chart, 30); })) << at.X << "," << at.Y;
  }
  // The turn lies right of the aircraft, east of its meridian.
  EXPECT_GT(screenPixel(map, turning->position).X, aircraft.X + 2);
  harness->setPlan(nullptr);
}

// A drag of the direct-to target's knob: the knob and handle under the finger, the lines from the
// course's ends to it, and the bin in the bottom-right corner.
TEST_F(Map2DGL, ADraggedTargetShowsItsHandleAndTheBin) {
  ASSERT_TRUE(window.ok());
  Map2D* map = makeMap(bayArea, false);
  ASSERT_NE(map, nullptr);
  harness->fly(overTheBay, 0);
  MapFlightPlan plan(*harness);
  const ChartPosition target{overTheBay.longitude + 0.2, overTheBay.latitude + 0.1};
  plan->addDirectAfterCurrent({target, -1});
  drawUntilSettled();
  const irr::core::rect<int> panel = harness->rect;
  // The bin's body in the middle of the corner square (three quarters of a button wide).
  const int side = 3 * harness->context.getRecommendedButtonWidth() / 4;
  const vector2d<int> bin = panel.LowerRightCorner - vector2d<int>(side / 2, side / 2);
  const SColor chart = window.pixel(bin.X, bin.Y - side / 4);
  irr::SEvent mouse;
  mouse.EventType = irr::EET_MOUSE_INPUT_EVENT;
  mouse.MouseInput = {};
  mouse.MouseInput.Event = irr::EMIE_LMOUSE_PRESSED_DOWN;
  mouse.MouseInput.ButtonStates = irr::EMBSM_LEFT;
  const vector2d<int> knob = screenPixel(map, target);
  mouse.MouseInput.X = knob.X;
  mouse.MouseInput.Y = knob.Y;
  map->processEvent(mouse);
  ASSERT_TRUE(map->getProcedures().isDragging());
  mouse.MouseInput.Event = irr::EMIE_MOUSE_MOVED;
  mouse.MouseInput.X = knob.X - 120;
  mouse.MouseInput.Y = knob.Y + 60;
  map->processEvent(mouse);
  window.beginFrame(harness->context.skin->getBackgroundColor());
  harness->drawPanels();
  window.endFrame();
  window.save(artefactDir() + "/map2d-procedure-drag.png");
  EXPECT_TRUE(anyWithin(bin, side / 4, [](SColor c) { return isNear(c, SColor(0xffffffff), 20); })) << "the bin";
  const vector2d<int> handle(knob.X - 120, knob.Y + 60);
  EXPECT_TRUE(anyWithin(handle, 6, [&](SColor c) { return !isNear(c, chart, 30); })) << "the handle";
  harness->setPlan(nullptr);
}

// Moved freely until the crosshair lies on Frankfurt's airport, the map lists the elements under
// it beside the zoom strip: the chosen entry orange, the others white, see-through over the map,
// with the information button beside the chosen one.
TEST_F(Map2DGL, TheSelectionListStandsBesideTheCrosshair) {
  ASSERT_TRUE(window.ok());
  const std::string sample = VANTREL_SAMPLE_AIRPORTS;
  if (!std::filesystem::exists(sample + "/SampleAirports.sci")) GTEST_SKIP() << "the sample airports were not built";
  ManualClock clock(100.0);
  Map2D* map = makeMap({}, true, sample);
  ASSERT_NE(map, nullptr);
  const ChartPosition frankfurt{8.57, 50.03};
  harness->fly({8.5, 50.0}, 0);
  map->viewMode = Map2DView::FREE;
  map->mapOffset = {frankfurt.longitude - 8.5, frankfurt.latitude - 50.0};
  map->getPointer().lastInteractionMillis = static_cast<uint32_t>(getMilliSecs());
  drawUntilSettled();
  window.beginFrame(harness->context.skin->getBackgroundColor());
  harness->drawPanels();
  window.device()->getGUIEnvironment()->drawAll();
  window.endFrame();
  window.save(artefactDir() + "/map2d-selection-list.png");
  const std::vector<irr::core::rect<int>>& rows = map->getSelectionList().selectionListRows;
  ASSERT_FALSE(rows.empty());
  const unsigned chosen = map->getHover().selectedIndex;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Left of the centred title, where only the row's fill lies.
    const SColor fill = window.pixel(rows[i].UpperLeftCorner.X + 2, rows[i].getCenter().Y);
    if (i == chosen) {
      EXPECT_GT(fill.getRed(), 200) << i;
      EXPECT_TRUE(fill.getGreen() > 90 && fill.getGreen() < 170) << i << ": " << fill.getGreen();
      EXPECT_LT(fill.getBlue(), 90) << i;
    } else {
      EXPECT_GT(fill.getRed(), 170) << i;
      EXPECT_GT(fill.getGreen(), 170) << i;
      EXPECT_GT(fill.getBlue(), 170) << i;
    }
    EXPECT_TRUE(anyWithin(rows[i].getCenter(), rows[i].getHeight() / 3, [](SColor c) { return c.getRed() < 80; }))
        << "the title of row " << i;
  }
  irr::gui::IGUIButton* info = map->getButtons().get(MapButtons::INFO);
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->getAbsolutePosition().LowerRightCorner.X, rows[chosen].UpperLeftCorner.X);
}
