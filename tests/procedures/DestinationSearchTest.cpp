/*
 * Checks how a destination is found and offered: the stored list of recent choices, the ordering
 * of chart elements by distance, the search by text, and the merging of procedures from several
 * factories. The search draws on both the chart and the recent list, so its test fills both first.
 * Results are chart indexes, and added airports are numbered from 2 on, after the two that the
 * chart starts with.
 */
#include "AirportChart.h"
#include "RecentDestinations.h"
#include "destinationSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int E = RecentDestinations::EMPTY;

// Puts the lowest byte of a value first. The cast to unsigned makes the shift of negative values
// well defined: -3 becomes FD FF FF FF.
std::string littleEndian(std::initializer_list<int32_t> values) {
  std::string bytes;
  for (int32_t v : values) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> shift) & 0xFF));
  }
  return bytes;
}

// Places not given are EMPTY. The list must not be longer than the array, since std::copy does not
// check the bounds.
RecentDestinations::Entries entries(std::initializer_list<int> front) {
  RecentDestinations::Entries all;
  all.fill(E);
  std::copy(front.begin(), front.end(), all.begin());
  return all;
}

// Offers one procedure per name given, in that order.
class NamedOffers : public FixtureFactory {
 public:
  explicit NamedOffers(std::vector<std::string> names) : names(std::move(names)) {}
  std::list<IndicatedProcedure> getPossibleProcedures(IChartElement*, int index) override {
    std::list<IndicatedProcedure> offers;
    // An offer names this factory as its owner, which lets the test see whose offer was kept.
    for (const std::string& name : names) offers.push_back(IndicatedProcedure{index, name, this, {}});
    return offers;
  }
  std::vector<std::string> names;
};

}  // namespace

TEST(RecentDestinations, AreWrittenAsFifteenLittleEndianIntegersMostRecentFirst) {
  RecentDestinations recent;
  recent.choose(7);
  recent.choose(-3);
  recent.choose(70000);
  EXPECT_EQ(recent.bytes(), littleEndian({70000, -3, 7, E, E, E, E, E, E, E, E, E, E, E, E}));
  TempDir tmp;
  ASSERT_TRUE(recent.save(tmp.file("recent")));
  EXPECT_EQ(TempDir::read(tmp.file("recent")), recent.bytes());
  RecentDestinations again;
  again.load(tmp.file("recent"));
  EXPECT_EQ(again.inOrder(), recent.inOrder());
  // The directory does not exist, so the write fails and save reports it.
  EXPECT_FALSE(recent.save(tmp.file("missing/recent")));
}

TEST(RecentDestinations, AShortFileFillsTheFrontAndTheNextChoiceKeepsEveryEntry) {
  RecentDestinations recent;
  // Three entries and a cut one.
  recent.read(littleEndian({4, 5, 6}) + "\x01\x02");
  // Only whole groups of four bytes count: the two bytes left over give no entry.
  EXPECT_EQ(recent.inOrder(), entries({4, 5, 6}));
  recent.choose(9);
  EXPECT_EQ(recent.inOrder(), entries({9, 4, 5, 6}));
  recent.read("");
  EXPECT_EQ(recent.inOrder(), entries({}));
  TempDir tmp;
  recent.load(tmp.file("none"));
  EXPECT_EQ(recent.inOrder(), entries({}));
}

