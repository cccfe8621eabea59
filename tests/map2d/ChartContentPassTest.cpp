#include "ChartContentPass.h"
#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "MapTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::string> withPrefix(const std::vector<std::string>& log, const std::string& prefix) {
  std::vector<std::string> found;
  std::copy_if(log.begin(), log.end(), std::back_inserter(found),
               [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
  return found;
}

// A pass over a 1000-pixel panel that shows a degree around (8.25, 50.25), with an airspace and an
// airport renderer in the table.
class ChartContentPassTest : public ::testing::Test {
 protected:
  ChartContentPassTest() : view(&screen.context, 0.05), airspaces("airspaces", &log), airports("airports", &log) {
    renderers[IChartElement::AIRSPACE] = &airspaces;
    renderers[IChartElement::AIRPORT] = &airports;
    view.look(1000, {8.25, 50.25}, 1);
    leaf = chart.addLeaf({8.0, 50.5});
  }

  // Runs a whole pass over the panel with its margins.
  bool runPass(double budget = 300) {
    pass.prepare(&chart, false, {view.marginWest, view.marginNorth}, {view.marginEast, view.marginSouth});
    const bool done = pass.resume(&chart, budget);
    if (done) pass.finish();
    return done;
  }

  NullScreen screen;
  ViewOnly view;
  std::vector<std::string> log;
  RecordingRenderer airspaces;
  RecordingRenderer airports;
  IChartElementRenderer* renderers[IChartElement::TYPE_COUNT] = {};
  ChartContentPass pass{view, renderers};
  FakeChart chart;
  int leaf;
};

}  // namespace

TEST_F(ChartContentPassTest, DrawsByPriorityThenTexts) {
  airports.priority = [](IChartElement*) { return 20; };
  airspaces.priority = [](IChartElement*) { return 10; };
  chart.addElement(leaf, 1, IChartElement::AIRPORT, {8.2, 50.2});
  chart.addElement(leaf, 2, IChartElement::AIRSPACE, {8.3, 50.3});
  chart.addElement(leaf, 3, IChartElement::AIRPORT, {8.1, 50.1});
  ASSERT_TRUE(runPass());
  // Each hook goes to both renderers; the elements in ascending priority, in queueing order
  // within one, each bucket closed when its last element is drawn; texts after all.
  const std::vector<std::string> expected = {
      "airspaces.pre", "airports.pre",        "airspaces.render 2 panel", "airspaces.done 10", "airports.done 10",
      "airports.render 1 panel", "airports.render 3 panel", "airspaces.done 20", "airports.done 20",
      "airspaces.text 2", "airports.text 1", "airports.text 3", "airspaces.post", "airports.post"};
  EXPECT_EQ(log, expected);
}

TEST_F(ChartContentPassTest, WhatIsQueued) {
  // The summary decides before the record is read; a type without renderer, a missing record and
  // a leaf outside the rectangle give nothing.
  airports.renderable = [](int index) { return index != 4; };
  chart.addElement(leaf, 1, IChartElement::AIRPORT, {8.2, 50.2});
  chart.addElement(leaf, 4, IChartElement::AIRPORT, {8.2, 50.2});
  chart.addElement(leaf, 5, IChartElement::WAYPOINT, {8.2, 50.2});
  chart.addMissing(leaf, 6, IChartElement::AIRPORT);
  const int far = chart.addLeaf({20.0, 10.0});
  chart.addElement(far, 7, IChartElement::AIRPORT, {20.2, 9.8});
  ASSERT_TRUE(runPass());
  const ChartContentPass::RenderQueue expected = {{0, {1}}};
  EXPECT_EQ(pass.getRenderQueue(), expected);
  EXPECT_EQ(chart.fetches.count(4), 0u);
  EXPECT_EQ(chart.fetches.count(7), 0u);
  EXPECT_EQ(chart.fetches[5], 1);
}

TEST_F(ChartContentPassTest, AViewAcrossTheSeamQueuesLeavesOnBothSides) {
  view.look(1000, {0.0, 50.25}, 1);
  const int east = chart.addLeaf({0.0, 50.5});
  const int west = chart.addLeaf({359.5, 50.5});
  chart.addElement(east, 1, IChartElement::AIRPORT, {0.2, 50.2});
  chart.addElement(west, 2, IChartElement::AIRPORT, {-0.2, 50.2});
  ASSERT_TRUE(runPass());
  ASSERT_EQ(pass.getRenderQueue().size(), 1u);
  std::vector<int> queued = pass.getRenderQueue().begin()->second;
  std::sort(queued.begin(), queued.end());
  EXPECT_EQ(queued, (std::vector<int>{1, 2}));
}

