#include "BMFontLoader.h"
#include "BoundedWait.h"
#include "DiagnosticsCapture.h"
#include "FlexibleFont.h"
#include "FlexibleFontManager.h"
#include "MapLabels.h"
#include "MapTesting.h"
#include "TempDir.h"
#include "foundation/ThreadTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const irr::core::dimension2du LABEL(60, 20);

bool overlap(const irr::core::rect<int>& a, const irr::core::rect<int>& b) {
  return a.UpperLeftCorner.X < b.LowerRightCorner.X && b.UpperLeftCorner.X < a.LowerRightCorner.X &&
         a.UpperLeftCorner.Y < b.LowerRightCorner.Y && b.UpperLeftCorner.Y < a.LowerRightCorner.Y;
}

// Holds the optimiser's worker at its closing message, before it reports the run ended, until the
// gate opens; the message then goes on to the sink that was installed before.
class WorkerHold {
 public:
  WorkerHold() {
    previous = setDiagnosticsSink([this](const std::string& text) {
      gate.pass();
      previous(text);
    });
  }
  ~WorkerHold() {
    gate.open = true;
    setDiagnosticsSink(previous);
  }
  WorkerHold(const WorkerHold&) = delete;
  WorkerHold& operator=(const WorkerHold&) = delete;

  threadtest::Gate gate;

 private:
  DiagnosticsSink previous;
};

// The label queue of a 600-pixel panel over Frankfurt, without drawing: callback labels of a fixed
// size need no font.
class MapLabelsTest : public ::testing::Test {
 protected:
  MapLabelsTest() : view(&screen.context, 0.05), labels(view, view, nullptr, nullptr, nullptr) {
    view.look(600, {8.5, 50.0}, 0.5);
  }

  // Frames of the label step until a started run has been taken back.
  void settle() {
    labels.step();
    boundedwait::waitUntil([&] { return !labels.getRunner().isRunning(); });
    labels.step();
  }

  irr::core::rect<int> finalRect(size_t index) const {
    irr::core::vector2d<double> centre;
    irr::core::rect<int> box;
    labels.calcFinalRect(labels.getLabels()[index], centre, box);
    return box;
  }

  DiagnosticsCapture diagnostics;
  NullScreen screen;
  ViewOnly view;
  MapLabels labels;
};

TEST_F(MapLabelsTest, TheFirstStepRunsOnAnEmptyQueueAndTakesNothingBack) {
  WorkerHold hold;
  EXPECT_TRUE(labels.isChanged());
  labels.step();
  EXPECT_FALSE(labels.isChanged());
  EXPECT_TRUE(labels.areResultsPending());
  // A step while the run goes on takes nothing back either.
  ASSERT_TRUE(threadtest::waitUntil([&] { return hold.gate.arrived == 1; }));
  labels.step();
  EXPECT_TRUE(labels.areResultsPending());
  hold.gate.open = true;
  settle();
  EXPECT_FALSE(labels.areResultsPending());
  EXPECT_EQ(diagnostics.take(), "CRGD finished\n");
}

// Two anchors 40 pixels apart whose labels above them overlap: the run turns them apart, and
// the placed positions follow the boxes the optimiser left, in chart positions.
TEST_F(MapLabelsTest, OverlappingLabelsEndApartWhereTheOptimiserLeftThem) {
  for (const float x : {280.0f, 320.0f}) {
    const ChartPosition anchor = view.calcChartPositionFromScreenCoordinates({x, 300.0f}, false);
    labels.addCallback(nullptr, 0, anchor, 0, 16, 16, LABEL);
  }
  ASSERT_TRUE(overlap(finalRect(0), finalRect(1)));
  settle();
  EXPECT_FALSE(overlap(finalRect(0), finalRect(1)));
  for (size_t i = 0; i < 2; ++i) {
    const irr::core::rect<double>& box = labels.getLabels()[i].rectangle->box;
    const irr::core::rect<int> drawn = finalRect(i);
    // The layout frame's origin is the aircraft, at the panel's centre here.
    EXPECT_NEAR(drawn.getCenter().X, 300 + box.getCenter().X, 1.0);
    EXPECT_NEAR(drawn.getCenter().Y, 300 + box.getCenter().Y, 1.0);
  }
}

