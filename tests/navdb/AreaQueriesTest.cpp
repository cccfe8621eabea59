/*
 * Checks the questions an area source answers about its tree of areas: which leaves or larger
 * areas a rectangle touches, which elements lie near a position and which lie in a corridor
 * between two positions. The pure area queries share one source, since they add nothing to it.
 * Tests that place elements or look at the leaves made so far build their own, so that nothing
 * left by another test shows up in their results. Elements go in through place() under a chosen
 * index, the queries answer with those indices, and the fetches counter tells how many elements a
 * query had to load.
 */
#include "NavdbFakes.h"
#include "SamplePointElement.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <vector>

namespace {

// Built on the first call and kept until the program ends. Leaves made for one test stay made for
// the next, so a test that checks getMadeLeaves() needs its own source.
AreaTableSource& sharedSource() {
  static AreaTableSource source;
  return source;
}

// The position that lies the given metres east and north of the origin.
ChartPosition offset(const ChartPosition& origin, double east, double north) {
  // East goes into X and north into Z; the corridor tests rely on the same axes when they read X
  // and Z back.
  return Vector3df642ChartPosition(origin, {east, 0.0, north});
}

SamplePointElement* element(IChartElement::Type type, const ChartPosition& p, uint8_t flags = 0) {
  return new SamplePointElement(type, "E", {p}, flags);
}

std::vector<int> asVector(const std::list<int>& list) { return {list.begin(), list.end()}; }

}  // namespace

TEST(AreaQueries, OverlappingLeaves) {
  AreaTableSource& source = sharedSource();
  // The corners lie exactly on the edges of leaf 18179, and leaves that merely touch the rectangle
  // count. That gives columns starting at 8.0, 8.5 and 9.0 and rows starting at 48.0, 47.5 and
  // 47.0, hence nine.
  const std::list<int> nine = source.getOverlappingLeafes({8.5, 47.5}, {9.0, 47.0});
  ASSERT_EQ(nine.size(), 9u);
  for (const int leaf : nine) {
    const ChartPosition nw = source.getArea(leaf)->getNWEdge();
    EXPECT_GE(nw.longitude, 8.0);
    EXPECT_LE(nw.longitude, 9.0);
    EXPECT_GE(nw.latitude, 47.0);
    EXPECT_LE(nw.latitude, 48.0);
  }
  EXPECT_TRUE(std::is_sorted(nine.begin(), nine.end()));
  // Drawn in by 0.1 degrees on each side, the rectangle touches no edge and one leaf is left.
  EXPECT_EQ(source.getOverlappingLeafes({8.6, 47.4}, {8.9, 47.1}), std::list<int>{18179});

  // The leaves come in index order, so the one at 0.0 stands before the one at 359.5 although it
  // lies further east. getBestFittingAreaList gives the opposite order for the same rectangle.
  const std::vector<int> across = asVector(source.getOverlappingLeafes({-0.2, 47.4}, {0.2, 47.1}));
  ASSERT_EQ(across.size(), 2u);
  EXPECT_EQ(source.getArea(across[0])->getNWEdge().longitude, 0.0);
  EXPECT_EQ(source.getArea(across[1])->getNWEdge().longitude, 359.5);
}

TEST(AreaQueries, OnlyTheAreasAQueryVisitsAreMade) {
  AreaTableSource source;
  EXPECT_TRUE(source.areas.getMadeLeaves().empty());
  EXPECT_EQ(source.getOverlappingLeafes({8.6, 47.4}, {8.9, 47.1}), std::list<int>{18179});
  // The children of every node on the way down are tested; the only node reached at the lowest
  // level holds 18179 and its western neighbour.
  EXPECT_EQ(source.areas.getMadeLeaves().size(), 2u);
}

TEST(AreaQueries, BestFittingAreas) {
  AreaTableSource& source = sharedSource();
  // The query is 4 degrees wide and 2 high, so a factor of 0.5 yields areas of 2 by 1. Touching
  // neighbours count again: four columns from 4 to 12 and four rows from 49 to 45 make 16.
  const std::list<int> halves = source.getBestFittingAreaList({6, 48}, {10, 46}, 0.5);
  ASSERT_EQ(halves.size(), 16u);
  for (const int index : halves) {
    const ChartPosition nw = source.getArea(index)->getNWEdge();
    const ChartPosition se = source.getArea(index)->getSEEdge();
    EXPECT_EQ(se.longitude - nw.longitude, 2.0);
    EXPECT_EQ(nw.latitude - se.latitude, 1.0);
    EXPECT_GE(nw.longitude, 4.0);
    EXPECT_LE(se.longitude, 12.0);
    EXPECT_LE(nw.latitude, 49.0);
    EXPECT_GE(se.latitude, 45.0);
  }
  // A factor of 0 goes down to the leaves. Eight columns and four rows cover the rectangle, and a
  // touching one on each side makes 10 by 6.
  const std::list<int> leaves = source.getBestFittingAreaList({6, 48}, {10, 46}, 0);
  EXPECT_EQ(leaves.size(), 60u);
  EXPECT_EQ(leaves, source.getOverlappingLeafes({6, 48}, {10, 46}));
  // Latitudes given the wrong way round are put in order.
  EXPECT_EQ(source.getBestFittingAreaList({6, 46}, {10, 48}, 0.5), halves);
  // Across longitude 0: the western part first.
  const std::vector<int> across = asVector(source.getBestFittingAreaList({-0.2, 47.4}, {0.2, 47.1}, 0));
  ASSERT_EQ(across.size(), 2u);
  EXPECT_EQ(source.getArea(across[0])->getNWEdge().longitude, 359.5);
  EXPECT_EQ(source.getArea(across[1])->getNWEdge().longitude, 0.0);
}

