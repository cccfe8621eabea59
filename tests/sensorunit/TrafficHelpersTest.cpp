/*
 * Checks dead reckoning, target scoring and the merge of targets into a traffic map. The tests
 * build targets on the stack, leaving out fields on purpose so that the defaults stand for
 * "unknown". Scoring and merging belong together: the merge test's winners follow from the scores
 * noted beside its targets.
 */
#include "TrafficElement.h"
#include "mathUtils.h"
#include "trafficHelpers.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TrafficElement known(double longitude, double latitude, int velocity, float track) {
  TrafficElement target;
  target.longitude = longitude;
  target.latitude = latitude;
  target.velocity = velocity;
  target.groundTrack = track;
  return target;
}

TEST(TrafficHelpers, DeadReckoningMovesAlongTheTrackAtTheSpeed) {
  TrafficElement east = known(10.0, 0.0, 100, 90.0f);
  extrapolateTrafficElement(&east, 10.0, 10.0);
  // 100 knots are 51.4444 m/s, so ten seconds give 514.444 m. At latitude 0 a degree of longitude
  // is as long as one of latitude, so no cosine is needed here.
  EXPECT_NEAR((east.longitude - 10.0) * METRES_PER_DEGREE, 514.444, 0.5);
  EXPECT_NEAR(east.latitude, 0.0, 1e-9);

  TrafficElement north = known(-5.0, 50.0, 200, 0.0f);
  extrapolateTrafficElement(&north, 3.0, 0.0);
  EXPECT_NEAR((north.latitude - 50.0) * METRES_PER_DEGREE, 3 * 200 * 0.514444444, 0.01);
  EXPECT_NEAR(north.longitude, -5.0, 1e-9);

  // Across the date line the longitude stays within [-180, 180].
  TrafficElement west = known(-179.999, 0.0, 400, 270.0f);
  // 400 knots for 10 s is about 2058 m or 0.0185 degrees, which takes -179.999 to about -180.0175
  // and, wrapped, to 179.98.
  extrapolateTrafficElement(&west, 10.0, 0.0);
  EXPECT_GT(west.longitude, 179.9);
}

TEST(TrafficHelpers, DeadReckoningLeavesWhatIsUnknown) {
  TrafficElement noTrack = known(10.0, 20.0, 100, -360.0f);
  noTrack.altitude = 5000;
  noTrack.climbRate = 600;
  extrapolateTrafficElement(&noTrack, 30.0, 30.0);
  EXPECT_EQ(noTrack.longitude, 10.0);
  EXPECT_EQ(noTrack.latitude, 20.0);
  // 600 per minute over 30 s adds 300, although the unknown track keeps the position still.
  EXPECT_DOUBLE_EQ(noTrack.altitude, 5300);

  TrafficElement noAltitude = known(-360, -360, 100, 90.0f);
  noAltitude.climbRate = 600;
  extrapolateTrafficElement(&noAltitude, 30.0, 30.0);
  EXPECT_EQ(noAltitude.longitude, -360);
  EXPECT_EQ(noAltitude.altitude, TrafficElement::invalidInt);
}

TEST(TrafficHelpers, ScoresCountWhatATargetKnows) {
  struct Case {
    const char* name;
    void (*fill)(TrafficElement&);
    unsigned score;
  };
  // Position, speed, track and geometric altitude share one 32 that counts once; altitude adds 16
  // and climb rate 1. So "everything" is 32 + 16 + 1 = 49. A zero counts as known.
  const Case cases[] = {
      {"nothing", [](TrafficElement&) {}, 0},
      {"climb rate", [](TrafficElement& t) { t.climbRate = 0; }, 1},
      {"altitude", [](TrafficElement& t) { t.altitude = 0; }, 16},
      {"position", [](TrafficElement& t) { t.longitude = 1, t.latitude = 2; }, 32},
      {"longitude alone", [](TrafficElement& t) { t.longitude = 1; }, 0},
      {"speed", [](TrafficElement& t) { t.velocity = 0; }, 32},
      {"geometric altitude", [](TrafficElement& t) { t.capabilityIndex = 1000; }, 32},
      {"track and climb", [](TrafficElement& t) { t.groundTrack = 0, t.climbRate = 5; }, 33},
      {"everything", [](TrafficElement& t) { t.velocity = 5, t.altitude = 100, t.climbRate = 5; }, 49},
  };
  for (const Case& c : cases) {
    TrafficElement target;
    c.fill(target);
    EXPECT_EQ(calcTrafficElementScore(&target), c.score) << c.name;
  }
}

TEST(TrafficHelpers, MergeKeepsTheMoreCompleteTargetAndTheOldOneOnATie) {
  TrafficElement old = known(1, 2, 100, 90.0f);
  old.altitude = 1000;  // 48
  TrafficElement poorer = known(1, 2, 100, 90.0f);
  poorer.climbRate = 0;  // 33
  TrafficElement equal = old;
  TrafficElement richer = old;
  richer.climbRate = 64;  // 49
  TrafficElement other;
  other.icaoAddress = 7;
  std::map<uint32_t, TrafficElement*> traffic;
  mergeTraffic(traffic, &old);
  mergeTraffic(traffic, &poorer);
  // The map is keyed by address, and these targets all keep the default 0. Comparing pointers
  // shows which object won, even where the contents are equal.
  EXPECT_EQ(traffic[0], &old);
  mergeTraffic(traffic, &equal);
  EXPECT_EQ(traffic[0], &old);
  mergeTraffic(traffic, &richer);
  EXPECT_EQ(traffic[0], &richer);
  mergeTraffic(traffic, &other);
  EXPECT_EQ(traffic.size(), 2u);
}

}  // namespace
