/*
 * Picks the replay that drives the playback controls, collecting candidates during sensor creation
 * and scoring them after the defaults are set.
 */
#include "SensorPlayback.h"

#include "ISeekableSensor.h"

#include <algorithm>

SensorPlayback::SensorPlayback(const std::map<ISensorData::Type, ISensor*>& defaults) : defaults(defaults) {}

void SensorPlayback::registerSeekableSensor(ISeekableSensor* sensor) {
  if (loadingSensors) {
    seekablesOfLoad.push_back(sensor);
    return;
  }
  weighSeekable(sensor);
}

void SensorPlayback::beginLoad() {
  primarySeekable = nullptr;
  primarySeekableScore = -1;
  loadingSensors = true;
}

void SensorPlayback::weighReplaysOfLoad() {
  for (ISeekableSensor* seekable : seekablesOfLoad) weighSeekable(seekable);
  seekablesOfLoad.clear();
}

// The starting score of -1 lets even a replay serving no default become primary. Replays serving
// 0, 3 and 3 types leave the second one chosen, as a tie changes nothing.
void SensorPlayback::weighSeekable(ISeekableSensor* sensor) {
  const int count = static_cast<int>(std::count_if(defaults.begin(), defaults.end(),
                                                   [sensor](const auto& entry) { return entry.second == sensor; }));
  if (count <= primarySeekableScore) return;
  primarySeekable = sensor;
  primarySeekableScore = count;
}