// A label that the zoom strip, drawn over the labels, would cover is left out; the others are drawn.
TEST_F(MapLabelsTest, ALabelUnderTheZoomStripIsLeftOut) {
  struct Drawn : IMap2D::IRGDCallback {
    void render(const IMap2D::RGDContent& label, IMap2D*, const irr::core::rect<irr::s32>*) override {
      ids.push_back(label.id);
    }
    std::vector<long> ids;
  } drawn;
  MapLabels shown(view, view, screen.device->getVideoDriver(), nullptr, nullptr);
  for (const auto& [id, x] : {std::pair<long, float>{1, 300.0f}, {2, 560.0f}, {3, 480.0f}})
    shown.addCallback(&drawn, id, view.calcChartPositionFromScreenCoordinates({x, 300.0f}, false), 0, 16, 16, LABEL);
  auto* fonts = new FlexibleFontManager(screen.device);
  auto* font = new FlexibleFont(fonts);
  const irr::core::rect<int> panel(0, 0, 600, 600);
  shown.draw(font, panel, irr::core::rect<int>(540, 100, 600, 500));
  EXPECT_EQ(drawn.ids, (std::vector<long>{1, 3}));
  // Without a strip (not laid out yet) every label is drawn.
  drawn.ids.clear();
  shown.draw(font, panel, irr::core::rect<int>(0, 0, 0, 0));
  EXPECT_EQ(drawn.ids, (std::vector<long>{1, 2, 3}));
  font->drop();
  fonts->drop();
}

// The map's text size is read from the settings as any number: its labels keep a drawable size.
TEST_F(MapLabelsTest, ATextLabelOfAnyScaleKeepsADrawableSize) {
  auto* fonts = new FlexibleFontManager(screen.device);
  auto* loader = new BMFontLoader(fonts);
  fonts->addFontLoader(loader);
  FlexibleFont* font = fonts->getFont((sourceDir() + "/media/sdff/Roboto-Medium.fnt").c_str());
  ASSERT_NE(font, nullptr);
  const struct {
    float scale;
    unsigned int least;
    unsigned int most;
  } cases[] = {{1.0f, 10, 200}, {1e30f, 1u << 20, 1u << 20}, {-5.0f, 0, 0}, {std::nanf(""), 0, 0}};
  for (const auto& c : cases) {
    const IMap2D::RGDContent label(font, L"EDDF", {8.5, 50.0}, 0, irr::video::SColor(255, 255, 255, 255), 10, 10,
                                   nullptr, view.metersPerPixel, 0, c.scale, true, 1.0f);
    EXPECT_GE(label.size.Width, c.least) << c.scale;
    EXPECT_LE(label.size.Width, c.most) << c.scale;
    EXPECT_LE(label.size.Height, c.most) << c.scale;
  }
  loader->drop();
  fonts->drop();
}

// A label queued while a run is in progress gets no rectangle and stays at its preferred side.
TEST_F(MapLabelsTest, ALabelQueuedDuringARunKeepsItsPreferredSide) {
  labels.addCallback(nullptr, 1, {8.5, 50.0}, 0, 16, 16, LABEL);
  RectangleGradientDescent& rgd = labels.getRunner().getRectangleGradientDescent();
  ASSERT_TRUE(labels.getRunner().start(4000000, 0.1, 0.0, false, 1e9));
  labels.addCallback(nullptr, 2, {8.5, 50.0}, 90, 16, 16, LABEL);
  EXPECT_EQ(labels.getLabels()[1].rectangle, nullptr);
  labels.getRunner().abort();
  EXPECT_EQ(rgd.getRectangleCount(), 1u);
  // Set off to the right by half its height and half the anchor's.
  const irr::core::rect<int> box = finalRect(1);
  EXPECT_EQ(box.getCenter().X, 300 + 18);
  EXPECT_EQ(box.getCenter().Y, 300);
}

// The layout is rebuilt only when the top track turned by more than 5 degrees, the short way.
TEST_F(MapLabelsTest, ATurnOfMoreThanFiveDegreesLaysTheLabelsOutAnew) {
  const struct {
    double from;
    double to;
    bool rebuilt;
  } cases[] = {{10, 15, false}, {10, 15.01, true}, {359, 2, false}, {2, 356.9, true}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.to);
    view.viewMode = Map2DView::TRACK_UP;
    view.track = entry.from;
    labels.reset();
    labels.addCallback(nullptr, 1, {8.6, 50.0}, 0, 16, 16, LABEL);
    settle();
    settle();
    ASSERT_FALSE(labels.isChanged());
    view.track = entry.to;
    labels.step();
    EXPECT_EQ(labels.isChanged(), entry.rebuilt);
    if (entry.rebuilt) {
      EXPECT_DOUBLE_EQ(labels.getLabels()[0].layoutTrack, entry.to);
    }
  }
}

}  // namespace
