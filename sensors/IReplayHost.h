#ifndef VANTREL_IREPLAYHOST_H
#define VANTREL_IREPLAYHOST_H

#include "ISensorData.h"

class ISeekableSensor;

// What a replay sensor uses of the sensor hub: the playback controls the main menu drives, the
// record factories, and the notices shown to the user.
class IReplayHost {
 public:
  enum PlaybackState { PLAYING = 0, PAUSED = 1, STOPPED = 2 };

  virtual ~IReplayHost() = default;
  virtual PlaybackState getPlaybackState() = 0;
  // Factor of the clock by which the play position advances.
  virtual float getPlaybackSpeed() = 0;
  // Whether playback starts again at the end.
  virtual bool getPlaybackLoop() = 0;
  // A new empty record of the type, owned by the caller, or null.
  virtual ISensorData* createSensorData(ISensorData::Type type) = 0;
  // Lets the hub decide whether the playback controls drive this sensor.
  virtual void registerSeekableSensor(ISeekableSensor* sensor) = 0;
  virtual void showPlaybackGUI() = 0;
  // Tells the user once that the instruments show a recording, not the actual situation.
  virtual void showReplayNotice() = 0;
};

#endif
