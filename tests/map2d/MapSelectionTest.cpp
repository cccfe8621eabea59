#include "HoverSelection.h"
#include "MapSelection.h"
#include "MapTesting.h"

#include <gtest/gtest.h>

namespace {

// A renderer that reports an element under the pointer within 10 pixels of it, with the select
// priority the test gives per element index.
class NearRenderer : public RecordingRenderer {
 public:
  using RecordingRenderer::RecordingRenderer;
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int, const irr::core::vector2d<int>& pointer) override {
    const ChartPosition p = element->getPosition();
    const irr::core::vector2df at = map->calcScreenCoordinatesf32(p.longitude, p.latitude, false);
    return (at - irr::core::vector2df(static_cast<float>(pointer.X), static_cast<float>(pointer.Y))).getLength() <= 10;
  }
  int getSelectPriority(IChartElement* element) override { return select ? select(element) : 0; }
  std::function<int(IChartElement*)> select;
};

// A 1000-pixel panel showing a degree around the centre, with airport and VOR renderers.
class MapSelectionTest : public ::testing::Test {
 protected:
  MapSelectionTest() : view(&screen.context, 0.05), airports("airports", &log), vors("vors", &log) {
    renderers[IChartElement::AIRPORT] = &airports;
    renderers[IChartElement::VOR] = &vors;
  }

  std::vector<int> searchAt(const ChartPosition& position) {
    const irr::core::vector2df at = view.calcScreenCoordinatesf32(position.longitude, position.latitude, false);
    return selection.search(&chart, position, {static_cast<int>(at.X + 0.5f), static_cast<int>(at.Y + 0.5f)}, false);
  }

  NullScreen screen;
  ViewOnly view;
  std::vector<std::string> log;
  NearRenderer airports;
  NearRenderer vors;
  IChartElementRenderer* renderers[IChartElement::TYPE_COUNT] = {};
  MapSelection selection{view, renderers};
  FakeChart chart;
};

}  // namespace

TEST_F(MapSelectionTest, ElementsUnderThePointComeOnceByPriorityThenInOrderFound) {
  view.look(1000, {8.5, 50.0}, 1);
  // The point lies on the edge between two leaves, which both list elements 1 and 2.
  const ChartPosition point{8.5, 50.0};
  const int west = chart.addLeaf({8.0, 50.5});
  const int east = chart.addLeaf({8.5, 50.5});
  chart.addElement(west, 1, IChartElement::AIRPORT, {8.5, 50.0});
  chart.addElement(west, 2, IChartElement::VOR, {8.5001, 50.0});
  chart.addElement(west, 3, IChartElement::AIRPORT, {8.5002, 50.0});
  chart.addElement(west, 4, IChartElement::AIRPORT, {8.3, 50.0});   // far from the point
  chart.addElement(west, 5, IChartElement::WAYPOINT, {8.5, 50.0});  // no renderer
  chart.addMissing(west, 6, IChartElement::AIRPORT);
  chart.addMissing(west, 7, static_cast<IChartElement::Type>(12));  // no such type
  // The eastern leaf lists 2 and 1 as well: found twice, kept once.
  chart.addElement(east, 2, IChartElement::VOR, {8.5001, 50.0});
  chart.addElement(east, 1, IChartElement::AIRPORT, {8.5, 50.0});
  chart.addElement(east, 8, IChartElement::AIRPORT, {8.5, 50.0001});
  airports.renderable = [](int index) { return index != 3; };
  vors.select = [](IChartElement*) { return 5; };
  EXPECT_EQ(searchAt(point), (std::vector<int>{2, 1, 8}));
  // Equal priorities keep the order in which they were found.
  vors.select = nullptr;
  EXPECT_EQ(searchAt(point), (std::vector<int>{1, 2, 8}));
  EXPECT_EQ(chart.fetches[3], 0) << "a summary the renderer turns down is not fetched";
}

TEST_F(MapSelectionTest, ABoxAcrossTheZeroMeridianFindsElementsOnBothSides) {
  view.look(1000, {0.0, 51.0}, 1);
  const int west = chart.addLeaf({359.5, 51.5});
  const int east = chart.addLeaf({0.0, 51.5});
  chart.addElement(west, 1, IChartElement::AIRPORT, {-0.004, 51.0});
  chart.addElement(east, 2, IChartElement::AIRPORT, {0.004, 51.0});
  EXPECT_EQ(searchAt({0.0, 51.0}), (std::vector<int>{1, 2}));
  EXPECT_TRUE(searchAt({0.0, 52.5}).empty());
}

TEST_F(MapSelectionTest, TheCrosshairKeepsItsSelectionUntilItMovesMoreThanTwoMetres) {
  view.look(1000, {8.5, 50.0}, 1);
  const int leaf = chart.addLeaf({8.0, 50.5});
  chart.addElement(leaf, 1, IChartElement::AIRPORT, {8.4, 50.0});
  chart.addElement(leaf, 2, IChartElement::VOR, {8.4, 50.0});
  HoverSelection hover(selection);
  const auto crosshairAt = [&](const ChartPosition& p) {
    const irr::core::vector2df at = view.calcScreenCoordinatesf32(p.longitude, p.latitude, false);
    hover.update(&chart, p, {static_cast<int>(at.X + 0.5f), static_cast<int>(at.Y + 0.5f)});
  };
  crosshairAt({8.4, 50.0});
  EXPECT_EQ(hover.selection, (std::vector<int>{1, 2}));
  EXPECT_EQ(hover.hoverElement, 1);
  // The user's row, counted round the selection.
  hover.selectOffset = 3;
  EXPECT_EQ(hover.selectedElement(), 2);
  EXPECT_EQ(hover.selectedIndex, 1u);
  // 1.8 m east: no new search, the row stays.
  const int fetches = chart.fetches[1];
  crosshairAt({8.4 + 0.000025, 50.0});
  EXPECT_EQ(chart.fetches[1], fetches);
  EXPECT_EQ(hover.selectedElement(), 2);
  // Far off: nothing under it, and the row starts again.
  crosshairAt({8.2, 50.2});
  EXPECT_EQ(hover.hoverElement, -1);
  EXPECT_EQ(hover.selectOffset, 0);
  EXPECT_EQ(hover.selectedElement(), -1);
  // Back there after more than 2 m: searched anew.
  crosshairAt({8.4, 50.0});
  EXPECT_EQ(hover.hoverElement, 1);
}

TEST(PairLess, HigherPriorityFirst) {
  EXPECT_TRUE(pairLess({3, 1}, {2, 0}));
  EXPECT_FALSE(pairLess({2, 0}, {3, 1}));
  EXPECT_FALSE(pairLess({2, 0}, {2, 1}));
}