TEST(AreaQueries, LeavesOfAreaLists) {
  AreaTableSource& source = sharedSource();
  // A node is replaced by its leaves in place, a leaf stands for itself, and indices outside the
  // tree (-1, and 431576 just past the last area) are dropped without an error.
  EXPECT_EQ(source.getLeafesFromAreaList(std::list<int>{18177, -1, 7, 431576}), (std::list<int>{18178, 18179, 7}));
  std::list<int> result{1};
  // This overload appends. The 1 already in the result is a node's index, yet it stays as it is,
  // because only the second argument is expanded.
  source.getLeafesFromAreaList(result, std::vector<int>{8});
  EXPECT_EQ(result, (std::list<int>{1, 8}));
  // Area 1 spans 72 by 36 degrees, one twenty-fifth of the globe: 144 by 72 leaves, 10368 in all.
  EXPECT_EQ(source.getLeafesFromAreaList(std::list<int>{1}).size(), 259200u / 25);
}

TEST(AreaQueries, AirportsInTheVicinity) {
  AreaTableSource source;
  const ChartPosition centre{8.55, 47.45};
  source.place(1, element(IChartElement::AIRPORT, offset(centre, 5000, 0)));
  source.place(2, element(IChartElement::AIRPORT, offset(centre, 0, -1000)));
  // The radius of 6 is in nautical miles, 11112 m, so element 3 is just inside and element 4 just
  // outside.
  source.place(3, element(IChartElement::AIRPORT, offset(centre, 0, 11000)));
  source.place(4, element(IChartElement::AIRPORT, offset(centre, 11200, 0)));
  // A heliport for private use is left out of every result below, even when other types are
  // wanted. Elements 6 and 7 carry one of the two flags each and stay in.
  source.place(5, element(IChartElement::AIRPORT, offset(centre, -2000, 0),
                          SamplePointElement::HELIPORT | SamplePointElement::PRIVATE_USE));
  source.place(6, element(IChartElement::AIRPORT, offset(centre, -3000, 0), SamplePointElement::HELIPORT));
  source.place(7, element(IChartElement::AIRPORT, offset(centre, 0, 4000), SamplePointElement::PRIVATE_USE));
  source.place(8, element(IChartElement::MARK, offset(centre, 1500, 0)));
  source.placeUnavailable(9, element(IChartElement::AIRPORT, offset(centre, 100, 0)));

  source.fetches = 0;
  // The first flag restricts the result to airports, the second sorts it by distance: 1000, 3000,
  // 4000, 5000 and 11000 m. Element 9 would be the nearest but cannot be loaded, so it is passed
  // over.
  EXPECT_EQ(source.findChartElementsInVicinity(centre, 6, true, true), (std::list<int>{2, 6, 7, 1, 3}));
  // The summary rejects the mark before it would be fetched.
  EXPECT_EQ(source.fetches, 8);

  // Without the sorting flag the order is not part of what is checked, so the list is sorted by
  // index before the comparison.
  std::list<int> all = source.findChartElementsInVicinity(centre, 6, false, false);
  all.sort();
  EXPECT_EQ(all, (std::list<int>{1, 2, 3, 6, 7, 8}));
  EXPECT_EQ(source.findChartElementsInVicinity(centre, 6, false, true), (std::list<int>{2, 8, 6, 7, 1, 3}));
}

TEST(AreaQueries, AnElementOnALeafEdgeIsListedPerLeaf) {
  AreaTableSource source;
  // Longitude 8.5 is the border between leaf 18179 and its western neighbour. Both list the
  // element and the query does not remove duplicates, so callers must expect repeated indices.
  source.place(1, element(IChartElement::MARK, {8.5, 47.25}));
  EXPECT_EQ(source.findChartElementsInVicinity({8.5, 47.25}, 1, false, false), (std::list<int>{1, 1}));
}