TEST(RecentDestinations, AChoiceMovesToTheFrontAndANewOneDropsTheOldest) {
  const RecentDestinations::Entries full{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  const struct {
    int chosen;
    RecentDestinations::Entries after;
  } cases[] = {
      {0, full},
      {5, {5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {14, {14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {99, {99, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
  };
  for (const auto& c : cases) {
    RecentDestinations recent;
    // Choosing from 14 down to 0 leaves 0 as the latest, so the list is full and reads 0 to 14. In
    // the table 14 then moves up from the end, while 99 is new and pushes 14 out.
    for (int i = 14; i >= 0; --i) recent.choose(i);
    ASSERT_EQ(recent.inOrder(), full);
    recent.choose(c.chosen);
    EXPECT_EQ(recent.inOrder(), c.after) << c.chosen;
  }
}

TEST(DestinationOrder, NearestFirstTiesByIndexAndMissingElementsLast) {
  AirportChart airports;  // 0 LSZX at the origin, 1 LSZN 20 km east
  // Twenty airports at one place 5 km north, and one 5 km south: all at the same distance.
  for (int i = 0; i < 20; ++i) airports.add("SAME" + std::to_string(i), offset(0, 5000), 400, {});
  airports.add("SOUTH", offset(0, -5000), 400, {});
  IChartElementSource* chart = airports.open();
  std::vector<int> indexes;
  // The indexes go in backwards, so leaving them in input order would fail; 1023 and 1024 are
  // unknown to the chart. The result should hold 0, the tied 2 to 22, then 1, 1023 and 1024.
  for (int i = 24; i >= 0; --i) indexes.push_back(i > 22 ? 1000 + i : i);
  const std::vector<int> ordered = orderByDistance(chart, FIXTURE_ORIGIN, indexes);
  ASSERT_EQ(ordered.size(), indexes.size());
  EXPECT_EQ(ordered.front(), 0);
  EXPECT_EQ(ordered[ordered.size() - 3], 1);
  // The missing ones last, in index order.
  EXPECT_EQ(ordered[ordered.size() - 2], 1023);
  EXPECT_EQ(ordered.back(), 1024);
  // The tie holds 2 to 22 apart from rounding; within each equal distance, index order.
  for (size_t i = 2; i + 3 < ordered.size(); ++i) {
    const double a = calcDistance2(FIXTURE_ORIGIN, chart->getChartElement(ordered[i - 1])->getPosition());
    const double b = calcDistance2(FIXTURE_ORIGIN, chart->getChartElement(ordered[i])->getPosition());
    EXPECT_TRUE(a < b || (a == b && ordered[i - 1] < ordered[i])) << i;
  }
}

TEST(DestinationSearch, NearestRecentAndNamedDestinations) {
  AirportChart airports;  // 0 LSZX at the origin, 1 LSZN 20 km east
  airports.airport(0).heliport = true;
  // NEAR0 has index 2 and lies 18 km north, NEAR5 has index 7 and lies 3 km north, so index order
  // cannot pass for distance order.
  for (int i = 0; i < 6; ++i) airports.add("NEAR" + std::to_string(i), offset(0, 3000.0 * (6 - i)), 400, {});
  airports.add("FAR", offset(0, 200000), 400, {});
  IChart* chart = airports.open();
  RecentDestinations recent;
  recent.choose(4444);
  recent.choose(1);
  recent.choose(7);

  // More than four airports that are no heliport, nearest first: the search widens until it has
  // five different ones, though the area leaves list each of them more than once.
  EXPECT_EQ(findDestinations(chart, NEAREST_TEXT, FIXTURE_ORIGIN, recent), (std::vector<int>{7, 6, 5, 4, 3}));
  // The chosen 4444 is not in the chart and is left out.
  EXPECT_EQ(findDestinations(chart, RECENT_TEXT, FIXTURE_ORIGIN, recent), (std::vector<int>{7, 1}));
  // A search by name is not held to five results: all six matches come back, nearest first.
  EXPECT_EQ(findDestinations(chart, "NEAR", FIXTURE_ORIGIN, recent), (std::vector<int>{7, 6, 5, 4, 3, 2}));
  EXPECT_TRUE(findDestinations(chart, "", FIXTURE_ORIGIN, recent).empty());
}

TEST(DestinationSearch, OffersAreOnePerNameInNameOrderWithTheDirectToLast) {
  NamedOffers first({"Direct", "Holding", "Approach 27"});
  NamedOffers second({"Holding", "Approach 09"});
  std::vector<std::string> names;
  std::vector<IProcedureFactory*> owners;
  for (const IndicatedProcedure& offer : offeredProcedures({&first, &second}, nullptr, 3)) {
    names.push_back(offer.name);
    owners.push_back(offer.factory);
  }
  // Direct goes last although it sorts before Holding by name. Both factories offer Holding, and
  // the offer of the later factory is the one kept.
  EXPECT_EQ(names, (std::vector<std::string>{"Approach 09", "Approach 27", "Holding", "Direct"}));
  EXPECT_EQ(owners[2], &second);
}
