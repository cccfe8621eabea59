// The playback's choice of the replay that drives it, over a table of defaults the test fills as a
// hub's load would, without a hub.
#include "SensorPlayback.h"

#include "HubFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// Three replay sensors and the defaults they serve.
struct PlaybackReplays {
  PlaybackReplays() {
    for (const char* name : {"r0", "r1", "r2"})
      sensors.push_back(std::make_unique<ScriptedSensor>(name, std::vector<ISensorData::Type>{}));
  }
  // The sensor serves the types as their default.
  void serve(int sensor, std::vector<ISensorData::Type> types) {
    for (ISensorData::Type type : types) defaults[type] = sensors[sensor].get();
  }
  ScriptedSensor* at(int sensor) { return sensors[sensor].get(); }

  std::vector<std::unique_ptr<ScriptedSensor>> sensors;
  std::map<ISensorData::Type, ISensor*> defaults;
  SensorPlayback playback{defaults};
};

using T = ISensorData::Type;

TEST(SensorPlayback, AReplayStartsPlayingAtNormalSpeedInALoop) {
  PlaybackReplays r;
  EXPECT_EQ(r.playback.getPlaybackState(), ISensorPlayback::PLAYING);
  EXPECT_EQ(r.playback.getPlaybackSpeed(), 1.0f);
  EXPECT_TRUE(r.playback.getPlaybackLoop());
  EXPECT_EQ(r.playback.getPrimarySeekableSensor(), nullptr);
}

// Outside a load each replay is weighed as it announces itself: it drives the playback when it
// serves more defaults than the one driving it; a tie keeps the earlier one.
TEST(SensorPlayback, TheReplayServingMostDefaultsDrivesThePlayback) {
  const struct {
    const char* name;
    std::vector<T> served[3];
    int primary;
  } cases[] = {
      {"the only one serving", {{}, {T::GPS}, {}}, 1},
      {"the one serving most", {{T::GPS}, {T::ALTITUDE, T::POSITION}, {T::HEADING}}, 1},
      {"a tie keeps the earlier", {{T::GPS}, {T::ALTITUDE}, {T::HEADING}}, 0},
      {"serving nothing, the first still drives", {{}, {}, {}}, 0},
  };
  for (const auto& c : cases) {
    PlaybackReplays r;
    for (int i = 0; i < 3; ++i) r.serve(i, c.served[i]);
    for (int i = 0; i < 3; ++i) r.playback.registerSeekableSensor(r.at(i));
    EXPECT_EQ(r.playback.getPrimarySeekableSensor(), r.at(c.primary)) << c.name;
  }
}

// The replays a load makes announce themselves before the load chose its defaults: they are
// weighed by the defaults chosen, and the replay of the last load no longer drives the playback.
TEST(SensorPlayback, TheReplaysOfALoadAreWeighedByTheDefaultsItChose) {
  PlaybackReplays r;
  r.serve(0, {T::GPS});
  r.playback.registerSeekableSensor(r.at(0));
  ASSERT_EQ(r.playback.getPrimarySeekableSensor(), r.at(0));

  r.playback.beginLoad();
  EXPECT_EQ(r.playback.getPrimarySeekableSensor(), nullptr);
  r.playback.registerSeekableSensor(r.at(1));
  r.playback.registerSeekableSensor(r.at(2));
  r.playback.endCreation();
  EXPECT_EQ(r.playback.getPrimarySeekableSensor(), nullptr);
  // The defaults as the load chose them: the first-made replay serves one type, the second two.
  r.defaults.clear();
  r.serve(1, {T::GPS});
  r.serve(2, {T::ALTITUDE, T::POSITION});
  r.playback.weighReplaysOfLoad();
  EXPECT_EQ(r.playback.getPrimarySeekableSensor(), r.at(2));

  // Once weighed, the load's replays are not weighed again; one announced later is weighed at once.
  r.serve(1, {T::HEADING, T::ATTITUDE});
  r.playback.weighReplaysOfLoad();
  EXPECT_EQ(r.playback.getPrimarySeekableSensor(), r.at(2));
  r.playback.registerSeekableSensor(r.at(1));
  EXPECT_EQ(r.playback.getPrimarySeekableSensor(), r.at(1));
}

}  // namespace
