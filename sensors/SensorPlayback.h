#ifndef VANTREL_SENSORPLAYBACK_H
#define VANTREL_SENSORPLAYBACK_H

#include "ISensorData.h"
#include "ISensorPlayback.h"

#include <map>
#include <vector>

class ISensor;

// The playback controls of a replay and the replay that drives them: of the replay sensors that
// announce themselves, the one serving most of the hub's default sensors (the earlier one on a
// tie). Replay sensors announce themselves while a load creates them, before its defaults are
// chosen, so those are weighed once the load chose them.
class SensorPlayback final : public ISensorPlayback {
 public:
  // defaults: the hub's default sensor of each type, read when a replay is weighed.
  explicit SensorPlayback(const std::map<ISensorData::Type, ISensor*>& defaults);

  State getPlaybackState() const override { return playbackState; }
  void setPlaybackState(State state) override { playbackState = state; }
  float getPlaybackSpeed() const override { return playbackSpeed; }
  void setPlaybackSpeed(float speed) override { playbackSpeed = speed; }
  bool getPlaybackLoop() const override { return playbackLoop; }
  void setPlaybackLoop(bool loop) override { playbackLoop = loop; }
  ISeekableSensor* getPrimarySeekableSensor() const override { return primarySeekable; }

  void registerSeekableSensor(ISeekableSensor* sensor) override;
  // A load forgets the primary replay and holds back the replays it creates ...
  void beginLoad();
  void endCreation() { loadingSensors = false; }
  // ... until its defaults are chosen.
  void weighReplaysOfLoad();

 private:
  // Makes the sensor the primary seekable one when it serves more defaults than the current one.
  void weighSeekable(ISeekableSensor* sensor);

  const std::map<ISensorData::Type, ISensor*>& defaults;
  State playbackState = PLAYING;
  float playbackSpeed = 1.0f;
  bool playbackLoop = true;
  ISeekableSensor* primarySeekable = nullptr;
  int primarySeekableScore = -1;
  bool loadingSensors = false;
  std::vector<ISeekableSensor*> seekablesOfLoad;
};

#endif