TEST(AreaQueries, Corridor) {
  AreaTableSource source;
  // The whole corridor lies in the leaf from 8.0 to 8.5 degrees, so each element is offered to the
  // filter once.
  const ChartPosition from{8.2, 47.2};
  const ChartPosition to = offset(from, 0, 20000);
  source.place(1, element(IChartElement::VOR, offset(from, 0, 10000)));
  source.place(2, element(IChartElement::VOR, offset(from, 0, -1)));
  source.place(3, element(IChartElement::VOR, to));
  source.place(4, element(IChartElement::VOR, offset(from, 1000, 5000)));
  source.place(5, element(IChartElement::MARK, offset(from, 0, 12000)));
  source.place(6, element(IChartElement::VOR, offset(from, 1900, 8000)));

  std::map<int, IChartElementSource::CorridorDistances> result;
  std::vector<int> offered;
  source.fetches = 0;
  // The filter notes the index before it decides, so offered also holds the rejected mark. The
  // type sits in the low six bits of the first summary byte.
  source.findChartElementsInCartesianCorridor(result, from, to, 2, [&](int index, unsigned char* summary) {
    offered.push_back(index);
    return (summary[0] & 0x3F) == IChartElement::VOR;
  });
  // A width of 2 nautical miles leaves 1852 m on either side, which shuts out element 6 at 1900 m.
  // Element 2 lies 1 m behind the start and element 3 at the very end, which no longer belongs to
  // the corridor.
  ASSERT_EQ(result.size(), 2u);
  EXPECT_DOUBLE_EQ(result[1].alongTrack, 10000);
  EXPECT_DOUBLE_EQ(result[1].distance, 10000);
  EXPECT_NEAR(result[1].crossTrack, 0, 1e-6);
  EXPECT_NEAR(result[4].alongTrack, 5000, 0.01);
  EXPECT_NEAR(result[4].crossTrack, 1000, 0.01);
  EXPECT_NEAR(result[4].distance, std::hypot(1000, 5000), 0.01);
  // Five of the six are loaded: the filter works on the summary alone and turns the mark away
  // first.
  EXPECT_EQ(source.fetches, 5);
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (std::vector<int>{1, 2, 3, 4, 5, 6}));

  // Results accumulate; a wider corridor adds element 6 and overwrites the others with equal values.
  source.findChartElementsInCartesianCorridor(result, from, to, 3, [](int, unsigned char*) { return true; });
  EXPECT_EQ(result.size(), 4u);
  EXPECT_EQ(result.count(5), 1u);
  EXPECT_EQ(result.count(6), 1u);
}

TEST(AreaQueries, CorridorEdgeIsOutside) {
  const ChartPosition from{8.2, 47.2};
  const ChartPosition to = offset(from, 0, 20000);
  const ChartPosition position = offset(from, 1500, 5000);
  // The element's distance from the axis as the flat frame gives it.
  const irr::core::vector3d<double> v = ChartPosition2Vector3df64(from, to, 0, 10000);
  const irr::core::vector3d<double> p = ChartPosition2Vector3df64(from, position, 0, 10000);
  const double length = std::hypot(v.X, v.Z);
  // The projection of the element's vector onto the corridor's axis, about 5000 m here; the
  // cross-track distance of about 1500 m then follows from Pythagoras.
  const double t = p.X * v.X / length + p.Z * v.Z / length;
  const double d = std::hypot(p.X, p.Z);
  const double crossTrack = std::sqrt(d * d - t * t);
  // A width whose half is exactly that distance.
  double width = crossTrack / 926;
  while (width * 926 < crossTrack) width = std::nextafter(width, 10.0);
  while (width * 926 > crossTrack) width = std::nextafter(width, 0.0);
  // The loops step through neighbouring doubles until half the width in metres equals the distance
  // to the last bit. Without that equality the two queries below would not sit on either side of
  // the limit.
  ASSERT_EQ(width * 0.5 * 1852, crossTrack);

  AreaTableSource source;
  source.place(1, element(IChartElement::VOR, position));
  std::map<int, IChartElementSource::CorridorDistances> result;
  const auto all = [](int, unsigned char*) { return true; };
  source.findChartElementsInCartesianCorridor(result, from, to, width, all);
  EXPECT_TRUE(result.empty());
  // The next larger double is enough to let the element in, so the comparison is strict and has no
  // tolerance.
  source.findChartElementsInCartesianCorridor(result, from, to, std::nextafter(width, 10.0), all);
  EXPECT_EQ(result.size(), 1u);
}

TEST(AreaQueries, CorridorWithoutLengthOrFilterIsEmpty) {
  AreaTableSource source;
  const ChartPosition from{8.0, 47.0};
  source.place(1, element(IChartElement::VOR, from));
  std::map<int, IChartElementSource::CorridorDistances> result;
  int calls = 0;
  // The element sits right on the start, so only the missing length can keep it out, and the
  // filter is not even asked.
  source.findChartElementsInCartesianCorridor(result, from, from, 20, [&](int, unsigned char*) { return ++calls > 0; });
  source.findChartElementsInCartesianCorridor(result, from, offset(from, 0, 5000), 20, {});
  EXPECT_TRUE(result.empty());
  EXPECT_EQ(calls, 0);
}