TEST_F(ChartContentPassTest, WhatTheOptionsAndTheZoomLeaveOut) {
  chart.addElement(leaf, 1, IChartElement::AIRPORT, {8.2, 50.2});
  struct Case {
    const char* name;
    bool chartElements;
    bool descriptions;
    double span;
    bool drawn;
    bool texts;
  };
  // One degree on 1000 pixels of a 1920 x 1080 screen is a zoom measure of 2.07; 1.8 degrees of 6.7.
  const Case cases[] = {
      {"everything", true, true, 1, true, true},
      {"no chart elements", false, true, 1, false, false},
      {"no descriptions", true, false, 1, true, false},
      {"zoomed out beyond the texts", true, true, 1.8, true, false},
      {"zoomed out beyond every chart content", true, true, 150, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.effectiveOptions.chartElements = c.chartElements;
    view.effectiveOptions.descriptions = c.descriptions;
    view.look(1000, {8.25, 50.25}, c.span);
    log.clear();
    ASSERT_TRUE(runPass());
    EXPECT_EQ(withPrefix(log, "airports.render").size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(withPrefix(log, "airports.text").size(), c.texts ? 1u : 0u);
  }
}

// The budget is tested after each element: a pass that runs out stops after the element that
// crossed it and goes on with the next one, without queueing or drawing anything twice.
TEST_F(ChartContentPassTest, ABudgetThatRunsOutResumesAtTheNextElement) {
  ManualClock clock(100.0);
  airports.onRender = [&clock](int) { clock.advanceMs(6); };
  for (int i = 1; i <= 5; ++i) chart.addElement(leaf, i, IChartElement::AIRPORT, {8.1 + 0.05 * i, 50.2});
  pass.prepare(&chart, true, {view.marginWest, view.marginNorth}, {view.marginEast, view.marginSouth});
  EXPECT_FALSE(pass.resume(&chart, 0.010));  // 6 ms, then 12 ms > 10 + 1 ms
  EXPECT_EQ(withPrefix(log, "airports.render").size(), 2u);
  EXPECT_FALSE(pass.resume(&chart, 0.010));
  EXPECT_TRUE(pass.resume(&chart, 0.100));
  const std::vector<std::string> drawn = withPrefix(log, "airports.render");
  EXPECT_EQ(drawn, (std::vector<std::string>{"airports.render 1 tile", "airports.render 2 tile", "airports.render 3 tile",
                                             "airports.render 4 tile", "airports.render 5 tile"}));
  EXPECT_EQ(withPrefix(log, "airports.done").size(), 1u);
  EXPECT_EQ(withPrefix(log, "airports.text").size(), 5u);
}

TEST_F(ChartContentPassTest, AnAltitudeChangeCountsOnlyWhereARendererSaysSo) {
  chart.addElement(leaf, 1, IChartElement::AIRSPACE, {8.2, 50.2});
  const AreaQuery query = AreaQuery::of({8.0, 50.5}, {8.5, 50.0});
  // Without the summary's yes the record is not even read.
  EXPECT_FALSE(pass.checkChange(&chart, 0, query, 0, 1000));
  EXPECT_EQ(chart.fetches.count(1), 0u);
  airspaces.mayChange = true;
  EXPECT_FALSE(pass.checkChange(&chart, 0, query, 0, 1000));
  airspaces.changesAt = [](IChartElement*) { return true; };
  EXPECT_TRUE(pass.checkChange(&chart, 0, query, 0, 1000));
  // Only elements inside the rectangle count.
  EXPECT_FALSE(pass.checkChange(&chart, 0, AreaQuery::of({8.0, 50.5}, {8.2, 50.0}), 0, 1000));
  DiagnosticsCapture diagnostics;
  EXPECT_FALSE(pass.checkChange(&chart, 99, query, 0, 1000));
  EXPECT_EQ(diagnostics.take(), "Error in worldwide Area Tree.\n");
}
